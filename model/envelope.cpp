#include "model/envelope.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace beam {

namespace {

bool Distributed(const TLoadItem& l) { return l.Nagr == TNagrType::ntQ || l.Nagr == TNagrType::ntQtr; }

// The span (a, b] holds a point load at x; the first span holds x = 0 too.
bool OnSpan(std::int32_t x, std::int32_t a, std::int32_t b) { return (x > a || (a == 0 && x == 0)) && x <= b; }

long double Stress(long double n, long double k) { return std::sqrt(n * n + 3 * k * k); }

// The smallest magnitude of a value between lo and hi.
long double LeastMagnitude(long double lo, long double hi)
{
    if (lo <= 0 && hi >= 0) return 0;
    return std::min(std::fabs(lo), std::fabs(hi));
}

long double Side(const TEpurValue& v, int side) { return side == 0 ? v.ValueL : v.ValueR; }
long double& Side(TEpurValue& v, int side) { return side == 0 ? v.ValueL : v.ValueR; }

// Where an extreme of the envelope stands.
struct Found {
    TFM At;
    std::size_t Point = 0;
    int SideOf = 0;
};

}  // namespace

std::vector<std::int32_t> SpanBounds(const TBeamInput& in)
{
    std::vector<std::int32_t> b{0};
    b.insert(b.end(), in.SupportCoords.begin(), in.SupportCoords.end());
    b.push_back(in.L);
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return b;
}

TBeamInput ScaledInput(const TBeamInput& base, const std::vector<long double>& factors, long double ownWeight,
                       std::int32_t a, std::int32_t b)
{
    TBeamInput in = base;
    in.Loads.clear();
    in.ForceLoads.clear();
    in.MomentLoads.clear();
    in.DistLoads.clear();
    in.SelfWeight = base.SelfWeight && ownWeight != 0;
    in.SelfWeightFactor = ownWeight;
    const bool cut = a < b;
    for (std::size_t i = 0; i < base.Loads.size(); ++i) {
        const long double f = i < factors.size() ? factors[i] : 1.0L;
        if (f == 0) continue;
        TLoadItem l = base.Loads[i];
        if (!Distributed(l)) {
            if (cut && !OnSpan(l.SnapN, a, b)) continue;
            l.ValueN *= f;
            in.Loads.push_back(l);
            (l.Nagr == TNagrType::ntF ? in.ForceLoads : in.MomentLoads).push_back({l.SnapN, l.ValueN});
            continue;
        }
        const long double len = static_cast<long double>(static_cast<std::int64_t>(l.SnapK) - l.SnapN);
        const long double c = l.Nagr == TNagrType::ntQtr ? (l.ValueK - l.ValueN) / len * 1000 : 0;
        if (cut) {
            const std::int32_t xn = std::max(l.SnapN, a), xk = std::min(l.SnapK, b);
            if (xk <= xn) continue;
            // The intensity at a cut; an end not cut keeps its value as typed.
            const auto at = [&](std::int32_t x) { return l.ValueN + c * static_cast<long double>(x - l.SnapN) / 1000; };
            const long double vn = xn == l.SnapN ? l.ValueN : at(xn);
            const long double vk = xk == l.SnapK ? l.ValueK : at(xk);
            l.SnapN = xn;
            l.SnapK = xk;
            l.ValueN = vn;
            l.ValueK = vk;
        }
        l.ValueN *= f;
        l.ValueK *= f;
        in.Loads.push_back(l);
        in.DistLoads.push_back({l.SnapN, l.SnapK, l.ValueN, l.ValueK, c * f});
    }
    return in;
}

void TCaseAnalysis::Run(const TBeamTask& task, const TS& section, MessageLog& log)
{
    *this = TCaseAnalysis{};
    // The bounds carry the axis direction with or without an arrangement.
    sg_ = task.FSgn;
    TBeamTask withSection = task;
    withSection.CurrentElement = section;
    MessageLog readLog;
    const std::optional<TBeamInput> base = ReadBeamInput(withSection, readLog);
    if (!base) {
        // The plain run writes the same lines and leaves what the report shows.
        design_.RunExecute(withSection, log);
        return;
    }
    const TLoadCases& cases = task.Cases;
    const bool named = !cases.List.empty();
    std::vector<long double> fd, fc;
    for (const TLoadItem& l : base->Loads) {
        const int k = task.Loads[l.Row].Case;
        if (named && (k < 0 || static_cast<std::size_t>(k) >= cases.List.size())) {
            log.push_back({"Ошибка! Нагрузка " + std::to_string(l.Row + 1) + ": нет нагружения " + std::to_string(k + 1),
                           MsgStyle::Error});
            return;
        }
        fd.push_back(named ? CaseFactor(cases.List[static_cast<std::size_t>(k)], TValueLevel::Design) : 1.0L);
        fc.push_back(1.0L);
    }
    design_.Run(ScaledInput(*base, fd, OwnWeightFactor(cases, TValueLevel::Design)), section, log);
    MessageLog same;  // the other runs would repeat the design run's lines
    characteristic_.Run(ScaledInput(*base, fc, 1), section, same);
    solved_ = design_.HasSolution() && characteristic_.HasSolution();
    if (solved_ && AnyBySpan(cases)) BuildEnvelope(*base, task, section);
    if (!solved_) return;
    if (!HasEnvelope()) {
        // No arrangement: each level's own extremes.
        checked_ = design_.Diagrams();
        checked_.Extremes[epP] = characteristic_.Diagrams().Extremes[epP];
        checked_.Extremes[epU] = characteristic_.Diagrams().Extremes[epU];
        checked_.RelDeflMax = characteristic_.Diagrams().RelDeflMax;
    }
}

void TCaseAnalysis::BuildEnvelope(const TBeamInput& base, const TBeamTask& task, const TS& section)
{
    const TLoadCases& cases = task.Cases;
    const auto caseOf = [&](const TLoadItem& l) -> const TLoadCase& {
        return cases.List[static_cast<std::size_t>(task.Loads[l.Row].Case)];
    };
    std::vector<long double> fd, fc;
    for (const TLoadItem& l : base.Loads) {
        const TLoadCase& c = caseOf(l);
        fd.push_back(c.BySpan ? 0 : CaseFactor(c, TValueLevel::Design));
        fc.push_back(c.BySpan ? 0 : 1);
    }
    MessageLog ignored;
    fixedD_.Run(ScaledInput(base, fd, OwnWeightFactor(cases, TValueLevel::Design)), section, ignored);
    fixedC_.Run(ScaledInput(base, fc, 1), section, ignored);
    bool ok = fixedD_.HasSolution() && fixedC_.HasSolution();

    const std::vector<std::int32_t> bounds = SpanBounds(base);
    for (std::size_t k = 0; k < cases.List.size(); ++k) {
        if (!cases.List[k].BySpan) continue;
        std::vector<long double> only;
        for (const TLoadItem& l : base.Loads) only.push_back(task.Loads[l.Row].Case == static_cast<int>(k) ? 1 : 0);
        for (std::size_t s = 0; s + 1 < bounds.size(); ++s) {
            TBeamInput part = ScaledInput(base, only, 0, bounds[s], bounds[s + 1]);
            if (part.Loads.empty()) continue;
            auto run = std::make_unique<BeamAnalysis>();
            run->Run(std::move(part), section, ignored);
            ok = ok && run->HasSolution();
            parts_.push_back({static_cast<int>(k), static_cast<int>(s), bounds[s], bounds[s + 1]});
            partFactor_.push_back(CaseFactor(cases.List[k], TValueLevel::Design));
            partRuns_.push_back(std::move(run));
        }
    }
    if (!ok) {
        solved_ = false;
        return;
    }
    if (parts_.empty()) return;  // cases by span without loads: nothing to arrange

    // The points of every run: each part's own crossings and load ends are
    // where the envelope bends.
    std::vector<TSwchPoint> pts;
    const auto take = [&pts](const BeamAnalysis& a) {
        pts.insert(pts.end(), a.Diagrams().SwchPoints.begin(), a.Diagrams().SwchPoints.end());
    };
    take(fixedD_);
    take(fixedC_);
    for (const auto& r : partRuns_) take(*r);
    std::stable_sort(pts.begin(), pts.end(), [](const TSwchPoint& p, const TSwchPoint& q) { return p.x < q.x; });
    std::vector<std::pair<std::int32_t, bool>> xs;
    for (const TSwchPoint& p : pts) {
        if (!xs.empty() && xs.back().first == p.x)
            xs.back().second = xs.back().second || p.DrawBeam;
        else
            xs.push_back({p.x, p.DrawBeam});
    }
    hasS_ = FactorsOf(StiffnessOf(section, task.E)).S;
    sg_ = task.FSgn;
    for (const auto& [x, two] : xs) {
        TEnvelopePoint d{x, two, {}, {}}, c{x, two, {}, {}};
        BoundsAt(x, TValueLevel::Design, d.Hi, d.Lo);
        BoundsAt(x, TValueLevel::Characteristic, c.Hi, c.Lo);
        envD_.push_back(d);
        envC_.push_back(c);
    }
    FindExtremes(base);
}

void TCaseAnalysis::BoundsAt(std::int32_t x, TValueLevel level, TEpurValues& hi, TEpurValues& lo) const
{
    const bool design = level == TValueLevel::Design;
    TEpurValues v;
    (design ? fixedD_ : fixedC_).CalcAll(x, v);
    for (int k = 0; k < kEpurCount; ++k) {
        hi[k] = lo[k] = {x, sg_ * v[k].ValueL, sg_ * v[k].ValueR};
    }
    for (std::size_t i = 0; i < partRuns_.size(); ++i) {
        partRuns_[i]->CalcAll(x, v);
        const long double f = design ? partFactor_[i] : 1.0L;
        for (int k = 0; k < epS; ++k)
            for (int side = 0; side < 2; ++side) {
                const long double p = f * (sg_ * Side(v[k], side));
                if (p > 0)
                    Side(hi[k], side) += p;
                else
                    Side(lo[k], side) += p;
            }
    }
    // The resultant stress from the two bounds of sigma and tau together: its
    // largest value is an upper bound, its smallest a lower one.
    for (int side = 0; side < 2; ++side) {
        const long double nHi = Side(hi[epN], side), nLo = Side(lo[epN], side);
        const long double kHi = Side(hi[epK], side), kLo = Side(lo[epK], side);
        Side(hi[epS], side) =
            hasS_ ? Stress(std::max(std::fabs(nHi), std::fabs(nLo)), std::max(std::fabs(kHi), std::fabs(kLo))) : 0;
        Side(lo[epS], side) = hasS_ ? Stress(LeastMagnitude(nLo, nHi), LeastMagnitude(kLo, kHi)) : 0;
    }
}

TEpurValue TCaseAnalysis::Bound(TEpurKind kind, std::int32_t x, bool hi) const
{
    if (!solved_) return {x, 0, 0};
    if (!HasEnvelope()) {
        const BeamAnalysis& a = kind == epP || kind == epU ? characteristic_ : design_;
        TEpurValue v = a.Calc(kind, x);
        if (kind != epS) {
            v.ValueL *= sg_;
            v.ValueR *= sg_;
        }
        return v;
    }
    TEpurValues h, l;
    BoundsAt(x, kind == epP || kind == epU ? TValueLevel::Characteristic : TValueLevel::Design, h, l);
    return hi ? h[kind] : l[kind];
}

void TCaseAnalysis::FindExtremes(const TBeamInput& base)
{
    // Of equal values the first met is kept, as in a single run.
    std::array<Found, kEpurCount> mx{}, mn{};
    for (int k = 0; k < kEpurCount; ++k) {
        const std::vector<TEnvelopePoint>& env = k == epP || k == epU ? envC_ : envD_;
        mx[k] = {{env.front().x, env.front().Hi[k].ValueL}, 0, 0};
        mn[k] = {{env.front().x, env.front().Lo[k].ValueL}, 0, 0};
        for (std::size_t i = 0; i < env.size(); ++i) {
            for (int side = 0; side < (env[i].TwoSides ? 2 : 1); ++side) {
                const long double h = Side(env[i].Hi[k], side), l = Side(env[i].Lo[k], side);
                if (h > mx[k].At.Value) mx[k] = {{env[i].x, h}, i, side};
                if (l < mn[k].At.Value) mn[k] = {{env[i].x, l}, i, side};
            }
        }
        checked_.Extremes[k] = {mx[k].At, mn[k].At};
    }
    checked_.RelDeflMax = {-1, -1.0L};
    for (const TEnvelopePoint& e : envC_) {
        const std::int32_t len = SpanLength(e.x, base.L, base.SupportCoords, true);
        if (len <= 0) continue;
        const long double r = std::max(std::fabs(e.Hi[epP].ValueL), std::fabs(e.Lo[epP].ValueL)) / len;
        if (checked_.RelDeflMax.Value < r) checked_.RelDeflMax = {e.x, r};
    }
    checked_.SwchPoints.clear();
    for (const TEnvelopePoint& e : envD_) checked_.SwchPoints.push_back({e.x, e.TwoSides, false, false, false});

    // The parts whose contribution has the extreme's sign there.
    for (int k = 0; k < kEpurCount; ++k) {
        for (const bool isMax : {true, false}) {
            const Found& f = isMax ? mx[k] : mn[k];
            TGoverning g{static_cast<TEpurKind>(k), isMax, f.At, {}};
            // The resultant stress is governed by sigma's larger bound.
            TEpurKind by = static_cast<TEpurKind>(k);
            bool positive = isMax;
            if (k == epS) {
                by = epN;
                const TEnvelopePoint& e = envD_[f.Point];
                positive = std::fabs(Side(e.Hi[epN], f.SideOf)) >= std::fabs(Side(e.Lo[epN], f.SideOf));
            }
            TEpurValues v;
            for (std::size_t i = 0; i < partRuns_.size(); ++i) {
                partRuns_[i]->CalcAll(f.At.x, v);
                const long double p = sg_ * Side(v[by], f.SideOf);
                if (positive ? p > 0 : p < 0) g.Loaded.push_back(parts_[i]);
            }
            governing_.push_back(std::move(g));
        }
    }
}

}  // namespace beam
