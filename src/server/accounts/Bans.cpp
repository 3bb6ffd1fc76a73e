/*
 * Keeps one ban for each kind and id, and a new one overwrites the old. A ban that has run out is
 * not deleted, only passed over when the status is read.
 */
#include "server/accounts/Bans.h"

#include "server/Refusal.h"

namespace server {

void Bans::Add(Kind kind, const std::string& id, std::optional<int> days, const std::string& reason) {
    // Counted from now, not from an earlier ban's end: 3 days given while 10 are left leave 3.
    const base::SqlValue until = days ? base::SqlValue(_store.Now().AddDays(*days).value) : base::SqlValue();
    _store.Sql.Execute(
        "INSERT INTO bans VALUES (:kind, :id, :until, :reason) "
        "ON CONFLICT (kind, subject) DO UPDATE SET until = excluded.until, reason = excluded.reason",
        {{":kind", int(kind)}, {":id", id}, {":until", until}, {":reason", reason}});
    // So that every server signs the player out.
    _store.AnnounceOutsideChanges();
}

bool Bans::Remove(Kind kind, const std::string& id) {
    _store.AnnounceOutsideChanges();
    return _store.Sql.Execute("DELETE FROM bans WHERE kind = :kind AND subject = :id",
                              {{":kind", int(kind)}, {":id", id}}) != 0;
}

Pelvar::CheckPlayerBanStatus Bans::StatusOf(Kind kind, const std::string& id) {
    // NULL is never greater than a time, so a permanent ban needs the test of its own. A ban whose
    // end is exactly now is over.
    auto row = _store.Sql.Query(
        "SELECT until, reason FROM bans WHERE kind = :kind AND subject = :id AND (until IS NULL OR until > "
        ":now)",
        {{":kind", int(kind)}, {":id", id}, {":now", _store.Now().value}});
    if (!row.Step()) return {};
    return {.IsAnyActive = true,
            .EndDate = {row.Integer(0)},
            .IsPermanent = row.IsNull(0),
            .Reason = row.Text(1)};
}

void Bans::RefuseIfBanned(const std::string& userId) {
    if (StatusOf(Kind::Player, userId).IsAnyActive) throw Refusal(status::Forbidden, Banned);
}

}  // namespace server
