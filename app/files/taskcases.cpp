#include "app/files/taskcases.h"

#include <set>

#include "app/files/taskfile.h"
#include "model/msgtext.h"

namespace beam {

namespace {

// More cases than any load table would use: a damaged count, not a task.
constexpr int kMaxCases = 100;

[[noreturn]] void Fail(std::size_t index, const std::string& reason)
{
    throw ETaskFileError(static_cast<int>(index) + 1, "нагружения: " + reason);
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> parts(1);
    for (const char c : line) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

std::string CaseVersionLine() { return "//Нагружения - 1"; }

void AppendCaseLines(const TBeamTask& task, std::vector<std::string>& l)
{
    const TLoadCases& c = task.Cases;
    if (!CasesInUse(c)) return;
    const char sep = task.U.decSep;
    l.push_back(CaseVersionLine());
    l.push_back(std::to_string(c.List.size()));
    for (const TLoadCase& k : c.List) {
        l.push_back(k.Name);
        l.push_back(std::to_string(static_cast<int>(k.Kind)) + "\t" + CurrToStr(k.GammaF, sep) + "\t" +
                    CurrToStr(k.Psi, sep) + "\t" + (k.BySpan ? "1" : "0"));
    }
    l.push_back(CurrToStr(c.OwnWeightGammaF, sep));
    std::vector<std::string> numbers;
    if (!c.List.empty())
        for (const LoadRow& row : task.Loads) numbers.push_back(std::to_string(row.Case + 1));
    l.push_back(ToCommaText(numbers));
}

void ReadCaseLines(const std::vector<std::string>& lines, std::size_t pos, TBeamTask& t)
{
    t.Cases = TLoadCases{};
    for (LoadRow& row : t.Loads) row.Case = 0;
    if (pos >= lines.size()) return;
    const Units& u = t.U;
    std::size_t i = pos;
    const auto next = [&]() -> const std::string& {
        if (i >= lines.size()) Fail(i, "файл кончается раньше");
        return lines[i++];
    };
    const auto integer = [&](const std::string& text, std::size_t at, const std::string& what) {
        try {
            return StrToInt(text);
        } catch (const std::exception&) {
            Fail(at, what + " " + QuotedForMessage(text) + " не целое число");
        }
    };
    const auto factor = [&](const std::string& text, std::size_t at, const std::string& what) {
        Currency c;
        if (!TryStrToCurr(u.FixDecSep(text), u.decSep, c)) Fail(at, what + " " + QuotedForMessage(text) + " не число");
        return c;
    };

    const std::string version = next();
    if (version != CaseVersionLine()) Fail(i - 1, "версия " + QuotedForMessage(version) + " не поддерживается");
    const std::string countLine = next();
    const int count = integer(countLine, i - 1, "число нагружений");
    if (count < 0 || count > kMaxCases)
        Fail(i - 1, "число нагружений " + std::to_string(count) + " вне пределов 0…" + std::to_string(kMaxCases));
    TLoadCases cases;
    std::set<std::string> names;
    for (int k = 0; k < count; ++k) {
        TLoadCase c;
        c.Name = next();
        const std::string which = "нагружение " + std::to_string(k + 1) + ": ";
        // The load table and the report tell cases apart by name, as the case editor requires.
        if (c.Name.find_first_not_of(" \t") == std::string::npos) Fail(i - 1, which + "не задано название");
        if (!names.insert(c.Name).second) Fail(i - 1, which + "название \"" + c.Name + "\" уже есть");
        const std::size_t at = i;
        const std::vector<std::string> f = SplitTabs(next());
        if (f.size() != 4) Fail(at, which + "не 4 значения через табуляцию");
        const int kind = integer(f[0], at, which + "вид");
        if (kind < 0 || kind >= kCaseKindCount) Fail(at, which + "вид " + std::to_string(kind) + ", не 0, 1 или 2");
        c.Kind = static_cast<TCaseKind>(kind);
        c.GammaF = factor(f[1], at, which + "γf");
        c.Psi = factor(f[2], at, which + "ψ");
        const std::string refused = CheckLoadCase(c);
        if (!refused.empty()) Fail(at, which + refused);
        if (f[3] != "0" && f[3] != "1")
            Fail(at, which + "\"по пролётам\" = " + QuotedForMessage(f[3]) + ", не 0 или 1");
        c.BySpan = f[3] == "1";
        cases.List.push_back(std::move(c));
    }
    const std::string ownLine = next();
    cases.OwnWeightGammaF = factor(ownLine, i - 1, "γf собственного веса");
    const std::string refused = CheckGammaF(cases.OwnWeightGammaF);
    if (!refused.empty()) Fail(i - 1, "собственный вес: " + refused);

    const std::vector<std::string> numbers = FromCommaText(next());
    const std::size_t at = i - 1;
    if (count == 0) {
        if (!numbers.empty()) Fail(at, "нагрузкам заданы нагружения, а нагружений нет");
    } else {
        if (numbers.size() != t.Loads.size())
            Fail(at,
                 "нагружений задано " + std::to_string(numbers.size()) + " для " + std::to_string(t.Loads.size()) +
                     " нагрузок");
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int n = integer(numbers[k], at, "нагрузка " + std::to_string(k + 1) + ": нагружение");
            if (n < 1 || n > count)
                Fail(at, "нагрузка " + std::to_string(k + 1) + ": нет нагружения " + std::to_string(n));
            t.Loads[k].Case = n - 1;
        }
    }
    t.Cases = std::move(cases);
}

}  // namespace beam
