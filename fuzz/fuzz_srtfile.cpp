// Any bytes given to the catalogue reader end in a catalogue whose shape
// follows its count and whose values stay within their bound, and a
// catalogue read whole survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "design/srtfile.h"
#include "model/limits.h"
#include "model/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace beam;
    const std::string text = DecodeCp1251(std::string_view(reinterpret_cast<const char*>(data), size));
    const TSrtParse p = ParseSrt(text);
    if (p.Count > kSrtMaxCount) std::abort();
    if (p.Count <= 0) {
        if (!p.File.Elements.empty() || p.BadElement != -1) std::abort();
        return 0;
    }
    const std::size_t expected =
        p.BadElement < 0 ? static_cast<std::size_t>(p.Count) : static_cast<std::size_t>(p.BadElement) + 1;
    if (p.BadElement >= p.Count || p.File.Elements.size() != expected) std::abort();
    if (p.BadElement >= 0) return 0;
    // Every value read is within the bound, and weak-axis data kept can serve the check.
    for (const TS& el : p.File.Elements) {
        for (const Currency c :
             {el.q, el.Jx, el.Wx, el.Sx, el.t, el.Weak.h, el.Weak.b, el.Weak.tf, el.Weak.Iy, el.Weak.R, el.Weak.z0})
            if (c.Value() > kMaxSectionValue || c.Value() < -kMaxSectionValue) std::abort();
        if (el.Weak != TWeakAxis{} && !WeakAxisProblem(el.Weak).empty()) std::abort();
    }

    const TSrtParse again = ParseSrt(JoinCrLf(SrtLines(p.File)));
    if (again.BadElement != -1 || again.Count != p.Count || !(again.File == p.File)) std::abort();
    return 0;
}
