// The beam task as the main window keeps it, and its static analysis by the
// method of initial parameters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/gauss.h"
#include "model/section.h"
#include "model/units.h"

namespace beam {

// ---- Console lines --------------------------------------------------------

enum class MsgStyle { Normal, Bold, Error };

struct Message {
    std::string Text;
    MsgStyle Style = MsgStyle::Normal;
    friend bool operator==(const Message&, const Message&) = default;
};

using MessageLog = std::vector<Message>;

// ---- Task -----------------------------------------------------------------

enum class TNagrType { ntF = 0, ntM = 1, ntQ = 2, ntQtr = 3 };

// Item order of the fixing lists.
enum class TEndFixing { efClamped = 0, efPinned = 1, efFree = 2 };

const char* FixingText(TEndFixing f);
// A list index that selects no item counts as a free end.
TEndFixing FixingOf(int itemIndex);
int RestraintWeight(TEndFixing f);

enum TEpurKind { epP = 0, epU, epM, epQ, epN, epK, epS };
constexpr int kEpurCount = 7;

struct TFM {
    std::int32_t x = 0;
    long double Value = 0;
    friend bool operator==(const TFM&, const TFM&) = default;
};

struct TQ {
    std::int32_t xn = 0;
    std::int32_t xk = 0;
    long double ValueN = 0;
    long double ValueK = 0;
    long double c = 0;  // slope, kN/m per metre
};

// One row of the load table: picture index = load kind, caption = value text,
// sub-items = begin and end coordinate texts ("-" or "--" as end of F and M).
struct LoadRow {
    int ImageIndex = 0;
    std::string Caption;
    std::vector<std::string> SubItems;
    friend bool operator==(const LoadRow&, const LoadRow&) = default;
};

struct TaskNames {
    std::string Project;
    std::string Object;
    std::string Structure;
    friend bool operator==(const TaskNames&, const TaskNames&) = default;
};

// The whole task in display strings, as the main window shows it; the one
// source the analysis, the task file and the report read.
struct TBeamTask {
    TaskNames Names;         // the three name fields as typed
    TaskNames AppliedNames;  // the copies the report uses
    std::int32_t L = 6000;   // mm
    int LeftFix = 1;         // item index of the left fixing list, -1 none
    int RightFix = 1;
    std::vector<std::string> Supports;  // coordinate display strings, sorted as text
    std::vector<std::string> Hinges;
    std::vector<LoadRow> Loads;
    bool SelfWeight = false;
    bool Paired = false;  // the paired-section switch
    std::int32_t FSgn = 1;
    std::int32_t E = 206000;  // MPa
    std::int32_t Progib = 250;
    Currency gC = Currency::FromRaw(8000);
    Units U;
    TS CurrentElement;

    friend bool operator==(const TBeamTask&, const TBeamTask&) = default;
};

// Inserts a display string into a list kept sorted as text.
void InsertSorted(std::vector<std::string>& list, const std::string& item);
// Adds a support or hinge at mm as the list shows it.
void AddSupport(TBeamTask& task, std::int32_t mm);
void AddHinge(TBeamTask& task, std::int32_t mm);
// Appends a load row as the load input makes it: values in display units,
// coordinates in mm; valueK and snapK are used by distributed loads only.
void AddLoad(TBeamTask& task, TNagrType kind, long double valueN, long double valueK, std::int32_t snapN,
             std::int32_t snapK);

// ---- Solution -------------------------------------------------------------

struct TEpurValue {
    std::int32_t x = 0;
    long double ValueL = 0;  // just left of x: point elements at x not counted
    long double ValueR = 0;  // just right of x: they are counted
};

struct TLROpora {
    std::int32_t x = 0;
    long double QValue = 0;
    long double Mvalue = 0;
};

struct TSwchPoint {
    std::int32_t x = 0;
    bool DrawBeam = false;
    bool ZeroQ = false;
    bool ZeroM = false;
    bool ZeroU = false;
};

struct TExtreme {
    TFM Max;
    TFM Min;
};

struct TBeamSolution {
    TVector InitParams;  // EI*y0, EI*theta0, M0, Q0 after a solution
    std::vector<TFM> SupportReactions;
    std::vector<TFM> HingeJumps;
    std::vector<TLROpora> EndReactions;  // empty: no valid solution
    bool AnalysisOK = false;
};

struct TDiagramSet {
    std::vector<TSwchPoint> SwchPoints;
    std::array<TExtreme, kEpurCount> Extremes{};
    TFM RelDeflMax;
};

// A point sum just left (exclusive) and just right (inclusive) of a point.
struct SideSums {
    long double L = 0;
    long double R = 0;
};

// The larger of |A.Value| and |B.Value|.
long double AbsMax(const TFM& A, const TFM& B);

// The analysis of one beam. One instance lives as long as the task it serves;
// every run rebuilds all its arrays, and between runs the value functions can
// be called at any point.
class BeamAnalysis {
public:
    // Inputs taken by the last run.
    std::int32_t L = 0;
    std::int32_t FSgn = 1;
    std::int32_t E = 206000;
    TS Section;
    TEndFixing LeftFix = TEndFixing::efPinned;
    TEndFixing RightFix = TEndFixing::efPinned;
    std::vector<TFM> ForceLoads;
    std::vector<TFM> MomentLoads;
    std::vector<TQ> DistLoads;
    std::vector<std::int32_t> SupportCoords;
    std::vector<std::int32_t> HingeCoords;

    TBeamSolution Solution;
    TDiagramSet Diagrams;

    // Reads the task, solves the beam, builds the evaluation points and the
    // extremes; every message goes to `log`.
    void RunExecute(const TBeamTask& task, MessageLog& log);
    // Error text, empty on success.
    std::string SolveBeam();
    bool HasSolution() const { return !Solution.EndReactions.empty(); }

    // Value functions; all zero while there is no solution.
    TEpurValue CalcP(std::int32_t x) const;
    TEpurValue CalcU(std::int32_t x) const;
    TEpurValue CalcM(std::int32_t x) const;
    TEpurValue CalcQ(std::int32_t x) const;
    TEpurValue CalcN(std::int32_t x) const;
    TEpurValue CalcK(std::int32_t x) const;
    TEpurValue CalcS(std::int32_t x) const;
    TEpurValue Calc(TEpurKind kind, std::int32_t x) const;
    // All seven at once, sharing the moment and the shear with the stresses.
    void CalcAll(std::int32_t x, std::array<TEpurValue, kEpurCount>& out) const;

    // Load sums at x (mm) with brackets in metres.
    long double SumM(std::int32_t x, int n, long double div, bool incl) const;
    long double SumF(std::int32_t x, int n, long double div, bool incl) const;
    long double SumR(std::int32_t x, int n, long double div, bool incl) const;
    long double SumH(std::int32_t x, int n, bool incl) const;
    long double SumQ(std::int32_t x, int n, long double div) const;

    void AddSwchPoint(std::int32_t x, bool drawBeam, bool zeroQ, bool zeroM, bool zeroU, bool sorted);
    void SortSwchPoints();
    // False when the deflection is beyond 1e15 mm.
    bool CalcExtremes();
    // Length of the span holding x, -1 when there is none.
    std::int32_t SpanLength(std::int32_t x) const;

    // Section properties that are zero (and so make some values read 0).
    bool StiffnessKnown() const;  // Jx and E
    bool ModulusKnown() const;    // Wx
    bool ShearKnown() const;      // Jx and t

private:
    void Clear();
    void ReadLoads(const TBeamTask& task);
    void AddSamples();
    // Every load sum the value functions need at one point.
    struct Sums {
        std::array<long double, 5> q{};  // SumQ(x, n, n!), n = 1..4
        SideSums f[4], m[3], r[4], h[2];  // forces, moments, reactions, hinge jumps by power
    };
    void SumsAt(std::int32_t x, Sums& s) const;
    void SumQAll(std::int32_t x, std::array<long double, 5>& s) const;
    TEpurValue CalcWith(TEpurKind kind, std::int32_t x) const;
    TEpurValue CalcPWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcUWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcMWith(std::int32_t x, const Sums& s) const;
    TEpurValue CalcQWith(std::int32_t x, const Sums& s) const;
    TEpurValue NFromM(const TEpurValue& m) const;
    TEpurValue KFromQ(const TEpurValue& q) const;
    TEpurValue SFromNK(const TEpurValue& n, const TEpurValue& k) const;
    void ZeroPass(TEpurKind kind, int flag);
    bool ExtremesFromCache();
    const std::array<TEpurValue, kEpurCount>& ValuesAt(std::int32_t x) const;

    struct CachedValues {
        std::int32_t x = 0;
        std::array<TEpurValue, kEpurCount> values;
    };
    // Values of the points of the run in progress, sorted by x.
    mutable std::vector<CachedValues> valueCache_;
    mutable std::size_t cacheHint_ = 0;
    long double EI() const;
};

}  // namespace beam
