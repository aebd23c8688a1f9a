// The editor's table as catalogue text and back, free of widgets: a cell keeps
// the text typed into it and the number that text reads as; a cell that does
// not read is refused only when the file is saved.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design/srtfile.h"

namespace beam {

// The cells of one table row: number, name, q, Jx, Wx, Sx, t, then the
// weak-axis data h, b, tf, Iy, R, z0, which may all be empty (no data) or
// left empty one by one (read as 0).
using TCatalogueRow = std::vector<std::string>;
inline constexpr int kCatalogueColumns = 13;
inline constexpr int kFirstWeakColumn = 7;

// Why a cell cannot be saved.
enum class TCellCheck { Ok, NotANumber, Negative };

// One table cell as typed. `Value` is what the text reads as when `Check` is
// Ok: the name column is always Ok (value 0); a blank weak-axis cell reads as 0.
struct TCatalogueCell {
    std::string Text;
    TCellCheck Check = TCellCheck::Ok;
    Currency Value;
    friend bool operator==(const TCatalogueCell&, const TCatalogueCell&) = default;
};

// Reads `text` as the cell of `column` (1 = name ... 12 = z0). A value may be
// typed with "." or "," whatever `decSep` is.
TCatalogueCell ReadCatalogueCell(int column, std::string text, char decSep);

// A table row as typed, cells indexed by column; cell 0 stays empty, the
// number column being the row's place.
using TCatalogueCells = std::array<TCatalogueCell, kCatalogueColumns>;

struct TCellPosition {
    int Row = 0;            // table row, 1 = first element
    int Column = 0;         // 0 = the number column, 2 = q ... 6 = t, 7 = h ... 12 = z0
    bool Negative = false;  // a number, but below zero
    friend bool operator==(const TCellPosition&, const TCellPosition&) = default;
};

// The file of the two names and the table's rows, each cell read by
// ReadCatalogueCell. nullopt with `bad` set to the first cell,
// row by row, that is not a number (an empty cell is not one, except among
// the weak-axis cells) or is below zero (no section has a negative mass or
// property; the calculator refuses the whole catalogue for one).
std::optional<TSrtFile> CatalogueFromRows(const std::string& nameRus, const std::string& nameEng,
                                          const std::vector<TCatalogueRow>& rows, char decSep, TCellPosition& bad);

// The same for rows already read cell by cell.
std::optional<TSrtFile> CatalogueFromCells(const std::string& nameRus, const std::string& nameEng,
                                           const std::vector<TCatalogueCells>& rows, TCellPosition& bad);

// The table rows of a catalogue's elements, numbered from 1, values with `decSep`.
std::vector<TCatalogueRow> CatalogueRows(const TSort& elements, char decSep);

// The editor's file name with the default extension added when it has none.
std::string WithSrtExtension(const std::string& path);

}  // namespace beam
