#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/Store.h"

namespace server {

/// Runs all work on the store, in order, so that the network never waits for the disk. Work that has queued
/// up during one commit shares the next.
class StoreThread {
public:
    using Work = std::function<void()>;
    /// How the shared commit went. When it failed, whatever the work wrote is undone, and whatever it read
    /// may never have been true.
    struct Commit {
        bool Stored = true;
        /// It failed because the disk is full: the same work may succeed once there is room.
        bool DiskFull = false;

        operator bool() const { return Stored; }  // NOLINT(google-explicit-constructor)
    };
    /// Runs, and is destroyed, on the network's thread.
    using Outcome = std::function<void(Commit stored)>;

    /// `post` has the network's thread run its argument.
    StoreThread(Store& store, std::function<void(Work)> post);

    /// From any thread. The work must not throw.
    void Run(Work work, Outcome outcome = {});
    /// From inside the work: one more outcome, which comes before the work's own.
    void Then(Outcome outcome) { _outcomes.push_back(std::move(outcome)); }

private:
    struct Job {
        Work Do;
        Outcome Done;
    };

    void Serve(const std::stop_token& stop);
    std::deque<Job> AwaitJobs(const std::stop_token& stop);
    /// Both take the jobs that they have run off the list.
    void RunFirst(std::deque<Job>& jobs);
    Commit RunTogether(std::deque<Job>& jobs);

    Store& _store;
    std::function<void(Work)> _post;
    std::vector<Outcome> _outcomes;
    std::chrono::steady_clock::time_point _shareAgainAt;

    std::mutex _mutex;
    std::condition_variable_any _hasWork;
    std::deque<Job> _waiting;
    std::jthread _thread;
};

}  // namespace server
