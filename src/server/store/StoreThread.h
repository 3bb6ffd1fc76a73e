#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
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

    /// From any thread. The work must not throw. Work of one key runs in the order in which it came, also
    /// when some of it runs again `Later`.
    void Run(Work work, Outcome outcome = {}, std::string key = {});
    /// From inside the work: one more outcome, which comes before the work's own.
    void Then(Outcome outcome) { _outcomes.push_back(std::move(outcome)); }
    /// From inside work with a key: runs it again, with its outcome, once that time has come, and the work of
    /// its key that comes meanwhile after it. Other work runs in the meantime.
    void Later(std::chrono::steady_clock::time_point due) { _later = due; }
    /// From any thread: how long the work under way has run, zero while none runs.
    std::chrono::steady_clock::duration Busy() const;

private:
    using Clock = std::chrono::steady_clock;

    struct Job {
        Work Do;
        Outcome Done;
        std::string Key;
        /// Taken up again after a pause, so ahead of the work of its key that waits.
        bool Resumed = false;
    };
    /// The work of a key that has been put off, the first to run again at `Due`.
    struct Paused {
        std::deque<Job> Waiting;
        /// `time_point::max()` while the first runs.
        Clock::time_point Due;
    };

    void Serve(const std::stop_token& stop);
    std::deque<Job> AwaitJobs(const std::stop_token& stop);
    /// Both take the jobs that they have run off the list.
    void RunFirst(std::deque<Job>& jobs);
    Commit RunTogether(std::deque<Job>& jobs);
    /// After a job has run: puts it off, or has the work of its key that waited for it run next.
    void Settle(Job job, std::deque<Job>& jobs);

    Store& _store;
    std::function<void(Work)> _post;
    std::vector<Outcome> _outcomes;
    std::optional<Clock::time_point> _later;
    Clock::time_point _shareAgainAt;
    /// When the work under way began, zero while none runs.
    std::atomic<Clock::rep> _busySince{0};

    std::mutex _mutex;
    std::condition_variable_any _hasWork;
    std::deque<Job> _waiting;
    /// By key.
    std::map<std::string, Paused, std::less<>> _paused;
    std::jthread _thread;
};

}  // namespace server
