#include "app/window/supportsview.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/hints.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "graphics/pictures.h"
#include "graphics/scheme_pictures.h"

namespace beam {

namespace {

QComboBox* FixingList(QWidget* parent)
{
    auto* cb = new QComboBox(parent);
    cb->setIconSize(QSize(16, 16));
    for (int i = 0; i < 3; ++i)
        cb->addItem(QIcon(SchemePixmap(QString::fromLatin1(kFixingImageNames[i]))), Q(FixingText(FixingOf(i))));
    return cb;
}

void ShowList(QListWidget* list, const std::vector<TNumText>& items)
{
    const int current = list->currentRow();
    while (list->count() > static_cast<int>(items.size())) delete list->takeItem(list->count() - 1);
    while (list->count() < static_cast<int>(items.size())) list->addItem(QString());
    for (int i = 0; i < list->count(); ++i) list->item(i)->setText(Q(items[static_cast<std::size_t>(i)].Text()));
    if (current >= list->count()) list->setCurrentRow(list->count() - 1);
}

}  // namespace

TSupportsView::TSupportsView(QWidget* parent) : QScrollArea(parent)
{
    TCollapsePanel* length = NewPanel(QStringLiteral("Длина балки, условия закрепления"));
    {
        auto* g = new QGridLayout(length->Body());
        calccmbL = beam::Field(QStringLiteral("Длина балки|Изменение общей длины балки"), length->Body());
        btChangeL = Button(QStringLiteral("L ="), QStringLiteral("Длина балки|Изменение длины балки"), length->Body());
        cbOporaLeft = FixingList(length->Body());
        cbOporaRight = FixingList(length->Body());
        SetHint(cbOporaLeft, QStringLiteral("Закрепление слева"));
        SetHint(cbOporaRight, QStringLiteral("Закрепление справа"));
        g->addWidget(btChangeL, 0, 0);
        g->addWidget(calccmbL, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Слева"), length->Body()), 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Справа"), length->Body()), 1, 1);
        g->addWidget(cbOporaLeft, 2, 0);
        g->addWidget(cbOporaRight, 2, 1);
        connect(btChangeL, &QPushButton::clicked, this, &TSupportsView::ChangeLengthClicked);
        connect(cbOporaLeft, &QComboBox::activated, this, &TSupportsView::FixingChanged);
        connect(cbOporaRight, &QComboBox::activated, this, &TSupportsView::FixingChanged);
    }
    const auto listPanel = [this](const QString& caption, bool isOpora) {
        TCollapsePanel* p = NewPanel(caption);
        auto* g = new QGridLayout(p->Body());
        auto* label = new QLabel(p->Body());
        auto* field =
            beam::Field(isOpora ? QStringLiteral("Привязка новой опоры|Привязка в текущих единицах измерения от "
                                                 "начала балки до новой опоры")
                                : QStringLiteral("Привязка нового шарнира|Привязка в текущих единицах измерения от "
                                                 "начала балки до нового шарнира"),
                        p->Body());
        auto* button = new QPushButton(p->Body());
        button->setIcon(QIcon(Picture(isOpora ? u"OPORA" : u"SHARNIR")));
        button->setText(QStringLiteral("Установить"));
        SetHint(button,
                isOpora ? QStringLiteral("Установить новую опору|Установить новую промежуточную опору на балку")
                        : QStringLiteral("Установить новый шарнир|Установить новый промежуточный шарнир на "
                                         "балку"));
        auto* list = new QListWidget(p->Body());
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setGridSize(QSize(100, 18));
        list->setFixedHeight(4 * 18 + 8);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        SetHint(list,
                isOpora ? QStringLiteral("Опоры|Список координат установленных промежуточных опор")
                        : QStringLiteral("Шарниры|Список координат установленных промежуточных шарниров"));
        const auto menuItem = [&](const QString& caption, const QKeySequence& key,
                                  void (TSupportsView::*signal)(bool)) {
            auto* a = new QAction(caption, list);
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
            connect(a, &QAction::triggered, this, [this, signal, isOpora] { emit(this->*signal)(isOpora); });
            list->addAction(a);
        };
        menuItem(QStringLiteral("&Редактировать"), QKeySequence(Qt::CTRL | Qt::Key_E), &TSupportsView::EditRequested);
        menuItem(QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D), &TSupportsView::DeleteRequested);
        menuItem(QStringLiteral("&Очистить таблицу"), QKeySequence(Qt::CTRL | Qt::Key_A),
                 &TSupportsView::ClearRequested);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, isOpora] { emit EditRequested(isOpora); });
        connect(button, &QPushButton::clicked, this, [this, isOpora] { emit AddClicked(isOpora); });
        connect(field, &QLineEdit::returnPressed, this, [this, isOpora] { emit AddClicked(isOpora); });
        g->addWidget(label, 0, 0, 1, 2);
        g->addWidget(field, 1, 0);
        g->addWidget(button, 1, 1);
        g->addWidget(list, 2, 0, 1, 2);
        (isOpora ? labelOpora : labelSharnir) = label;
        (isOpora ? calccmbOpora : calccmbSharnir) = field;
        (isOpora ? btSetOpora : btSetSharnir) = button;
        (isOpora ? lbOpora : lbSharnir) = list;
        return p;
    };
    TCollapsePanel* opora = listPanel(QStringLiteral("Промежуточные опоры"), true);
    TCollapsePanel* sharnir = listPanel(QStringLiteral("Промежуточные шарниры"), false);
    StackPanels(this, {length, opora, sharnir});
    calccmbOpora->setText(QStringLiteral("0"));
    calccmbSharnir->setText(QStringLiteral("0"));
}

void TSupportsView::ShowTask(const TBeamTask& task)
{
    cbOporaLeft->setCurrentIndex(task.LeftFix);
    cbOporaRight->setCurrentIndex(task.RightFix);
    ShowList(lbOpora, task.Supports);
    ShowList(lbSharnir, task.Hinges);
}

void TSupportsView::ShowUnits(const TBeamTask& task)
{
    const Units& u = task.U;
    calccmbL->setText(Q(u.MMToStr(task.L)));
    labelOpora->setText(QStringLiteral("Координаты промежуточных опор, %1").arg(Q(u.edL.txt)));
    labelSharnir->setText(QStringLiteral("Координаты промежуточных шарниров, %1").arg(Q(u.edL.txt)));
}

long double TSupportsView::Length() const { return calccmbL->Value(); }

long double TSupportsView::Coordinate(bool isOpora) const { return Field(isOpora)->Value(); }

int TSupportsView::LeftFixing() const { return cbOporaLeft->currentIndex(); }

int TSupportsView::RightFixing() const { return cbOporaRight->currentIndex(); }

int TSupportsView::CurrentRow(bool isOpora) const { return List(isOpora)->currentRow(); }

QString TSupportsView::CurrentText(bool isOpora) const
{
    const QListWidgetItem* item = List(isOpora)->currentItem();
    return item ? item->text() : QString();
}

void TSupportsView::SelectRow(bool isOpora, int row) { List(isOpora)->setCurrentRow(row); }

void TSupportsView::SelectCoordinate(bool isOpora) { Field(isOpora)->selectAll(); }

void TSupportsView::FocusCoordinate(bool isOpora) { Field(isOpora)->setFocus(); }

}  // namespace beam
