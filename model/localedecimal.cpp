#include "model/localedecimal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace beam {

namespace {

struct Exception {
    const char* name;
    char separator;
};

// The decimal separators of the locale data the window library ships
// (CLDR, as in Qt 6.4); the test DecimalSeparatorOfLocale holds this table to
// that library over every language and territory it knows.
// Languages whose numbers take a decimal comma.
const char* const kCommaLanguages[] = {
    "af", "agq", "ast", "az", "bas", "be", "bg", "br", "bs", "ca", "cs", "da",
    "de", "dsb", "dua", "dyo", "el", "eo", "es", "et", "eu", "ewo", "ff", "fi",
    "fo", "fr", "fur", "fy", "gl", "hr", "hsb", "hu", "hy", "ia", "id", "is",
    "it", "jgo", "jv", "ka", "kab", "kea", "kgp", "kk", "kkj", "kl", "km", "ksf",
    "ksh", "ku", "ky", "lb", "ln", "lo", "lt", "lu", "lv", "mgh", "mk", "mua",
    "nb", "nds", "nl", "nmg", "nn", "nnh", "os", "pl", "pt", "rn", "ro", "ru",
    "rw", "sah", "sc", "se", "seh", "sg", "shi", "sk", "sl", "smn", "sq", "sr",
    "su", "sv", "tg", "tk", "tr", "tt", "tzm", "uk", "uz", "vi", "wae", "wo",
    "yav", "yrl", "zgh",
};
// Territories where a language departs from its own usual separator.
const Exception kExceptions[] = {
    {"ar_DZ", ','}, {"ar_LY", ','}, {"ar_MA", ','}, {"ar_TN", ','}, {"az_IR", '.'}, {"de_CH", '.'},
    {"de_LI", '.'}, {"en_AT", ','}, {"en_BE", ','}, {"en_DE", ','}, {"en_DK", ','}, {"en_FI", ','},
    {"en_NL", ','}, {"en_SE", ','}, {"en_SI", ','}, {"en_ZA", ','}, {"es_419", '.'}, {"es_BR", '.'},
    {"es_BZ", '.'}, {"es_CU", '.'}, {"es_DO", '.'}, {"es_GT", '.'}, {"es_HN", '.'}, {"es_MX", '.'},
    {"es_NI", '.'}, {"es_PA", '.'}, {"es_PE", '.'}, {"es_PR", '.'}, {"es_SV", '.'}, {"es_US", '.'},
    {"it_CH", '.'}, {"ms_BN", ','}, {"ms_ID", ','}, {"qu_BO", ','}, {"sw_CD", ','}, {"uz_AF", '.'},
};
// Scripts that change a language's separator, whatever the territory.
const Exception kScripts[] = {
    {"az_Arab", '.'}, {"ff_Adlm", '.'}, {"uz_Arab", '.'},
};

bool IsSeparator(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

std::string Lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool AllOf(std::string_view s, int (*is)(int))
{
    return std::all_of(s.begin(), s.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
}

bool IsComma(const std::string& lang)
{
    return std::any_of(std::begin(kCommaLanguages), std::end(kCommaLanguages),
                       [&lang](const char* l) { return lang == l; });
}

}  // namespace

char DecimalSeparatorOfLocale(std::string_view name)
{
    // language[_territory][.codeset][@modifier]; '-' may stand for '_'.
    std::size_t end = 0;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view language = name.substr(0, end);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, isalpha)) return '.';
    const std::string lang = Lower(language);
    // The next part is the territory (two letters or three digits), or a
    // script (four letters) with the territory after it.
    const auto part = [&name](std::size_t& at) {
        if (at >= name.size()) return std::string_view{};
        std::size_t e = ++at;
        while (e < name.size() && !IsSeparator(name[e])) ++e;
        const std::string_view p = name.substr(at, e - at);
        at = e;
        return p;
    };
    std::size_t at = end;
    std::string_view territory = part(at);
    if (territory.size() == 4 && AllOf(territory, isalpha)) {
        // Only a script written Xxxx is one; another word ends the name.
        if (!std::isupper(static_cast<unsigned char>(territory[0])) || !AllOf(territory.substr(1), islower))
            return IsComma(lang) ? ',' : '.';
        const std::string key = lang + "_" + std::string(territory);  // a script is read as written
        for (const Exception& x : kScripts)
            if (key == x.name) return x.separator;
        territory = part(at);
    }
    if ((territory.size() == 2 && AllOf(territory, isalpha)) || (territory.size() == 3 && AllOf(territory, isdigit))) {
        std::string key = lang + "_" + std::string(territory);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        key.replace(0, lang.size(), lang);
        for (const Exception& x : kExceptions)
            if (key == x.name) return x.separator;
    }
    return IsComma(lang) ? ',' : '.';
}

char DecimalSeparatorOfEnvironment()
{
    // The numeric category: LC_ALL over LC_NUMERIC over LANG.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return DecimalSeparatorOfLocale(v);
    }
    return '.';
}

}  // namespace beam
