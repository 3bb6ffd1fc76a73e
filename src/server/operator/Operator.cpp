/*
 * Carries out the operator's imports, exports, account, coupon and gift commands, and compares
 * balances with the ledger. Input is parsed and checked before the first write, so a refused file
 * or prize leaves the store untouched. `CheckPrize` is the common gate for prizes in gifts, events
 * and coupons. Game data lives as one document in the tree, while the configuration and the
 * coupons have tables of their own.
 */
#include "server/operator/Operator.h"

#include <fmt/format.h>

#include "protocol/tree/Nodes.h"
#include "protocol/tree/Player.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Secrets.h"
#include "server/net/Form.h"
#include "server/players/Gifts.h"

namespace server::Operator {

namespace db = protocol::tree;
namespace {

namespace json = base::json;

constexpr int Indent = 2;

// Broken JSON and valid JSON of another kind, such as an array, are refused with the same message.
base::JsonValue ParseObject(std::string_view text) {
    auto value = base::JsonValue::Parse(text);
    if (!value || !json::IsObject(*value))
        throw std::invalid_argument("The file does not hold a JSON object.");
    return std::move(*value);
}

}  // namespace

void CheckPrize(const Catalogue& data, const Prize& prize) {
    // Coins and VIP are granted without an entry among the items, so only other ids are looked up.
    const bool isItem = prize.Id != Prize::Coins && prize.Id != Prize::Vip;
    if (isItem && !data.Items.FindItemWithId(prize.Id))
        throw std::invalid_argument("There is no item " + prize.Id + ".");
    // `PermanentDuration` is allowed whatever its sign, but only for items: coins and VIP need an
    // amount above zero.
    if (prize.Amount <= 0 && !(isItem && prize.Amount == Pelvar::Item::PermanentDuration)) {
        throw std::invalid_argument("The amount of " + prize.Id + " must be positive.");
    }
}

void ImportGameData(Store& store, std::string_view text) {
    base::JsonValue document = ParseObject(text);
    // The typed copy serves the checks and the state; the document itself is stored, so fields
    // that `Catalogue` does not know survive.
    const Catalogue data = base::FromJsonValue<Catalogue>(document).value();
    data.Validate();
    for (const auto* gifts : {&data.DailyGifts, &data.OneTimeGifts}) {
        for (const Catalogue::Gift& gift : *gifts) {
            for (const Prize& prize : gift.Items) CheckPrize(data, prize);
        }
    }
    for (const Pelvar::Events& event : data.Events) {
        for (const auto& prizes : event.Prizes) {
            for (const auto& [id, amount] : prizes) CheckPrize(data, {id, amount});
        }
    }
    Pelvar::GameDataState state = data.State;
    // The file's own timestamp is ignored. The new one exceeds the stored one even if the clock
    // stands still or went back: with 1000 stored and a clock at 900, it becomes 1001.
    state.Timestamp =
        std::max(store.Now().value,
                 store.Tree.Read<std::int64_t>(Path(db::GameData) / db::GameDataState / "Timestamp") + 1);
    store.Tree.Set(db::GameData, document.Set(db::GameDataState, state));
}

std::string ExportGameData(Store& store) {
    return json::Dump(store.Tree.Get(db::GameData), Indent);
}

void ImportConfiguration(Store& store, std::string_view text) {
    const base::JsonValue document = ParseObject(text);
    // The file replaces the whole configuration: a key that it lacks is gone afterwards.
    store.Sql.Execute("DELETE FROM configuration");
    for (const auto& [key, value] : json::Members(document)) {
        // A text is stored as it is, without quotes, and any other value as its JSON text.
        store.Sql.Execute("INSERT INTO configuration VALUES (:key, :value)",
                          {{":key", key}, {":value", json::AsString(*value).value_or(json::Dump(*value))}});
    }
}

std::string ExportConfiguration(Store& store) {
    base::JsonValue document = base::JsonValue::Object();
    for (const auto& [key, text] : store.Configuration()) {
        const auto record = base::JsonValue::Parse(text);
        // Only texts that parse as objects are unfolded. A number 5 that was imported is stored as
        // the text 5 and comes out as "5", which imports to the same row.
        record&& json::IsObject(*record) ? document.Set(key, *record) : document.Set(key, text);
    }
    return json::Dump(document, Indent);
}

std::string CreateEmailAccount(Store& store, const std::string& email, const std::string& password) {
    // Throws before an account exists; past this point only the password's hash is used.
    Accounts::CheckNewPassword(password);
    return Accounts(store).CreateWith(Accounts::EmailIdentity(email), HashPassword(password));
}

// Adding a code that exists replaces its coupon. The prizes are checked against the game data of
// this moment.
void AddCoupon(Store& store, const std::string& code, const Coupon& coupon) {
    if (!IsId(code)) throw std::invalid_argument("A coupon's code is letters, digits, \"-\" and \"_\".");
    for (const Prize& prize : coupon.Items) CheckPrize(store.GameData(), prize);
    store.Sql.Execute(
        "INSERT INTO coupons VALUES (:code, :coupon) "
        "ON CONFLICT (code) DO UPDATE SET code = excluded.code, coupon = excluded.coupon",
        {{":code", code}, {":coupon", base::ToJson(coupon)}});
}

void SendSystemGift(Store& store, const std::string& userId) {
    // The id's form is tested first, so the lookup sees only well-formed ids.
    if (!IsId(userId) || !Player::Exists(store, userId))
        throw std::invalid_argument("There is no such player.");
    Player receiver(store, userId);
    Gifts::Deliver(store, receiver, Pelvar::GiftInfo::Type::SystemGift, "",
                   std::string(Pelvar::GiftInfo::SystemSenderId));
    // Comes last, once the delivery has worked on `receiver`.
    receiver.Save();
}

AuditResult Audit(Store& store) {
    // One statement, so that it sees one moment even while the server runs.
    auto row = store.Sql.Query(R"sql(
        SELECT user,
               (SELECT value FROM nodes WHERE parent = :users || '/' || user || '/' || :stats AND key = :coins),
               (SELECT coalesce(sum(amount), 0) FROM ledger WHERE ledger.user = players.user)
        FROM players)sql",
                               {{":users", std::string(db::player::Users)},
                                {":stats", std::string(db::player::Stats)},
                                {":coins", std::string(db::player::Coins)}});
    AuditResult result;
    for (; row.Step(); ++result.Players) {
        const std::int64_t ledger = row.Integer(2);
        // The balance is compared as text, so it must be written exactly as the sum prints. A
        // player without ledger entries sums to 0 and needs the balance "0". With balance 500 and
        // ledger 450 a line is added, and a negative ledger is listed even if the balance agrees.
        if (ledger >= 0 && row.Text(1) == std::to_string(ledger)) continue;
        result.Differences.push_back(
            fmt::format("{}: balance {}, ledger {}", row.Text(0), row.Text(1), ledger));
    }
    return result;
}

}  // namespace server::Operator
