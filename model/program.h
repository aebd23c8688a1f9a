// The program's name and the version of its data files.
#pragma once

namespace beam {

inline constexpr const char* kProgramTitle = "Beam";
inline constexpr const char* kDataVersion = "3.3";

}  // namespace beam
