/*
 * Passes actions to the draining thread through one locked queue. The lock covers queueing and
 * taking but not running, so an action may queue another without deadlock.
 */
#include "engine/core/Dispatcher.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine::Dispatcher {
namespace {

struct Queued {
    Lifetime Owner;
    Action Run;
};

std::mutex mutex;
std::vector<Queued> queue;

std::vector<Queued> TakeAll() {
    const std::lock_guard lock(mutex);
    return std::exchange(queue, {});
}

}  // namespace

void Enqueue(Lifetime owner, Action action) {
    if (!action) return;
    const std::lock_guard lock(mutex);
    queue.push_back({std::move(owner), std::move(action)});
}

void Enqueue(Action action) {
    Enqueue(Lifetime::Forever(), std::move(action));
}

void Drain() {
    for (const Queued& queued : TakeAll()) {
        // Tested just before each run, so an earlier action can still cancel this one by ending
        // its owner.
        if (queued.Owner) RunLogged(queued.Run);
    }
}

void Discard() {
    TakeAll();
}

}  // namespace engine::Dispatcher
