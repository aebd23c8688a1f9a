#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include <sstream>

#include "app/batch/batch.h"
#include "app/batch/batch_html.h"
#include "model/textfile.h"
#include "report/htmlexport.h"

using namespace beam;

namespace {

ExportRequest Request(const QString& dir)
{
    ExportRequest r;
    r.Path = (dir + "/report.htm").toStdString();
    r.DataFileName = "none";
    r.LengthUnit = "m";
    r.ForceUnit = "kN";
    r.ReportText = "a < b\r\nline 2";
    r.SchemeHeight = 184;
    r.Pictures.BMPWidth = 300;
    return r;
}

QImage Solid(ReportPicture, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    return img;
}

}  // namespace

TEST(HtmlPage, OneLineInTheFixedOrder)
{
    HtmlPageInput in;
    in.PageName = "none.htm";
    in.PictureFolder = "none.files";
    in.DataFileName = "none";
    in.LengthUnit = "m";
    in.ForceUnit = "kN";
    in.ReportText = "R = 5 < 7\r\n";
    const std::string page = HtmlPage(in);
    const std::string expected =
        "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\"><meta name=Generator "
        "content=\"Beam 3.3\"><title>Наименование расчёта: none.htm</title></head><body><p>Beam 3.3<br><a "
        "href=\"https://beam-calc.example.org\">https://beam-calc.example.org</a><br><a "
        "href=\"mailto:support@beam-calc.example.org\">support@beam-calc.example.org</a></p><p>Ширина рисунков 800px, "
        "степень сжатия 80%</p><div align=\"center\"><h1>none</h1><hr width=\"80%\" color=\"green\"><h2>Рис.1 "
        "Расчётная схема балки</h2><img src=\"none.files/beam.jpg\" align=\"center\"><h2>Рис.2 Эпюра прогибов "
        "[m-3]</h2><img src=\"none.files/progib.jpg\" align=\"center\"><h2>Рис.3 Эпюра углов поворота "
        "[град-2]</h2><img src=\"none.files/ugol.jpg\" align=\"center\"><h2>Рис.4 Эпюра изгибающих моментов "
        "[kN*m]</h2><img src=\"none.files/m.jpg\" align=\"center\"><h2>Рис.5 Эпюра поперечных сил [kN]</h2><img "
        "src=\"none.files/q.jpg\" align=\"center\"><h2>Рис.6 Эпюра нормальных напряжений [МПа]</h2><img "
        "src=\"none.files/n.jpg\" align=\"center\"><h2>Рис.7 Эпюра касательных напряжений [МПа]</h2><img "
        "src=\"none.files/k.jpg\" align=\"center\"><h2>Рис.8 Эпюра результирующих напряжений [МПа]</h2><img "
        "src=\"none.files/s.jpg\" align=\"center\"><hr width=\"80%\" color=\"green\"><h2>Результаты "
        "расчёта</h2></div><pre>R = 5 &lt; 7\r\n</pre></body></html>";
    EXPECT_EQ(page, expected);
}

TEST(HtmlPage, TaskTextsCannotBecomeMarkup)
{
    HtmlPageInput in;
    in.PageName = "a&b.htm";
    in.PictureFolder = "a&b.files";
    in.DataFileName = "/tmp/<b>.beam";
    in.ReportText = "Проект: <script>alert(1)</script>";
    const std::string page = HtmlPage(in);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<h1>/tmp/&lt;b&gt;.beam</h1>"), std::string::npos);
    EXPECT_NE(page.find("src=\"a%26b.files/beam.jpg\""), std::string::npos);
}

TEST(HtmlExport, WritesEightPicturesAndThePage)
{
    struct Case {
        const char* color;
        bool grey;
    };
    for (const Case c : {Case{"true", false}, Case{"TRUE", false}, Case{"false", true}, Case{"yes", true}}) {
        SCOPED_TRACE(c.color);
        QTemporaryDir dir;
        ExportRequest req = Request(dir.path());
        req.Pictures.IsEpColor = c.color;
        MessageLog log;
        std::string error;
        ASSERT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::Ok) << error;
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].Text, "Отчёт \"" + req.Path + "\" сохранён");
        for (int i = 0; i < kReportPictureCount; ++i) {
            const auto pic = static_cast<ReportPicture>(i);
            QImageReader reader(dir.path() + "/report.files/" + PictureFileName(pic));
            EXPECT_EQ(reader.format(), "jpeg");
            const QImage img = reader.read();
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.width(), 300);
            EXPECT_EQ(img.height(), pic == ReportPicture::Scheme ? 184 : 100);
            EXPECT_EQ(img.isGrayscale(), c.grey);
        }
        QFile f(QString::fromStdString(req.Path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::string page = DecodeCp1251(f.readAll().toStdString());
        EXPECT_EQ(page.rfind("<html>", 0), 0u);
        EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
        EXPECT_NE(page.find("src=\"report.files/s.jpg\""), std::string::npos);
        EXPECT_NE(page.find("<pre>a &lt; b\r\nline 2</pre>"), std::string::npos);
    }
}

// The page's code page has no Greek letters: the case sections' γ and ψ (and
// any other such character) must reach the reader, not become a lost byte.
TEST(HtmlExport, CharactersBeyondTheCodePageSurvive)
{
    QTemporaryDir dir;
    ExportRequest req = Request(dir.path());
    req.ReportText = "γf*ψ = 1,2 < 2; Ω ≠ ∞ 𝔸; Ж";
    MessageLog log;
    std::string error;
    ASSERT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::Ok) << error;
    QFile f(QString::fromStdString(req.Path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains('\x1a'));
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(DecodeCp1251(bytes.toStdString())));
    EXPECT_TRUE(doc.toPlainText().contains(QString::fromUtf8("γf*ψ = 1,2 < 2; Ω ≠ ∞ 𝔸; Ж")))
        << doc.toPlainText().toStdString();
}

TEST(HtmlExport, Failures)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportRequest req = Request(dir.path() + "/file");  // a folder inside a file cannot be made
    MessageLog log;
    std::string error;
    EXPECT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::FolderFailed);
    // With the reason after the folder.
    EXPECT_TRUE(error.starts_with("Не могу сохранить результаты.\r\n(невозможно создать папку\r\n" +
                                  dir.path().toStdString() + "/file/report.files)\r\n"))
        << error;
    EXPECT_TRUE(log.empty());

    req = Request(dir.path());
    const PictureRenderer outOfMemory = [](ReportPicture p, int w, int h) {
        return p == ReportPicture::M ? QImage() : Solid(p, w, h);
    };
    EXPECT_EQ(ExportHtml(req, outOfMemory, log, error), HtmlExportResult::OutOfResources);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Style, MsgStyle::Error);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(req.Path)));
}

namespace {

// Every file under `root` with its bytes, for "nothing changed".
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

}  // namespace

// A second export that fails at any point leaves the first one whole, and
// the folder holds nothing more than before.
TEST(HtmlExport, FailureLeavesThePreviousExportWhole)
{
    QTemporaryDir dir;
    const ExportRequest first = Request(dir.path());
    MessageLog log;
    std::string error;
    ASSERT_EQ(ExportHtml(first, Solid, log, error), HtmlExportResult::Ok) << error;
    // A file of the user's own in the picture folder survives every export.
    QFile mine(dir.path() + "/report.files/notes.txt");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    const auto before = Snapshot(dir.path());

    ExportRequest second = first;
    second.ReportText = std::string(200000, 'x');
    second.Pictures.BMPWidth = 1200;
    // Out of drawing resources halfway, and a file size limit (a full disk)
    // while writing pictures or the page, in a child so the limit is its own.
    const PictureRenderer halfway = [](ReportPicture p, int w, int h) {
        return p == ReportPicture::Q ? QImage() : Solid(p, w, h);
    };
    EXPECT_EQ(ExportHtml(second, halfway, log, error), HtmlExportResult::OutOfResources);
    EXPECT_EQ(Snapshot(dir.path()), before);
    for (const rlim_t limit : {rlim_t{2000}, rlim_t{60000}}) {
        SCOPED_TRACE(limit);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &small);
            MessageLog childLog;
            std::string childError;
            const HtmlExportResult result = ExportHtml(second, Solid, childLog, childError);
            ::_exit(result == HtmlExportResult::Ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(Snapshot(dir.path()), before);
    }

    // A whole second export replaces the pictures and keeps the user's file.
    ASSERT_EQ(ExportHtml(second, Solid, log, error), HtmlExportResult::Ok) << error;
    const auto after = Snapshot(dir.path());
    EXPECT_EQ(after.at("report.files/notes.txt"), "mine");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(QImage(dir.path() + "/report.files/m.jpg").width(), 1200);
}

// Refused before anything is written: a name the page's code page cannot
// hold, a scheme taller than JPEG allows.
TEST(HtmlExport, RefusalsWriteNothing)
{
    QTemporaryDir dir;
    MessageLog log;
    std::string error;
    ExportRequest req = Request(dir.path());
    req.Path = (dir.path() + "/отчёт ✓.htm").toStdString();
    EXPECT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::PageFailed);
    EXPECT_NE(error.find("windows-1251"), std::string::npos) << error;

    req = Request(dir.path());
    req.SchemeHeight = kMaxJpegSide + 1;
    EXPECT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::PageFailed);
    EXPECT_NE(error.find("65535"), std::string::npos) << error;
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // Cyrillic in the name is the code page's own.
    req = Request(dir.path());
    req.Path = (dir.path() + "/отчёт.htm").toStdString();
    EXPECT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::Ok) << error;
}

// Each picture address of the page, resolved against the page as a browser
// does, names a picture that is there, whatever the name holds.
TEST(HtmlExport, PictureAddressesSurviveAnyName)
{
    for (const char* name : {"a#1.htm", "why?.htm", "100%.htm", "a b&c.htm", "отчёт;x.htm"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        ExportRequest req = Request(dir.path());
        req.Path = (dir.path() + "/" + QString::fromUtf8(name)).toStdString();
        MessageLog log;
        std::string error;
        ASSERT_EQ(ExportHtml(req, Solid, log, error), HtmlExportResult::Ok) << error;
        QFile f(QString::fromStdString(req.Path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString page = QString::fromStdString(DecodeCp1251(f.readAll().toStdString()));
        const QUrl base = QUrl::fromLocalFile(QString::fromStdString(req.Path));
        static const QRegularExpression src("<img src=\"([^\"]*)\"");
        int found = 0;
        for (auto m = src.globalMatch(page); m.hasNext(); ++found) {
            const QUrl url = base.resolved(QUrl(m.next().captured(1).replace("&amp;", "&")));
            EXPECT_TRUE(QFile::exists(url.toLocalFile())) << url.toString().toStdString();
        }
        EXPECT_EQ(found, kReportPictureCount);
    }
}

TEST(BatchHtml, WritesThePageOrSaysWhyNot)
{
    QTemporaryDir dir;
    const std::string example = std::string(BEAM_EXAMPLES_DIR) + "/gerber.beam";
    std::ostringstream out, err;
    const std::string page = (dir.path() + "/out/gerber.htm").toStdString();
    EXPECT_EQ(RunBatch({"--batch", example, "--html", page}, out, err, BatchHtml), 0) << err.str();
    EXPECT_TRUE(out.str().empty());  // no JSON unless asked for
    EXPECT_TRUE(QFile::exists(dir.path() + "/out/gerber.files/m.jpg"));
    QFile f(QString::fromStdString(page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = DecodeCp1251(f.readAll().toStdString());
    EXPECT_NE(text.find("<h1>" + std::string(BEAM_EXAMPLES_DIR) + "/gerber.beam</h1>"), std::string::npos);
    EXPECT_NE(text.find("Балка с шарниром"), std::string::npos);  // the report follows the pictures

    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::ostringstream out2, err2;
    EXPECT_EQ(
        RunBatch({"--batch", example, "--html", (dir.path() + "/file/x.htm").toStdString()}, out2, err2, BatchHtml), 2);
    EXPECT_NE(err2.str().find("Не могу сохранить результаты."), std::string::npos) << err2.str();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
