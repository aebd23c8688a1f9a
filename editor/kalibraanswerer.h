// The editor's message boxes and file dialogs go through one answerer, so
// tests can answer them without a person at the screen.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace beam {

class TKalibraAnswerer {
public:
    virtual ~TKalibraAnswerer() = default;

    // A message box captioned with the window's caption; `defaultButton` is
    // the harmless one. Returns the button chosen.
    virtual QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;

    // File dialogs opening in `folder`; empty when cancelled. The save dialog
    // asks before overwriting, the open dialog accepts existing files only.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
};

// The real one: Qt's message box and file dialogs.
class TKalibraScreenAnswerer : public TKalibraAnswerer {
public:
    QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
};

}  // namespace beam
