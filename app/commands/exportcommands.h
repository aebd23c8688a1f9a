// The last report as HTML, as a word-processor document and as a PDF, a
// picture copied to the clipboard, and the pop-up menu of the picture boxes
// that offers them.
#pragma once

#include <vector>

#include <QString>

#include "app/commands/context.h"

class QAction;
class QMenu;

namespace beam {

struct ExportRequest;
class TPaintBoxM;

class TExportCommands {
public:
    explicit TExportCommands(const TCommandContext& ctx) : C(ctx) { }

    void HTMLExecute();
    void WordExecute() { ExportDocument(false); }
    void PDFExecute() { ExportDocument(true); }
    // The picture of the scheme or a diagram box, at BMPWidth, to the clipboard.
    void CopyPictureExecute(TPaintBoxM* box);

    // The pop-up menu of `boxes` (the scheme first); its keys are `owner`'s.
    // `fit` is its "Вписать в окно".
    void BuildPictureMenu(QWidget* owner, const std::vector<TPaintBoxM*>& boxes, const std::function<void()>& fit);
    QMenu* pMenuPic = nullptr;
    QAction* pMenuPicSaveHTML = nullptr;
    QAction* pMenuPicSaveWord = nullptr;
    QAction* pMenuPicCopy = nullptr;

private:
    void ExportDocument(bool pdf);
    // The save dialog and the replace question of the exports; empty when
    // the user gave up.
    QString ExportTarget(const QString& caption, const QString& ext, const QString& filter);
    ExportRequest ReportExportRequest(const QString& path) const;
    // Asks whether to open the file saved, and remembers its folder.
    void Saved(const QString& path);

    TCommandContext C;
    std::vector<TPaintBoxM*> FBoxes;
    TPaintBoxM* FMenuBox = nullptr;  // the picture the menu was opened on
};

}  // namespace beam
