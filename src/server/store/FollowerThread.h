#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/ChangeFeed.h"

namespace server {

/// Looks at the change log every few milliseconds on a thread of its own, so that the store's thread spends
/// no time on what the others have committed until there is something to tell. What it takes is handed to
/// `heard` one batch at a time, in order: until `Done` is called for one, what comes after it waits, and then
/// goes in the next.
class FollowerThread {
public:
    using Heard = std::function<void(std::vector<Effects>)>;

    FollowerThread(ChangeFeed feed, std::chrono::milliseconds interval, Heard heard);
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
    const Heard _heard;
    std::mutex _mutex;
    std::vector<Effects> _waiting;
    bool _isTelling = false;
    /// Last, since it uses the rest.
    std::jthread _thread;
};

}  // namespace server
