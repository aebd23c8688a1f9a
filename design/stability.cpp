#include "design/stability.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "model/analysis.h"
#include "model/limits.h"
#include "model/msgtext.h"

namespace beam {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Cubic Hermite shape functions on an element of length l at xi in [0, 1]:
// values, first and second derivatives along x.
struct Shape {
    std::array<double, 4> N, D1, D2;
};

Shape ShapeAt(double xi, double l)
{
    const double x2 = xi * xi, x3 = x2 * xi;
    Shape s;
    s.N = {1 - 3 * x2 + 2 * x3, l * (xi - 2 * x2 + x3), 3 * x2 - 2 * x3, l * (-x2 + x3)};
    s.D1 = {(-6 * xi + 6 * x2) / l, 1 - 4 * xi + 3 * x2, (6 * xi - 6 * x2) / l, -2 * xi + 3 * x2};
    s.D2 = {(-6 + 12 * xi) / (l * l), (-4 + 6 * xi) / l, (6 - 12 * xi) / (l * l), (-2 + 6 * xi) / l};
    return s;
}

// Four-point Gauss rule on [0, 1]: exact for the degree-6 products of two cubics.
constexpr std::array<double, 4> kGaussX = {0.0694318442029737, 0.3300094782075719, 0.6699905217924281,
                                           0.9305681557970263};
constexpr std::array<double, 4> kGaussW = {0.1739274225687269, 0.3260725774312731, 0.3260725774312731,
                                           0.1739274225687269};

// Per node: lateral displacement u, its slope u', twist phi, its rate phi'.
constexpr int kNodeDofs = 4;
int UDof(int node, int k) { return kNodeDofs * node + k; }      // k = 0, 1
int PhiDof(int node, int k) { return kNodeDofs * node + 2 + k; }  // k = 0, 1

long double DistAt(const TLtbDistLoad& q, long double x)
{
    if (x < q.xn || x > q.xk) return 0;
    if (q.xk <= q.xn) return q.qn;
    return q.qn + (q.qk - q.qn) * (x - q.xn) / (q.xk - q.xn);
}

}  // namespace

// Torsion constant of a rolled I-section with root fillets:
//   It = 2/3·b·tf³ + (h − 2·tf)·tw³/3 + 2·α1·D1⁴ − 0,420·tf⁴,
//   α1 = −0,042 + 0,2204·tw/tf + 0,1355·R/tf − 0,0865·R·tw/tf² − 0,0725·tw²/tf²,
//   D1 = ((tf + R)² + (R + 0,25·tw)·tw) / (2·R + tf),
// the flanges and web as rectangles with a junction term for the fillets, as in
// the section-formula module of the metku package (PyPI metku 0.1.5,
// metku/sections/steel/isection_formulas.py, function It). Sloped flanges are
// taken with their mean thickness.
//
// Several shipped sections have root radii up to 2,2·tf, where the junction
// term would give up to 1,7 times the rectangles' value; no published value
// for such a section was found to confirm it, so the radius is taken at most
// tf: a smaller It, on the safe side.
long double TorsionConstantI(long double h, long double b, long double tf, long double tw, long double rootRadius)
{
    const long double R = std::min(rootRadius, tf);
    const long double a1 = -0.042L + 0.2204L * tw / tf + 0.1355L * R / tf - 0.0865L * R * tw / (tf * tf) -
        0.0725L * tw * tw / (tf * tf);
    const long double d1 = ((tf + R) * (tf + R) + (R + 0.25L * tw) * tw) / (2 * R + tf);
    return 2.0L / 3.0L * b * tf * tf * tf + (h - 2 * tf) * tw * tw * tw / 3.0L + 2 * a1 * std::pow(d1, 4.0L) -
        0.420L * std::pow(tf, 4.0L);
}

// phi_b = phi_1 up to 0,85, else 0,68 + 0,21·phi_1 but not above 1.
long double PhiB(long double phi1)
{
    if (phi1 <= 0.85L) return phi1;
    return std::min(1.0L, 0.68L + 0.21L * phi1);
}

TLtbStiffness LtbStiffnessOf(const TS& el, std::int32_t E)
{
    const TWeakAxis& w = el.Weak;
    const long double k = el.Doubled ? 2 : 1;
    const long double e = E;
    const long double g = e / kShearModulusDivisor;
    const long double iy = w.Iy.Value() * 1e4L;  // cm4 -> mm4
    const long double hf = w.h.Value() - w.tf.Value();
    TLtbStiffness s;
    s.EIy = k * e * iy;
    s.GIt = k * g * w.It.Value() * 1e4L;
    s.EIw = k * e * iy * hf * hf / 4;  // Iw = Iy·hf²/4 of a doubly symmetric I-section
    return s;
}

std::vector<TLtbPart> LateralParts(std::int32_t L, TEndFixing left, TEndFixing right,
                                   const std::vector<std::int32_t>& supports, const TLateralRestraint& restraint)
{
    std::set<std::int32_t> held(supports.begin(), supports.end());
    if (left != TEndFixing::efFree) held.insert(0);
    if (right != TEndFixing::efFree) held.insert(L);
    if (restraint.Kind == TRestraintKind::AtPoints)
        for (const std::int32_t p : restraint.Points)
            if (p > 0 && p < L) held.insert(p);
    std::vector<TLtbPart> parts;
    if (held.empty()) return parts;
    if (*held.begin() > 0) parts.push_back({0, *held.begin(), true, false});
    for (auto it = held.begin(); std::next(it) != held.end(); ++it) parts.push_back({*it, *std::next(it), false, false});
    if (*held.rbegin() < L) parts.push_back({*held.rbegin(), L, false, true});
    return parts;
}

// Energy of the buckled shape (u lateral, phi twist):
//   ½∫(EIy·u''² + EIw·φ''² + GIt·φ'²) + λ·[∫M·u''·φ − ½∫q·e·φ² − ½ΣP·e·φ²],
// with e the load height above the shear centre. The first part is K, the
// bracket G; the part buckles at the smallest λ > 0 with (K + λ·G)·d = 0.
long double CriticalLoadFactor(const TLtbStiffness& s, const TLtbPart& part, const TMomentAt& moment,
                               const TLtbLoads& loads, long double loadHeight, int elements)
{
    const double a = part.A, b = part.B;
    if (!(b > a) || elements < 1) return kInf;
    // Nodes: a uniform mesh plus the point forces inside the part, where the
    // moment has its kinks, unless there are so many that the mesh would grow
    // without need (the Gauss points then follow the kinks closely enough).
    std::set<double> xs;
    for (int i = 0; i <= elements; ++i) xs.insert(a + (b - a) * i / elements);
    std::vector<const TLtbForce*> forces;
    for (const TLtbForce& f : loads.Forces)
        if (f.x >= a && f.x <= b) forces.push_back(&f);
    if (forces.size() <= static_cast<std::size_t>(2 * elements))
        for (const TLtbForce* f : forces) xs.insert(static_cast<double>(f->x));
    std::vector<const TLtbDistLoad*> dist;
    for (const TLtbDistLoad& d : loads.Dist)
        if (d.xk >= a && d.xn <= b) dist.push_back(&d);
    const std::vector<double> nodes(xs.begin(), xs.end());
    const int nNodes = static_cast<int>(nodes.size());
    const int n = kNodeDofs * nNodes;
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n, n);
    Eigen::MatrixXd G = Eigen::MatrixXd::Zero(n, n);
    const double eiy = static_cast<double>(s.EIy), eiw = static_cast<double>(s.EIw), git = static_cast<double>(s.GIt);
    const double e = static_cast<double>(loadHeight);

    for (int el = 0; el + 1 < nNodes; ++el) {
        const double x0 = nodes[static_cast<std::size_t>(el)];
        const double l = nodes[static_cast<std::size_t>(el) + 1] - x0;
        std::array<int, 4> u{}, p{};
        for (int k = 0; k < 2; ++k) {
            u[static_cast<std::size_t>(k)] = UDof(el, k);
            u[static_cast<std::size_t>(k) + 2] = UDof(el + 1, k);
            p[static_cast<std::size_t>(k)] = PhiDof(el, k);
            p[static_cast<std::size_t>(k) + 2] = PhiDof(el + 1, k);
        }
        for (std::size_t g = 0; g < kGaussX.size(); ++g) {
            const Shape sh = ShapeAt(kGaussX[g], l);
            const double w = kGaussW[g] * l;
            const double x = x0 + kGaussX[g] * l;
            const double m = static_cast<double>(moment(x)) * 1e6;  // kN·m -> N·mm
            double q = 0;                                            // kN/m = N/mm
            for (const TLtbDistLoad* d : dist) q += static_cast<double>(DistAt(*d, x));
            for (std::size_t i = 0; i < 4; ++i) {
                for (std::size_t j = 0; j < 4; ++j) {
                    K(u[i], u[j]) += w * eiy * sh.D2[i] * sh.D2[j];
                    K(p[i], p[j]) += w * (eiw * sh.D2[i] * sh.D2[j] + git * sh.D1[i] * sh.D1[j]);
                    G(u[i], p[j]) += w * m * sh.D2[i] * sh.N[j];
                    G(p[j], u[i]) += w * m * sh.D2[i] * sh.N[j];
                    G(p[i], p[j]) -= w * q * e * sh.N[i] * sh.N[j];
                }
            }
        }
    }
    // A point force at its place in its element: -P·e·φ(x)² with φ from the shape functions.
    for (const TLtbForce* f : forces) {
        const double x = static_cast<double>(f->x);
        const auto it = std::upper_bound(nodes.begin(), nodes.end(), x);
        const int el = std::clamp(static_cast<int>(it - nodes.begin()) - 1, 0, nNodes - 2);
        const double x0 = nodes[static_cast<std::size_t>(el)];
        const double l = nodes[static_cast<std::size_t>(el) + 1] - x0;
        const Shape sh = ShapeAt(std::clamp((x - x0) / l, 0.0, 1.0), l);
        const std::array<int, 4> p{PhiDof(el, 0), PhiDof(el, 1), PhiDof(el + 1, 0), PhiDof(el + 1, 1)};
        const double pe = static_cast<double>(f->P) * 1e3 * e;  // kN -> N
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = 0; j < 4; ++j) G(p[i], p[j]) -= pe * sh.N[i] * sh.N[j];
    }

    // Fork supports: no lateral displacement and no twist; the end of a
    // cantilever opposite its free end is built in.
    std::vector<bool> fixed(static_cast<std::size_t>(n), false);
    const auto hold = [&](int node, bool builtIn) {
        fixed[static_cast<std::size_t>(UDof(node, 0))] = true;
        fixed[static_cast<std::size_t>(PhiDof(node, 0))] = true;
        if (builtIn) {
            fixed[static_cast<std::size_t>(UDof(node, 1))] = true;
            fixed[static_cast<std::size_t>(PhiDof(node, 1))] = true;
        }
    };
    if (!part.FreeA) hold(0, part.FreeB);
    if (!part.FreeB) hold(nNodes - 1, part.FreeA);
    std::vector<int> keep;
    for (int i = 0; i < n; ++i)
        if (!fixed[static_cast<std::size_t>(i)]) keep.push_back(i);
    const int m = static_cast<int>(keep.size());
    Eigen::MatrixXd Kr(m, m), Gr(m, m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            Kr(i, j) = K(keep[static_cast<std::size_t>(i)], keep[static_cast<std::size_t>(j)]);
            Gr(i, j) = G(keep[static_cast<std::size_t>(i)], keep[static_cast<std::size_t>(j)]);
        }
    if (Gr.cwiseAbs().maxCoeff() == 0) return kInf;
    // K is positive definite once held: solve G·d = mu·K·d, lambda = -1/mu.
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(Gr, Kr, Eigen::EigenvaluesOnly);
    if (solver.info() != Eigen::Success) return kInf;
    const double muMin = solver.eigenvalues().minCoeff();
    if (!(muMin < 0)) return kInf;
    return -1.0L / muMin;
}

bool TStabilityCheck::OK() const
{
    if (What != Status::Checked) return true;
    return std::all_of(Parts.begin(), Parts.end(), [](const TStabilityPart& p) { return p.OK; });
}

TStabilityCheck CheckStability(const TStabilityInput& in)
{
    TStabilityCheck c;
    if (in.Restraint.Kind == TRestraintKind::Continuous) {
        c.What = TStabilityCheck::Status::NotNeeded;
        c.Reason = kStabilityNotNeeded;
        return c;
    }
    c.What = TStabilityCheck::Status::NotChecked;
    const TWeakAxis& w = in.Section.Weak;
    if (w.IsChannel()) {
        c.Reason = kStabilityChannel;
        return c;
    }
    if (!w.Has() || in.Section.Wx.raw <= 0) {
        c.Reason = kStabilityNoData;
        return c;
    }
    if (in.Ry <= 0) {
        c.Reason = kStabilityNoRy;
        return c;
    }
    c.What = TStabilityCheck::Status::Checked;
    const TLtbStiffness s = LtbStiffnessOf(in.Section, in.E);
    const long double half = w.h.Value() / 2;
    const long double height = in.Restraint.Level == TLoadLevel::Upper ? half
        : in.Restraint.Level == TLoadLevel::Lower                      ? -half
                                                                       : 0;
    const long double wxRy = in.Section.Wx.Value() * in.Ry / 1000;  // cm3·MPa -> kN·m
    const long double limit = wxRy * in.gC.Value();
    for (const TLtbPart& part : LateralParts(in.L, in.Left, in.Right, in.Supports, in.Restraint)) {
        TStabilityPart r;
        r.Part = part;
        // The largest |M| over a fine sampling, the ends and the point loads.
        std::vector<long double> xs;
        constexpr int kSamples = 400;
        for (int i = 0; i <= kSamples; ++i) xs.push_back(part.A + (part.B - part.A) * static_cast<long double>(i) / kSamples);
        for (const TLtbForce& f : in.Loads.Forces)
            if (f.x >= part.A && f.x <= part.B) xs.push_back(f.x);
        for (const long double x : xs) {
            const long double m = std::fabs(in.Moment(x));
            if (m > r.M) {
                r.M = m;
                r.XM = x;
            }
        }
        const long double factor = CriticalLoadFactor(s, part, in.Moment, in.Loads, height, in.Elements);
        r.Mcr = std::isinf(factor) || r.M <= kZeroEps ? kInf : factor * r.M;
        r.Phi1 = std::isinf(r.Mcr) ? kInf : r.Mcr / wxRy;
        r.PhiB = PhiB(r.Phi1);
        r.Ratio = r.M <= kZeroEps ? 0 : r.M / (r.PhiB * limit);
        r.OK = r.Ratio <= 1;
        c.Ratio = std::max(c.Ratio, r.Ratio);
        c.Parts.push_back(r);
    }
    return c;
}

std::string ReadRestraintPoints(std::string_view text, const Units& u, std::int32_t L,
                                std::vector<std::int32_t>& out)
{
    std::set<std::int32_t> points;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        std::string item(text.substr(start, end - start));
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        start = end + 1;
        if (item.empty()) continue;
        std::int32_t mm = 0;
        try {
            mm = u.CoordToMM(item);
        } catch (const std::exception&) {
            return QuotedForMessage(item) + " - не число!";
        }
        if (mm <= 0 || mm >= L)
            return "Точка закрепления " + item + " " + u.edL.txt + " должна быть внутри балки (0 < x < " +
                u.MMToStr(L) + " " + u.edL.txt + ")!";
        points.insert(mm);
        // Each point adds a part to the check: a limit as for the supports.
        if (points.size() > static_cast<std::size_t>(kMaxRestraintPoints))
            return "Точек закрепления больше " + std::to_string(kMaxRestraintPoints) + "!";
    }
    if (points.empty()) return "Не задано ни одной точки закрепления!";
    out.assign(points.begin(), points.end());
    return {};
}

std::string RestraintPointsText(const std::vector<std::int32_t>& points, const Units& u)
{
    std::string text;
    for (const std::int32_t p : points) text += (text.empty() ? "" : "; ") + u.MMToStr(p);
    return text;
}

TStabilityInput StabilityInputOf(const BeamAnalysis& analysis, const TLateralRestraint& restraint, std::int32_t ry,
                                 Currency gC)
{
    TStabilityInput in;
    const TBeamInput& bi = analysis.Input();
    in.Section = analysis.Section();
    in.E = bi.E;
    in.L = bi.L;
    in.Left = bi.LeftFix;
    in.Right = bi.RightFix;
    in.Supports = bi.SupportCoords;
    in.Restraint = restraint;
    in.Ry = ry;
    in.gC = gC;
    const long double down = -static_cast<long double>(bi.FSgn);  // a value times this is downward
    for (const TFM& f : analysis.ForceLoads()) in.Loads.Forces.push_back({static_cast<long double>(f.x), down * f.Value});
    for (const TQ& q : analysis.DistLoads())
        in.Loads.Dist.push_back(
            {static_cast<long double>(q.xn), static_cast<long double>(q.xk), down * q.ValueN, down * q.ValueK});
    const BeamAnalysis* a = &analysis;
    const std::int32_t L = bi.L;
    in.Moment = [a, L](long double x) {
        const auto xi = static_cast<std::int32_t>(std::clamp<long double>(std::nearbyint(x), 0, L));
        const TEpurValue v = a->CalcM(xi);
        return std::fabs(v.ValueL) > std::fabs(v.ValueR) ? v.ValueL : v.ValueR;
    };
    return in;
}

}  // namespace beam
