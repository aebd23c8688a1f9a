#include "app/window/sectionview.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/text.h"
#include "app/window/widgets.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "design/steel.h"
#include "graphics/pictures.h"

namespace beam {

namespace {

QString GradeText(int grade)
{
    if (grade == kUserGrade) return Lf(Q(kUserGradeText));
    return Lf(Q(SteelGradeText(grade))).replace(u'\t', QStringLiteral("    "));
}

}  // namespace

TSectionView::TSectionView(QWidget* parent) : QScrollArea(parent)
{
    TCollapsePanel* params = NewPanel(QStringLiteral("Относительный прогиб, модуль упругости"));
    {
        auto* g = new QGridLayout(params->Body());
        btProgib = Button(QString(), QStringLiteral("Относительный прогиб"), params->Body());
        btE = Button(QString(), QStringLiteral("Модуль упругости E, МПа|Модуль упругости материала E, МПа"),
                     params->Body());
        g->addWidget(new QLabel(QStringLiteral("f / L"), params->Body()), 0, 0);
        g->addWidget(btProgib, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("E"), params->Body()), 1, 0);
        g->addWidget(btE, 1, 1);
    }
    TCollapsePanel* steel = NewPanel(QStringLiteral("Сталь"));
    {
        auto* g = new QGridLayout(steel->Body());
        cbSteel = new QComboBox(steel->Body());
        SetHint(cbSteel, QStringLiteral("Марка стали|Выберите марку стали по ГОСТ 27772-88"));
        for (const std::string& grade : SteelGradeNames()) cbSteel->addItem(Q(grade));
        stSteelTStenka = new QLabel(steel->Body());
        stSteelTStenka->setFrameShape(QFrame::StyledPanel);
        stSteelTStenka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetHint(stSteelTStenka,
                QStringLiteral("Ry|Расчётное сопротивление стали в зависимости от толщины стенки "
                               "профиля (см. Табл. 51* СНиП II-23-81*)"));
        // Room for the longest table of any grade: no line is cut off.
        int height = 0;
        for (int grade = 0; grade < static_cast<int>(SteelGradeNames().size()); ++grade) {
            stSteelTStenka->setText(GradeText(grade));
            height = std::max(height, stSteelTStenka->sizeHint().height());
        }
        stSteelTStenka->setMinimumHeight(height);
        stSteelTStenka->clear();
        labelRy = new QLabel(QStringLiteral("Ry, МПа"), steel->Body());
        calccmbRy = Field(QString(), steel->Body());
        calccmbRy->setText(QStringLiteral("230"));
        btSetRy = Button(QStringLiteral(">"), QStringLiteral("Установить"), steel->Body());
        btSetRy->setFixedWidth(28);
        g->addWidget(cbSteel, 0, 0);
        g->addWidget(stSteelTStenka, 0, 1, 3, 1);
        g->addWidget(labelRy, 1, 0);
        auto* ry = new QHBoxLayout;
        ry->addWidget(calccmbRy);
        ry->addWidget(btSetRy);
        g->addLayout(ry, 2, 0);
        g->setColumnStretch(1, 1);
        connect(cbSteel, &QComboBox::activated, this, &TSectionView::SteelChanged);
        connect(btSetRy, &QPushButton::clicked, this, &TSectionView::SetRyClicked);
    }
    TCollapsePanel* sort = NewPanel(QStringLiteral("Сортамент"));
    {
        auto* v = new QVBoxLayout(sort->Body());
        cbSortament = new QComboBox(sort->Body());
        cbSortament->setMaxVisibleItems(20);
        // A long catalogue name must not widen the tab beyond its pane.
        cbSortament->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cbSortament->setMinimumContentsLength(10);
        SetHint(cbSortament, QStringLiteral("Сортамент|Из этого сортамента будет произведён подбор профиля балки"));
        PanelSortHeader = new QLabel(QStringLiteral("Текущий сортамент"), sort->Body());
        PanelSortHeader->setAutoFillBackground(true);
        PanelSortHeader->setAlignment(Qt::AlignCenter);
        sgSortament = new QTableWidget(0, 7, sort->Body());
        sgSortament->verticalHeader()->hide();
        sgSortament->verticalHeader()->setDefaultSectionSize(16);
        sgSortament->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sgSortament->setSelectionBehavior(QAbstractItemView::SelectRows);
        sgSortament->setSelectionMode(QAbstractItemView::SingleSelection);
        sgSortament->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        // The tab fits the window at its designed height; the grid scrolls.
        sgSortament->setFixedHeight(150);
        SetHint(sgSortament, QStringLiteral("Сортамент|Текущий сортамент"));
        cbX2 = new QCheckBox(QStringLiteral("Спаренное сечение"), sort->Body());
        btNeedProfil =
            Button(QStringLiteral("Подобрать"),
                   QStringLiteral("Подобрать сечение|Подобрать сечение элемента из текущего сортамента"), sort->Body());
        btNeedProfil->setIcon(QIcon(Picture(u"NEED_PROFIL")));
        btUserElement = Button(QStringLiteral("Произвольный..."),
                               QStringLiteral("Произвольный элемент пользователя|Задать произвольные характеристики "
                                              "элемента"),
                               sort->Body());
        v->addWidget(cbSortament);
        v->addWidget(PanelSortHeader);
        v->addWidget(sgSortament);
        // The switch on a line of its own: with the two buttons beside it the
        // row is wider than the pane at its designed width.
        v->addWidget(cbX2);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(btUserElement);
        row->addWidget(btNeedProfil);
        v->addLayout(row);
        connect(cbSortament, &QComboBox::activated, this, &TSectionView::CatalogueChanged);
        connect(sgSortament, &QTableWidget::cellClicked, this, &TSectionView::ElementClicked);
        connect(cbX2, &QCheckBox::clicked, this, &TSectionView::PairedClicked);
        connect(btNeedProfil, &QPushButton::clicked, this, &TSectionView::SelectClicked);
    }
    StackPanels(this, {params, steel, sort});
    DarkenBackground(PanelSortHeader);
    sgSortament->setHorizontalHeaderLabels(
        QStringLiteral("№\nЭлемент\nq,кг/м\nJx,см4\nWx,см3\nSx,см3\ntст,мм").split(u'\n'));
    // The grade most beams are made of until the user chooses another.
    cbSteel->setCurrentIndex(1);
    ShowSteel(SteelGrade());
    connect(btProgib, &QPushButton::clicked, this, &TSectionView::DeflectionClicked);
    connect(btE, &QPushButton::clicked, this, &TSectionView::ModulusClicked);
    connect(btUserElement, &QPushButton::clicked, this, &TSectionView::UserElementClicked);
}

void TSectionView::ShowCatalogueNames(const std::vector<std::string>& names)
{
    cbSortament->clear();
    for (const std::string& n : names) cbSortament->addItem(Q(n));
}

void TSectionView::ShowGrid(const std::vector<std::vector<std::string>>& grid)
{
    const int rows = std::max(0, static_cast<int>(grid.size()) - 1);
    sgSortament->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 7; ++c)
            sgSortament->setItem(
                r, c, new QTableWidgetItem(Q(grid[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)])));
    // Every column as wide as its widest text, header included.
    sgSortament->resizeColumnsToContents();
    if (rows > 0) sgSortament->setCurrentCell(0, 0);
}

void TSectionView::ShowSteel(int grade)
{
    for (QWidget* w : std::initializer_list<QWidget*>{calccmbRy, labelRy, btSetRy}) w->setEnabled(grade == kUserGrade);
    stSteelTStenka->setText(GradeText(grade));
}

void TSectionView::ShowPaired(bool on) { cbX2->setChecked(on); }

void TSectionView::ShowDeflectionLimit(const QString& text) { btProgib->setText(text); }

void TSectionView::ShowModulus(const QString& text) { btE->setText(text); }

int TSectionView::Catalogue() const { return cbSortament->currentIndex(); }

int TSectionView::ElementRow() const { return sgSortament->currentRow(); }

void TSectionView::SelectElementRow(int row) { sgSortament->setCurrentCell(row, 0); }

int TSectionView::SteelGrade() const { return cbSteel->currentIndex(); }

long double TSectionView::UserRy() const { return calccmbRy->Value(); }

void TSectionView::FocusUserRy() { calccmbRy->setFocus(); }

void TSectionView::SelectCatalogue(int index) { cbSortament->setCurrentIndex(index); }

}  // namespace beam
