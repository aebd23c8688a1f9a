// Editing the task's list of load cases as one step: the loads follow their
// cases to their new places, and the loads of a removed case go to a case
// that is left.
#pragma once

#include <string>
#include <vector>

#include "model/task.h"

namespace beam {

// How many rows of the load table belong to case k.
int LoadsInCase(const TBeamTask& task, int k);

// Why a list of cases cannot be the task's: a case without a name, two cases
// of one name, or a factor out of range (the reason of CheckLoadCase after
// "Нагружение 2 \"Снег\": "); which case (-1: the own weight) and field.
struct TCaseListError {
    enum class Field { Name, GammaF, Psi };
    std::string Text;  // empty: the list is fine
    int Row = -1;
    Field What = Field::Name;
};
TCaseListError CheckCaseList(const TLoadCases& cases);

// Makes `cases` the task's list. from[i] is the index in the old list of new
// case i, -1 for a case added. A load keeps its case where that is kept; the
// loads of a removed case go to the first new case (with none left, every
// load is at face value again). Throws std::invalid_argument, leaving the
// task alone, for a list CheckCaseList refuses or a `from` that does not fit.
void ReplaceCases(TBeamTask& task, const TLoadCases& cases, const std::vector<int>& from);

}  // namespace beam
