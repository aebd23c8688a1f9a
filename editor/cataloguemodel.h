// The catalogue document as an item model of its element table, so that a
// table view shows and edits it. The model holds the document: every change
// goes through here, and the views hear of it by the model's signals.
// The number column follows from a row's place, so it is the vertical
// header: model column c is the table's column c + 1 (0 = the name).
#pragma once

#include <string>

#include <QAbstractTableModel>

#include "editor/cataloguedocument.h"

namespace beam {

class TCatalogueModel : public QAbstractTableModel {
public:
    explicit TCatalogueModel(char decSep, QObject* parent = nullptr);

    const TCatalogueDocument& Document() const { return document_; }

    // The table's column (1 = name ... 12 = z0) of a model column, and back.
    static constexpr int TableColumn(int modelColumn) { return modelColumn + 1; }
    static constexpr int ModelColumn(int tableColumn) { return tableColumn - 1; }
    // The caption of a table column, "№" for the number column.
    static QString Title(int tableColumn);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // An empty row at `row` (from 0).
    void InsertRow(int row);
    // Removes `row`; the only row is emptied instead.
    void RemoveRow(int row);

    // The document's commands that replace the whole table, and the names.
    void New();
    TCatalogueReply Open(const std::string& path);
    TCatalogueReply Save(const std::string& path) { return document_.Save(path); }
    bool SetNameRus(const std::string& name) { return document_.SetNameRus(name); }
    bool SetNameEng(const std::string& name) { return document_.SetNameEng(name); }

private:
    TCatalogueDocument document_;
};

}  // namespace beam
