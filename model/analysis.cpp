#include "model/analysis.h"

#include <algorithm>
#include <stdexcept>

#include "model/diagramwalk.h"
#include "model/equations.h"
#include "model/validation.h"

namespace beam {

namespace {

const char* const kChangeableScheme =
    "Изменяемая расчётная схема! Необходимо либо установить дополнительную опору, либо исключить шарнир.";
const char* const kSolveError = "Ошибка вычисления внутренних силовых факторов!";
const char* const kPointsError = "Ошибка формирования массива интервалов переключения! ";
const char* const kTooBigDeflection = "Слишком большой прогиб! ";

std::string MissingProperties(const TS& s, std::int32_t E)
{
    std::string props;
    const auto add = [&props](const char* p) { props += props.empty() ? p : std::string(", ") + p; };
    if (s.Jx.IsZero()) add("Jx");
    if (s.Wx.IsZero()) add("Wx");
    if (s.Sx.IsZero()) add("Sx");
    if (s.t.IsZero()) add("tст");
    if (E == 0) add("E");
    return props;
}

}  // namespace

void BeamAnalysis::Reset()
{
    solution_ = TBeamSolution{};
    arrays_ = TLoadArrays{};
    diagrams_.SwchPoints.clear();
    segments_.Clear();
}

void BeamAnalysis::RunExecute(const TBeamTask& task, MessageLog& log)
{
    Reset();
    // What the report shows of a run that could not read its input.
    in_ = TBeamInput{};
    in_.L = task.L;
    in_.LeftFix = FixingOf(task.LeftFix);
    in_.RightFix = FixingOf(task.RightFix);
    in_.FSgn = task.FSgn;
    in_.E = task.E;
    section_ = task.CurrentElement;
    stiffness_ = StiffnessOf(section_, in_.E);
    std::optional<TBeamInput> input = ReadBeamInput(task, log);
    if (!input) return;
    in_ = std::move(*input);
    Analyse(log);
}

void BeamAnalysis::Run(TBeamInput input, const TS& section, MessageLog& log)
{
    in_ = std::move(input);
    // An input made by a caller holds to the places a task file holds to.
    const std::string misplaced = CheckPlaces(in_);
    if (!misplaced.empty()) {
        Reset();
        section_ = section;
        stiffness_ = StiffnessOf(section_, in_.E);
        log.push_back({"Ошибка! " + misplaced, MsgStyle::Error});
        return;
    }
    RunSection(section, log);
}

void BeamAnalysis::RunSection(const TS& section, MessageLog& log)
{
    Reset();
    section_ = section;
    Analyse(log);
}

void BeamAnalysis::Analyse(MessageLog& log)
{
    stiffness_ = StiffnessOf(section_, in_.E);
    arrays_.ForceLoads = in_.ForceLoads;
    arrays_.MomentLoads = in_.MomentLoads;
    arrays_.DistLoads = in_.DistLoads;
    if (in_.SelfWeight) arrays_.DistLoads.push_back(OwnWeight(in_.L, section_, in_.FSgn));

    // Structural evaluation points.
    std::vector<std::int32_t> xs{0, in_.L};
    xs.insert(xs.end(), in_.SupportCoords.begin(), in_.SupportCoords.end());
    xs.insert(xs.end(), in_.HingeCoords.begin(), in_.HingeCoords.end());
    for (const TFM& f : arrays_.ForceLoads) xs.push_back(f.x);
    for (const TFM& m : arrays_.MomentLoads) xs.push_back(m.x);
    for (const TQ& q : arrays_.DistLoads) {
        xs.push_back(q.xn);
        xs.push_back(q.xk);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    diagrams_.SwchPoints.reserve(xs.size() + kSampleIntervals + 64);
    for (std::int32_t x : xs) diagrams_.SwchPoints.push_back({x, true, false, false, false});

    const long long w = RestraintWeight(in_.LeftFix) + RestraintWeight(in_.RightFix) +
        static_cast<long long>(in_.SupportCoords.size()) - static_cast<long long>(in_.HingeCoords.size());
    if (w < 2) {
        log.push_back({kChangeableScheme, MsgStyle::Error});
        return;
    }
    if (!stiffness_.Stiff || !stiffness_.Modulus || !stiffness_.Shear)
        log.push_back({"Не задано: " + MissingProperties(section_, in_.E) +
                           ". Прогиб, угол поворота и напряжения, для которых это нужно, приняты равными 0.",
                       MsgStyle::Bold});

    std::string e;
    TVector& X = solution_.InitParams;
    try {
        SolveEquations(in_, arrays_, X);
        solution_.SupportReactions = arrays_.SupportReactions;
        solution_.HingeJumps = arrays_.HingeJumps;
        const TBaseValues end = DirectBaseValues(arrays_, X, in_.L);
        solution_.EndReactions = {TLROpora{0, X[3], X[2]}, TLROpora{in_.L, -end.Q[1], -end.M[1]}};
    } catch (const std::exception&) {
        // Without a solution the value functions must read zero, not the
        // right-hand sides left in the vector.
        X.clear();
        arrays_.SupportReactions.clear();
        arrays_.HingeJumps.clear();
        solution_.SupportReactions.clear();
        solution_.HingeJumps.clear();
        solution_.EndReactions.clear();
        e = kSolveError;
    }

    bool deflectionOK = true;
    if (e.empty()) {
        try {
            segments_.Build(arrays_, X, xs);
            // The samples depend on the length only (the selection and a drag
            // keep it): they are rounded once per length.
            if (samplesL_ != in_.L || samples_.empty()) {
                samples_ = SampleCoords(in_.L);
                samplesL_ = in_.L;
            }
            structural_.swap(diagrams_.SwchPoints);
            const auto eval = [this](std::int32_t x, std::size_t& hint, TBaseValues& out) {
                if (!segments_.Covers(x)) {
                    out = BaseAt(x);
                    return;
                }
                hint = segments_.SegmentFrom(hint, x);
                segments_.AtIn(hint, x, out);
            };
            const auto fast = [this](std::int32_t x, std::size_t& hint, TSegmentTable::Fast& out) {
                if (!segments_.Covers(x)) return false;
                hint = segments_.SegmentFrom(hint, x);
                return segments_.FastIn(hint, x, out);
            };
            deflectionOK = WalkDiagrams(structural_, samples_, stiffness_, in_.FSgn, in_.L, in_.SupportCoords, eval,
                                        [this](std::int32_t x) { return BaseAt(x); }, fast, diagrams_);
        } catch (const std::exception& ex) {
            e = kPointsError + std::string(ex.what());
            diagrams_.SwchPoints = structural_;
            deflectionOK = CalcExtremes();
        }
    } else {
        deflectionOK = CalcExtremes();  // every value reads zero
    }
    if (!deflectionOK) e = kTooBigDeflection;
    if (!e.empty()) {
        log.push_back({"Ошибка! \r\n" + e, MsgStyle::Error});
        solution_.EndReactions.clear();
    } else {
        solution_.AnalysisOK = true;
    }
}

TBaseValues BeamAnalysis::BaseAt(std::int32_t x) const
{
    if (solution_.InitParams.size() < 4) return TBaseValues{};
    return segments_.Covers(x) ? segments_.At(x) : DirectBaseValues(arrays_, solution_.InitParams, x);
}

void BeamAnalysis::CalcAll(std::int32_t x, TEpurValues& out) const { DiagramValues(BaseAt(x), stiffness_, x, out); }

TEpurValue BeamAnalysis::Calc(TEpurKind kind, std::int32_t x) const
{
    TEpurValues all;
    CalcAll(x, all);
    return all[kind];
}

bool BeamAnalysis::CalcExtremes()
{
    return ExtremesAt(diagrams_.SwchPoints, stiffness_, in_.FSgn, in_.L, in_.SupportCoords,
                      [this](std::int32_t x) { return BaseAt(x); }, diagrams_);
}

std::int32_t BeamAnalysis::SpanLength(std::int32_t x) const
{
    return beam::SpanLength(x, in_.L, in_.SupportCoords, HasSolution());
}

}  // namespace beam
