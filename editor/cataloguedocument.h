// The catalogue being edited, free of widgets: the two names, the element
// table as typed cells, the file it came from or went to, and whether it has
// changed since. The editor's window shows it and edits it only through here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue.h"

namespace beam {

// What became of opening or saving: the message for the user (empty when
// none) and the cell to show with it.
struct TCatalogueReply {
    bool Done = false;   // the file was opened (or gave the new-file state) or written
    bool Fresh = false;  // opening gave the new-file state: the file held no catalogue
    std::string Error;
    std::optional<TCellPosition> Cell;
};

class TCatalogueDocument {
public:
    // `decSep` is the separator numbers are shown with. Starts in the new-file state.
    explicit TCatalogueDocument(char decSep);

    char DecSep() const { return decSep_; }
    const std::string& NameRus() const { return nameRus_; }
    const std::string& NameEng() const { return nameEng_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Row from 0; column 0 is the number, row + 1.
    std::string Text(int row, int column) const;
    const TCatalogueCell& Cell(int row, int column) const;
    // The rows as text, numbers included.
    std::vector<TCatalogueRow> Rows() const;
    // The last file opened or saved; empty in the new-file state.
    const std::string& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }

    // Each returns false when nothing changed (the same text, the number column).
    bool SetNameRus(const std::string& name);
    bool SetNameEng(const std::string& name);
    bool SetText(int row, int column, const std::string& text);
    // An empty row at `row` (0 .. RowCount()), the rows from it moving down.
    void InsertRow(int row);
    // Removes `row`; the only row is emptied instead and false returned.
    bool RemoveRow(int row);

    // "Мой сортамент" with its one element.
    void New();
    // Reads `path`. A file that cannot be read leaves the document as it was;
    // one without a catalogue gives the new-file state; an element whose
    // numbers fail is kept by name with blank values, and a value below zero
    // is kept, both with a message and the cell to mend.
    TCatalogueReply Open(const std::string& path);
    // Writes the catalogue to `path` (".srt" added when it has no extension).
    // Every cell is checked first, so a refused one leaves the file untouched.
    TCatalogueReply Save(const std::string& path);

    // The catalogue as the file holds it, or nullopt with the first bad cell.
    std::optional<TSrtFile> ToFile(TCellPosition& bad) const;

private:
    void Load(const std::string& nameRus, const std::string& nameEng, const std::vector<TCatalogueRow>& rows);
    TCatalogueCells EmptyRow() const;

    char decSep_;
    std::string nameRus_;
    std::string nameEng_;
    std::vector<TCatalogueCells> rows_;
    std::string fileName_;
    bool modified_ = false;
};

// The message for a cell that cannot be saved: where it is and why.
std::string BadCellText(const TCellPosition& bad);

}  // namespace beam
