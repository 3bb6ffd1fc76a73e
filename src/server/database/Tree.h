#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/SqlConnection.h"
#include "protocol/Query.h"
#include "server/database/Path.h"

namespace server {

/// The value and everything in it. Reading or writing it costs a row for each.
std::size_t CountNodes(const base::Json& value);

/// One JSON document kept as a row for each node, so that the cost of a read or a write depends on that node
/// and not on its neighbours. It checks no rights. Write only inside `Store::Transact`.
///
/// Null and empty containers are not stored. Children are ordered by priority and then by key, integer keys
/// first and numerically; those keyed 0 to n read as an array.
///
/// Each row of a kept list (a board) also holds its whole text, as `Get` would dump it, beside its order in
/// an index, so that a read of its first rows by priority is that many rows of one index. The texts are
/// made again by every write below them, in its transaction, so they are right for every server on the
/// database. A row too large to keep has none, and a read that meets it is made from the nodes.
class Tree {
public:
    /// A kept list is named by its path, in which "*" stands for any one key.
    explicit Tree(base::SqlConnection& sql, const std::vector<std::string>& keptLists = {});

    /// Refuses a node too large to send.
    base::JsonValue Get(const Path& path);
    /// The chosen children, in order, as an object.
    base::JsonValue Get(const Path& path, const protocol::Query& query);
    /// The same as `Get(path, query).Dump()`. A query by priority is written straight from its rows, since
    /// the boards are read so often.
    std::string GetText(const Path& path, const protocol::Query& query);
    bool Exists(const Path& path);
    /// Whether each exists, in one statement.
    std::vector<bool> Exist(std::span<const Path> paths);
    /// In order; a negative limit means all.
    std::vector<std::string> Keys(const Path& path, int limit = -1);

    /// Without a priority, the node keeps the one that it has.
    void Set(const Path& path, const base::Json& value, std::optional<double> priority = {});
    void Remove(const Path& path);
    /// Writes only the members of an object that differ from those it had when read as `before`.
    void Update(const Path& path, const base::Json& before, const base::Json& after,
                std::optional<double> priority = {});

    /// A default value for a missing node or one of another kind.
    template <class T>
    T Read(const Path& path) {
        return base::FromJsonValue<T>(*Get(path)).value_or(T{});
    }
    void Write(const Path& path, const auto& value, std::optional<double> priority = {}) {
        Set(path, *base::ToJsonValue(value), priority);
    }

    /// A leaf's stored text as the value that a read of it gives, for a reader that selects its own rows.
    static base::JsonValue LeafValue(const std::string& text);

    /// Makes the text of every row of the kept lists again, as after a change of the schema.
    void KeepAllTexts();

    /// The rows that the reads have gone through so far, those that a query passed over on its way included,
    /// for a reader that pays by what its reads cost.
    std::size_t RowsRead() const { return _rowsRead; }

    /// The paths at or below which something has changed since the last call.
    std::vector<std::string> TakeChangedPaths() { return std::exchange(_changedPaths, {}); }
    const std::vector<std::string>& ChangedPaths() const { return _changedPaths; }

private:
    static int RequireLimit(const protocol::Query& query);
    bool IsKeptList(const Path& path) const;
    /// Marks for a new text the row of each kept list at or above the path.
    void MarkKeptRows(std::string_view path);
    void KeepTexts();
    std::optional<std::string> GetKeptText(const Path& path, const protocol::Query& query);
    /// A query by priority.
    base::JsonValue GetInOrder(const Path& path, const protocol::Query& query);
    base::SqlStatement SelectInOrder(const Path& path, const protocol::Query& query);
    std::vector<std::string> SelectKeysByChild(const Path& path, const protocol::Query& query);
    /// What the public calls do, less making the kept texts again, which they do once at the end.
    void SetNode(const Path& path, const base::Json& value, std::optional<double> priority);
    void RemoveNode(const Path& path);
    void UpdateNode(const Path& path, const base::Json& before, const base::Json& after,
                    std::optional<double> priority);
    void SetLeaf(const Path& path, const std::string& text, std::optional<double> priority);
    void PutAncestors(const Path& path);
    bool SetPriority(const Path& path, double priority);
    void RemoveBelow(const Path& path);
    bool Put(std::string_view path, const std::optional<std::string>& value);
    void Delete(std::string_view path);

    base::SqlConnection& _sql;
    std::vector<std::string> _changedPaths;
    /// Each kept list's keys.
    std::vector<std::vector<std::string>> _keptLists;
    /// The rows of kept lists whose text is to be made again.
    std::set<std::string, std::less<>> _staleRows;
    std::size_t _rowsRead = 0;
};

}  // namespace server
