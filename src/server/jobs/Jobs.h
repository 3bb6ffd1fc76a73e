#pragma once

#include "server/store/Store.h"

namespace server {

/// Runs the daily and the weekly job if their day or week has turned since they last ran, however long ago.
/// Days begin at midnight UTC, and weeks on Monday. Returns how many it ran, which is none for a job that
/// another server sharing the database has run.
int RunDueJobs(Store& store);

}  // namespace server
