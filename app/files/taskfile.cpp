#include "app/files/taskfile.h"

#include "design/sortament.h"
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

// Lines read one after the other; a missing line is an error.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) { }
    const std::string& Next()
    {
        if (pos_ >= lines_.size()) throw std::runtime_error("Чтение за концом файла");
        return lines_[pos_++];
    }
    std::int32_t NextInt() { return ReadIntLine(Next()); }

private:
    const std::vector<std::string>& lines_;
    std::size_t pos_ = 0;
};

int FixingIndex(std::int32_t v) { return v >= 0 && v <= 2 ? v : -1; }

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
        ToCommaText(task.Supports),
        ToCommaText(task.Hinges),
        std::to_string(task.Loads.size()),
    };
    for (const LoadRow& row : task.Loads) {
        l.push_back(std::to_string(row.ImageIndex));
        l.push_back(row.Caption);
        l.push_back(ToCommaText(row.SubItems));
    }
    l.push_back(task.SelfWeight ? "TRUE" : "FALSE");
    l.push_back(task.Paired ? "TRUE" : "FALSE");
    const TS& s = task.CurrentElement;
    l.push_back(s.Sort);
    l.push_back(s.El);
    for (const Currency c : {s.q, s.Jx, s.Wx, s.Sx, s.t}) l.push_back(CurrToStr(c, u.decSep));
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
    t.E = in.NextInt();
    t.Progib = in.NextInt();
    t.FSgn = in.NextInt();
    // Any other value would scale every result by it.
    if (t.FSgn != 1 && t.FSgn != -1) throw EConvertError("Направление оси Y: " + std::to_string(t.FSgn));
    t.gC = StrToCurr(t.U.FixDecSep(in.Next()), t.U.decSep);
    // Every later conversion uses the file's units.
    t.U.edL = LengthUnit(in.Next());
    t.U.edS = ForceUnit(in.Next());
    t.LeftFix = FixingIndex(in.NextInt());
    t.RightFix = FixingIndex(in.NextInt());

    const auto readCoords = [&](std::vector<std::string>& list) {
        list.clear();
        for (const std::string& item : FromCommaText(in.Next())) InsertSorted(list, t.U.MMToStr(t.U.CoordToMM(item)));
    };
    readCoords(t.Supports);
    readCoords(t.Hinges);

    const std::int32_t count = in.NextInt();
    if (count < 0) throw EConvertError("Неверное число нагрузок");
    t.Loads.clear();
    for (std::int32_t k = 0; k < count; ++k) {
        LoadRow row;
        row.ImageIndex = in.NextInt();
        row.Caption = in.Next();
        row.SubItems = FromCommaText(in.Next());
        if (row.ImageIndex == 0 || row.ImageIndex == 1) {
            // A force or moment gets a marker on the scheme: its value and place must read.
            t.U.ValueOf(row.Caption);
            if (row.SubItems.empty()) throw EConvertError("Нет привязки нагрузки");
            t.U.CoordToMM(row.SubItems[0]);
        }
        t.Loads.push_back(std::move(row));
    }
    t.SelfWeight = in.Next() == "TRUE";
    t.Paired = in.Next() == "TRUE";
    TS s;
    s.Sort = in.Next();
    s.El = in.Next();
    for (Currency* c : {&s.q, &s.Jx, &s.Wx, &s.Sx, &s.t}) *c = StrToCurr(t.U.FixDecSep(in.Next()), t.U.decSep);
    // The file keeps no flag of its own: a paired task stores the element
    // doubled, under the name the switch marked.
    s.Doubled = t.Paired && HasPairedMarker(s.El);
    t.CurrentElement = s;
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
}

LoadOutcome LoadTaskFile(const std::string& path, TBeamTask& task, MessageLog& log)
{
    try {
        std::vector<std::string> lines;
        std::string error;
        if (!ReadCp1251Lines(path, lines, error)) throw std::runtime_error(error);
        TaskFromLines(lines, task);
    } catch (const EWrongVersion& e) {
        log.push_back({std::string("Ошибка! Неверная версия файла данных! Версия файла: ") + e.what() +
                           ", версия программы: " + kDataVersion,
                       MsgStyle::Error});
        return LoadOutcome::WrongVersion;
    } catch (const std::exception&) {
        log.push_back({"Невозможно прочитать файл \"" + path + "\"!", MsgStyle::Error});
        ResetTaskAfterReadError(task);
        return LoadOutcome::Unreadable;
    }
    log.push_back({"Файл данных \"" + path + "\" успешно прочитан.", MsgStyle::Bold});
    return LoadOutcome::Ok;
}

}  // namespace beam
