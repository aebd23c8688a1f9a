// The catalogue editor driven through its window with real key and mouse events.
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "design/sortament.h"
#include "editor/cataloguemodel.h"
#include "editor/kalibraform.h"
#include "kalibra_stub.h"
#include "model/textfile.h"
#include "report/maker.h"
#include "tests/controls/typing.h"

namespace {

using beam::TKalibraForm;

const QString kFreshFile =
    QString::fromUtf8("Мой сортамент\r\nMy dimension\r\n1\r\nName\r\n"
                      "q,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm\th,mm\tb,mm\ttf,mm\tIy,cm4\tR,mm\tz0,cm\r\nМой Элемент\r\n"
                      "1\t1\t1\t1\t1\r\n");

QByteArray Cp1251(const QString& text) { return QByteArray::fromStdString(beam::EncodeCp1251(text.toStdString())); }

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KalibraTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TKalibraStub answers;
    std::unique_ptr<TKalibraForm> form;

    void SetUp() override { Make('.'); }

    void Make(char decSep)
    {
        form = std::make_unique<TKalibraForm>(answers, decSep, dir.path());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The widget the keys go to: the open cell editor, a name edit or the window.
    QWidget* Focus() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w : form.get();
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) { QTest::keyClick(Focus(), key, mods); }

    void Click(int row, int column, Qt::KeyboardModifiers mods = {})
    {
        QTableView* g = form->sgSort;
        const QPoint at =
            g->visualRect(g->model()->index(row - 1, beam::TCatalogueModel::ModelColumn(column))).center();
        // An open cell editor lies over its cell and takes the click itself.
        QWidget* target = g->viewport()->childAt(at);
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, mods, target->mapFrom(g->viewport(), at));
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, at);
    }
    void TypeCell(int row, int column, const QString& text)
    {
        Click(row, column);
        Keys(Qt::Key_A);  // a click into the open editor only moves its caret
        beam::test::Type(Focus(), text);
    }

    void Open(const QString& path)
    {
        answers.OpenNames.push_back(path);
        Keys(Qt::Key_O);
    }
    void Save(const QString& path)
    {
        answers.SaveNames.push_back(path);
        Keys(Qt::Key_S);
    }

    // A catalogue file in the temporary folder.
    QString WriteCatalogue(const char* name, const std::vector<std::string>& lines)
    {
        std::string error;
        EXPECT_TRUE(beam::WriteCp1251Lines(Path(name).toStdString(), lines, error)) << error;
        return Path(name);
    }
    QString FiveElements()
    {
        std::vector<std::string> lines{"Пять", "Five", "5", "Name", "q"};
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            lines.emplace_back(n);
            lines.emplace_back("1\t2\t3\t4\t5");
        }
        return WriteCatalogue("five.srt", lines);
    }

    QStringList Column(int c) const
    {
        const QAbstractItemModel* m = form->sgSort->model();
        QStringList texts;
        for (int r = 0; r < m->rowCount(); ++r)
            texts << (c == 0 ? m->headerData(r, Qt::Vertical)
                             : m->index(r, beam::TCatalogueModel::ModelColumn(c)).data())
                         .toString();
        return texts;
    }
    QString Status() const { return form->stBar->text(); }
    QString Names() const { return form->lbeSortNameRus->text() + "|" + form->lbeSortNameEng->text(); }
};

TEST_F(KalibraTest, WindowAsDesigned)
{
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Beam - Редактор сортаментов"));
    EXPECT_EQ(form->size(), QSize(485, 390));
    // The designed minimum, or what the labels need in this font.
    EXPECT_EQ(form->minimumSize(), QSize(200, 250).expandedTo(form->minimumSizeHint()));
    QTableView* g = form->sgSort;
    EXPECT_EQ(g->model()->columnCount(), 12);
    // The number column is the vertical header, captioned in the corner.
    QStringList headers{g->findChild<QAbstractButton*>()->text()};
    QList<int> widths{g->verticalHeader()->width()};
    for (int c = 0; c < 12; ++c) {
        headers << g->model()->headerData(c, Qt::Horizontal).toString();
        widths << g->columnWidth(c);
    }
    EXPECT_EQ(headers.join('|'),
              QString::fromUtf8("№|Элемент|q,кг/м|Jx,см4|Wx,см3|Sx,см3|tст,мм|h,мм|b,мм|tf,мм|Iy,см4|R,мм|z0,см"));
    EXPECT_EQ(widths, (QList<int>{30, 158, 56, 64, 60, 54, 53, 50, 50, 50, 56, 50, 50}));
    EXPECT_EQ(g->toolTip(), QString::fromUtf8("Правая кнопка - контекстное меню"));
    // The number column is fixed: a click there makes nothing current.
    EXPECT_FALSE(g->verticalHeader()->sectionsClickable());
    // The context menu opens over the number column as over the cells.
    for (QWidget* w : {g->viewport(), g->verticalHeader()->viewport()}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
        EXPECT_TRUE(form->pMenu->isVisible());
        form->pMenu->hide();
    }

    for (const int width : {485, 300, 700}) {
        form->resize(width, 390);
        QApplication::processEvents();
        EXPECT_EQ(form->lbeSortNameRus->width(), form->PanelUp->width() - 16);
        EXPECT_EQ(form->lbeSortNameEng->width(), form->PanelUp->width() - 16);
    }
}

TEST_F(KalibraTest, MenusCarryShortcutsAndEightDistinctPictures)
{
    struct Item {
        QAction* action;
        const char* text;
        const char* keys;
    };
    const Item items[] = {
        {form->menuNewFile, "Новый", "Ctrl+N"},
        {form->menuOpenFile, "Открыть", "Ctrl+O"},
        {form->menuSaveFile, "Сохранить", "Ctrl+S"},
        {form->menuExit, "Выход", "Ctrl+X"},
        {form->menuAdd, "Добавить строку", "Ctrl+U"},
        {form->menuDel, "Удалить строку", "Ctrl+I"},
        {form->menuClear, "Очистить таблицу", "Ctrl+D"},
        {form->menuAbout, "О программе", "Ctrl+H"},
        {form->pmAdd, "Добавить", "Ctrl+U"},
        {form->pmDel, "Удалить", "Ctrl+I"},
        {form->pmClear, "Очистить", "Ctrl+D"},
    };
    QSet<QString> pictures;
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text().remove('&'), QString::fromUtf8(item.text));
        EXPECT_EQ(item.action->shortcut(), QKeySequence(QString::fromLatin1(item.keys)));
        const QImage image = item.action->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << item.text;
        pictures << QString::number(qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 8);  // the context menu shares the add, delete and clear pictures
    QStringList menus;
    for (const QAction* a : form->menuBar()->actions()) menus << a->text().remove('&');
    EXPECT_EQ(menus.join('|'), QString::fromUtf8("Файл|Правка|Помощь"));
}

TEST_F(KalibraTest, FreshEditorSavedAtOnceGivesTheOneElementCatalogue)
{
    EXPECT_EQ(Status(), QString::fromUtf8("Количество элементов =  1"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("Sortament"));
    Save(Path("Sortament/my"));  // no extension: ".srt" is added
    ASSERT_TRUE(answers.Questions.isEmpty()) << answers.Questions.join('\n').toStdString();
    EXPECT_EQ(Bytes(Path("Sortament/my.srt")), Cp1251(kFreshFile));
    EXPECT_EQ(answers.FileDialogs.at(0),
              (QStringList{QString::fromUtf8("Сохранение файла сортамента"), dir.path(),
                           QString::fromUtf8("Файлы сортамента *.srt (*.srt);;Все файлы *.* (*)")}));
}

// Insert and delete through their shortcuts and the context menu.
TEST_F(KalibraTest, RowsInsertedAndDeletedWithRenumbering)
{
    struct Case {
        const char* name;
        int current;
        Qt::Key key;  // 0: the context menu's delete item
        const char* names;
        int newCurrent;
        const char* count;
    };
    const Case cases[] = {
        {"insert at row 3 of 5", 3, Qt::Key_U, "A|B||C|D|E", 3, "6"},
        {"insert at row 1", 1, Qt::Key_U, "|A|B|C|D|E", 1, "6"},
        {"delete the last row", 5, Qt::Key_I, "A|B|C|D", 4, "4"},
        {"delete row 2", 2, Qt::Key_I, "A|C|D|E", 2, "4"},
        {"context menu delete", 2, Qt::Key(0), "A|C|D|E", 2, "4"},
    };
    const QString five = FiveElements();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(five);
        Click(c.current, 4);
        if (c.key)
            Keys(c.key);
        else
            form->pmDel->trigger();
        EXPECT_EQ(Column(1).join('|'), QString::fromLatin1(c.names));
        QStringList numbers;
        for (int r = 1; r <= form->sgSort->model()->rowCount(); ++r) numbers << QString::number(r);
        EXPECT_EQ(Column(0), numbers);
        EXPECT_EQ(form->CurrentRow(), c.newCurrent);
        EXPECT_EQ(form->CurrentColumn(), 4);
        EXPECT_EQ(Status(), QString::fromUtf8("Количество элементов = ") + c.count);
    }
}

// Each menu, and the window's menu bar with the labels of the name edits,
// gives every entry its own access key.
TEST_F(KalibraTest, AccessKeysAreUniquePerMenuAndWindow)
{
    const auto letters = [](const QStringList& texts) {
        QStringList keys;
        for (const QString& text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            EXPECT_FALSE(key.isEmpty()) << "no access key: " << text.toStdString();
            keys << key.toString();
        }
        return keys;
    };
    const auto unique = [](const QStringList& keys) { return QSet<QString>(keys.begin(), keys.end()).size(); };

    QStringList window;
    for (const QAction* a : form->menuBar()->actions()) window << a->text();
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy()) window << label->text();
    ASSERT_EQ(window.size(), 5);
    const QStringList windowKeys = letters(window);
    EXPECT_EQ(unique(windowKeys), windowKeys.size()) << windowKeys.join(' ').toStdString();

    QList<const QMenu*> menus{form->pMenu};
    for (const QAction* a : form->menuBar()->actions()) menus << a->menu();
    for (const QMenu* menu : menus) {
        QStringList items;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) items << a->text();
        ASSERT_FALSE(items.isEmpty());
        const QStringList keys = letters(items);
        EXPECT_EQ(unique(keys), keys.size()) << keys.join(' ').toStdString();
    }

    // Alt and the key of the English name's label moves there.
    form->sgSort->setFocus();
    QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->lbeSortNameEng);
}

// At the smallest size the window allows, no label, edit or menu title is cut.
TEST_F(KalibraTest, NothingClippedAtTheMinimumSize)
{
    form->resize(form->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(form->size(), form->minimumSize());
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (const QLineEdit* edit : {form->lbeSortNameRus, form->lbeSortNameEng}) {
        EXPECT_GE(edit->width(), edit->minimumSizeHint().width());
        EXPECT_GE(edit->height(), edit->sizeHint().height());
    }
    QMenuBar* bar = form->menuBar();
    for (QAction* a : bar->actions())
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(a))) << a->text().toStdString();
    // The table keeps room for its header and a row.
    QTableView* g = form->sgSort;
    EXPECT_GE(g->viewport()->height(), g->rowHeight(0));
    EXPECT_GE(g->height(), g->horizontalHeader()->height() + g->rowHeight(0));
}

// After an insert or a delete from inside a cell editor (the Ctrl key still
// down), the highlight is the current cell alone, and typing goes there.
TEST_F(KalibraTest, HighlightFollowsTheEditedCell)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int row, column;
        const char* names;
    };
    const Case cases[] = {
        {"insert at row 3", Qt::Key_U, 3, 4, "A|B||C|D|E"},
        {"insert at row 1", Qt::Key_U, 1, 1, "Z|A|B|C|D|E"},
        {"delete row 2", Qt::Key_I, 2, 3, "A|C|D|E"},
    };
    const QString five = FiveElements();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(five);
        Click(c.row, c.column);
        Keys(c.key);
        QTableView* g = form->sgSort;
        const QModelIndex current = g->currentIndex();
        EXPECT_EQ(g->selectionModel()->selectedIndexes(), QModelIndexList{current});
        // The open editor lies over the current cell.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor->parentWidget() == g->viewport());
        EXPECT_TRUE(g->visualRect(current).contains(editor->geometry().center()));
        Keys(Qt::Key_A);
        beam::test::Type(Focus(), "Z");
        Click(5, 12);
        EXPECT_EQ(form->Rows().at(static_cast<std::size_t>(c.row - 1)).at(static_cast<std::size_t>(c.column)), "Z");
        EXPECT_EQ(Column(1).join('|'), QString::fromUtf8(c.names));
    }
}

TEST_F(KalibraTest, DeletingTheOnlyRowLeavesAnEmptyRowThatCannotBeSaved)
{
    Click(1, 3);
    Keys(Qt::Key_I);
    EXPECT_EQ(form->sgSort->model()->rowCount(), 1);
    EXPECT_EQ(Column(0).join('|') + Column(1).join('|') + Column(6).join('|'), "1");
    EXPECT_EQ(Status(), QString::fromUtf8("Количество элементов =  1"));

    Save(Path("empty.srt"));
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_EQ(answers.Questions[0],
              QString::fromUtf8("Ошибка сохранения файла сортамента!\n\nДанные в строке 1 в "
                                "столбце 2\nневозможно конвертировать в числовое значение!"));
    EXPECT_EQ(answers.Icons[0], QMessageBox::Critical);
    EXPECT_EQ(form->CurrentRow(), 1);
    EXPECT_EQ(form->CurrentColumn(), 2);
    EXPECT_FALSE(QFile::exists(Path("empty.srt")));
}

TEST_F(KalibraTest, ClearingResetsTableAndNames)
{
    const QString five = FiveElements();
    Open(five);
    form->lbeSortNameEng->setFocus();
    beam::test::Type(Focus(), "x");
    Keys(Qt::Key_S);  // a save cancelled from the name edit leaves the focus there
    EXPECT_EQ(QApplication::focusWidget(), form->lbeSortNameEng);
    EXPECT_EQ(form->lbeSortNameEng->text(), "Fivex");
    // The shortcut works from inside a name edit.
    Keys(Qt::Key_D);
    EXPECT_EQ(Names(), QString::fromUtf8("Мой сортамент|My dimension"));
    EXPECT_EQ(Column(1), QStringList{QString::fromUtf8("Мой Элемент")});
    EXPECT_EQ(Status(), QString::fromUtf8("Количество элементов =  1"));
}

TEST_F(KalibraTest, TypedCellsTabAndRangeSelection)
{
    TypeCell(1, 1, "Z");
    Keys(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(form->CurrentColumn(), 2);
    beam::test::Type(Focus(), "7");
    Keys(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(form->CurrentColumn(), 3);
    EXPECT_EQ(form->Rows().at(0), (beam::TCatalogueRow{"1", "Z", "7", "1", "1", "1", "1", "", "", "", "", "", ""}));

    // Tab past the last column goes on to the next row's name, not its number.
    Click(1, 1);
    Keys(Qt::Key_U);
    Click(2, 12);
    Keys(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(form->CurrentRow(), 2);  // the insert made the old row 2
    Click(1, 12);
    Keys(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(form->CurrentRow(), 2);
    EXPECT_EQ(form->CurrentColumn(), 1);

    Click(1, 2);
    Click(2, 4, Qt::ShiftModifier);
    const QItemSelection ranges = form->sgSort->selectionModel()->selection();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].height() * ranges[0].width(), 6);
}

TEST_F(KalibraTest, CommaValuesStoredWithAPointAndRounded)
{
    Make(',');
    TypeCell(1, 2, "0,5");
    TypeCell(1, 3, "1,23456");
    TypeCell(1, 4, "2.5");  // a point typed on a comma locale
    TypeCell(1, 5, "1,00005");
    Save(Path("comma.srt"));
    ASSERT_TRUE(answers.Questions.isEmpty()) << answers.Questions.join('\n').toStdString();
    const QList<QByteArray> lines = Bytes(Path("comma.srt")).split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[6], "0.5\t1.2346\t2.5\t1\t1\r");

    Open(Path("comma.srt"));
    EXPECT_EQ(form->Rows().at(0),
              (beam::TCatalogueRow{"1", "Мой Элемент", "0,5", "1,2346", "2,5", "1", "1", "", "", "", "", "", ""}));
    beam::aTAllSort sortaments;
    std::vector<beam::Message> console;
    beam::LoadSortaments(dir.path().toStdString(), sortaments, console);
    ASSERT_EQ(sortaments.size(), 1u);
    EXPECT_EQ(sortaments[0].Sort.at(0).q.raw, 5000);
}

// A cell that cannot be saved is made current, and the file is left alone.
TEST_F(KalibraTest, RefusedSaveShowsTheCell)
{
    const QString five = FiveElements();
    const QByteArray before = Bytes(five);
    Open(five);
    TypeCell(3, 5, "-3");
    Click(1, 1);
    Save(five);
    ASSERT_EQ(answers.Questions.size(), 1);
    EXPECT_EQ(answers.Questions[0],
              QString::fromUtf8("Ошибка сохранения файла сортамента!\n\nДанные в строке 3 в "
                                "столбце 5\nотрицательное значение: размеры и масса сечения "
                                "не бывают < 0!"));
    EXPECT_EQ(answers.Icons[0], QMessageBox::Critical);
    EXPECT_EQ(form->CurrentRow(), 3);
    EXPECT_EQ(form->CurrentColumn(), 5);
    EXPECT_EQ(Bytes(five), before);
}

// What the window shows after opening; the files' contents are the document's tests.
TEST_F(KalibraTest, OpeningShowsNamesCountAndTheCellToMend)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* names;
        const char* count;
        int errors;
        int row, column;  // the current cell after opening
    };
    const Case cases[] = {
        {"count 0: new file", {"Р", "E", "0", "Name", "q"}, "Мой сортамент|My dimension", " 1", 0, 1, 1},
        {"empty Russian name: opened", {"", "E", "1", "Name", "q", "A", "1.5\t2\t3\t4\t5"}, "|E", "1", 0, 1, 1},
        {"three announced, two held",
         {"Р", "E", "3", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "2\t2\t2\t2\t2"},
         "Р|E",
         "3",
         0,
         1,
         1},
        {"malformed element 2: rows read are kept",
         {"Р", "E", "3", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "2\tx\t2\t2\t2", "C", "3\t3\t3\t3\t3"},
         "Р|E",
         "2",
         1,
         2,
         2},
        {"negative value",
         {"Р", "E", "2", "Name", "q", "A", "1\t1\t1\t1\t1", "B", "1\t1\t1\t1\t-2"},
         "Р|E",
         "2",
         1,
         2,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.Questions.clear();
        answers.Icons.clear();
        Click(1, 1);
        Keys(Qt::Key_U);  // something to replace
        Open(WriteCatalogue("case.srt", c.lines));
        EXPECT_EQ(Names(), QString::fromUtf8(c.names));
        EXPECT_EQ(Status(), QString::fromUtf8("Количество элементов = ") + c.count);
        ASSERT_EQ(answers.Questions.size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(answers.Icons[0], QMessageBox::Critical);
        }
        EXPECT_EQ(form->CurrentRow(), c.row);
        EXPECT_EQ(form->CurrentColumn(), c.column);
    }
    // A cancelled dialog, or a file that cannot be read, changes nothing.
    const QStringList before = Column(1);
    Open(QString());
    Open(Path("missing.srt"));
    EXPECT_EQ(Column(1), before);
    EXPECT_EQ(form->CurrentRow(), 2);
    EXPECT_EQ(form->CurrentColumn(), 6);
}

TEST_F(KalibraTest, ClosingAsksWithCancelAsDefault)
{
    struct Case {
        const char* name;
        bool byMenu;
        QMessageBox::StandardButton answer;
        const char* saveName;  // nullptr: no save dialog expected; "": cancelled
        bool closed;
        bool written;
    };
    const Case cases[] = {
        {"Cancel keeps the window", true, QMessageBox::Cancel, nullptr, false, false},
        {"No closes without saving", false, QMessageBox::No, nullptr, true, false},
        {"Yes, dialog cancelled: closes unsaved", true, QMessageBox::Yes, "", true, false},
        {"Yes and a name: saved, closed", false, QMessageBox::Yes, "closed.srt", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make('.');
        answers.Questions.clear();
        answers.Defaults.clear();
        answers.FileDialogs.clear();
        answers.Buttons = {c.answer};
        if (c.saveName) answers.SaveNames = {*c.saveName ? Path(c.saveName) : QString()};
        if (c.byMenu) {
            Click(1, 1);
            Keys(Qt::Key_X);  // from inside the cell editor
        } else {
            form->close();
        }
        EXPECT_EQ(answers.Questions, QStringList{QString::fromUtf8("Сохранить исходные данные?")});
        EXPECT_EQ(answers.Defaults.value(0), QMessageBox::Cancel);
        EXPECT_EQ(answers.FileDialogs.size(), c.saveName ? 1 : 0);
        EXPECT_EQ(form->isVisible(), !c.closed);
        EXPECT_EQ(QFile::exists(Path("closed.srt")), c.written);
    }
}

TEST_F(KalibraTest, AboutNamesTheEditorAndTheMaker)
{
    Keys(Qt::Key_H);
    ASSERT_EQ(answers.Questions.size(), 1);
    const QString text = answers.Questions[0];
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Редактор сортаментов программы Beam 3.x\n\n")));
    EXPECT_TRUE(text.contains("0.4"));
    EXPECT_TRUE(text.contains(QString::fromUtf8(beam::kMakerMail)));
    EXPECT_TRUE(text.contains(QString::fromUtf8(beam::kMakerWebSite)));
    EXPECT_EQ(answers.Icons[0], QMessageBox::Question);
}

}  // namespace
