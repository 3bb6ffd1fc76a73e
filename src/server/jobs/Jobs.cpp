#include "server/jobs/Jobs.h"

#include <chrono>

#include "protocol/tree/Nodes.h"
#include "server/accounts/Sessions.h"
#include "server/players/Boards.h"

namespace server {

namespace db = protocol::tree;
namespace {

void Daily(Store& store) {
    Sessions(store).RemoveExpired();
    store.Sql.Execute("DELETE FROM replies WHERE time < :old", {{":old", store.Now().AddDays(-1).value}});
    // An account whose burst is whole again counts as one that never called.
    store.Sql.Execute("DELETE FROM throttles WHERE full_at <= :now", {{":now", store.Now().value}});
    store.Tree.Remove(db::Daily);
    // What nobody follows, such as the operator's changes to a server that is alone on its database.
    store.Sql.Execute(
        "DELETE FROM changes WHERE time < :old",
        {{":old", std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch() - std::chrono::days(1))
                      .count()}});
}

void Weekly(Store& store) {
    Boards(store).CloseWeek();
    if (store.Settings.BetweenJobSteps) store.Settings.BetweenJobSteps("weekly");
    store.Tree.Remove(db::Weekly);
}

bool RunOncePerPeriod(Store& store, std::string_view name, std::int64_t period, void (*job)(Store&)) {
    // A look outside the transaction keeps the usual case, when nothing is due, from writing.
    if (store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = :name", {{":name", name}}) >= period)
        return false;
    bool ran = false;
    store.Transact([&] {
        // Claimed in the transaction that runs it, since other servers on the database may be at it too.
        const auto last =
            store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = :name", {{":name", name}});
        if (last >= period) return;
        // A new server has no period to close.
        if (last) job(store);
        ran = last.has_value();
        store.Sql.Execute(
            "INSERT INTO jobs VALUES (:name, :period) "
            "ON CONFLICT (name) DO UPDATE SET period = excluded.period",
            {{":name", name}, {":period", period}});
    });
    return ran;
}

}  // namespace

int RunDueJobs(Store& store) {
    constexpr int DaysFromMondayToEpoch = 3;
    const std::int64_t day = store.Now().value / Pelvar::MillisecondsPerDay;
    const bool daily = RunOncePerPeriod(store, "daily", day, Daily);
    const bool weekly = RunOncePerPeriod(store, "weekly", (day + DaysFromMondayToEpoch) / 7, Weekly);
    return int(daily) + int(weekly);
}

}  // namespace server
