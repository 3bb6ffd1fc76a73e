#include "server/store/Schema.h"

namespace server {
namespace {

// Times are milliseconds since 1970. What belongs to an account goes with it.
constexpr const char* SqliteFirst = R"sql(
    -- The JSON tree: a row for each node, whose value is null if it has children.
    CREATE TABLE nodes (parent TEXT, key TEXT, number INTEGER NOT NULL, priority REAL, value TEXT,
                        PRIMARY KEY (parent, key)) WITHOUT ROWID;
    CREATE INDEX nodes_in_order ON nodes (parent, priority, number, key);
    CREATE TABLE configuration (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE jobs (name TEXT PRIMARY KEY, period INTEGER NOT NULL);

    CREATE TABLE accounts (user TEXT PRIMARY KEY, name TEXT NOT NULL, created INTEGER NOT NULL);
    CREATE TABLE identities (provider TEXT, subject TEXT, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                             details TEXT NOT NULL, password TEXT NOT NULL,
                             PRIMARY KEY (provider, subject), UNIQUE (user, provider));
    CREATE TABLE secrets (hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, expires INTEGER NOT NULL, parent TEXT NOT NULL,
                          user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE) WITHOUT ROWID;
    CREATE INDEX secrets_by_user ON secrets (user);
    CREATE TABLE disconnect_writes (user TEXT REFERENCES accounts ON DELETE CASCADE, path TEXT, value TEXT NOT NULL,
                                    peer INTEGER NOT NULL, PRIMARY KEY (user, path)) WITHOUT ROWID;
    CREATE TABLE bans (kind INTEGER, subject TEXT, until INTEGER, reason TEXT NOT NULL, PRIMARY KEY (kind, subject));

    CREATE TABLE players (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, inventory TEXT NOT NULL);
    CREATE TABLE ledger (id INTEGER PRIMARY KEY, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                         time INTEGER NOT NULL, amount INTEGER NOT NULL, reason TEXT NOT NULL);
    CREATE INDEX ledger_by_user ON ledger (user);
    -- Each player's latest match.
    CREATE TABLE entries (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, entry TEXT NOT NULL) WITHOUT ROWID;
    -- What a player may do only once.
    CREATE TABLE claims (user TEXT REFERENCES accounts ON DELETE CASCADE, claim TEXT,
                         PRIMARY KEY (user, claim)) WITHOUT ROWID;
    -- Answers kept for retries.
    CREATE TABLE replies (user TEXT REFERENCES accounts ON DELETE CASCADE, key TEXT, time INTEGER NOT NULL,
                          status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (user, key)) WITHOUT ROWID;
    -- These outlive their account, so that a receipt cannot be used again by a new one.
    CREATE TABLE purchases (receipt TEXT PRIMARY KEY, user TEXT NOT NULL, product TEXT NOT NULL, time INTEGER NOT NULL);
    CREATE TABLE coupons (code TEXT PRIMARY KEY COLLATE NOCASE, coupon TEXT NOT NULL);
    CREATE TABLE reports (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, form TEXT NOT NULL, fields TEXT NOT NULL);
)sql";

constexpr const char* SqliteUpgrades[] = {
    // 2: the transactions that the sandbox issued, whether they have been credited or not.
    R"sql(
    CREATE TABLE sandbox_payments (transaction_id TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                                   product TEXT NOT NULL, time INTEGER NOT NULL) WITHOUT ROWID;
)sql",
    // 3: referrals, which outlive their account, so that deleting it does not free a place in a day's count.
    R"sql(
    CREATE TABLE IF NOT EXISTS referrals (user TEXT PRIMARY KEY, referrer TEXT NOT NULL, time INTEGER NOT NULL,
                            paid INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS referrals_by_referrer ON referrals (referrer, time);
)sql",
    // 4: what each transaction changed, for the other servers on the same database; those servers; what their
    // rooms tell the others: the room that each user sits in, or left last, and the winners that each room's
    // matches have paid; and the rooms that each holds, so that the others list them and send joiners there.
    R"sql(
    CREATE TABLE IF NOT EXISTS changes (sequence INTEGER PRIMARY KEY AUTOINCREMENT, writer INTEGER NOT NULL,
                                        time INTEGER NOT NULL, effects TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS servers (id INTEGER PRIMARY KEY, address TEXT NOT NULL, seen INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS sittings (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
                                         room TEXT NOT NULL, seats INTEGER NOT NULL, game_type INTEGER,
                                         left_at INTEGER) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS room_winners (room TEXT, user TEXT REFERENCES accounts ON DELETE CASCADE,
                                             entered INTEGER NOT NULL, first_paid INTEGER NOT NULL,
                                             PRIMARY KEY (room, user)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS rooms (server INTEGER, version TEXT, lobby TEXT, name TEXT, info TEXT NOT NULL,
                                      PRIMARY KEY (server, version, lobby, name)) WITHOUT ROWID;
)sql",
    // 5: nothing, since the pictures stay in the data folder beside this file.
    "",
    // 6: the text of each row of a kept list, in the index of the order, so that a board's first rows are
    // read from the index alone. Copied, since a column cannot be added only if it is missing.
    R"sql(
    CREATE TABLE kept_nodes (parent TEXT, key TEXT, number INTEGER NOT NULL, priority REAL, value TEXT, whole TEXT,
                             PRIMARY KEY (parent, key)) WITHOUT ROWID;
    INSERT INTO kept_nodes (parent, key, number, priority, value) SELECT parent, key, number, priority, value FROM nodes;
    DROP TABLE nodes;
    ALTER TABLE kept_nodes RENAME TO nodes;
    CREATE INDEX nodes_in_order ON nodes (parent, priority, number, key, whole);
)sql",
    // 7: nothing, since one writer at a time numbers the log in the order of the commits.
    "",
    // 8: how often each account has done what reaches other players, for every server on the database: when
    // it will have its whole burst again.
    R"sql(
    CREATE TABLE IF NOT EXISTS throttles (user TEXT REFERENCES accounts ON DELETE CASCADE, kind TEXT,
                                          full_at INTEGER NOT NULL, PRIMARY KEY (user, kind)) WITHOUT ROWID;
)sql",
};

// The same tables. "user" is a reserved word here, the nodes' keys are ordered by their bytes as in SQLite,
// and the identities keep the order in which they were added in a column named as SQLite's own.
constexpr const char* PostgresFirst = R"sql(
    CREATE TABLE nodes (parent TEXT COLLATE "C", key TEXT COLLATE "C", number BIGINT NOT NULL,
                        priority DOUBLE PRECISION, value TEXT, PRIMARY KEY (parent, key));
    CREATE INDEX nodes_in_order ON nodes (parent, priority NULLS FIRST, number, key);
    CREATE TABLE configuration (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE jobs (name TEXT PRIMARY KEY, period BIGINT NOT NULL);

    CREATE TABLE accounts ("user" TEXT PRIMARY KEY, name TEXT NOT NULL, created BIGINT NOT NULL);
    CREATE TABLE identities (provider TEXT, subject TEXT,
                             "user" TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                             details TEXT NOT NULL, password TEXT NOT NULL, rowid BIGSERIAL NOT NULL,
                             PRIMARY KEY (provider, subject), UNIQUE ("user", provider));
    CREATE TABLE secrets (hash TEXT PRIMARY KEY, kind BIGINT NOT NULL, expires BIGINT NOT NULL, parent TEXT NOT NULL,
                          "user" TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE);
    CREATE INDEX secrets_by_user ON secrets ("user");
    CREATE TABLE disconnect_writes ("user" TEXT REFERENCES accounts ON DELETE CASCADE, path TEXT,
                                    value TEXT NOT NULL, peer BIGINT NOT NULL, PRIMARY KEY ("user", path));
    CREATE TABLE bans (kind BIGINT, subject TEXT, until BIGINT, reason TEXT NOT NULL, PRIMARY KEY (kind, subject));

    CREATE TABLE players ("user" TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, inventory TEXT NOT NULL);
    CREATE TABLE ledger (id BIGSERIAL PRIMARY KEY, "user" TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                         time BIGINT NOT NULL, amount BIGINT NOT NULL, reason TEXT NOT NULL);
    CREATE INDEX ledger_by_user ON ledger ("user");
    CREATE TABLE entries ("user" TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, entry TEXT NOT NULL);
    CREATE TABLE claims ("user" TEXT REFERENCES accounts ON DELETE CASCADE, claim TEXT, PRIMARY KEY ("user", claim));
    CREATE TABLE replies ("user" TEXT REFERENCES accounts ON DELETE CASCADE, key TEXT, time BIGINT NOT NULL,
                          status BIGINT NOT NULL, body TEXT NOT NULL, PRIMARY KEY ("user", key));
    CREATE TABLE purchases (receipt TEXT PRIMARY KEY, "user" TEXT NOT NULL, product TEXT NOT NULL, time BIGINT NOT NULL);
    CREATE COLLATION IF NOT EXISTS nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
    CREATE TABLE coupons (code TEXT COLLATE nocase PRIMARY KEY, coupon TEXT NOT NULL);
    CREATE TABLE reports (id BIGSERIAL PRIMARY KEY, time BIGINT NOT NULL, form TEXT NOT NULL, fields TEXT NOT NULL);

    -- What the boards need of SQLite's function: the value of a whole JSON text, ordered by its kind and then
    -- as a number, a text or a truth value.
    CREATE FUNCTION json_extract(document TEXT, path TEXT) RETURNS JSONB LANGUAGE SQL IMMUTABLE STRICT
        AS 'SELECT CASE WHEN path = ''$'' THEN document::jsonb END';
)sql";

constexpr const char* PostgresUpgrades[] = {
    R"sql(
    CREATE TABLE sandbox_payments (transaction_id TEXT PRIMARY KEY,
                                   "user" TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                                   product TEXT NOT NULL, time BIGINT NOT NULL);
)sql",
    R"sql(
    CREATE TABLE IF NOT EXISTS referrals ("user" TEXT PRIMARY KEY, referrer TEXT NOT NULL, time BIGINT NOT NULL,
                                          paid BOOLEAN NOT NULL);
    CREATE INDEX IF NOT EXISTS referrals_by_referrer ON referrals (referrer, time);
)sql",
    R"sql(
    CREATE TABLE IF NOT EXISTS changes (sequence BIGSERIAL PRIMARY KEY, writer BIGINT NOT NULL,
                                        time BIGINT NOT NULL, effects TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS servers (id BIGINT PRIMARY KEY, address TEXT NOT NULL, seen BIGINT NOT NULL);
    CREATE TABLE IF NOT EXISTS sittings ("user" TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
                                         room TEXT NOT NULL, seats BIGINT NOT NULL, game_type BIGINT,
                                         left_at BIGINT);
    CREATE TABLE IF NOT EXISTS room_winners (room TEXT, "user" TEXT REFERENCES accounts ON DELETE CASCADE,
                                             entered BIGINT NOT NULL, first_paid BIGINT NOT NULL,
                                             PRIMARY KEY (room, "user"));
    CREATE TABLE IF NOT EXISTS rooms (server BIGINT, version TEXT, lobby TEXT, name TEXT, info TEXT NOT NULL,
                                      PRIMARY KEY (server, version, lobby, name));
)sql",
    // 5: the pictures, so that every server on the database answers every one. Paths are ordered by their
    // bytes, so that those under a folder are a range.
    R"sql(
    CREATE TABLE IF NOT EXISTS pictures (path TEXT COLLATE "C" PRIMARY KEY, data BYTEA NOT NULL);
)sql",
    R"sql(
    ALTER TABLE nodes ADD COLUMN IF NOT EXISTS whole TEXT;
    DROP INDEX IF EXISTS nodes_in_order;
    CREATE INDEX nodes_in_order ON nodes (parent, priority NULLS FIRST, number, key) INCLUDE (whole);
)sql",
    // 7: the transaction that wrote each change, so that a follower can tell which of them may still be
    // followed by a smaller number (`ChangeFeed`).
    R"sql(
    ALTER TABLE changes ADD COLUMN IF NOT EXISTS transaction_id BIGINT NOT NULL
        DEFAULT (pg_current_xact_id()::text::bigint);
    CREATE INDEX IF NOT EXISTS changes_by_transaction ON changes (transaction_id);
)sql",
    R"sql(
    CREATE TABLE IF NOT EXISTS throttles ("user" TEXT REFERENCES accounts ON DELETE CASCADE, kind TEXT,
                                          full_at BIGINT NOT NULL, PRIMARY KEY ("user", kind));
)sql",
};

static_assert(std::size(SqliteUpgrades) == Schema::Version - 1);
static_assert(std::size(PostgresUpgrades) == Schema::Version - 1);

constexpr Schema SqliteSchema{SqliteFirst, SqliteUpgrades};
constexpr Schema PostgresSchema{PostgresFirst, PostgresUpgrades};

}  // namespace

const Schema& Schema::Of(base::SqlEngine engine) {
    return engine == base::SqlEngine::Postgres ? PostgresSchema : SqliteSchema;
}

}  // namespace server
