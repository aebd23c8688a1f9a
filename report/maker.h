// The program maker's addresses, shown in exported reports and the About window.
#pragma once

namespace beam {

inline constexpr const char* kMakerWebSite = "https://beam-calc.example.org";
inline constexpr const char* kMakerMail = "support@beam-calc.example.org";

}  // namespace beam
