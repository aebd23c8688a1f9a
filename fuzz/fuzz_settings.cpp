// Any bytes given to the settings reader end either in a read error or in
// settings within the ranges the program accepts, which survive a write and
// a second read unchanged and without complaint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/files/settings.h"
#include "model/limits.h"
#include "model/textfile.h"

namespace {

bool InRanges(const beam::TSettings& s)
{
    using namespace beam;
    return s.Width >= kMinWindowSide && s.Width <= kMaxWindowSide && s.Height >= kMinWindowSide &&
        s.Height <= kMaxWindowSide && s.StepZShow >= kMinStepZShow && s.StepZShow <= kMaxStepZShow &&
        s.BMPWidth >= kMinBMPWidth && s.BMPWidth <= kMaxBMPWidth && s.JPGCompQ >= kMinJPGCompQ &&
        s.JPGCompQ <= kMaxJPGCompQ && (s.FSgn == 1 || s.FSgn == -1) && s.gC.raw >= kMinGCRaw && s.gC.raw <= kMaxGCRaw &&
        s.Progib >= kMinProgib && s.Progib <= kMaxProgib && s.E >= kMinE && s.E <= kMaxE && s.Decimals >= kMinDecimals && s.Decimals <= kMaxDecimals &&
        ForceUnitFactor(s.edS) > 0 && LengthUnitFactor(s.edL) > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace beam;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitLines(DecodeCp1251(bytes));
    for (const char sep : {',', '.'}) {
        TSettings s;
        MessageLog log;
        try {
            SettingsFromLines(lines, s, sep, log);
        } catch (const std::exception&) {
            continue;
        }
        if (!InRanges(s)) std::abort();
        TSettings again;
        MessageLog quiet;
        try {
            SettingsFromLines(SettingsToLines(s, sep), again, sep, quiet);
        } catch (const std::exception&) {
            std::abort();
        }
        if (!(again == s) || !quiet.empty()) std::abort();
    }
    return 0;
}
