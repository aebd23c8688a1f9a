#include "graphics/pointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/canvas.h"
#include "graphics/draw_element.h"

namespace beam {

namespace {

constexpr const char* kSep = "-------------------";

bool SameSides(long double l, long double r) { return std::fabs(l - r) < 1e-9L; }

// "K: v unit" or "K: [vл; vп] unit".
template <typename Format>
std::string Line(const char* name, long double l, long double r, const std::string& unit, Format format)
{
    if (SameSides(l, r)) return std::string(name) + ": " + format(l) + " " + unit;
    return std::string(name) + ": [" + format(l) + "л; " + format(r) + "п] " + unit;
}

std::int32_t ThousandthsOf(long double v)
{
    const long double r = std::nearbyint(v * 1000);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw ERangeError("Ошибка проверки диапазона");
    return static_cast<std::int32_t>(r);
}

}  // namespace

std::int32_t ReadoutCoord(std::int32_t X, std::int32_t W, std::int32_t L, std::int32_t step)
{
    const std::int32_t span = W - kLeftMargin - kRightMargin;
    if (span == 0 || step <= 0) return 0;
    const long double steps = static_cast<long double>(X - kLeftMargin) / span / step * L;
    const long double x = std::nearbyint(steps) * step;
    return static_cast<std::int32_t>(std::clamp<long double>(x, 0, L));
}

std::string ValueHintText(const BeamAnalysis& a, const Units& u, std::int32_t x)
{
    TEpurValues v;
    a.CalcAll(x, v);
    const auto fmt = [&u](long double value) { return FormatFixed(value, u.Decimals, u.decSep); };
    const auto moment = [&u](long double value) { return u.MomentToStr(value); };
    const auto force = [&u](long double value) { return u.ForceToStr(value); };
    const std::string& len = u.edL.txt;
    std::string t;
    t += "x = " + u.MMToStr(x) + " " + len + "\r\n";
    t += std::string(kSep) + "\r\n";
    t += "P: " + u.MMToStr(ThousandthsOf(v[epP].ValueL)) + " " + len + "-3\r\n";
    t += Line("U", 100 * v[epU].ValueL, 100 * v[epU].ValueR, "град-2", fmt) + "\r\n";
    t += Line("M", v[epM].ValueL, v[epM].ValueR, u.edS.txt + "*" + len, moment) + "\r\n";
    t += Line("Q", v[epQ].ValueL, v[epQ].ValueR, u.edS.txt, force) + "\r\n";
    t += std::string(kSep) + "\r\n";
    t += Line("N", v[epN].ValueL, v[epN].ValueR, "МПа", fmt) + "\r\n";
    t += Line("K", v[epK].ValueL, v[epK].ValueR, "МПа", fmt) + "\r\n";
    t += Line("S", v[epS].ValueL, v[epS].ValueR, "МПа", fmt);
    return t;
}

std::int32_t MarkerCoord(std::int32_t left, std::int32_t half, long double Kx, std::int32_t step)
{
    if (Kx == 0 || step <= 0) return 0;
    return Round(static_cast<long double>(left + half - kLeftMargin) / Kx / step) * step;
}

TDragPlace DragPlace(std::int32_t wantedLeft, std::int32_t half, const TSchemeFrame& frame, std::int32_t step,
                     std::int32_t L)
{
    const std::int32_t lo = frame.X0 - half + 1;
    const std::int32_t hi = std::max(lo, frame.X1 - half - 1);
    const std::int32_t left = std::clamp(wantedLeft, lo, hi);
    return {left, std::clamp(MarkerCoord(left, half, frame.Kx, step), 0, std::max(0, L))};
}

std::string DragHintText(MarkerImg img, const Units& u, std::int32_t x, std::int32_t coord)
{
    const char* name = "";
    switch (img) {
    case MarkerImg::iSupport: name = "Опора,  "; break;
    case MarkerImg::iHinge: name = "Шарнир, "; break;
    case MarkerImg::iForce: name = "Сила, "; break;
    case MarkerImg::iMoment: name = "Момент, "; break;
    }
    return name + u.edL.txt + "\r\nX = " + u.MMToStr(x) + "\r\ndX= " + u.MMToStr(x - coord);
}

}  // namespace beam
