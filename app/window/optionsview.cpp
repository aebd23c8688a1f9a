#include "app/window/optionsview.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/files/options.h"
#include "app/hints.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/collapsepanel.h"
#include "graphics/pictures.h"

namespace beam {

namespace {

// The moment sign convention's row: "build" first, then "mech".
const TOptionSpec& MomentOption()
{
    const auto& table = OptionTable();
    return *std::find_if(table.begin(), table.end(), [](const TOptionSpec& o) { return o.Home == TOptionHome::View; });
}

// The values a row offers to choose from (read-only text); empty for a typed row.
QStringList PickList(int row)
{
    QStringList list;
    if (const TOptionSpec* o = OptionAtRow(row))
        for (const std::string& item : GridChoices(*o)) list << Q(item);
    return list;
}

int MaxLength(int row)
{
    const TOptionSpec* o = OptionAtRow(row);
    return o ? GridMaxLength(*o) : 0;
}

// Edits a value cell with a pick list or a short line, and hands each
// committed value, with the one it replaces, on.
class TOptionDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(int row, const QString& value, const QString& old)>;
    TOptionDelegate(Commit commit, QObject* parent) : QStyledItemDelegate(parent), FCommit(std::move(commit)) { }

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

}  // namespace

QString MomentSignText(int sign) { return Q(MomentOption().Choices[sign > 0 ? 1 : 0]); }

int MomentSignOf(const QString& text) { return text == MomentSignText(1) ? 1 : -1; }

int DefaultMomentSign() { return MomentSignOf(Q(MomentOption().ViewDefault)); }

TOptionsView::TOptionsView(QWidget* parent) : QScrollArea(parent)
{
    TCollapsePanel* names = NewPanel(QStringLiteral("Название задачи"));
    {
        auto* g = new QGridLayout(names->Body());
        const auto nameField = [&](const QString& label, int row) {
            auto* e = new QLineEdit(names->Body());
            e->setMaxLength(100);
            g->addWidget(new QLabel(label, names->Body()), row, 0);
            g->addWidget(e, row, 1);
            connect(e, &QLineEdit::textEdited, this, [this, e] {
                FLastNameField = e;
                emit NamesEdited();
            });
            return e;
        };
        lbeBeamProject = nameField(QStringLiteral("Проект"), 0);
        lbeBeamObject = nameField(QStringLiteral("Объект"), 1);
        lbeBeamStructure = nameField(QStringLiteral("Конструкция"), 2);
        btApplyBeamNotes = Button(QStringLiteral("Применить"),
                                  QStringLiteral("Принять изменения|Принять введённые изменения"), names->Body());
        g->addWidget(btApplyBeamNotes, 3, 1, Qt::AlignRight);
        connect(btApplyBeamNotes, &QPushButton::clicked, this, &TOptionsView::ApplyClicked);
    }

    TCollapsePanel* options = NewPanel(QStringLiteral("Настройки программы"));
    QWidget* body = options->Body();
    auto* v = new QVBoxLayout(body);
    const int rows = OptionRows();
    vleOptions = new QTableWidget(rows, 2, body);
    vleOptions->setHorizontalHeaderLabels({QString(), QStringLiteral("Значение")});
    vleOptions->verticalHeader()->hide();
    vleOptions->verticalHeader()->setDefaultSectionSize(20);
    vleOptions->horizontalHeader()->setDefaultSectionSize(155);
    // The values take what the keys leave: no horizontal scrolling.
    vleOptions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // 176 px suits an 8 pt font; a larger desktop font widens the key column.
    int keyWidth = 176;
    for (int r = 1; r <= rows; ++r)
        keyWidth = std::max(keyWidth, vleOptions->fontMetrics().horizontalAdvance(KeyText(r)) + 16 + 5 + 12);
    vleOptions->setColumnWidth(0, keyWidth);
    vleOptions->setIconSize(QSize(16, 16));
    vleOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    vleOptions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::CurrentChanged);
    vleOptions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vleOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vleOptions->setFixedHeight((rows + 1) * 20 + 6);
    vleOptions->setItemDelegateForColumn(
        1,
        new TOptionDelegate(
            [this](int row, const QString& value, const QString& old) { emit OptionCommitted(row, value, old); },
            vleOptions));
    SetHint(vleOptions, QStringLiteral("Опции программы|Доступ к основным настройкам программы"));
    for (int r = 0; r < rows; ++r) {
        auto* key = new QTableWidgetItem(QIcon(Picture(QStringLiteral("OPTIONS_%1").arg(r))), KeyText(r + 1));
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
    connect(btDefaultOptions, &QPushButton::clicked, this, &TOptionsView::DefaultsClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btDefaultOptions);
    buttons->addStretch(1);
    buttons->addWidget(btSetOption);
    v->addWidget(vleOptions);
    v->addLayout(buttons);

    StackPanels(this, {names, options});

    // The report gives way to the warning behind it while the grid or its
    // editor has the focus. The destructor disconnects this first.
    connect(qApp, &QApplication::focusChanged, vleOptions, [this](QWidget* old, QWidget* now) {
        // The pick list's pop-up is a window of its own, still the grid's.
        const auto inGrid = [this](QWidget* w) {
            for (; w; w = w->parentWidget())
                if (w == vleOptions) return true;
            return false;
        };
        if (!inGrid(old) && inGrid(now)) emit GridEntered();
        if (inGrid(old) && !inGrid(now)) emit GridLeft();
    });
}

TOptionsView::~TOptionsView() { disconnect(qApp, &QApplication::focusChanged, vleOptions, nullptr); }

TaskNames TOptionsView::Names() const
{
    return {S(lbeBeamProject->text()), S(lbeBeamObject->text()), S(lbeBeamStructure->text())};
}

void TOptionsView::ShowNames(const TaskNames& names)
{
    // Unchanged texts are left alone: the cursor of a field being typed in stays.
    const auto show = [](QLineEdit* e, const std::string& text) {
        if (e->text() != Q(text)) e->setText(Q(text));
    };
    show(lbeBeamProject, names.Project);
    show(lbeBeamObject, names.Object);
    show(lbeBeamStructure, names.Structure);
}

void TOptionsView::SetApplyEnabled(bool on)
{
    // A disabled button passes the focus to the next control, the options
    // grid, whose focus hides the report.
    if (!on && btApplyBeamNotes->hasFocus()) (FLastNameField ? FLastNameField : lbeBeamStructure)->setFocus();
    btApplyBeamNotes->setEnabled(on);
}

void TOptionsView::ShowOptions(const TSettings& s, int momentSign)
{
    for (int r = 1; r <= vleOptions->rowCount(); ++r) {
        const TOptionSpec* o = OptionAtRow(r);
        const QString text = o->Home == TOptionHome::View ? MomentSignText(momentSign) : Q(GridText(*o, s));
        vleOptions->item(r - 1, 1)->setText(text);
    }
}

QString TOptionsView::KeyText(int row)
{
    const TOptionSpec* o = OptionAtRow(row);
    return o ? QString::fromUtf8(o->Caption) : QString();
}

}  // namespace beam
