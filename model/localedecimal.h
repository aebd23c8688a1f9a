// The decimal separator of the user's locale, read from the environment
// without a locale library: the window library's answer for the same names.
#pragma once

#include <string_view>

namespace beam {

// The separator of a POSIX locale name (ru_RU.UTF-8, de_CH, C); '.' for a
// name no language is known by, and where the locale's own sign is not ASCII.
char DecimalSeparatorOfLocale(std::string_view name);

// The same for the locale the environment sets for numbers.
char DecimalSeparatorOfEnvironment();

}  // namespace beam
