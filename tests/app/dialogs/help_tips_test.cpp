#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <set>

#include "app/dialogs/calcform.h"
#include "app/dialogs/eform.h"
#include "app/dialogs/gcform.h"
#include "app/dialogs/helpform.h"
#include "app/dialogs/hintform.h"
#include "app/dialogs/progibform.h"
#include "app/dialogs/tips.h"
#include "app/dialogs/userelementform.h"
#include "app/editfmqform.h"
#include "dialog_fixture.h"
#include "model/textfile.h"

using namespace beam;

namespace {

const QString kHelpDir = QStringLiteral(BEAM_DATA_DIR "/help");

class HelpAndTips : public DialogFixture {
protected:
    QString HelpTitle() const
    {
        return form->Dialogs().HelpForm ? form->Dialogs().HelpForm->Browser->documentTitle() : QString();
    }

    QString WriteTips(const std::vector<std::string>& lines)
    {
        const QString path = dir.path() + "/beam.hnt";
        std::string error;
        EXPECT_TRUE(WriteCp1251Lines(path.toStdString(), lines, error)) << error;
        return path;
    }
};

const std::vector<std::string> kThreeTips = {
    "[Подсказки]",
    "number_tips=3",
    "TCRU_0=Первый совет",
    "HR_0=gt",
    "tcru_1=Второй совет",
    "HR_1=unit_converter",
    "TCRU_2=Третий совет = с равенством",
    "HR_2=batch",
};

}  // namespace

// ---- Help ---------------------------------------------------------------------------

// Each "Помо&щь" opens its page, F1 the contents.
TEST_F(HelpAndTips, HelpButtonsOpenTheirPages)
{
    struct Case {
        QPushButton* button;
        QString title;
    };
    const Case cases[] = {
        {form->Dialogs().GCForm->btHelp, "Коэффициент условий работы γc"},
        {form->Dialogs().ProgibForm->btHelp, "Предельный прогиб L/n и модуль упругости E"},
        {form->Dialogs().EForm->btHelp, "Предельный прогиб L/n и модуль упругости E"},
        {form->Dialogs().UserElementForm->btHelp, "Сечение: сортамент, подбор, произвольный элемент"},
        {form->Dialogs().CalcForm->btHelp, "Конвертер величин"},
        {form->Edits().EditFMQForm->btHelp, "Нагрузки"},
    };
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(HelpTitle(), c.title);
        EXPECT_FALSE(form->Dialogs().HelpForm->ShowingMissing());
    }
    form->Menu.mainMenuCallHelp->trigger();
    EXPECT_EQ(HelpTitle(), "Справка программы Beam");
    EXPECT_TRUE(form->Dialogs().HelpForm->isVisible());
}

// Help asked for from a modal dialog takes clicks while the dialog stays
// open (a window outside the dialog would be blocked), and stays open over
// the main window when the dialog closes.
TEST_F(HelpAndTips, HelpFromAModalDialogIsUsable)
{
    WriteTips(kThreeTips);
    struct Case {
        const char* name;
        QDialog* dialog;
        QAbstractButton* help;
        QString page;
    };
    TDialogCommands& d = form->Dialogs();
    d.GCForm->FormActivate(Currency::FromValue(0.8L), ',');
    d.CalcForm->FormActivate();
    d.HintForm->FormActivate(d.TipsPath());
    const Case cases[] = {
        {"γc", d.GCForm, d.GCForm->btHelp, "Коэффициент условий работы γc"},
        {"tip", d.HintForm, d.HintForm->btHelpReference, "Коэффициент условий работы γc"},
        {"converter", d.CalcForm, d.CalcForm->btHelp, "Конвертер величин"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dialog->setWindowModality(Qt::ApplicationModal);  // as exec() shows it
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        ASSERT_EQ(QApplication::activeModalWidget(), c.dialog);
        c.help->click();
        THelpForm* help = d.HelpForm;
        ASSERT_TRUE(help);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        EXPECT_EQ(HelpTitle(), c.page);

        // A click through the window system, which drops input to blocked windows.
        const auto clickHome = [help] {
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                              help->btHome->mapTo(help, help->btHome->rect().center()));
        };
        clickHome();
        EXPECT_EQ(HelpTitle(), "Справка программы Beam") << "the help ignores the click";
        EXPECT_TRUE(c.dialog->isVisible());

        help->ShowTopic("gt");
        c.dialog->reject();
        EXPECT_TRUE(help->isVisible()) << "closing the dialog keeps the help";
        clickHome();
        EXPECT_EQ(HelpTitle(), "Справка программы Beam");
        help->hide();
    }
}

// Every topic the program or a shipped tip names has its page, and so has
// every entry of the contents; the shipped tips file is complete.
TEST_F(HelpAndTips, EveryTopicNamedHasAPage)
{
    THelpForm help(kHelpDir);
    QStringList topics{form->Dialogs().GCForm->HelpTopic(),
                       form->Dialogs().ProgibForm->HelpTopic(),
                       form->Dialogs().EForm->HelpTopic(),
                       form->Dialogs().UserElementForm->HelpTopic(),
                       "html\\table_of_loads",
                       "html\\unit_converter",
                       "contents"};
    TTipsFile tips;
    tips.Load(BEAM_DATA_DIR "/beam.hnt");
    EXPECT_GE(tips.Count(), 20);
    std::set<std::string> texts;
    for (int i = 0; i < tips.Count(); ++i) {
        std::string tc, hr;
        tips.GetTip(i, tc, hr);
        EXPECT_GT(tc.size(), 40u) << i;
        EXPECT_FALSE(hr.empty()) << i;
        texts.insert(tc);
        topics << "html\\" + QString::fromStdString(hr);
    }
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(tips.Count()));
    ASSERT_GE(help.lbContents->count(), 10);
    for (int i = 0; i < help.lbContents->count(); ++i)
        topics << help.lbContents->item(i)->data(Qt::UserRole).toString();
    for (const QString& t : topics) {
        help.ShowTopic(t);
        EXPECT_FALSE(help.ShowingMissing()) << t.toStdString();
        EXPECT_FALSE(help.Browser->documentTitle().isEmpty()) << t.toStdString();
    }
    // The pictures the pages show are there too.
    QFile signs(kHelpDir + "/signs.html");
    ASSERT_TRUE(signs.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(signs.readAll());
    for (auto m = QRegularExpression("<img src=\"([^\"]+)\"").globalMatch(html); m.hasNext();)
        EXPECT_TRUE(QFile::exists(kHelpDir + "/" + m.next().captured(1)));
}

// Every key the window's actions answer to (menus, the lists' and the
// pictures' context menus, the recent files) is on the keys page.
TEST_F(HelpAndTips, KeysPageListsEveryShortcut)
{
    QFile page(kHelpDir + "/keys.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QSet<QString> listed;
    static const QRegularExpression firstCell("<tr><td>([^<]+)</td>");
    static const QRegularExpression range("^(.*\\+)(\\d) … \\1(\\d)$");
    for (auto m = firstCell.globalMatch(QString::fromUtf8(page.readAll())); m.hasNext();)
        for (const QString& key : m.next().captured(1).split(", ")) {
            const auto r = range.match(key);
            if (!r.hasMatch()) {
                listed << key;
                continue;
            }
            for (int i = r.captured(2).toInt(); i <= r.captured(3).toInt(); ++i)
                listed << r.captured(1) + QString::number(i);
        }
    ASSERT_TRUE(listed.contains("Alt+5"));

    int keys = 0;
    for (const QAction* a : form->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts()) {
            ++keys;
            EXPECT_TRUE(listed.contains(key.toString(QKeySequence::PortableText)))
                << key.toString().toStdString() << " (" << a->text().toStdString() << ") is not in keys.html";
        }
    EXPECT_GT(keys, 30);
}

TEST_F(HelpAndTips, MissingPageSaysSoAndHistoryWorks)
{
    THelpForm empty(dir.path() + "/nowhere");
    empty.ShowTopic("html\\gt");
    EXPECT_TRUE(empty.ShowingMissing());
    EXPECT_TRUE(empty.Browser->toPlainText().contains("Страница справки не найдена"));
    EXPECT_TRUE(empty.Browser->toPlainText().contains(dir.path() + "/nowhere/gt.html"));

    THelpForm help(kHelpDir);
    help.ShowTopic("");
    help.ShowTopic("gt");
    EXPECT_TRUE(help.btBack->isEnabled());
    help.btBack->click();
    EXPECT_EQ(help.Browser->documentTitle(), "Справка программы Beam");
    EXPECT_TRUE(help.btForward->isEnabled());
}

// ---- Tips -------------------------------------------------------------------------

TEST_F(HelpAndTips, ThreeTipsThenNoMore)
{
    WriteTips(kThreeTips);
    QStringList captions, texts;
    OnDialog<THintForm>([&](THintForm& f) {
        f.Random = [](int) { return 0; };  // always the first: then the lowest not shown
        captions << f.lblCaption->text();
        texts << f.stTip->text();
        for (int i = 0; i < 4; ++i) {
            f.btNextTip->click();
            captions << f.lblCaption->text();
            texts << f.stTip->text();
        }
        f.btHelpReference->click();
        f.cbShowNextTime->setChecked(false);
    });
    form->Menu.mainMenuShowHint->trigger();
    EXPECT_EQ(captions,
              (QStringList{"Знаете ли вы... [показано 0 из 3]", "Знаете ли вы... [показано 1 из 3]",
                           "Знаете ли вы... [показано 2 из 3]", "Знаете ли вы... [показано 3 из 3]",
                           "Знаете ли вы... [показано 3 из 3]"}));
    EXPECT_EQ(texts,
              (QStringList{"Первый совет", "Первый совет", "Второй совет", "Третий совет = с равенством",
                           "Подсказок больше нет..."}));
    EXPECT_EQ(HelpTitle(), "Пакетный режим");  // the topic of the last tip shown
    EXPECT_FALSE(form->Settings().IsShowHint);
}

// Whatever the random numbers, every tip comes exactly once.
TEST(TipOrder, EachTipOnceWhateverTheDraws)
{
    std::mt19937 rng(3);
    for (int n = 1; n <= 12; ++n)
        for (int run = 0; run < 20; ++run) {
            TTipOrder order;
            order.Reset(n);
            std::set<int> seen;
            for (int k = 0; k < n; ++k) {
                const int i = order.Next([&] { return static_cast<int>(rng() % static_cast<unsigned>(n)); });
                EXPECT_TRUE(seen.insert(i).second);
                EXPECT_EQ(order.Shown(), k + 1);
            }
            EXPECT_EQ(*seen.begin(), 0);
            EXPECT_EQ(*seen.rbegin(), n - 1);
            EXPECT_EQ(order.Next([] { return 0; }), -1);
        }
}

TEST_F(HelpAndTips, BrokenTipsFiles)
{
    struct Case {
        std::vector<std::string> lines;  // empty: no file
        QString reason;
    };
    const Case cases[] = {
        {{"NUMBER_TIPS=0", "TCRU_0=x"}, "Количество подсказок равно 0"},
        {{"NUMBER_TIPS=три"}, ""},
        {{}, "Файл подсказок не найден \"%1\"."},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/beam.hnt";
        QFile::remove(path);
        if (!c.lines.empty()) WriteTips(c.lines);
        form->Views().Console->clear();
        QString caption, text, after;
        OnDialog<THintForm>([&](THintForm& f) {
            caption = f.lblCaption->text();
            text = f.stTip->text();
            f.btNextTip->click();
            after = f.stTip->text();
            f.cbShowNextTime->setChecked(true);
        });
        form->Menu.mainMenuShowHint->trigger();
        EXPECT_EQ(caption, "Знаете ли вы... [показано 0 из 0]");
        EXPECT_TRUE(text.startsWith("Ошибка чтения файла подсказок " + path + "\n")) << text.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(text.endsWith(QString(c.reason).replace("%1", path))) << text.toStdString();
        }
        EXPECT_EQ(after, text);
        EXPECT_TRUE(Console().contains("Ошибка! Ошибка чтения файла подсказок " + path) ||
                    Console().contains("Ошибка чтения файла подсказок " + path))
            << Console().toStdString();
        EXPECT_TRUE(form->Settings().IsShowHint);
    }
}

// The count a tips file declares is bounded by the tips it holds, from the
// first on: two thousand million declared would claim hundreds of MB of marks
// and show empty tips.
TEST(TipsFile, CountBoundedByTheTipsPresent)
{
    QTemporaryDir dir;
    const struct {
        std::vector<std::string> lines;
        int count;
    } cases[] = {
        {{"NUMBER_TIPS=2147483647", "TCRU_0=a", "TCRU_1=b", "TCRU_2=c"}, 3},
        {{"NUMBER_TIPS=2", "TCRU_0=a", "TCRU_1=b", "TCRU_2=c"}, 2},
        // A gap ends the tips; a far index does not stretch the count.
        {{"NUMBER_TIPS=2147483647", "TCRU_0=a", "TCRU_2=c", "TCRU_2000000000=z"}, 1},
        {{"NUMBER_TIPS=5", "tcru_0=a", "TCRU_1=b"}, 2},  // keys without regard to case
    };
    for (const auto& c : cases) {
        const std::string path = (dir.path() + "/t.hnt").toStdString();
        std::string error;
        ASSERT_TRUE(WriteCp1251Lines(path, c.lines, error)) << error;
        TTipsFile tips;
        tips.Load(path);
        EXPECT_EQ(tips.Count(), c.count) << c.lines[0];
        std::string text, topic;
        for (int i = 0; i < tips.Count(); ++i) {
            tips.GetTip(i, text, topic);
            EXPECT_FALSE(text.empty()) << i;
        }
    }
    // None present: no tips at all.
    const std::string path = (dir.path() + "/none.hnt").toStdString();
    std::string error;
    ASSERT_TRUE(WriteCp1251Lines(path, {"NUMBER_TIPS=2147483647", "HR_0=x"}, error));
    TTipsFile tips;
    EXPECT_THROW(tips.Load(path), std::runtime_error);
}

// The window runs as the program `beam` hands over to; its tips are still
// those of `beam`, the name the user started.
TEST_F(HelpAndTips, TheWindowProgramReadsTheTipsOfBeam)
{
    WriteTips(kThreeTips);
    beam::TProgramEnv env = Env();
    env.HelpPath = dir.path() + "/beam-window";
    form = std::make_unique<beam::TMainForm>(env, answers);
    form->FormActivate();
    QString caption;
    OnDialog<THintForm>([&](THintForm& f) { caption = f.lblCaption->text(); });
    form->Menu.mainMenuShowHint->trigger();
    EXPECT_EQ(caption, "Знаете ли вы... [показано 0 из 3]");
}
