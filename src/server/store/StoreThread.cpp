#include "server/store/StoreThread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>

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

void StoreThread::Run(Work work, Outcome outcome, std::string key) {
    {
        const std::scoped_lock lock(_mutex);
        Job job{std::move(work), std::move(outcome), std::move(key)};
        const auto paused = job.Key.empty() ? _paused.end() : _paused.find(job.Key);
        if (paused != _paused.end()) {
            paused->second.Waiting.push_back(std::move(job));
            return;
        }
        _waiting.push_back(std::move(job));
    }
    _hasWork.notify_one();
}

std::chrono::steady_clock::duration StoreThread::Busy() const {
    const Clock::rep since = _busySince;
    return since == 0 ? Clock::duration::zero() : Clock::now() - Clock::time_point(Clock::duration(since));
}

void StoreThread::Serve(const std::stop_token& stop) {
    // So that an operator's `top -H`, and the benchmarks, can tell it from the others.
    pthread_setname_np(pthread_self(), "pelvar-store");
    GiveWayOnASingleCore();
    while (!stop.stop_requested()) {
        for (std::deque<Job> jobs = AwaitJobs(stop); !jobs.empty();) {
            Commit stored;
            _busySince = Clock::now().time_since_epoch().count();
            // Where each transaction commits alone, each answer goes as soon as its commit is done.
            if (jobs.size() == 1 || !_store.GroupsCommits() ||
                std::chrono::steady_clock::now() < _shareAgainAt) {
                RunFirst(jobs);
            } else {
                stored = RunTogether(jobs);
            }
            _busySince = 0;
            if (_outcomes.empty()) continue;
            _post([stored, outcomes = std::exchange(_outcomes, {})] {
                for (const Outcome& outcome : outcomes) outcome(stored);
            });
        }
    }
}

std::deque<StoreThread::Job> StoreThread::AwaitJobs(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    std::deque<Job> jobs;
    while (!stop.stop_requested()) {
        const auto now = Clock::now();
        auto next = Clock::time_point::max();
        for (auto& [key, paused] : _paused) {
            if (paused.Due > now) {
                next = std::min(next, paused.Due);
                continue;
            }
            paused.Due = Clock::time_point::max();
            jobs.push_back(std::move(paused.Waiting.front()));
            paused.Waiting.pop_front();
        }
        for (; !_waiting.empty() && jobs.size() < MostJobsTogether; _waiting.pop_front()) {
            jobs.push_back(std::move(_waiting.front()));
        }
        if (!jobs.empty()) break;
        const auto ready = [this] { return !_waiting.empty(); };
        if (next == Clock::time_point::max()) {
            _hasWork.wait(lock, stop, ready);
        } else {
            _hasWork.wait_until(lock, stop, next, ready);
        }
    }
    return jobs;
}

void StoreThread::RunFirst(std::deque<Job>& jobs) {
    Job job = std::move(jobs.front());
    jobs.pop_front();
    if (!job.Key.empty() && !job.Resumed) {
        const std::scoped_lock lock(_mutex);
        if (const auto paused = _paused.find(job.Key); paused != _paused.end()) {
            paused->second.Waiting.push_back(std::move(job));
            return;
        }
    }
    _later.reset();
    job.Do();
    Settle(std::move(job), jobs);
}

void StoreThread::Settle(Job job, std::deque<Job>& jobs) {
    const auto later = std::exchange(_later, std::nullopt);
    if (!later && !job.Resumed) {
        if (job.Done) Then(std::move(job.Done));
        return;
    }
    const std::scoped_lock lock(_mutex);
    if (later) {
        Paused& paused = _paused[job.Key];
        paused.Due = *later;
        job.Resumed = true;
        paused.Waiting.push_front(std::move(job));
        return;
    }
    // Ahead of anything of its key that came after them, which is behind them in the jobs taken or still
    // waits.
    const auto paused = _paused.find(job.Key);
    jobs.insert(jobs.begin(), std::make_move_iterator(paused->second.Waiting.begin()),
                std::make_move_iterator(paused->second.Waiting.end()));
    _paused.erase(paused);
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
