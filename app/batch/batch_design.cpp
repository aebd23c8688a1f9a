#include "app/batch/batch_design.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/batch/batch_checks.h"
#include "app/datapaths.h"
#include "design/sortament.h"
#include "model/textfile.h"
#include "report/report.h"

namespace beam {

namespace {

std::string Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

bool SortamentsLoaded(const BatchOptions& opts)
{
    aTAllSort s;
    MessageLog ignored;
    LoadSortaments(BatchSortamentFolder(opts), s, ignored);
    return !s.empty();
}

}  // namespace

std::string BatchSortamentFolder(const BatchOptions& opts)
{
    if (!opts.sortamentDir.empty()) return opts.sortamentDir;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return SortamentFolderFor(dir.string());
}

bool BatchSteelChoice(const BatchOptions& opts, TSteelChoice& steel, std::string& error)
{
    const std::vector<std::string>& names = SteelGradeNames();
    steel = TSteelChoice{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != opts.steel) continue;
        steel.Grade = static_cast<int>(i);
        if (steel.Grade == kUserGrade) {
            if (!opts.ry) {
                error = "Для марки \"" + names[i] + "\" нужен --ry N";
                return false;
            }
            const TUserRy ry = CheckUserRy(*opts.ry);
            if (!ry.Error.empty()) {
                error = "Ошибка! " + ry.Error;
                return false;
            }
            steel.UserRy = *opts.ry;
        }
        return true;
    }
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    error = "Неизвестная марка стали \"" + opts.steel + "\". Марки: " + list;
    return false;
}

int RunBatchSelection(const BatchOptions& opts, const TSteelChoice& steel, TBeamTask& task, BeamAnalysis& analysis,
                      MessageLog& log, BatchSelected& selected, std::ostream& out, std::ostream& err)
{
    selected = BatchSelected{};
    selected.ran = true;
    aTAllSort sortaments;
    const std::size_t logged = log.size();
    std::vector<std::string> skipped;
    if (!LoadSortaments(BatchSortamentFolder(opts), sortaments, log, &skipped) || sortaments.empty()) {
        // Each file's own reason first: the summary alone says nothing of what to fix.
        for (std::size_t i = logged; i < log.size(); ++i)
            if (log[i].Style == MsgStyle::Error) err << log[i].Text << '\n';
        for (const std::string& s : skipped) err << s << '\n';
        err << "Нет ни одного сортамента в \"" << BatchSortamentFolder(opts) << "\"\n";
        return 2;
    }
    // Each catalogue left out is named, whatever the output.
    for (std::size_t i = logged; i < log.size(); ++i)
        if (log[i].Style == MsgStyle::Error) err << log[i].Text << '\n';
    for (const std::string& s : skipped) err << s << '\n';
    int cat = opts.catalogue.empty() ? 0 : -1;
    for (std::size_t i = 0; cat < 0 && i < sortaments.size(); ++i)
        if (sortaments[i].Name == opts.catalogue) cat = static_cast<int>(i);
    if (cat < 0) {
        std::string list;
        for (const TAllSort& s : sortaments) list += "\n  " + s.Name;
        err << "Неизвестный сортамент \"" << opts.catalogue << "\". Сортаменты:" << list << '\n';
        return 2;
    }

    std::ostream& say = opts.json ? err : out;
    const TAllSort& catalogue = sortaments[static_cast<std::size_t>(cat)];
    const TSelection sel = SelectSection(task, catalogue, steel, opts.steel, analysis);
    if (opts.json) {
        BeamAnalysis scratch;
        selected.trail = UtilizationTable(task, catalogue, steel, scratch);
    }
    for (const Message& m : sel.Console) {
        log.push_back(m);
        if (!opts.json) say << ReplaceControlChars(m.Text) << '\n';
    }
    if (sel.GridRow > 0) {
        MessageLog ignored;
        SelectSortamentElement(sortaments, cat, sel.GridRow, task.CurrentElement, ignored);
        ApplyPairedSection(task.CurrentElement, task.Paired);
    }
    MessageLog runLog;
    analysis.RunExecute(task, runLog);  // the current section again, as after any choice
    switch (sel.Result) {
    case TSelection::Outcome::Found:
        selected.index = sel.GridRow - 1;
        selected.El = task.CurrentElement.El;
        say << ReplaceControlChars("Подобран элемент \"" + selected.El + "\" сортамента \"" + catalogue.Name + "\"")
            << '\n';
        return 0;
    case TSelection::Outcome::NoneFits: say << sel.Message << '\n'; return 1;
    case TSelection::Outcome::Error: err << "Ошибка! " << sel.Message << '\n'; return 1;
    case TSelection::Outcome::NothingToDo: break;
    }
    return 1;
}

TReport BatchReport(const BatchOptions& opts, const TSteelChoice& steel, const TBeamTask& task,
                    const BeamAnalysis& analysis, const TCaseAnalysis* cases, const TVerdict* verdict)
{
    return OutResult({task, analysis, steel, SortamentsLoaded(opts), opts.shortReport, Now(), cases, verdict});
}

void WriteBatchReport(std::ostream& out, const BatchOptions& opts, const TSteelChoice& steel, const TBeamTask& task,
                      const BeamAnalysis& analysis, const TCaseAnalysis* cases, const TVerdict* verdict)
{
    out << ReplaceControlChars(ReportPlainText(BatchReport(opts, steel, task, analysis, cases, verdict).Paragraphs))
        << "\r\n";
}

void WriteCheckJson(JsonWriter& j, const TVerdict& verdict, const TBeamTask& task)
{
    j.Key("check");
    if (!verdict.Solved) {
        j.Null();
        j.Key("stability").Null();
        return;
    }
    const TSectionCheck& c = verdict.Check;
    j.BeginObject();
    j.Key("Ry").Int(verdict.Ry());
    j.Key("sigma").Number(c.Sigma);
    j.Key("tau").Number(c.Tau);
    j.Key("S").Number(c.S);
    j.Key("f").Number(c.F);
    j.Key("nAct").Int(c.NAct);
    j.Key("sectionOK").Bool(verdict.AdequateForReport());
    j.EndObject();
    WriteStabilityJson(j, task.Restraint, verdict.Stability);
}

void WriteSelectedJson(JsonWriter& j, const BatchSelected& selected)
{
    j.Key("selected");
    if (selected.index < 0) {
        j.Null();
        return;
    }
    j.BeginObject().Key("El").String(selected.El).Key("index").Int(selected.index).EndObject();
}

}  // namespace beam
