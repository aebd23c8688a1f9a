#include "design/stability.h"

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
constexpr int kGauss = 4;

// Per node: lateral displacement u, its slope u', twist phi, its rate phi'.
// Element el holds the global dofs 4·el .. 4·el + 7 in this order.
constexpr int kNodeDofs = 4;
constexpr std::array<int, 4> kU = {0, 1, 4, 5};
constexpr std::array<int, 4> kPhi = {2, 3, 6, 7};

long double DistAt(const TLtbDistLoad& q, long double x)
{
    if (x < q.xn || x > q.xk) return 0;
    if (q.xk <= q.xn) return q.qn;
    return q.qn + (q.qk - q.qn) * (x - q.xn) / (q.xk - q.xn);
}

// One group of loads as the model reads them: the moment (N·mm) and q·e (N)
// at the Gauss points, and the point forces' P·e (N·mm) at their places.
struct Sampled {
    std::vector<double> m, qe;
    std::vector<std::pair<double, double>> pe;
    void Add(const Sampled& o)
    {
        for (std::size_t i = 0; i < m.size(); ++i) {
            m[i] += o.m[i];
            qe[i] += o.qe[i];
        }
        pe.insert(pe.end(), o.pe.begin(), o.pe.end());
    }
};

// The whole beam's lateral-torsional model: the energy of the buckled shape
// (u lateral, phi twist)
//   ½∫(EIy·u''² + EIw·φ''² + GIt·φ'²) + λ·[∫M·u''·φ − ½∫q·e·φ² − ½ΣP·e·φ²],
// the first part K, the bracket G; the beam buckles at the smallest λ > 0
// with (K + λ·G)·d = 0. K is kept factorised for every load group asked.
class LtbModel {
public:
    // False when K is singular (the beam is not held sideways).
    bool Build(const TLtbStiffness& s, const TLtbHold& hold, const std::vector<long double>& loadPoints, int elements);
    Sampled Sample(const TMomentAt& moment, const TLtbLoads& loads) const;
    // The smallest positive λ for the loads; its mode is kept.
    long double Factor(const Sampled& loads);
    // dᵀ·(−G)·d of other loads on the last mode: positive where they push it further.
    double Work(const Sampled& loads) const;

private:
    void Mesh(const TLtbHold& hold, const std::vector<long double>& loadPoints, int elements);
    int ElementOf(double x) const;
    void AssembleB(const Sampled& loads);
    void Op(const Eigen::VectorXd& x, Eigen::VectorXd& y) const;
    double QuadraticG(const Sampled& loads, const Eigen::VectorXd& full) const;

    const Shape& ShapeOf(std::size_t el, std::size_t g) const { return shapes_[kGauss * el + g]; }

    std::vector<double> nodes_;
    std::vector<Shape> shapes_;  // per element and Gauss point
    std::vector<int> free_;      // global dof -> row of the held system, -1 when held
    int n_ = 0;
    Eigen::SparseMatrix<double> K_, B_;
    std::vector<std::array<int, 64>> pos_;  // per element: where (i, j) is in the values, -1 when held
    Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>> llt_;
    Eigen::MatrixXd V_;     // Lanczos basis, reused
    Eigen::VectorXd mode_;  // the last mode, every global dof
};

void LtbModel::Mesh(const TLtbHold& hold, const std::vector<long double>& loadPoints, int elements)
{
    // Intervals between the forks and the ends; in each a uniform mesh cut
    // at the hinges and the load points, unless there are so many of these
    // that the mesh would grow without need (the Gauss points follow them).
    std::vector<double> bounds{static_cast<double>(hold.A), static_cast<double>(hold.B)};
    for (const std::int32_t f : hold.Forks)
        if (f > hold.A && f < hold.B) bounds.push_back(f);
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    nodes_.assign(1, bounds.front());
    std::vector<double> keys;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const double a = bounds[k], b = bounds[k + 1];
        keys.clear();
        for (const long double x : loadPoints)
            if (x > a && x < b) keys.push_back(static_cast<double>(x));
        if (keys.size() > static_cast<std::size_t>(2 * elements)) keys.clear();
        for (const std::int32_t x : hold.Nodes)
            if (x > a && x < b) keys.push_back(x);
        keys.push_back(b);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        double from = a;
        for (const double to : keys) {
            const int ne = std::max(1, static_cast<int>(std::ceil(elements * (to - from) / (b - a) - 1e-9)));
            for (int i = 1; i < ne; ++i) nodes_.push_back(from + (to - from) * i / ne);
            nodes_.push_back(to);
            from = to;
        }
    }
}

int LtbModel::ElementOf(double x) const
{
    const auto it = std::upper_bound(nodes_.begin(), nodes_.end(), x);
    return std::clamp(static_cast<int>(it - nodes_.begin()) - 1, 0, static_cast<int>(nodes_.size()) - 2);
}

bool LtbModel::Build(const TLtbStiffness& s, const TLtbHold& hold, const std::vector<long double>& loadPoints,
                     int elements)
{
    if (hold.B <= hold.A || elements < 1) return false;
    Mesh(hold, loadPoints, elements);
    const int nNodes = static_cast<int>(nodes_.size());
    const int nEl = nNodes - 1;
    const int all = kNodeDofs * nNodes;
    std::vector<bool> held(static_cast<std::size_t>(all), false);
    const auto fix = [&](double x, bool builtIn) {
        const auto node = static_cast<std::size_t>(std::lower_bound(nodes_.begin(), nodes_.end(), x) - nodes_.begin());
        held[kNodeDofs * node] = held[kNodeDofs * node + 2] = true;
        if (builtIn) held[kNodeDofs * node + 1] = held[kNodeDofs * node + 3] = true;
    };
    for (const std::int32_t f : hold.Forks)
        if (f >= hold.A && f <= hold.B) fix(f, false);
    if (hold.BuiltInA) fix(hold.A, true);
    if (hold.BuiltInB) fix(hold.B, true);
    free_.assign(static_cast<std::size_t>(all), -1);
    n_ = 0;
    for (int i = 0; i < all; ++i)
        if (!held[static_cast<std::size_t>(i)]) free_[static_cast<std::size_t>(i)] = n_++;
    if (n_ == 0) return false;

    // The pattern: every pair of an element's free dofs, both triangles.
    std::vector<Eigen::Triplet<double>> pattern;
    pattern.reserve(static_cast<std::size_t>(64 * nEl));
    for (int el = 0; el < nEl; ++el)
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const int r = free_[static_cast<std::size_t>(kNodeDofs * el + i)];
                const int c = free_[static_cast<std::size_t>(kNodeDofs * el + j)];
                if (r >= 0 && c >= 0) pattern.emplace_back(r, c, 0.0);
            }
    K_.resize(n_, n_);
    K_.setFromTriplets(pattern.begin(), pattern.end());
    K_.makeCompressed();
    pos_.assign(static_cast<std::size_t>(nEl), {});
    for (int el = 0; el < nEl; ++el)
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const int r = free_[static_cast<std::size_t>(kNodeDofs * el + i)];
                const int c = free_[static_cast<std::size_t>(kNodeDofs * el + j)];
                int p = -1;
                if (r >= 0 && c >= 0) {
                    const int* first = K_.innerIndexPtr() + K_.outerIndexPtr()[c];
                    const int* last = K_.innerIndexPtr() + K_.outerIndexPtr()[c + 1];
                    p = static_cast<int>(std::lower_bound(first, last, r) - K_.innerIndexPtr());
                }
                pos_[static_cast<std::size_t>(el)][static_cast<std::size_t>(8 * i + j)] = p;
            }
    B_ = K_;

    const double eiy = static_cast<double>(s.EIy), eiw = static_cast<double>(s.EIw), git = static_cast<double>(s.GIt);
    double* k = K_.valuePtr();
    shapes_.resize(static_cast<std::size_t>(kGauss * nEl));
    for (int el = 0; el < nEl; ++el) {
        const double l = nodes_[static_cast<std::size_t>(el) + 1] - nodes_[static_cast<std::size_t>(el)];
        const auto& at = pos_[static_cast<std::size_t>(el)];
        for (int g = 0; g < kGauss; ++g) {
            const Shape& sh = shapes_[static_cast<std::size_t>(kGauss * el + g)] =
                ShapeAt(kGaussX[static_cast<std::size_t>(g)], l);
            const double w = kGaussW[static_cast<std::size_t>(g)] * l;
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = 0; j < 4; ++j) {
                    const int pu = at[static_cast<std::size_t>(8 * kU[i] + kU[j])];
                    if (pu >= 0) k[pu] += w * eiy * sh.D2[i] * sh.D2[j];
                    const int pp = at[static_cast<std::size_t>(8 * kPhi[i] + kPhi[j])];
                    if (pp >= 0) k[pp] += w * (eiw * sh.D2[i] * sh.D2[j] + git * sh.D1[i] * sh.D1[j]);
                }
        }
    }
    llt_.compute(K_);
    return llt_.info() == Eigen::Success;
}

Sampled LtbModel::Sample(const TMomentAt& moment, const TLtbLoads& loads) const
{
    Sampled s;
    if (nodes_.size() < 2) return s;  // not built
    const std::size_t nEl = nodes_.size() - 1;
    s.m.resize(kGauss * nEl);
    s.qe.assign(kGauss * nEl, 0.0);
    for (std::size_t el = 0; el < nEl; ++el) {
        const double x0 = nodes_[el], l = nodes_[el + 1] - x0;
        for (std::size_t g = 0; g < kGauss; ++g) {
            const double x = x0 + kGaussX[g] * l;
            s.m[kGauss * el + g] = static_cast<double>(moment(x)) * 1e6;  // kN·m -> N·mm
            double qe = 0;                                                // kN/m = N/mm, times mm
            for (const TLtbDistLoad& d : loads.Dist)
                if (d.e != 0) qe += static_cast<double>(DistAt(d, x) * d.e);
            s.qe[kGauss * el + g] = qe;
        }
    }
    for (const TLtbForce& f : loads.Forces)
        if (f.e != 0 && f.P != 0 && f.x >= nodes_.front() && f.x <= nodes_.back())
            s.pe.emplace_back(static_cast<double>(f.x), static_cast<double>(f.P * 1e3L * f.e));  // kN -> N
    return s;
}

void LtbModel::AssembleB(const Sampled& loads)
{
    // B = −G.
    double* b = B_.valuePtr();
    std::fill(b, b + B_.nonZeros(), 0.0);
    const std::size_t nEl = nodes_.size() - 1;
    for (std::size_t el = 0; el < nEl; ++el) {
        const double l = nodes_[el + 1] - nodes_[el];
        const auto& at = pos_[el];
        for (std::size_t g = 0; g < kGauss; ++g) {
            const double m = loads.m[kGauss * el + g], qe = loads.qe[kGauss * el + g];
            if (m == 0 && qe == 0) continue;
            const Shape& sh = ShapeOf(el, g);
            const double w = kGaussW[g] * l;
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = 0; j < 4; ++j) {
                    const double mu = w * m * sh.D2[i] * sh.N[j];
                    const int up = at[static_cast<std::size_t>(8 * kU[i] + kPhi[j])];
                    if (up >= 0) b[up] -= mu;
                    const int pu = at[static_cast<std::size_t>(8 * kPhi[j] + kU[i])];
                    if (pu >= 0) b[pu] -= mu;
                    const int pp = at[static_cast<std::size_t>(8 * kPhi[i] + kPhi[j])];
                    if (pp >= 0) b[pp] += w * qe * sh.N[i] * sh.N[j];
                }
        }
    }
    // A point force at its place in its element, φ from the shape functions.
    for (const auto& [x, pe] : loads.pe) {
        const int el = ElementOf(x);
        const double x0 = nodes_[static_cast<std::size_t>(el)];
        const double l = nodes_[static_cast<std::size_t>(el) + 1] - x0;
        const Shape sh = ShapeAt(std::clamp((x - x0) / l, 0.0, 1.0), l);
        const auto& at = pos_[static_cast<std::size_t>(el)];
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = 0; j < 4; ++j) {
                const int pp = at[static_cast<std::size_t>(8 * kPhi[i] + kPhi[j])];
                if (pp >= 0) b[pp] += pe * sh.N[i] * sh.N[j];
            }
    }
}

// y = L⁻¹·B·L⁻ᵀ·x with K = L·Lᵀ: its eigenvalues are 1/λ.
void LtbModel::Op(const Eigen::VectorXd& x, Eigen::VectorXd& y) const
{
    Eigen::VectorXd t = x;
    llt_.matrixU().solveInPlace(t);
    y.noalias() = B_ * t;
    llt_.matrixL().solveInPlace(y);
}

long double LtbModel::Factor(const Sampled& loads)
{
    AssembleB(loads);
    if (B_.nonZeros() == 0 ||
        Eigen::Map<const Eigen::VectorXd>(B_.valuePtr(), B_.nonZeros()).cwiseAbs().maxCoeff() == 0)
        return kInf;
    // Lanczos with full reorthogonalisation: the largest eigenvalue 1/λ of
    // L⁻¹·B·L⁻ᵀ converges first, from a fixed pseudo-random start.
    const int mMax = std::min(n_, 160);
    if (V_.rows() != n_ || V_.cols() < mMax) V_.resize(n_, mMax);
    Eigen::VectorXd v(n_), w(n_);
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < n_; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        v[i] = static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5;
    }
    v.normalize();
    std::vector<double> alpha, beta;
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> tri;
    double theta = 0, rho = 0, previous = -1;
    int m = 0;
    for (int j = 0; j < mMax; ++j) {
        V_.col(j) = v;
        m = j + 1;
        Op(v, w);
        const double a = v.dot(w);
        alpha.push_back(a);
        w.noalias() -= V_.leftCols(m) * (V_.leftCols(m).transpose() * w);
        const double b = w.norm();
        const bool last = j + 1 == mMax;
        if (!last && b > 0 && (m < 6 || m % 3 != 0)) {
            beta.push_back(b);
            v = w / b;
            continue;
        }
        const Eigen::Map<const Eigen::VectorXd> d(alpha.data(), m);
        const Eigen::Map<const Eigen::VectorXd> e(beta.data(), m - 1);
        tri.computeFromTridiagonal(d, e, Eigen::ComputeEigenvectors);
        theta = tri.eigenvalues()[m - 1];
        rho = std::max(std::fabs(tri.eigenvalues()[0]), std::fabs(theta));
        const double residual = b * std::fabs(tri.eigenvectors()(m - 1, m - 1));
        const bool broke = b <= 1e-13 * rho;
        const bool converged = residual <= 1e-7 * rho || (m >= 12 && theta - previous <= 1e-13 * rho);
        if (last || broke || converged) break;
        previous = theta;
        beta.push_back(b);
        v = w / b;
    }
    if (!(rho > 0) || !(theta > 1e-12 * rho)) return kInf;
    Eigen::VectorXd y = V_.leftCols(m) * tri.eigenvectors().col(m - 1);
    llt_.matrixU().solveInPlace(y);
    mode_.setZero(static_cast<Eigen::Index>(free_.size()));
    for (std::size_t i = 0; i < free_.size(); ++i)
        if (free_[i] >= 0) mode_[static_cast<Eigen::Index>(i)] = y[free_[i]];
    return 1.0L / theta;
}

double LtbModel::Work(const Sampled& loads) const
{
    if (mode_.size() == 0) return 0;
    double work = 0;
    const std::size_t nEl = nodes_.size() - 1;
    const auto at = [this](std::size_t el, int local) {
        return mode_[static_cast<Eigen::Index>(kNodeDofs * el) + local];
    };
    const auto phiAt = [&](std::size_t el, const Shape& sh) {
        double phi = 0;
        for (std::size_t i = 0; i < 4; ++i) phi += sh.N[i] * at(el, kPhi[i]);
        return phi;
    };
    for (std::size_t el = 0; el < nEl; ++el) {
        const double l = nodes_[el + 1] - nodes_[el];
        for (std::size_t g = 0; g < kGauss; ++g) {
            const double m = loads.m[kGauss * el + g], qe = loads.qe[kGauss * el + g];
            if (m == 0 && qe == 0) continue;
            const Shape& sh = ShapeOf(el, g);
            double u2 = 0;
            for (std::size_t i = 0; i < 4; ++i) u2 += sh.D2[i] * at(el, kU[i]);
            const double phi = phiAt(el, sh);
            work += kGaussW[g] * l * (-2 * m * u2 * phi + qe * phi * phi);
        }
    }
    for (const auto& [x, pe] : loads.pe) {
        const int el = ElementOf(x);
        const double x0 = nodes_[static_cast<std::size_t>(el)];
        const double l = nodes_[static_cast<std::size_t>(el) + 1] - x0;
        const double phi = phiAt(static_cast<std::size_t>(el), ShapeAt(std::clamp((x - x0) / l, 0.0, 1.0), l));
        work += pe * phi * phi;
    }
    return work;
}

std::vector<long double> LoadPoints(const TLtbLoads& loads)
{
    std::vector<long double> xs;
    for (const TLtbForce& f : loads.Forces) xs.push_back(f.x);
    for (const TLtbDistLoad& d : loads.Dist) {
        xs.push_back(d.xn);
        xs.push_back(d.xk);
    }
    xs.insert(xs.end(), loads.Jumps.begin(), loads.Jumps.end());
    return xs;
}

}  // namespace

// Torsion constant of a rolled I-section with root fillets:
//   It = 2/3·b·tf³ + (h − 2·tf)·tw³/3 + 2·α1·D1⁴ − 0,420·tf⁴,
//   α1 = −0,042 + 0,2204·tw/tf + 0,1355·R/tf − 0,0865·R·tw/tf² − 0,0725·tw²/tf²,
//   D1 = ((tf + R)² + (R + 0,25·tw)·tw) / (2·R + tf),
// the flanges and web as rectangles with a junction term for the fillets, as in
// the section-formula module of the metku package (PyPI metku 0.1.5,
// metku/sections/steel/isection_formulas.py, function It). Sloped flanges are
// taken with their mean thickness; the root radius as the catalogue gives it.
long double TorsionConstantI(long double h, long double b, long double tf, long double tw, long double rootRadius)
{
    const long double R = rootRadius;
    const long double a1 =
        -0.042L + 0.2204L * tw / tf + 0.1355L * R / tf - 0.0865L * R * tw / (tf * tf) - 0.0725L * tw * tw / (tf * tf);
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
    for (auto it = held.begin(); std::next(it) != held.end(); ++it)
        parts.push_back({*it, *std::next(it), false, false});
    if (*held.rbegin() < L) parts.push_back({*held.rbegin(), L, false, true});
    return parts;
}

TLtbHold LateralHold(std::int32_t L, TEndFixing left, TEndFixing right, const std::vector<std::int32_t>& supports,
                     const std::vector<TLtbPart>& parts)
{
    TLtbHold h;
    h.A = 0;
    h.B = L;
    for (const TLtbPart& p : parts) {
        if (!p.FreeA) h.Forks.push_back(p.A);
        if (!p.FreeB) h.Forks.push_back(p.B);
    }
    std::sort(h.Forks.begin(), h.Forks.end());
    h.Forks.erase(std::unique(h.Forks.begin(), h.Forks.end()), h.Forks.end());
    const bool inner = std::any_of(supports.begin(), supports.end(), [L](std::int32_t x) { return x > 0 && x < L; });
    const bool freeA = !parts.empty() && parts.front().FreeA, freeB = !parts.empty() && parts.back().FreeB;
    h.BuiltInA = left == TEndFixing::efClamped && freeB && !inner;
    h.BuiltInB = right == TEndFixing::efClamped && freeA && !inner;
    return h;
}

long double CriticalLoadFactor(const TLtbStiffness& s, const TLtbHold& hold, const TMomentAt& moment,
                               const TLtbLoads& loads, int elements)
{
    LtbModel model;
    if (!model.Build(s, hold, LoadPoints(loads), elements)) return 0;
    return model.Factor(model.Sample(moment, loads));
}

bool TStabilityCheck::OK() const
{
    if (What != Status::Checked) return true;
    return std::all_of(Parts.begin(), Parts.end(), [](const TStabilityPart& p) { return p.OK; });
}

namespace {

// The design moments of the load groups at the points where each part's
// largest |M| is looked for: the ends, a sampling, the point loads; the
// largest is then refined between its neighbours.
struct PartSamples {
    std::vector<long double> x;                  // ascending
    std::vector<long double> base;               // per point
    std::vector<std::vector<long double>> span;  // per span load, per point
};

PartSamples SamplePart(const TLtbPart& part, const TStabilityInput& in)
{
    PartSamples p;
    constexpr int kSamples = 48;
    for (int i = 0; i <= kSamples; ++i)
        p.x.push_back(part.A + (part.B - part.A) * static_cast<long double>(i) / kSamples);
    const auto take = [&](const TLtbLoads& loads) {
        for (const TLtbForce& f : loads.Forces)
            if (f.x > part.A && f.x < part.B) p.x.push_back(f.x);
        for (const long double x : loads.Jumps)
            if (x > part.A && x < part.B) p.x.push_back(x);
    };
    take(in.Loads);
    for (const TLtbSpanLoad& s : in.BySpan) take(s.Loads);
    std::sort(p.x.begin(), p.x.end());
    p.x.erase(std::unique(p.x.begin(), p.x.end()), p.x.end());
    for (const long double x : p.x) p.base.push_back(in.Moment(x));
    for (const TLtbSpanLoad& s : in.BySpan) {
        p.span.emplace_back();
        for (const long double x : p.x) p.span.back().push_back(s.Moment(x));
    }
    return p;
}

using Arrangement = std::vector<bool>;  // per span load: on

}  // namespace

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
    const std::vector<TLtbPart> parts = LateralParts(in.L, in.Left, in.Right, in.Supports, in.Restraint);
    if (parts.empty()) return c;
    TLtbHold hold = LateralHold(in.L, in.Left, in.Right, in.Supports, parts);
    hold.Nodes = in.Hinges;
    std::vector<long double> points = LoadPoints(in.Loads);
    for (const TLtbSpanLoad& s : in.BySpan) {
        const std::vector<long double> more = LoadPoints(s.Loads);
        points.insert(points.end(), more.begin(), more.end());
    }
    LtbModel model;
    const bool held = model.Build(LtbStiffnessOf(in.Section, in.E), hold, points, in.Elements);
    const Sampled base = model.Sample(in.Moment, in.Loads);
    std::vector<Sampled> spans;
    for (const TLtbSpanLoad& s : in.BySpan) spans.push_back(model.Sample(s.Moment, s.Loads));
    std::vector<PartSamples> samples;
    for (const TLtbPart& p : parts) samples.push_back(SamplePart(p, in));

    const long double wxRy = in.Section.Wx.Value() * in.Ry / 1000;  // cm3·MPa -> kN·m
    const long double limit = wxRy * in.gC.Value();
    const std::size_t nSpan = in.BySpan.size();
    // The check of one arrangement; the next one to try is the one that
    // loads exactly the spans whose loads push its buckled shape further.
    const auto evaluate = [&](const Arrangement& on, Arrangement& next) {
        TStabilityCheck r;
        r.What = TStabilityCheck::Status::Checked;
        Sampled sum = base;
        for (std::size_t i = 0; i < nSpan; ++i)
            if (on[i]) sum.Add(spans[i]);
        const long double factor = held ? model.Factor(sum) : 0;
        next.assign(nSpan, false);
        if (!std::isinf(factor) && held)
            for (std::size_t i = 0; i < nSpan; ++i) next[i] = model.Work(spans[i]) > 0;
        r.Factor = factor;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            TStabilityPart p;
            p.Part = parts[k];
            const PartSamples& ps = samples[k];
            std::size_t best = 0;
            for (std::size_t j = 0; j < ps.x.size(); ++j) {
                long double m = ps.base[j];
                for (std::size_t i = 0; i < nSpan; ++i)
                    if (on[i]) m += ps.span[i][j];
                if (std::fabs(m) > p.M) {
                    p.M = std::fabs(m);
                    p.XM = ps.x[j];
                    best = j;
                }
            }
            // Golden-section search for a larger |M| between the neighbours.
            const auto at = [&](long double x) {
                long double m = in.Moment(x);
                for (std::size_t i = 0; i < nSpan; ++i)
                    if (on[i]) m += in.BySpan[i].Moment(x);
                return std::fabs(m);
            };
            for (const std::size_t other : {best - 1, best + 1}) {
                if (other >= ps.x.size()) continue;
                long double lo = std::min(ps.x[best], ps.x[other]), hi = std::max(ps.x[best], ps.x[other]);
                constexpr long double kGolden = 0.6180339887498949L;
                long double c = hi - kGolden * (hi - lo), d = lo + kGolden * (hi - lo);
                long double fc = at(c), fd = at(d);
                while (hi - lo > 0.5L) {
                    if (fc >= fd) {
                        hi = d;
                        d = c;
                        fd = fc;
                        c = hi - kGolden * (hi - lo);
                        fc = at(c);
                    } else {
                        lo = c;
                        c = d;
                        fc = fd;
                        d = lo + kGolden * (hi - lo);
                        fd = at(d);
                    }
                }
                const long double x = (lo + hi) / 2, m = at(x);
                if (m > p.M) {
                    p.M = m;
                    p.XM = x;
                }
            }
            p.Mcr = std::isinf(factor) || p.M <= kZeroEps ? kInf : factor * p.M;
            p.Phi1 = std::isinf(p.Mcr) ? kInf : p.Mcr / wxRy;
            p.PhiB = PhiB(p.Phi1);
            p.Ratio = p.M <= kZeroEps ? 0 : p.M / (p.PhiB * limit);
            p.OK = p.Ratio <= 1;
            r.Ratio = std::max(r.Ratio, p.Ratio);
            r.Parts.push_back(p);
        }
        for (std::size_t i = 0; i < nSpan; ++i)
            if (on[i]) r.Loaded.push_back(in.BySpan[i].Part);
        return r;
    };

    // Every span loaded first; then, per part, the arrangements of its
    // largest sagging and hogging moments.
    std::vector<Arrangement> queue{Arrangement(nSpan, true)};
    if (nSpan > 0)
        for (const PartSamples& ps : samples) {
            std::size_t hi = 0, lo = 0;
            long double best = -kInf, least = kInf;
            for (std::size_t j = 0; j < ps.x.size(); ++j) {
                long double up = ps.base[j], down = ps.base[j];
                for (std::size_t i = 0; i < nSpan; ++i) (ps.span[i][j] > 0 ? up : down) += ps.span[i][j];
                if (up > best) best = up, hi = j;
                if (down < least) least = down, lo = j;
            }
            for (const std::size_t j : {hi, lo}) {
                Arrangement a(nSpan);
                for (std::size_t i = 0; i < nSpan; ++i) a[i] = j == hi ? ps.span[i][j] > 0 : ps.span[i][j] < 0;
                queue.push_back(a);
            }
        }
    std::set<Arrangement> seen;
    constexpr std::size_t kMostTried = 64;
    Arrangement next;
    bool first = true;
    for (std::size_t q = 0; q < queue.size() && seen.size() < kMostTried; ++q) {
        if (!seen.insert(queue[q]).second) continue;
        TStabilityCheck r = evaluate(queue[q], next);
        if (nSpan > 0 && !seen.count(next)) queue.push_back(next);
        r.Arranged = nSpan > 0;
        if (first || r.Ratio > c.Ratio) c = std::move(r);
        first = false;
    }
    return c;
}

std::string ReadRestraintPoints(std::string_view text, const Units& u, std::int32_t L, std::vector<std::int32_t>& out)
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

namespace {

long double LevelHeight(const TS& section, TLoadLevel level)
{
    const long double half = section.Weak.h.Value() / 2;
    return level == TLoadLevel::Upper ? half : level == TLoadLevel::Lower ? -half : 0;
}

// The loads of a run times `factor`, downward positive, at height e; the own
// weight (the run's last distributed load when it is on) at the centroid.
TLtbLoads LoadsOf(const BeamAnalysis& a, long double factor, long double e)
{
    TLtbLoads loads;
    const long double down = -static_cast<long double>(a.Input().FSgn) * factor;
    for (const TFM& f : a.ForceLoads()) loads.Forces.push_back({static_cast<long double>(f.x), down * f.Value, e});
    const std::vector<TQ>& dist = a.DistLoads();
    for (std::size_t i = 0; i < dist.size(); ++i) {
        const TQ& q = dist[i];
        const bool own = a.Input().SelfWeight && i + 1 == dist.size();
        loads.Dist.push_back({static_cast<long double>(q.xn), static_cast<long double>(q.xk), down * q.ValueN,
                              down * q.ValueK, own ? 0 : e});
    }
    for (const TFM& m : a.MomentLoads()) loads.Jumps.push_back(m.x);
    return loads;
}

// The run's moment, the larger side where it jumps, times `factor`.
TMomentAt MomentOf(const BeamAnalysis& a, long double factor)
{
    const BeamAnalysis* run = &a;
    const std::int32_t L = a.Input().L;
    return [run, L, factor](long double x) {
        // Coordinates are whole millimetres.
        const auto xi = static_cast<std::int32_t>(
            std::clamp(std::floor(static_cast<double>(x) + 0.5), 0.0, static_cast<double>(L)));
        const TEpurValue v = run->CalcM(xi);
        return factor * (std::fabs(v.ValueL) > std::fabs(v.ValueR) ? v.ValueL : v.ValueR);
    };
}

}  // namespace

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
    in.Hinges = bi.HingeCoords;
    in.Restraint = restraint;
    in.Ry = ry;
    in.gC = gC;
    in.Loads = LoadsOf(analysis, 1, LevelHeight(in.Section, restraint.Level));
    in.Moment = MomentOf(analysis, 1);
    return in;
}

TStabilityInput StabilityInputOf(const TCaseAnalysis& cases, const TLateralRestraint& restraint, std::int32_t ry,
                                 Currency gC)
{
    if (!cases.HasEnvelope()) return StabilityInputOf(cases.Design(), restraint, ry, gC);
    TStabilityInput in = StabilityInputOf(cases.FixedDesign(), restraint, ry, gC);
    const long double e = LevelHeight(in.Section, restraint.Level);
    for (std::size_t i = 0; i < cases.Parts().size(); ++i) {
        const BeamAnalysis& run = cases.PartRun(i);
        const long double f = cases.PartFactor(i);
        in.BySpan.push_back({cases.Parts()[i], MomentOf(run, f), LoadsOf(run, f, e)});
    }
    return in;
}

}  // namespace beam
