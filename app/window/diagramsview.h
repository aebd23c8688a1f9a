// The diagram pages with their vertical zoom, and the report page.
#pragma once

#include <vector>

#include <QWidget>

#include "model/analysis.h"

class QLabel;
class QMenu;
class QPainter;
class QSlider;
class QTabWidget;
class QTextEdit;

namespace beam {

class TPaintBoxM;
struct SchemePictures;
struct TDocument;

class TDiagramsView : public QWidget {
    Q_OBJECT
public:
    TDiagramsView(const TDocument& doc, const SchemePictures& pictures, QWidget* parent = nullptr);

    // The report pane rewritten from the document's last report.
    void ShowReport();
    // Box heights by the vertical zoom, then a repaint.
    void Layout();
    // The zoom back to the page, every page scrolled home.
    void FitToWindow();
    void ShowReportPage();
    // A diagram tab's title as drawn: whole, or shortened by the style.
    QString ShownTabText(int index) const;
    // The report gives way to the warning behind it.
    void ShowWarning(bool on);
    // The next diagram page, the first after the last (F5).
    void NextDiagramPage();
    // After a selection: the report page, the vertical zoom held.
    void AfterSelection();
    // Every diagram box as wide as the scheme, scrolled to the same place.
    void SetBoxWidth(int width);
    void SetScrollX(int x);
    void RepaintDiagrams();
    // The visible parts of the diagram pages, for watching their sizes.
    std::vector<QWidget*> Viewports() const;

    QSlider* trbrEpurScaleY;
    QTabWidget* PageControlEpur;
    TPaintBoxM* pbEpur[kEpurCount];
    QTextEdit* reResult;
    QLabel* labelWarn;
    // The report pane's pop-up menu: select all, copy.
    QMenu* ReportMenu;

private:
    void Paint(TEpurKind kind, QPainter* painter);

    const TDocument& FDoc;
    const SchemePictures& FPictures;
};

}  // namespace beam
