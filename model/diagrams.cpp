#include "model/diagrams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "model/diagramwalk.h"

namespace beam {

namespace walk {

// std::rint rounds exactly as std::nearbyint in the default rounding mode,
// without saving the floating-point environment on every call.
std::int32_t RoundToInt(long double v)
{
    const long double r = std::rint(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Ошибка проверки диапазона");
    return static_cast<std::int32_t>(r);
}

ExtremesRun::ExtremesRun(const TStiffness& s, std::int32_t FSgn, std::int32_t L,
                         const std::vector<std::int32_t>& supports)
    : f_(FactorsOf(s)), sg_(FSgn), L_(L), supports_(&supports)
{
    fN_ = Above(std::fabs(f_.N));
    fK_ = Above(std::fabs(f_.K));
    fP_ = Above(std::fabs(f_.P));
    fPLo_ = Below(std::fabs(f_.P));
    // Deferring needs FSgn * base * factor to keep two values 2^-48 apart
    // strictly apart: an exact sign and factors far inside the range.
    const auto moderate = [](long double f) { return f == 0 || (std::fabs(f) >= 1e-290L && std::fabs(f) <= 1e290L); };
    defer_ = (sg_ == 1 || sg_ == -1) && moderate(f_.P) && moderate(f_.U) && moderate(f_.N) && moderate(f_.K);
    Y_.Follow(&d_[epP], f_.P, sg_);
    T_.Follow(&d_[epU], f_.U, sg_);
    M_.Follow(&d_[epM], 1, sg_);
    M_.Follow(&d_[epN], f_.N, sg_);
    Q_.Follow(&d_[epQ], 1, sg_);
    Q_.Follow(&d_[epK], f_.K, sg_);
}

void ExtremesRun::Start(const TBaseValues& b)
{
    started_ = true;
    Y_.Start(b.Y, sg_);
    T_.Start(b.T[0], sg_);
    M_.Start(b.M[0], sg_);
    Q_.Start(b.Q[0], sg_);
    S_.Start(Square(b.M[0], b.Q[0]));
}

bool ExtremesRun::Finish(TDiagramSet& out) const
{
    auto& ex = out.Extremes;
    out.RelDeflMax = relDefl_;
    if (!started_) {
        for (TExtreme& e : ex) e = {};
        return true;
    }
    for (int kind = 0; kind < epS; ++kind) ex[kind] = {d_[kind].Max, d_[kind].Min};
    ex[epS] = {S_.Max, S_.Min};
    return !(std::fabs(ex[epP].Max.Value) > kDeflectionLimit || std::fabs(ex[epP].Min.Value) > kDeflectionLimit);
}

void ExtremesRun::Series::Start(long double r, long double sg)
{
    max = min = r;
    maxLo = minLo = Below(r);
    maxHi = minHi = Above(r);
    for (int i = 0; i < count; ++i) {
        const long double v = sg * (r * f[i].factor);
        f[i].d->Max = f[i].d->Min = {0, v};
    }
}

void ExtremesRun::Series::Rise(std::int32_t x, long double r, long double sg)
{
    max = r;
    maxLo = Below(r);
    maxHi = Above(r);
    for (int i = 0; i < count; ++i) {
        const long double v = sg * (r * f[i].factor);
        if (f[i].rising)
            f[i].d->TakeMax(x, v);
        else
            f[i].d->TakeMin(x, v);
    }
}

void ExtremesRun::Series::Fall(std::int32_t x, long double r, long double sg)
{
    min = r;
    minLo = Below(r);
    minHi = Above(r);
    for (int i = 0; i < count; ++i) {
        const long double v = sg * (r * f[i].factor);
        if (f[i].rising)
            f[i].d->TakeMin(x, v);
        else
            f[i].d->TakeMax(x, v);
    }
}

void ExtremesRun::RunningRoot::Start(long double sq)
{
    maxSq = minSq = sq;
    maxLo = minLo = Below(sq);
    maxHi = minHi = Above(sq);
    Max = Min = {0, std::sqrt(sq)};
}

void ExtremesRun::RunningRoot::TakeMax(std::int32_t x, long double sq)
{
    maxSq = sq;
    maxLo = Below(sq);
    maxHi = Above(sq);
    const long double v = std::sqrt(sq);
    if (Max.Value < v) Max = {x, v};
}

void ExtremesRun::RunningRoot::TakeMin(std::int32_t x, long double sq)
{
    minSq = sq;
    minLo = Below(sq);
    minHi = Above(sq);
    const long double v = std::sqrt(sq);
    if (Min.Value > v) Min = {x, v};
}

}  // namespace walk

long double AbsMax(const TFM& A, const TFM& B)
{
    const long double a = std::fabs(A.Value);
    const long double b = std::fabs(B.Value);
    return a > b ? a : b;
}

std::vector<std::int32_t> SampleCoords(std::int32_t L)
{
    const long double step = static_cast<long double>(L) / kSampleIntervals;
    std::vector<std::int32_t> xs;
    xs.reserve(kSampleIntervals - 1);
    for (int i = 1; i < kSampleIntervals; ++i) xs.push_back(walk::RoundToInt(i * step));
    // A short beam has fewer whole millimetres than samples: they merge.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

std::int32_t SpanLength(std::int32_t x, std::int32_t L, const std::vector<std::int32_t>& s, bool solved)
{
    if (x < 0 || x > L || !solved) return -1;
    if (s.empty()) return L;
    // Supports read from a file may lie anywhere: work in 64 bits.
    std::int64_t r = -1;
    if (x <= s.front()) r = s.front();
    if (x > s.back()) r = static_cast<std::int64_t>(L) - s.back();
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] < x && x <= s[i + 1]) {
            r = static_cast<std::int64_t>(s[i + 1]) - s[i];
            break;
        }
    }
    return r > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(r);
}

}  // namespace beam
