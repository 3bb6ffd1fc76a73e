#include "server/jobs/Jobs.h"

#include "server/accounts/Sessions.h"
#include "server/players/Boards.h"

namespace server {
namespace {

void Daily(Store& store) {
    Sessions(store).RemoveExpired();
    store.Sql.Execute("DELETE FROM replies WHERE time < :old", {{":old", store.Now().AddDays(-1).value}});
    store.Tree.Remove("Resettable/Daily");
}

void Weekly(Store& store) {
    Boards(store).CloseWeek();
    store.Tree.Remove("Resettable/Weekly");
}

void RunOncePerPeriod(Store& store, std::string_view name, std::int64_t period, void (*job)(Store&)) {
    const auto last = store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = :name", {{":name", name}});
    if (last >= period) return;
    store.Transact([&] {
        // A new server has no period to close.
        if (last) job(store);
        store.Sql.Execute(
            "INSERT INTO jobs VALUES (:name, :period) "
            "ON CONFLICT (name) DO UPDATE SET period = excluded.period",
            {{":name", name}, {":period", period}});
    });
}

}  // namespace

void RunDueJobs(Store& store) {
    constexpr int DaysFromMondayToEpoch = 3;
    const std::int64_t day = store.Now().value / Pelvar::MillisecondsPerDay;
    RunOncePerPeriod(store, "daily", day, Daily);
    RunOncePerPeriod(store, "weekly", (day + DaysFromMondayToEpoch) / 7, Weekly);
}

}  // namespace server
