/*
 * Chooses where pictures are kept by the database's engine; the table kind refers to the store's
 * connection and must not outlive it.
 */
#include "server/storage/Pictures.h"

#include "server/storage/FolderPictures.h"
#include "server/storage/TablePictures.h"

namespace server {

std::unique_ptr<Pictures> Pictures::Of(Store& store) {
    if (store.Sql.Engine() == base::SqlEngine::Postgres) return std::make_unique<TablePictures>(store.Sql);
    return std::make_unique<FolderPictures>(store.Settings.DataFolder / "files");
}

}  // namespace server
