#pragma once

#include <filesystem>

#include "server/storage/Pictures.h"

namespace server {

/// The pictures as files under a folder, "files/" of the data folder.
class FolderPictures : public Pictures {
public:
    explicit FolderPictures(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Write(const std::string& path, std::string_view bytes) override;
    bool Remove(const std::string& path) override;
    void RemoveAll(const std::string& path) override;
    int CountIn(const std::string& folder) override;
    std::vector<std::string> Paths() override;

private:
    std::filesystem::path _folder;
};

}  // namespace server
