#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Store.h"

namespace server {

/// The pictures under `protocol::FilesPath`, by their paths there ("Albums/ID/17.jpg"), which are checked
/// before they get here. Beside a SQLite file they are files in the data folder; on PostgreSQL they are
/// rows of the database, so that every server on it answers every picture.
class Pictures {
public:
    /// Where the store's world keeps them.
    static std::unique_ptr<Pictures> Of(Store& store);

    virtual ~Pictures() = default;

    virtual std::optional<std::string> Read(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    /// Replaces the picture in one step. Throws if it could not be stored.
    virtual void Write(const std::string& path, std::string_view bytes) = 0;
    /// False if there was none.
    virtual bool Remove(const std::string& path) = 0;
    /// The picture of that path, and every one under it as a folder.
    virtual void RemoveAll(const std::string& path) = 0;
    /// Those directly under the folder, not deeper.
    virtual int CountIn(const std::string& folder) = 0;
    /// Every one, in order.
    virtual std::vector<std::string> Paths() = 0;
};

}  // namespace server
