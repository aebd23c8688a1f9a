// The ranges the program accepts for the task's values: what its input
// fields and dialogs take, and so what a file it wrote can hold. Readers of
// files refuse anything else.
#pragma once

#include <cstdint>

namespace beam {

// Beam length, mm.
inline constexpr std::int32_t kMinBeamLength = 3;
inline constexpr std::int32_t kMaxBeamLength = 10000001;

// Modulus of elasticity, MPa.
inline constexpr std::int32_t kMinE = 1;
inline constexpr std::int32_t kMaxE = 10000000;
// Denominator n of the deflection limit L/n.
inline constexpr std::int32_t kMinProgib = 10;
inline constexpr std::int32_t kMaxProgib = 10000;
// Working-condition coefficient, times 10000.
inline constexpr std::int64_t kMinGCRaw = 1000;
inline constexpr std::int64_t kMaxGCRaw = 15000;

// A load value above this (kN, kN*m, kN/m) is refused as typed.
inline constexpr long double kMaxLoadValue = 1e10L;

// Counts far beyond any real beam; more would cost minutes of solving or
// all the memory.
inline constexpr std::int32_t kMaxSupportsAndHinges = 1000;
inline constexpr std::int32_t kMaxLoads = 10000;
// Points of the lateral restraint: each adds a part to the stability check.
inline constexpr std::int32_t kMaxRestraintPoints = 1000;

// A section value (kg/m, cm4, cm3, mm, cm) a catalogue may hold: far above any
// rolled profile, and small enough that no sum or product of the stored
// fixed-point values overflows.
inline constexpr long double kMaxSectionValue = 1e9L;

// Where the elements may stand; every reader and the analysis hold to these.
// A load (its point, or each end of a distributed one) lies on the beam,
// ends included.
constexpr bool LoadPointOnBeam(std::int64_t x, std::int64_t L) { return x >= 0 && x <= L; }
// A support or a hinge lies strictly inside: the ends have their own fixings.
constexpr bool InsideBeam(std::int64_t x, std::int64_t L) { return x > 0 && x < L; }
// A distributed load ends right of its start.
constexpr bool SpanOfLoad(std::int64_t xn, std::int64_t xk) { return xk > xn; }

// Options of the options grid.
inline constexpr std::int32_t kMinStepZShow = 1;
inline constexpr std::int32_t kMaxStepZShow = 1000;
inline constexpr std::int32_t kMinBMPWidth = 300;
inline constexpr std::int32_t kMaxBMPWidth = 10000;
inline constexpr std::int32_t kMinJPGCompQ = 50;
inline constexpr std::int32_t kMaxJPGCompQ = 100;
// Decimals of the values shown.
inline constexpr std::int32_t kMinDecimals = 1;
inline constexpr std::int32_t kMaxDecimals = 4;

}  // namespace beam
