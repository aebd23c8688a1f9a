#include "editor/kalibraform.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "editor/cataloguemodel.h"
#include "editor/kalibraanswerer.h"
#include "graphics/pictures.h"
#include "report/maker.h"

namespace beam {

namespace {

constexpr int kColumnWidths[] = {30, 158, 56, 64, 60, 54, 53, 50, 50, 50, 56, 50, 50};
const char* const kFilter = "Файлы сортамента *.srt (*.srt);;Все файлы *.* (*)";

// The default cell editor, watched by the window so that the menu shortcuts
// win over the editor's own keys (Ctrl+X, Ctrl+U, Ctrl+D), as in the menus.
class TWatchedDelegate : public QStyledItemDelegate {
public:
    TWatchedDelegate(QObject* watcher, QObject* parent) : QStyledItemDelegate(parent), watcher_(watcher) { }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) editor->installEventFilter(watcher_);
        return editor;
    }

private:
    QObject* watcher_;
};

// The table's corner button draws no text of its own; this draws its caption.
class TCornerCaption : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(button);
        // Drawn as the live header it stands for, though it takes no clicks.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = button->rect();
        option.text = button->text();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
};

// Tab from the table's last cell stays there instead of wrapping to the top.
class TCatalogueView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        const QAbstractItemModel* m = model();
        if (action == MoveNext && current.row() == m->rowCount() - 1 && current.column() == m->columnCount() - 1)
            return current;
        return QTableView::moveCursor(action, modifiers);
    }
};

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TKalibraForm::TKalibraForm(TKalibraAnswerer& answerer, char decSep, QString folder, QWidget* parent)
    : QMainWindow(parent), answerer_(answerer), folder_(std::move(folder))
{
    setWindowTitle(QString::fromUtf8(kKalibraCaption));
    setWindowIcon(Picture(u"APP_ICON"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The margins of 8 give both edits the panel's width minus 16 on every resize.
    PanelUp = new QWidget(central);
    auto* panel = new QVBoxLayout(PanelUp);
    panel->setContentsMargins(8, 4, 8, 6);
    panel->setSpacing(2);
    const auto labelled = [&](const char* caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), PanelUp);
        auto* edit = new QLineEdit(PanelUp);
        label->setBuddy(edit);
        edit->installEventFilter(this);
        panel->addWidget(label);
        panel->addWidget(edit);
        return edit;
    };
    lbeSortNameRus = labelled("Наименование сортамента - &рус");
    panel->addSpacing(4);
    lbeSortNameEng = labelled("Наименование сортамента - &eng");
    connect(lbeSortNameRus, &QLineEdit::textChanged, this,
            [this](const QString& name) { model_->SetNameRus(name.toStdString()); });
    connect(lbeSortNameEng, &QLineEdit::textChanged, this,
            [this](const QString& name) { model_->SetNameEng(name.toStdString()); });
    layout->addWidget(PanelUp);

    model_ = new TCatalogueModel(decSep, this);
    sgSort = new TCatalogueView(central);
    sgSort->setModel(model_);
    // The number column: the vertical header, captioned in the corner, fixed.
    QHeaderView* numbers = sgSort->verticalHeader();
    numbers->setMinimumWidth(kColumnWidths[0]);
    numbers->setSectionsClickable(false);
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    if (auto* corner = sgSort->findChild<QAbstractButton*>()) {
        corner->setText(TCatalogueModel::Title(0));
        corner->installEventFilter(new TCornerCaption(corner));
    }
    sgSort->setCornerButtonEnabled(false);
    // Rows of 16 pixels unless the font needs more.
    const int rowHeight = std::max(16, sgSort->fontMetrics().height() + 4);
    numbers->setMinimumSectionSize(rowHeight);
    numbers->setDefaultSectionSize(rowHeight);
    for (int c = 1; c < kCatalogueColumns; ++c)
        sgSort->setColumnWidth(TCatalogueModel::ModelColumn(c), kColumnWidths[c]);
    sgSort->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgSort->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgSort->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgSort->setSelectionBehavior(QAbstractItemView::SelectItems);
    sgSort->setTabKeyNavigation(true);
    sgSort->setItemDelegate(new TWatchedDelegate(this, sgSort));
    sgSort->setToolTip(Utf8("Правая кнопка - контекстное меню"));
    sgSort->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(sgSort, 1);
    setCentralWidget(central);

    stBar = new QLabel(this);
    statusBar()->addWidget(stBar, 1);
    statusBar()->setSizeGripEnabled(true);

    BuildMenus();
    connect(sgSort, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pMenu->popup(sgSort->viewport()->mapToGlobal(pos)); });
    // The number column is part of the table for the context menu too.
    numbers->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(numbers, &QWidget::customContextMenuRequested, this,
            [this, numbers](const QPoint& pos) { pMenu->popup(numbers->mapToGlobal(pos)); });
    connect(model_, &QAbstractItemModel::modelReset, this, &TKalibraForm::ShowNames);
    const auto count = [this] { ShowCount(QString::number(model_->rowCount())); };
    connect(model_, &QAbstractItemModel::rowsInserted, this, count);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, count);

    // The designed minimum, unless the font needs more for the labels.
    setMinimumSize(QSize(200, 250).expandedTo(minimumSizeHint()));
    resize(485, 390);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    NewFile();
}

void TKalibraForm::BuildMenus()
{
    const auto item = [this](QMenu* menu, const char* text, Qt::Key key, int picture, auto&& slot) {
        QAction* a = menu->addAction(Picture(QStringLiteral("MAIN_PIC_0%1").arg(picture)), Utf8(text));
        a->setShortcut(QKeySequence(Qt::CTRL | key));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto add = [this] { AddRow(); };
    const auto del = [this] { DelRow(); };
    const auto clear = [this] { NewFile(); };

    // Access keys: one letter per menu, none shared with the name edits' labels.
    QMenu* file = menuBar()->addMenu(Utf8("&Файл"));
    menuNewFile = item(file, "&Новый", Qt::Key_N, 0, clear);
    menuOpenFile = item(file, "&Открыть", Qt::Key_O, 1, [this] { OpenFile(); });
    menuSaveFile = item(file, "&Сохранить", Qt::Key_S, 2, [this] { SaveFile(); });
    file->addSeparator();
    menuExit = item(file, "&Выход", Qt::Key_X, 3, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(Utf8("&Правка"));
    menuAdd = item(edit, "&Добавить строку", Qt::Key_U, 4, add);
    menuDel = item(edit, "&Удалить строку", Qt::Key_I, 5, del);
    edit->addSeparator();
    menuClear = item(edit, "&Очистить таблицу", Qt::Key_D, 6, clear);

    QMenu* help = menuBar()->addMenu(Utf8("По&мощь"));
    menuAbout = item(help, "&О программе", Qt::Key_H, 7, [this] { About(); });

    // The context menu's shortcuts act only while it is shown, so they do not
    // clash with the main menu's.
    pMenu = new QMenu(this);
    pmAdd = item(pMenu, "&Добавить", Qt::Key_U, 4, add);
    pmDel = item(pMenu, "&Удалить", Qt::Key_I, 5, del);
    pMenu->addSeparator();
    pmClear = item(pMenu, "&Очистить", Qt::Key_D, 6, clear);
}

// Closing the cell editor by moving the current cell away and back hands its
// text to the table; the selection stays as it is.
void TKalibraForm::CommitEdit()
{
    const QModelIndex current = sgSort->currentIndex();
    if (!current.isValid()) return;
    // The new editor takes the focus; a name edit that had it keeps it.
    QWidget* focus = QApplication::focusWidget();
    sgSort->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    sgSort->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (focus && focus != sgSort && !sgSort->isAncestorOf(focus)) focus->setFocus();
}

const TCatalogueDocument& TKalibraForm::Document()
{
    CommitEdit();
    return model_->Document();
}

int TKalibraForm::CurrentRow() const { return sgSort->currentIndex().row() + 1; }

int TKalibraForm::CurrentColumn() const
{
    const QModelIndex current = sgSort->currentIndex();
    return current.isValid() ? TCatalogueModel::TableColumn(current.column()) : -1;
}

void TKalibraForm::SetCurrentCell(int row, int column)
{
    // The highlight goes with the current cell whatever modifier keys are
    // still down from the shortcut that got here.
    sgSort->selectionModel()->setCurrentIndex(model_->index(row - 1, TCatalogueModel::ModelColumn(column)),
                                              QItemSelectionModel::ClearAndSelect);
    // A fresh editor, its text selected, also when the cell was current already.
    CommitEdit();
}

void TKalibraForm::ShowNames()
{
    lbeSortNameRus->setText(Utf8(model_->Document().NameRus()));
    lbeSortNameEng->setText(Utf8(model_->Document().NameEng()));
}

void TKalibraForm::ShowCount(const QString& count) { stBar->setText(Utf8("Количество элементов = ") + count); }

void TKalibraForm::ShowError(const std::string& text)
{
    answerer_.Ask(this, QMessageBox::Critical, Utf8(text), QMessageBox::Ok, QMessageBox::Ok);
}

void TKalibraForm::NewFile()
{
    CommitEdit();
    model_->New();
    SetCurrentCell(1, 1);
    ShowCount(QStringLiteral(" 1"));
}

void TKalibraForm::OpenFile()
{
    CommitEdit();
    const QString path = answerer_.OpenFileName(this, Utf8("Открытие файла сортамента"), folder_, Utf8(kFilter));
    if (path.isEmpty()) return;
    const TCatalogueReply reply = model_->Open(path.toStdString());
    if (reply.Done) {
        SetCurrentCell(1, 1);
        ShowCount(reply.Fresh ? QStringLiteral(" 1") : QString::number(model_->rowCount()));
    }
    if (reply.Cell) SetCurrentCell(reply.Cell->Row, reply.Cell->Column);
    if (!reply.Error.empty()) ShowError(reply.Error);
}

bool TKalibraForm::SaveFile()
{
    CommitEdit();
    const QString path = answerer_.SaveFileName(this, Utf8("Сохранение файла сортамента"), folder_, Utf8(kFilter));
    if (path.isEmpty()) return false;
    const TCatalogueReply reply = model_->Save(path.toStdString());
    if (reply.Cell) SetCurrentCell(reply.Cell->Row, reply.Cell->Column);
    if (!reply.Error.empty()) ShowError(reply.Error);
    return reply.Done;
}

void TKalibraForm::AddRow()
{
    CommitEdit();
    const int c = std::max(1, CurrentRow());
    const int column = std::max(1, CurrentColumn());
    model_->InsertRow(c - 1);
    SetCurrentCell(c, column);
}

void TKalibraForm::DelRow()
{
    CommitEdit();
    const int c = std::max(1, CurrentRow());
    const int column = std::max(1, CurrentColumn());
    model_->RemoveRow(c - 1);
    SetCurrentCell(std::min(c, model_->rowCount()), column);
}

void TKalibraForm::About()
{
    const QString text = Utf8("Редактор сортаментов программы Beam 3.x\n\nВерсия %1, %2\nE-mail: %3\nСайт: %4")
                             .arg(Utf8(kKalibraVersion), Utf8(kKalibraYear), Utf8(kMakerMail), Utf8(kMakerWebSite));
    answerer_.Ask(this, QMessageBox::Question, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TKalibraForm::closeEvent(QCloseEvent* event)
{
    const auto answer = answerer_.Ask(this, QMessageBox::Warning, Utf8("Сохранить исходные данные?"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
    }
    // The window closes after Yes even when the save was cancelled or failed.
    if (answer == QMessageBox::Yes) SaveFile();
    event->accept();
}

void TKalibraForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A cell editor opened while the window was hidden cannot take the focus:
    // open it again now that it can be seen.
    CommitEdit();
}

bool TKalibraForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a :
             {menuNewFile, menuOpenFile, menuSaveFile, menuExit, menuAdd, menuDel, menuClear, menuAbout}) {
            if (a->shortcut() == keys) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace beam
