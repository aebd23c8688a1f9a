// The catalogue editor's window: the two catalogue names, the element table
// and the commands on them. The document lives in the controls.
#pragma once

#include <string>
#include <vector>

#include <QMainWindow>

#include "editor/catalogue.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

namespace beam {

class TKalibraAnswerer;

inline constexpr const char* kKalibraCaption = "Beam - Редактор сортаментов";
inline constexpr const char* kKalibraVersion = "0.4";
inline constexpr const char* kKalibraYear = "2026";

class TKalibraForm : public QMainWindow {
    Q_OBJECT
public:
    // `decSep` is the decimal separator the table shows numbers with;
    // `folder` is where both file dialogs start.
    TKalibraForm(TKalibraAnswerer& answerer, char decSep, QString folder, QWidget* parent = nullptr);

    QWidget* PanelUp = nullptr;
    QLineEdit* lbeSortNameRus = nullptr;
    QLineEdit* lbeSortNameEng = nullptr;
    QTableWidget* sgSort = nullptr;
    QLabel* stBar = nullptr;
    QMenu* pMenu = nullptr;

    QAction* menuNewFile = nullptr;
    QAction* menuOpenFile = nullptr;
    QAction* menuSaveFile = nullptr;
    QAction* menuExit = nullptr;
    QAction* menuAdd = nullptr;
    QAction* menuDel = nullptr;
    QAction* menuClear = nullptr;
    QAction* menuAbout = nullptr;
    QAction* pmAdd = nullptr;
    QAction* pmDel = nullptr;
    QAction* pmClear = nullptr;

    // The table's data rows, seven cells each, an open cell editor's text included.
    std::vector<TCatalogueRow> Rows();
    // The current cell in the table's terms: row 1 = first element, column 0 = "№".
    int CurrentRow() const;
    int CurrentColumn() const;
    void SetCurrentCell(int row, int column);

    void NewFile();
    void OpenFile();
    // False when cancelled or refused; the file on disk is then untouched.
    bool SaveFile();
    void AddRow();
    void DelRow();
    void About();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void CommitEdit();
    void FillRows(const std::vector<TCatalogueRow>& rows);
    void SetRowCells(int row, const TCatalogueRow& cells);
    void Renumber(int fromRow);
    void ShowCount(const QString& count);
    void ShowError(const QString& text);

    TKalibraAnswerer& answerer_;
    char decSep_;
    QString folder_;
};

}  // namespace beam
