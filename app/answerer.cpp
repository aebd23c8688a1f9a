#include "app/answerer.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

#include "app/files/taskfile.h"

namespace beam {

QMessageBox::StandardButton TScreenAnswerer::Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QString::fromUtf8(kProgramTitle), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool TScreenAnswerer::InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = answer;
    return ok;
}

int TScreenAnswerer::Exec(QDialog& dialog) { return dialog.exec(); }

QString TScreenAnswerer::SaveFileName(QWidget* parent, const QString& caption, const QString& initial,
                                      const QString& filter)
{
    // The overwrite question is the caller's, with the program's own wording.
    return QFileDialog::getSaveFileName(parent, caption, initial, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString TScreenAnswerer::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter)
{
    // The dialog only lets the user pick a file that exists.
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void TScreenAnswerer::OpenDocument(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace beam
