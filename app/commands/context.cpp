#include "app/commands/context.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/answerer.h"
#include "app/datadirs.h"
#include "app/files/recent.h"
#include "app/files/settings.h"
#include "app/handover.h"
#include "app/window/text.h"

namespace beam {

namespace {

// The name the user starts: `beam` hands the window over to the program
// beside it, whose own name no side file ever had.
QString StartedName(const QFileInfo& exe)
{
    const QString base = exe.completeBaseName();
    return base == QLatin1String(kWindowProgram) ? QStringLiteral("beam") : base;
}

}  // namespace

TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments)
{
    const QFileInfo exe(exePath);
    TProgramEnv env;
    env.ProgramDir = exe.absolutePath() + QLatin1Char('/');
    env.SettingsPath = Q(SettingsPathBeside(S(exe.absolutePath() + QLatin1Char('/') + StartedName(exe))));
    if (!QFileInfo(exe.absolutePath()).isWritable()) {
        // An installed program's folder is read-only: keep the file with the user's settings.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        env.SettingsPath = dir + QLatin1Char('/') + QFileInfo(env.SettingsPath).fileName();
    }
    env.SortamentDir = SortamentDirFor(exe.absolutePath());
    env.HelpPath = exe.absolutePath() + QLatin1Char('/') + StartedName(exe) + QStringLiteral(".chm");
    if (!arguments.isEmpty()) env.TaskFile = arguments.first();
    env.RecentPath = DefaultRecentListPath();
    return env;
}

QMessageBox::StandardButton TCommandContext::Ask(QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) const
{
    return Answerer.Ask(Window, icon, Lf(text), buttons, defaultButton);
}

}  // namespace beam
