#include "editor/cataloguedocument.h"

#include <algorithm>

#include "model/msgtext.h"

namespace beam {

namespace {

constexpr const char* kSaveError = "Ошибка сохранения файла сортамента!\n\n";

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

std::string BadCellText(const TCellPosition& bad)
{
    return "Данные в строке " + std::to_string(bad.Row) + " в столбце " + std::to_string(bad.Column) + "\n" +
        (bad.Negative ? "отрицательное значение: размеры и масса сечения не бывают < 0!"
                      : "невозможно конвертировать в числовое значение!");
}

TCatalogueDocument::TCatalogueDocument(char decSep) : decSep_(decSep) { New(); }

std::string TCatalogueDocument::Text(int row, int column) const
{
    return column == 0 ? std::to_string(row + 1) : Cell(row, column).Text;
}

const TCatalogueCell& TCatalogueDocument::Cell(int row, int column) const { return rows_.at(At(row)).at(At(column)); }

std::vector<TCatalogueRow> TCatalogueDocument::Rows() const
{
    std::vector<TCatalogueRow> rows;
    rows.reserve(rows_.size());
    for (int r = 0; r < RowCount(); ++r) {
        TCatalogueRow& row = rows.emplace_back();
        for (int c = 0; c < kCatalogueColumns; ++c) row.push_back(Text(r, c));
    }
    return rows;
}

bool TCatalogueDocument::SetNameRus(const std::string& name)
{
    if (name == nameRus_) return false;
    nameRus_ = name;
    modified_ = true;
    return true;
}

bool TCatalogueDocument::SetNameEng(const std::string& name)
{
    if (name == nameEng_) return false;
    nameEng_ = name;
    modified_ = true;
    return true;
}

bool TCatalogueDocument::SetText(int row, int column, const std::string& text)
{
    if (column < 1 || column >= kCatalogueColumns || row < 0 || row >= RowCount()) return false;
    TCatalogueCell& cell = rows_[At(row)][At(column)];
    if (cell.Text == text) return false;
    cell = ReadCatalogueCell(column, text, decSep_);
    modified_ = true;
    return true;
}

TCatalogueCells TCatalogueDocument::EmptyRow() const
{
    TCatalogueCells row;
    for (int c = 1; c < kCatalogueColumns; ++c) row[At(c)] = ReadCatalogueCell(c, {}, decSep_);
    return row;
}

void TCatalogueDocument::InsertRow(int row)
{
    row = std::clamp(row, 0, RowCount());
    rows_.insert(rows_.begin() + row, EmptyRow());
    modified_ = true;
}

bool TCatalogueDocument::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount()) return false;
    modified_ = true;
    // The table never goes without a row to type into.
    if (RowCount() == 1) {
        rows_[0] = EmptyRow();
        return false;
    }
    rows_.erase(rows_.begin() + row);
    return true;
}

void TCatalogueDocument::Load(const std::string& nameRus, const std::string& nameEng,
                              const std::vector<TCatalogueRow>& rows)
{
    nameRus_ = nameRus;
    nameEng_ = nameEng;
    rows_.clear();
    rows_.reserve(rows.size());
    for (const TCatalogueRow& texts : rows) {
        TCatalogueCells& row = rows_.emplace_back();
        for (int c = 1; c < kCatalogueColumns; ++c)
            row[At(c)] = ReadCatalogueCell(c, At(c) < texts.size() ? texts[At(c)] : std::string(), decSep_);
    }
}

void TCatalogueDocument::New()
{
    const TSrtFile fresh = NewSrtFile();
    Load(fresh.NameRus, fresh.NameEng, CatalogueRows(fresh.Elements, decSep_));
    fileName_.clear();
    modified_ = false;
}

TCatalogueReply TCatalogueDocument::Open(const std::string& path)
{
    TCatalogueReply reply;
    TSrtParse parse;
    std::string error;
    if (!ReadSrtFile(path, parse, error)) {
        reply.Error = "Ошибка открытия файла сортамента!\n\nНевозможно читать файл " + path + "!\n" + error;
        return reply;
    }
    reply.Done = true;
    if (parse.Count <= 0 || parse.File.NameEng.empty()) {
        New();
        reply.Fresh = true;
        return reply;
    }
    std::vector<TCatalogueRow> rows = CatalogueRows(parse.File.Elements, decSep_);
    // The element whose numbers failed keeps its name; its values are left blank.
    if (parse.BadElement >= 0) std::fill(rows.back().begin() + 2, rows.back().end(), std::string());
    // Weak-axis values the calculator cannot use stay as written, to be
    // mended: a save would otherwise drop them. Extra values join the last cell.
    for (const TSrtWeakIssue& issue : parse.WeakIssues) {
        TCatalogueRow& row = rows.at(At(issue.Element));
        for (std::size_t i = 0; i < issue.Texts.size(); ++i) {
            const std::size_t column = std::min<std::size_t>(At(kFirstWeakColumn) + i, At(kCatalogueColumns - 1));
            Currency c;
            const std::string text = TryStrToCurr(issue.Texts[i], '.', c) ? CurrToStr(c, decSep_) : issue.Texts[i];
            row[column] = column == At(kFirstWeakColumn) + i ? text : row[column] + " " + text;
        }
    }
    Load(parse.File.NameRus, parse.File.NameEng, rows);
    fileName_ = path;
    // The elements after a failed one are not in the table.
    modified_ = parse.BadElement >= 0;
    if (parse.BadElement >= 0) {
        reply.Cell = TCellPosition{parse.BadElement + 1, 2};
        reply.Error = "Ошибка чтения файла сортамента!\n\nФайл: " + path + "\nСтрока " + std::to_string(parse.BadLine) +
            ": значения элемента \"" + CutForMessage(parse.File.Elements.back().El) + "\" (№ " +
            std::to_string(parse.BadElement + 1) + ") не читаются как числа.\nЭлементы до него прочитаны.";
        return reply;
    }
    // A value below zero or weak-axis data the calculator cannot use are
    // shown, the first of them with its cell; a bad cell must be mended
    // before the file is saved.
    TCellPosition bad;
    const bool refused = !ToFile(bad);
    const TSrtWeakIssue* issue = parse.WeakIssues.empty() ? nullptr : &parse.WeakIssues.front();
    if (issue && (!refused || bad.Row >= issue->Element + 1)) {
        const bool sameRow = refused && bad.Row == issue->Element + 1;
        TCellPosition cell{issue->Element + 1, kFirstWeakColumn};
        if (sameRow) cell = bad;
        reply.Cell = cell;
        reply.Error = "Ошибка в файле сортамента!\n\nФайл: " + path + "\nСтрока " + std::to_string(issue->Line) +
            ": данные для проверки устойчивости элемента \"" + CutForMessage(Text(issue->Element, 1)) + "\" (№ " +
            std::to_string(issue->Element + 1) + ") не годятся: " + issue->Reason + ".";
        if (sameRow) reply.Error += "\n" + BadCellText(bad);
        if (parse.WeakIssues.size() > 1)
            reply.Error += "\nТаких элементов: " + std::to_string(parse.WeakIssues.size()) + ".";
    } else if (refused) {
        reply.Cell = bad;
        reply.Error = "Ошибка в файле сортамента!\n\nФайл: " + path + "\n" + BadCellText(bad);
    }
    return reply;
}

TCatalogueReply TCatalogueDocument::Save(const std::string& chosen)
{
    TCatalogueReply reply;
    const std::string path = WithSrtExtension(chosen);
    TCellPosition bad;
    const auto file = ToFile(bad);
    if (!file) {
        reply.Cell = bad;
        reply.Error = kSaveError + BadCellText(bad);
        return reply;
    }
    std::string error;
    // The writer replaces the file only once all of it is written.
    if (!WriteSrtFile(path, *file, error)) {
        reply.Error = std::string(kSaveError) + "Невозможно писать в файл " + path + "!\n" + error;
        return reply;
    }
    fileName_ = path;
    modified_ = false;
    reply.Done = true;
    return reply;
}

std::optional<TSrtFile> TCatalogueDocument::ToFile(TCellPosition& bad) const
{
    return CatalogueFromCells(nameRus_, nameEng_, rows_, bad);
}

}  // namespace beam
