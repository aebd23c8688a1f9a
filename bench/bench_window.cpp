// One edit of a typical beam in the real main window: the analysis, the
// report pane rebuilt and the paint requests handled.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "app/answerer.h"
#include "app/commands/dialogcommands.h"
#include "app/commands/editcommands.h"
#include "app/commands/exportcommands.h"
#include "app/commands/filecommands.h"
#include "app/commands/optioncommands.h"
#include "app/commands/sectioncommands.h"
#include "app/mainform.h"
#include "app/window/zoom.h"
#include "app/window/allepurform.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/schemeview.h"
#include "app/window/supportsview.h"
#include "controls/calculatorcombo.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"

namespace {

class TNoAnswers : public beam::TAnswerer {
public:
    QMessageBox::StandardButton Ask(QWidget*, QMessageBox::Icon, const QString&, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        return defaultButton;
    }
    bool InputQuery(QWidget*, const QString&, const QString&, QString&) override { return false; }
    int Exec(QDialog&) override { return 0; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    void OpenDocument(const QString&) override { }
};

// Two spans of 6 m with a hinge-free continuous beam, a point force, a moment
// and two distributed loads, the first element of the largest shipped catalogue.
struct TypicalWindow {
    QTemporaryDir dir;
    TNoAnswers answers;
    std::unique_ptr<beam::TMainForm> form;

    TypicalWindow()
    {
        beam::TProgramEnv env;
        env.ProgramDir = dir.path() + "/";
        env.SettingsPath = dir.path() + "/beam.ini";
        env.SortamentDir = QStringLiteral(BEAM_SORTAMENT_DIR);
        form = std::make_unique<beam::TMainForm>(env, answers);
        form->show();
        form->FormActivate();
        form->Views().Supports->calccmbL->setText("12");
        form->Views().Supports->btChangeL->click();
        form->Views().Supports->calccmbOpora->setText("6");
        form->Views().Supports->btSetOpora->click();
        Load(0, "10", "1,5", "0");
        Load(1, "5", "9", "0");
        Load(2, "2", "0", "6");
        Load(3, "1", "6", "12", "4");
        QApplication::processEvents();
    }
    void Load(int kind, const char* value, const char* begin, const char* end, const char* valueK = "0")
    {
        form->Views().Loads->rbNagr[kind]->click();
        form->Views().Loads->calccmbValueN->setText(value);
        form->Views().Loads->calccmbValueK->setText(valueK);
        form->Views().Loads->calccmbBegin->setText(begin);
        form->Views().Loads->calccmbEnd->setText(end);
        form->Views().Loads->btSetValue->click();
    }
};

void BM_EditCycle(benchmark::State& state)
{
    TypicalWindow w;
    for (auto _ : state) {
        // Switching the own weight is an edit that recomputes everything.
        w.form->Views().Loads->cbWeightSelf->click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditCycle)->Unit(benchmark::kMillisecond);

void BM_AddAndRemoveLoad(benchmark::State& state)
{
    TypicalWindow w;
    for (auto _ : state) {
        w.Load(0, "3", "4", "0");
        w.form->Edits().pMenuNagruzkaDeleteClick();  // the new row is the selected one
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AddAndRemoveLoad)->Unit(benchmark::kMillisecond);

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// One pointer move over the moment diagram in read-out mode: fourteen values,
// the text, and the hint placed and painted.
void BM_PointerMoveReadout(benchmark::State& state)
{
    TypicalWindow w;
    w.form->Views().Scheme->trbrHor->setValue(1000);
    w.form->Views().Diagrams->PageControlEpur->setCurrentIndex(beam::epM);
    w.form->Views().Scheme->btHintShow->click();
    QApplication::processEvents();
    beam::TPaintBoxM* box = w.form->Views().Diagrams->pbEpur[beam::epM];
    int X = 60;
    for (auto _ : state) {
        X = X >= 900 ? 60 : X + 7;
        Send(box, QEvent::MouseMove, QPoint(X, 40), Qt::NoButton, Qt::NoButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PointerMoveReadout)->Unit(benchmark::kMicrosecond);

// A support dragged by 1 m and dropped, back and forth: the analysis, the
// report, the scheme and the seven diagrams of the all-diagrams window with
// the current diagram page, painted.
void BM_DropSupport(benchmark::State& state)
{
    TypicalWindow w;
    w.form->Views().Scheme->trbrHor->setValue(1310);  // 0.1 px/mm on the 12 m beam
    w.form->Views().Diagrams->PageControlEpur->setCurrentIndex(beam::epM);
    w.form->Views().Scheme->btShowAllEpur->click();
    QApplication::processEvents();
    w.form->Views().Scheme->pbBeam->repaint();
    int shift = -100;
    for (auto _ : state) {
        beam::TImageM* marker = w.form->Views().Scheme->OporaMarker(true, 0);
        const QPoint grab(marker->width() / 2, 5);
        Send(marker, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        Send(marker, QEvent::MouseMove, grab + QPoint(shift, 0), Qt::NoButton, Qt::LeftButton);
        Send(marker, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        shift = -shift;
    }
    if (!w.form->TaskModified()) state.SkipWithError("no drop happened");
}
BENCHMARK(BM_DropSupport)->Unit(benchmark::kMillisecond);

// The scheme and the seven diagrams of the main window at 10000 px, each
// painted whole.
void BM_RepaintEightBoxesAt10000(benchmark::State& state)
{
    TypicalWindow w;
    w.form->Views().Scheme->trbrHor->setValue(10000);
    QApplication::processEvents();
    std::vector<beam::TPaintBoxM*> boxes{w.form->Views().Scheme->pbBeam};
    boxes.insert(boxes.end(), std::begin(w.form->Views().Diagrams->pbEpur), std::end(w.form->Views().Diagrams->pbEpur));
    std::vector<QImage> images;
    for (beam::TPaintBoxM* box : boxes) {
        images.emplace_back(box->size(), QImage::Format_ARGB32_Premultiplied);
        // As the window's back buffer: memory in use already, not fresh pages.
        images.back().fill(Qt::white);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->render(&images[i]);
    }
    state.counters["width"] = boxes.back()->width();
    state.counters["height"] = boxes.back()->height();
}
BENCHMARK(BM_RepaintEightBoxesAt10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
