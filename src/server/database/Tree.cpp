/*
 * Stores a JSON tree as rows of the table `nodes`, one for each node, and builds JSON values or
 * their text back from them. A leaf's row holds its JSON text and a node with children holds null
 * there, so the tree's shape lies in the parent paths and keys. Writes compare with what is stored
 * and change only the rows that differ, noting the changed paths in `_changedPaths` and the
 * outdated rows of kept lists in `_staleRows`. `Set`, `Remove` and `Update` end with `KeepTexts`,
 * which renews those texts for `GetText` to answer from. Tree reads add what they went through to
 * `_rowsRead`.
 */
#include "server/database/Tree.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <tuple>

#include "base/Utf8.h"
#include "server/Refusal.h"

namespace server {
namespace {

using base::Json;
using base::SqlValue;

constexpr std::size_t MostNodesRead = 50'000;
constexpr int MostChildrenSelected = 1000;
/// A kept text fits in an index entry of either engine. With this many nodes at most, a read of the most
/// children reads no more nodes than a whole read may.
constexpr std::size_t MostKeptBytes = 1024;
constexpr std::size_t MostKeptNodes = MostNodesRead / MostChildrenSelected;
/// The sort number of a key that is not an integer.
constexpr std::int64_t AfterNumbers = std::numeric_limits<std::int64_t>::max();

/// Each node's JSON text by path; nothing for a node that has children.
using FlatNodes = std::map<std::string, std::optional<std::string>>;

// `Value` is the leaf's JSON text, and nothing for a node with children. `Number` comes from
// `SortNumber`, and siblings are ordered by priority, then number, then key.
struct Row {
    std::string Key;
    std::int64_t Number = 0;
    std::optional<double> Priority;
    std::optional<std::string> Value;
};
using RowsByParent = std::map<std::string, std::vector<Row>, std::less<>>;

// Only a key that reads back the same counts as a number: "12" gives 12, while "012" also gives 12
// but prints as "12", and so sorts after the numbers. A key that does not parse, or overflows,
// leaves 0, which differs from the key too. `Assemble` relies on this when it takes numbers for
// places in an array.
std::int64_t SortNumber(std::string_view key) {
    std::int64_t number = 0;
    std::from_chars(key.data(), key.data() + key.size(), number);
    return std::to_string(number) == key ? number : AfterNumbers;
}

// "a/b/c" gives "a/b" and "c". For a top key such as "a" the parent is empty, and `npos + 1` wraps
// to 0, so the key is the whole text. Both are views into the argument.
std::pair<std::string_view, std::string_view> ParentAndKey(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return {path.substr(0, slash == path.npos ? 0 : slash), path.substr(slash + 1)};
}

/// A node without a priority comes first, as it does in SQLite's own order and its index.
const char* Direction(const protocol::Query& query) {
    return query.LimitToLast ? "DESC NULLS LAST" : "ASC NULLS FIRST";
}

void RequireReadable(std::size_t nodes) {
    if (nodes > MostNodesRead)
        throw Refusal(status::TooLarge, "The node is too large to read whole; limit the query.");
}

/// The node's own row and those of all below it, or nothing if they are more than `most`. "0" is the
/// character after "/".
std::optional<RowsByParent> LoadRows(base::SqlConnection& sql, const Path& path, std::size_t most) {
    // The range takes in the deeper rows alone: for "a/b" it holds the parent "a/b/c", but not
    // "a/b-c", whose "-" sorts before "/". One row more than `most` is asked for, so that exactly
    // `most` rows can be told from too many.
    auto found = sql.Query(R"sql(
        SELECT parent, key, number, priority, value FROM nodes WHERE parent = :parent AND key = :key UNION ALL
        SELECT parent, key, number, priority, value FROM nodes WHERE parent = :path UNION ALL
        SELECT parent, key, number, priority, value FROM nodes WHERE parent > :path || '/' AND parent < :path || '0'
        LIMIT :most)sql",
                           {{":parent", path.ParentText()},
                            {":key", path.Key()},
                            {":path", path.Text()},
                            {":most", std::int64_t(most + 1)}});
    RowsByParent rows;
    // The rows of one parent come together, so most need no search for their parent.
    std::vector<Row>* siblings = nullptr;
    std::string parent;
    for (std::size_t count = 0; found.Step(); ++count) {
        if (count == most) return std::nullopt;
        if (!siblings || found.TextView(0) != parent) {
            parent = found.TextView(0);
            siblings = &rows[parent];
        }
        Row& row = siblings->emplace_back(Row{found.Text(1), found.Integer(2)});
        if (!found.IsNull(3)) row.Priority = found.Real(3);
        if (!found.IsNull(4)) row.Value = found.Text(4);
    }
    return rows;
}

RowsByParent LoadRows(base::SqlConnection& sql, const Path& path) {
    auto rows = LoadRows(sql, path, MostNodesRead);
    if (!rows) RequireReadable(MostNodesRead + 1);
    return std::move(*rows);
}

/// Skips the search for an equal key that inserting into an ordered object makes.
void AppendMember(Json& object, std::string key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

/// Most leaves are plain texts and whole numbers, which need no parser.
Json ParseLeaf(const std::string& text) {
    // The search starts after the opening quote and must find nothing before the closing one: in
    // "ab", with its quotes, the first find is at 3, the last place. A backslash or an inner quote
    // is found sooner and sends the text to the parser.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.find_first_of("\\\"", 1) == text.size() - 1) {
        return text.substr(1, text.size() - 2);
    }
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    // Texts such as 012 and -0 are left to the parser, as are fractions, where the scan stops
    // early, and numbers too big for a signed 64-bit integer, which give an error.
    if (const auto [last, error] = std::from_chars(text.data(), end, number);
        error == std::errc() && last == end && !text.empty() && (text.size() == 1 || text[0] != '0') &&
        !text.starts_with("-0")) {
        // As the parser types them.
        return number < 0 ? Json(number) : Json(static_cast<std::uint64_t>(number));
    }
    return Json::parse(text);
}

// Builds the node from rows grouped by parent, and sorts those groups in place on the way down.
// `path` must be the node's own, since its children are looked up by it. The reference to the
// children holds even when deeper calls add entries to the map.
Json Assemble(RowsByParent& rows, const std::string& path, const Row& row) {
    if (row.Value) return ParseLeaf(*row.Value);
    std::vector<Row>& children = rows[path];
    // If n children have numbers from 0 to n - 1, and no two alike, these are exactly the places
    // of an array. Keys "0" and "1" make an array; "0" and "2" make an object, as 2 is not below
    // the count of 2.
    const bool isArray = std::ranges::all_of(
        children, [&](const Row& child) { return child.Number >= 0 && child.Number < std::ssize(children); });
    if (isArray) {
        std::ranges::sort(children, {}, &Row::Number);
    } else {
        std::ranges::sort(children, {},
                          [](const Row& child) { return std::tie(child.Priority, child.Number, child.Key); });
    }

    Json node = isArray ? Json::array() : Json::object();
    // Growing would copy every member, since their keys are constant.
    if (!isArray) node.get_ref<Json::object_t&>().reserve(children.size());
    for (const Row& child : children) {
        // A leaf needs no path, and most are leaves.
        Json value = child.Value ? ParseLeaf(*child.Value) : Assemble(rows, path + '/' + child.Key, child);
        isArray ? node.push_back(std::move(value)) : AppendMember(node, child.Key, std::move(value));
    }
    return node;
}

/// Null and empty containers are not stored.
bool HasContent(const Json& value) {
    if (!value.is_structured()) return !value.is_null();
    return std::ranges::any_of(value, [](const Json& child) { return HasContent(child); });
}

/// False if there is nothing to store.
bool Flatten(const Path& path, const Json& value, FlatNodes& nodes) {
    if (value.is_null()) return false;
    if (!value.is_structured()) return nodes.emplace(path.Text(), base::json::Dump(value)).second;
    bool hasChildren = false;
    // Every child is visited, since `|=` does not stop at the first true. Adding a key to the path
    // checks it, so a bad key throws before `SetNode` writes a row. An array's keys are its
    // indexes: [5, null, 7] stores "0" and "2", and is read back as the object {"0": 5, "2": 7}.
    for (const auto& child : value.items()) hasChildren |= Flatten(path / child.key(), child.value(), nodes);
    if (hasChildren) nodes.emplace(path.Text(), std::nullopt);
    return hasChildren;
}

FlatNodes LoadFlat(base::SqlConnection& sql, const Path& path) {
    FlatNodes nodes;
    for (auto& [parent, rows] : LoadRows(sql, path)) {
        for (Row& row : rows)
            nodes.emplace(parent.empty() ? row.Key : parent + '/' + row.Key, std::move(row.Value));
    }
    return nodes;
}

/// The chosen children of a query by priority, with a null parent, and then all below them, in one statement,
/// since a board is read far more often than it is written.
const std::string& InOrderStatement(const protocol::Query& query) {
    // `below` is the path of a chosen child. The range from it to `below || '0'` also meets some
    // neighbours: for "x/1" it holds the parent "x/1-2", since "-" sorts before "0". The test of
    // the character after the prefix, here "-" and not "/", drops them.
    constexpr const char* Chosen = R"sql(
        WITH chosen AS MATERIALIZED (
            SELECT key, number, priority, value, :path || '/' || key AS below FROM nodes WHERE parent = :path
            ORDER BY priority {0}, number {0}, key {0} LIMIT :limit)
        SELECT NULL, key, number, priority, value FROM chosen UNION ALL
        SELECT n.parent, n.key, n.number, n.priority, n.value FROM chosen c JOIN nodes n
            ON n.parent >= c.below AND n.parent < c.below || '0'
            WHERE n.parent = c.below OR substr(n.parent, length(c.below) + 1, 1) = '/')sql";
    static const std::string first = fmt::format(Chosen, Direction({.LimitToFirst = 1}));
    static const std::string last = fmt::format(Chosen, Direction({.LimitToLast = 1}));
    return query.LimitToLast ? last : first;
}

/// Text that a dump writes as it is: nothing to escape, nothing to replace.
bool IsPlainText(std::string_view text) {
    return std::ranges::none_of(
               text, [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }) &&
           base::IsValidUtf8(text);
}

/// A member's name and its colon, as a dump writes them.
void WriteName(std::string& out, std::string_view key) {
    if (IsPlainText(key)) {
        ((out += '"') += key) += '"';
    } else {
        out += base::json::Dump(Json(std::string(key)));
    }
    out += ':';
}

/// A row of a read whose texts are kept in one buffer shared by all the rows, so that a row costs no
/// allocation of its own.
struct TextRow {
    // The parent, key and value lie one after another from `Start`. Offsets are kept and not
    // views, since the shared buffer may move while rows are still being added.
    std::size_t Start = 0;
    std::size_t ParentSize = 0;
    std::size_t KeySize = 0;
    std::size_t ValueSize = 0;
    bool IsChosen = false;
    bool HasValue = false;
    std::int64_t Number = 0;
    std::optional<double> Priority;
};

/// Writes a node as `base::json::Dump` writes what `Assemble` makes of the same rows, without making it.
class TextWriter {
public:
    // Reorders the caller's rows and keeps references to all three arguments, so they must outlive
    // the writer. The texts must be complete by now, as adding to them could leave the views that
    // the methods return dangling.
    TextWriter(std::string& out, const std::string& texts, std::vector<TextRow>& rows)
        : _out(out), _texts(texts), _rows(rows) {
        // Grouped by parent, so that a node's children are found by a search.
        std::ranges::sort(_rows, {}, [this](const TextRow& row) { return Parent(row); });
    }

    std::string_view Parent(const TextRow& row) const { return {_texts.data() + row.Start, row.ParentSize}; }
    std::string_view Key(const TextRow& row) const {
        return {_texts.data() + row.Start + row.ParentSize, row.KeySize};
    }
    std::string_view Value(const TextRow& row) const {
        return {_texts.data() + row.Start + row.ParentSize + row.KeySize, row.ValueSize};
    }

    void WriteMemberName(std::string_view key) { WriteName(_out, key); }

    /// `path` is the node's own, and is given back as it came.
    void WriteNode(std::string& path, const TextRow& row) {
        if (row.HasValue) return WriteLeaf(Value(row));
        // The search needs the rows still grouped by parent. Sorting `children` below keeps that
        // true, since it moves rows only within their own group, and for the same reason the
        // writing of a child does not disturb this loop.
        const auto [first, last] = std::ranges::equal_range(
            _rows, std::string_view(path), {}, [this](const TextRow& child) { return Parent(child); });
        const std::span children(first, last);
        // This test and both orders must stay the same as in `Assemble`, or the text would differ
        // from the dump of the value.
        const bool isArray = std::ranges::all_of(children, [&](const TextRow& child) {
            return child.Number >= 0 && child.Number < std::ssize(children);
        });
        if (isArray) {
            std::ranges::sort(children, {}, &TextRow::Number);
        } else {
            std::ranges::sort(children, {}, [this](const TextRow& child) {
                return std::tuple(child.Priority, child.Number, Key(child));
            });
        }
        _out += isArray ? '[' : '{';
        // One string serves the whole descent: a child adds a slash and its key, and these are cut
        // off again before the next child.
        const std::size_t length = path.size();
        for (bool isFirst = true; const TextRow& child : children) {
            if (!std::exchange(isFirst, false)) _out += ',';
            if (!isArray) WriteMemberName(Key(child));
            (path += '/') += Key(child);
            WriteNode(path, child);
            path.resize(length);
        }
        _out += isArray ? ']' : '}';
    }

private:
    /// The stored text is the dump of its value, and most leaves are written back as they are.
    void WriteLeaf(std::string_view text) {
        if (IsPlainString(text) || IsPlainInteger(text) || text == "true" || text == "false") {
            _out += text;
        } else {
            _out += base::json::Dump(ParseLeaf(std::string(text)));
        }
    }

    static bool IsPlainString(std::string_view text) {
        return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
               IsPlainText(text.substr(1, text.size() - 2));
    }
    /// As `ParseLeaf` reads a whole number.
    static bool IsPlainInteger(std::string_view text) {
        std::int64_t number = 0;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, number);
        return error == std::errc() && last == end && !text.empty() && (text.size() == 1 || text[0] != '0') &&
               !text.starts_with("-0");
    }

    std::string& _out;
    const std::string& _texts;
    std::vector<TextRow>& _rows;
};

/// The first rows of a kept list with their texts, from its index alone. Keys and numbers are never null.
const std::string& KeptStatement(const protocol::Query& query) {
    constexpr const char* Kept = R"sql(
        SELECT key, whole FROM nodes WHERE parent = :path ORDER BY priority {0}, number {1}, key {1} LIMIT :limit)sql";
    static const std::string first = fmt::format(Kept, Direction({.LimitToFirst = 1}), "ASC");
    static const std::string last = fmt::format(Kept, Direction({.LimitToLast = 1}), "DESC");
    return query.LimitToLast ? last : first;
}

std::vector<std::string_view> KeysOf(std::string_view path) {
    std::vector<std::string_view> keys;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        keys.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

// "*" stands for exactly one key, so the lengths must agree; `MarkKeptRows`, which has a deeper
// path, passes only its first keys.
bool Matches(std::span<const std::string> pattern, std::span<const std::string_view> keys) {
    return std::ranges::equal(pattern, keys, [](const std::string& wanted, std::string_view key) {
        return wanted == "*" || wanted == key;
    });
}

}  // namespace

// A container counts itself and all below it, and a null counts as well: {"a": 1, "b": [2, 3]} has
// 5, which are the object, the 1, the array and its two numbers.
std::size_t CountNodes(const Json& value) {
    std::size_t count = 1;
    if (!value.is_structured()) return count;
    for (const Json& child : value) count += CountNodes(child);
    return count;
}

Tree::Tree(base::SqlConnection& sql, const std::vector<std::string>& keptLists) : _sql(sql) {
    for (const std::string& list : keptLists) {
        const auto keys = KeysOf(list);
        _keptLists.emplace_back(keys.begin(), keys.end());
    }
}

bool Tree::IsKeptList(const Path& path) const {
    const auto keys = path.Keys();
    return std::ranges::any_of(_keptLists, [&](const std::vector<std::string>& list) {
        return list.size() == keys.size() && Matches(list, keys);
    });
}

void Tree::MarkKeptRows(std::string_view path) {
    if (_keptLists.empty()) return;
    const auto keys = KeysOf(path);
    for (const std::vector<std::string>& list : _keptLists) {
        if (keys.size() <= list.size() || !Matches(list, std::span(keys).first(list.size()))) continue;
        // The list's path and the row's key.
        std::size_t length = list.size();
        for (std::size_t i = 0; i <= list.size(); ++i) length += keys[i].size();
        _staleRows.emplace(path.substr(0, length));
    }
}

// Must run after the last change to the rows, since it reads them as they stand. A row with more
// than `MostKeptNodes` nodes, or a text over `MostKeptBytes`, gets null, which makes `GetKeptText`
// give up and leave the query to the full read.
void Tree::KeepTexts() {
    for (const std::string& row : std::exchange(_staleRows, {})) {
        const Path path = row;
        std::optional<std::string> text;
        if (auto rows = LoadRows(_sql, path, MostKeptNodes)) {
            // Of the rows loaded, only the node's own has this parent, hence `front` below. If it
            // is missing, the row was deleted after it was marked, and there is nothing to update.
            const auto own = rows->find(path.ParentText());
            if (own == rows->end()) continue;
            text = base::json::Dump(Assemble(*rows, path.Text(), own->second.front()));
            if (text->size() > MostKeptBytes) text.reset();
        }
        _sql.Execute(
            "UPDATE nodes SET whole = :whole "
            "WHERE parent = :parent AND key = :key AND whole IS DISTINCT FROM :whole",
            {{":whole", text ? SqlValue(*text) : SqlValue()},
             {":parent", path.ParentText()},
             {":key", path.Key()}});
    }
}

// Renews the text of the present rows in the kept lists, whether marked or not. A pattern is
// followed key by key: "*" is replaced by the keys that are there, while a named key is added
// without a look, since a missing node yields no keys later. The first key is not expanded, so it
// must be a name.
void Tree::KeepAllTexts() {
    for (const std::vector<std::string>& list : _keptLists) {
        std::vector<Path> nodes{Path(list.front())};
        for (const std::string& key : std::span(list).subspan(1)) {
            std::vector<Path> below;
            for (const Path& node : nodes) {
                if (key != "*") {
                    below.push_back(node / key);
                    continue;
                }
                for (const std::string& child : Keys(node)) below.push_back(node / child);
            }
            nodes = std::move(below);
        }
        for (const Path& node : nodes) {
            for (const std::string& row : Keys(node)) _staleRows.insert((node / row).Text());
        }
    }
    KeepTexts();
}

// Returns nothing as soon as one row has no kept text, and `GetText` then starts anew with the
// full read; the rows seen until then stay counted. A list without children is answered here, with
// "null".
std::optional<std::string> Tree::GetKeptText(const Path& path, const protocol::Query& query) {
    auto found = _sql.Query(KeptStatement(query), {{":path", path.Text()}, {":limit", RequireLimit(query)}});
    struct Kept {
        std::size_t Start = 0;
        std::size_t KeySize = 0;
        std::size_t TextSize = 0;
    };
    std::string texts;
    std::vector<Kept> rows;
    while (found.Step()) {
        ++_rowsRead;
        if (found.IsNull(1)) return std::nullopt;
        const std::string_view key = found.TextView(0);
        const std::string_view text = found.TextView(1);
        rows.push_back({texts.size(), key.size(), text.size()});
        (texts += key) += text;
    }
    if (rows.empty()) return "null";
    // Either limit gives the rows in their ascending order.
    if (query.LimitToLast) std::ranges::reverse(rows);
    std::string answer;
    // A row adds two quotes, a colon and a comma, which are the 4, and the braces are the 2. Keys
    // a and b with the texts 1 and 2 have 4 bytes, so 14 are reserved and 13 used. Escaped names
    // may need more, and the string then grows.
    answer.reserve(texts.size() + 4 * rows.size() + 2);
    answer += '{';
    for (bool isFirst = true; const Kept& row : rows) {
        if (!std::exchange(isFirst, false)) answer += ',';
        const std::string_view key(texts.data() + row.Start, row.KeySize);
        WriteName(answer, key);
        answer += std::string_view(texts.data() + row.Start + row.KeySize, row.TextSize);
    }
    answer += '}';
    return answer;
}

base::JsonValue Tree::LeafValue(const std::string& text) {
    return ParseLeaf(text);
}

base::JsonValue Tree::Get(const Path& path) {
    RowsByParent rows = LoadRows(_sql, path);
    std::size_t read = 0;
    for (const auto& [parent, siblings] : rows) read += siblings.size();
    // A node that is not there took a look all the same.
    _rowsRead += std::max<std::size_t>(1, read);
    base::JsonValue value;
    if (const auto own = rows.find(path.ParentText()); own != rows.end()) {
        *value = Assemble(rows, path.Text(), own->second.front());
    }
    return value;
}

// Without `OrderByChild` one statement reads everything; with it, the keys are chosen first and
// each child is then read on its own. A query with a limit or an order gives an object even for
// the keys 0, 1 and 2, where a plain read gives an array, and null when no child is chosen.
base::JsonValue Tree::Get(const Path& path, const protocol::Query& query) {
    if (query.IsPlain()) return Get(path);
    if (!query.OrderByChild) return GetInOrder(path, query);
    base::JsonValue children;
    const std::vector<std::string> keys = SelectKeysByChild(path, query);
    if (keys.empty()) return children;
    *children = Json::object();
    (*children).get_ref<Json::object_t&>().reserve(keys.size());
    for (std::size_t nodes = 0; const std::string& key : keys) {
        base::JsonValue child = Get(path / key);
        RequireReadable(nodes += CountNodes(*child));
        AppendMember(*children, key, std::move(*child));
    }
    return children;
}

base::JsonValue Tree::GetInOrder(const Path& path, const protocol::Query& query) {
    auto found = SelectInOrder(path, query);
    std::vector<Row> chosen;
    RowsByParent rows;
    // The rows of one parent come together, so most need no search for their parent.
    std::vector<Row>* siblings = nullptr;
    std::string parent;
    for (std::size_t count = 0; found.Step(); ++count) {
        RequireReadable(count + 1);
        ++_rowsRead;
        Row row{found.Text(1), found.Integer(2)};
        if (!found.IsNull(3)) row.Priority = found.Real(3);
        if (!found.IsNull(4)) row.Value = found.Text(4);
        // A null parent marks a chosen child; other rows are filed under their parent for
        // `Assemble`. Both kinds count towards the limit on nodes read.
        if (found.IsNull(0)) {
            chosen.push_back(std::move(row));
            continue;
        }
        if (!siblings || found.TextView(0) != parent) {
            parent = found.TextView(0);
            siblings = &rows[parent];
        }
        siblings->push_back(std::move(row));
    }

    base::JsonValue children;
    if (chosen.empty()) return children;
    // Either limit gives the children in their ascending order.
    std::ranges::sort(chosen, {},
                      [](const Row& child) { return std::tie(child.Priority, child.Number, child.Key); });
    *children = Json::object();
    (*children).get_ref<Json::object_t&>().reserve(chosen.size());
    for (const Row& child : chosen) {
        AppendMember(*children, child.Key, Assemble(rows, path.Text() + '/' + child.Key, child));
    }
    return children;
}

// Gives the text that dumping `Get` would give, but writes it straight from the rows when the
// query only limits. For a kept list the stored texts are tried first.
std::string Tree::GetText(const Path& path, const protocol::Query& query) {
    if (query.IsPlain() || query.OrderByChild) return Get(path, query).Dump();
    if (IsKeptList(path)) {
        if (auto text = GetKeptText(path, query)) return std::move(*text);
    }
    auto found = SelectInOrder(path, query);
    std::string texts;
    std::vector<TextRow> rows;
    for (std::size_t count = 0; found.Step(); ++count) {
        RequireReadable(count + 1);
        ++_rowsRead;
        TextRow& row = rows.emplace_back(TextRow{.Start = texts.size(), .Number = found.Integer(2)});
        const std::string_view parent = found.TextView(0);
        const std::string_view key = found.TextView(1);
        const std::string_view value = found.TextView(4);
        ((texts += parent) += key) += value;
        row.ParentSize = parent.size();
        row.KeySize = key.size();
        row.ValueSize = value.size();
        row.IsChosen = found.IsNull(0);
        row.HasValue = !found.IsNull(4);
        if (!found.IsNull(3)) row.Priority = found.Real(3);
    }
    // Either limit gives the chosen children in their ascending order.
    const auto chosenEnd = std::ranges::partition(rows, &TextRow::IsChosen).begin();
    // The chosen rows are copied out and erased before the writer is made, because it groups the
    // remaining rows by parent, and the chosen ones come with a null parent.
    std::vector<TextRow> chosen(rows.begin(), chosenEnd);
    if (chosen.empty()) return "null";
    rows.erase(rows.begin(), chosenEnd);
    std::string text;
    TextWriter writer(text, texts, rows);
    std::ranges::sort(chosen, {}, [&](const TextRow& child) {
        return std::tuple(child.Priority, child.Number, writer.Key(child));
    });
    text += '{';
    std::string below = path.Text();
    for (bool isFirst = true; const TextRow& child : chosen) {
        if (!std::exchange(isFirst, false)) text += ',';
        writer.WriteMemberName(writer.Key(child));
        (below += '/') += writer.Key(child);
        writer.WriteNode(below, child);
        below.resize(path.Text().size());
    }
    text += '}';
    return text;
}

base::SqlStatement Tree::SelectInOrder(const Path& path, const protocol::Query& query) {
    return _sql.Query(InOrderStatement(query), {{":path", path.Text()}, {":limit", RequireLimit(query)}});
}

// A query without a limit gets at most 1000 children, with no error if there are more. A limit of
// 0 or 1001, or both limits at once, throws.
int Tree::RequireLimit(const protocol::Query& query) {
    const int limit = query.LimitToFirst.value_or(query.LimitToLast.value_or(MostChildrenSelected));
    if (limit < 1 || limit > MostChildrenSelected || (query.LimitToFirst && query.LimitToLast)) {
        throw Refusal(status::BadRequest,
                      fmt::format("A query takes one limit, from 1 to {}.", MostChildrenSelected));
    }
    return limit;
}

// Children are ordered first by the kind of the value they are sorted by: 0 if it is missing, 1
// for booleans, 2 for numbers, 3 for texts and 4 for a node with children. Then comes the value
// itself, and among equals the usual order by priority, number and key.
std::vector<std::string> Tree::SelectKeysByChild(const Path& path, const protocol::Query& query) {
    const int limit = RequireLimit(query);
    // Every child and its key's row are read and sorted, however few are chosen: the count of the children
    // says what that cost.
    constexpr const char* ByChild = R"sql(
        SELECT n.key, count(*) OVER () FROM nodes n LEFT JOIN nodes c ON c.parent = n.parent || '/' || n.key AND c.key = :child
        WHERE n.parent = :path
        ORDER BY CASE WHEN c.key IS NULL THEN 0 WHEN c.value IN ('false', 'true') THEN 1
                      WHEN c.value IS NULL THEN 4 WHEN substr(c.value, 1, 1) = '"' THEN 3 ELSE 2 END {0},
                 json_extract(c.value, '$') {0}, n.priority {0}, n.number {0}, n.key {0} LIMIT :limit)sql";
    const char* direction = Direction(query);
    auto found =
        _sql.Query(fmt::format(ByChild, direction),
                   {{":path", path.Text()}, {":limit", limit}, {":child", query.OrderByChild.value_or("")}});

    std::vector<std::string> keys;
    std::size_t children = 0;
    while (found.Step()) {
        keys.push_back(found.Text(0));
        children = std::size_t(found.Integer(1));
    }
    // The window count is taken before the limit applies, so it covers all the children, and each
    // costs its own row and the one it is sorted by. With 300 children and a limit of 10 that
    // makes 600. If no row was found, 1 is counted for the look.
    _rowsRead += std::max<std::size_t>(1, 2 * children);
    if (query.LimitToLast) std::ranges::reverse(keys);
    return keys;
}

bool Tree::Exists(const Path& path) {
    return _sql
        .Query("SELECT 1 FROM nodes WHERE parent = :parent AND key = :key",
               {{":parent", path.ParentText()}, {":key", path.Key()}})
        .Step();
}

// Asks for all the paths in one statement. Part `i` selects the number `i` itself, so a row that
// comes back names the place to set, whatever the order of the rows, and a missing path gives no
// row. Without paths there would be no statement to run, hence the early return.
std::vector<bool> Tree::Exist(std::span<const Path> paths) {
    std::vector<bool> found(paths.size());
    if (paths.empty()) return found;
    std::string sql;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i != 0) sql += " UNION ALL ";
        sql += fmt::format("SELECT {0} FROM nodes WHERE parent = :parent{0} AND key = :key{0}", i);
    }
    auto rows = _sql.Query(sql);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        rows.Bind(fmt::format(":parent{}", i), std::string(paths[i].ParentText()));
        rows.Bind(fmt::format(":key{}", i), std::string(paths[i].Key()));
    }
    while (rows.Step()) found[std::size_t(rows.Integer(0))] = true;
    return found;
}

std::vector<std::string> Tree::Keys(const Path& path, int limit) {
    std::vector<std::string> keys;
    auto found = _sql.Query(
        "SELECT key FROM nodes WHERE parent = :path ORDER BY priority ASC NULLS FIRST, number, key LIMIT "
        ":limit",
        {{":path", path.Text()}, {":limit", limit < 0 ? std::numeric_limits<std::int64_t>::max() : limit}});
    while (found.Step()) keys.push_back(found.Text(0));
    return keys;
}

void Tree::Set(const Path& path, const Json& value, std::optional<double> priority) {
    SetNode(path, value, priority);
    KeepTexts();
}

void Tree::Remove(const Path& path) {
    RemoveNode(path);
    KeepTexts();
}

// `before` must be the node's present value: members that equal it are skipped without a look at
// the rows, so an outdated one would leave differences unwritten.
void Tree::Update(const Path& path, const Json& before, const Json& after, std::optional<double> priority) {
    UpdateNode(path, before, after, priority);
    KeepTexts();
}

// A null, or a container that holds nothing but nulls and empty containers, removes the node.
// Without a priority given, a row that stays keeps the one it has, since `Put` updates only the
// value.
void Tree::SetNode(const Path& path, const Json& value, std::optional<double> priority) {
    if (!value.is_structured() && !value.is_null()) return SetLeaf(path, base::json::Dump(value), priority);
    FlatNodes wanted;
    if (!Flatten(path, value, wanted)) return RemoveNode(path);

    // Only the rows that differ are written: most writes change a field or two of a record.
    const FlatNodes present = LoadFlat(_sql, path);
    bool changed = false;
    for (const auto& [place, text] : present) {
        if (wanted.contains(place)) continue;
        Delete(place);
        changed = true;
    }
    for (const auto& [place, text] : wanted) {
        const auto found = present.find(place);
        if (found == present.end() || found->second != text) changed |= Put(place, text);
    }
    // `present` is from before the writes: if it has rows, the node was there and so were its
    // ancestors. The priority comes after the rows, since `SetPriority` updates and does not
    // insert.
    if (present.empty()) PutAncestors(path);
    if (priority) changed |= SetPriority(path, *priority);
    if (changed) _changedPaths.push_back(path.Text());
}

// Goes through the members one by one, so the changed paths are those of members; only a new
// priority names the node itself. Unless both values are objects, this is an ordinary write of the
// whole node.
void Tree::UpdateNode(const Path& path, const Json& before, const Json& after,
                      std::optional<double> priority) {
    if (!before.is_object() || !after.is_object()) return SetNode(path, after, priority);
    if (priority && SetPriority(path, *priority)) _changedPaths.push_back(path.Text());
    const auto isLeaf = [](const Json& value) { return !value.is_structured() && !value.is_null(); };
    for (const auto& [key, value] : after.items()) {
        const auto found = before.find(key);
        if (found == before.end() ? !HasContent(value) : *found == value) continue;
        const Path member = path / key;
        if (found != before.end() && isLeaf(*found) && isLeaf(value)) {
            // A leaf that stays one is a single row, and needs no look at it first.
            Put(member.Text(), base::json::Dump(value));
            _changedPaths.push_back(member.Text());
        } else {
            SetNode(member, value, {});
        }
    }
    for (const auto& [key, value] : before.items()) {
        if (!after.contains(key)) RemoveNode(path / key);
    }
}

/// Most writes are of one field, and need only that row: what was below it, if anything, goes.
void Tree::SetLeaf(const Path& path, const std::string& text, std::optional<double> priority) {
    auto present = _sql.Query("SELECT value FROM nodes WHERE parent = :parent AND key = :key",
                              {{":parent", path.ParentText()}, {":key", path.Key()}});
    const bool exists = present.Step();
    const bool hadChildren = exists && present.IsNull(0);
    // The stored text is compared only when there is a row and it has one; the checks before it
    // settle the other cases.
    bool changed = !exists || hadChildren || present.Text(0) != text;
    if (changed) {
        if (hadChildren) RemoveBelow(path);
        Put(path.Text(), text);
        if (!exists) PutAncestors(path);
    }
    if (priority) changed |= SetPriority(path, *priority);
    if (changed) _changedPaths.push_back(path.Text());
}

// `Put` tells whether it changed the row, so the climb ends at the first ancestor that is already
// a node with children, as those above it are there too. An ancestor that was a leaf loses its
// text and becomes such a node.
void Tree::PutAncestors(const Path& path) {
    for (auto above = path.ParentText(); !above.empty() && Put(above, std::nullopt);)
        above = ParentAndKey(above).first;
}

bool Tree::SetPriority(const Path& path, double priority) {
    const bool changed =
        _sql.Execute(
            "UPDATE nodes SET priority = :priority "
            "WHERE parent = :parent AND key = :key AND priority IS DISTINCT FROM :priority",
            {{":priority", SqlValue(priority)}, {":parent", path.ParentText()}, {":key", path.Key()}}) != 0;
    // A priority orders the node among its siblings, which a kept text above it shows.
    if (changed) MarkKeptRows(path.ParentText());
    return changed;
}

// One mark is enough: a kept row that outlives this is `path` or contains it, and those further
// down are deleted themselves.
void Tree::RemoveBelow(const Path& path) {
    MarkKeptRows(path.Text());
    _sql.Execute("DELETE FROM nodes WHERE parent = :path", {{":path", path.Text()}});
    _sql.Execute("DELETE FROM nodes WHERE parent > :path || '/' AND parent < :path || '0'",
                 {{":path", path.Text()}});
}

void Tree::RemoveNode(const Path& path) {
    if (!Exists(path)) return;
    RemoveBelow(path);
    Delete(path.Text());
    // A node with children must have at least one, so ancestors left empty go too: removing
    // "a/b/c" deletes "a/b" if it has no other child, and then "a" on the same terms. Only the
    // removed path itself is noted as changed.
    for (auto above = path.ParentText(); !above.empty() && Keys(above, 1).empty();
         above = ParentAndKey(above).first) {
        Delete(above);
    }
    _changedPaths.push_back(path.Text());
}

// Inserts the row, or changes its value alone, so that an existing priority stays. A row that
// already has this value is left as it is and gives false, which `SetNode` and `PutAncestors` go
// by.
bool Tree::Put(std::string_view path, const std::optional<std::string>& value) {
    const auto [parent, key] = ParentAndKey(path);
    const bool changed =
        _sql.Execute(
            "INSERT INTO nodes (parent, key, number, value) VALUES (:parent, :key, :number, :value) "
            "ON CONFLICT (parent, key) DO UPDATE SET value = excluded.value "
            "WHERE nodes.value IS DISTINCT FROM excluded.value",
            {{":parent", parent},
             {":key", key},
             {":number", SortNumber(key)},
             {":value", value ? SqlValue(*value) : SqlValue()}}) != 0;
    if (changed) MarkKeptRows(path);
    return changed;
}

void Tree::Delete(std::string_view path) {
    MarkKeptRows(path);
    const auto [parent, key] = ParentAndKey(path);
    _sql.Execute("DELETE FROM nodes WHERE parent = :parent AND key = :key",
                 {{":parent", parent}, {":key", key}});
}

}  // namespace server
