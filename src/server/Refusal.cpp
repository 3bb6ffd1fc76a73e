#include "server/Refusal.h"

#include <fmt/format.h>

#include <cstdio>

namespace server {

void LogError(std::string_view message) {
    std::fputs(fmt::format("server error: {}\n", message).c_str(), stderr);
}

}  // namespace server
