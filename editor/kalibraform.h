// The catalogue editor's window: the two catalogue names, the element table
// and the commands on them, over the catalogue document and its table model.
#pragma once

#include <string>
#include <vector>

#include <QMainWindow>

#include "editor/cataloguedocument.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace beam {

class TCatalogueModel;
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
    QTableView* sgSort = nullptr;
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

    // The document, an open cell editor's text included.
    const TCatalogueDocument& Document();
    // The table's data rows as text, numbers included.
    std::vector<TCatalogueRow> Rows() { return Document().Rows(); }
    // The current cell in the table's terms: row 1 = first element, column 1 = name, 2 = q ...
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
    void ShowNames();
    void ShowCount(const QString& count);
    void ShowError(const std::string& text);

    TKalibraAnswerer& answerer_;
    QString folder_;
    // A child, so that it outlives the table view showing it.
    TCatalogueModel* model_ = nullptr;
};

}  // namespace beam
