// The options grid, units of measure, the load axis and the view switches.
#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/mainform.h"
#include "controls/calculatorcombo.h"
#include "controls/paintboxm.h"
#include "graphics/pictures.h"
#include "model/taskunits.h"

namespace beam {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

constexpr int kOptionRows = 8;

const char* const kOptionKeys[kOptionRows] = {
    "Точность отображения", "Шаг по длине, мм", "Ширина JPG при сохранении, px", "Компрессия JPG, %",
    "Цветные JPG",          "Размерность силы", "Размерность длины",            "Волокна эпюры М",
};

const QString kMomentBuild = QStringLiteral("++ (build)");
const QString kMomentMech = QStringLiteral("-- (mech)");

// The values a row offers to choose from (read-only text); empty for a typed row.
QStringList PickList(int row)
{
    switch (row) {
    case 1: return {"0", "00", "000", "0000"};
    case 4: return {"50", "60", "70", "80", "90", "100"};
    case 5: return {"true", "false"};
    case 6: return {"N", "kg", "kN", "t", "pound"};
    case 7: return {"mm", "cm", "dm", "m", "inch", "feet", "yard"};
    case 8: return {kMomentBuild, kMomentMech};
    default: return {};
    }
}

// The widest picture width, 10000, has five digits.
int MaxLength(int row) { return row == 3 ? 5 : 4; }

// Edits a value cell with a pick list or a short line, and hands each
// committed value, with the one it replaces, to the window.
class TOptionDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(int row, const QString& value, const QString& old)>;
    TOptionDelegate(Commit commit, QObject* parent) : QStyledItemDelegate(parent), FCommit(std::move(commit)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QStringList picks = PickList(index.row() + 1);
        if (!picks.isEmpty()) {
            auto* cb = new QComboBox(parent);
            cb->addItems(picks);
            // A choice from the list is committed at once.
            connect(cb, &QComboBox::activated, this, [this, cb] {
                auto* self = const_cast<TOptionDelegate*>(this);
                emit self->commitData(cb);
                emit self->closeEditor(cb);
            });
            return cb;
        }
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(MaxLength(index.row() + 1));
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            cb->setCurrentIndex(cb->findText(text));
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString value;
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            value = cb->currentText();
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            value = edit->text();
        }
        const QString old = index.data(Qt::EditRole).toString();
        // The cell keeps what was typed, even when the option refuses it.
        model->setData(index, value, Qt::EditRole);
        FCommit(index.row() + 1, value, old);
    }

private:
    Commit FCommit;
};

int ToInteger(const QString& value)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(S(QStringLiteral("\"%1\" не является целым числом").arg(value)));
    return v;
}

void CheckRange(int v, int low, int high)
{
    if (v < low || v > high)
        throw std::runtime_error(S(QStringLiteral("Значение в диапазоне: %1 < x < %2!").arg(low).arg(high)));
}

}  // namespace

// ---- The grid -------------------------------------------------------------------

void TMainForm::BuildOptionsPanel(QWidget* body)
{
    auto* v = new QVBoxLayout(body);
    vleOptions = new QTableWidget(kOptionRows, 2, body);
    vleOptions->setHorizontalHeaderLabels({QString(), QStringLiteral("Значение")});
    vleOptions->verticalHeader()->hide();
    vleOptions->verticalHeader()->setDefaultSectionSize(20);
    vleOptions->horizontalHeader()->setDefaultSectionSize(155);
    // The values take what the keys leave: no horizontal scrolling.
    vleOptions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // 176 px suits an 8 pt font; a larger desktop font widens the key column.
    int keyWidth = 176;
    for (const char* key : kOptionKeys)
        keyWidth = std::max(keyWidth, vleOptions->fontMetrics().horizontalAdvance(QString::fromUtf8(key)) + 16 + 5 + 12);
    vleOptions->setColumnWidth(0, keyWidth);
    vleOptions->setIconSize(QSize(16, 16));
    vleOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    vleOptions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::CurrentChanged);
    vleOptions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vleOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vleOptions->setFixedHeight((kOptionRows + 1) * 20 + 6);
    vleOptions->setItemDelegateForColumn(1, new TOptionDelegate(
                                                [this](int row, const QString& value, const QString& old) {
                                                    if (value != old || UnitDiffersFromTask(row, value))
                                                        vleOptionsValidate(row, vleOptions->item(row - 1, 0)->text(),
                                                                           value);
                                                },
                                                vleOptions));
    SetHint(vleOptions, QStringLiteral("Опции программы|Доступ к основным настройкам программы"));
    for (int r = 0; r < kOptionRows; ++r) {
        auto* key = new QTableWidgetItem(QIcon(Picture(QStringLiteral("OPTIONS_%1").arg(r))),
                                         QString::fromUtf8(kOptionKeys[r]));
        key->setFlags(Qt::ItemIsEnabled);
        vleOptions->setItem(r, 0, key);
        vleOptions->setItem(r, 1, new QTableWidgetItem);
    }

    btSetOption = new QPushButton(QStringLiteral("Установить"), body);
    SetHint(btSetOption, QStringLiteral("Установить значения|Установить новое значение параметра"));
    btSetOption->setDefault(true);
    // No action of its own: taking the focus from the grid commits the edit.
    btDefaultOptions = new QPushButton(QStringLiteral("Сброс по умолчанию"), body);
    SetHint(btDefaultOptions, QStringLiteral("По умолчанию|Установить все параметры по умолчанию"));
    connect(btDefaultOptions, &QPushButton::clicked, this, &TMainForm::btDefaultOptionsClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btDefaultOptions);
    buttons->addStretch(1);
    buttons->addWidget(btSetOption);
    v->addWidget(vleOptions);
    v->addLayout(buttons);
}

void TMainForm::FillOptionGrid()
{
    int decimals = 2;
    const std::size_t dot = FSettings.fmt.find('.');
    if (dot != std::string::npos && dot + 1 < FSettings.fmt.size() && std::isdigit(FSettings.fmt[dot + 1]))
        decimals = FSettings.fmt[dot + 1] - '0';
    const QString values[kOptionRows] = {
        QString(decimals, u'0'),
        QString::number(FSettings.StepZShow),
        QString::number(FSettings.BMPWidth),
        QString::number(FSettings.JPGCompQ),
        Q(FSettings.IsEpColor),
        Q(FSettings.edS),
        Q(FSettings.edL),
        FMomentSign > 0 ? kMomentMech : kMomentBuild,
    };
    for (int r = 0; r < kOptionRows; ++r) vleOptions->item(r, 1)->setText(values[r]);
    RedrawEdIzm();
}

// A task file may have brought other units than the unit cells show; choosing
// the shown unit again must still switch the task to it.
bool TMainForm::UnitDiffersFromTask(int row, const QString& value) const
{
    return (row == 6 && value != Q(FTask.U.edS.txt)) || (row == 7 && value != Q(FTask.U.edL.txt));
}

void TMainForm::vleOptionsEnter() { reResult->hide(); }

void TMainForm::vleOptionsExit() { reResult->show(); }

// ---- Committing an option ------------------------------------------------------------

// Puts the task's display strings back into the lists and the load table,
// after a change of unit rewrote them; the markers keep their internal values.
void TMainForm::ShowTaskStrings()
{
    for (bool isOpora : {true, false}) {
        QListWidget* list = isOpora ? lbOpora : lbSharnir;
        const std::vector<std::string>& items = isOpora ? FTask.Supports : FTask.Hinges;
        for (int i = 0; i < list->count() && i < static_cast<int>(items.size()); ++i)
            list->item(i)->setText(Q(items[static_cast<std::size_t>(i)]));
    }
    for (int i = 0; i < lvFMQ->topLevelItemCount() && i < static_cast<int>(FTask.Loads.size()); ++i) ShowLoadRow(i);
}

// Throws with the message of a refusal; the option then keeps its value.
bool TMainForm::ApplyOption(int row, const QString& value)
{
    const int number = row >= 1 && row <= 4 ? ToInteger(value) : 0;
    switch (row) {
    case 1:
        FTask.U.fmt = FSettings.fmt = "%1." + std::to_string(value.size()) + "f";
        break;
    case 2:
        CheckRange(number, 1, 1000);
        FSettings.StepZShow = number;
        break;
    case 3:
        CheckRange(number, 300, 10000);
        FSettings.BMPWidth = number;
        break;
    case 4:
        FSettings.JPGCompQ = number;
        break;
    case 5:
        FSettings.IsEpColor = S(value);
        break;
    case 6:
        // All or nothing: a string that does not convert leaves the task as it was.
        if (value != Q(FTask.U.edS.txt)) ChangeForceUnit(FTask, S(value));
        FSettings.edS = FTask.U.edS.txt;
        ShowTaskStrings();
        break;
    case 7:
        if (value != Q(FTask.U.edL.txt)) ChangeLengthUnit(FTask, S(value));
        FSettings.edL = FTask.U.edL.txt;
        ShowTaskStrings();
        break;
    case 8:
        FMomentSign = value == kMomentMech ? 1 : -1;
        break;
    default:
        return false;
    }
    return true;
}

bool TMainForm::vleOptionsValidate(int ARow, const QString& KeyName, const QString& KeyValue)
{
    try {
        if (!ApplyOption(ARow, KeyValue)) return false;
    } catch (const std::exception& e) {
        ConsError(e);
        return false;
    }
    ConS(QStringLiteral("Параметр установлен: ") + KeyName + QStringLiteral(" = ") + KeyValue);
    RedrawEdIzm();
    RunExecuteOutResult();
    return true;
}

void TMainForm::btDefaultOptionsClick()
{
    if (Ask(QMessageBox::Question, QStringLiteral("Установить параметры программы по умолчанию?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The task's strings follow the default units, so the task keeps its meaning.
    try {
        TBeamTask task = FTask;
        ChangeForceUnit(task, "kN");
        ChangeLengthUnit(task, "m");
        FTask = std::move(task);
        ShowTaskStrings();
    } catch (const std::exception& e) {
        ConsError(e);
    }
    ResetOptions(FSettings);
    FSettings.edS = FTask.U.edS.txt;
    FSettings.edL = FTask.U.edL.txt;
    FTask.U.fmt = FSettings.fmt;
    FMomentSign = -1;
    FillOptionGrid();
    ConS(QStringLiteral("Параметры установлены по умолчанию..."), true);
    RunExecuteOutResult();
}

// ---- Unit texts --------------------------------------------------------------------

void TMainForm::RedrawEdIzm()
{
    const Units& u = FTask.U;
    SetPanelText(1, QStringLiteral("Усилия в [%1]").arg(Q(u.edS.txt)));
    SetPanelText(2, QStringLiteral("Расстояния в [%1]").arg(Q(u.edL.txt)));
    SetPanelText(3, QStringLiteral("L = %1 %2").arg(Q(u.MMToStr(FTask.L)), Q(u.edL.txt)));
    calccmbL->setText(Q(u.MMToStr(FTask.L)));
    SetECaption();
    SetPCaption();
    SetGCCaption();
    labelOpora->setText(QStringLiteral("Координаты промежуточных опор, %1").arg(Q(u.edL.txt)));
    labelSharnir->setText(QStringLiteral("Координаты промежуточных шарниров, %1").arg(Q(u.edL.txt)));
    rgTypeNagrClick();
}

// ---- Load axis and view switches ---------------------------------------------------------

void TMainForm::btOYAxisClick()
{
    FTask.FSgn = -FTask.FSgn;
    RefreshLoadPictures();
    FTaskModified = true;
    RunExecuteOutResult();
}

void TMainForm::NViewClick(QAction* item)
{
    if (item == mainMenuHintShow) {
        btHintShow->setChecked(item->isChecked());
        return;
    }
    if (item == mainMenuReportShortLong) {
        PageControlEpur->setCurrentIndex(PageControlEpur->count() - 1);
        OutResult();
    }
    LayoutPaintBoxes();
}

void TMainForm::btHintShowClick() { mainMenuHintShow->setChecked(btHintShow->isChecked()); }

// ---- Wiring ------------------------------------------------------------------------------

void TMainForm::WireFilesAndOptions()
{
    setAcceptDrops(true);
    connect(mainMenuOpenData, &QAction::triggered, this, &TMainForm::OpenDataExecute);
    connect(mainMenuSaveData, &QAction::triggered, this, &TMainForm::SaveDataExecute);

    // One flip per press of F7, however long the key is held.
    mainMenuOy1->setAutoRepeat(false);
    connect(mainMenuOy1, &QAction::triggered, this, &TMainForm::btOYAxisClick);
    // The button shows the axis direction again after the flip, whatever the click did to it.
    connect(btOYAxis, &QToolButton::clicked, this, &TMainForm::btOYAxisClick);

    for (QAction* item : {mainMenuFShow, mainMenuMShow, mainMenuQShow, mainMenuHatchShow, mainMenuReportShortLong,
                          mainMenuHintShow})
        connect(item, &QAction::triggered, this, [this, item] { NViewClick(item); });
    connect(btHintShow, &QToolButton::clicked, this, &TMainForm::btHintShowClick);

    // The report gives way to the warning behind it while the grid or its editor has the focus.
    // The destructor disconnects this before the controls go.
    connect(qApp, &QApplication::focusChanged, vleOptions, [this](QWidget* old, QWidget* now) {
        // The pick list's pop-up is a window of its own, still the grid's.
        const auto inGrid = [this](QWidget* w) {
            for (; w; w = w->parentWidget())
                if (w == vleOptions) return true;
            return false;
        };
        if (!inGrid(old) && inGrid(now)) vleOptionsEnter();
        if (inGrid(old) && !inGrid(now)) vleOptionsExit();
    });
}

}  // namespace beam
