// The value of every diagram at a point: the load sums with brackets in
// metres, the four base quantities of the bent axis and their conversion to
// the seven diagrams.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/gauss.h"
#include "model/loads.h"

namespace beam {

enum TEpurKind { epP = 0, epU, epM, epQ, epN, epK, epS };
constexpr int kEpurCount = 7;

struct TEpurValue {
    std::int32_t x = 0;
    long double ValueL = 0;  // just left of x: point elements at x not counted
    long double ValueR = 0;  // just right of x: they are counted
};

using TEpurValues = std::array<TEpurValue, kEpurCount>;

// What the value functions read: the loads of the run (own weight included)
// and the solution.
struct TLoadArrays {
    std::vector<TFM> ForceLoads;
    std::vector<TFM> MomentLoads;
    std::vector<TQ> DistLoads;
    std::vector<TFM> SupportReactions;
    std::vector<TFM> HingeJumps;
};

// Sums of Value * u^n / div over point elements with x > a (incl: x >= a),
// u = (x - a) / 1000.
long double SumPoints(const std::vector<TFM>& items, std::int32_t x, int n, long double div, bool incl);
// The distributed-load sum, exclusive of the start point.
long double SumQ(const std::vector<TQ>& loads, std::int32_t x, int n, long double div);

// EI*y (kN·m³), EI*θ (kN·m²), M (kN·m) and Q (kN) just left and right of a
// point; the deflection is continuous and has one value.
struct TBaseValues {
    long double Y = 0;
    long double T[2] = {0, 0};
    long double M[2] = {0, 0};
    long double Q[2] = {0, 0};
};

// The base values at x from the sums over every element (InitParams: EI*y0,
// EI*θ0, M0, Q0).
TBaseValues DirectBaseValues(const TLoadArrays& a, const TVector& initParams, std::int32_t x);

// The section and E turned into the factors of the diagrams; a property that
// is zero makes the diagrams that need it read 0.
struct TStiffness {
    bool Stiff = false;    // Jx and E
    bool Modulus = false;  // Wx
    bool Shear = false;    // Jx and t
    long double EI = 0;    // kN·m²
    long double EIp = 0;   // EI scaled so that EI*y / EIp is in mm
    long double Wx = 0;    // cm3
    long double KFactor = 0;
};

TStiffness StiffnessOf(const TS& section, std::int32_t E);

// Factors from the base values to the diagrams; 0 where a property is missing.
struct TDiagramFactors {
    long double P = 0;  // EI*y to mm
    long double U = 0;  // EI*θ to degrees
    long double N = 0;  // M to σ, MPa
    long double K = 0;  // Q to τ, MPa
    bool S = false;     // the resultant stress needs both
};

TDiagramFactors FactorsOf(const TStiffness& s);

// The seven diagrams at x from the base values.
void DiagramValues(const TBaseValues& b, const TStiffness& s, std::int32_t x, TEpurValues& out);

}  // namespace beam
