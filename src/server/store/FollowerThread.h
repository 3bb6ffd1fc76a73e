#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/ChangeFeed.h"

namespace server {

/// Looks at the change log every few milliseconds on a thread of its own, so that the store's thread spends
/// no time on what the others have committed until there is something to tell. What it takes is narrowed
/// to what matters here by `narrow`, and handed to `heard` one batch at a time, in order: until `Done` is
/// called for one, what comes after it waits, and then goes in the next.
class FollowerThread {
public:
    using Narrow = std::function<std::vector<Effects>(std::vector<Effects>)>;
    using Heard = std::function<void(std::vector<Effects>)>;

    /// Looks again after `interval` when a look had something to tell, and otherwise after a pause that
    /// doubles with each look in a row that had nothing, up to `slowest`.
    FollowerThread(ChangeFeed feed, std::chrono::milliseconds interval, std::chrono::milliseconds slowest,
                   Narrow narrow, Heard heard);
    ~FollowerThread() = default;
    FollowerThread(const FollowerThread&) = delete;
    FollowerThread& operator=(const FollowerThread&) = delete;

    /// From any thread, once the last batch has been told.
    void Done();

private:
    void Follow(const std::stop_token& stop);
    void HandOut(std::vector<Effects> taken);

    ChangeFeed _feed;
    const std::chrono::milliseconds _interval;
    const std::chrono::milliseconds _slowest;
    const Narrow _narrow;
    const Heard _heard;
    std::mutex _mutex;
    std::vector<Effects> _waiting;
    bool _isTelling = false;
    /// Last, since it uses the rest.
    std::jthread _thread;
};

}  // namespace server
