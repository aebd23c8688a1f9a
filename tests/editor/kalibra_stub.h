// Answers the editor's questions from a script and records what was asked.
#pragma once

#include <deque>

#include <QStringList>

#include "editor/kalibraanswerer.h"

class TKalibraStub : public beam::TKalibraAnswerer {
public:
    // Unscripted questions get their default (harmless) button.
    std::deque<QMessageBox::StandardButton> Buttons;
    std::deque<QString> SaveNames;  // an empty name cancels the dialog
    std::deque<QString> OpenNames;

    QStringList Questions;
    QList<QMessageBox::Icon> Icons;
    QList<QMessageBox::StandardButton> Defaults;
    // Caption, folder and filter of each file dialog.
    QList<QStringList> FileDialogs;

    QMessageBox::StandardButton Ask(QWidget*, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        Questions << text;
        Icons << icon;
        Defaults << defaultButton;
        if (Buttons.empty()) return defaultButton;
        const auto b = Buttons.front();
        Buttons.pop_front();
        return b;
    }

    QString SaveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        FileDialogs << QStringList{caption, folder, filter};
        return Take(SaveNames);
    }

    QString OpenFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        FileDialogs << QStringList{caption, folder, filter};
        return Take(OpenNames);
    }

private:
    static QString Take(std::deque<QString>& names)
    {
        if (names.empty()) return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }
};
