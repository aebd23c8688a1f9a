// A task by load cases in the window: the report is the batch's, the load
// table and dialog carry the case, the case editor refuses what the model
// refuses and is one undoable step, the diagrams switch levels, and every
// export holds the case sections.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTest>
#include <sstream>

#include <gtest/gtest.h>

#include "app/batch/batch.h"
#include "app/batch/batch_doc.h"
#include "app/dialogs/casesform.h"
#include "app/editfmqform.h"
#include "app/files/taskfile.h"
#include "app/window/document.h"
#include "model/taskedit.h"
#include "window_fixture.h"

using namespace beam;

namespace {

// Three equal spans, a dead load on all of them and a live load placed span
// by span: the envelope differs from every single level.
TBeamTask ThreeSpans(char sep)
{
    TBeamTask t;
    t.U.decSep = sep;
    t.L = 12000;
    AddSupport(t, 4000);
    AddSupport(t, 8000);
    AddLoad(t, TNagrType::ntQ, -5, 0, 0, 12000);
    AddLoad(t, TNagrType::ntQ, -8, 0, 0, 12000);
    AddLoad(t, TNagrType::ntF, -20, 0, 6000, 0);
    for (LoadRow& r : t.Loads) r.SubItems.resize(2, "-");
    t.Loads[1].Case = 1;
    t.Loads[2].Case = 1;
    t.Cases.List = {{"Постоянная", TCaseKind::Permanent, Currency::FromValue(1.1), Currency::FromValue(1), false},
                    {"Полезная", TCaseKind::ShortTerm, Currency::FromValue(1.2), Currency::FromValue(0.9), true}};
    t.Cases.OwnWeightGammaF = Currency::FromValue(1.05);
    t.SelfWeight = true;
    t.CurrentElement = TestElement("I30", 36.5, 7080, 472, 268, 6.5);
    t.CurrentElement.Sort = "Тестовый";
    return t;
}

std::string Text(const QString& s) { return s.toStdString(); }

// The report without its first line, the date and time of the run.
std::string WithoutDate(std::string text)
{
    const std::size_t eol = text.find("\r\n");
    return eol == std::string::npos ? text : text.substr(eol + 2);
}

class Cases : public WindowFixture {
protected:
    void SetUp() override
    {
        WriteSmallCatalogue();
        form = std::make_unique<TMainForm>(Env(), answers);
        form->FormActivate();
    }
    // The three-span task saved and opened in the window.
    QString OpenThreeSpans()
    {
        const QString path = dir.path() + "/three.beam";
        std::string error;
        EXPECT_TRUE(SaveTaskFile(Text(path), ThreeSpans(Sep()), error)) << error;
        form->Files().LoadDataFile(path);
        EXPECT_TRUE(CasesInUse(form->Task().Cases));
        return path;
    }
    std::string Report() const { return ReportPlainText(form->Document().State().Report.Paragraphs); }
    TCasesForm& Editor() { return *form->Dialogs().CasesForm; }
    // The case editor opened from the menu and left to `run`.
    void RunEditor(const std::function<void(TCasesForm&)>& run)
    {
        answers.OnExec = [&run](QDialog& d) {
            run(static_cast<TCasesForm&>(d));
            return d.result();
        };
        form->Menu.mainMenuCases->trigger();
        answers.OnExec = [](QDialog&) { return int(QDialog::Rejected); };
    }
    // The same, accepted after `edit`.
    void EditCases(const std::function<void(TCasesForm&)>& edit)
    {
        RunEditor([&edit](TCasesForm& f) {
            edit(f);
            f.btOKClick();
        });
    }
};

}  // namespace

// The window's report of a case task is, line for line, what the batch's
// --report writes for the same file: the case sections, the design level and
// the checks by level and envelope.
TEST_F(Cases, OpenedFileShowsTheBatchReport)
{
    const QString path = OpenThreeSpans();
    std::ostringstream out, err;
    ASSERT_EQ(RunBatch({"--batch", Text(path), "--report", "--sortaments", Text(dir.path() + "/Sortament")}, out, err),
              0)
        << err.str();
    std::string batch = out.str();
    ASSERT_TRUE(batch.ends_with("\r\n"));
    batch.resize(batch.size() - 2);
    const std::string window = Report();
    EXPECT_NE(window.find("Нагружения:"), std::string::npos);
    EXPECT_NE(window.find("Огибающая расстановок временных нагрузок по пролётам"), std::string::npos);
    EXPECT_EQ(WithoutDate(window), WithoutDate(batch));
    // The pane shows that report.
    EXPECT_EQ(WithoutDate(Text(form->Views().Diagrams->reResult->toPlainText())),
              WithoutDate(Text(QString::fromStdString(window).replace("\r\n", "\n"))));
}

// The load table names each load's case, the input panel adds to the case
// chosen, and the dialog moves a load to another case as one step.
TEST_F(Cases, LoadTableAndDialogCarryTheCase)
{
    TLoadsView& loads = *form->Views().Loads;
    EXPECT_TRUE(loads.lvFMQ->isColumnHidden(3));
    EXPECT_TRUE(loads.cbCase->isHidden());
    OpenThreeSpans();
    ASSERT_FALSE(loads.lvFMQ->isColumnHidden(3));
    EXPECT_EQ(loads.lvFMQ->headerItem()->text(3), "Нагружение");
    const QStringList names = {loads.lvFMQ->topLevelItem(0)->text(3), loads.lvFMQ->topLevelItem(1)->text(3),
                               loads.lvFMQ->topLevelItem(2)->text(3)};
    EXPECT_EQ(names, (QStringList{"Постоянная", "Полезная", "Полезная"}));
    ASSERT_FALSE(loads.cbCase->isHidden());
    ASSERT_EQ(loads.cbCase->count(), 2);

    loads.cbCase->setCurrentIndex(1);
    AddLoad(0, "-3", "2");
    ASSERT_EQ(form->Task().Loads.size(), 4u);
    EXPECT_EQ(form->Task().Loads[3].Case, 1);
    EXPECT_EQ(loads.lvFMQ->topLevelItem(3)->text(3), "Полезная");

    // The dialog: accepted as opened, nothing; with another case, one step.
    loads.SelectRow(0);
    answers.OnExec = [](QDialog& d) {
        auto& f = static_cast<TEditFMQForm&>(d);
        EXPECT_FALSE(f.cbCase->isHidden());
        EXPECT_EQ(f.CaseIndex(), 0);
        return int(QDialog::Accepted);
    };
    const auto before = form->Document().History().UndoText();
    loads.EditRequested();
    EXPECT_EQ(form->Document().History().UndoText(), before);
    answers.OnExec = [](QDialog& d) {
        static_cast<TEditFMQForm&>(d).cbCase->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    loads.EditRequested();
    EXPECT_EQ(form->Task().Loads[0].Case, 1);
    EXPECT_EQ(form->Document().History().UndoText(), "изменение нагрузки");
    EXPECT_EQ(loads.lvFMQ->topLevelItem(0)->text(3), "Полезная");
}

// Each refused value: the warning names it with the model's reason, the
// dialog stays open with what was typed, and the focus is on the field.
TEST_F(Cases, EditorRefusesOutOfRangeValuesAndKeepsThem)
{
    OpenThreeSpans();
    struct Case {
        const char* what;
        int row;
        TCasesForm::Column column;  // colCount: the own weight's field
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"no name", 1, TCasesForm::colName, "  ", "Нагружение 2: не задано название"},
        {"same name", 1, TCasesForm::colName, "Постоянная", "Нагружение 2: название \"Постоянная\" уже есть"},
        {"gammaF < 1", 0, TCasesForm::colGammaF, "0.95",
         "Нагружение 1 \"Постоянная\": коэффициент надёжности по нагрузке γf = 0,95 < 1"},
        {"gammaF > 10", 1, TCasesForm::colGammaF, "12",
         "Нагружение 2 \"Полезная\": коэффициент надёжности по нагрузке γf = 12 > 10"},
        {"psi 0", 1, TCasesForm::colPsi, "0",
         "Нагружение 2 \"Полезная\": коэффициент сочетаний ψ = 0 вне пределов (0; 1]"},
        {"psi > 1", 0, TCasesForm::colPsi, "1.5",
         "Нагружение 1 \"Постоянная\": коэффициент сочетаний ψ = 1,5 вне пределов (0; 1]"},
        {"own weight", -1, TCasesForm::colCount, "0.5",
         "Собственный вес: коэффициент надёжности по нагрузке γf = 0,5 < 1"},
    };
    const TBeamTask task = form->Task();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.Questions.clear();
        QWidget* field = nullptr;
        RunEditor([&](TCasesForm& f) {
            field = c.row < 0 ? static_cast<QWidget*>(f.calccmbOwnGammaF) : f.Cell(c.row, c.column);
            const QString typed = QString::fromUtf8(c.typed).replace('.', QChar(Sep()));
            static_cast<QLineEdit*>(field)->setText(typed);
            f.btOKClick();
            EXPECT_EQ(f.result(), QDialog::Rejected);  // still open
            EXPECT_EQ(f.focusWidget(), field);
            EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), typed);
            f.reject();
        });
        ASSERT_EQ(answers.Questions.size(), 1);
        EXPECT_EQ(Text(answers.Questions.front()), c.message);
        EXPECT_EQ(form->Task(), task);
    }
}

// One accepted edit of the cases is one step "изменение нагружений": undo
// gives back the task and its report, redo the edit; an unchanged dialog is no step.
TEST_F(Cases, EditIsOneUndoableStep)
{
    AddLoad(0, "-10", "3");
    const std::string plainReport = WithoutDate(Report());
    const TBeamTask plain = form->Task();
    EditCases([](TCasesForm&) {});
    EXPECT_FALSE(form->Document().History().CanUndo() &&
                 form->Document().History().UndoText() == "изменение нагружений");

    EditCases([this](TCasesForm& f) {
        f.btAddClick();
        static_cast<QLineEdit*>(f.Cell(0, TCasesForm::colGammaF))->setText(Num("1.3"));
    });
    ASSERT_EQ(form->Task().Cases.List.size(), 1u);
    EXPECT_EQ(form->Task().Cases.List[0].GammaF, Currency::FromValue(1.3));
    EXPECT_EQ(form->Menu.mainMenuUndo->text(), "Отменить: изменение нагружений");
    EXPECT_TRUE(form->TaskModified());
    const std::string withCases = WithoutDate(Report());
    EXPECT_NE(withCases.find("Нагружения:"), std::string::npos);
    EXPECT_TRUE(form->Menu.mainMenuLevelEnvelope->isEnabled());

    form->Menu.mainMenuUndo->trigger();
    EXPECT_EQ(form->Task(), plain);
    EXPECT_EQ(WithoutDate(Report()), plainReport);
    EXPECT_EQ(form->Document().State().Cases, nullptr);
    EXPECT_FALSE(form->Menu.mainMenuLevelEnvelope->isEnabled());
    form->Menu.mainMenuRedo->trigger();
    EXPECT_EQ(form->Task().Cases.List.size(), 1u);
    EXPECT_EQ(WithoutDate(Report()), withCases);
}

// Removing a case that has loads asks; No keeps it, Yes moves its loads to
// the first case left.
TEST_F(Cases, RemovingACaseInUseAsks)
{
    OpenThreeSpans();
    answers.Buttons = {QMessageBox::No};
    RunEditor([](TCasesForm& f) {
        f.sgCases->setCurrentCell(1, TCasesForm::colName);
        f.btDeleteClick();
        EXPECT_EQ(f.sgCases->rowCount(), 2);
    });
    EXPECT_EQ(Text(answers.Questions.last()),
              "Нагружение \"Полезная\" задано у нагрузок: 2.\nУдалить его? Эти нагрузки перейдут в нагружение "
              "\"Постоянная\".");
    EXPECT_EQ(answers.Defaults.last(), QMessageBox::No);
    answers.Buttons = {QMessageBox::Yes};
    EditCases([](TCasesForm& f) {
        f.sgCases->setCurrentCell(1, TCasesForm::colName);
        f.btDeleteClick();
    });
    ASSERT_EQ(form->Task().Cases.List.size(), 1u);
    for (const LoadRow& r : form->Task().Loads) EXPECT_EQ(r.Case, 0);
    EXPECT_EQ(form->Menu.mainMenuUndo->text(), "Отменить: изменение нагружений");
}

// The level switch changes what the boxes draw and what the read-out says:
// two values per diagram over the envelope.
TEST_F(Cases, LevelSwitchDrawsTheLevelAndTheEnvelope)
{
    OpenThreeSpans();
    const TDocument& doc = form->Document().State();
    ASSERT_NE(doc.Cases, nullptr);
    EXPECT_TRUE(form->Menu.mainMenuLevelDesign->isChecked());
    EXPECT_EQ(&DrawnAnalysis(doc), &doc.Analysis);
    EXPECT_EQ(DrawnEnvelope(doc), nullptr);
    form->Menu.mainMenuLevelCharacteristic->trigger();
    EXPECT_EQ(&DrawnAnalysis(doc), &doc.Cases->Characteristic());
    form->Menu.mainMenuLevelEnvelope->trigger();
    EXPECT_FALSE(form->Menu.mainMenuLevelDesign->isChecked());
    ASSERT_EQ(DrawnEnvelope(doc), doc.Cases.get());
    const std::string hint = ValueHintOf(doc, 4000);
    EXPECT_NE(hint.find("M: "), std::string::npos);
    EXPECT_NE(hint.find(" … "), std::string::npos);
    // Over the middle support the live load on the outer spans hogs, on the middle one it sags less.
    const TEpurValue lo = doc.Cases->LoAt(epM, 4000), hi = doc.Cases->HiAt(epM, 4000);
    EXPECT_LT(lo.ValueL, hi.ValueL);
}

// The window's HTML and the batch's --html, --odt and --pdf of a case task
// hold the case sections of the report.
TEST_F(Cases, ExportsHoldTheCaseSections)
{
    const QString path = OpenThreeSpans();
    form->Menu.mainMenuLevelEnvelope->trigger();
    const QString page = dir.path() + "/w.htm";
    answers.SaveNames.push_back(page);
    form->Menu.mainMenuSaveHTML->trigger();
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QStringDecoder("windows-1251")(f.readAll());
    EXPECT_TRUE(html.contains("Нагружения:")) << Text(html.left(300));
    EXPECT_TRUE(html.contains("Огибающая расстановок"));

    for (const char* option : {"--html", "--odt", "--pdf"}) {
        SCOPED_TRACE(option);
        const std::string target = Text(dir.path()) + "/b" + option + "." + (option + 2);
        std::ostringstream out, err;
        ASSERT_EQ(RunBatch({"--batch", Text(path), option, target, "--sortaments", Text(dir.path() + "/Sortament")},
                           out, err, BatchExports),
                  0)
            << err.str();
        // The document's text as its reader gives it.
        QByteArray text;
        QProcess tool;
        if (std::string(option) == "--html") {
            QFile b(QString::fromStdString(target));
            ASSERT_TRUE(b.open(QIODevice::ReadOnly));
            text = b.readAll();
        } else {
            if (std::string(option) == "--odt")
                tool.start(UNZIP, {"-p", QString::fromStdString(target), "content.xml"});
            else
                tool.start(PDFTOTEXT, {QString::fromStdString(target), "-"});
            ASSERT_TRUE(tool.waitForFinished(60000));
            text = tool.readAllStandardOutput();
        }
        const QString content =
            std::string(option) == "--html" ? QString(QStringDecoder("windows-1251")(text)) : QString::fromUtf8(text);
        EXPECT_TRUE(content.contains("Нагружения:"));
        EXPECT_TRUE(content.contains("Огибающая расстановок"));
    }
}

// Columns sized to their contents at the opening size: in the case editor
// the kind ("кратковременная") and the factors are whole, and in the load
// table of the designed window the case column lies inside the panel.
TEST_F(Cases, ColumnsShowTheirContentsWhole)
{
    form->resize(873, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    OpenThreeSpans();
    Pages()->setCurrentIndex(2);  // the loads
    QApplication::processEvents();
    QTreeWidget* table = form->Views().Loads->lvFMQ;
    ASSERT_FALSE(table->isColumnHidden(3));
    EXPECT_LE(table->header()->length(), table->viewport()->width()) << "a horizontal scroll";
    // Every value whole, the case names and the load values alike.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < table->topLevelItemCount(); ++row) {
            const QString text = table->topLevelItem(row)->text(col);
            EXPECT_GT(table->columnWidth(col), table->fontMetrics().horizontalAdvance(text) + (col == 0 ? 16 : 0))
                << text.toStdString();
        }

    RunEditor([](TCasesForm& f) {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        QTableWidget* grid = f.sgCases;
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << "a horizontal scroll";
        for (int col = TCasesForm::colKind; col < TCasesForm::colCount; ++col)
            for (int row = 0; row < grid->rowCount(); ++row)
                EXPECT_GE(grid->columnWidth(col), f.Cell(row, static_cast<TCasesForm::Column>(col))->sizeHint().width())
                    << "column " << col << " row " << row;
        auto* kind = static_cast<QComboBox*>(f.Cell(1, TCasesForm::colKind));
        EXPECT_EQ(kind->currentText(), "кратковременная");
        f.hide();
    });
}
