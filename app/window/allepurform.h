// The floating window with all seven diagrams one under another, each in a
// collapsible panel; the open panels share the free height equally.
#pragma once

#include <QWidget>

#include "model/values.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QStatusBar;

namespace beam {

class TCollapsePanel;
class TPaintBoxM;
struct SchemePictures;
struct TDocument;

class TAllEpurForm : public QWidget {
    Q_OBJECT
public:
    // Arrangements of rgEpur: "P, U", "M, Q", "Напряжений", "Все".
    enum TArrangement { arPU, arMQ, arStress, arAll };

    TAllEpurForm(const TDocument& doc, const SchemePictures& pictures, QWidget* parent);

    // The chosen arrangement, -1 when the panels were set by hand.
    int ItemIndex() const;
    int CollapsedCount() const { return FCollapsed; }
    // Every diagram again, from the document.
    void RepaintEpur();

    QGroupBox* rgEpur;
    QRadioButton* rbEpur[4];
    TCollapsePanel* cpEpur[kEpurCount];  // cpProgib … cpSigma
    TPaintBoxM* pbEpur[kEpurCount];
    QStatusBar* stBar;

signals:
    // Closed by the user (Esc or the title bar): the window is hidden.
    void Closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormResize();
    void cpCollapse(bool collapsed);
    void rgEpurClick(int item);
    void ClearSelection();

    const TDocument& FDoc;
    const SchemePictures& FPictures;
    QButtonGroup* FGroup;
    int FCollapsed = 0;
    bool FShown = false;
};

}  // namespace beam
