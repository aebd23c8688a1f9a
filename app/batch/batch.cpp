#include "app/batch/batch.h"

#include <algorithm>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <utility>

#include "app/batch/batch_cases.h"
#include "app/batch/batch_checks.h"
#include "app/batch/batch_design.h"
#include "app/batch/batchguard.h"
#include "app/batch/batchstreams.h"
#include "app/batch/jsonwriter.h"
#include "app/files/taskfile.h"
#include "design/sortament.h"
#include "model/safefile.h"
#include "model/textfile.h"

namespace beam {

namespace {

const char* const kUsage =
    "Использование: beam --batch ФАЙЛ.beam [ФАЙЛ2.beam ...] [--json] [--at X1,X2,...]  (X в мм) [--report [--short]] "
    "[--select [--catalogue ИМЯ] [--steel МАРКА] [--ry N] [--x2]] [--sortaments КАТАЛОГ] [--html ОТЧЁТ.htm] "
    "[--odt ОТЧЁТ.odt] [--pdf ОТЧЁТ.pdf] "
    "[--section q,Jx,Wx,Sx,t]";

const char* StyleName(MsgStyle s)
{
    switch (s) {
    case MsgStyle::Normal: return "normal";
    case MsgStyle::Bold: return "bold";
    case MsgStyle::Error: return "error";
    }
    return "normal";
}

void WriteCurrency(JsonWriter& j, const char* key, Currency c) { j.Key(key).Number(c.Value()); }

void WriteValuePair(JsonWriter& j, const char* key, const TEpurValue& v)
{
    j.Key(key).BeginArray().Number(v.ValueL).Number(v.ValueR).EndArray();
}

const char* const kKindKeys[kEpurCount] = {"P", "U", "M", "Q", "N", "K", "S"};

// "q,Jx,Wx,Sx,t" with "." decimals, checked as the dialog checks them.
bool ParseSection(const std::string& text, std::optional<TUserSection>& section, std::string& error)
{
    std::vector<long double> v;
    std::string cur;
    for (char c : text + ",") {
        if (c != ',') {
            cur += c;
            continue;
        }
        long double x = 0;
        if (!TryStrToFloat(cur, '.', x)) {
            error = "Неверное значение --section: \"" + text + "\" (нужно q,Jx,Wx,Sx,t)";
            return false;
        }
        v.push_back(x);
        cur.clear();
    }
    if (v.size() != 5) {
        error = "Неверное значение --section: \"" + text + "\" (нужно q,Jx,Wx,Sx,t)";
        return false;
    }
    const TUserSection s{v[0], v[4], v[1], v[2], v[3]};
    error = CheckUserSection(s);
    if (!error.empty()) return false;
    section = s;
    return true;
}

}  // namespace

bool ParseBatchArgs(const std::vector<std::string>& args, BatchOptions& opts, std::string& error)
{
    opts = BatchOptions{};
    if (!CheckOptionValues(args, error)) return false;
    bool inFiles = false;  // right after --batch FILE, more files may follow
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const bool wasInFiles = std::exchange(inFiles, false);
        if (a == "--batch" && hasValue) {
            opts.file = args[++i];
            opts.files = {opts.file};
            inFiles = true;
        } else if (wasInFiles && a.rfind("--", 0) != 0) {
            opts.files.push_back(a);
            inFiles = true;
        } else if (a == "--json") {
            opts.json = true;
        } else if (a == "--html" && hasValue) {
            opts.html = args[++i];
        } else if (a == "--odt" && hasValue) {
            opts.odt = args[++i];
        } else if (a == "--pdf" && hasValue) {
            opts.pdf = args[++i];
        } else if (a == "--report") {
            opts.report = true;
        } else if (a == "--short") {
            opts.shortReport = true;
        } else if (a == "--select") {
            opts.select = true;
        } else if (a == "--x2") {
            opts.x2 = true;
        } else if (a == "--catalogue" && hasValue) {
            opts.catalogue = args[++i];
        } else if (a == "--steel" && hasValue) {
            opts.steel = args[++i];
        } else if (a == "--sortaments" && hasValue) {
            opts.sortamentDir = args[++i];
        } else if (a == "--ry" && hasValue) {
            long double ry = 0;
            if (!TryStrToFloat(args[i + 1], '.', ry) && !TryStrToFloat(args[i + 1], ',', ry)) {
                error = "Неверное значение --ry: \"" + args[i + 1] + "\"";
                return false;
            }
            opts.ry = ry;
            ++i;
        } else if (a == "--section" && hasValue) {
            if (!ParseSection(args[++i], opts.section, error)) return false;
        } else if (a == "--at" && hasValue) {
            for (const std::string& item : [&] {
                     std::vector<std::string> parts;
                     std::string cur;
                     for (char c : args[++i] + ",") {
                         if (c == ',') {
                             parts.push_back(cur);
                             cur.clear();
                         } else {
                             cur += c;
                         }
                     }
                     return parts;
                 }()) {
                try {
                    opts.at.push_back(StrToInt(item));
                } catch (const std::exception&) {
                    error = "Неверная координата в --at: \"" + item + "\"";
                    return false;
                }
            }
        } else {
            error = "Неизвестный или неполный аргумент \"" + a + "\". " + kUsage;
            return false;
        }
    }
    if (opts.file.empty()) {
        error = kUsage;
        return false;
    }
    if (!CheckOptionCombination(opts, error)) return false;
    const bool pictures = !opts.html.empty() || !opts.odt.empty() || !opts.pdf.empty();
    if (pictures && opts.files.size() > 1) {
        error = "--html, --odt и --pdf пишут отчёт одного файла, а задано файлов: " + std::to_string(opts.files.size());
        return false;
    }
    if (!opts.report && !opts.select && !pictures) opts.json = true;  // the default output
    return true;
}

void WriteBatchJson(std::ostream& out, const BatchOptions& opts, const TBeamTask& task, const BeamAnalysis& a,
                    const MessageLog& log, const TVerdict* verdict, const BatchSelected* selected,
                    const TCaseAnalysis* cases)
{
    const bool solved = a.HasSolution();
    const TBeamSolution& sol = a.Solution();
    JsonWriter j(out);
    j.BeginObject();
    j.Key("file").String(opts.file);
    j.Key("solution").Bool(solved);
    j.Key("messages").BeginArray();
    for (const Message& m : log)
        j.BeginObject().Key("text").String(m.Text).Key("style").String(StyleName(m.Style)).EndObject();
    j.EndArray();
    j.Key("L").Int(task.L);
    j.Key("FSgn").Int(task.FSgn);

    const TS& s = task.CurrentElement;
    j.Key("section").BeginObject().Key("Sort").String(s.Sort).Key("El").String(s.El);
    WriteCurrency(j, "q", s.q);
    WriteCurrency(j, "Jx", s.Jx);
    WriteCurrency(j, "Wx", s.Wx);
    WriteCurrency(j, "Sx", s.Sx);
    WriteCurrency(j, "t", s.t);
    j.EndObject();

    j.Key("initParams").BeginArray();
    if (solved)
        for (long double v : sol.InitParams) j.Number(v);
    j.EndArray();

    j.Key("reactions");
    if (solved) {
        j.BeginObject();
        const char* ends[2] = {"left", "right"};
        for (int e = 0; e < 2; ++e) {
            const TLROpora& r = sol.EndReactions[e];
            j.Key(ends[e])
                .BeginObject()
                .Key("x")
                .Int(r.x)
                .Key("Q")
                .Number(r.QValue)
                .Key("M")
                .Number(r.Mvalue)
                .EndObject();
        }
        j.Key("supports").BeginArray();
        for (const TFM& r : sol.SupportReactions)
            j.BeginObject().Key("x").Int(r.x).Key("R").Number(r.Value).EndObject();
        j.EndArray();
        j.Key("hinges").BeginArray();
        for (const TFM& h : sol.HingeJumps) j.BeginObject().Key("x").Int(h.x).Key("jump").Number(h.Value).EndObject();
        j.EndArray();
        j.EndObject();
    } else {
        j.Null();
    }

    const auto point = [&j](const char* key, const TFM& p) {
        j.Key(key).BeginObject().Key("x").Int(p.x).Key("value").Number(p.Value).EndObject();
    };
    j.Key("extremes").BeginObject();
    for (int k = 0; k < kEpurCount; ++k) {
        j.Key(kKindKeys[k]).BeginObject();
        point("max", a.Diagrams().Extremes[k].Max);
        point("min", a.Diagrams().Extremes[k].Min);
        j.EndObject();
    }
    j.EndObject();
    point("relDeflMax", a.Diagrams().RelDeflMax);

    j.Key("zeros").BeginObject();
    const std::pair<const char*, bool TSwchPoint::*> flags[] = {
        {"Q", &TSwchPoint::ZeroQ}, {"M", &TSwchPoint::ZeroM}, {"U", &TSwchPoint::ZeroU}};
    for (const auto& [key, flag] : flags) {
        j.Key(key).BeginArray();
        for (const TSwchPoint& p : a.Diagrams().SwchPoints)
            if (p.*flag) j.Int(p.x);
        j.EndArray();
    }
    j.EndObject();

    WriteCheckJson(j, verdict ? *verdict : TVerdict{}, task);
    WriteEquilibriumJson(j, a);
    if (selected) {
        WriteSelectedJson(j, *selected);
        WriteTrailJson(j, selected->trail);
    }

    if (!opts.at.empty()) {
        j.Key("values").BeginArray();
        for (std::int32_t x : opts.at) {
            j.BeginObject().Key("x").Int(x);
            for (int k = 0; k < kEpurCount; ++k) WriteValuePair(j, kKindKeys[k], a.Calc(static_cast<TEpurKind>(k), x));
            j.EndObject();
        }
        j.EndArray();
    }
    if (cases) WriteCasesJson(j, task, *cases, verdict ? *verdict : TVerdict{});
    j.EndObject();
    out << '\n';
}

bool BatchNeedsGraphics(const std::vector<std::string>& args)
{
    return std::find_if(args.begin(), args.end(), [](const std::string& a) {
               return a == "--html" || a == "--odt" || a == "--pdf";
           }) != args.end();
}

namespace {

// One task file of the run, opts.file.
int RunTask(const BatchOptions& opts, std::ostream& out, std::ostream& err, const BatchHtmlExport& html)
{
    std::string error;
    TBeamTask task;
    task.U.decSep = SystemDecimalSeparator();
    MessageLog log;
    std::string reason;
    if (LoadTaskFile(opts.file, task, log, &reason) != LoadOutcome::Ok) {
        err << log.back().Text << '\n' << reason << '\n';
        return 2;
    }
    if (!BatchPointsInside(opts, task, error)) {
        err << error << '\n';
        return 2;
    }
    TSteelChoice steel;
    if (!BatchSteelChoice(opts, steel, error)) {
        err << error << '\n';
        return 2;
    }
    {
        aTAllSort sortaments;
        MessageLog ignored;
        LoadSortaments(BatchSortamentFolder(opts), sortaments, ignored);
        FillWeakAxisFromCatalogues(task.CurrentElement, sortaments);
    }
    if (opts.section) task.CurrentElement = MakeUserElement(*opts.section);
    if (opts.x2) {
        task.Paired = true;
        // A section given by hand is taken as it was entered.
        if (!IsUserElement(task.CurrentElement)) ApplyPairedSection(task.CurrentElement, true);
    }
    BeamAnalysis analysis;
    analysis.RunExecute(task, log);
    int status = 0;
    BatchSelected selected;
    if (opts.select) {
        status = RunBatchSelection(opts, steel, task, analysis, log, selected, out, err);
        if (status == 2) return status;
    }
    // The task as its loads ask: a task by load cases is shown at its design
    // level and checked by its cases. One verdict for every output.
    MessageLog caseLog;
    const TTaskRun run = AnalyseTask(task, caseLog);
    if (run.Cases && !run.Cases->HasSolution() && analysis.HasSolution())
        for (const Message& m : caseLog)
            if (m.Style == MsgStyle::Error) log.push_back(m);
    const TVerdict verdict = Judge(run.Results(), VerdictBasisOf(task, steel));
    const BeamAnalysis& shown = run.Analysis;
    const TCaseAnalysis* withCases = run.Cases.get();
    if (opts.report) WriteBatchReport(out, opts, steel, task, shown, withCases, &verdict);
    if (opts.json) WriteBatchJson(out, opts, task, shown, log, &verdict, opts.select ? &selected : nullptr, withCases);
    if (!opts.html.empty() || !opts.odt.empty() || !opts.pdf.empty()) {
        if (!html) {
            err << "Сохранение отчёта с рисунками недоступно.\n";
            return 2;
        }
        const int exported = html(BatchRun{opts, steel, task, shown, withCases, &verdict}, err);
        if (exported != 0) return exported;
    }
    return shown.HasSolution() ? status : 1;
}

// Several files: one JSON object a line, in the order given; a task that
// fails before its object is written gives {"file", "error"} instead, and
// the run goes on. The status is the worst of the tasks'. Reports are each
// headed by their file's name.
int RunTasks(const BatchOptions& opts, std::ostream& out, std::ostream& err, const BatchHtmlExport& html)
{
    int worst = 0;
    bool first = true;
    for (const std::string& file : opts.files) {
        // Nothing more can be said where the output no longer takes it.
        if (!out) return 2;
        BatchOptions one = opts;
        one.file = file;
        one.files = {file};
        std::ostringstream taskOut, taskErr;
        const int status = GuardBatch(taskErr, [&] { return RunTask(one, taskOut, taskErr, html); });
        if (opts.report) out << (first ? "" : "\r\n") << ReplaceControlChars("Файл данных \"" + file + "\"") << "\r\n";
        first = false;
        out << taskOut.str();
        out.flush();  // each task's output as soon as it is done
        std::string why = taskErr.str();
        err << why;
        if (status == 2 && one.json && taskOut.str().empty()) {
            while (!why.empty() && why.back() == '\n') why.pop_back();
            JsonWriter j(out);
            j.BeginObject().Key("file").String(file).Key("error").String(why).EndObject();
            out << '\n';
        }
        worst = std::max(worst, status);
    }
    return worst;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const BatchHtmlExport& html)
{
    TTerminalText errText(err);
    std::ostream safeErr(&errText);
    const int status = GuardBatch(safeErr, [&] {
        BatchOptions opts;
        std::string error;
        if (!ParseBatchArgs(args, opts, error)) {
            safeErr << error << '\n';
            return 2;
        }
        const auto run = [&](std::ostream& to) {
            return opts.files.size() > 1 ? RunTasks(opts, to, safeErr, html) : RunTask(opts, to, safeErr, html);
        };
        // JSON escapes its control characters itself; text goes through the filter.
        if (opts.json) return run(out);
        TTerminalText outText(out);
        std::ostream safeOut(&outText);
        const int rc = run(safeOut);
        safeOut.flush();
        return rc;
    });
    safeErr << std::flush;
    return status;
}

int RunBatchOnStdout(const std::vector<std::string>& args, const BatchHtmlExport& html)
{
    // A file-size limit then fails the write instead of killing the program.
    IgnoreFileSizeSignal();
    std::cout.flush();
    TDescriptorOutput buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    const int status = RunBatch(args, out, std::cerr, html);
    out.flush();
    if (buffer.Error() == 0 && out.good()) return status;
    std::cerr << "Ошибка записи в стандартный вывод"
              << (buffer.Error() ? ": " + SystemErrorText(buffer.Error()) : std::string()) << '\n';
    return 2;
}

}  // namespace beam
