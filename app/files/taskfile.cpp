#include "app/files/taskfile.h"

#include <algorithm>

#include "app/files/taskcases.h"
#include "design/sortament.h"
#include "model/limits.h"
#include "model/msgtext.h"
#include "model/textfile.h"

namespace beam {

namespace {

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') return true;
    return false;
}

std::string Quoted(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

std::string VersionLine() { return std::string("//") + kProgramTitle + " - " + kDataVersion; }

std::string Mm(std::int64_t v) { return std::to_string(v) + " мм"; }

// Lines read one after the other; a missing line is an error. Every failure
// names the line it was found on.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) { }
    const std::string& Next()
    {
        if (pos_ >= lines_.size()) Fail(static_cast<int>(pos_) + 1, "файл кончается раньше");
        return lines_[pos_++];
    }
    std::int32_t NextInt()
    {
        const std::string& line = Next();
        try {
            return ReadIntLine(line);
        } catch (const std::exception&) {
            Fail(QuotedForMessage(line) + " не целое число");
        }
    }
    // The number of the line read last, from 1.
    int Line() const { return static_cast<int>(pos_); }
    bool AtEnd() const { return pos_ >= lines_.size(); }
    std::size_t Position() const { return pos_; }
    [[noreturn]] void Fail(const std::string& reason) const { Fail(Line(), reason); }
    [[noreturn]] static void Fail(int line, const std::string& reason) { throw ETaskFileError(line, reason); }

private:
    const std::vector<std::string>& lines_;
    std::size_t pos_ = 0;
};

template <typename T> void CheckRange(LineReader& in, T v, T lo, T hi, const std::string& what, const char* unit = "")
{
    if (v < lo || v > hi)
        in.Fail(what + " " + std::to_string(v) + unit + " вне пределов " + std::to_string(lo) + "…" +
                std::to_string(hi) + unit);
}

// The coordinates of a support or hinge line: strictly inside the beam, each
// once, kept sorted as text as the lists keep them.
std::vector<TNumText> ReadCoords(LineReader& in, const TBeamTask& t, const char* what, std::size_t& total)
{
    const std::vector<std::string> items = FromCommaText(in.Next());
    total += items.size();
    if (total > static_cast<std::size_t>(kMaxSupportsAndHinges))
        in.Fail("опор и шарниров больше " + std::to_string(kMaxSupportsAndHinges));
    std::vector<TNumText> list;
    list.reserve(items.size());
    for (const std::string& item : items) {
        std::int32_t mm = 0;
        try {
            mm = CoordMM(t.U, item);
        } catch (const std::exception&) {
            in.Fail(std::string(what) + " " + QuotedForMessage(item) + " не число");
        }
        if (!InsideBeam(mm, t.L)) in.Fail(std::string(what) + " " + Mm(mm) + " вне балки " + Mm(t.L));
        list.emplace_back(t.U.MMToStr(mm));
    }
    std::stable_sort(list.begin(), list.end());
    const auto twice = std::adjacent_find(list.begin(), list.end());
    if (twice != list.end()) in.Fail(std::string(what) + " " + Mm(CoordMM(t.U, *twice)) + " указана дважды");
    return list;
}

// One load row as the analysis will read it: a known kind, its place inside
// the beam, a distributed load ending right of its start, a value the load
// input would take. `first` is the row's first line.
void CheckLoad(const TBeamTask& t, const LoadRow& row, int k, int first)
{
    const std::string which = "нагрузка " + std::to_string(k) + ": ";
    if (row.ImageIndex < 0 || row.ImageIndex > 3)
        LineReader::Fail(first, which + "неизвестный вид " + std::to_string(row.ImageIndex));
    const bool distributed = row.ImageIndex >= 2;
    const int coordLine = first + 2;
    if (row.SubItems.empty() || (distributed && row.SubItems.size() < 2))
        LineReader::Fail(coordLine, which + "нет привязки");
    const auto coord = [&](const TNumText& text) {
        try {
            const std::int32_t x = CoordMM(t.U, text);
            if (!LoadPointOnBeam(x, t.L))
                LineReader::Fail(coordLine, which + "привязка " + Mm(x) + " вне балки " + Mm(t.L));
            return x;
        } catch (const ETaskFileError&) {
            throw;
        } catch (const std::exception&) {
            LineReader::Fail(coordLine, which + "привязка " + QuotedForMessage(text.Text()) + " не число");
        }
    };
    const std::int32_t xn = coord(row.SubItems[0]);
    if (distributed) {
        const std::int32_t xk = coord(row.SubItems[1]);
        if (!SpanOfLoad(xn, xk)) LineReader::Fail(coordLine, which + "конец " + Mm(xk) + " не правее начала " + Mm(xn));
    }
    // The analysis would read anything but "a : b" as a load of 0 : 0.
    if (row.ImageIndex == 3 && !row.Caption.Pair())
        LineReader::Fail(first + 1,
                         which + "значение " + QuotedForMessage(row.Caption.Text()) +
                             " не читается как \"начало : конец\"");
    TBeamTask one;
    one.U = t.U;
    one.Loads = {row};
    TLoadItem item;
    try {
        item = ReadLoads(one).at(0);
    } catch (const std::exception&) {
        LineReader::Fail(first + 1, which + "значение " + QuotedForMessage(row.Caption.Text()) + " не читается");
    }
    // As the load input refuses it.
    if (IsZero(item.ValueN) && IsZero(item.ValueK)) LineReader::Fail(first + 1, which + "нагрузка не должна быть = 0");
    // The input's bound, with room for the rounding of a unit switch's text.
    const long double bound = kMaxLoadValue * (1 + 1e-9L);
    if (item.ValueN > bound || item.ValueK > bound)
        LineReader::Fail(first + 1, which + "значение больше " + FormatGeneral(kMaxLoadValue, '.'));
}

// After the section, where earlier versions stop reading: the lateral
// restraint (kind 0 continuous, 1 at the supports, 2 at points), its points
// in mm, the load level (0 upper flange, 1 centroid, 2 lower flange) and the
// section's weak-axis data h, b, tf, Iy, R, z0, It separated by tabs (empty
// when it has none).
void AppendStabilityLines(const TBeamTask& task, std::vector<std::string>& l)
{
    const TLateralRestraint& r = task.Restraint;
    l.push_back(std::to_string(static_cast<int>(r.Kind)));
    std::vector<std::string> points;
    // Points a shortened beam no longer holds are left out: the reader refuses them.
    for (const std::int32_t p : r.Points)
        if (p > 0 && p < task.L) points.push_back(std::to_string(p));
    l.push_back(ToCommaText(points));
    l.push_back(std::to_string(static_cast<int>(r.Level)));
    const TWeakAxis& w = task.CurrentElement.Weak;
    std::string weak;
    if (w != TWeakAxis{})
        for (const Currency c : {w.h, w.b, w.tf, w.Iy, w.R, w.z0, w.It})
            weak += (weak.empty() ? "" : "\t") + CurrToStr(c, task.U.decSep);
    l.push_back(weak);
}

// A file without these lines keeps the defaults: restraint at the supports,
// loads on the upper flange, no weak-axis data.
void ReadStabilityLines(LineReader& in, TBeamTask& t)
{
    t.Restraint = TLateralRestraint{};
    if (in.AtEnd()) return;
    const std::int32_t kind = in.NextInt();
    if (kind < 0 || kind > 2) in.Fail("закрепление сжатого пояса " + std::to_string(kind) + ", не 0, 1 или 2");
    t.Restraint.Kind = static_cast<TRestraintKind>(kind);
    std::int32_t previous = 0;
    const std::vector<std::string> points = FromCommaText(in.Next());
    // Each point adds a part to the check: a limit as for the supports.
    if (points.size() > static_cast<std::size_t>(kMaxRestraintPoints))
        in.Fail("точек закрепления " + std::to_string(points.size()) + ", больше " +
                std::to_string(kMaxRestraintPoints));
    for (const std::string& p : points) {
        std::int32_t x = 0;
        try {
            // The whole item: "3e3" or "3000abc" is no point the program wrote.
            x = StrToInt(p);
        } catch (const std::exception&) {
            in.Fail("точка закрепления " + QuotedForMessage(p) + " не целое число");
        }
        if (x <= previous || x >= t.L) in.Fail("точка закрепления " + Mm(x) + " не внутри балки или не по возрастанию");
        t.Restraint.Points.push_back(x);
        previous = x;
    }
    const std::int32_t level = in.NextInt();
    if (level < 0 || level > 2) in.Fail("уровень приложения нагрузки " + std::to_string(level) + ", не 0, 1 или 2");
    t.Restraint.Level = static_cast<TLoadLevel>(level);
    const std::string weak = in.Next();
    if (weak.empty()) return;
    std::vector<std::string> tokens(1);
    for (const char c : weak) {
        if (c == '\t')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    TWeakAxis& w = t.CurrentElement.Weak;
    Currency* fields[] = {&w.h, &w.b, &w.tf, &w.Iy, &w.R, &w.z0, &w.It};
    if (tokens.size() != std::size(fields)) in.Fail("данные сечения из плоскости: не 7 чисел");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!TryStrToCurr(t.U.FixDecSep(tokens[i]), t.U.decSep, *fields[i]) || fields[i]->raw < 0)
            in.Fail("данные сечения из плоскости: " + QuotedForMessage(tokens[i]) + " не число >= 0");
    }
    // Flanges deeper than the section would be checked as if they fitted.
    if (w.h.raw > 0 && w.tf.raw > 0 && w.h.raw - w.tf.raw <= w.tf.raw)
        in.Fail("данные сечения из плоскости: h = " + CurrToStr(w.h, '.') +
                " мм не больше 2·tf = " + CurrToStr(Currency::FromValue(2 * w.tf.Value()), '.') + " мм");
}

}  // namespace

std::string ToCommaText(const std::vector<std::string>& items)
{
    if (items.size() == 1 && items[0].empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += NeedsQuotes(items[i]) ? Quoted(items[i]) : items[i];
    }
    return out;
}

std::vector<std::string> FromCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t p = 0;
    const std::size_t n = text.size();
    const auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p])) ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && !IsBlank(text[p]) && text[p] != ',') ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p < n && text[p] == ',') {
            if (p + 1 == n) items.emplace_back();  // a trailing comma ends with an empty item
            ++p;
            skipBlanks();
        }
    }
    return items;
}

std::vector<std::string> TaskToLines(const TBeamTask& task)
{
    const Units& u = task.U;
    std::vector<std::string> l = {
        "//Do not manual modify!",
        VersionLine(),
        task.Names.Project,
        task.Names.Object,
        task.Names.Structure,
        std::to_string(task.L),
        std::to_string(task.E),
        std::to_string(task.Progib),
        std::to_string(task.FSgn),
        FormatFloat("%1.2f", task.gC.Value(), u.decSep),
        u.edL.txt,
        u.edS.txt,
        std::to_string(task.LeftFix),
        std::to_string(task.RightFix),
        ToCommaText(TextsOf(task.Supports)),
        ToCommaText(TextsOf(task.Hinges)),
        std::to_string(task.Loads.size()),
    };
    for (const LoadRow& row : task.Loads) {
        l.push_back(std::to_string(row.ImageIndex));
        l.push_back(row.Caption.Text());
        l.push_back(ToCommaText(TextsOf(row.SubItems)));
    }
    l.push_back(task.SelfWeight ? "TRUE" : "FALSE");
    l.push_back(task.Paired ? "TRUE" : "FALSE");
    const TS& s = task.CurrentElement;
    l.push_back(s.Sort);
    l.push_back(s.El);
    for (const Currency c : {s.q, s.Jx, s.Wx, s.Sx, s.t}) l.push_back(CurrToStr(c, u.decSep));
    AppendStabilityLines(task, l);
    AppendCaseLines(task, l);
    return l;
}

void TaskFromLines(const std::vector<std::string>& lines, TBeamTask& task)
{
    LineReader in(lines);
    in.Next();
    const std::string version = in.Next();
    if (version != VersionLine()) throw EWrongVersion(version);

    TBeamTask t = task;
    t.Names.Project = in.Next();
    t.Names.Object = in.Next();
    t.Names.Structure = in.Next();
    t.AppliedNames = t.Names;
    t.L = in.NextInt();
    CheckRange(in, t.L, kMinBeamLength, kMaxBeamLength, "длина балки", " мм");
    t.E = in.NextInt();
    CheckRange(in, t.E, kMinE, kMaxE, "модуль упругости", " МПа");
    t.Progib = in.NextInt();
    CheckRange(in, t.Progib, kMinProgib, kMaxProgib, "предельный прогиб L/n: n =");
    t.FSgn = in.NextInt();
    // Any other value would scale every result by it.
    if (t.FSgn != 1 && t.FSgn != -1) in.Fail("направление оси Y " + std::to_string(t.FSgn) + ", не 1 и не -1");
    const std::string gC = in.Next();
    if (!TryStrToCurr(t.U.FixDecSep(gC), t.U.decSep, t.gC)) in.Fail(QuotedForMessage(gC) + " не число");
    if (t.gC.raw < kMinGCRaw || t.gC.raw > kMaxGCRaw)
        in.Fail("коэффициент условий работы " + CurrToStr(t.gC, '.') + " вне пределов " +
                CurrToStr(Currency::FromRaw(kMinGCRaw), '.') + "…" + CurrToStr(Currency::FromRaw(kMaxGCRaw), '.'));
    // Every later conversion uses the file's units.
    t.U.edL = LengthUnit(in.Next());
    t.U.edS = ForceUnit(in.Next());
    for (int* fix : {&t.LeftFix, &t.RightFix}) {
        *fix = in.NextInt();
        if (*fix < 0 || *fix > 2) in.Fail("закрепление конца " + std::to_string(*fix) + ", не 0, 1 или 2");
    }

    std::size_t supportsAndHinges = 0;
    t.Supports = ReadCoords(in, t, "опора", supportsAndHinges);
    t.Hinges = ReadCoords(in, t, "шарнир", supportsAndHinges);

    const std::int32_t count = in.NextInt();
    if (count < 0 || count > kMaxLoads)
        in.Fail("число нагрузок " + std::to_string(count) + " вне пределов 0…" + std::to_string(kMaxLoads));
    t.Loads.clear();
    t.Loads.reserve(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        LoadRow row;
        row.ImageIndex = in.NextInt();
        const int first = in.Line();
        row.Caption = in.Next();
        row.SubItems = NumTextsOf(FromCommaText(in.Next()));
        CheckLoad(t, row, k + 1, first);
        t.Loads.push_back(std::move(row));
    }
    t.SelfWeight = in.Next() == "TRUE";
    t.Paired = in.Next() == "TRUE";
    TS s;
    s.Sort = in.Next();
    s.El = in.Next();
    const std::pair<Currency*, const char*> values[] = {
        {&s.q, "масса q"}, {&s.Jx, "Jx"}, {&s.Wx, "Wx"}, {&s.Sx, "Sx"}, {&s.t, "tст"}};
    for (const auto& [c, name] : values) {
        const std::string line = in.Next();
        if (!TryStrToCurr(t.U.FixDecSep(line), t.U.decSep, *c)) in.Fail(QuotedForMessage(line) + " не число");
        if (c->raw < 0) in.Fail(std::string(name) + " сечения " + CurrToStr(*c, '.') + " < 0");
    }
    // The file keeps no flag of its own: a paired task stores the element
    // doubled, under the name the switch marked.
    s.Doubled = t.Paired && HasPairedMarker(s.El);
    t.CurrentElement = s;
    ReadStabilityLines(in, t);
    ReadCaseLines(lines, in.Position(), t);
    task = std::move(t);
}

bool SaveTaskFile(const std::string& path, const TBeamTask& task, std::string& error)
{
    return WriteCp1251Lines(path, TaskToLines(task), error);
}

void ResetTaskAfterReadError(TBeamTask& task)
{
    task.Names = {" ", " ", " "};
    task.AppliedNames = task.Names;
    task.E = 206000;
    task.Progib = 250;
    task.FSgn = 1;
    task.gC = Currency::FromRaw(8000);
    task.U.edL = LengthUnit("mm");
    task.U.edS = ForceUnit("kN");
    task.L = 6000;
    task.LeftFix = 1;
    task.RightFix = 1;
    task.Supports.clear();
    task.Hinges.clear();
    task.Loads.clear();
    task.Cases = TLoadCases{};
    task.Restraint = TLateralRestraint{};  // its points may lie beyond the default length
}

LoadOutcome LoadTaskFile(const std::string& path, TBeamTask& task, MessageLog& log, std::string* reason)
{
    try {
        std::vector<std::string> lines;
        std::string error;
        if (!ReadCp1251Lines(path, lines, error)) throw std::runtime_error(error);
        TaskFromLines(lines, task);
    } catch (const EWrongVersion& e) {
        const std::string version = CutForMessage(e.what());
        log.push_back(
            {"Ошибка! Неверная версия файла данных! Версия файла: " + version + ", версия программы: " + kDataVersion,
             MsgStyle::Error});
        if (reason) *reason = "строка 2: " + version;
        return LoadOutcome::WrongVersion;
    } catch (const std::exception& e) {
        log.push_back({"Невозможно прочитать файл \"" + path + "\"!", MsgStyle::Error});
        // Quoted values are cut where they are quoted; this is for any other.
        if (reason) *reason = CutForMessage(e.what(), 4 * kMaxQuotedBytes);
        ResetTaskAfterReadError(task);
        return LoadOutcome::Unreadable;
    }
    log.push_back({"Файл данных \"" + path + "\" успешно прочитан.", MsgStyle::Bold});
    return LoadOutcome::Ok;
}

}  // namespace beam
