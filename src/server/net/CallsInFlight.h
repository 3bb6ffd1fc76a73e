#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

/// The requests of each account that the server has taken and not yet answered, so that one player who sends
/// many at once, on as many connections and with as many tokens, waits for his own and not the others for
/// him: the rest are refused. A request is known by its token until an answer has told whose the token is.
/// On the network's thread.
class CallsInFlight {
public:
    /// A request's place, given back when it is destroyed.
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        ~Slot();

    private:
        friend class CallsInFlight;
        Slot(CallsInFlight* owner, std::string key) : _owner(owner), _key(std::move(key)) {}

        /// Null once moved from, or for a request that counts against nobody.
        CallsInFlight* _owner;
        std::string _key;
    };

    explicit CallsInFlight(int perAccount) : _perAccount(perAccount) {}

    /// A place for a request with the token, or nothing if its account has as many as it may. A request
    /// without a token counts against nobody, and is bounded by its address's connections alone.
    std::optional<Slot> Admit(const std::string& token);
    /// The same for a request of a known account's.
    std::optional<Slot> AdmitAccount(const std::string& account);
    /// Whose the token is, as the server found when it checked it; his requests with it count as his from
    /// now on.
    void Learn(const std::string& token, const std::string& account);
    /// Whose the token is, if an answer has told.
    std::optional<std::string> AccountOf(const std::string& token) const;

private:
    std::optional<Slot> AdmitKey(std::string key);

    int _perAccount;
    std::unordered_map<std::string, int> _byKey;
    /// Tokens live an hour; once there are more than this, they are learned anew.
    static constexpr std::size_t MostTokensKnown = 100'000;
    std::unordered_map<std::string, std::string> _accountOf;
};

}  // namespace server
