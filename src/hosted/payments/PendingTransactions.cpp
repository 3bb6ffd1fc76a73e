/*
 * Keeps a list of purchases in memory and mirrors it to one JSON file. The constructor loads the
 * file once; from then on the vector leads, and Save rewrites the whole file from it after a
 * change.
 */
#include "hosted/payments/PendingTransactions.h"

#include <algorithm>

#include "base/Files.h"
#include "engine/core/Log.h"

namespace hosted {
namespace {

struct Stored {
    std::vector<PendingTransactions::Entry> Transactions;

    JSON_FIELDS(Transactions)
};

}  // namespace

PendingTransactions::PendingTransactions(std::filesystem::path file) : _file(std::move(file)) {
    const auto text = base::ReadFile(_file);
    if (!text) return;
    if (auto stored = base::FromJson<Stored>(*text)) {
        _entries = std::move(stored->Transactions);
    } else {
        engine::Log::Error("Payments: the list of unfinished purchases can not be read: " + _file.string());
    }
}

bool PendingTransactions::HasProduct(const std::string& productId) const {
    return std::ranges::find(_entries, productId, &Entry::ProductId) != _entries.end();
}

bool PendingTransactions::Add(Entry entry) {
    // The entry goes in first because Save writes the list as it stands; if the write fails,
    // pop_back takes out exactly this entry.
    _entries.push_back(std::move(entry));
    if (Save()) return true;
    _entries.pop_back();
    return false;
}

void PendingTransactions::Remove(const std::string& transactionId) {
    const auto removed =
        std::erase_if(_entries, [&](const Entry& entry) { return entry.TransactionId == transactionId; });
    // An id that matches nothing causes no write. After a failed write the entry is gone from
    // memory but still in the file.
    if (removed > 0 && !Save())
        engine::Log::Error("Payments: a finished purchase stays in " + _file.string());
}

bool PendingTransactions::Save() const {
    return base::WriteFileAtomically(_file, base::ToJson(Stored{_entries}));
}

}  // namespace hosted
