// The main window with a program folder of its own and scripted answers, and
// the few steps most window tests take through its controls.
#pragma once

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include <gtest/gtest.h>

#include "answerer_stub.h"
#include "view_steps.h"
#include "app/commands/dialogcommands.h"
#include "app/commands/editcommands.h"
#include "app/commands/exportcommands.h"
#include "app/commands/filecommands.h"
#include "app/commands/optioncommands.h"
#include "app/commands/sectioncommands.h"
#include "app/mainform.h"
#include "app/window/zoom.h"
#include "app/window/consoleview.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/statusview.h"
#include "app/window/supportsview.h"
#include "controls/calculatorcombo.h"
#include "design/srtfile.h"

inline beam::TS TestElement(const char* name, double q, double jx, double wx, double sx, double t)
{
    const auto c = [](double v) { return beam::Currency::FromValue(v); };
    return beam::TS{"", name, c(q), c(jx), c(wx), c(sx), c(t)};
}

class WindowFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TScriptedAnswerer answers;
    std::unique_ptr<beam::TMainForm> form;

    beam::TProgramEnv Env() const
    {
        beam::TProgramEnv env;
        env.ProgramDir = dir.path() + "/";
        env.SettingsPath = dir.path() + "/beam.ini";
        env.SortamentDir = dir.path() + "/Sortament";
        return env;
    }

    // A program folder with one small catalogue: too weak, adequate, strong
    // for the beams of these tests.
    void WriteSmallCatalogue()
    {
        QDir(dir.path()).mkpath("Sortament");
        const beam::TSrtFile file{"Тестовый",
                                  "Test",
                                  {TestElement("I10", 9.46, 198, 39.7, 23, 4.5),
                                   TestElement("I20", 21, 1840, 184, 104, 5.2),
                                   TestElement("I30", 36.5, 7080, 472, 268, 6.5)}};
        std::string error;
        ASSERT_TRUE(beam::WriteSrtFile((dir.path() + "/Sortament/test.srt").toStdString(), file, error)) << error;
    }

    // The shell's tabs of the input views.
    QTabWidget* Pages() const { return form->findChild<QTabWidget*>("PageControl"); }
    char Sep() const { return form->Task().U.decSep; }
    // A number written with "." shown in the locale's form.
    QString Num(const char* dotted) const { return QString::fromLatin1(dotted).replace('.', QChar(Sep())); }
    QString Console() const { return form->Views().Console->toPlainText(); }

    void AddLoad(int kind, const char* value, const char* begin, const char* end = "0", const char* valueK = "0")
    {
        TypeLoad(form->Views(), kind, value, begin, end, valueK);
    }
    QStringList Row(int i) const { return LoadTableRow(form->Views(), i); }
};
