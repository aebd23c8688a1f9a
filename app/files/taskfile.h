// The task file (".beam"): windows-1251 text, one value per line, CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/analysis.h"
#include "model/program.h"

namespace beam {

// Items joined by ","; an item holding a blank or control character, a ","
// or a double quote is quoted with inner quotes doubled.
std::string ToCommaText(const std::vector<std::string>& items);
std::vector<std::string> FromCommaText(std::string_view text);

std::vector<std::string> TaskToLines(const TBeamTask& task);
// Reads the lines of a task file into `task`, which is changed only on
// success. Throws EWrongVersion with the version line read as its message,
// or another exception for anything else that cannot be read.
void TaskFromLines(const std::vector<std::string>& lines, TBeamTask& task);

// Writes the task; the old file is replaced only when the new one is complete.
bool SaveTaskFile(const std::string& path, const TBeamTask& task, std::string& error);

enum class LoadOutcome { Ok, WrongVersion, Unreadable };

// Reads a task file into `task` with the console lines of a read. A wrong
// version changes nothing; any other failure resets the task to the defaults
// (names, E, deflection limit, axis, gC, units, length, fixings, supports,
// hinges, loads) and keeps the two switches and the section.
LoadOutcome LoadTaskFile(const std::string& path, TBeamTask& task, MessageLog& log);

void ResetTaskAfterReadError(TBeamTask& task);

}  // namespace beam
