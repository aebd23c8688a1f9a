#include "app/files/options.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "model/limits.h"

namespace beam {

namespace {

constexpr std::int64_t kAnyInt32Lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kAnyInt32Hi = std::numeric_limits<std::int32_t>::max();

std::vector<TOptionSpec> MakeTable()
{
    using T = TOptionType;
    using H = TOptionHome;
    return {
        {"Left", 0, "", T::Integer, kAnyInt32Lo, kAnyInt32Hi, 0, {}, H::Window, &TSettings::Left, {}},
        {"Top", 0, "", T::Integer, kAnyInt32Lo, kAnyInt32Hi, 0, {}, H::Window, &TSettings::Top, {}},
        {"Width", 0, "", T::Integer, kMinWindowSide, kMaxWindowSide, 0, {}, H::Window, &TSettings::Width, {}},
        {"Height", 0, "", T::Integer, kMinWindowSide, kMaxWindowSide, 0, {}, H::Window, &TSettings::Height, {}},
        {"Maximized", 0, "", T::Mark, 0, 0, 0, {}, H::Window, &TSettings::Maximized, {}},
        {"fmt", 1, "Точность отображения", T::Decimals, kMinDecimals, kMaxDecimals, 0, {}, H::Task,
         &TSettings::Decimals, {}},
        {"StepZShow", 2, "Шаг по длине, мм", T::Integer, kMinStepZShow, kMaxStepZShow, 0, {}, H::Program,
         &TSettings::StepZShow, {}},
        {"BMPWidth", 3, "Ширина JPG при сохранении, px", T::Integer, kMinBMPWidth, kMaxBMPWidth, 0, {}, H::Program,
         &TSettings::BMPWidth, {}},
        {"JPGCompQ", 4, "Компрессия JPG, %", T::Integer, kMinJPGCompQ, kMaxJPGCompQ, 10, {}, H::Program,
         &TSettings::JPGCompQ, {}},
        {"IsEpColor", 5, "Цветные JPG", T::Text, 0, 0, 0, {"true", "false"}, H::Program, &TSettings::IsEpColor, {}},
        {"LastData", 0, "", T::Text, 0, 0, 0, {}, H::Program, &TSettings::LastData, {}},
        {"LastResult", 0, "", T::Text, 0, 0, 0, {}, H::Program, &TSettings::LastResult, {}},
        {"edS.txt", 6, "Размерность силы", T::Choice, 0, 0, 0, {"N", "kg", "kN", "t", "pound"}, H::Task,
         &TSettings::edS, {}},
        {"edL.txt", 7, "Размерность длины", T::Choice, 0, 0, 0, {"mm", "cm", "dm", "m", "inch", "feet", "yard"},
         H::Task, &TSettings::edL, {}},
        {nullptr, 8, "Волокна эпюры М", T::Choice, 0, 0, 0, {"++ (build)", "-- (mech)"}, H::View, {}, "++ (build)"},
        {"FSgn", 0, "", T::Sign, 0, 0, 0, {}, H::Task, &TSettings::FSgn, {}},
        {"gC", 0, "", T::Coefficient, kMinGCRaw, kMaxGCRaw, 0, {}, H::Task, &TSettings::gC, {}},
        {"Progib", 0, "", T::Integer, kMinProgib, kMaxProgib, 0, {}, H::Task, &TSettings::Progib, {}},
        {"E", 0, "", T::Integer, kMinE, kMaxE, 0, {}, H::Task, &TSettings::E, {}},
        {"IsShowHint", 0, "", T::Flag, 0, 0, 0, {}, H::Program, &TSettings::IsShowHint, {}},
    };
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

std::string DecimalsFormat(std::int64_t n) { return "%1." + std::to_string(n) + "f"; }

// The field of s the option names; the table pairs each type with its field's type.
template <typename V> V& FieldOf(const TOptionSpec& o, TSettings& s) { return s.*std::get<V TSettings::*>(o.Field); }
template <typename V> const V& FieldOf(const TOptionSpec& o, const TSettings& s)
{
    return s.*std::get<V TSettings::*>(o.Field);
}

bool InRange(const TOptionSpec& o, std::int64_t v) { return v >= o.Lo && v <= o.Hi; }

std::string IntRange(const TOptionSpec& o) { return std::to_string(o.Lo) + "…" + std::to_string(o.Hi); }

bool Listed(const std::vector<std::string>& list, const std::string& v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

const std::vector<TOptionSpec>& OptionTable()
{
    static const std::vector<TOptionSpec> table = MakeTable();
    return table;
}

const TOptionSpec* OptionAtRow(int row)
{
    if (row < 1) return nullptr;
    for (const TOptionSpec& o : OptionTable())
        if (o.Row == row) return &o;
    return nullptr;
}

int OptionRows()
{
    int rows = 0;
    for (const TOptionSpec& o : OptionTable()) rows = std::max(rows, o.Row);
    return rows;
}

std::string FileText(const TOptionSpec& o, const TSettings& s, char decSep)
{
    if (std::holds_alternative<std::monostate>(o.Field)) return {};
    switch (o.Type) {
    case TOptionType::Integer:
    case TOptionType::Sign: return std::to_string(FieldOf<std::int32_t>(o, s));
    case TOptionType::Decimals: return DecimalsFormat(FieldOf<std::int32_t>(o, s));
    case TOptionType::Choice:
    case TOptionType::Text: return FieldOf<std::string>(o, s);
    case TOptionType::Flag: return FieldOf<bool>(o, s) ? "true" : "false";
    case TOptionType::Mark: return FieldOf<bool>(o, s) ? "true" : "";
    case TOptionType::Coefficient: return CurrToStr(FieldOf<Currency>(o, s), decSep);
    }
    return {};
}

std::optional<std::string> TakeFileText(const TOptionSpec& o, TSettings& s, const std::string& text, char decSep)
{
    switch (o.Type) {
    case TOptionType::Integer: {
        const std::int32_t v = StrToInt(text);
        if (!InRange(o, v)) return IntRange(o);
        FieldOf<std::int32_t>(o, s) = v;
        return std::nullopt;
    }
    case TOptionType::Sign: {
        const std::int32_t v = StrToInt(text);
        if (v != 1 && v != -1) return std::string("1 или -1");
        FieldOf<std::int32_t>(o, s) = v;
        return std::nullopt;
    }
    case TOptionType::Decimals: {
        // Exactly the texts the writer makes for the range.
        for (std::int64_t n = o.Lo; n <= o.Hi; ++n)
            if (text == DecimalsFormat(n)) {
                FieldOf<std::int32_t>(o, s) = static_cast<std::int32_t>(n);
                return std::nullopt;
            }
        return DecimalsFormat(o.Lo) + "…" + DecimalsFormat(o.Hi);
    }
    case TOptionType::Choice:
        if (!Listed(o.Choices, text)) return Joined(o.Choices);
        FieldOf<std::string>(o, s) = text;
        return std::nullopt;
    case TOptionType::Text: FieldOf<std::string>(o, s) = text; return std::nullopt;
    case TOptionType::Flag:
    case TOptionType::Mark: FieldOf<bool>(o, s) = Lower(text) == "true"; return std::nullopt;
    case TOptionType::Coefficient: {
        // Either separator: the file stays readable after a change of locale.
        Units u;
        u.decSep = decSep;
        const Currency c = StrToCurr(u.FixDecSep(text), decSep);
        if (!InRange(o, c.raw))
            return CurrToStr(Currency::FromRaw(o.Lo), decSep) + "…" + CurrToStr(Currency::FromRaw(o.Hi), decSep);
        FieldOf<Currency>(o, s) = c;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::string GridText(const TOptionSpec& o, const TSettings& s)
{
    if (o.Type == TOptionType::Decimals) return std::string(static_cast<std::size_t>(FieldOf<std::int32_t>(o, s)), '0');
    return FileText(o, s, '.');
}

std::vector<std::string> GridChoices(const TOptionSpec& o)
{
    std::vector<std::string> list;
    if (o.Type == TOptionType::Decimals) {
        for (std::int64_t n = o.Lo; n <= o.Hi; ++n) list.emplace_back(static_cast<std::size_t>(n), '0');
    } else if (o.Type == TOptionType::Integer && o.Step > 0) {
        for (std::int64_t v = o.Lo; v <= o.Hi; v += o.Step) list.push_back(std::to_string(v));
    } else {
        list = o.Choices;
    }
    return list;
}

int GridMaxLength(const TOptionSpec& o) { return static_cast<int>(std::to_string(o.Hi).size()); }

void TakeGridText(const TOptionSpec& o, TSettings& s, const std::string& text)
{
    switch (o.Type) {
    case TOptionType::Integer: {
        std::int32_t v = 0;
        try {
            v = StrToInt(text);
        } catch (const EConvertError&) {
            throw EConvertError("\"" + text + "\" не является целым числом");
        }
        if (!InRange(o, v))
            throw ERangeError("Значение в диапазоне: " + std::to_string(o.Lo) + " < x < " + std::to_string(o.Hi) + "!");
        FieldOf<std::int32_t>(o, s) = v;
        return;
    }
    case TOptionType::Decimals: {
        const std::vector<std::string> list = GridChoices(o);
        if (!Listed(list, text)) throw EConvertError("\"" + text + "\": " + Joined(list));
        FieldOf<std::int32_t>(o, s) = static_cast<std::int32_t>(text.size());
        return;
    }
    default: {
        const std::vector<std::string> list = GridChoices(o);
        if (!list.empty() && !Listed(list, text)) throw EConvertError("\"" + text + "\": " + Joined(list));
        if (!std::holds_alternative<std::monostate>(o.Field)) (void)TakeFileText(o, s, text, '.');
        return;
    }
    }
}

void ResetOption(const TOptionSpec& o, TSettings& s)
{
    const TSettings d;
    std::visit(
        [&](auto field) {
            if constexpr (!std::is_same_v<decltype(field), std::monostate>) s.*field = d.*field;
        },
        o.Field);
}

}  // namespace beam
