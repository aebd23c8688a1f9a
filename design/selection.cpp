#include "design/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "design/selection_superpose.h"
#include "design/sortament.h"
#include "model/envelope.h"

namespace beam {

namespace {

constexpr const char* kNoSolution = "Статический расчёт балки не выполнен.\r\nВозможно, не хватает опор!";
constexpr const char* kTooBigDeflection = "Слишком большой прогиб!";

// The stress times 10000 against Ry times the stored integer of yc times a factor.
long double StressRatio(long double stress, std::int32_t ry, Currency gC, long double factor)
{
    return CheckRatio(stress * Currency::Scale, factor * ry * static_cast<long double>(gC.raw));
}

bool TooBigDeflection(const BeamAnalysis& a)
{
    const TExtreme& p = a.Diagrams().Extremes[epP];
    return std::fabs(p.Max.Value) > kDeflectionLimit || std::fabs(p.Min.Value) > kDeflectionLimit;
}

// One element tried as the section: what the selection and the table share.
struct Candidate {
    enum class Kind { Missing, TooBigDeflection, NoSolution, NoRy, Checked };
    Kind What = Kind::Checked;
    bool Rejected = false;  // inadequate by the quick look; Check is not filled
    TS El;
    std::string Missing;
    std::int32_t Ry = -1;
    TSectionCheck Check;
    TStabilityCheck Stability;
};

class CandidateRunner {
public:
    // `quick`: a candidate the superposition shows inadequate is rejected
    // without its full analysis (the selection needs only the verdict; a
    // candidate failing the other checks fails whatever its stability).
    // `everyStability`: check the stability of every candidate, not only of
    // those the other checks pass (the utilization table shows its ratio).
    CandidateRunner(const TBeamTask& task, const TSteelChoice& steel, BeamAnalysis& analysis, bool quick,
                    bool everyStability = false)
        : task_(task), analysis_(analysis), choice_(steel), quick_(quick), everyStability_(everyStability)
    {
        choice_.Paired = task.Paired;
        // Load cases: each candidate by its own levels and envelope; the quick
        // look knows only loads at face value.
        if (CasesInUse(task.Cases)) {
            cases_ = std::make_unique<TCaseAnalysis>();
            quick_ = false;
        }
        // The task is read once; each candidate only changes the section.
        MessageLog ignored;
        input_ = ReadBeamInput(task, ignored);
    }
    bool HasInput() const { return input_.has_value(); }

    Candidate Try(const TS& element)
    {
        Candidate c;
        c.El = element;
        ApplyPairedSection(c.El, task_.Paired);
        // Zero stresses and deflections of a section without these would pass every check.
        c.Missing = MissingSectionProperties(c.El);
        if (!c.Missing.empty()) {
            c.What = Candidate::Kind::Missing;
            return c;
        }
        if (superposition_) {
            const TSuperposition::Bounds b = superposition_->BoundsOf(c.El);
            // Far below the deflection limit at the common points, the full
            // run stays below it between them too (the samples are 1/500 of
            // the beam apart) and is solved as the first one was: its verdict
            // follows from Ry and the bounds.
            if (b.FUpper <= kDeflectionLimit * 1e-3L) {
                c.Ry = GetRy(choice_, c.El);
                if (c.Ry < 0) {
                    c.What = Candidate::Kind::NoRy;
                    return c;
                }
                if (SurelyInadequate(b, c.Ry, task_.gC, task_.Progib)) {
                    c.Rejected = true;
                    return c;
                }
            }
        }
        MessageLog ignored;  // the console would fill with one run per candidate
        if (cases_) return TryByCases(std::move(c));
        if (!ran_)
            analysis_.Run(*input_, c.El, ignored);
        else
            analysis_.RunSection(c.El, ignored);
        ran_ = true;
        // The run has just computed the extremes; their deflection limit is
        // checked here rather than by computing them a second time.
        if (TooBigDeflection(analysis_)) {
            c.What = Candidate::Kind::TooBigDeflection;
            return c;
        }
        if (!analysis_.HasSolution()) {
            c.What = Candidate::Kind::NoSolution;
            return c;
        }
        if (quick_ && !superposition_) superposition_ = TSuperposition::Of(*input_, c.El);
        c.Ry = GetRy(choice_, c.El);
        if (c.Ry < 0) {
            c.What = Candidate::Kind::NoRy;
            return c;
        }
        c.Check = CheckSection(analysis_, c.Ry, task_.gC, task_.Progib);
        // The eigenproblem only matters for a candidate the other checks pass.
        if (everyStability_ || c.Check.AdequateForSelection()) {
            c.Stability = CheckStability(StabilityInputOf(analysis_, task_.Restraint, c.Ry, task_.gC));
            ApplyStability(c.Check, c.Stability);
        }
        return c;
    }

private:
    // The checks read the design level (or its envelope) for the stresses and
    // the characteristic one for the deflection; the stability the design
    // level with every span loaded.
    Candidate TryByCases(Candidate c)
    {
        MessageLog ignored;
        cases_->Run(task_, c.El, ignored);
        if (TooBigDeflection(cases_->Design()) || TooBigDeflection(cases_->Characteristic())) {
            c.What = Candidate::Kind::TooBigDeflection;
            return c;
        }
        if (!cases_->HasSolution()) {
            c.What = Candidate::Kind::NoSolution;
            return c;
        }
        c.Ry = GetRy(choice_, c.El);
        if (c.Ry < 0) {
            c.What = Candidate::Kind::NoRy;
            return c;
        }
        c.Check = CheckSection(cases_->Checked(), c.El, c.Ry, task_.gC, task_.Progib);
        if (everyStability_ || c.Check.AdequateForSelection()) {
            c.Stability = CheckStability(StabilityInputOf(*cases_, task_.Restraint, c.Ry, task_.gC));
            ApplyStability(c.Check, c.Stability);
        }
        return c;
    }

    const TBeamTask& task_;
    BeamAnalysis& analysis_;
    std::unique_ptr<TCaseAnalysis> cases_;
    TSteelChoice choice_;
    std::optional<TBeamInput> input_;
    bool quick_ = false;
    std::optional<TSuperposition> superposition_;  // after the first solved run
    bool everyStability_ = false;
    bool ran_ = false;  // the first run takes the input, the others only a section
};

}  // namespace

std::string MissingSectionProperties(const TS& el)
{
    std::string missing;
    const auto add = [&missing](const Currency& v, const char* name) {
        if (v.IsZero()) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    add(el.Jx, "Jx");
    add(el.Wx, "Wx");
    add(el.Sx, "Sx");
    add(el.t, "tст");
    return missing;
}

TSectionCheck CheckSection(const BeamAnalysis& analysis, std::int32_t ry, Currency gC, std::int32_t progib)
{
    return CheckSection(analysis.Diagrams(), analysis.Section(), ry, gC, progib);
}

TSectionCheck CheckSection(const TDiagramSet& diagrams, const TS& el, std::int32_t ry, Currency gC, std::int32_t progib)
{
    const auto& ex = diagrams.Extremes;
    TSectionCheck c;
    c.Ry = ry;
    c.Missing = MissingSectionProperties(el);
    c.Sigma = AbsMax(ex[epN].Max, ex[epN].Min);
    c.Tau = AbsMax(ex[epK].Max, ex[epK].Min);
    c.S = ex[epS].Max.Value;
    c.SAbs = AbsMax(ex[epS].Max, ex[epS].Min);
    c.F = AbsMax(ex[epP].Max, ex[epP].Min);
    c.R = diagrams.RelDeflMax.Value;
    c.RX = diagrams.RelDeflMax.x;
    if (c.F <= kZeroEps || c.R <= 0) {
        c.NAct = 1000000;
    } else {
        const long double n = std::nearbyint(1 / c.R);
        c.NAct = n < static_cast<long double>(std::numeric_limits<std::int64_t>::max())
            ? static_cast<std::int64_t>(n)
            : std::numeric_limits<std::int64_t>::max();
    }
    c.SigmaRatio = StressRatio(c.Sigma, ry, gC, 1);
    c.TauRatio = StressRatio(c.Tau, ry, gC, 0.58L);
    c.SRatio = StressRatio(c.S, ry, gC, 1);
    c.S115Ratio = StressRatio(c.S, ry, gC, 1.15L);
    c.DeflRatio = CheckRatio(static_cast<long double>(progib), static_cast<long double>(c.NAct));
    if (ry >= 0) {
        c.SigmaOK = c.SigmaRatio <= 1;
        c.TauOK = c.TauRatio <= 1;
        c.SOK = c.SRatio <= 1;
        c.S115OK = c.S115Ratio <= 1;
        c.DeflOK = c.DeflRatio <= 1;
    }
    return c;
}

long double CheckRatio(long double value, long double limit)
{
    // For a positive limit the rounded quotient keeps the order: value <= limit
    // exactly when value / limit <= 1.
    if (limit > 0) return value / limit;
    return value <= limit ? 0 : std::numeric_limits<long double>::infinity();
}

long double TSectionCheck::Governing() const
{
    return std::max({SigmaRatio, TauRatio, S115Ratio, DeflRatio, StabRatio});
}

void ApplyStability(TSectionCheck& check, const TStabilityCheck& stability)
{
    check.StabRatio = stability.What == TStabilityCheck::Status::Checked ? stability.Ratio : 0;
    check.StabOK = stability.OK();
}

TSelection SelectSection(const TBeamTask& task, const TAllSort& catalogue, const TSteelChoice& steel,
                         const std::string& gradeText, BeamAnalysis& analysis, const TSelectionProgress& progress,
                         TSelectionWay way)
{
    TSelection sel;
    const int n = static_cast<int>(catalogue.Sort.size());
    if (n == 0) return sel;

    try {
        CandidateRunner runner(task, steel, analysis, way == TSelectionWay::Superposed);
        if (!runner.HasInput()) throw std::runtime_error(kNoSolution);
        for (int i = 0; i < n; ++i) {
            if (progress) progress(i, n - 1);
            const Candidate c = runner.Try(catalogue.Sort[static_cast<std::size_t>(i)]);
            switch (c.What) {
            case Candidate::Kind::Missing:
                sel.Console.push_back(
                    {"Элемент \"" + c.El.El + "\" пропущен при подборе: не задано " + c.Missing + ".", MsgStyle::Bold});
                continue;
            case Candidate::Kind::TooBigDeflection: throw std::runtime_error(kTooBigDeflection);
            case Candidate::Kind::NoSolution: throw std::runtime_error(kNoSolution);
            case Candidate::Kind::NoRy: sel.Skipped += c.El.El + ", "; continue;
            case Candidate::Kind::Checked: break;
            }
            sel.Viewed += c.El.El + ", ";
            if (!c.Rejected && c.Check.AdequateForSelection()) {
                sel.Result = TSelection::Outcome::Found;
                sel.GridRow = i + 1;
                return sel;
            }
        }
    } catch (const std::exception& e) {
        sel.Result = TSelection::Outcome::Error;
        sel.GridRow = 0;
        sel.Message = e.what();
        return sel;
    }

    sel.Result = TSelection::Outcome::NoneFits;
    sel.GridRow = n;
    sel.Message = "Текущий сортамент:\r\n" + catalogue.Name + "\r\n\r\n" + "Просмотрены элементы:\r\n\r\n" +
        sel.Viewed + "\r\n\r\n";
    if (!sel.Skipped.empty())
        sel.Message += "Пропущены элементы (их толщина стенки не соответствует выбранной марке стали) " + gradeText +
            ":\r\n\r\n" + sel.Skipped + "\r\n\r\n";
    sel.Message += "Ни один профиль из данного сортамента\r\nне удовлетворяет условиям прочности и жесткости...\r\n\r\n"
                   "Попробуйте изменить марку стали (Ry) или сортамент.";
    return sel;
}

TUtilization UtilizationTable(const TBeamTask& task, const TAllSort& catalogue, const TSteelChoice& steel,
                              BeamAnalysis& analysis, const TSelectionProgress& progress)
{
    TUtilization table;
    const int n = static_cast<int>(catalogue.Sort.size());
    if (n == 0) return table;
    CandidateRunner runner(task, steel, analysis, false, true);
    if (!runner.HasInput()) {
        table.Error = kNoSolution;
        return table;
    }
    bool stopped = false;  // the selection ends with an error here: it chooses nothing after
    for (int i = 0; i < n; ++i) {
        if (progress) progress(i, n - 1);
        const Candidate c = runner.Try(catalogue.Sort[static_cast<std::size_t>(i)]);
        if (c.What == Candidate::Kind::NoSolution) {
            table = TUtilization{};
            table.Error = kNoSolution;
            return table;
        }
        TUtilizationRow row;
        row.Index = i;
        row.El = c.El.El;
        row.q = c.El.q.Value();
        row.Ry = c.Ry;
        row.Check = c.Check;
        row.Stability = c.Stability;
        switch (c.What) {
        case Candidate::Kind::Missing: row.Skipped = "не задано " + c.Missing; break;
        case Candidate::Kind::TooBigDeflection:
            row.Skipped = "слишком большой прогиб";
            stopped = true;
            break;
        case Candidate::Kind::NoRy: row.Skipped = "толщина стенки не соответствует марке стали"; break;
        case Candidate::Kind::NoSolution:
        case Candidate::Kind::Checked: row.Adequate = c.Check.AdequateForSelection(); break;
        }
        if (row.Adequate && !stopped && table.Chosen < 0) table.Chosen = i;
        table.Rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace beam
