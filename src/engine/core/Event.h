#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// An ordered, synchronous event. Every handler has an owner and goes with it. A handler may add and remove
/// handlers, or destroy the event: those added wait for the next raise, those removed are skipped.
template <class... Arguments>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    /// `owner` is any `Object` (usually `*this`), or `Lifetime::Forever()`.
    void Add(const Lifetime& owner, std::function<void(Arguments...)> handler) {
        std::erase_if(_handlers, [](const auto& entry) { return !entry->Owner; });
        if (handler) _handlers.push_back(std::make_shared<Handler>(Handler{owner, std::move(handler)}));
    }

    /// Removes the owner's earlier handlers and adds this one.
    void Replace(const Lifetime& owner, std::function<void(Arguments...)> handler) {
        Remove(owner);
        Add(owner, std::move(handler));
    }

    void Remove(const Lifetime& owner) {
        for (const auto& entry : _handlers) {
            if (entry->Owner == owner) entry->Owner = {};
        }
    }

    void Clear() {
        for (const auto& entry : _handlers) entry->Owner = {};
        _handlers.clear();
    }

    bool HasHandlers() const {
        for (const auto& entry : _handlers) {
            if (entry->Owner) return true;
        }
        return false;
    }

    void operator()(Arguments... arguments) const {
        // Many events have one handler or none, and some are raised at each physics step: those need no list.
        if (_handlers.empty()) return;
        if (_handlers.size() == 1) {
            const std::shared_ptr<Handler> only = _handlers.front();
            if (only->Owner) only->Run(arguments...);
            return;
        }
        const auto handlers = _handlers;
        for (const auto& entry : handlers) {
            if (entry->Owner) entry->Run(arguments...);
        }
    }

private:
    struct Handler {
        Lifetime Owner;
        std::function<void(Arguments...)> Run;
    };

    std::vector<std::shared_ptr<Handler>> _handlers;
};

}  // namespace engine
