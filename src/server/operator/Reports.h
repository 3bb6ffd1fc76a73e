#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/net/ClientLimit.h"
#include "server/net/Form.h"
#include "server/store/Store.h"

namespace server {

/// Logs, reports and contact messages. Nothing in them is verified, and only so many are kept. The players'
/// reports of other players (`ReportAndBlock`) come from accounts and are kept in the same table, but apart:
/// no flood of the others pushes them out.
class Reports {
public:
    /// How many each client, and each account that signs them, may send: each may be large, and a flood
    /// would push out the others.
    static constexpr ClientLimit::Rate PerClient{.Burst = 10, .RefillMs = 60 * 1000};
    static constexpr std::string_view TooMany = "Too many reports from this address. Try again later.";
    static constexpr std::string_view TooManyOfAccount =
        "Too many reports from this account. Try again later.";

    explicit Reports(Store& store) : _store(store) {}

    void Add(std::string_view formId, const Form& form);
    /// A player's report of another, from the account that makes it.
    void AddPlayerReport(const base::JsonValue& fields);
    /// The latest, oldest first, each as one line of JSON.
    std::vector<std::string> Latest(int count);

private:
    /// Of the players' reports (`players` "=") or of the others ("<>").
    void KeepLatest(std::string_view players, int most);

    Store& _store;
};

}  // namespace server
