#include "server/store/StoreThread.h"

#include <sched.h>
#include <unistd.h>

namespace server {
namespace {

/// Bounds how long the first of them waits for its answer.
constexpr std::size_t MostJobsTogether = 64;
/// After a failed commit, so that on a full disk what only reads is not refused along with what writes.
constexpr std::chrono::seconds TimeApart(10);

/// With one core for both threads, a burst of calls would otherwise take half of it from the matches.
void GiveWayOnASingleCore() {
    cpu_set_t cores{};
    // On Linux this lowers the priority of the calling thread alone.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) == 1) std::ignore = nice(10);
}

}  // namespace

StoreThread::StoreThread(Store& store, std::function<void(Work)> post)
    : _store(store), _post(std::move(post)), _thread([this](const std::stop_token& stop) { Serve(stop); }) {}

void StoreThread::Run(Work work, Outcome outcome) {
    {
        const std::scoped_lock lock(_mutex);
        _waiting.push_back({std::move(work), std::move(outcome)});
    }
    _hasWork.notify_one();
}

void StoreThread::Serve(const std::stop_token& stop) {
    GiveWayOnASingleCore();
    while (!stop.stop_requested()) {
        for (std::deque<Job> jobs = AwaitJobs(stop); !jobs.empty();) {
            Commit stored;
            // Where each transaction commits alone, each answer goes as soon as its commit is done.
            if (jobs.size() == 1 || !_store.GroupsCommits() ||
                std::chrono::steady_clock::now() < _shareAgainAt) {
                RunFirst(jobs);
            } else {
                stored = RunTogether(jobs);
            }
            _post([stored, outcomes = std::exchange(_outcomes, {})] {
                for (const Outcome& outcome : outcomes) outcome(stored);
            });
        }
    }
}

std::deque<StoreThread::Job> StoreThread::AwaitJobs(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _hasWork.wait(lock, stop, [this] { return !_waiting.empty(); });
    std::deque<Job> jobs;
    for (; !_waiting.empty() && jobs.size() < MostJobsTogether; _waiting.pop_front()) {
        jobs.push_back(std::move(_waiting.front()));
    }
    return jobs;
}

void StoreThread::RunFirst(std::deque<Job>& jobs) {
    Job job = std::move(jobs.front());
    jobs.pop_front();
    job.Do();
    if (job.Done) Then(std::move(job.Done));
}

StoreThread::Commit StoreThread::RunTogether(std::deque<Job>& jobs) {
    try {
        _store.Group([&] {
            while (!jobs.empty() && !_store.IsGroupLost()) RunFirst(jobs);
        });
        return {};
    } catch (const base::SqlError& error) {
        LogError(error.what());
        _shareAgainAt = std::chrono::steady_clock::now() + TimeApart;
        return {.Stored = false, .DiskFull = error.GetKind() == base::SqlError::Kind::Full};
    } catch (const std::exception& error) {
        LogError(error.what());
        _shareAgainAt = std::chrono::steady_clock::now() + TimeApart;
        return {.Stored = false};
    }
}

}  // namespace server
