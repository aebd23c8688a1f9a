// The main window with a one-element catalogue and the shipped help pages in
// its program folder, and dialogs run by a script instead of a person.
#pragma once

#include <QDir>
#include <QTreeWidget>
#include <functional>

#include "design/srtfile.h"
#include "window_fixture.h"

class DialogFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Sortament");
        const auto c = [](double v) { return beam::Currency::FromValue(v); };
        const beam::TSrtFile file{"Тестовый", "Test", {beam::TS{"", "I20", c(21), c(1840), c(184), c(104), c(5.2)}}};
        std::string error;
        ASSERT_TRUE(beam::WriteSrtFile((dir.path() + "/Sortament/test.srt").toStdString(), file, error)) << error;
        QDir(dir.path()).mkpath("help");
        const QDir help(QStringLiteral(BEAM_DATA_DIR "/help"));
        for (const QString& name : help.entryList(QDir::Files))
            QFile::copy(help.filePath(name), dir.path() + "/help/" + name);
        form = std::make_unique<beam::TMainForm>(Env(), answers);
        form->FormActivate();
    }

    // The next modal dialog runs `script` (which may accept it) instead of waiting for a person.
    template <class D> void OnDialog(std::function<void(D&)> script)
    {
        answers.OnExec = [script](QDialog& d) {
            d.setResult(0);  // as exec() starts
            script(dynamic_cast<D&>(d));
            return d.result();
        };
    }

    static QTreeWidgetItem* Node(QTreeWidget* tree, const QString& start)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0).startsWith(start)) return *it;
        ADD_FAILURE() << "no node " << start.toStdString();
        return tree->topLevelItem(0);
    }

    QString Report() const { return form->Views().Diagrams->reResult->toPlainText(); }
    QString LastConsoleLine() const
    {
        const QStringList lines = Console().split('\n', Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last();
    }
};
