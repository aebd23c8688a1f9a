#include "app/mainform.h"

#include <algorithm>
#include <numeric>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QBitmap>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTime>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/datadirs.h"
#include "app/editfmqform.h"
#include "app/hints.h"
#include "app/loadinput.h"
#include "app/taskfile.h"
#include "controls/calculatorcombo.h"
#include "controls/collapsepanel.h"
#include "controls/iconhint.h"
#include "controls/imagem.h"
#include "controls/paintboxm.h"
#include "controls/trayicon.h"
#include "graphics/pictures.h"
#include "graphics/scheme_pictures.h"
#include "model/textfile.h"
#include "model/validation.h"

namespace beam {

namespace {

std::string S(const QString& s) { return s.toStdString(); }
// Message texts keep CR LF as the line break; the widgets want LF.
QString Lf(QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

const QColor kErrorColor(Qt::red);

// A list item that owns its scheme marker.
class TMarkerListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    ~TMarkerListItem() override { delete Marker.data(); }
    QPointer<TImageM> Marker;
};

// A load table row that owns the marker of its point force or moment.
class TLoadTreeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    ~TLoadTreeItem() override { delete Marker.data(); }
    QPointer<TImageM> Marker;
};

// The locale's long time format without its time-zone part.
QString ConsoleTime()
{
    QString fmt = QLocale().timeFormat(QLocale::LongFormat);
    fmt.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale().toString(QTime::currentTime(), fmt.trimmed());
}

void AppendStyled(QTextEdit* edit, const QString& text, bool bold, const QColor& color)
{
    QTextCursor c(edit->document());
    c.movePosition(QTextCursor::End);
    if (!edit->document()->isEmpty()) c.insertBlock();
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(color.isValid() ? color : edit->palette().color(QPalette::WindowText));
    c.setBlockCharFormat(f);
    c.insertText(Lf(text), f);
}

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    if (!hint.isEmpty()) SetHint(b, hint);
    return b;
}

TCalculatorCombo* Field(const QString& hint, QWidget* parent)
{
    auto* f = new TCalculatorCombo(parent);
    SetupProgramField(*f);
    if (!hint.isEmpty()) SetHint(f, hint);
    return f;
}

QToolButton* ToolButton(const char* picture, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setIcon(QIcon(Picture(QString::fromLatin1(picture))));
    b->setFixedSize(26, 26);
    SetHint(b, hint);
    return b;
}

// A picture of the scheme, white made transparent.
QPixmap SchemePixmap(const char* name) { return beam::SchemePixmap(QString::fromLatin1(name)); }

QComboBox* FixingList(QWidget* parent)
{
    auto* cb = new QComboBox(parent);
    cb->setIconSize(QSize(16, 16));
    for (int i = 0; i < 3; ++i) cb->addItem(QIcon(SchemePixmap(kFixingImageNames[i])), Q(FixingText(FixingOf(i))));
    return cb;
}

}  // namespace

TProgramEnv ProgramEnvFor(const QString& exePath, const QStringList& arguments)
{
    const QFileInfo exe(exePath);
    TProgramEnv env;
    env.ProgramDir = exe.absolutePath() + QLatin1Char('/');
    env.SettingsPath = Q(SettingsPathBeside(S(exe.absoluteFilePath())));
    if (!QFileInfo(exe.absolutePath()).isWritable()) {
        // An installed program's folder is read-only: keep the file with the user's settings.
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        env.SettingsPath = dir + QLatin1Char('/') + QFileInfo(env.SettingsPath).fileName();
    }
    env.SortamentDir = SortamentDirFor(exe.absolutePath());
    env.HelpPath = exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".chm");
    if (!arguments.isEmpty()) env.TaskFile = arguments.first();
    return env;
}

// ---- Creation -----------------------------------------------------------------

TMainForm::TMainForm(const TProgramEnv& env, TAnswerer& answerer, QWidget* parent)
    : QMainWindow(parent), FEnv(env), FAnswerer(answerer)
{
    FTask.U.decSep = SystemDecimalSeparator();
    FormCreate();
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, vleOptions, nullptr);
}

void TMainForm::FormCreate()
{
    QFont font = this->font();
    setFont(font);
    BuildMenu();
    BuildLeft();
    BuildRight();
    ConnectPainting();
    BuildStatusBar();
    WireFilesAndOptions();
    EditFMQForm = new TEditFMQForm(this);
    EditFMQForm->SetTask(&FTask);
    EditFMQForm->OnError = [this](const std::string& text) { ConS(Q(text), true, kErrorColor); };
    qApp->installEventFilter(this);

    // 2
    PageControl->setCurrentIndex(0);
    PageControlEpur->setCurrentIndex(PageControlEpur->count() - 1);
    // 3
    SetCaption();
    FSettings.LastData = S(FEnv.ProgramDir);
    FSettings.LastResult = S(FEnv.ProgramDir);
    calccmbOpora->setText(QStringLiteral("0"));
    calccmbSharnir->setText(QStringLiteral("0"));
    // 4
    resize(873, 700);
    ReadSettingsFile();
    // 5
    FillOptionGrid();
    RedrawEdIzm();
    SetCaption();
    // 6
    cbOporaLeft->setCurrentIndex(1);
    cbOporaRight->setCurrentIndex(1);
    FTask.LeftFix = FTask.RightFix = 1;
    cbSteel->setCurrentIndex(1);
    FSteelGrade = 1;
    // 7
    ValueHint = new TIconHintX(this);
    TrayIcon = new TTrayIcon(this);
    TrayIcon->SetTip(QString::fromUtf8(kProgramTitle));
    TrayIcon->SetIcon(QIcon(Picture(u"APP_ICON")));
    setWindowIcon(QIcon(Picture(u"APP_ICON")));
    {
        auto* tray = new QMenu(this);
        QAction* show = tray->addAction(QStringLiteral("&Показать окно"), this, &TMainForm::TrayIconClick);
        tray->setDefaultAction(show);
        tray->addAction(QStringLiteral("&Справка"));
        tray->addAction(QStringLiteral("&О программе"));
        tray->addSeparator();
        tray->addAction(QStringLiteral("&Выход"), this, &QWidget::close);
        TrayIcon->SetPopupMenu(tray);
        connect(TrayIcon, &TTrayIcon::OnClick, this, &TMainForm::TrayIconClick);
    }
    QApplication::setApplicationDisplayName(QString());
    // 8
    {
        const QStringList head =
            Lf(QStringLiteral("№\r\nЭлемент\r\nq,кг/м\r\nJx,см4\r\nWx,см3\r\nSx,см3\r\ntст,мм")).split(u'\n');
        sgSortament->setHorizontalHeaderLabels(head);
    }
    // 9
    FTask.Names = FTask.AppliedNames = {"Мой проект", "Мой объект", "Моя конструкция"};
    lbeBeamProject->setText(Q(FTask.Names.Project));
    lbeBeamObject->setText(Q(FTask.Names.Object));
    lbeBeamStructure->setText(Q(FTask.Names.Structure));
    btApplyBeamNotes->setEnabled(false);
    FTaskModified = false;
    // 10
    DarkenColours();
    // 11
    ConS(QStringLiteral("Параметры установлены\r\n"));
    ConS(QStringLiteral("Чтение сортаментов из каталога ..\\Sortament\\..."), true);
    LoadCatalogues();
    // 12
    FillOptionGrid();
    // 13
    RedrawEdIzm();
    RefreshLoadPictures();
    // Without a catalogue nothing has computed the beam yet.
    if (!FAnalysis.HasSolution() && FSortaments.empty()) RunExecuteOutResult();
}

void TMainForm::BuildMenu()
{
    QMenuBar* bar = menuBar();
    const auto action = [this](QMenu* menu, const QString& caption, const QKeySequence& key, const char* picture,
                               const QString& hint = QString()) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        if (picture) a->setIcon(QIcon(Picture(QString::fromLatin1(picture))));
        if (!hint.isEmpty()) SetHint(a, hint);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    mainMenuNew = action(file, QStringLiteral("&Новая задача"), QKeySequence(Qt::CTRL | Qt::Key_N), "MENU_NEW",
                         QStringLiteral("Новая задача|Установка новой длины балки с обнулением значений нагрузок и "
                                        "промежуточных опор"));
    mainMenuOpenData = action(file, QStringLiteral("&Открыть исходные данные"), QKeySequence(Qt::CTRL | Qt::Key_O),
                              "MENU_OPEN",
                              QStringLiteral("Открыть данные|Открыть ранее сохраненные данные из файла данных программы"));
    mainMenuSaveData = action(file, QStringLiteral("&Сохранить данные"), QKeySequence(Qt::CTRL | Qt::Key_S),
                              "MENU_SAVE", QStringLiteral("Сохранить исходные|Сохранить исходные данные в файле"));
    file->addSeparator();
    mainMenuSaveHTML = action(file, QStringLiteral("Сохранить отчет в &HTML"), QKeySequence(Qt::CTRL | Qt::Key_H),
                              "MENU_HTML", QStringLiteral("В HTML|Сохранить результаты расчёта в формате HTML"));
    mainMenuSavePDF = action(file, QStringLiteral("Сохранить отчет в &PDF"), QKeySequence(Qt::CTRL | Qt::Key_P),
                             "MENU_PDF");
    mainMenuWord = action(file, QStringLiteral("Экспорт в MS &Word"), QKeySequence(Qt::CTRL | Qt::Key_W), "MENU_WORD",
                          QStringLiteral("В MS Word|Передать результаты расчёта в Word"));
    file->addSeparator();
    mainMenuExit = action(file, QStringLiteral("&Выход"), QKeySequence(Qt::CTRL | Qt::Key_F4), "MENU_EXIT",
                          QStringLiteral("Выход|Закончить работу с программой"));

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    QMenu* show = view->addMenu(QStringLiteral("&Показывать"));
    const auto check = [&](const QString& caption, const QKeySequence& key, bool on) {
        QAction* a = action(show, caption, key, nullptr);
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    mainMenuFShow = check(QStringLiteral("Сосредоточенные силы"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    mainMenuMShow = check(QStringLiteral("Крутящие моменты"), QKeySequence(Qt::CTRL | Qt::Key_M), true);
    mainMenuQShow = check(QStringLiteral("Распределённые нагрузки"), QKeySequence(Qt::CTRL | Qt::Key_Q), true);
    mainMenuHatchShow = check(QStringLiteral("Штриховку в эпюрах"), QKeySequence(Qt::CTRL | Qt::Key_U), true);
    mainMenuReportShortLong = check(QStringLiteral("Коротко/Целиком"), QKeySequence(Qt::CTRL | Qt::Key_T), false);
    mainMenuHintShow = check(QStringLiteral("Значения эпюр в подсказке"), QKeySequence(Qt::CTRL | Qt::Key_J), false);
    view->addSeparator();
    mainMenuViewAll = action(view, QStringLiteral("&Вписать в окно"), QKeySequence(Qt::Key_F3), "ZOOM_ALL",
                             QStringLiteral("Вписать в окно|Показывает расчетную схему и эпюры целиком в рабочей области"));
    mainMenuOy1 = action(view, QStringLiteral("Перевернуть Oy"), QKeySequence(Qt::Key_F7), "AXIS_OY");

    QMenu* analise = bar->addMenu(QStringLiteral("Расчёт"));
    mainMenuNeedProfile = action(analise, QStringLiteral("Подобрать сечение"), QKeySequence(Qt::Key_F10), "NEED_PROFIL",
                                 QStringLiteral("Подобрать сечение|Подобрать сечение элемента из текущего сортамента"));
    mainMenuUserElement = action(analise, QStringLiteral("Произвольный элемент"), QKeySequence(), "TAB_MATERIAL",
                                 QStringLiteral("Произвольный элемент пользователя|Задать произвольные характеристики "
                                                "элемента"));
    QMenu* coeff = analise->addMenu(QStringLiteral("Параметры"));
    mainMenuProgib = action(coeff, QStringLiteral("Относительный прогиб"), QKeySequence(), nullptr);
    mainMenuE = action(coeff, QStringLiteral("Модуль упругости"), QKeySequence(), nullptr);
    mainMenugC = action(coeff, QStringLiteral("Условий работы"), QKeySequence(), nullptr);
    analise->addSeparator();
    mainMenuConvert = action(analise, QStringLiteral("&Конвертер величин"), QKeySequence(Qt::Key_F8), "CALC");

    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    mainMenuCallHelp = action(help, QStringLiteral("&Справка"), QKeySequence(Qt::Key_F1), "HELP",
                              QStringLiteral("Вызов справки по программе"));
    mainMenuShowHint = action(help, QStringLiteral("Подсказка дня..."), QKeySequence(Qt::ALT | Qt::Key_F1), "INFO",
                              QStringLiteral("Вызов окна \"Подсказка...\""));
    help->addSeparator();
    mainMenuAbout = action(help, QStringLiteral("&О программе"), QKeySequence(Qt::SHIFT | Qt::Key_F1), "APP_ICON",
                           QStringLiteral("О программе"));

    connect(mainMenuNew, &QAction::triggered, this, &TMainForm::NewExecute);
    connect(mainMenuExit, &QAction::triggered, this, &QWidget::close);
    connect(mainMenuNeedProfile, &QAction::triggered, this, &TMainForm::btNeedProfilClick);
}

TCollapsePanel* TMainForm::NewPanel(const QString& caption)
{
    auto* panel = new TCollapsePanel;
    panel->SetHeaderCaption(caption);
    panel->SetAutoSize(true);
    return panel;
}

QWidget* TMainForm::BuildTab(const QList<TCollapsePanel*>& panels)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(3);
    for (TCollapsePanel* p : panels) box->addWidget(p);
    box->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

void TMainForm::BuildLeft()
{
    // -- Task names and options
    TCollapsePanel* names = NewPanel(QStringLiteral("Название задачи"));
    {
        auto* g = new QGridLayout(names->Body());
        const auto nameField = [&](const QString& label, int row) {
            auto* e = new QLineEdit(names->Body());
            e->setMaxLength(100);
            g->addWidget(new QLabel(label, names->Body()), row, 0);
            g->addWidget(e, row, 1);
            connect(e, &QLineEdit::textEdited, this, &TMainForm::lbeBeamInfoChange);
            return e;
        };
        lbeBeamProject = nameField(QStringLiteral("Проект"), 0);
        lbeBeamObject = nameField(QStringLiteral("Объект"), 1);
        lbeBeamStructure = nameField(QStringLiteral("Конструкция"), 2);
        btApplyBeamNotes = Button(QStringLiteral("Применить"),
                                  QStringLiteral("Принять изменения|Принять введённые изменения"), names->Body());
        g->addWidget(btApplyBeamNotes, 3, 1, Qt::AlignRight);
        connect(btApplyBeamNotes, &QPushButton::clicked, this, &TMainForm::ApplyBeamNotes);
    }
    TCollapsePanel* options = NewPanel(QStringLiteral("Настройки программы"));
    {
        BuildOptionsPanel(options->Body());
    }
    tshOptions = BuildTab({names, options});

    // -- Length, fixings, supports, hinges
    TCollapsePanel* length = NewPanel(QStringLiteral("Длина балки, условия закрепления"));
    {
        auto* g = new QGridLayout(length->Body());
        calccmbL = Field(QStringLiteral("Длина балки|Изменение общей длины балки"), length->Body());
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
        connect(btChangeL, &QPushButton::clicked, this, &TMainForm::btChangeLClick);
        connect(cbOporaLeft, &QComboBox::activated, this, &TMainForm::cbOporaChange);
        connect(cbOporaRight, &QComboBox::activated, this, &TMainForm::cbOporaChange);
    }
    const auto listPanel = [this](const QString& caption, bool isOpora) {
        TCollapsePanel* p = NewPanel(caption);
        auto* g = new QGridLayout(p->Body());
        auto* label = new QLabel(p->Body());
        auto* field = Field(isOpora ? QStringLiteral("Привязка новой опоры|Привязка в текущих единицах измерения от "
                                                     "начала балки до новой опоры")
                                    : QStringLiteral("Привязка нового шарнира|Привязка в текущих единицах измерения от "
                                                     "начала балки до нового шарнира"),
                            p->Body());
        auto* button = new QPushButton(p->Body());
        button->setIcon(QIcon(Picture(isOpora ? u"OPORA" : u"SHARNIR")));
        button->setText(QStringLiteral("Установить"));
        SetHint(button, isOpora ? QStringLiteral("Установить новую опору|Установить новую промежуточную опору на балку")
                                : QStringLiteral("Установить новый шарнир|Установить новый промежуточный шарнир на "
                                                 "балку"));
        auto* list = new QListWidget(p->Body());
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setGridSize(QSize(100, 18));
        list->setFixedHeight(4 * 18 + 8);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        SetHint(list, isOpora ? QStringLiteral("Опоры|Список координат установленных промежуточных опор")
                              : QStringLiteral("Шарниры|Список координат установленных промежуточных шарниров"));
        const auto menuItem = [&](const QString& caption, const QKeySequence& key, auto handler) {
            auto* a = new QAction(caption, list);
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
            connect(a, &QAction::triggered, this, handler);
            list->addAction(a);
        };
        menuItem(QStringLiteral("&Редактировать"), QKeySequence(Qt::CTRL | Qt::Key_E),
                 [this, isOpora] { lbOporaOrSharnirDblClick(isOpora); });
        menuItem(QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D),
                 [this, isOpora] { DeleteOporaOrSharnir(isOpora); });
        menuItem(QStringLiteral("&Очистить таблицу"), QKeySequence(Qt::CTRL | Qt::Key_A),
                 [this, isOpora] { ClearAllOporaOrSharnir(isOpora); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, isOpora] { lbOporaOrSharnirDblClick(isOpora); });
        connect(button, &QPushButton::clicked, this, [this, isOpora] { btSetNewOporaOrSharnirClick(isOpora); });
        connect(field, &QLineEdit::returnPressed, this, [this, isOpora] { btSetNewOporaOrSharnirClick(isOpora); });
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
    tshOpora = BuildTab({length, opora, sharnir});

    // -- gC, own weight, load input, load table
    TCollapsePanel* gc = NewPanel(QStringLiteral("К-т условий работы, Собственный вес"));
    {
        auto* g = new QGridLayout(gc->Body());
        btgC = Button(QString(), QStringLiteral("Коэффициент условий работы"), gc->Body());
        cbWeightSelf = new QCheckBox(QStringLiteral("Учитывать собственный вес балки"), gc->Body());
        SetHint(cbWeightSelf, QStringLiteral("Учитывать собственный вес балки"));
        g->addWidget(new QLabel(QStringLiteral("γc"), gc->Body()), 0, 0);
        g->addWidget(btgC, 0, 1);
        g->addWidget(cbWeightSelf, 1, 0, 1, 2);
        connect(cbWeightSelf, &QCheckBox::clicked, this, [this](bool on) {
            FTask.SelfWeight = on;
            RunExecuteOutResult();
        });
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
            connect(rbNagr[k], &QRadioButton::clicked, this, &TMainForm::rgTypeNagrClick);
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
        connect(btSetValue, &QPushButton::clicked, this, &TMainForm::btSetValueNagrClick);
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
        g->addWidget(btSetValue, 5, 1);
        PanelNagrHeader = new QLabel(QStringLiteral("Список расчетных нагрузок"), input->Body());
        PanelNagrHeader->setAutoFillBackground(true);
        PanelNagrHeader->setAlignment(Qt::AlignCenter);
        g->addWidget(PanelNagrHeader, 6, 0, 1, 2);
        lvFMQ = new QTreeWidget(input->Body());
        lvFMQ->setColumnCount(3);
        lvFMQ->setHeaderLabels({QStringLiteral("Тип, значение"), QStringLiteral("Прив.к началу"),
                                QStringLiteral("Прив.к концу")});
        lvFMQ->setRootIsDecorated(false);
        lvFMQ->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lvFMQ->setMinimumHeight(150);
        lvFMQ->setColumnWidth(0, 130);
        lvFMQ->header()->setSectionsClickable(true);
        lvFMQ->setContextMenuPolicy(Qt::ActionsContextMenu);
        SetHint(lvFMQ, QStringLiteral("Таблица нагрузок|Для изменения - двойной клик на нагрузке или правая кнопка "
                                      "мыши"));
        const auto menuItem = [this](const QString& caption, const QKeySequence& key, auto handler) {
            auto* a = new QAction(caption, lvFMQ);
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
            connect(a, &QAction::triggered, this, handler);
            lvFMQ->addAction(a);
        };
        menuItem(QStringLiteral("&Редактировать"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { lvFMQDblClick(); });
        menuItem(QStringLiteral("&Удалить"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { pMenuNagruzkaDeleteClick(); });
        menuItem(QStringLiteral("&Очистить таблицу нагрузок"), QKeySequence(Qt::CTRL | Qt::Key_A),
                 [this] { pMenuNagruzkaClearAllClick(); });
        connect(lvFMQ, &QTreeWidget::itemDoubleClicked, this, [this] { lvFMQDblClick(); });
        connect(lvFMQ->header(), &QHeaderView::sectionClicked, this, &TMainForm::lvFMQColumnClick);
        g->addWidget(lvFMQ, 7, 0, 1, 2);
    }
    tshNagruzka = BuildTab({gc, input});

    // -- Deflection limit and E, steel, catalogue and section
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
        stSteelTStenka = new QLabel(steel->Body());
        stSteelTStenka->setFrameShape(QFrame::StyledPanel);
        stSteelTStenka->setMinimumHeight(4 * fontMetrics().height());
        SetHint(stSteelTStenka, QStringLiteral("Ry|Расчётное сопротивление стали в зависимости от толщины стенки "
                                               "профиля (см. Табл. 51* СНиП II-23-81*)"));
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
        FillSteelList();
        connect(cbSteel, &QComboBox::activated, this, &TMainForm::cbSteelChange);
        connect(btSetRy, &QPushButton::clicked, this, &TMainForm::btSetRyClick);
    }
    TCollapsePanel* sort = NewPanel(QStringLiteral("Сортамент"));
    {
        auto* v = new QVBoxLayout(sort->Body());
        cbSortament = new QComboBox(sort->Body());
        cbSortament->setMaxVisibleItems(20);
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
        sgSortament->setMinimumHeight(200);
        SetHint(sgSortament, QStringLiteral("Сортамент|Текущий сортамент"));
        cbX2 = new QCheckBox(QStringLiteral("Спаренное сечение"), sort->Body());
        btNeedProfil = Button(QStringLiteral("Подобрать"),
                              QStringLiteral("Подобрать сечение|Подобрать сечение элемента из текущего сортамента"),
                              sort->Body());
        btNeedProfil->setIcon(QIcon(Picture(u"NEED_PROFIL")));
        btUserElement = Button(QStringLiteral("Произвольный..."),
                               QStringLiteral("Произвольный элемент пользователя|Задать произвольные характеристики "
                                              "элемента"),
                               sort->Body());
        v->addWidget(cbSortament);
        v->addWidget(PanelSortHeader);
        v->addWidget(sgSortament);
        auto* row = new QHBoxLayout;
        row->addWidget(cbX2);
        row->addStretch(1);
        row->addWidget(btUserElement);
        row->addWidget(btNeedProfil);
        v->addLayout(row);
        connect(cbSortament, &QComboBox::activated, this, &TMainForm::cbSortamentChange);
        connect(sgSortament, &QTableWidget::cellClicked, this, &TMainForm::sgSortamentClick);
        connect(cbX2, &QCheckBox::clicked, this, &TMainForm::cbX2Click);
        connect(btNeedProfil, &QPushButton::clicked, this, &TMainForm::btNeedProfilClick);
    }
    tshMaterial = BuildTab({params, steel, sort});

    PageControl = new QTabWidget;
    PageControl->setIconSize(QSize(20, 20));
    PageControl->addTab(tshOptions, QIcon(Picture(u"TAB_OPTIONS")), QString());
    PageControl->addTab(tshOpora, QIcon(Picture(u"TAB_OPORA")), QString());
    PageControl->addTab(tshNagruzka, QIcon(Picture(u"TAB_NAGRUZKA")), QString());
    PageControl->addTab(tshMaterial, QIcon(Picture(u"TAB_MATERIAL")), QString());
    PageControl->setTabToolTip(0, QStringLiteral("Название задачи, настройки программы"));
    PageControl->setTabToolTip(1, QStringLiteral("Длина балки, опоры и шарниры"));
    PageControl->setTabToolTip(2, QStringLiteral("Нагрузки"));
    PageControl->setTabToolTip(3, QStringLiteral("Материал и сечение"));
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 40px; min-height: 26px; }"));
    PageControl->setStatusTip(QStringLiteral("Циклическое переключение между вкладками по F4"));
    PageControl->setMinimumWidth(288);
    PageControl->setMaximumWidth(600);
}

void TMainForm::BuildRight()
{
    // Scheme region
    auto* top = new QWidget;
    auto* topBox = new QHBoxLayout(top);
    topBox->setContentsMargins(0, 0, 0, 0);
    topBox->setSpacing(0);
    PanelLeft = new QFrame(top);
    PanelLeft->setFixedWidth(30);
    PanelLeft->setAutoFillBackground(true);
    auto* tools = new QVBoxLayout(PanelLeft);
    tools->setContentsMargins(2, 2, 2, 2);
    btOYAxis = ToolButton("AXIS_OY", QStringLiteral("Изменить направление оси Y (F7)|Изменить направление вертикальной "
                                                    "оси приложения нагрузок на балку"),
                          PanelLeft);
    btOYAxis->setText(QStringLiteral("Oy"));
    btHintShow = ToolButton("HINT_SHOW", QStringLiteral("Значения эпюр на всплывающей подсказке|Отображает значения эпюр "
                                                        "во всплывающей подсказке (или средняя кнопка мыши на эпюре)"),
                            PanelLeft);
    btZoomAll = ToolButton("ZOOM_ALL", QStringLiteral("Вписать в окно|Показывает расчетную схему и эпюры целиком в "
                                                      "рабочей области"),
                           PanelLeft);
    btZoomAll->setCheckable(false);
    btShowAllEpur = ToolButton("ALL_EPUR", QStringLiteral("Все эпюры|Показать все эпюры в отдельном окне"), PanelLeft);
    for (QToolButton* b : {btOYAxis, btHintShow, btZoomAll, btShowAllEpur}) tools->addWidget(b);
    tools->addStretch(1);

    auto* scheme = new QWidget(top);
    auto* schemeBox = new QVBoxLayout(scheme);
    schemeBox->setContentsMargins(0, 0, 0, 0);
    schemeBox->setSpacing(0);
    trbrHor = new QSlider(Qt::Horizontal, scheme);
    trbrHor->setRange(300, 10000);
    trbrHor->setPageStep(100);
    trbrHor->setTickInterval(200);
    trbrHor->setTickPosition(QSlider::TicksBelow);
    trbrHor->setValue(300);
    scrlboxBeam = new QScrollArea(scheme);
    scrlboxBeam->setWidgetResizable(true);
    scrlboxBeam->setBackgroundRole(QPalette::Base);
    pbBeam = new TPaintBoxM;
    pbBeam->setMinimumWidth(300);
    scrlboxBeam->setWidget(pbBeam);
    schemeBox->addWidget(trbrHor);
    schemeBox->addWidget(scrlboxBeam, 1);
    topBox->addWidget(PanelLeft);
    topBox->addWidget(scheme, 1);
    top->setMinimumHeight(100);

    // Diagrams and report
    auto* bottom = new QWidget;
    auto* bottomBox = new QHBoxLayout(bottom);
    bottomBox->setContentsMargins(0, 0, 0, 0);
    trbrEpurScaleY = new QSlider(Qt::Vertical, bottom);
    trbrEpurScaleY->setRange(5, 30);
    trbrEpurScaleY->setValue(10);
    trbrEpurScaleY->setEnabled(false);
    PageControlEpur = new QTabWidget(bottom);
    PageControlEpur->setStatusTip(QStringLiteral("Циклическое переключение между эпюрами по F5"));
    const QString titles[kEpurCount] = {
        QStringLiteral("Прогиб &P"), QStringLiteral("Угол &U"), QStringLiteral("Момент &М"),
        QStringLiteral("Сила &Q"), QStringLiteral("Нормальное напр. &N"), QStringLiteral("Касательное напр. &K"),
        QStringLiteral("Результирующее напр. &S")};
    for (int i = 0; i < kEpurCount; ++i) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setBackgroundRole(QPalette::Base);
        pbEpur[i] = new TPaintBoxM;
        scroll->setWidget(pbEpur[i]);
        PageControlEpur->addTab(scroll, titles[i]);
    }
    auto* report = new QWidget;
    auto* reportBox = new QGridLayout(report);
    reportBox->setContentsMargins(0, 0, 0, 0);
    labelWarn = new QLabel(QStringLiteral("Установите новое значение опции..."), report);
    labelWarn->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 16px;"));
    labelWarn->setAlignment(Qt::AlignCenter);
    reResult = new QTextEdit(report);
    reResult->setReadOnly(true);
    // The name lines of the report line up after their tab.
    QFont bold = reResult->font();
    bold.setBold(true);
    reResult->setTabStopDistance(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Конструкция:  ")));
    reportBox->addWidget(labelWarn, 0, 0);
    reportBox->addWidget(reResult, 0, 0);
    PageControlEpur->addTab(report, QStringLiteral("&Отчет"));
    connect(PageControlEpur, &QTabWidget::currentChanged, this,
            [this](int index) { trbrEpurScaleY->setEnabled(index < PageControlEpur->count() - 1); });
    bottomBox->addWidget(trbrEpurScaleY);
    bottomBox->addWidget(PageControlEpur, 1);

    SplitterHor = new QSplitter(Qt::Vertical);
    SplitterHor->setHandleWidth(7);
    SplitterHor->addWidget(top);
    SplitterHor->addWidget(bottom);
    SplitterHor->setChildrenCollapsible(false);
    SplitterHor->setSizes({200, 400});
    SplitterHor->setStretchFactor(1, 1);

    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->setHandleWidth(8);
    Splitter->addWidget(PageControl);
    Splitter->addWidget(SplitterHor);
    Splitter->setChildrenCollapsible(false);
    Splitter->setSizes({371, 500});
    Splitter->setStretchFactor(1, 1);

    reConsole = new QTextEdit;
    reConsole->setReadOnly(true);
    reConsole->setAcceptRichText(false);
    reConsole->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = reConsole->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    reConsole->setPalette(pal);
    reConsole->setMinimumHeight(40);

    SplitterDown = new QSplitter(Qt::Vertical);
    SplitterDown->setHandleWidth(8);
    SplitterDown->addWidget(Splitter);
    SplitterDown->addWidget(reConsole);
    SplitterDown->setChildrenCollapsible(false);
    SplitterDown->setSizes({560, 103});
    SplitterDown->setStretchFactor(0, 1);
    setCentralWidget(SplitterDown);
}

void TMainForm::BuildStatusBar()
{
    const int widths[9] = {21, 85, 110, 90, 90, 85, 90, 60, 0};
    for (int i = 0; i < 9; ++i) {
        stBarPanel[i] = new QLabel;
        stBarPanel[i]->setFrameShape(QFrame::Panel);
        stBarPanel[i]->setFrameShadow(QFrame::Sunken);
        if (widths[i]) stBarPanel[i]->setFixedWidth(widths[i]);
        statusBar()->addWidget(stBarPanel[i], i == 8 ? 1 : 0);
    }
    stBarPanel[0]->setAlignment(Qt::AlignCenter);
    statusBar()->setFixedHeight(21 + 2);
    SetStatusOK(false);
}

void TMainForm::DarkenColours()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PanelNagrHeader, PanelSortHeader, SplitterHor, Splitter,
                                                      SplitterDown, PanelLeft}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Darker(pal.color(QPalette::Window), 30));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

// ---- Settings -------------------------------------------------------------------

void TMainForm::ReadSettingsFile()
{
    MessageLog log;
    ReadSettings(S(FEnv.SettingsPath), FSettings, FTask.U.decSep, log);
    ConsLog(log);
    if (FSettings.Width > 0 && FSettings.Height > 0) resize(FSettings.Width, FSettings.Height);
    if (FSettings.Left >= 0 && FSettings.Top >= 0) {
        move(FSettings.Left, FSettings.Top);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    ApplyOptionsToUnits();
}

void TMainForm::ApplyOptionsToUnits()
{
    FTask.U.edS = ForceUnit(FSettings.edS);
    FTask.U.edL = LengthUnit(FSettings.edL);
    FTask.U.fmt = FSettings.fmt;
    FTask.FSgn = FSettings.FSgn;
    FTask.gC = FSettings.gC;
    FTask.Progib = FSettings.Progib;
    FTask.E = FSettings.E;
}

bool TMainForm::WriteSettingsFile()
{
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    FSettings.Left = g.x();
    FSettings.Top = g.y();
    FSettings.Width = g.width();
    FSettings.Height = g.height();
    FSettings.edS = FTask.U.edS.txt;
    FSettings.edL = FTask.U.edL.txt;
    FSettings.fmt = FTask.U.fmt;
    FSettings.FSgn = FTask.FSgn;
    FSettings.gC = FTask.gC;
    FSettings.Progib = FTask.Progib;
    FSettings.E = FTask.E;
    std::string error;
    return WriteSettings(S(FEnv.SettingsPath), FSettings, FTask.U.decSep, error);
}

// ---- Shell ----------------------------------------------------------------------

void TMainForm::SetCaption()
{
    setWindowTitle(QStringLiteral("%1 - %2 \"%3\"")
                       .arg(QString::fromUtf8(kProgramTitle), QString::fromUtf8(kDataVersion), FDataFileName));
}

void TMainForm::ConS(const QString& msg, bool bold, const QColor& color)
{
    AppendStyled(reConsole, QLatin1Char('[') + ConsoleTime() + QStringLiteral("] - ") + msg, bold, color);
    reConsole->verticalScrollBar()->setValue(reConsole->verticalScrollBar()->maximum());
}

void TMainForm::ConsLog(const MessageLog& log)
{
    for (const Message& m : log)
        ConS(Q(m.Text), m.Style != MsgStyle::Normal, m.Style == MsgStyle::Error ? kErrorColor : QColor());
}

void TMainForm::ConsError(const std::exception& e) { ConS(QStringLiteral("Ошибка! ") + Q(e.what()), true, kErrorColor); }

void TMainForm::Res(const QString& msg, bool bold, const QColor& color) { AppendStyled(reResult, msg, bold, color); }

QMessageBox::StandardButton TMainForm::Ask(QMessageBox::Icon icon, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    return FAnswerer.Ask(this, icon, Lf(text), buttons, defaultButton);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FActivated) QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::FormActivate()
{
    if (FActivated) return;
    FActivated = true;
    FStarting = false;
    cbSteelChange();
    if (!FEnv.TaskFile.isEmpty()) LoadDataFile(FEnv.TaskFile);
    if (FSettings.IsShowHint && ShowTipOfDay) ShowTipOfDay();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (FTaskModified) {
        const auto answer = Ask(QMessageBox::Warning, QStringLiteral("Сохранить исходные данные?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            event->ignore();
            return;
        }
        // A save that was cancelled or failed keeps the window and the task.
        if (answer == QMessageBox::Yes && !SaveDataExecute()) {
            event->ignore();
            return;
        }
    }
    if (!WriteSettingsFile()) {
        event->accept();
        QCoreApplication::exit(1);
        return;
    }
    event->accept();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised: the window leaves the taskbar for the notification area.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TTrayIcon::Available()) {
        TrayIcon->Show();
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
}

void TMainForm::TrayIconClick()
{
    if (EditFMQForm->isVisible()) EditFMQForm->reject();
    showNormal();
    activateWindow();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    reConsole->viewport()->update();
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        stBarPanel[8]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees these keys before any of its controls.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && FormKeyDown(key->key())) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F4:
        PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count());
        return true;
    case Qt::Key_F5: {
        const int i = PageControlEpur->currentIndex();
        PageControlEpur->setCurrentIndex(i >= PageControlEpur->count() - 2 ? 0 : i + 1);
        return true;
    }
    case Qt::Key_F6:
        PageControlEpur->setCurrentIndex(PageControlEpur->count() - 1);
        return true;
    default:
        return false;
    }
}

void TMainForm::SetPanelText(int panel, const QString& text)
{
    static const int designed[9] = {21, 85, 110, 90, 90, 85, 90, 60, 0};
    QLabel* label = stBarPanel[panel];
    label->setText(text);
    // The designed widths suit an 8 pt font; a larger desktop font widens the panel.
    if (designed[panel])
        label->setFixedWidth(std::max(designed[panel], label->fontMetrics().horizontalAdvance(text) + 10));
}

void TMainForm::SetStatusOK(bool ok)
{
    FSectionOK = ok;
    stBarPanel[0]->setPixmap(Picture(ok ? u"STB_OK" : u"STB_NO"));
}

void TMainForm::SetGCCaption()
{
    btgC->setText(QStringLiteral("= ") + Q(FormatFloat("%1.2f", FTask.gC.Value(), FTask.U.decSep)));
    SetPanelText(7, QStringLiteral("Yc ") + btgC->text());
}

void TMainForm::SetPCaption()
{
    btProgib->setText(QStringLiteral("= L / %1 %2").arg(FTask.Progib).arg(Q(FTask.U.edL.txt)));
    SetPanelText(5, QStringLiteral("P ") + btProgib->text());
}

void TMainForm::SetECaption()
{
    btE->setText(QStringLiteral("= %1МПа").arg(FTask.E));
    SetPanelText(4, QStringLiteral("E ") + btE->text());
}

void TMainForm::SetLoadPicture(TImageM* marker) const
{
    const bool positive = FTask.FSgn * marker->Value() > 0;
    const char* name = marker->Img() == TImg::iForce ? (positive ? "F_UP" : "F_DOWN") : (positive ? "M_CW" : "M_CCW");
    marker->setProperty("PictureName", QString::fromLatin1(name));
    marker->SetPicture(SchemePixmap(name));
}

void TMainForm::RefreshLoadPictures()
{
    btOYAxis->setChecked(FTask.FSgn < 0);
    const QPixmap axis = SchemePixmap(FTask.FSgn > 0 ? "F_UP" : "F_DOWN");
    btOYAxis->setIcon(axis.isNull() ? QIcon(Picture(u"AXIS_OY")) : QIcon(axis));
    for (int i = 0; i < lvFMQ->topLevelItemCount(); ++i)
        if (TImageM* m = LoadMarker(i)) SetLoadPicture(m);
}

void TMainForm::RunExecuteOutResult()
{
    MessageLog log;
    FAnalysis.RunExecute(FTask, log);
    ConsLog(log);
    OutResult();
    LayoutPaintBoxes();
}

// ---- Markers and lists ------------------------------------------------------------

TImageM* TMainForm::NewMarker(int img, std::int32_t coord, long double value)
{
    auto* m = new TImageM(pbBeam);
    m->SetImg(static_cast<TImg>(img));
    m->SetCoord(coord);
    m->SetValue(value);
    if (m->Img() == TImg::iForce || m->Img() == TImg::iMoment) SetLoadPicture(m);
    // Placed and shown by the scheme drawing.
    m->hide();
    return m;
}

QListWidget* TMainForm::ListOf(bool isOpora) const { return isOpora ? lbOpora : lbSharnir; }

std::vector<std::string>& TMainForm::TaskListOf(bool isOpora) { return isOpora ? FTask.Supports : FTask.Hinges; }

TImageM* TMainForm::OporaMarker(bool isOpora, int row) const
{
    auto* item = dynamic_cast<TMarkerListItem*>(ListOf(isOpora)->item(row));
    return item ? item->Marker.data() : nullptr;
}

TImageM* TMainForm::LoadMarker(int row) const
{
    auto* item = dynamic_cast<TLoadTreeItem*>(lvFMQ->topLevelItem(row));
    return item ? item->Marker.data() : nullptr;
}

void TMainForm::AddItemOporaOrSharnirLB(bool isOpora, std::int32_t x)
{
    std::vector<std::string>& list = TaskListOf(isOpora);
    const std::string text = FTask.U.MMToStr(x);
    const int row = static_cast<int>(std::upper_bound(list.begin(), list.end(), text) - list.begin());
    InsertSorted(list, text);
    auto* item = new TMarkerListItem(Q(text));
    item->Marker = NewMarker(static_cast<int>(isOpora ? TImg::iOpora : TImg::iSharnir), x, 0);
    ListOf(isOpora)->insertItem(row, item);
}

void TMainForm::RemoveOporaOrSharnirAt(bool isOpora, int row)
{
    std::vector<std::string>& list = TaskListOf(isOpora);
    list.erase(list.begin() + row);
    delete ListOf(isOpora)->takeItem(row);
}

void TMainForm::ShowLoadRow(int row)
{
    const LoadRow& r = FTask.Loads[static_cast<std::size_t>(row)];
    QTreeWidgetItem* item = lvFMQ->topLevelItem(row);
    item->setIcon(0, QIcon(Picture(QString::fromLatin1(LoadKindPicture(r.ImageIndex)))));
    item->setText(0, Q(r.Caption));
    for (int c = 0; c < 2; ++c)
        item->setText(c + 1, c < static_cast<int>(r.SubItems.size()) ? Q(r.SubItems[static_cast<std::size_t>(c)]) : QString());
}

void TMainForm::AppendLoadRow(const LoadRow& row, TImageM* marker)
{
    if (&row != &FTask.Loads.back()) FTask.Loads.push_back(row);
    auto* item = new TLoadTreeItem;
    item->Marker = marker;
    lvFMQ->addTopLevelItem(item);
    ShowLoadRow(lvFMQ->topLevelItemCount() - 1);
}

void TMainForm::RemoveLoadAt(int row)
{
    FTask.Loads.erase(FTask.Loads.begin() + row);
    delete lvFMQ->takeTopLevelItem(row);
}

void TMainForm::ClearAllNagr()
{
    FTask.Loads.clear();
    lvFMQ->clear();
}

long double TMainForm::MarkerValue(int kind, long double fieldValue) const
{
    const Units& u = FTask.U;
    return kind == 0 ? fieldValue / u.edS.val : fieldValue / (u.edS.val * u.edL.val) / 1000;
}

std::int32_t TMainForm::FieldToMM(const TCalculatorCombo* field) const
{
    return FTask.U.LenToMM(Currency::FromValue(field->Value()));
}

// Puts the lists and the load table back in line with the task, with new markers.
void TMainForm::RebuildListsFromTask()
{
    const Units& u = FTask.U;
    for (bool isOpora : {true, false}) {
        const std::vector<std::string> items = TaskListOf(isOpora);
        ListOf(isOpora)->clear();
        TaskListOf(isOpora).clear();
        for (const std::string& s : items) {
            std::int32_t mm = 0;
            try {
                mm = u.CoordToMM(s);
            } catch (const std::exception&) {
            }
            TaskListOf(isOpora).push_back(s);
            auto* item = new TMarkerListItem(Q(s));
            item->Marker = NewMarker(static_cast<int>(isOpora ? TImg::iOpora : TImg::iSharnir), mm, 0);
            ListOf(isOpora)->addItem(item);
        }
    }
    lvFMQ->clear();
    for (const LoadRow& r : FTask.Loads) {
        TImageM* marker = nullptr;
        if (r.ImageIndex == 0 || r.ImageIndex == 1) {
            long double value = 0;
            std::int32_t mm = 0;
            try {
                value = MarkerValue(r.ImageIndex, u.ValueOf(r.Caption));
                mm = r.SubItems.empty() ? 0 : u.CoordToMM(r.SubItems[0]);
            } catch (const std::exception&) {
            }
            marker = NewMarker(static_cast<int>(r.ImageIndex == 0 ? TImg::iForce : TImg::iMoment), mm, value);
        }
        auto* item = new TLoadTreeItem;
        item->Marker = marker;
        lvFMQ->addTopLevelItem(item);
        ShowLoadRow(lvFMQ->topLevelItemCount() - 1);
    }
}

// ---- Editing commands ----------------------------------------------------------------

void TMainForm::NewExecute()
{
    const Units& u = FTask.U;
    QString value = Q(u.MMToStr(FTask.L));
    const QString prompt = QStringLiteral("Введите длину балки L, %1\r\n\r\nБудут удалены все нагрузки,\r\n"
                                          "промежуточные опоры и шарниры!")
                               .arg(Q(u.edL.txt));
    if (!FAnswerer.InputQuery(this, QStringLiteral("Новая задача"), Lf(prompt), value)) return;
    std::int32_t mm = 0;
    try {
        mm = u.LenToMM(StrToCurr(u.FixDecSep(S(value)), u.decSep));
    } catch (const std::exception& e) {
        ConsError(e);
        return;
    }
    const std::string limit = u.CheckBeamLength(mm);
    if (!limit.empty()) {
        ConS(QStringLiteral("Ошибка! ") + Q(limit), true, kErrorColor);
        return;
    }
    FTask.L = mm;
    FTask.LeftFix = FTask.RightFix = 1;
    cbOporaLeft->setCurrentIndex(1);
    cbOporaRight->setCurrentIndex(1);
    ConS(QStringLiteral("Длина балки установлена равной %1 %2. Очищены таблицы нагрузок, координат промежуточных опор и "
                        "шарниров.")
             .arg(Q(u.MMToStr(mm)), Q(u.edL.txt)),
         true);
    FTask.SelfWeight = false;
    cbWeightSelf->setChecked(false);
    RedrawEdIzm();
    FTaskModified = false;
    FDataFileName = QStringLiteral("none");
    SetCaption();
    ClearAllNagr();
    for (bool isOpora : {true, false})
        for (int row = ListOf(isOpora)->count() - 1; row >= 0; --row) RemoveOporaOrSharnirAt(isOpora, row);
    RunExecuteOutResult();
}

void TMainForm::btChangeLClick()
{
    try {
        const Units& u = FTask.U;
        const std::int32_t a = FieldToMM(calccmbL);
        const std::string limit = u.CheckBeamLength(a);
        if (!limit.empty()) {
            ConS(QStringLiteral("Ошибка! ") + Q(limit), true, kErrorColor);
            return;
        }
        const auto fallsOff = [&](const LoadRow& r) {
            const std::int32_t b = u.CoordToMM(r.SubItems.at(0));
            return b > a || (b == a && r.ImageIndex >= 2);
        };
        const auto countFrom = [&](const std::vector<std::string>& list) {
            return static_cast<int>(std::count_if(list.begin(), list.end(),
                                                  [&](const std::string& s) { return u.CoordToMM(s) >= a; }));
        };
        const int loads = static_cast<int>(std::count_if(FTask.Loads.begin(), FTask.Loads.end(), fallsOff));
        const int supports = countFrom(FTask.Supports);
        const int hinges = countFrom(FTask.Hinges);
        if (loads + supports + hinges > 0) {
            const QString text =
                QStringLiteral("Будет произведено изменение длины балки\r\nс %1 %2 до %3 %4\r\nпутём усечения её правой "
                               "части.\r\n\r\n%5 нагрузок, %6 промежуточных опор\r\nи %7 шарниров\r\nне попадает на "
                               "новую балку!\r\n\r\nУдалить эти нагрузки, опоры и шарниры?")
                    .arg(Q(u.MMToStr(FTask.L)), Q(u.edL.txt), Q(u.MMToStr(a)), Q(u.edL.txt))
                    .arg(loads)
                    .arg(supports)
                    .arg(hinges);
            if (Ask(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) !=
                QMessageBox::Ok)
                return;
        }
        for (int row = static_cast<int>(FTask.Loads.size()) - 1; row >= 0; --row) {
            LoadRow& r = FTask.Loads[static_cast<std::size_t>(row)];
            if (fallsOff(r)) {
                RemoveLoadAt(row);
            } else if (r.ImageIndex >= 2 && r.SubItems.size() > 1 && u.CoordToMM(r.SubItems[1]) > a) {
                r.SubItems[1] = u.MMToStr(a);
                ShowLoadRow(row);
            }
        }
        for (bool isOpora : {true, false}) {
            const std::vector<std::string>& list = TaskListOf(isOpora);
            for (int row = static_cast<int>(list.size()) - 1; row >= 0; --row)
                if (u.CoordToMM(list[static_cast<std::size_t>(row)]) >= a) RemoveOporaOrSharnirAt(isOpora, row);
        }
        FTask.L = a;
        RedrawEdIzm();
        RunExecuteOutResult();
        FTaskModified = true;
    } catch (const std::exception& e) {
        ConsError(e);
    }
}

void TMainForm::cbOporaChange()
{
    FTask.LeftFix = cbOporaLeft->currentIndex();
    FTask.RightFix = cbOporaRight->currentIndex();
    FTaskModified = true;
    RunExecuteOutResult();
}

void TMainForm::btSetNewOporaOrSharnirClick(bool isOpora)
{
    TCalculatorCombo* field = isOpora ? calccmbOpora : calccmbSharnir;
    field->selectAll();
    try {
        MessageLog log;
        const std::int32_t x = CheckOporaOrSharnir(FTask, FieldToMM(field), isOpora, log);
        ConsLog(log);
        if (x >= 0) {
            AddItemOporaOrSharnirLB(isOpora, x);
            RunExecuteOutResult();
            FTaskModified = true;
        }
    } catch (const std::exception& e) {
        ConsError(e);
    }
    field->setFocus();
}

void TMainForm::lbOporaOrSharnirDblClick(bool isOpora)
{
    QListWidget* list = ListOf(isOpora);
    const int row = list->currentRow();
    if (row < 0) return;
    const Units& u = FTask.U;
    const QString old = list->item(row)->text();
    QString value = old;
    if (!FAnswerer.InputQuery(this, QStringLiteral("Привязка опоры/шарнира"),
                              Lf(QStringLiteral("Введите новую привязку промежуточной опоры/шарнира\r\nот начала "
                                                "балки, ")) +
                                  Q(u.edL.txt),
                              value) ||
        value == old)
        return;
    std::int32_t mm = 0;
    try {
        mm = u.LenToMM(StrToCurr(u.FixDecSep(S(value)), u.decSep));
    } catch (const std::exception& e) {
        Ask(QMessageBox::Critical, Q(e.what()), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    MessageLog log;
    const std::int32_t x = CheckOporaOrSharnir(FTask, mm, isOpora, log);
    ConsLog(log);
    if (x < 0) return;
    std::vector<std::string>& items = TaskListOf(isOpora);
    items.erase(items.begin() + row);
    const std::string text = u.MMToStr(x);
    const int newRow = static_cast<int>(std::upper_bound(items.begin(), items.end(), text) - items.begin());
    InsertSorted(items, text);
    QListWidgetItem* item = list->takeItem(row);
    item->setText(Q(text));
    list->insertItem(newRow, item);
    list->setCurrentRow(newRow);
    if (TImageM* m = OporaMarker(isOpora, newRow)) m->SetCoord(x);
    RunExecuteOutResult();
}

void TMainForm::DeleteOporaOrSharnir(bool isOpora)
{
    const int row = ListOf(isOpora)->currentRow();
    if (row < 0) return;
    RemoveOporaOrSharnirAt(isOpora, row);
    RunExecuteOutResult();
}

void TMainForm::ClearAllOporaOrSharnir(bool isOpora)
{
    QListWidget* list = ListOf(isOpora);
    if (list->count() == 0) return;
    const QString question = isOpora ? QStringLiteral("Удалить все промежуточные опоры?")
                                     : QStringLiteral("Удалить все промежуточные шарниры?");
    if (Ask(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    for (int row = list->count() - 1; row >= 0; --row) RemoveOporaOrSharnirAt(isOpora, row);
    RunExecuteOutResult();
}

void TMainForm::rgTypeNagrClick()
{
    int kind = 0;
    for (int k = 0; k < 4; ++k)
        if (rbNagr[k]->isChecked()) kind = k;
    for (TCalculatorCombo* f : {calccmbValueN, calccmbValueK, calccmbBegin, calccmbEnd}) f->setText(QStringLiteral("0"));
    imgNagruzka->setPixmap(Picture(QString::fromLatin1(LoadKindPicture(kind))).scaled(32, 32));
    const TLoadInputLabels l = LoadInputLabels(static_cast<TNagrType>(kind), FTask.U);
    labelValueN->setText(Q(l.ValueN));
    labelValueK->setText(Q(l.ValueK));
    labelBegin->setText(Q(l.Begin));
    labelEnd->setText(Q(l.End));
    calccmbValueK->setEnabled(l.ValueKEnabled);
    calccmbEnd->setEnabled(l.EndEnabled);
}

void TMainForm::btSetValueNagrClick()
{
    try {
        const Units& u = FTask.U;
        int kind = 0;
        for (int k = 0; k < 4; ++k)
            if (rbNagr[k]->isChecked()) kind = k;
        const long double fieldN = calccmbValueN->Value();
        const long double fieldK = calccmbValueK->Value();
        const long double valueN = u.ForceToKN(fieldN);
        const long double valueK = u.ForceToKN(fieldK);
        const std::int32_t snapN = FieldToMM(calccmbBegin);
        const std::int32_t snapK = FieldToMM(calccmbEnd);
        const std::string reason = CheckNagr(FTask.L, static_cast<TNagrType>(kind), valueN, valueK, snapN, snapK);
        if (!reason.empty()) {
            ConS(QStringLiteral("Ошибка! ") + Q(reason), true, kErrorColor);
            return;
        }
        AddLoad(FTask, static_cast<TNagrType>(kind), fieldN, fieldK, snapN, snapK);
        TImageM* marker = nullptr;
        if (kind <= 1)
            marker = NewMarker(static_cast<int>(kind == 0 ? TImg::iForce : TImg::iMoment), snapN,
                               MarkerValue(kind, fieldN));
        AppendLoadRow(FTask.Loads.back(), marker);
        calccmbValueN->setFocus();
        FTaskModified = true;
        RunExecuteOutResult();
    } catch (const std::exception& e) {
        ConsError(e);
    }
}

void TMainForm::lvFMQDblClick()
{
    QTreeWidgetItem* current = lvFMQ->currentItem();
    if (!current || !current->isSelected()) return;
    const int row = lvFMQ->indexOfTopLevelItem(current);
    LoadRow& r = FTask.Loads[static_cast<std::size_t>(row)];
    const Units& u = FTask.U;
    const int kind = r.ImageIndex;
    EditFMQForm->SetKind(kind);
    if (kind == 3) {
        const auto [a, b] = u.SplitPair(r.Caption);
        EditFMQForm->calccmbValueN->setText(Q(FormatGeneral(a, u.decSep)));
        EditFMQForm->calccmbValueK->setText(Q(FormatGeneral(b, u.decSep)));
    } else {
        EditFMQForm->calccmbValueN->setText(Q(r.Caption));
        EditFMQForm->calccmbValueK->setText(QStringLiteral("0"));
    }
    EditFMQForm->calccmbBegin->setText(Q(r.SubItems.size() > 0 ? r.SubItems[0] : std::string("0")));
    EditFMQForm->calccmbEnd->setText(Q(r.SubItems.size() > 1 ? r.SubItems[1] : std::string("0")));
    EditFMQForm->setResult(QDialog::Rejected);
    if (FAnswerer.Exec(*EditFMQForm) == QDialog::Accepted) {
        try {
            FTaskModified = true;
            const long double valueN = EditFMQForm->calccmbValueN->Value();
            if (kind == 3) {
                r.Caption = FormatGeneral(valueN, u.decSep) + " : " +
                            FormatGeneral(EditFMQForm->calccmbValueK->Value(), u.decSep);
            } else {
                r.Caption = FormatGeneral(valueN, u.decSep);
                if (TImageM* m = LoadMarker(row)) {
                    m->SetValue(MarkerValue(kind, valueN));
                    SetLoadPicture(m);
                }
            }
            const long double begin = EditFMQForm->calccmbBegin->Value();
            r.SubItems.resize(2);
            r.SubItems[0] = FormatGeneral(begin, u.decSep);
            if (TImageM* m = LoadMarker(row)) m->SetCoord(u.LenToMM(Currency::FromValue(begin)));
            r.SubItems[1] = kind <= 1 ? "--" : FormatGeneral(EditFMQForm->calccmbEnd->Value(), u.decSep);
            ShowLoadRow(row);
        } catch (const std::exception& e) {
            ConsError(e);
        }
    }
    RunExecuteOutResult();
}

void TMainForm::pMenuNagruzkaDeleteClick()
{
    std::vector<int> rows;
    for (int i = 0; i < lvFMQ->topLevelItemCount(); ++i)
        if (lvFMQ->topLevelItem(i)->isSelected()) rows.push_back(i);
    if (rows.empty()) return;
    const int first = rows.front();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) RemoveLoadAt(*it);
    const int count = lvFMQ->topLevelItemCount();
    if (count > 0) {
        QTreeWidgetItem* item = lvFMQ->topLevelItem(std::min(first, count - 1));
        lvFMQ->setCurrentItem(item);
        item->setSelected(true);
    }
    RunExecuteOutResult();
}

void TMainForm::pMenuNagruzkaClearAllClick()
{
    if (lvFMQ->topLevelItemCount() == 0) return;
    if (Ask(QMessageBox::Question, QStringLiteral("Удалить все нагрузки с балки?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No) != QMessageBox::Yes)
        return;
    ClearAllNagr();
    FTask.SelfWeight = false;
    cbWeightSelf->setChecked(false);
    RunExecuteOutResult();
}

void TMainForm::lvFMQColumnClick(int column)
{
    const auto textOf = [column](const LoadRow& r) {
        const std::size_t i = static_cast<std::size_t>(column - 1);
        std::string s = i < r.SubItems.size() ? r.SubItems[i] : std::string();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::vector<int> order(FTask.Loads.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const LoadRow& ra = FTask.Loads[static_cast<std::size_t>(a)];
        const LoadRow& rb = FTask.Loads[static_cast<std::size_t>(b)];
        if (column == 0) return ra.ImageIndex < rb.ImageIndex;
        return textOf(ra) < textOf(rb);
    });
    std::vector<LoadRow> rows;
    std::vector<QTreeWidgetItem*> items;
    const QList<QTreeWidgetItem*> taken = lvFMQ->invisibleRootItem()->takeChildren();
    for (int i : order) {
        rows.push_back(FTask.Loads[static_cast<std::size_t>(i)]);
        items.push_back(taken[i]);
    }
    FTask.Loads = std::move(rows);
    for (QTreeWidgetItem* item : items) lvFMQ->addTopLevelItem(item);
}

void TMainForm::lbeBeamInfoChange()
{
    FTask.Names = {S(lbeBeamProject->text()), S(lbeBeamObject->text()), S(lbeBeamStructure->text())};
    btApplyBeamNotes->setEnabled(true);
    FTaskModified = true;
}

void TMainForm::ApplyBeamNotes()
{
    FTask.Names = {S(lbeBeamProject->text()), S(lbeBeamObject->text()), S(lbeBeamStructure->text())};
    FTask.AppliedNames = FTask.Names;
    OutResult();
    btApplyBeamNotes->setEnabled(false);
}

}  // namespace beam
