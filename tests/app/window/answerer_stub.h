// Answers the window's questions from a script and records what was asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "app/answerer.h"

class TScriptedAnswerer : public beam::TAnswerer {
public:
    // Unscripted questions get their default (harmless) button.
    std::deque<QMessageBox::StandardButton> Buttons;
    // nullopt cancels the input box.
    std::deque<std::optional<QString>> Inputs;
    std::deque<QString> SaveNames;
    std::deque<QString> OpenNames;
    std::function<int(QDialog&)> OnExec = [](QDialog&) { return int(QDialog::Rejected); };

    QStringList Questions;
    QStringList Prompts;
    // Caption, initial name or folder, filter of each file dialog.
    QList<QStringList> FileDialogs;
    QList<QMessageBox::StandardButton> Defaults;

    QMessageBox::StandardButton Ask(QWidget*, QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        Questions << text;
        Defaults << defaultButton;
        if (Buttons.empty()) return defaultButton;
        const auto b = Buttons.front();
        Buttons.pop_front();
        return b;
    }

    bool InputQuery(QWidget*, const QString&, const QString& prompt, QString& value) override
    {
        Prompts << prompt;
        if (Inputs.empty() || !Inputs.front()) {
            if (!Inputs.empty()) Inputs.pop_front();
            return false;
        }
        value = *Inputs.front();
        Inputs.pop_front();
        return true;
    }

    int Exec(QDialog& dialog) override { return OnExec(dialog); }

    QString SaveFileName(QWidget*, const QString& caption, const QString& initial, const QString& filter) override
    {
        FileDialogs << QStringList{caption, initial, filter};
        return Take(SaveNames);
    }

    QString OpenFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        FileDialogs << QStringList{caption, folder, filter};
        return Take(OpenNames);
    }

    QStringList Opened;  // documents handed to the desktop
    void OpenDocument(const QString& path) override { Opened << path; }

private:
    static QString Take(std::deque<QString>& names)
    {
        if (names.empty()) return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }
};
