// The calculation report: styled paragraphs for the report view and their
// plain text for the exports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/steel.h"
#include "design/verdict.h"
#include "model/analysis.h"
#include "model/envelope.h"

namespace beam {

enum class FontStyle { Normal, Bold };
enum class TextColor { WindowText, Blue, Red };

// One call of the report writer: text that may hold CR LF line breaks (a
// leading one is the blank line before a heading), its style and colour.
struct Paragraph {
    std::string Text;
    FontStyle Style = FontStyle::Normal;
    TextColor Color = TextColor::WindowText;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct TReportInput {
    const TBeamTask& Task;
    const BeamAnalysis& Analysis;  // the last run for Task
    TSteelChoice Steel;            // Paired is taken from the task
    bool SortamentsLoaded = true;
    bool Short = false;
    std::string DateTime;  // "now" in the user's date-time format
    // The task by load cases, when it has them: Analysis is then its design
    // level, and the checks read the cases' levels and envelope.
    const TCaseAnalysis* Cases = nullptr;
    // The verdict of that run; without it the report has the run judged.
    const TVerdict* Verdict = nullptr;
};

struct TReport {
    std::vector<Paragraph> Paragraphs;
    // The verdict's status mark (SectionMark): false without Ry or with a
    // section lacking Jx, Wx or tст; nullopt when the report made none (no
    // solution, no catalogue), so the previous SectionOK stays.
    std::optional<bool> SectionOK;
    std::string StatusRy;  // "Ry = 230МПа" for the status bar
};

TReport OutResult(const TReportInput& in);

// The paragraphs' texts joined by CR LF.
std::string ReportPlainText(const std::vector<Paragraph>& paragraphs);

// The two small helpers of the check lines.
std::string CheckSign(long double a, long double b);
std::string CheckVerdict(long double a, long double b, char decSep);

}  // namespace beam
