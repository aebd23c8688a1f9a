// The load cases in the task file: lines after the lateral restraint, where
// earlier versions of the program stop reading, opened by a version line of
// their own. A file without them has no cases.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/task.h"

namespace beam {

// "//Нагружения - 1".
std::string CaseVersionLine();

// Appends the case lines; a task without cases gets none, so its file stays
// as earlier versions wrote it.
//   version line
//   number of cases K
//   per case: its name; then kind (0 постоянная, 1 временная длительная,
//     2 кратковременная), gammaF, psi and "по пролётам" (0 or 1) separated by tabs
//   the own weight's gammaF
//   each load's case number (1…K) in table order, comma text; empty when K = 0
void AppendCaseLines(const TBeamTask& task, std::vector<std::string>& lines);

// Reads the case lines starting at lines[pos] (nothing there: no cases) into
// `task`, whose loads are read already. Throws ETaskFileError naming the line
// for a version it does not know, a kind, factor or switch out of range, or a
// load naming a case the file does not have.
void ReadCaseLines(const std::vector<std::string>& lines, std::size_t pos, TBeamTask& task);

}  // namespace beam
