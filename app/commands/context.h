// What the window's commands work on: the document, the views that show it,
// the program's options and folders, and the one who answers questions.
// The window makes one context and hands it to every group of commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "app/window/views.h"
#include "design/sortament.h"

class QWidget;

namespace beam {

class TAnswerer;
class TTaskDocument;

// Where the program finds its files; tests give a folder of their own.
struct TProgramEnv {
    QString ProgramDir;    // with a trailing separator
    QString SettingsPath;  // the settings file
    QString SortamentDir;  // the catalogue folder
    QString HelpPath;
    QString TaskFile;    // the first command-line argument, empty when none
    QString RecentPath;  // the list of recent task files; empty: kept for the run only
};

// The settings file beside the executable, or in the user's configuration
// folder when the executable's folder cannot be written.
TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments);

// The program's options that are not part of the task; the settings file
// keeps them with the task's units and design parameters.
struct TProgramOptions {
    std::int32_t StepZShow = 100;
    std::int32_t BMPWidth = 800;
    std::int32_t JPGCompQ = 80;
    std::string IsEpColor = "true";
    std::string LastData;
    std::string LastResult;
    bool IsShowHint = true;
};

// Where the window stands in its start: the one analysis of the start comes
// at its end, and the steel grade shown first recomputes nothing.
struct TStartState {
    bool Starting = true;  // until the window is first shown
    bool Built = false;    // the views follow the document
};

struct TCommandContext {
    QWidget* Window;  // the owner of questions and dialogs
    TAnswerer& Answerer;
    TTaskDocument& Document;
    const TProgramEnv& Env;
    TProgramOptions& Options;
    aTAllSort& Sortaments;
    const TStartState& Start;
    TViews Views;
    // The scheme and diagrams fitted to the window after a new task.
    std::function<void()> FitView;

    // A question in the window's manner; the text's line breaks are the program's.
    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) const;
};

}  // namespace beam
