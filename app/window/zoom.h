// The pictures' scales: the horizontal scale shared by the scheme and every
// diagram, "fit to window", the height of the scheme region, and the
// all-diagrams window.
#pragma once

#include <QObject>

class QSplitter;
class QWidget;

namespace beam {

class TAllEpurForm;
class TDiagramsView;
class TIconHintX;
class TSchemeView;
struct SchemePictures;
struct TDocument;

class TZoomController : public QObject {
    Q_OBJECT
public:
    // `region` holds the scheme above the diagrams.
    TZoomController(QWidget* window, TSchemeView& scheme, TDiagramsView& diagrams, QSplitter& region,
                    const TDocument& doc, const SchemePictures& pictures, TIconHintX& hint);

    // Fit to window: the scheme's width for every box, the diagrams at 100 %,
    // the scheme region tall enough for the whole scheme.
    void ZoomAllExecute();
    // "&Вписать в окно": twice, as the first fit may change the scroll bars.
    void btZoomAllClick();
    // Every box as wide as the horizontal scale.
    void trbrHorChange();
    // Heights of the scheme and diagram boxes after an analysis or a zoom.
    void LayoutPaintBoxes();
    // Repaints the diagrams, also those of the all-diagrams window while shown.
    void scrlboxEpurResize();
    void btShowAllEpurClick(bool pressed);

    TAllEpurForm* AllEpurForm;

private:
    void FitSchemeRegion();
    // After a resize every view shows the same part of the beam.
    void AlignScroll(int x);

    TSchemeView& FScheme;
    TDiagramsView& FDiagrams;
    QSplitter& FRegion;
    TIconHintX& FHint;
};

}  // namespace beam
