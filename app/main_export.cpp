#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/batch/batch.h"
#include "app/batch/batch_doc.h"

// The batch run with picture exports; `beam --batch ... --html/--odt/--pdf`
// starts it. Pictures need fonts, not a display, and no widgets.
int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Platform chatter would mix with the batch's own messages on stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << msg.toStdString() << '\n';
    });
    // Every argument is the batch's: Qt sees none of them, or it would take a
    // task file named "-platform" for its option.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication gui(qtArgc, qtArgv);
    return beam::RunBatchOnStdout(args, beam::BatchExports);
}
