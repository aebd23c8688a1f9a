// The menu bar from one table: each item's menu, text, keys, picture,
// hint, the member that names it and its command; and every view's request
// to its command.
#include <functional>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "app/commands/dialogcommands.h"
#include "app/commands/editcommands.h"
#include "app/commands/exportcommands.h"
#include "app/commands/filecommands.h"
#include "app/commands/optioncommands.h"
#include "app/commands/sectioncommands.h"
#include "app/hints.h"
#include "app/mainform.h"
#include "app/window/diagramsview.h"
#include "app/window/loadsview.h"
#include "app/window/optionsview.h"
#include "app/window/schemeview.h"
#include "app/window/sectionview.h"
#include "app/window/supportsview.h"
#include "app/window/zoom.h"
#include "graphics/pictures.h"

namespace beam {

namespace {

// Ctrl+Z and the redo keys go to a text field only while it has typing of
// its own to take back; otherwise they undo and redo the task.
class UndoKeyFilter : public QObject {
public:
    UndoKeyFilter(QWidget* window) : QObject(window), window_(window) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field->window() != window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void TMainForm::BuildMenu()
{
    using K = QKeySequence;
    // The commands exist after the views; the table is read at the click.
    const auto run = [](auto part, auto command) { return [part, command] { (part()->*command)(); }; };
    const auto files = [this] { return FFiles.get(); };
    const auto edits = [this] { return FEdits.get(); };
    const auto section = [this] { return FSection.get(); };
    const auto dialogs = [this] { return FDialogs.get(); };
    const auto exports = [this] { return FExports.get(); };
    const auto zoom = [this] { return FZoom; };
    // One row per item, in menu order: the menu ("/" for a submenu), the
    // text (empty: a separator), the keys, the picture, the hint, the member
    // that names it, the command, and -1 or the initial check mark.
    struct Item {
        QString Menu;
        QString Text;
        QList<QKeySequence> Keys;
        const char* Picture;
        QString Hint;
        QAction* TMainMenu::*Name;
        std::function<void()> Command;
        int Checked = -1;
    };
    const QString file = QStringLiteral("&Файл"), edit = QStringLiteral("&Правка"), view = QStringLiteral("&Вид"),
                  show = QStringLiteral("&Вид/&Показывать"), calc = QStringLiteral("Расчёт"),
                  params = QStringLiteral("Расчёт/Параметры"), help = QStringLiteral("Помощь"),
                  levels = QStringLiteral("&Вид/&Эпюры нагружений");
    // clang-format off
    const Item items[] = {
        {file, QStringLiteral("&Новая задача"), {K(Qt::CTRL | Qt::Key_N)}, "MENU_NEW",
         QStringLiteral("Новая задача|Установка новой длины балки с обнулением значений нагрузок и промежуточных опор"),
         &TMainMenu::mainMenuNew, run(files, &TFileCommands::NewExecute)},
        {file, QStringLiteral("&Открыть исходные данные"), {K(Qt::CTRL | Qt::Key_O)}, "MENU_OPEN",
         QStringLiteral("Открыть данные|Открыть ранее сохраненные данные из файла данных программы"),
         &TMainMenu::mainMenuOpenData, run(files, &TFileCommands::OpenDataExecute)},
        {file, QStringLiteral("&Сохранить данные"), {K(Qt::CTRL | Qt::Key_S)}, "MENU_SAVE",
         QStringLiteral("Сохранить исходные|Сохранить исходные данные в файле"),
         &TMainMenu::mainMenuSaveData, [this] { FFiles->SaveDataExecute(); }},
        {file, {}, {}, nullptr, {}, nullptr, {}},
        {file, QStringLiteral("Сохранить отчет в &HTML"), {K(Qt::CTRL | Qt::Key_H)}, "MENU_HTML",
         QStringLiteral("В HTML|Сохранить результаты расчёта в формате HTML"),
         &TMainMenu::mainMenuSaveHTML, run(exports, &TExportCommands::HTMLExecute)},
        {file, QStringLiteral("Сохранить отчет в &PDF"), {K(Qt::CTRL | Qt::Key_P)}, "MENU_PDF",
         {}, &TMainMenu::mainMenuSavePDF, run(exports, &TExportCommands::PDFExecute)},
        {file, QStringLiteral("Экспорт в MS &Word"), {K(Qt::CTRL | Qt::Key_W)}, "MENU_WORD",
         QStringLiteral("В MS Word|Передать результаты расчёта в Word"),
         &TMainMenu::mainMenuWord, run(exports, &TExportCommands::WordExecute)},
        {file, {}, {}, nullptr, {}, nullptr, {}},
        // The recent task files come here, above "Выход".
        {file, QStringLiteral("&Выход"), {K(Qt::CTRL | Qt::Key_F4)}, "MENU_EXIT",
         QStringLiteral("Выход|Закончить работу с программой"), &TMainMenu::mainMenuExit, [this] { close(); }},
        {edit, QStringLiteral("Отменить"), {K(Qt::CTRL | Qt::Key_Z)}, nullptr,
         {}, &TMainMenu::mainMenuUndo, [this] { FDocument.Undo(); }},
        {edit, QStringLiteral("Повторить"), {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, nullptr,
         {}, &TMainMenu::mainMenuRedo, [this] { FDocument.Redo(); }},
        {show, QStringLiteral("Сосредоточенные силы"), {K(Qt::CTRL | Qt::Key_F)}, nullptr,
         {}, &TMainMenu::mainMenuFShow, {}, 1},
        {show, QStringLiteral("Крутящие моменты"), {K(Qt::CTRL | Qt::Key_M)}, nullptr,
         {}, &TMainMenu::mainMenuMShow, {}, 1},
        {show, QStringLiteral("Распределённые нагрузки"), {K(Qt::CTRL | Qt::Key_Q)}, nullptr,
         {}, &TMainMenu::mainMenuQShow, {}, 1},
        {show, QStringLiteral("Штриховку в эпюрах"), {K(Qt::CTRL | Qt::Key_U)}, nullptr,
         {}, &TMainMenu::mainMenuHatchShow, {}, 1},
        {show, QStringLiteral("Коротко/Целиком"), {K(Qt::CTRL | Qt::Key_T)}, nullptr,
         {}, &TMainMenu::mainMenuReportShortLong, {}, 0},
        {show, QStringLiteral("Значения эпюр в подсказке"), {K(Qt::CTRL | Qt::Key_J)}, nullptr,
         {}, &TMainMenu::mainMenuHintShow, {}, 0},
        {levels, QStringLiteral("Расчётные значения"), {}, nullptr,
         QStringLiteral("Расчётные значения|Эпюры от нагрузок, умноженных на γf и ψ своих нагружений"),
         &TMainMenu::mainMenuLevelDesign, {}, 1},
        {levels, QStringLiteral("Нормативные значения"), {}, nullptr,
         QStringLiteral("Нормативные значения|Эпюры от нагрузок при γf = ψ = 1"),
         &TMainMenu::mainMenuLevelCharacteristic, {}, 0},
        {levels, QStringLiteral("Огибающая"), {}, nullptr,
         QStringLiteral("Огибающая|Наибольшие и наименьшие значения по расстановкам временных нагрузок по пролётам, "
                        "по которым выполнены проверки"),
         &TMainMenu::mainMenuLevelEnvelope, {}, 0},
        {view, {}, {}, nullptr, {}, nullptr, {}},
        {view, QStringLiteral("&Вписать в окно"), {K(Qt::Key_F3)}, "ZOOM_ALL",
         QStringLiteral("Вписать в окно|Показывает расчетную схему и эпюры целиком в рабочей области"),
         &TMainMenu::mainMenuViewAll, run(zoom, &TZoomController::btZoomAllClick)},
        {view, QStringLiteral("Перевернуть Oy"), {K(Qt::Key_F7)}, "AXIS_OY",
         {}, &TMainMenu::mainMenuOy1, run(edits, &TEditCommands::btOYAxisClick)},
        {calc, QStringLiteral("Подобрать сечение"), {K(Qt::Key_F10)}, "NEED_PROFIL",
         QStringLiteral("Подобрать сечение|Подобрать сечение элемента из текущего сортамента"),
         &TMainMenu::mainMenuNeedProfile, run(section, &TSectionCommands::btNeedProfilClick)},
        {calc, QStringLiteral("Коэффициенты использования"), {K(Qt::SHIFT | Qt::Key_F10)}, nullptr,
         {}, &TMainMenu::mainMenuUtilization, run(section, &TSectionCommands::ShowUtilization)},
        {calc, QStringLiteral("Произвольный элемент"), {}, "TAB_MATERIAL",
         QStringLiteral("Произвольный элемент пользователя|Задать произвольные характеристики элемента"),
         &TMainMenu::mainMenuUserElement, run(dialogs, &TDialogCommands::btUserElementClick)},
        {calc, QStringLiteral("Закрепление сжатого пояса..."), {}, nullptr,
         QStringLiteral("Закрепление сжатого пояса|Где сжатый пояс закреплён из плоскости и где приложена нагрузка "
                        "(общая устойчивость)"),
         &TMainMenu::mainMenuRestraint, run(dialogs, &TDialogCommands::mainMenuRestraintClick)},
        {calc, QStringLiteral("Нагружения..."), {}, nullptr,
         QStringLiteral("Нагружения|Нагружения задачи: вид, γf, ψ, временные нагрузки по пролётам"),
         &TMainMenu::mainMenuCases, run(dialogs, &TDialogCommands::mainMenuCasesClick)},
        {params, QStringLiteral("Относительный прогиб"), {}, nullptr,
         {}, &TMainMenu::mainMenuProgib, run(dialogs, &TDialogCommands::btProgibClick)},
        {params, QStringLiteral("Модуль упругости"), {}, nullptr, {}, &TMainMenu::mainMenuE, run(dialogs, &TDialogCommands::btEClick)},
        {params, QStringLiteral("Условий работы"), {}, nullptr, {}, &TMainMenu::mainMenugC, run(dialogs, &TDialogCommands::btgCClick)},
        {calc, {}, {}, nullptr, {}, nullptr, {}},
        {calc, QStringLiteral("&Конвертер величин"), {K(Qt::Key_F8)}, "CALC",
         {}, &TMainMenu::mainMenuConvert, run(dialogs, &TDialogCommands::tbCalcEdIzmClick)},
        {help, QStringLiteral("&Справка"), {K(Qt::Key_F1)}, "HELP",
         QStringLiteral("Вызов справки по программе"), &TMainMenu::mainMenuCallHelp, [this] { FDialogs->CallHelp(); }},
        {help, QStringLiteral("Подсказка дня..."), {K(Qt::ALT | Qt::Key_F1)}, "INFO",
         QStringLiteral("Вызов окна \"Подсказка...\""),
         &TMainMenu::mainMenuShowHint, run(dialogs, &TDialogCommands::mainMenuShowHintClick)},
        {help, {}, {}, nullptr, {}, nullptr, {}},
        {help, QStringLiteral("&О программе"), {K(Qt::SHIFT | Qt::Key_F1)}, "APP_ICON",
         QStringLiteral("О программе"), &TMainMenu::mainMenuAbout, run(dialogs, &TDialogCommands::AboutExecute)},
    };
    // clang-format on
    QHash<QString, QMenu*> menus;
    const std::function<QMenu*(const QString&)> menuOf = [&](const QString& path) {
        if (QMenu* known = menus.value(path)) return known;
        const qsizetype slash = path.lastIndexOf(u'/');
        QMenu* menu = slash < 0 ? menuBar()->addMenu(path) : menuOf(path.left(slash))->addMenu(path.mid(slash + 1));
        menus.insert(path, menu);
        return menu;
    };
    for (const Item& item : items) {
        QMenu* menu = menuOf(item.Menu);
        if (item.Text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(item.Text);
        a->setShortcuts(item.Keys);
        if (item.Picture) a->setIcon(QIcon(Picture(QString::fromLatin1(item.Picture))));
        if (!item.Hint.isEmpty()) SetHint(a, item.Hint);
        if (item.Checked >= 0) {
            a->setCheckable(true);
            a->setChecked(item.Checked == 1);
        }
        if (item.Command) connect(a, &QAction::triggered, this, item.Command);
        Menu.*item.Name = a;
    }
    auto* levelGroup = new QActionGroup(this);
    for (QAction* a : {Menu.mainMenuLevelDesign, Menu.mainMenuLevelCharacteristic, Menu.mainMenuLevelEnvelope})
        levelGroup->addAction(a);
    // One flip per press of F7, however long the key is held.
    Menu.mainMenuOy1->setAutoRepeat(false);
    qApp->installEventFilter(new UndoKeyFilter(this));
}

// Every control's event to its command.
void TMainForm::WireCommands()
{
    setAcceptDrops(true);
    const TMainMenu& m = Menu;
    for (QAction* item : {m.mainMenuFShow, m.mainMenuMShow, m.mainMenuQShow, m.mainMenuHatchShow,
                          m.mainMenuReportShortLong, m.mainMenuHintShow})
        connect(item, &QAction::triggered, this, [this, item] { NViewClick(item); });
    for (QAction* a : {m.mainMenuLevelDesign, m.mainMenuLevelCharacteristic, m.mainMenuLevelEnvelope})
        connect(a, &QAction::triggered, this, [this, a] { NViewClick(a); });
    // Switched from code too: the pictures follow the check marks.
    for (QAction* a : {m.mainMenuFShow, m.mainMenuMShow, m.mainMenuQShow, m.mainMenuHatchShow})
        connect(a, &QAction::toggled, this, [this] {
            ViewSwitchesFromMenu();
            FZoom->LayoutPaintBoxes();
        });

    ConnectEditViews(*FEdits, FViews, this);
    ConnectOptionsView(*FOptionCommands, FViews.Options, this);
    TOptionsView* options = FViews.Options;
    connect(options, &TOptionsView::GridEntered, this, [this] { FViews.Diagrams->ShowWarning(true); });
    connect(options, &TOptionsView::GridLeft, this, [this] { FViews.Diagrams->ShowWarning(false); });

    connect(FViews.Loads, &TLoadsView::GammaCClicked, this, [this] { FDialogs->btgCClick(); });

    TSectionCommands* s = FSection.get();
    TSectionView* section = FViews.Section;
    connect(section, &TSectionView::SteelChanged, this, [s] { s->cbSteelChange(); });
    connect(section, &TSectionView::SetRyClicked, this, [s] { s->btSetRyClick(); });
    connect(section, &TSectionView::CatalogueChanged, this, [s] { s->cbSortamentChange(); });
    connect(section, &TSectionView::ElementClicked, this, [s] { s->sgSortamentClick(); });
    connect(section, &TSectionView::PairedClicked, this, [this, s](bool on) {
        if (FDocument.Task().Paired != on) s->SetPaired(on);
    });
    connect(section, &TSectionView::SelectClicked, this, [s] { s->btNeedProfilClick(); });
    connect(section, &TSectionView::DeflectionClicked, this, [this] { FDialogs->btProgibClick(); });
    connect(section, &TSectionView::ModulusClicked, this, [this] { FDialogs->btEClick(); });
    connect(section, &TSectionView::UserElementClicked, this, [this] { FDialogs->btUserElementClick(); });

    connect(FViews.Scheme, &TSchemeView::HintClicked, this, [this](bool on) { Menu.mainMenuHintShow->setChecked(on); });
}

}  // namespace beam
