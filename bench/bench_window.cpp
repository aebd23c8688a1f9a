// One edit of a typical beam in the real main window: the analysis, the
// report pane rebuilt and the paint requests handled.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/answerer.h"
#include "app/mainform.h"
#include "controls/calculatorcombo.h"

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
        form->calccmbL->setText("12");
        form->btChangeL->click();
        form->calccmbOpora->setText("6");
        form->btSetOpora->click();
        Load(0, "10", "1,5", "0");
        Load(1, "5", "9", "0");
        Load(2, "2", "0", "6");
        Load(3, "1", "6", "12", "4");
        QApplication::processEvents();
    }
    void Load(int kind, const char* value, const char* begin, const char* end, const char* valueK = "0")
    {
        form->rbNagr[kind]->click();
        form->calccmbValueN->setText(value);
        form->calccmbValueK->setText(valueK);
        form->calccmbBegin->setText(begin);
        form->calccmbEnd->setText(end);
        form->btSetValue->click();
    }
};

void BM_EditCycle(benchmark::State& state)
{
    TypicalWindow w;
    for (auto _ : state) {
        // Switching the own weight is an edit that recomputes everything.
        w.form->cbWeightSelf->click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditCycle)->Unit(benchmark::kMillisecond);

void BM_AddAndRemoveLoad(benchmark::State& state)
{
    TypicalWindow w;
    for (auto _ : state) {
        w.Load(0, "3", "4", "0");
        w.form->pMenuNagruzkaDeleteClick();  // the new row is the selected one
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AddAndRemoveLoad)->Unit(benchmark::kMillisecond);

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
