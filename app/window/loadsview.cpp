#include "app/window/loadsview.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/hints.h"
#include "app/loadinput.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "graphics/pictures.h"

namespace beam {

TLoadsView::TLoadsView(QWidget* parent) : QScrollArea(parent)
{
    TCollapsePanel* gc = NewPanel(QStringLiteral("К-т условий работы, Собственный вес"));
    {
        auto* g = new QGridLayout(gc->Body());
        btgC = Button(QString(), QStringLiteral("Коэффициент условий работы"), gc->Body());
        cbWeightSelf = new QCheckBox(QStringLiteral("Учитывать собственный вес балки"), gc->Body());
        SetHint(cbWeightSelf, QStringLiteral("Учитывать собственный вес балки"));
        g->addWidget(new QLabel(QStringLiteral("γc"), gc->Body()), 0, 0);
        g->addWidget(btgC, 0, 1);
        g->addWidget(cbWeightSelf, 1, 0, 1, 2);
        connect(cbWeightSelf, &QCheckBox::clicked, this, &TLoadsView::SelfWeightClicked);
    }
    TCollapsePanel* input = NewPanel(QStringLiteral("Установка расчетных нагрузок"));
    {
        auto* g = new QGridLayout(input->Body());
        rgTypeNagr = new QGroupBox(QStringLiteral("Тип"), input->Body());
        SetHint(rgTypeNagr, QStringLiteral("Что установить?|Выберите тип устанавливаемой на балку нагрузки"));
        auto* rg = new QGridLayout(rgTypeNagr);
        const QString kinds[] = {QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("Q пост"),
                                 QStringLiteral("Q трап")};
        for (int k = 0; k < 4; ++k) {
            rbNagr[k] = new QRadioButton(kinds[k], rgTypeNagr);
            rg->addWidget(rbNagr[k], k % 2, k / 2);
            connect(rbNagr[k], &QRadioButton::clicked, this, &TLoadsView::KindClicked);
        }
        rbNagr[0]->setChecked(true);
        imgNagruzka = new QLabel(input->Body());
        imgNagruzka->setFixedSize(32, 32);
        imgNagruzka->setAlignment(Qt::AlignCenter);
        labelValueN = new QLabel(input->Body());
        labelValueK = new QLabel(input->Body());
        labelBegin = new QLabel(input->Body());
        labelEnd = new QLabel(input->Body());
        calccmbValueN = Field(QStringLiteral("Значение нагрузки"), input->Body());
        calccmbValueK = Field(QStringLiteral("Значение нагрузки"), input->Body());
        calccmbBegin = Field(QStringLiteral("Привязка к началу|Расстояние от начала левого края балки до точки "
                                            "приложения нагрузки"),
                             input->Body());
        calccmbEnd = Field(QStringLiteral("Привязка к концу|Расстояние от начала левого края балки до конечной точки "
                                          "приложения нагрузки Q"),
                           input->Body());
        btSetValue = Button(QStringLiteral("Установить"),
                            QStringLiteral("Установить|Установить новую нагрузку на балку"), input->Body());
        connect(btSetValue, &QPushButton::clicked, this, &TLoadsView::AddClicked);
        g->addWidget(rgTypeNagr, 0, 0);
        g->addWidget(imgNagruzka, 0, 1, Qt::AlignCenter);
        g->addWidget(labelValueN, 1, 0);
        g->addWidget(labelValueK, 1, 1);
        g->addWidget(calccmbValueN, 2, 0);
        g->addWidget(calccmbValueK, 2, 1);
        g->addWidget(labelBegin, 3, 0);
        g->addWidget(labelEnd, 3, 1);
        g->addWidget(calccmbBegin, 4, 0);
        g->addWidget(calccmbEnd, 4, 1);
        labelCase = new QLabel(QStringLiteral("Нагружение"), input->Body());
        cbCase = new QComboBox(input->Body());
        SetHint(cbCase, QStringLiteral("Нагружение|Нагружение, к которому относится устанавливаемая нагрузка"));
        labelCase->setVisible(false);
        cbCase->setVisible(false);
        g->addWidget(labelCase, 5, 0);
        g->addWidget(cbCase, 6, 0);
        g->addWidget(btSetValue, 6, 1);
        PanelNagrHeader = new QLabel(QStringLiteral("Список расчетных нагрузок"), input->Body());
        PanelNagrHeader->setAutoFillBackground(true);
        PanelNagrHeader->setAlignment(Qt::AlignCenter);
        g->addWidget(PanelNagrHeader, 7, 0, 1, 2);
        lvFMQ = new QTreeWidget(input->Body());
        lvFMQ->setColumnCount(4);
        lvFMQ->setHeaderLabels({QStringLiteral("Тип, значение"), QStringLiteral("Прив.к началу"),
                                QStringLiteral("Прив.к концу"), QStringLiteral("Нагружение")});
        lvFMQ->setColumnHidden(3, true);  // shown while the task has load cases
        lvFMQ->setRootIsDecorated(false);
        lvFMQ->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lvFMQ->setMinimumHeight(150);
        // Widths follow the contents (FitColumns); the user may still drag them.
        lvFMQ->header()->setStretchLastSection(false);
        lvFMQ->header()->setSectionsClickable(true);
        lvFMQ->viewport()->installEventFilter(this);
        pMenuNagruzka = new QMenu(lvFMQ);
        lvFMQ->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lvFMQ, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { pMenuNagruzka->popup(lvFMQ->viewport()->mapToGlobal(at)); });
        SetHint(lvFMQ,
                QStringLiteral("Таблица нагрузок|Для изменения - двойной клик на нагрузке или правая кнопка "
                               "мыши"));
        const auto menuItem = [this](const QString& caption, const QKeySequence& key, void (TLoadsView::*signal)()) {
            auto* a = new QAction(caption, lvFMQ);
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
            connect(a, &QAction::triggered, this, signal);
            lvFMQ->addAction(a);  // the keys work without the menu open
            pMenuNagruzka->addAction(a);
            return a;
        };
        menuItem(QStringLiteral("&Редактировать"), QKeySequence(Qt::CTRL | Qt::Key_E), &TLoadsView::EditRequested);
        pMenuNagruzka->setDefaultAction(
            menuItem(QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D), &TLoadsView::DeleteRequested));
        menuItem(QStringLiteral("&Очистить таблицу нагрузок"), QKeySequence(Qt::CTRL | Qt::Key_A),
                 &TLoadsView::ClearRequested);
        connect(lvFMQ, &QTreeWidget::itemDoubleClicked, this, &TLoadsView::EditRequested);
        connect(lvFMQ->header(), &QHeaderView::sectionClicked, this, &TLoadsView::ColumnClicked);
        g->addWidget(lvFMQ, 8, 0, 1, 2);
    }
    StackPanels(this, {gc, input});
    DarkenBackground(PanelNagrHeader);
    connect(btgC, &QPushButton::clicked, this, &TLoadsView::GammaCClicked);
}

TLoadFields TLoadsView::Input() const
{
    return TLoadFields{Kind(),
                       calccmbValueN->Value(),
                       calccmbValueK->Value(),
                       calccmbBegin->Value(),
                       calccmbEnd->Value(),
                       cbCase->isHidden() ? 0 : std::max(0, cbCase->currentIndex())};
}

void TLoadsView::ShowGammaC(const QString& text) { btgC->setText(text); }

void TLoadsView::FocusValue() { calccmbValueN->setFocus(); }

int TLoadsView::Kind() const
{
    for (int k = 0; k < 4; ++k)
        if (rbNagr[k]->isChecked()) return k;
    return 0;
}

void TLoadsView::PrepareInput(const Units& u)
{
    const int kind = Kind();
    for (TCalculatorCombo* f : {calccmbValueN, calccmbValueK, calccmbBegin, calccmbEnd})
        f->setText(QStringLiteral("0"));
    imgNagruzka->setPixmap(Picture(QString::fromLatin1(LoadKindPicture(kind))).scaled(32, 32));
    const TLoadInputLabels l = LoadInputLabels(static_cast<TNagrType>(kind), u);
    labelValueN->setText(Q(l.ValueN));
    labelValueK->setText(Q(l.ValueK));
    labelBegin->setText(Q(l.Begin));
    labelEnd->setText(Q(l.End));
    calccmbValueK->setEnabled(l.ValueKEnabled);
    calccmbEnd->setEnabled(l.EndEnabled);
}

void TLoadsView::ShowTask(const TBeamTask& task)
{
    cbWeightSelf->setChecked(task.SelfWeight);
    ShowCases(task);
    const int rows = static_cast<int>(task.Loads.size());
    while (lvFMQ->topLevelItemCount() > rows) delete lvFMQ->takeTopLevelItem(lvFMQ->topLevelItemCount() - 1);
    while (lvFMQ->topLevelItemCount() < rows) lvFMQ->addTopLevelItem(new QTreeWidgetItem);
    for (int i = 0; i < rows; ++i) {
        const LoadRow& r = task.Loads[static_cast<std::size_t>(i)];
        QTreeWidgetItem* item = lvFMQ->topLevelItem(i);
        item->setIcon(0, QIcon(Picture(QString::fromLatin1(LoadKindPicture(r.ImageIndex)))));
        item->setText(0, Q(r.Caption.Text()));
        for (int c = 0; c < 2; ++c)
            item->setText(c + 1,
                          c < static_cast<int>(r.SubItems.size()) ? Q(r.SubItems[static_cast<std::size_t>(c)].Text())
                                                                  : QString());
        const auto& cases = task.Cases.List;
        item->setText(3,
                      r.Case >= 0 && static_cast<std::size_t>(r.Case) < cases.size()
                          ? Q(cases[static_cast<std::size_t>(r.Case)].Name)
                          : QString());
    }
    FitColumns();
}

bool TLoadsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvFMQ->viewport() && event->type() == QEvent::Resize) FitColumns();
    return QScrollArea::eventFilter(watched, event);
}

void TLoadsView::FitColumns()
{
    // Each shown column gets its values whole; what the panel has beyond
    // that goes to the columns whose titles need it, so that the case column
    // lies inside the panel and a title is cut before a value is.
    const QFontMetrics fm(lvFMQ->font());
    constexpr int kPad = 14;
    const int icon = lvFMQ->iconSize().isValid() ? lvFMQ->iconSize().width() : 16;
    std::vector<int> columns;
    for (int c = 0; c < lvFMQ->columnCount(); ++c)
        if (!lvFMQ->isColumnHidden(c)) columns.push_back(c);
    std::vector<int> content, title;
    int sum = 0, want = 0;
    for (const int c : columns) {
        int w = 0;
        for (int i = 0; i < lvFMQ->topLevelItemCount(); ++i)
            w = std::max(w, fm.horizontalAdvance(lvFMQ->topLevelItem(i)->text(c)));
        w += kPad + (c == 0 ? icon + 4 : 0);
        const int t = std::max(w, fm.horizontalAdvance(lvFMQ->headerItem()->text(c)) + kPad + 8);
        content.push_back(w);
        title.push_back(t);
        sum += w;
        want += t - w;
    }
    const int spare = std::max(0, lvFMQ->viewport()->width() - sum);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int extra = want > 0 ? std::min(title[i] - content[i], (title[i] - content[i]) * spare / want) : 0;
        lvFMQ->setColumnWidth(columns[i], content[i] + extra);
    }
}

void TLoadsView::ShowCases(const TBeamTask& task)
{
    const bool any = !task.Cases.List.empty();
    lvFMQ->setColumnHidden(3, !any);
    labelCase->setVisible(any);
    cbCase->setVisible(any);
    QStringList names;
    for (const TLoadCase& c : task.Cases.List) names << Q(c.Name);
    QStringList shown;
    for (int i = 0; i < cbCase->count(); ++i) shown << cbCase->itemText(i);
    if (names == shown) return;
    // The choice stays by name where the case is still there.
    const QString current = cbCase->currentText();
    cbCase->clear();
    cbCase->addItems(names);
    cbCase->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(current))));
}

std::vector<int> TLoadsView::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < lvFMQ->topLevelItemCount(); ++i)
        if (lvFMQ->topLevelItem(i)->isSelected()) rows.push_back(i);
    return rows;
}

int TLoadsView::CurrentRow() const
{
    QTreeWidgetItem* current = lvFMQ->currentItem();
    return current && current->isSelected() ? lvFMQ->indexOfTopLevelItem(current) : -1;
}

void TLoadsView::SelectRows(const std::vector<int>& rows)
{
    lvFMQ->clearSelection();
    for (int row : rows)
        if (QTreeWidgetItem* item = lvFMQ->topLevelItem(row)) item->setSelected(true);
}

void TLoadsView::SelectRow(int row)
{
    lvFMQ->clearSelection();
    if (row < 0 || row >= lvFMQ->topLevelItemCount()) return;
    QTreeWidgetItem* item = lvFMQ->topLevelItem(row);
    lvFMQ->setCurrentItem(item);
    item->setSelected(true);
}

}  // namespace beam
