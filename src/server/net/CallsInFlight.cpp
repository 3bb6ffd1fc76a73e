/*
 * Limits how many calls one account has in flight. Admit counts a call under its account, or under
 * its token until Learn has told whose that is, and the Slot it returns gives the place back when
 * destroyed.
 */
#include "server/net/CallsInFlight.h"

namespace server {

// The source loses its owner, so a place is given back once.
CallsInFlight::Slot::Slot(Slot&& other) noexcept
    : _owner(std::exchange(other._owner, nullptr)), _key(std::move(other._key)) {}

CallsInFlight::Slot::~Slot() {
    if (!_owner) return;
    const auto counted = _owner->_byKey.find(_key);
    // The slot keeps the key it was counted under, so a Learn in between does no harm.
    if (--counted->second == 0) _owner->_byKey.erase(counted);
}

std::optional<CallsInFlight::Slot> CallsInFlight::Admit(const std::string& token) {
    if (token.empty()) return Slot(nullptr, {});
    const auto account = AccountOf(token);
    return account ? AdmitAccount(*account) : AdmitKey("token " + token);
}

std::optional<CallsInFlight::Slot> CallsInFlight::AdmitAccount(const std::string& account) {
    // Neither a token nor an account can pass for the other.
    return AdmitKey("account " + account);
}

std::optional<CallsInFlight::Slot> CallsInFlight::AdmitKey(std::string key) {
    int& count = _byKey[key];
    if (count == _perAccount) return std::nullopt;
    ++count;
    return Slot(this, std::move(key));
}

void CallsInFlight::Learn(const std::string& token, const std::string& account) {
    if (token.empty() || account.empty()) return;
    // Forgotten tokens count under their own keys until learned again.
    if (_accountOf.size() >= MostTokensKnown && !_accountOf.contains(token)) _accountOf.clear();
    _accountOf.insert_or_assign(token, account);
}

std::optional<std::string> CallsInFlight::AccountOf(const std::string& token) const {
    const auto known = _accountOf.find(token);
    if (known == _accountOf.end()) return std::nullopt;
    return known->second;
}

}  // namespace server
