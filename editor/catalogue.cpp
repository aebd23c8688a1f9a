#include "editor/catalogue.h"

#include <filesystem>

#include "design/sortament.h"

namespace beam {

TCatalogueCell ReadCatalogueCell(int column, std::string text, char decSep)
{
    TCatalogueCell cell;
    cell.Text = std::move(text);
    if (column < 2) return cell;
    // The weak-axis data are optional: a blank cell is no data.
    if (column >= kFirstWeakColumn && cell.Text.find_first_not_of(" \t") == std::string::npos) return cell;
    Units u;
    u.decSep = decSep;
    if (!TryStrToCurr(u.FixDecSep(cell.Text), decSep, cell.Value)) {
        cell.Check = TCellCheck::NotANumber;
        cell.Value = Currency{};
    } else if (cell.Value.raw < 0) {
        // No section has a negative mass or property; the calculator refuses
        // the whole catalogue for one.
        cell.Check = TCellCheck::Negative;
    }
    return cell;
}

std::optional<TSrtFile> CatalogueFromCells(const std::string& nameRus, const std::string& nameEng,
                                           const std::vector<TCatalogueCells>& rows, TCellPosition& bad)
{
    TSrtFile file{nameRus, nameEng, {}};
    file.Elements.reserve(rows.size());
    int r = 0;
    for (const TCatalogueCells& row : rows) {
        ++r;
        TS& el = file.Elements.emplace_back();
        TWeakAxis& w = el.Weak;
        Currency* const fields[] = {&el.q, &el.Jx, &el.Wx, &el.Sx, &el.t, &w.h, &w.b, &w.tf, &w.Iy, &w.R, &w.z0};
        el.El = row[1].Text;
        for (int column = 2; column < kCatalogueColumns; ++column) {
            const TCatalogueCell& cell = row[static_cast<std::size_t>(column)];
            if (cell.Check != TCellCheck::Ok) {
                bad = TCellPosition{r, column, cell.Check == TCellCheck::Negative};
                return std::nullopt;
            }
            *fields[column - 2] = cell.Value;
        }
    }
    return file;
}

std::optional<TSrtFile> CatalogueFromRows(const std::string& nameRus, const std::string& nameEng,
                                          const std::vector<TCatalogueRow>& rows, char decSep, TCellPosition& bad)
{
    std::vector<TCatalogueCells> cells;
    cells.reserve(rows.size());
    for (const TCatalogueRow& row : rows) {
        TCatalogueCells& typed = cells.emplace_back();
        for (int column = 1; column < kCatalogueColumns; ++column) {
            const auto at = static_cast<std::size_t>(column);
            typed[at] = ReadCatalogueCell(column, at < row.size() ? row[at] : std::string(), decSep);
        }
    }
    return CatalogueFromCells(nameRus, nameEng, cells, bad);
}

std::vector<TCatalogueRow> CatalogueRows(const TSort& elements, char decSep)
{
    std::vector<TCatalogueRow> rows;
    rows.reserve(elements.size());
    int k = 0;
    for (const TS& el : elements) {
        TCatalogueRow& row = rows.emplace_back(SortamentGridRow(++k, el, decSep));
        const TWeakAxis& w = el.Weak;
        const bool none =
            w.h.IsZero() && w.b.IsZero() && w.tf.IsZero() && w.Iy.IsZero() && w.R.IsZero() && w.z0.IsZero();
        for (const Currency& c : {w.h, w.b, w.tf, w.Iy, w.R, w.z0}) row.push_back(none ? "" : CurrToStr(c, decSep));
    }
    return rows;
}

std::string WithSrtExtension(const std::string& path)
{
    return std::filesystem::path(path).has_extension() ? path : path + ".srt";
}

}  // namespace beam
