#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/net/ClientLimit.h"
#include "server/net/Form.h"
#include "server/store/Store.h"

namespace server {

/// Logs, reports and contact messages. They come without a token, so nothing in them is verified, and only so
/// many are kept.
class Reports {
public:
    /// How many each client may send: each may be large, and a flood would push out the others.
    static constexpr ClientLimit::Rate PerClient{.Burst = 10, .RefillMs = 60 * 1000};
    static constexpr std::string_view TooMany = "Too many reports from this address. Try again later.";

    explicit Reports(Store& store) : _store(store) {}

    void Add(std::string_view formId, const Form& form);
    /// The latest, oldest first, each as one line of JSON.
    std::vector<std::string> Latest(int count);

private:
    Store& _store;
};

}  // namespace server
