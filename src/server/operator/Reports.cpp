#include "server/operator/Reports.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "base/Utf8.h"
#include "protocol/functions/Friends.h"

namespace server {
namespace {

constexpr int MostReports = 1000;
/// Players' reports of others, each account's limited, are kept apart and far longer.
constexpr int MostPlayerReports = 100'000;
constexpr std::size_t MostBytesPerReport = 256 * 1024;
constexpr int LongestFieldName = 32;
constexpr std::string_view PlayerReport = protocol::functions::ReportAndBlock::Name;

}  // namespace

void Reports::Add(std::string_view formId, const Form& form) {
    if (!IsId(formId)) throw Refusal(status::NotFound, "There is no such form.");
    // The short fields go first, so that a log or a screenshot cannot crowd them out.
    protocol::FormFields given = form.Fields();
    std::ranges::stable_sort(given, {}, [](const auto& field) { return field.second.size(); });
    std::map<std::string, std::string> fields;
    std::size_t room = MostBytesPerReport;
    for (const auto& [name, value] : given) {
        // A log's end says most.
        const std::size_t kept = std::min(room, value.size());
        fields[base::Utf16Prefix(name, LongestFieldName)] = value.substr(value.size() - kept);
        room -= kept;
    }
    // Not under the players' reports' name, which would put it beside them.
    if (formId == PlayerReport) throw Refusal(status::NotFound, "There is no such form.");
    _store.Sql.Execute("INSERT INTO reports (time, form, fields) VALUES (:time, :form, :fields)",
                       {{":time", _store.Now().value}, {":form", formId}, {":fields", base::ToJson(fields)}});
    // Only the unverified make room for each other.
    KeepLatest("<>", MostReports);
}

void Reports::AddPlayerReport(const base::JsonValue& fields) {
    _store.Sql.Execute("INSERT INTO reports (time, form, fields) VALUES (:time, :form, :fields)",
                       {{":time", _store.Now().value}, {":form", PlayerReport}, {":fields", fields.Dump()}});
    KeepLatest("=", MostPlayerReports);
}

void Reports::KeepLatest(std::string_view players, int most) {
    _store.Sql.Execute(fmt::format("DELETE FROM reports WHERE form {0} :player AND id <= (SELECT id FROM "
                                   "reports WHERE form {0} :player ORDER BY id DESC LIMIT 1 OFFSET :most)",
                                   players),
                       {{":player", PlayerReport}, {":most", most}});
}

std::vector<std::string> Reports::Latest(int count) {
    std::vector<std::string> lines;
    auto row = _store.Sql.Query("SELECT time, form, fields FROM reports ORDER BY id DESC LIMIT :count",
                                {{":count", count}});
    while (row.Step()) {
        lines.push_back(
            base::JsonValue()
                .Set("Time", fmt::format("{:%FT%TZ}", fmt::gmtime(std::time_t(row.Integer(0) / 1000))))
                .Set("Form", row.Text(1))
                .Set("Unverified", base::JsonValue::Parse(row.Text(2)))
                .Dump());
    }
    std::ranges::reverse(lines);
    return lines;
}

}  // namespace server
