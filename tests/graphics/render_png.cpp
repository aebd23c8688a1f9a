// beam_render_png TASK.beam OUTDIR [WIDTH] [fail]: the export scheme and the
// seven diagrams of a task as PNG files, to look at.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "app/files/taskfile.h"
#include "graphics/epur.h"
#include "graphics/painter_canvas.h"
#include "graphics/scheme.h"

using namespace beam;

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TASK.beam OUTDIR [WIDTH] [fail]\n", argv[0]);
        return 2;
    }
    TBeamTask task;
    MessageLog log;
    if (LoadTaskFile(argv[1], task, log) != LoadOutcome::Ok) {
        for (const Message& m : log) std::fprintf(stderr, "%s\n", m.Text.c_str());
        return 1;
    }
    BeamAnalysis a;
    a.RunExecute(task, log);
    for (const Message& m : log) std::fprintf(stderr, "%s\n", m.Text.c_str());
    const int width = argc > 3 ? std::atoi(argv[3]) : 800;
    const bool sectionOK = !(argc > 4 && std::string(argv[4]) == "fail");
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dir);
    const SchemePictures pics = LoadSchemePictures();

    const auto render = [&](int h, const QString& name, auto paint) {
        QImage image = WhiteImage(width, h);
        QPainter p(&image);
        p.setFont(ExportFont());
        PainterCanvas canvas(p);
        paint(canvas, Rect{0, 0, width, h});
        p.end();
        image.save(dir + "/" + name + ".png");
    };
    render(SchemeHeight(a), "scheme", [&](Canvas& c, const Rect& r) {
        PaintScheme(c, r, SchemeInput{task, a, sectionOK, pics}, false);
    });
    for (int k = 0; k < kEpurCount; ++k) {
        const auto kind = static_cast<TEpurKind>(k);
        render(width / 3, QString::fromLatin1(EpurBoxName(kind)), [&](Canvas& c, const Rect& r) {
            DoPaintEpur(c, r, EpurBoxName(kind), true, EpurInput{task, a, pics.ZeroPoint, {}});
        });
    }
    return 0;
}
