#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "records/JDateTime.h"

namespace server {

/// How often each client address may do one thing: `Burst` times at once, and then once more for every
/// `RefillMs` that passes. Only the addresses that are still owed time are remembered.
class ClientLimit {
public:
    struct Rate {
        int Burst = 1;
        std::int64_t RefillMs = 0;
    };

    ClientLimit(Rate rate, std::string refusal, int status = 429)
        : _rate(rate), _refusal(std::move(refusal)), _status(status) {}

    /// Counts one use, or refuses with the status (429 unless told otherwise) and the refusal's text. A
    /// request without an address was made inside the process, and is not limited.
    void Take(const std::string& address, Pelvar::JDateTime now);
    /// Gives back a use that turned out to be harmless.
    void Refund(const std::string& address, Pelvar::JDateTime now);

private:
    /// A flood from ever new addresses must not grow the table without end.
    static constexpr std::size_t MostAddresses = 100'000;

    void Sweep(Pelvar::JDateTime now);

    Rate _rate;
    std::string _refusal;
    int _status;
    /// When each address will have its whole burst again.
    std::unordered_map<std::string, std::int64_t> _fullAt;
    std::int64_t _nextSweep = 0;
};

}  // namespace server
