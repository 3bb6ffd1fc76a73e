#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/Json.h"

namespace hosted {

/// The purchases that were paid and that the game has not yet confirmed, in a file of their own, so that a
/// crash or a lost answer cannot lose one. Each change is on disk before it returns.
class PendingTransactions {
public:
    struct Entry {
        std::string ProductId;
        std::string TransactionId;
        std::string Payload;

        JSON_FIELDS(ProductId, TransactionId, Payload)
    };

    explicit PendingTransactions(std::filesystem::path file);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool HasProduct(const std::string& productId) const;
    /// False if the disk refused it; the list is then as it was.
    bool Add(Entry entry);
    void Remove(const std::string& transactionId);

private:
    bool Save() const;

    std::filesystem::path _file;
    std::vector<Entry> _entries;
};

}  // namespace hosted
