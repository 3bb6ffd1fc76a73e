#pragma once

#include <cstdint>
#include <string>

#include "server/Settings.h"

namespace server::Operator {

/// Copies every table of the SQLite world in `from`'s data folder into the PostgreSQL database `to`, which
/// must hold no world yet, in one transaction. The pictures and the mail stay in the data folder. Gives the
/// number of rows copied.
std::int64_t MoveToDatabase(const Settings& from, const std::string& to);

}  // namespace server::Operator
