// The main window with a program folder of its own and scripted answers, and
// the few steps most window tests take through its controls.
#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include <gtest/gtest.h>

#include "answerer_stub.h"
#include "app/mainform.h"
#include "controls/calculatorcombo.h"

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

    char Sep() const { return form->Task().U.decSep; }
    // A number written with "." shown in the locale's form.
    QString Num(const char* dotted) const { return QString::fromLatin1(dotted).replace('.', QChar(Sep())); }
    QString Console() const { return form->reConsole->toPlainText(); }

    void AddLoad(int kind, const char* value, const char* begin, const char* end = "0", const char* valueK = "0")
    {
        form->rbNagr[kind]->click();
        form->calccmbValueN->setText(value);
        form->calccmbValueK->setText(valueK);
        form->calccmbBegin->setText(begin);
        form->calccmbEnd->setText(end);
        form->btSetValue->click();
    }
    QStringList Row(int i) const
    {
        const QTreeWidgetItem* item = form->lvFMQ->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2)};
    }
};
