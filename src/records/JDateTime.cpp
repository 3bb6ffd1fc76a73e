#include "records/JDateTime.h"

#include <limits>

#include "base/Format.h"

namespace Pelvar {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

std::int64_t SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constinit std::int64_t (*currentClock)() = SystemClock;

}  // namespace

std::string TimeSpan::Format(std::string_view pattern) const {
    return base::Format(pattern, Days(), Hours(), Minutes(), Seconds());
}

std::int64_t JDateTime::NowTimestamp() {
    return currentClock();
}

void JDateTime::SetClock(std::int64_t (*clock)()) {
    currentClock = clock;
}

JDateTime JDateTime::AddMilliseconds(std::int64_t milliseconds) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(value, milliseconds, &sum)) sum = value < 0 ? Limits::min() : Limits::max();
    return {sum};
}

TimeSpan JDateTime::operator-(JDateTime earlier) const {
    std::int64_t span = 0;
    if (__builtin_sub_overflow(value, earlier.value, &span)) span = value < 0 ? Limits::min() : Limits::max();
    return {span};
}

std::tm JDateTime::ToLocalTime() const {
    const std::time_t seconds =
        std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(value)).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void JDateTime::WriteTo(base::Json& target) const {
    base::json::SetObject(target);
    base::json::SetInt(base::json::Put(target, "value"), value);
}

bool JDateTime::ReadFrom(const base::Json& source) {
    return base::ReadJson(base::json::IsObject(source) ? base::json::Member(source, "value") : source, value);
}

}  // namespace Pelvar
