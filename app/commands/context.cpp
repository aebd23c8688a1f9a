#include "app/commands/context.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/answerer.h"
#include "app/datadirs.h"
#include "app/files/recent.h"
#include "app/files/settings.h"
#include "app/window/text.h"

namespace beam {

TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments)
{
    const QFileInfo exe(exePath);
    TProgramEnv env;
    env.ProgramDir = exe.absolutePath() + QLatin1Char('/');
    env.SettingsPath = Q(SettingsPathBeside(S(exe.absoluteFilePath())));
    if (!QFileInfo(exe.absolutePath()).isWritable()) {
        // An installed program's folder is read-only: keep the file with the user's settings.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        env.SettingsPath = dir + QLatin1Char('/') + QFileInfo(env.SettingsPath).fileName();
    }
    env.SortamentDir = SortamentDirFor(exe.absolutePath());
    env.HelpPath = exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".chm");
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
