#include "app/gui.h"

#include <memory>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include "app/answerer.h"
#include "app/commands/dialogcommands.h"
#include "app/mainform.h"
#include "app/splashform.h"

namespace beam {

int RunGui(int argc, char* argv[], const std::vector<std::string>& files)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("beam"));
    // Dialog and message-box buttons in Russian whatever the desktop's language.
    QTranslator qtRu;
    if (qtRu.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRu);

    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    QApplication::processEvents();

    TScreenAnswerer answerer;
    QStringList arguments;
    for (const std::string& f : files) arguments << QFile::decodeName(QByteArray::fromStdString(f));
    const TProgramEnv env = ProgramEnvFor(QApplication::applicationFilePath(), arguments);
    std::unique_ptr<TMainForm> mainForm;
    // The secondary windows that exist so far are created with the main window.
    const QString windows[] = {QStringLiteral("MainForm"), QStringLiteral("EditFMQForm")};
    splash->SetMaximum(static_cast<int>(std::size(windows)));
    for (const QString& name : windows) {
        QThread::msleep(30);
        if (!mainForm) mainForm = std::make_unique<TMainForm>(env, answerer);
        splash->Step(name);
        QApplication::processEvents();
    }
    splash.reset();
    mainForm->ShowTipOfDay = [&mainForm] { mainForm->Dialogs().mainMenuShowHintClick(); };
    mainForm->show();
    return QApplication::exec();
}

}  // namespace beam
