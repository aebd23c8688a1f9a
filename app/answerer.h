// Every question, input box and modal dialog of the main window goes through
// one answerer, so tests can answer them without a person at the screen.
#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace beam {

class TAnswerer {
public:
    virtual ~TAnswerer() = default;

    // A message box captioned with the program title; `defaultButton` is the
    // harmless one. Returns the button chosen (Escape gives the default one's
    // counterpart, Cancel or No, as the box decides).
    virtual QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;

    // An input box; false when cancelled. `value` holds the pre-filled text
    // and receives the answer.
    virtual bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) = 0;

    // Shows a modal dialog and returns its result code.
    virtual int Exec(QDialog& dialog) = 0;

    // A save-file dialog; empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& initial,
                                 const QString& filter) = 0;

    // An open-file dialog for an existing file, opening in `folder`; empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;

    // Opens a document with the desktop's default program.
    virtual void OpenDocument(const QString& path) = 0;
};

// The real one: Qt's message box, input dialog and exec().
class TScreenAnswerer : public TAnswerer {
public:
    QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override;
    int Exec(QDialog& dialog) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& initial,
                         const QString& filter) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    void OpenDocument(const QString& path) override;
};

}  // namespace beam
