// The views following the document: one notification of the document
// rewrites whatever it changed in every view, whatever caused the change
// (an edit, a drop, undo, opening a file, choosing an element).
#pragma once

#include <functional>

#include <QObject>

#include "app/window/views.h"
#include "model/task.h"

namespace beam {

struct TChange;
class TTaskDocument;

// What else follows a change besides the views' own rows and texts.
struct TFollowHooks {
    std::function<void()> ShowOptions;         // the options grid with the task's units and format
    std::function<void()> ShowCurrentElement;  // the catalogue grid on the task's section
    std::function<void()> RefreshUtilization;  // the utilization window, while shown
    std::function<void()> LayoutPictures;      // box heights after a new analysis
    std::function<void()> AfterChange;         // the caption and the menus
};

class TDocumentViews : public QObject {
    Q_OBJECT
public:
    TDocumentViews(TTaskDocument& doc, const TViews& views, TFollowHooks hooks, QObject* parent = nullptr);
    // From now on every change of the document reaches the views.
    void Follow();

    // The lists, the load rows, the switches and the scheme markers from the task.
    void ShowTask();
    // The units and design parameters wherever the views print them.
    void ShowUnits();

signals:
    // After every analysis with its report and pictures.
    void Recomputed();

private:
    void Changed(const TChange& change);
    void ShowReport();

    TTaskDocument& FDoc;
    TViews FViews;
    TFollowHooks FHooks;
    TBeamTask FShown;  // the task the views last showed
};

}  // namespace beam
