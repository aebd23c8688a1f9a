// The beam's overall stability: the elastic critical load factor of the whole
// beam (a finite-element eigenproblem of lateral-torsional buckling under the
// actual moment diagram and load heights), each part's critical moment from
// it, and the check of the steel code with the factor phi_b. No widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "model/envelope.h"
#include "model/restraint.h"
#include "model/section.h"
#include "model/task.h"
#include "model/units.h"

namespace beam {

class BeamAnalysis;

// Torsion constant of a rolled I-section with parallel flanges and root
// fillets, all in mm, result in mm4.
long double TorsionConstantI(long double h, long double b, long double tf, long double tw, long double rootRadius);

// The factor phi_b of phi_1.
long double PhiB(long double phi1);

// Shear modulus taken as E / 2,6.
inline constexpr long double kShearModulusDivisor = 2.6L;

// Stiffnesses of the section about its weak axis, N and mm.
struct TLtbStiffness {
    long double EIy = 0;  // N·mm2
    long double GIt = 0;  // N·mm2
    long double EIw = 0;  // N·mm4
};

// E (MPa) and the weak-axis data of one profile; doubled for a paired element.
TLtbStiffness LtbStiffnessOf(const TS& el, std::int32_t E);

// Transverse loads in the bending plane, positive downward (towards the
// lower flange): forces in kN, distributed loads linear between their ends in
// kN/m; each acts at its own height e above the shear centre, mm.
struct TLtbForce {
    long double x = 0;  // mm
    long double P = 0;
    long double e = 0;
};
struct TLtbDistLoad {
    long double xn = 0, xk = 0;  // mm
    long double qn = 0, qk = 0;
    long double e = 0;
};
struct TLtbLoads {
    std::vector<TLtbForce> Forces;
    std::vector<TLtbDistLoad> Dist;
    std::vector<long double> Jumps;  // mm: point moments, where the moment jumps
};

// The design moment (kN·m) at x mm.
using TMomentAt = std::function<long double(long double x)>;

// One part of the beam between lateral restraints; an end at a free beam
// end is free, and then the other end is taken as built in (a cantilever).
struct TLtbPart {
    std::int32_t A = 0;  // mm
    std::int32_t B = 0;
    bool FreeA = false;
    bool FreeB = false;
    friend bool operator==(const TLtbPart&, const TLtbPart&) = default;
};

// The parts of a beam of length L between its restraints: the supports, the
// ends that are not free and, for AtPoints, the listed points inside the beam.
std::vector<TLtbPart> LateralParts(std::int32_t L, TEndFixing left, TEndFixing right,
                                   const std::vector<std::int32_t>& supports, const TLateralRestraint& restraint);

// How the whole beam [A, B] is held sideways: lateral displacement and twist
// held (forks) at `Forks`; a clamped end of a cantilever is built in (slope
// and warping held too); ends that are neither are free. The beam is
// continuous across everything else.
struct TLtbHold {
    std::int32_t A = 0, B = 0;        // mm
    std::vector<std::int32_t> Forks;  // ascending
    bool BuiltInA = false, BuiltInB = false;
    std::vector<std::int32_t> Nodes;  // more mesh nodes: hinges
};

// The hold of a beam cut into `parts` by LateralParts: every end of a part
// that is not free is a fork; a clamped end is built in when the beam is a
// cantilever from it (the other end free, no support between).
TLtbHold LateralHold(std::int32_t L, TEndFixing left, TEndFixing right, const std::vector<std::int32_t>& supports,
                     const std::vector<TLtbPart>& parts);

// Elements between two neighbouring forks (or a fork and a free end).
inline constexpr int kLtbElements = 16;

// The smallest positive factor by which the moment and the loads may grow
// before the whole beam buckles laterally; infinity when none does.
long double CriticalLoadFactor(const TLtbStiffness& s, const TLtbHold& hold, const TMomentAt& moment,
                               const TLtbLoads& loads, int elements = kLtbElements);

// The check of one part.
struct TStabilityPart {
    TLtbPart Part;
    long double M = 0;    // kN·m, the largest |M| in the part
    long double XM = 0;   // mm, where it occurs
    long double Mcr = 0;  // kN·m; infinity when the part does not buckle
    long double Phi1 = 0;
    long double PhiB = 1;
    long double Ratio = 0;  // M / (phi_b * Wx * Ry * yc)
    bool OK = true;
};

struct TStabilityCheck {
    enum class Status { NotNeeded, NotChecked, Checked };
    Status What = Status::NotNeeded;
    std::string Reason;                 // why it was not needed or not checked
    std::vector<TStabilityPart> Parts;  // of the governing arrangement
    long double Ratio = 0;              // the largest of the parts
    long double Factor = 0;             // the whole beam's critical load factor there
    bool Arranged = false;              // live loads by span were arranged
    std::vector<TSpanPart> Loaded;      // the span parts the governing arrangement loads
    // Fails only when checked and a part fails: a section without weak-axis
    // data is reported as not checked, not as inadequate.
    bool OK() const;
};

// The loads of one case by span on one span, at the design level: the
// stability check loads it or not, as it does most harm.
struct TLtbSpanLoad {
    TSpanPart Part;
    TMomentAt Moment;  // its own design moment, kN·m
    TLtbLoads Loads;
};

struct TStabilityInput {
    TS Section;
    std::int32_t E = 206000;
    std::int32_t L = 0;
    TEndFixing Left = TEndFixing::efPinned;
    TEndFixing Right = TEndFixing::efPinned;
    std::vector<std::int32_t> Supports;
    TLateralRestraint Restraint;
    std::vector<std::int32_t> Hinges;
    TMomentAt Moment;  // of the loads always on
    TLtbLoads Loads;
    std::vector<TLtbSpanLoad> BySpan;  // empty: one arrangement
    std::int32_t Ry = -1;
    Currency gC = Currency::FromRaw(8000);
    int Elements = kLtbElements;
};

inline constexpr const char* kStabilityNotNeeded = "не требуется: сжатый пояс закреплён непрерывно";
inline constexpr const char* kStabilityNoData =
    "не проверено: у сечения нет данных из плоскости изгиба (h, b, tf, Iy, It)";
inline constexpr const char* kStabilityChannel = "не проверено: для швеллеров проверка не выполняется";
inline constexpr const char* kStabilityNoRy = "не проверено: нет расчётного сопротивления Ry";

// Reads the restraint points as the dialog takes them: coordinates in the
// display unit of length separated by ";", each strictly inside the beam of
// length L. On success `out` holds them in mm, ascending, each once, and the
// result is empty; otherwise the result is the refusal.
std::string ReadRestraintPoints(std::string_view text, const Units& u, std::int32_t L, std::vector<std::int32_t>& out);
// The points as the dialog shows them.
std::string RestraintPointsText(const std::vector<std::int32_t>& points, const Units& u);

// The predicate the report and the selection share: with span loads, the
// worst of the arrangements tried (every span loaded, for each part those
// of its largest sagging and hogging moments, and those that load exactly
// the spans whose loads push the buckled shape of one of these further).
TStabilityCheck CheckStability(const TStabilityInput& in);

// The input for the last run of `analysis` on its own section. Loads act at
// the restraint's level, the own weight at the centroid.
TStabilityInput StabilityInputOf(const BeamAnalysis& analysis, const TLateralRestraint& restraint, std::int32_t ry,
                                 Currency gC);
// The same at the design level of a run by load cases, with the loads of
// cases by span as span loads.
TStabilityInput StabilityInputOf(const TCaseAnalysis& cases, const TLateralRestraint& restraint, std::int32_t ry,
                                 Currency gC);

}  // namespace beam
