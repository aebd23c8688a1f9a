#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "editor/kalibraanswerer.h"
#include "editor/kalibraform.h"
#include "model/textfile.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
