// The diagram pages with their vertical zoom, and the report page.
#pragma once

#include <QWidget>

#include "model/analysis.h"

class QLabel;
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

    QSlider* trbrEpurScaleY;
    QTabWidget* PageControlEpur;
    TPaintBoxM* pbEpur[kEpurCount];
    QTextEdit* reResult;
    QLabel* labelWarn;

private:
    void Paint(TEpurKind kind, QPainter* painter);

    const TDocument& FDoc;
    const SchemePictures& FPictures;
};

}  // namespace beam
