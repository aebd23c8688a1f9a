// The views of the main window, as the window hands them to its commands
// and to what makes them follow the document.
#pragma once

namespace beam {

class TConsoleView;
class TDiagramsView;
class TLoadsView;
class TOptionsView;
class TSchemeView;
class TSectionView;
class TStatusView;
class TSupportsView;

// The views of the main window; each is the one writer of its widgets.
struct TViews {
    TOptionsView* Options = nullptr;
    TSupportsView* Supports = nullptr;
    TLoadsView* Loads = nullptr;
    TSectionView* Section = nullptr;
    TSchemeView* Scheme = nullptr;
    TDiagramsView* Diagrams = nullptr;
    TConsoleView* Console = nullptr;
    TStatusView* Status = nullptr;
};

}  // namespace beam
