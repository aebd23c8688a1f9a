#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <iostream>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "editor/kalibraanswerer.h"
#include "editor/kalibraform.h"
#include "model/textfile.h"

int main(int argc, char* argv[])
{
    // Help and version work without a display, before Qt looks for one.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto rc = beam::AnswerCommandLine(args, beam::KalibraUsage(), std::cout, std::cerr)) return *rc;
    const auto env = [](const char* name) { return qEnvironmentVariable(name).toStdString(); };
    if (const auto rc = beam::RefuseWindowWithoutDisplay("Kalibra", args, env, std::cerr)) return *rc;

    // The editor takes no names of its own: only Qt's options reach Qt.
    std::vector<std::string> qt = beam::SplitWindowArguments(args).qt;
    std::vector<char*> qtArgv{argv[0]};
    for (std::string& a : qt) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Kalibra"));
    // Dialog and message-box buttons in Russian whatever the desktop's language.
    QTranslator qtRu;
    if (qtRu.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRu);

    beam::TKalibraScreenAnswerer answerer;
    beam::TKalibraForm form(answerer, beam::SystemDecimalSeparator(), QApplication::applicationDirPath());
    form.show();
    return QApplication::exec();
}
