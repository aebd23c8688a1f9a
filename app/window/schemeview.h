// The scheme region: the tool strip, the horizontal zoom and the scheme with
// its markers (one per support, hinge, point force and moment of the task).
#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "graphics/scheme.h"
#include "model/taskedit.h"

class QFrame;
class QIcon;
class QPainter;
class QScrollArea;
class QSlider;
class QToolButton;

namespace beam {

class TImageM;
class TPaintBoxM;
struct TDocument;

class TSchemeView : public QWidget {
    Q_OBJECT
public:
    TSchemeView(const TDocument& doc, const SchemePictures& pictures, QWidget* parent = nullptr);

    // Markers for the task's supports, hinges, point forces and moments. A
    // marker whose element is still there (same kind, place and value) is
    // kept; the others are made anew or freed.
    void ShowMarkers();
    // The axis button and every load marker's picture by the axis direction.
    void RefreshLoadPictures();
    // The paint box's height for the last analysis, then a repaint.
    void Layout();
    // The height this region needs to show the whole paint box.
    int WholeSchemeHeight() const;
    void ScrollHome();
    // The scheme drawn again, after a new report.
    void Repaint();

    TImageM* OporaMarker(bool isOpora, int row) const;
    TImageM* LoadMarker(int row) const;
    // The move of the element a marker stands for to `to` mm; none for a
    // marker the view does not hold.
    std::optional<TElementMove> MoveOf(const TImageM* marker, std::int32_t to) const;
    const TSchemeFrame& Frame() const { return FFrame; }

    // The horizontal scale: the paint box's width in pixels.
    int Scale() const;
    // The scale that fits the box to the visible width; the box that wide.
    void FitScale();
    void SetBoxWidth(int width);
    int ScrollX() const;
    void SetScrollX(int x);
    // The visible part of the scheme, for watching its size.
    QWidget* Viewport() const;
    void SetHintShown(bool on);
    void SetAllDiagramsShown(bool on);
    QIcon HintIcon() const;

    QFrame* PanelLeft;
    QToolButton* btOYAxis;
    QToolButton* btHintShow;
    QToolButton* btZoomAll;
    QToolButton* btShowAllEpur;
    QSlider* trbrHor;
    QScrollArea* scrlboxBeam;
    TPaintBoxM* pbBeam;

signals:
    // A marker made for a new element, to be given its pointer handlers.
    void MarkerCreated(beam::TImageM* marker);
    void AxisClicked();
    void HintClicked(bool on);
    void ZoomAllClicked();
    void AllDiagramsClicked(bool on);
    void ScaleChanged();

private:
    void Paint(QPainter* painter);
    SchemeMarkers CurrentMarkers() const;
    TImageM* MarkerAt(MarkerImg img, std::size_t item) const;
    TImageM* NewMarker(MarkerImg img, std::int32_t coord, long double value);
    void SetLoadPicture(TImageM* marker) const;

    const TDocument& FDoc;
    const SchemePictures& FPictures;
    TSchemeFrame FFrame;
    std::vector<QPointer<TImageM>> FSupports;
    std::vector<QPointer<TImageM>> FHinges;
    std::vector<QPointer<TImageM>> FLoads;  // by row; none for distributed loads
};

}  // namespace beam
