#include "model/task.h"

#include <algorithm>
#include <ostream>

namespace beam {

const char* FixingText(TEndFixing f)
{
    switch (f) {
    case TEndFixing::efClamped: return "жесткая заделка";
    case TEndFixing::efPinned: return "шарнирная опора";
    case TEndFixing::efFree: return "свободный край";
    }
    return "";
}

TEndFixing FixingOf(int itemIndex)
{
    return itemIndex >= 0 && itemIndex <= 2 ? static_cast<TEndFixing>(itemIndex) : TEndFixing::efFree;
}

int RestraintWeight(TEndFixing f)
{
    switch (f) {
    case TEndFixing::efClamped: return 3;
    case TEndFixing::efPinned: return 1;
    case TEndFixing::efFree: return 0;
    }
    return 0;
}

namespace {

// The first of each separator taken as the decimal point, as the program has
// always read its own and its users' texts.
std::string WithPoint(std::string text)
{
    for (const char sep : {'.', ','}) {
        const std::size_t at = text.find(sep);
        if (at != std::string::npos) text[at] = '.';
    }
    return text;
}

}  // namespace

TNumText::TNumText(std::string text) : FText(std::move(text))
{
    const std::string s = WithPoint(FText);
    Currency c;
    if (TryStrToCurr(s, '.', c)) FCoord = c;
    long double v = 0;
    if (TryStrToFloat(s, '.', v)) FValue = v;
    // The parts around the first colon, each with its own separator.
    const std::size_t colon = FText.find(':');
    long double a = 0, b = 0;
    if (colon != std::string::npos && TryStrToFloat(WithPoint(FText.substr(0, colon)), '.', a) &&
        TryStrToFloat(WithPoint(FText.substr(colon + 1)), '.', b))
        FPair = {a, b};
}

std::int32_t CoordMM(const Units& u, const TNumText& t)
{
    if (!t.Coord()) throw EConvertError(NotANumber(u.FixDecSep(t.Text())));
    return u.LenToMM(*t.Coord());
}

long double LoadValue(const Units& u, const TNumText& t)
{
    if (!t.Value()) throw EConvertError(NotANumber(u.FixDecSep(t.Text())));
    return *t.Value();
}

std::ostream& operator<<(std::ostream& out, const TNumText& t) { return out << t.Text(); }

std::vector<std::string> TextsOf(const std::vector<TNumText>& list)
{
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const TNumText& t : list) texts.push_back(t.Text());
    return texts;
}

std::vector<TNumText> NumTextsOf(const std::vector<std::string>& list)
{
    return {list.begin(), list.end()};
}

int InsertSorted(std::vector<TNumText>& list, TNumText item)
{
    const auto at = std::upper_bound(list.begin(), list.end(), item);
    const int row = static_cast<int>(at - list.begin());
    list.insert(at, std::move(item));
    return row;
}

void AddSupport(TBeamTask& task, std::int32_t mm) { InsertSorted(task.Supports, task.U.MMToStr(mm)); }

void AddHinge(TBeamTask& task, std::int32_t mm) { InsertSorted(task.Hinges, task.U.MMToStr(mm)); }

void AddLoad(TBeamTask& task, TNagrType kind, long double valueN, long double valueK, std::int32_t snapN,
             std::int32_t snapK)
{
    const Units& u = task.U;
    LoadRow row;
    row.ImageIndex = static_cast<int>(kind);
    std::string caption = u.ForceToStr(u.ForceToKN(valueN));
    if (kind == TNagrType::ntQtr) caption += " : " + u.ForceToStr(u.ForceToKN(valueK));
    row.Caption = std::move(caption);
    row.SubItems.emplace_back(u.MMToStr(snapN));
    const bool distributed = kind == TNagrType::ntQ || kind == TNagrType::ntQtr;
    row.SubItems.emplace_back(distributed ? u.MMToStr(snapK) : "-");
    task.Loads.push_back(std::move(row));
}

}  // namespace beam
