#pragma once

#include <cstdint>
#include <string>

#include "server/Settings.h"

namespace server::Operator {

/// Copies every table of the SQLite world in `from`'s data folder, and its pictures, into the PostgreSQL
/// database `to`, which must hold no world yet, in one transaction. The file, the pictures and the mail stay
/// in the data folder as they were. Gives the number of rows copied, a picture being one.
std::int64_t MoveToDatabase(const Settings& from, const std::string& to);

}  // namespace server::Operator
