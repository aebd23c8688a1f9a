// Re-expressing a task's display strings in other units, so that a change of
// unit keeps the task's meaning.
#pragma once

#include <string_view>

#include "model/analysis.h"

namespace beam {

// Multiplies every load caption by the ratio of the force factors and makes
// `unit` the force unit. All or nothing: when a caption does not read as a
// number, EConvertError is thrown and the task is left as it was.
void ChangeForceUnit(TBeamTask& task, std::string_view unit);

// Re-expresses every support, hinge and load coordinate in `unit`, scales
// moment and distributed-load captions, and makes `unit` the length unit.
// All or nothing, like ChangeForceUnit.
void ChangeLengthUnit(TBeamTask& task, std::string_view unit);

}  // namespace beam
