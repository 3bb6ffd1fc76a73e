#include "server/operator/Move.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "server/storage/FolderPictures.h"
#include "server/storage/TablePictures.h"
#include "server/store/Store.h"

namespace server::Operator {
namespace {

struct Column {
    std::string Name;
    /// As the target names it, so that each value is cast to it from its text.
    std::string Type;
};

std::vector<std::string> Tables(base::SqlConnection& sql) {
    std::vector<std::string> tables;
    for (auto row = sql.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
         row.Step();)
        if (!row.TextView(0).starts_with("sqlite_")) tables.push_back(row.Text(0));
    // Most tables refer to the accounts.
    std::erase(tables, "accounts");
    tables.insert(tables.begin(), "accounts");
    return tables;
}

std::vector<Column> ColumnsOf(base::SqlConnection& sql, const std::string& table) {
    std::vector<Column> columns;
    for (auto row = sql.Query(
             "SELECT column_name, data_type FROM information_schema.columns "
             "WHERE table_schema = current_schema() AND table_name = :table ORDER BY ordinal_position",
             {{":table", table}});
         row.Step();)
        columns.push_back({row.Text(0), row.Text(1)});
    if (columns.empty()) throw std::runtime_error("The database has no table " + table + ".");
    return columns;
}

/// Exactly, so that a real reads back as the same number.
base::SqlValue AsText(const base::SqlValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[32];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *real).ptr);
    }
    return value;
}

/// Those of the target's columns that the file has too; the rest take their defaults, such as the transaction
/// that wrote each entry of the change log, which only PostgreSQL's log names.
std::vector<Column> SharedColumns(base::SqlConnection& from, base::SqlConnection& to,
                                  const std::string& table) {
    std::vector<Column> columns = ColumnsOf(to, table);
    std::erase_if(columns, [&](const Column& column) {
        return from.QueryInteger("SELECT count(*) FROM pragma_table_info(:table) WHERE name = :column",
                                 {{":table", table}, {":column", column.Name}}) == 0 &&
               column.Name != "rowid";
    });
    return columns;
}

std::int64_t CopyTable(base::SqlConnection& from, base::SqlConnection& to, const std::string& table) {
    const std::vector<Column> columns = SharedColumns(from, to, table);
    std::string names, values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + base::SqlConnection::Quote(columns[i].Name);
        values += fmt::format("{}CAST(:c{} AS {})", i ? ", " : "", i, columns[i].Type);
    }
    const std::string insert =
        fmt::format("INSERT INTO {} ({}) VALUES ({})", base::SqlConnection::Quote(table), names, values);
    std::int64_t copied = 0;
    // Every column by the target's names: SQLite's own "rowid" among them, where the target keeps the order.
    for (auto row = from.Query(fmt::format("SELECT {} FROM {}", names, base::SqlConnection::Quote(table)));
         row.Step(); ++copied) {
        auto statement = to.Query(insert);
        for (std::size_t i = 0; i < columns.size(); ++i)
            statement.Bind(fmt::format(":c{}", i), AsText(row.Value(int(i))));
        statement.Step();
    }
    // What the target numbers by itself goes on after the numbers copied.
    for (const Column& column : columns) {
        const base::SqlParameters names{{":table", table}, {":column", column.Name}};
        if (!to.QueryText("SELECT pg_get_serial_sequence(:table, :column)", names)) continue;
        to.Execute(fmt::format("SELECT setval(pg_get_serial_sequence(:table, :column), "
                               "coalesce((SELECT max({}) FROM {}), 0) + 1, false)",
                               base::SqlConnection::Quote(column.Name), base::SqlConnection::Quote(table)),
                   names);
    }
    return copied;
}

}  // namespace

std::int64_t MoveToDatabase(const Settings& from, const std::string& to) {
    if (!std::filesystem::exists(from.DataFolder / "pelvar.db"))
        throw std::runtime_error("The data folder holds no world.");
    Settings sourceSettings = from;
    sourceSettings.Database.clear();
    // Brings the file up to the current version of the tables first.
    Store source(sourceSettings);
    Settings targetSettings = from;
    targetSettings.Database = to;
    Store target(targetSettings);

    std::int64_t copied = 0;
    target.Transact([&] {
        if (target.Sql.QueryInteger("SELECT count(*) FROM nodes") != 0 ||
            target.Sql.QueryInteger("SELECT count(*) FROM accounts") != 0)
            throw std::runtime_error("The database already holds a world.");
        // One transaction of the source too, so that what is copied is one moment of a running server.
        const base::SqlTransaction reading(source.Sql);
        for (const std::string& table : Tables(source.Sql))
            copied += CopyTable(source.Sql, target.Sql, table);
        // The pictures that the file's world keeps beside it, in the same transaction.
        FolderPictures folder(from.DataFolder / "files");
        TablePictures table(target.Sql);
        for (const std::string& path : folder.Paths()) {
            const auto bytes = folder.Read(path);
            if (!bytes) throw std::runtime_error("The picture " + path + " could not be read.");
            table.Write(path, *bytes);
            ++copied;
        }
        target.AnnounceOutsideChanges();
    });
    return copied;
}

}  // namespace server::Operator
