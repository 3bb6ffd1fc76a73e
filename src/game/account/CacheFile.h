#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Sqlite.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// The file behind `PelvarLocalDataBase`: its connection, its tables and their expiry.
class CacheFile {
public:
    /// Which tables a piece of work needs.
    enum class Tables { Shared, User };
    using Work = std::function<void(base::Sqlite&)>;

    static CacheFile& Instance();

    /// Opens the file and prepares the tables if need be. Returns false if the work failed, which is logged,
    /// or needs a player and nobody is signed in.
    bool Run(Tables tables, const Work& work);
    bool IsExpired() const;
    void Empty();
    void Close();

private:
    void Prepare(Tables tables);
    void CreateSharedTables();
    void CreateUserTables();
    void WriteExpiry();
    void Discard();

    std::optional<base::Sqlite> _connection;
    bool _hasSharedTables = false;
    /// Whose tables are ready.
    std::string _preparedUser;
    JDateTime _lastEmptied;
};

}  // namespace Pelvar
