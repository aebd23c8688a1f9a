#include "design/sortament.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "design/srtfile.h"
#include "model/msgtext.h"

namespace beam {

namespace {

namespace fs = std::filesystem;

bool HasSrtExtension(const fs::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".srt";
}

std::string Printf(const char* fmt, long long n)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

std::int32_t FirstNegativeElement(const TSort& elements)
{
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const TS& e = elements[j];
        if (e.q.raw < 0 || e.Jx.raw < 0 || e.Wx.raw < 0 || e.Sx.raw < 0 || e.t.raw < 0)
            return static_cast<std::int32_t>(j);
    }
    return -1;
}

}  // namespace

std::vector<std::string> ListSortamentFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        // Every entry named like a catalogue, so that one that is not a
        // readable regular file (a pipe, a device, a folder) is refused by
        // the reader with its reason rather than passed over.
        if (HasSrtExtension(it->path())) files.push_back(it->path().string());
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).filename().string() < fs::path(b).filename().string();
    });
    return files;
}

bool LoadSortaments(const std::string& folder, aTAllSort& sortaments, std::vector<Message>& console,
                    std::vector<std::string>* skipped)
{
    sortaments.clear();
    const std::vector<std::string> files = ListSortamentFiles(folder);
    if (files.empty()) {
        console.push_back({kNoSortamentsMessage, MsgStyle::Error});
        return false;
    }
    console.push_back(
        {Printf("Выделил память для %lld сортамента(ов)...", static_cast<long long>(files.size())), MsgStyle::Normal});
    for (const std::string& path : files) {
        const std::string fileName = fs::path(path).filename().string();
        TSrtParse parsed;
        std::string error;
        if (!ReadSrtFile(path, parsed, error)) {
            console.push_back(
                {"Ошибка чтения файла сортамента: " + error + ", Файл сортамента: " + fileName, MsgStyle::Error});
            continue;
        }
        const std::string& name = parsed.File.NameRus;
        const std::string shownName = CutForMessage(name);
        if (name.empty() || parsed.Count <= 0) {
            if (skipped)
                skipped->push_back(
                    "Файл сортамента: " + fileName + ": " +
                    (name.empty() ? "нет наименования в строке 1" : "нет числа элементов > 0 в строке 3"));
            continue;
        }
        console.push_back(
            {Printf("Выделил память на %lld элемента(ов) для сортамента: ", parsed.Count) + "\"" + shownName + "\"",
             MsgStyle::Normal});
        // No section has a negative mass or property: such an element is as
        // unreadable to the calculator as a malformed number.
        if (parsed.BadElement < 0) parsed.BadElement = FirstNegativeElement(parsed.File.Elements);
        if (parsed.BadElement >= 0) {
            const TS& bad = parsed.File.Elements[static_cast<std::size_t>(parsed.BadElement)];
            console.push_back({"Ошибка чтения элемента: " + CutForMessage(bad.El) + ", " +
                                   "Позиция элемента: " + std::to_string(parsed.BadElement) + ", " +
                                   "Наименование сортамента: " + shownName + ", " + "Файл сортамента: " + fileName,
                               MsgStyle::Error});
            continue;
        }
        // An element whose weak-axis values cannot be used loads without
        // them; the line is named so that the catalogue can be mended.
        for (const TSrtWeakIssue& w : parsed.WeakIssues)
            console.push_back({"Данные для проверки устойчивости не используются: " + w.Reason + ", " + "Элемент: " +
                                   CutForMessage(parsed.File.Elements[static_cast<std::size_t>(w.Element)].El) +
                                   ", Строка файла: " + std::to_string(w.Line) +
                                   ", Наименование сортамента: " + shownName + ", Файл сортамента: " + fileName,
                               MsgStyle::Error});
        sortaments.push_back(TAllSort{name, std::move(parsed.File.Elements)});
    }
    return true;
}

std::vector<std::string> SortamentHeaderRow()
{
    return {"№", "Элемент", "q,кг/м", "Jx,см4", "Wx,см3", "Sx,см3", "tст,мм"};
}

std::vector<std::string> SortamentGridRow(int number, const TS& el, char decSep)
{
    return {std::to_string(number),   el.El,
            CurrToStr(el.q, decSep),  CurrToStr(el.Jx, decSep),
            CurrToStr(el.Wx, decSep), CurrToStr(el.Sx, decSep),
            CurrToStr(el.t, decSep)};
}

std::vector<std::vector<std::string>> SortamentGrid(const TAllSort& sortament, char decSep)
{
    std::vector<std::vector<std::string>> rows{SortamentHeaderRow()};
    rows.reserve(sortament.Sort.size() + 1);
    int k = 0;
    for (const TS& el : sortament.Sort) rows.push_back(SortamentGridRow(++k, el, decSep));
    return rows;
}

std::optional<TS> SortamentElement(const aTAllSort& sortaments, int catalogue, int gridRow)
{
    if (catalogue < 0 || static_cast<std::size_t>(catalogue) >= sortaments.size()) return std::nullopt;
    const TAllSort& s = sortaments[static_cast<std::size_t>(catalogue)];
    if (gridRow < 1 || static_cast<std::size_t>(gridRow) > s.Sort.size()) return std::nullopt;
    TS el = s.Sort[static_cast<std::size_t>(gridRow - 1)];
    el.Sort = s.Name;
    return el;
}

bool SelectSortamentElement(const aTAllSort& sortaments, int catalogue, int gridRow, TS& current,
                            std::vector<Message>& console)
{
    if (sortaments.empty() || catalogue < 0) return false;
    std::optional<TS> el = SortamentElement(sortaments, catalogue, gridRow);
    if (!el) {
        console.push_back({kSelectElementError, MsgStyle::Error});
        return false;
    }
    current = std::move(*el);
    return true;
}

bool HasPairedMarker(const std::string& name) { return std::string_view(name).ends_with(kPairedMarker); }

Currency HalfOf(Currency c)
{
    std::int64_t h = c.raw / 2;  // toward zero
    if (c.raw % 2 != 0 && h % 2 != 0) h += c.raw > 0 ? 1 : -1;
    return Currency::FromRaw(h);
}

void ApplyPairedSection(TS& el, bool paired)
{
    if (paired == el.Doubled) return;
    Currency* const fields[] = {&el.q, &el.Jx, &el.Wx, &el.Sx, &el.t};
    if (paired) {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 2;
        for (const Currency* f : fields)
            if (f->raw > kMax || f->raw < -kMax) throw ERangeError("Ошибка проверки диапазона");
        for (Currency* f : fields) f->raw *= 2;
        el.El += kPairedMarker;
    } else {
        for (Currency* f : fields) *f = HalfOf(*f);
        if (HasPairedMarker(el.El)) el.El.resize(el.El.size() - std::string_view(kPairedMarker).size());
    }
    el.Doubled = paired;
}

bool FillWeakAxisFromCatalogues(TS& el, const aTAllSort& sortaments)
{
    if (el.Weak != TWeakAxis{}) return false;
    std::string name = el.El;
    if (el.Doubled && name.size() >= std::string_view(kPairedMarker).size() && HasPairedMarker(name))
        name.resize(name.size() - std::string_view(kPairedMarker).size());
    for (const TAllSort& catalogue : sortaments) {
        if (catalogue.Name != el.Sort) continue;
        for (const TS& candidate : catalogue.Sort) {
            if (candidate.El != name || candidate.Weak == TWeakAxis{}) continue;
            el.Weak = candidate.Weak;
            return true;
        }
    }
    return false;
}

}  // namespace beam
