#include "app/dialogs/calcform.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"

namespace beam {

namespace {

void Enable(QWidget* w, bool on)
{
    w->setEnabled(on);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QPalette().color(on ? QPalette::Base : QPalette::Button));
    w->setPalette(pal);
}

}  // namespace

TCalcForm::TCalcForm(char decSep, QWidget* parent) : QDialog(parent), FDecSep(decSep)
{
    setWindowTitle(QStringLiteral("Конвертер величин"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cbMode = new QComboBox(this);
    cbMode->addItems(
        {QStringLiteral("Сила"), QStringLiteral("Длина"), QStringLiteral("Сила/Длина"), QStringLiteral("Сила*Длина")});
    SetHint(cbMode, QStringLiteral("Режим перевода величин"));
    cbPower = new QComboBox(this);
    cbPower->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    SetHint(cbPower, QStringLiteral("Степень длины"));
    labelPower = new QLabel(QStringLiteral("Степень длины"), this);
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setRange(0, 18);
    TrackBar->setTickInterval(3);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setPageStep(3);
    TrackBar->setValue(3);
    SetHint(TrackBar, QStringLiteral("Округление"));
    calccmbValue = new TCalculatorCombo(this);
    SetupProgramField(*calccmbValue);
    calccmbValue->SetAutoSelect(true);
    calccmbValue->setText(QStringLiteral("0"));
    SetHint(calccmbValue, QStringLiteral("Исходное значение"));
    const auto units = [this](const std::vector<std::string>& names, const QString& hint) {
        auto* cb = new QComboBox(this);
        for (const std::string& n : names) cb->addItem(Q(n));
        cb->setCurrentIndex(0);
        SetHint(cb, hint);
        return cb;
    };
    cbF1 = units(ForceUnitNames(), QStringLiteral("Размерность силы"));
    cbL1 = units(LengthUnitNames(), QStringLiteral("Размерность длины"));
    cbF2 = units(ForceUnitNames(), cbF1->toolTip());
    cbL2 = units(LengthUnitNames(), cbL1->toolTip());
    LabelEqualSymbol = new QLabel(QStringLiteral("="), this);
    QFont big = LabelEqualSymbol->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    LabelEqualSymbol->setFont(big);
    lbeResult = new QLineEdit(this);
    lbeResult->setReadOnly(true);
    {
        QPalette pal = lbeResult->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        lbeResult->setPalette(pal);
    }
    SetHint(lbeResult, QStringLiteral("Результат"));
    StaticText = new QLabel(this);
    StaticText->setAlignment(Qt::AlignCenter);
    StaticText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = StaticText->font();
    bold.setBold(true);
    StaticText->setFont(bold);
    StaticText->setMinimumHeight(60);
    StaticText->setCursor(Qt::PointingHandCursor);
    StaticText->installEventFilter(this);
    SetHint(StaticText, QStringLiteral("Клик мышью для копирования в буфер обмена"));
    btOK = new QPushButton(QStringLiteral("&Закрыть"), this);
    SetHint(btOK, QStringLiteral("Закрыть окно"));
    btHelp = new QPushButton(QStringLiteral("Помо&щь"), this);
    btHelp->setAutoDefault(false);
    SetHint(btHelp, QStringLiteral("Вызов справки по текущему окну"));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    const auto help = [this] {
        if (OnHelp) OnHelp(QStringLiteral("unit_converter"));
    };
    connect(btHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, help);

    connect(cbMode, &QComboBox::currentIndexChanged, this, &TCalcForm::cbModeChange);
    connect(cbPower, &QComboBox::currentIndexChanged, this, &TCalcForm::cbModeChange);
    for (QComboBox* cb : {cbF1, cbL1, cbF2, cbL2}) connect(cb, &QComboBox::currentIndexChanged, this, &TCalcForm::Calc);
    connect(TrackBar, &QSlider::valueChanged, this, &TCalcForm::Calc);
    connect(calccmbValue, &QLineEdit::textChanged, this, &TCalcForm::Calc);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Режим"), this), 0, 0);
    grid->addWidget(cbMode, 1, 0);
    grid->addWidget(labelPower, 0, 1);
    grid->addWidget(cbPower, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Точность"), this), 0, 2);
    grid->addWidget(TrackBar, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Значение"), this), 2, 0, 1, 3);
    auto* units1 = new QHBoxLayout;
    units1->addWidget(calccmbValue, 1);
    units1->addWidget(cbF1);
    units1->addWidget(cbL1);
    grid->addLayout(units1, 3, 0, 1, 3);
    auto* equal = new QHBoxLayout;
    equal->addStretch(1);
    equal->addWidget(LabelEqualSymbol);
    equal->addStretch(1);
    grid->addLayout(equal, 4, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Результат"), this), 5, 0, 1, 3);
    auto* units2 = new QHBoxLayout;
    units2->addWidget(lbeResult, 1);
    units2->addWidget(cbF2);
    units2->addWidget(cbL2);
    grid->addLayout(units2, 6, 0, 1, 3);
    grid->addWidget(StaticText, 7, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btHelp);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addLayout(grid);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
    Calc();
}

void TCalcForm::FormActivate()
{
    calccmbValue->setFocus();
    const QSignalBlocker block(cbMode);
    cbMode->setCurrentIndex(0);
    Calc();
    cbModeChange();
}

void TCalcForm::cbModeChange()
{
    const int mode = cbMode->currentIndex();
    const bool force = mode != 1;
    const bool length = mode != 0;
    for (QWidget* w : {static_cast<QWidget*>(cbF1), static_cast<QWidget*>(cbF2)}) Enable(w, force);
    for (QWidget* w : {static_cast<QWidget*>(cbL1), static_cast<QWidget*>(cbL2), static_cast<QWidget*>(cbPower),
                       static_cast<QWidget*>(labelPower)})
        Enable(w, length);
    Calc();
}

TConvertInput TCalcForm::Input() const
{
    TConvertInput in;
    in.Mode = static_cast<TConvertMode>(std::max(0, cbMode->currentIndex()));
    in.Power = cbPower->currentIndex() + 1;
    in.F1 = S(cbF1->currentText());
    in.L1 = S(cbL1->currentText());
    in.F2 = S(cbF2->currentText());
    in.L2 = S(cbL2->currentText());
    in.Value = calccmbValue->text().trimmed().isEmpty() ? 0 : calccmbValue->Value();
    in.Precision = TrackBar->value();
    in.DecSep = FDecSep;
    return in;
}

void TCalcForm::Calc()
{
    const TConvertResult r = ConvertUnits(Input());
    if (!r.Error.empty() && OnConsole) OnConsole(Q(r.Error), true);
    lbeResult->setText(Q(r.ResultText));
    StaticText->setText(Lf(Q(r.Summary)));
}

void TCalcForm::StaticTextClick()
{
    QGuiApplication::clipboard()->setText(StaticText->text());
    if (OnConsole) OnConsole(QStringLiteral("Результат скопирован в буфер обмена."), false);
}

bool TCalcForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StaticText && event->type() == QEvent::MouseButtonRelease) {
        StaticTextClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace beam
