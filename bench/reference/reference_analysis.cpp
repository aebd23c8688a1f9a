#include "bench/reference/reference_analysis.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace beam::reference {

namespace {

constexpr long double kDegPerRad = 57.295779513082320877L;
constexpr long double kInvFact[6] = {1 / 1.0L, 1 / 1.0L, 1 / 2.0L, 1 / 6.0L, 1 / 24.0L, 1 / 120.0L};
constexpr long double kKgPerKN = 101.9716212978L;  // ForceUnitFactor("kg")

long double Pow(long double u, int n)
{
    long double r = 1;
    for (int i = 0; i < n; ++i) r *= u;
    return r;
}

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Bracket in metres from two millimetre coordinates, without integer overflow.
long double Metres(std::int32_t x, std::int32_t a)
{
    return static_cast<long double>(static_cast<std::int64_t>(x) - a) / 1000;
}

long double RefSumPoints(const std::vector<TFM>& items, std::int32_t x, int n, long double div, bool incl)
{
    long double s = 0;
    const long double inv = 1 / div;
    for (const TFM& f : items)
        if (f.x < x || (incl && f.x == x)) s += f.Value * Pow(Metres(x, f.x), n) * inv;
    return s;
}

long double StressN(long double m, long double wx) { return m * 1000 / wx; }
long double StressK(long double q, long double k) { return q * k; }
long double StressS(long double n, long double k) { return std::sqrt(n * n + 3 * k * k); }

// Nearest integer, halves to even. std::rint rounds exactly as std::nearbyint
// in the default rounding mode, without saving the floating-point environment
// on every call (the samples are rounded 499 times per analysis).
long double RoundHalfEven(long double v) { return std::rint(v); }

std::int32_t RoundToInt(long double v)
{
    const long double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Ошибка проверки диапазона");
    return static_cast<std::int32_t>(r);
}

const char* const kLoadReadError = "Ошибка заполнения массива нагрузок! ";
const char* const kChangeableScheme =
    "Изменяемая расчётная схема! Необходимо либо установить дополнительную опору, либо исключить шарнир.";
const char* const kSolveError = "Ошибка вычисления внутренних силовых факторов!";
const char* const kPointsError = "Ошибка формирования массива интервалов переключения! ";
const char* const kTooBigDeflection = "Слишком большой прогиб! ";

enum ZeroFlag { zfQ, zfM, zfU };

}  // namespace

// ---- Analysis ---------------------------------------------------------------

void ReferenceAnalysis::Clear()
{
    ForceLoads.clear();
    MomentLoads.clear();
    DistLoads.clear();
    SupportCoords.clear();
    HingeCoords.clear();
    Solution.SupportReactions.clear();
    Solution.HingeJumps.clear();
    Solution.InitParams.clear();
    Solution.EndReactions.clear();
    Diagrams.SwchPoints.clear();
}

void ReferenceAnalysis::ReadLoads(const TBeamTask& task)
{
    const Units& u = task.U;
    for (const LoadRow& row : task.Loads) {
        if (row.SubItems.empty()) throw std::out_of_range("Индекс списка вне границ (0)");
        const std::int32_t x = u.CoordToMM(row.SubItems[0]);
        const auto endCoord = [&]() {
            if (row.SubItems.size() < 2) throw std::out_of_range("Индекс списка вне границ (1)");
            return u.CoordToMM(row.SubItems[1]);
        };
        switch (row.ImageIndex) {
        case 0: ForceLoads.push_back({x, u.ValueOf(row.Caption) / u.edS.val}); break;
        case 1: MomentLoads.push_back({x, u.ValueOf(row.Caption) / (u.edS.val * u.edL.val) / 1000}); break;
        case 2: {
            const long double q = u.ValueOf(row.Caption) * u.edL.val * 1000 / u.edS.val;
            DistLoads.push_back({x, endCoord(), q, q, 0});
            break;
        }
        case 3: {
            const auto [vn, vk] = u.SplitPair(row.Caption);
            TQ load{x, endCoord(), vn * u.edL.val * 1000 / u.edS.val, vk * u.edL.val * 1000 / u.edS.val, 0};
            const long double len = static_cast<long double>(static_cast<std::int64_t>(load.xk) - load.xn);
            if (len == 0) throw std::domain_error("Деление на ноль");
            load.c = (load.ValueK - load.ValueN) / len * 1000;
            DistLoads.push_back(load);
            break;
        }
        default: break;  // unknown kinds are not loads
        }
    }
}

bool ReferenceAnalysis::StiffnessKnown() const { return !Section.Jx.IsZero() && E != 0; }
bool ReferenceAnalysis::ModulusKnown() const { return !Section.Wx.IsZero(); }
bool ReferenceAnalysis::ShearKnown() const { return !Section.Jx.IsZero() && !Section.t.IsZero(); }

void ReferenceAnalysis::RunExecute(const TBeamTask& task, MessageLog& log)
{
    Solution.AnalysisOK = false;
    Clear();
    valueCache_.clear();
    valueCache_.reserve(1024);
    L = task.L;
    FSgn = task.FSgn;
    E = task.E;
    Section = task.CurrentElement;
    LeftFix = FixingOf(task.LeftFix);
    RightFix = FixingOf(task.RightFix);

    try {
        ReadLoads(task);
    } catch (const std::exception& e) {
        log.push_back({kLoadReadError + std::string(e.what()), MsgStyle::Error});
        return;
    }

    try {
        if (task.SelfWeight) {
            const long double w = -Section.q.Value() * FSgn / kKgPerKN;
            DistLoads.push_back({0, L, w, w, 0});
        }
        const Units& u = task.U;
        for (const std::string& s : task.Supports) SupportCoords.push_back(u.LenToMM(StrToCurr(s, u.decSep)));
        for (const std::string& s : task.Hinges) HingeCoords.push_back(u.LenToMM(StrToCurr(s, u.decSep)));
    } catch (const std::exception& e) {
        log.push_back({"Ошибка! " + std::string(e.what()), MsgStyle::Error});
        return;
    }
    std::sort(SupportCoords.begin(), SupportCoords.end());
    std::sort(HingeCoords.begin(), HingeCoords.end());

    // Structural evaluation points.
    AddSwchPoint(0, true, false, false, false, false);
    AddSwchPoint(L, true, false, false, false, false);
    for (std::int32_t s : SupportCoords) AddSwchPoint(s, true, false, false, false, false);
    for (std::int32_t h : HingeCoords) AddSwchPoint(h, true, false, false, false, false);
    for (const TFM& f : ForceLoads) AddSwchPoint(f.x, true, false, false, false, false);
    for (const TFM& m : MomentLoads) AddSwchPoint(m.x, true, false, false, false, false);
    for (const TQ& q : DistLoads) {
        AddSwchPoint(q.xn, true, false, false, false, false);
        AddSwchPoint(q.xk, true, false, false, false, false);
    }
    SortSwchPoints();

    const long long w = RestraintWeight(LeftFix) + RestraintWeight(RightFix) +
        static_cast<long long>(SupportCoords.size()) - static_cast<long long>(HingeCoords.size());
    if (w < 2) {
        log.push_back({kChangeableScheme, MsgStyle::Error});
        return;
    }

    if (!StiffnessKnown() || !ModulusKnown() || !ShearKnown()) {
        std::string props;
        const auto add = [&props](const char* p) { props += props.empty() ? p : std::string(", ") + p; };
        if (Section.Jx.IsZero()) add("Jx");
        if (Section.Wx.IsZero()) add("Wx");
        if (Section.t.IsZero()) add("tст");
        if (E == 0) add("E");
        log.push_back(
            {"Не задано: " + props + ". Прогиб, угол поворота и напряжения, для которых это нужно, приняты равными 0.",
             MsgStyle::Bold});
    }

    std::string e = SolveBeam();
    if (!ExtremesFromCache()) e = kTooBigDeflection;
    valueCache_.clear();
    if (!e.empty()) {
        log.push_back({"Ошибка! \r\n" + e, MsgStyle::Error});
        Solution.EndReactions.clear();
    } else {
        Solution.AnalysisOK = true;
    }
}

std::string ReferenceAnalysis::SolveBeam()
{
    const std::size_t nS = SupportCoords.size();
    const std::size_t nH = HingeCoords.size();
    const std::size_t n = 4 + nS + nH;
    TVector& X = Solution.InitParams;

    try {
        TMatrix A(n, TVector(n + 1, 0.0L));
        X.assign(n, 0.0L);
        TVector rhs(n, 0.0L);

        const auto Dl = [this](std::int32_t a) { return SumM(a, 2, 2, true) + SumF(a, 3, 6, true) + SumQ(a, 4, 24); };
        const auto Tl = [this](std::int32_t a) { return SumM(a, 1, 1, true) + SumF(a, 2, 2, true) + SumQ(a, 3, 6); };
        const auto Ml = [this](std::int32_t a) { return SumM(a, 0, 1, true) + SumF(a, 1, 1, true) + SumQ(a, 2, 2); };
        const auto Ql = [this](std::int32_t a) { return SumF(a, 0, 1, true) + SumQ(a, 1, 1); };

        const long double l = static_cast<long double>(L) / 1000;
        const auto d = [&](std::size_t j) { return Metres(L, SupportCoords[j]); };
        const auto e = [&](std::size_t k) { return Metres(L, HingeCoords[k]); };

        switch (LeftFix) {
        case TEndFixing::efFree:
            A[0][2] = 1;
            A[1][3] = 1;
            break;
        case TEndFixing::efPinned:
            A[0][0] = 1;
            A[1][2] = 1;
            break;
        case TEndFixing::efClamped:
            A[0][0] = 1;
            A[1][1] = 1;
            break;
        }

        const auto deflectionAtL = [&](TVector& row) {
            row[0] = 1;
            row[1] = l;
            row[2] = l * l / 2;
            row[3] = l * l * l / 6;
            for (std::size_t j = 0; j < nS; ++j) row[4 + j] = Pow(d(j), 3) / 6;
            for (std::size_t k = 0; k < nH; ++k) row[4 + nS + k] = e(k);
        };
        const auto momentAtL = [&](TVector& row) {
            row[2] = 1;
            row[3] = l;
            for (std::size_t j = 0; j < nS; ++j) row[4 + j] = d(j);
        };
        switch (RightFix) {
        case TEndFixing::efFree:
            momentAtL(A[2]);
            rhs[2] = Ml(L);
            A[3][3] = 1;
            for (std::size_t j = 0; j < nS; ++j) A[3][4 + j] = 1;
            rhs[3] = Ql(L);
            break;
        case TEndFixing::efPinned:
            deflectionAtL(A[2]);
            rhs[2] = Dl(L);
            momentAtL(A[3]);
            rhs[3] = Ml(L);
            break;
        case TEndFixing::efClamped:
            deflectionAtL(A[2]);
            rhs[2] = Dl(L);
            A[3][1] = 1;
            A[3][2] = l;
            A[3][3] = l * l / 2;
            for (std::size_t j = 0; j < nS; ++j) A[3][4 + j] = Pow(d(j), 2) / 2;
            for (std::size_t k = 0; k < nH; ++k) A[3][4 + nS + k] = 1;
            rhs[3] = Tl(L);
            break;
        }

        for (std::size_t j = 0; j < nS; ++j) {
            TVector& row = A[4 + j];
            const std::int32_t s = SupportCoords[j];
            const long double a = static_cast<long double>(s) / 1000;
            row[0] = 1;
            row[1] = a;
            row[2] = a * a / 2;
            row[3] = a * a * a / 6;
            for (std::size_t i = 0; i < j; ++i) row[4 + i] = Pow(Metres(s, SupportCoords[i]), 3) / 6;
            for (std::size_t k = 0; k < nH; ++k)
                if (HingeCoords[k] < s) row[4 + nS + k] = Metres(s, HingeCoords[k]);
            rhs[4 + j] = Dl(s);
        }
        for (std::size_t k = 0; k < nH; ++k) {
            TVector& row = A[4 + nS + k];
            const std::int32_t h = HingeCoords[k];
            row[2] = 1;
            row[3] = static_cast<long double>(h) / 1000;
            for (std::size_t j = 0; j < nS; ++j)
                if (SupportCoords[j] < h) row[4 + j] = Metres(h, SupportCoords[j]);
            rhs[4 + nS + k] = Ml(h);
        }
        for (std::size_t i = 0; i < n; ++i) A[i][n] = -rhs[i];

        GaussSolve(X, A);
        // A pivot of rounding residue can still overflow to inf or NaN.
        for (long double v : X)
            if (!std::isfinite(v)) throw ESingularSystem();
        for (long double& v : X)
            if (IsZero(v)) v = 0;

        for (std::size_t j = 0; j < nS; ++j) Solution.SupportReactions.push_back({SupportCoords[j], X[4 + j]});
        for (std::size_t k = 0; k < nH; ++k) Solution.HingeJumps.push_back({HingeCoords[k], X[4 + nS + k]});
        X.resize(4);
        Solution.EndReactions = {TLROpora{0, X[3], X[2]}, TLROpora{L, -CalcQ(L).ValueR, -CalcM(L).ValueR}};
    } catch (const std::exception&) {
        // Without a solution the value functions must read zero, not the
        // right-hand sides left in the vector.
        X.clear();
        Solution.SupportReactions.clear();
        Solution.HingeJumps.clear();
        Solution.EndReactions.clear();
        return kSolveError;
    }

    try {
        AddSamples();
        ZeroPass(epQ, zfQ);
        ZeroPass(epM, zfM);
        ZeroPass(epU, zfU);
    } catch (const std::exception& ex) {
        return kPointsError + std::string(ex.what());
    }
    return {};
}

// ---- Sums and value functions ----------------------------------------------

long double ReferenceAnalysis::SumM(std::int32_t x, int n, long double div, bool incl) const
{
    return RefSumPoints(MomentLoads, x, n, div, incl);
}

long double ReferenceAnalysis::SumF(std::int32_t x, int n, long double div, bool incl) const
{
    return RefSumPoints(ForceLoads, x, n, div, incl);
}

long double ReferenceAnalysis::SumR(std::int32_t x, int n, long double div, bool incl) const
{
    return RefSumPoints(Solution.SupportReactions, x, n, div, incl);
}

long double ReferenceAnalysis::SumH(std::int32_t x, int n, bool incl) const
{
    return RefSumPoints(Solution.HingeJumps, x, n, 1, incl);
}

long double ReferenceAnalysis::SumQ(std::int32_t x, int n, long double div) const
{
    long double s = 0;
    // Multiplying by the reciprocals keeps the divisions out of the inner
    // loop; it differs from dividing by at most one unit of the last place.
    const long double inv = 1 / div;
    const long double inv1 = 1 / (div * (n + 1));
    for (const TQ& q : DistLoads) {
        if (!(q.xn < x)) continue;
        const long double un = Metres(x, q.xn);
        const long double pn = Pow(un, n);
        s += q.ValueN * pn * inv + q.c * (pn * un) * inv1;
        if (q.xk < x) {
            const long double uk = Metres(x, q.xk);
            const long double pk = Pow(uk, n);
            s -= q.ValueK * pk * inv + q.c * (pk * uk) * inv1;
        }
    }
    return s;
}

void ReferenceAnalysis::SumQAll(std::int32_t x, std::array<long double, 5>& s) const
{
    // SumQ(x, n, n!) for n = 1..4 in one walk; each sum keeps its own order.
    s.fill(0);
    for (const TQ& q : DistLoads) {
        if (!(q.xn < x)) continue;
        const long double un = Metres(x, q.xn);
        long double pn = un;
        for (int n = 1; n <= 4; ++n) {
            s[n] += q.ValueN * pn * kInvFact[n] + q.c * (pn * un) * kInvFact[n + 1];
            pn *= un;
        }
        if (q.xk < x) {
            const long double uk = Metres(x, q.xk);
            long double pk = uk;
            for (int n = 1; n <= 4; ++n) {
                s[n] -= q.ValueK * pk * kInvFact[n] + q.c * (pk * uk) * kInvFact[n + 1];
                pk *= uk;
            }
        }
    }
}

long double ReferenceAnalysis::EI() const { return Section.Jx.Value() * E * 1e-5L; }

namespace {

// Sum of Value * u^n / n! for n = 0..count-1 over point elements, both sides,
// in one walk (u from the millimetre bracket, in metres).
void PowerSums(const std::vector<TFM>& items, std::int32_t x, int count, SideSums* out)
{
    for (const TFM& f : items) {
        if (f.x > x) continue;
        const long double u = Metres(x, f.x);
        long double p = 1;
        for (int n = 0; n < count; ++n) {
            const long double term = f.Value * p * kInvFact[n];
            if (f.x < x) out[n].L += term;
            out[n].R += term;
            p *= u;
        }
    }
}

}  // namespace

void ReferenceAnalysis::SumsAt(std::int32_t x, Sums& s) const
{
    SumQAll(x, s.q);
    PowerSums(ForceLoads, x, 4, s.f);
    PowerSums(MomentLoads, x, 3, s.m);
    PowerSums(Solution.SupportReactions, x, 4, s.r);
    PowerSums(Solution.HingeJumps, x, 2, s.h);
}

TEpurValue ReferenceAnalysis::CalcQ(std::int32_t x) const { return CalcWith(epQ, x); }
TEpurValue ReferenceAnalysis::CalcM(std::int32_t x) const { return CalcWith(epM, x); }
TEpurValue ReferenceAnalysis::CalcU(std::int32_t x) const { return CalcWith(epU, x); }
TEpurValue ReferenceAnalysis::CalcP(std::int32_t x) const { return CalcWith(epP, x); }

TEpurValue ReferenceAnalysis::CalcWith(TEpurKind kind, std::int32_t x) const
{
    if (Solution.InitParams.size() < 4) return TEpurValue{x, 0, 0};
    Sums s;
    SumsAt(x, s);
    switch (kind) {
    case epP: return CalcPWith(x, s);
    case epU: return CalcUWith(x, s);
    case epM: return CalcMWith(x, s);
    default: return CalcQWith(x, s);
    }
}

TEpurValue ReferenceAnalysis::CalcQWith(std::int32_t x, const Sums& s) const
{
    TEpurValue v{x, 0, 0};
    const TVector& P = Solution.InitParams;
    if (P.size() < 4) return v;
    const long double base = P[3] + s.q[1];
    v.ValueL = base + s.f[0].L + s.r[0].L;
    v.ValueR = base + s.f[0].R + s.r[0].R;
    return v;
}

TEpurValue ReferenceAnalysis::CalcMWith(std::int32_t x, const Sums& s) const
{
    TEpurValue v{x, 0, 0};
    const TVector& P = Solution.InitParams;
    if (P.size() < 4) return v;
    const long double xi = static_cast<long double>(x) / 1000;
    const long double base = P[2] + P[3] * xi + s.q[2];
    v.ValueL = base + s.m[0].L + s.f[1].L + s.r[1].L;
    v.ValueR = base + s.m[0].R + s.f[1].R + s.r[1].R;
    return v;
}

TEpurValue ReferenceAnalysis::CalcUWith(std::int32_t x, const Sums& s) const
{
    TEpurValue v{x, 0, 0};
    const TVector& P = Solution.InitParams;
    if (P.size() < 4 || !StiffnessKnown()) return v;
    const long double xi = static_cast<long double>(x) / 1000;
    const long double base = P[1] + P[2] * xi + P[3] * xi * xi / 2 + s.q[3];
    const long double k = kDegPerRad / EI();
    v.ValueL = (base + s.h[0].L + s.m[1].L + s.f[2].L + s.r[2].L) * k;
    v.ValueR = (base + s.h[0].R + s.m[1].R + s.f[2].R + s.r[2].R) * k;
    return v;
}

TEpurValue ReferenceAnalysis::CalcPWith(std::int32_t x, const Sums& s) const
{
    TEpurValue v{x, 0, 0};
    const TVector& P = Solution.InitParams;
    if (P.size() < 4 || !StiffnessKnown()) return v;
    const long double xi = static_cast<long double>(x) / 1000;
    const long double EIp = Section.Jx.Value() * E * 1e-8L;
    v.ValueL = (P[0] + P[1] * xi + P[2] * xi * xi / 2 + P[3] * xi * xi * xi / 6 + s.h[1].L + s.m[2].L + s.f[3].L +
                s.r[3].L + s.q[4]) /
        EIp;
    v.ValueR = v.ValueL;
    return v;
}

TEpurValue ReferenceAnalysis::CalcN(std::int32_t x) const { return NFromM(CalcM(x)); }

TEpurValue ReferenceAnalysis::CalcK(std::int32_t x) const { return KFromQ(CalcQ(x)); }

TEpurValue ReferenceAnalysis::CalcS(std::int32_t x) const { return SFromNK(CalcN(x), CalcK(x)); }

TEpurValue ReferenceAnalysis::NFromM(const TEpurValue& m) const
{
    TEpurValue v{m.x, 0, 0};
    if (!ModulusKnown()) return v;
    const long double wx = Section.Wx.Value();
    v.ValueL = StressN(m.ValueL, wx);
    v.ValueR = StressN(m.ValueR, wx);
    return v;
}

TEpurValue ReferenceAnalysis::KFromQ(const TEpurValue& q) const
{
    TEpurValue v{q.x, 0, 0};
    if (!ShearKnown()) return v;
    const long double k = Section.Sx.Value() * 100 / (Section.Jx.Value() * Section.t.Value());
    v.ValueL = StressK(q.ValueL, k);
    v.ValueR = StressK(q.ValueR, k);
    return v;
}

TEpurValue ReferenceAnalysis::SFromNK(const TEpurValue& n, const TEpurValue& k) const
{
    TEpurValue v{n.x, 0, 0};
    // A partial stress would read as the whole one: all three properties are needed.
    if (!ModulusKnown() || !ShearKnown()) return v;
    v.ValueL = StressS(n.ValueL, k.ValueL);
    v.ValueR = StressS(n.ValueR, k.ValueR);
    return v;
}

void ReferenceAnalysis::CalcAll(std::int32_t x, std::array<TEpurValue, kEpurCount>& out) const
{
    if (Solution.InitParams.size() < 4) {
        for (TEpurValue& v : out) v = TEpurValue{x, 0, 0};
        return;
    }
    Sums s;
    SumsAt(x, s);
    out[epP] = CalcPWith(x, s);
    out[epU] = CalcUWith(x, s);
    out[epM] = CalcMWith(x, s);
    out[epQ] = CalcQWith(x, s);
    out[epN] = NFromM(out[epM]);
    out[epK] = KFromQ(out[epQ]);
    out[epS] = SFromNK(out[epN], out[epK]);
}

TEpurValue ReferenceAnalysis::Calc(TEpurKind kind, std::int32_t x) const
{
    switch (kind) {
    case epP: return CalcP(x);
    case epU: return CalcU(x);
    case epM: return CalcM(x);
    case epQ: return CalcQ(x);
    case epN: return CalcN(x);
    case epK: return CalcK(x);
    case epS: return CalcS(x);
    }
    return TEpurValue{x, 0, 0};
}

// ---- Evaluation points, extremes, spans -------------------------------------

void ReferenceAnalysis::AddSwchPoint(std::int32_t x, bool drawBeam, bool zeroQ, bool zeroM, bool zeroU, bool sorted)
{
    auto& pts = Diagrams.SwchPoints;
    // With `sorted` the list is kept sorted, so a binary search finds both an
    // existing point and the insertion place.
    const auto it = sorted
        ? std::lower_bound(pts.begin(), pts.end(), x, [](const TSwchPoint& p, std::int32_t v) { return p.x < v; })
        : std::find_if(pts.begin(), pts.end(), [x](const TSwchPoint& p) { return p.x == x; });
    if (it != pts.end() && it->x == x) {
        it->DrawBeam |= drawBeam;
        it->ZeroQ |= zeroQ;
        it->ZeroM |= zeroM;
        it->ZeroU |= zeroU;
        return;
    }
    const TSwchPoint np{x, drawBeam, zeroQ, zeroM, zeroU};
    if (sorted)
        pts.insert(it, np);
    else
        pts.push_back(np);
}

void ReferenceAnalysis::AddSamples()
{
    // The 499 regular samples merged into the sorted list: the same list as
    // adding each one and sorting, without the quadratic search.
    const long double step = static_cast<long double>(L) / 500;
    std::vector<TSwchPoint> samples;
    samples.reserve(499);
    for (int i = 1; i <= 499; ++i) samples.push_back({RoundToInt(i * step), false, false, false, false});
    const auto byX = [](const TSwchPoint& a, const TSwchPoint& b) { return a.x < b.x; };
    std::sort(samples.begin(), samples.end(), byX);
    auto& pts = Diagrams.SwchPoints;
    std::sort(pts.begin(), pts.end(), byX);
    std::vector<TSwchPoint> merged;
    merged.reserve(pts.size() + samples.size());
    std::set_union(pts.begin(), pts.end(), samples.begin(), samples.end(), std::back_inserter(merged), byX);
    pts.swap(merged);
}

void ReferenceAnalysis::SortSwchPoints()
{
    std::sort(Diagrams.SwchPoints.begin(), Diagrams.SwchPoints.end(),
              [](const TSwchPoint& a, const TSwchPoint& b) { return a.x < b.x; });
}

const std::array<TEpurValue, kEpurCount>& ReferenceAnalysis::ValuesAt(std::int32_t x) const
{
    // Within one run the zero passes and the extremes ask for the same points
    // again and again; each point is evaluated once.
    // The passes walk the points in ascending order: try the entry after the
    // last one found before searching.
    if (cacheHint_ + 1 < valueCache_.size() && valueCache_[cacheHint_ + 1].x == x)
        return valueCache_[++cacheHint_].values;
    auto it = std::lower_bound(valueCache_.begin(), valueCache_.end(), x,
                               [](const CachedValues& c, std::int32_t v) { return c.x < v; });
    if (it == valueCache_.end() || it->x != x) {
        CachedValues c;
        c.x = x;
        CalcAll(x, c.values);
        it = valueCache_.insert(it, c);
    }
    cacheHint_ = static_cast<std::size_t>(it - valueCache_.begin());
    return it->values;
}

void ReferenceAnalysis::ZeroPass(TEpurKind kind, int flag)
{
    const auto F = [this, kind](std::int32_t x) { return ValuesAt(x)[kind]; };
    const bool zq = flag == zfQ, zm = flag == zfM, zu = flag == zfU;
    std::vector<std::int32_t> xs;
    xs.reserve(Diagrams.SwchPoints.size());
    for (const TSwchPoint& p : Diagrams.SwchPoints) xs.push_back(p.x);

    std::int32_t prev = 0;
    const TEpurValue atZero = F(0);
    int sgn = Sign(atZero.ValueL);
    long double prevRight = atZero.ValueR;  // F(prev).ValueR
    for (std::int32_t xi : xs) {
        const TEpurValue v = F(xi);
        const bool nonZero = std::fabs(v.ValueL) + std::fabs(v.ValueR) > kZeroEps;
        if (nonZero && Sign(v.ValueL) != sgn) {
            // Linear interpolation between the value just right of prev and just left of xi.
            const long double a = std::fabs(prevRight);
            const long double den = a + std::fabs(v.ValueL);
            const long double span = static_cast<long double>(static_cast<std::int64_t>(xi) - prev);
            const long double shift = den > 0 ? RoundHalfEven(a * span / den) : 0;
            AddSwchPoint(RoundToInt(prev + shift), false, zq, zm, zu, true);
            sgn = Sign(v.ValueL);
        }
        prev = xi;
        prevRight = v.ValueR;
        if (nonZero && Sign(v.ValueR) != sgn) {
            AddSwchPoint(xi, false, zq, zm, zu, true);
            sgn = Sign(v.ValueR);
        }
    }
}

bool ReferenceAnalysis::CalcExtremes()
{
    // Called on its own the inputs may have changed since the last run.
    valueCache_.clear();
    const bool ok = ExtremesFromCache();
    valueCache_.clear();
    return ok;
}

bool ReferenceAnalysis::ExtremesFromCache()
{
    const auto signedValue = [this](int kind, long double v) { return kind == epS ? v : FSgn * v; };
    auto& ex = Diagrams.Extremes;
    for (int k = 0; k < kEpurCount; ++k) {
        const long double v0 = signedValue(k, ValuesAt(0)[k].ValueL);
        ex[k].Max = {0, v0};
        ex[k].Min = {0, v0};
    }
    Diagrams.RelDeflMax = {-1, -1.0L};

    for (const TSwchPoint& p : Diagrams.SwchPoints) {
        const std::array<TEpurValue, kEpurCount>& values = ValuesAt(p.x);
        for (int k = 0; k < kEpurCount; ++k) {
            const TEpurValue& v = values[k];
            const long double l = signedValue(k, v.ValueL);
            if (ex[k].Max.Value < l) ex[k].Max = {p.x, l};
            if (ex[k].Min.Value > l) ex[k].Min = {p.x, l};
            if (k == epP) {
                const std::int32_t span = SpanLength(p.x);
                if (span != 0) {
                    const long double r = std::fabs(FSgn * v.ValueL / span);
                    if (Diagrams.RelDeflMax.Value < r) Diagrams.RelDeflMax = {p.x, r};
                }
                continue;  // the deflection has no jumps
            }
            const long double r = signedValue(k, v.ValueR);
            if (ex[k].Max.Value < r) ex[k].Max = {p.x, r};
            if (ex[k].Min.Value > r) ex[k].Min = {p.x, r};
        }
    }
    return !(std::fabs(ex[epP].Max.Value) > 1e15L || std::fabs(ex[epP].Min.Value) > 1e15L);
}

std::int32_t ReferenceAnalysis::SpanLength(std::int32_t x) const
{
    if (x < 0 || x > L || Solution.EndReactions.empty()) return -1;
    const auto& s = SupportCoords;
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

}  // namespace beam::reference
