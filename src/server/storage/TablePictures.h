#pragma once

#include "base/SqlConnection.h"
#include "server/storage/Pictures.h"

namespace server {

/// The pictures as rows of the table "pictures" of a PostgreSQL database. Each call takes part in the
/// connection's transaction, if one is running.
class TablePictures : public Pictures {
public:
    explicit TablePictures(base::SqlConnection& sql) : _sql(sql) {}

    std::optional<std::string> Read(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void Write(const std::string& path, std::string_view bytes) override;
    bool Remove(const std::string& path) override;
    void RemoveAll(const std::string& path) override;
    int CountIn(const std::string& folder) override;
    std::vector<std::string> Paths() override;

private:
    base::SqlConnection& _sql;
};

}  // namespace server
