// The task file (".beam"): windows-1251 text, one value per line, CR LF.
#pragma once

#include <stdexcept>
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

// A task file line that cannot be read or holds a value the program never
// writes; what() is "строка N: reason".
class ETaskFileError : public std::runtime_error {
public:
    ETaskFileError(int line, const std::string& reason)
        : std::runtime_error("строка " + std::to_string(line) + ": " + reason), line_(line)
    { }
    int Line() const { return line_; }

private:
    int line_;
};

std::vector<std::string> TaskToLines(const TBeamTask& task);
// Reads the lines of a task file into `task`, which is changed only on
// success. Throws EWrongVersion with the version line read as its message,
// or ETaskFileError for a line that cannot be read or a value out of range:
// a length, E, deflection limit, axis sign, γc or fixing the program does
// not accept, a support or hinge not strictly inside the beam or given twice,
// more than kMaxSupportsAndHinges of them or kMaxLoads loads, a load of an
// unknown kind, outside the beam or ending where it starts, a negative
// section value.
void TaskFromLines(const std::vector<std::string>& lines, TBeamTask& task);

// Writes the task; the old file is replaced only when the new one is complete.
bool SaveTaskFile(const std::string& path, const TBeamTask& task, std::string& error);

enum class LoadOutcome { Ok, WrongVersion, Unreadable };

// Reads a task file into `task` with the console lines of a read. A wrong
// version changes nothing; any other failure resets the task to the defaults
// (names, E, deflection limit, axis, gC, units, length, fixings, supports,
// hinges, loads) and keeps the two switches and the section. `reason`, when
// given, gets what was wrong ("строка 15: опора 9000 мм вне балки 6000 мм");
// the console lines stay those of the window.
LoadOutcome LoadTaskFile(const std::string& path, TBeamTask& task, MessageLog& log, std::string* reason = nullptr);

void ResetTaskAfterReadError(TBeamTask& task);

}  // namespace beam
