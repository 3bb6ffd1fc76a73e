#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <random>

namespace hosted {

/// Runs actions late, and in order, as a slow line would. With no delay it runs them at once.
class DelayLine {
public:
    DelayLine(boost::asio::io_context& context, std::chrono::milliseconds delay,
              std::chrono::milliseconds jitter)
        : _timer(context), _milliseconds(delay.count(), (delay + jitter).count()) {}

    void Pass(std::function<void()> action) {
        if (_milliseconds.max() == 0) return action();
        _waiting.push_back(
            {Clock::now() + std::chrono::milliseconds(_milliseconds(_random)), std::move(action)});
        if (_waiting.size() == 1) Wait();
    }

    void Clear() { _waiting.clear(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point Due;
        std::function<void()> Run;
    };

    void Wait() {
        _timer.expires_at(_waiting.front().Due);
        _timer.async_wait([this](boost::system::error_code error) {
            if (error || _waiting.empty()) return;
            const Entry entry = std::move(_waiting.front());
            _waiting.pop_front();
            if (!_waiting.empty()) Wait();
            entry.Run();
        });
    }

    boost::asio::steady_timer _timer;
    std::uniform_int_distribution<std::int64_t> _milliseconds;
    std::minstd_rand _random;
    std::deque<Entry> _waiting;
};

}  // namespace hosted
