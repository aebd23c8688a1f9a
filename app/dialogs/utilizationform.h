// The utilization of every element of a catalogue for the current beam: the
// four checks as ratios, the governing one and the mass, the element the
// selection takes marked.
#pragma once

#include <QDialog>

#include "design/selection.h"

class QLabel;
class QTableWidget;

namespace beam {

class TUtilizationForm : public QDialog {
    Q_OBJECT
public:
    enum Column { colNo, colEl, colQ, colRy, colSigma, colTau, colS, colF, colStab, colMax, colNote, colCount };

    explicit TUtilizationForm(QWidget* parent = nullptr);

    // The table of `catalogue`; `current` is the element of the beam (-1 none).
    void ShowTable(const QString& catalogue, const TUtilization& table, int current, char decSep);
    // The catalogue index of a table row, whatever the sort order.
    int IndexOfRow(int row) const;
    // The row of a catalogue element.
    int RowOfIndex(int index) const;

    QLabel* labelCatalogue;
    QTableWidget* sgUtil;

signals:
    // A double click: make that element the beam's section.
    void ElementChosen(int index);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // At its opening, the window as wide as every column's contents, as far
    // as the screen allows; later the user's width stays.
    void FitWidth();
    bool FFitted = false;
};

}  // namespace beam
