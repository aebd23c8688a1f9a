#include "design/selection.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "design/sortament.h"

namespace beam {

namespace {

constexpr const char* kNoSolution = "Статический расчёт балки не выполнен.\r\nВозможно, не хватает опор!";
constexpr const char* kTooBigDeflection = "Слишком большой прогиб!";

// The stress times 10000 against Ry times the stored integer of yc times a factor.
bool WithinLimit(long double stress, std::int32_t ry, Currency gC, long double factor)
{
    return stress * Currency::Scale <= factor * ry * static_cast<long double>(gC.raw);
}

bool TooBigDeflection(const BeamAnalysis& a)
{
    const TExtreme& p = a.Diagrams().Extremes[epP];
    return std::fabs(p.Max.Value) > kDeflectionLimit || std::fabs(p.Min.Value) > kDeflectionLimit;
}

}  // namespace

std::string MissingSectionProperties(const TS& el)
{
    std::string missing;
    const auto add = [&missing](const Currency& v, const char* name) {
        if (v.IsZero()) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    add(el.Jx, "Jx");
    add(el.Wx, "Wx");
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
    if (ry >= 0) {
        c.SigmaOK = WithinLimit(c.Sigma, ry, gC, 1);
        c.TauOK = WithinLimit(c.Tau, ry, gC, 0.58L);
        c.SOK = WithinLimit(c.S, ry, gC, 1);
        c.S115OK = WithinLimit(c.S, ry, gC, 1.15L);
        c.DeflOK = c.NAct >= progib;
    }
    return c;
}

TSelection SelectSection(const TBeamTask& task, const TAllSort& catalogue, const TSteelChoice& steel,
                         const std::string& gradeText, BeamAnalysis& analysis, const TSelectionProgress& progress)
{
    TSelection sel;
    const int n = static_cast<int>(catalogue.Sort.size());
    if (n == 0) return sel;

    TSteelChoice choice = steel;
    choice.Paired = task.Paired;
    try {
        // The task is read once; each candidate only changes the section.
        MessageLog ignored;  // the console would fill with one run per candidate
        std::optional<TBeamInput> input = ReadBeamInput(task, ignored);
        if (!input) throw std::runtime_error(kNoSolution);
        bool ran = false;  // the first run takes the input, the others only a section
        for (int i = 0; i < n; ++i) {
            TS candidate = catalogue.Sort[static_cast<std::size_t>(i)];
            ApplyPairedSection(candidate, task.Paired);
            const TS& el = candidate;
            if (progress) progress(i, n - 1);
            // Zero stresses and deflections of a section without these would pass every check.
            const std::string missing = MissingSectionProperties(el);
            if (!missing.empty()) {
                sel.Console.push_back(
                    {"Элемент \"" + el.El + "\" пропущен при подборе: не задано " + missing + ".", MsgStyle::Bold});
                continue;
            }
            ignored.clear();
            if (!ran)
                analysis.Run(*input, candidate, ignored);
            else
                analysis.RunSection(candidate, ignored);
            ran = true;
            // The run has just computed the extremes; their deflection limit is
            // checked here rather than by computing them a second time.
            if (TooBigDeflection(analysis)) throw std::runtime_error(kTooBigDeflection);
            if (!analysis.HasSolution()) throw std::runtime_error(kNoSolution);

            const std::int32_t ry = GetRy(choice, el);
            if (ry < 0) {
                sel.Skipped += el.El + ", ";
                continue;
            }
            sel.Viewed += el.El + ", ";
            if (CheckSection(analysis, ry, task.gC, task.Progib).AdequateForSelection()) {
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

}  // namespace beam
