#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/net/Form.h"
#include "server/store/Store.h"

namespace server {

/// Logs, reports and contact messages. They come without a token, so nothing in them is verified, and only so
/// many are kept.
class Reports {
public:
    explicit Reports(Store& store) : _store(store) {}

    void Add(std::string_view formId, const Form& form);
    /// The latest, oldest first, each as one line of JSON.
    std::vector<std::string> Latest(int count);

private:
    Store& _store;
};

}  // namespace server
