// What keeps the batch mode from crashing or answering for points it has no
// values for.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "app/batch/batchoptions.h"
#include "model/task.h"

namespace beam {

// Runs `body` and returns its status; any exception it lets out is reported
// on `err` and gives status 2.
int GuardBatch(std::ostream& err, const std::function<int()>& body);

// False with `error` set when a point of --at lies outside the beam.
bool BatchPointsInside(const BatchOptions& opts, const TBeamTask& task, std::string& error);

}  // namespace beam
