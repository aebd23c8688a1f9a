// The last report as HTML, as a word-processor document and as a PDF: save
// dialog, replace question, console line, and the offer to open the file.
#include "app/commands/exportcommands.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/answerer.h"
#include "app/window/busycursor.h"
#include "app/window/consoleview.h"
#include "app/window/document.h"
#include "app/window/text.h"
#include "controls/paintboxm.h"
#include "document/taskdocument.h"
#include "graphics/scheme.h"
#include "report/docexport.h"
#include "report/htmlexport.h"
#include "report/reportpictures.h"

namespace beam {

namespace {

ReportPicture PictureOf(TEpurKind kind)
{
    switch (kind) {
    case epP: return ReportPicture::Progib;
    case epU: return ReportPicture::Ugol;
    case epM: return ReportPicture::M;
    case epQ: return ReportPicture::Q;
    case epN: return ReportPicture::N;
    case epK: return ReportPicture::K;
    case epS: return ReportPicture::S;
    }
    return ReportPicture::S;
}

}  // namespace

QString TExportCommands::ExportTarget(const QString& caption, const QString& ext, const QString& filter)
{
    QString lastResult = Q(C.Options.LastResult);
    if (lastResult.isEmpty()) lastResult = C.Env.ProgramDir;
    const QString proposed = QDir(lastResult).filePath(QFileInfo(C.Document.FileName()).fileName() + ext);
    QString path = C.Answerer.SaveFileName(C.Window, caption, proposed, filter);
    if (path.isEmpty()) return {};
    if (QFileInfo(path).suffix().isEmpty()) path += ext;
    const QFileInfo file(path);
    if (file.exists() &&
        C.Ask(QMessageBox::Warning,
              QStringLiteral("Файл с именем\r\n\"%1\"\r\nсуществует. Заменить?").arg(file.fileName()),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return {};
    return path;
}

ExportRequest TExportCommands::ReportExportRequest(const QString& path) const
{
    const TDocument& doc = C.Document.State();
    ExportRequest req;
    req.Path = S(path);
    req.DataFileName = S(C.Document.FileName());
    req.LengthUnit = doc.Task.U.edL.txt;
    req.ForceUnit = doc.Task.U.edS.txt;
    // The last report as it was written, not read back from the pane.
    req.ReportText = ReportPlainText(doc.Report.Paragraphs);
    req.SchemeHeight = SchemeHeight(doc.Analysis);
    req.Pictures.BMPWidth = C.Options.BMPWidth;
    req.Pictures.JPGCompQ = C.Options.JPGCompQ;
    req.Pictures.IsEpColor = C.Options.IsEpColor;
    return req;
}

void TExportCommands::Saved(const QString& path)
{
    const QFileInfo file(path);
    C.Options.LastResult = S(QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')));
    if (C.Ask(QMessageBox::Question, QStringLiteral("Файл \"%1\"\r\nсохранён. Просмотреть?").arg(file.fileName()),
              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        C.Answerer.OpenDocument(file.absoluteFilePath());
}

void TExportCommands::ExportDocument(bool pdf)
{
    const QString ext = pdf ? QStringLiteral(".pdf") : QStringLiteral(".odt");
    const QString path = ExportTarget(QStringLiteral("Сохранение отчёта"), ext,
                                      pdf ? QStringLiteral("Файлы PDF (*.pdf);;Все файлы (*.*)")
                                          : QStringLiteral("Документы OpenDocument (*.odt);;Все файлы (*.*)"));
    if (path.isEmpty()) return;
    const QFileInfo file(path);
    const TDocument& doc = C.Document.State();
    const ExportRequest req = ReportExportRequest(file.absoluteFilePath());

    MessageLog log;
    DocExportResult result;
    {
        BusyCursor busy;
        const PictureRenderer render = ReportPictureRenderer(doc.Task, DrawnAnalysis(doc), doc.SectionOK, DrawOptions(doc), DrawnEnvelope(doc));
        result = pdf ? ExportPdf(req, render, log) : ExportOdt(req, render, log);
    }
    C.Views.Console->Log(log);
    if (result != DocExportResult::Ok) return;
    Saved(file.absoluteFilePath());
}

void TExportCommands::HTMLExecute()
{
    const QString path = ExportTarget(QStringLiteral("Сохранение эпюр и расчётной схемы"), QStringLiteral(".htm"),
                                      QStringLiteral("Файлы HTML (*.htm);;Все файлы (*.*)"));
    if (path.isEmpty()) return;
    const QFileInfo page(path);
    const TDocument& doc = C.Document.State();
    const ExportRequest req = ReportExportRequest(page.absoluteFilePath());

    MessageLog log;
    std::string error;
    HtmlExportResult result;
    {
        BusyCursor busy;
        result = ExportHtml(req, ReportPictureRenderer(doc.Task, DrawnAnalysis(doc), doc.SectionOK, DrawOptions(doc), DrawnEnvelope(doc)), log,
                            error);
    }
    C.Views.Console->Log(log);
    switch (result) {
    case HtmlExportResult::Ok: break;
    case HtmlExportResult::FolderFailed:
        C.Ask(QMessageBox::Warning, Q(error), QMessageBox::Ok, QMessageBox::Ok);
        return;
    case HtmlExportResult::PageFailed:
        C.Ask(QMessageBox::Critical, QStringLiteral("Невозможно сохранить отчёт:\r\n%1").arg(Q(error)),
              QMessageBox::Ok, QMessageBox::Ok);
        return;
    case HtmlExportResult::OutOfResources: return;
    }
    Saved(page.absoluteFilePath());
}

// ---- Copying a picture -------------------------------------------------------------

void TExportCommands::CopyPictureExecute(TPaintBoxM* box)
{
    if (!box || FBoxes.empty()) return;
    const TDocument& doc = C.Document.State();
    const int w = C.Options.BMPWidth;
    ReportPicture pic = ReportPicture::Scheme;
    int h = SchemeHeight(doc.Analysis);
    // The boxes after the scheme are the diagrams in their order.
    for (std::size_t k = 1; k < FBoxes.size(); ++k)
        if (box == FBoxes[k]) {
            pic = PictureOf(static_cast<TEpurKind>(k - 1));
            h = w / 3;
        }
    if (box != FBoxes.front() && pic == ReportPicture::Scheme) return;
    const QImage image = ReportPictureRenderer(doc.Task, DrawnAnalysis(doc), doc.SectionOK, DrawOptions(doc), DrawnEnvelope(doc))(pic, w, h);
    PictureSettings s;
    s.BMPWidth = w;
    s.JPGCompQ = C.Options.JPGCompQ;
    s.IsEpColor = C.Options.IsEpColor;
    MessageLog log;
    if (SaveBitmapJPG(image, std::string(), s, log))
        C.Views.Console->ConS(QStringLiteral("Рисунок %1x%2 скопирован в буфер обмена.").arg(w).arg(h));
    C.Views.Console->Log(log);
}

// ---- The pop-up menu of the pictures ----------------------------------------------

void TExportCommands::BuildPictureMenu(QWidget* owner, const std::vector<TPaintBoxM*>& boxes,
                                       const std::function<void()>& fit)
{
    FBoxes = boxes;
    pMenuPic = new QMenu(owner);
    auto* picShowAll = pMenuPic->addAction(QStringLiteral("&Вписать в окно"));
    picShowAll->setShortcut(QKeySequence(Qt::Key_F3));
    picShowAll->setShortcutContext(Qt::WidgetShortcut);  // F3 itself belongs to the main menu
    QObject::connect(picShowAll, &QAction::triggered, pMenuPic, fit);
    pMenuPicCopy = pMenuPic->addAction(QStringLiteral("&Копировать рисунок"));
    pMenuPicCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    pMenuPicCopy->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(pMenuPicCopy);
    pMenuPicSaveHTML = pMenuPic->addAction(QStringLiteral("Сохранить ре&зультат в html"));
    pMenuPicSaveHTML->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    pMenuPicSaveHTML->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(pMenuPicSaveHTML);
    QObject::connect(pMenuPicSaveHTML, &QAction::triggered, pMenuPic, [this] { HTMLExecute(); });
    pMenuPicSaveWord = pMenuPic->addAction(QStringLiteral("&Экспорт в MS Word"));
    QObject::connect(pMenuPicSaveWord, &QAction::triggered, pMenuPic, [this] { WordExecute(); });

    for (TPaintBoxM* box : FBoxes) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(box, &QWidget::customContextMenuRequested, pMenuPic, [this, box](const QPoint& pos) {
            FMenuBox = box;
            pMenuPic->popup(box->mapToGlobal(pos));
        });
    }
    // Cleared after the chosen item has run.
    QObject::connect(pMenuPic, &QMenu::aboutToHide, pMenuPic, [this] {
        QMetaObject::invokeMethod(
            pMenuPic, [this] { FMenuBox = nullptr; }, Qt::QueuedConnection);
    });
    QObject::connect(pMenuPicCopy, &QAction::triggered, pMenuPic, [this] {
        // From the menu: its picture; from the keys: the picture under the pointer.
        TPaintBoxM* box = FMenuBox;
        for (QWidget* w = QApplication::widgetAt(QCursor::pos()); !box && w; w = w->parentWidget())
            for (TPaintBoxM* b : FBoxes)
                if (w == b) box = b;
        CopyPictureExecute(box);
    });
}

}  // namespace beam
