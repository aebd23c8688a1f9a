#include "app/editfmqform.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/hints.h"
#include "app/loadinput.h"
#include "app/window/text.h"
#include "controls/calculatorcombo.h"
#include "graphics/pictures.h"
#include "model/validation.h"

namespace beam {

TEditFMQForm::TEditFMQForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Редактировать нагрузку"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cbFMQSelect = new QComboBox(this);
    for (int k = 0; k < 4; ++k)
        cbFMQSelect->addItem(QIcon(Picture(QString::fromLatin1(LoadKindPicture(k)))),
                             QString::fromUtf8(LoadKindText(k)));
    cbFMQSelect->setEnabled(false);
    SetHint(cbFMQSelect, QStringLiteral("Изменение типа нагрузки"));

    const auto field = [this](const QString& hint) {
        auto* f = new TCalculatorCombo(this);
        SetupProgramField(*f);
        f->SetAutoSelect(true);
        SetHint(f, hint);
        return f;
    };
    calccmbValueN = field(QStringLiteral("Значение нагрузки"));
    calccmbValueK = field(QStringLiteral("Значение нагрузки"));
    calccmbBegin =
        field(QStringLiteral("Привязка к началу|Расстояние от начала левого края балки до точки приложения нагрузки"));
    calccmbEnd = field(QStringLiteral(
        "Привязка к концу|Расстояние от начала левого края балки до конечной точки приложения нагрузки Q"));
    labelCase = new QLabel(QStringLiteral("Нагружение:"), this);
    cbCase = new QComboBox(this);
    SetHint(cbCase, QStringLiteral("Нагружение, к которому относится нагрузка"));
    labelCase->setBuddy(cbCase);
    labelValueN = new QLabel(this);
    labelValueK = new QLabel(this);
    labelBegin = new QLabel(this);
    labelEnd = new QLabel(this);

    btOK = new QPushButton(QStringLiteral("&Принять"), this);
    btOK->setDefault(true);
    SetHint(btOK, QStringLiteral("Принять значения и закрыть окно"));
    btCancel = new QPushButton(QStringLiteral("&Отменить"), this);
    SetHint(btCancel, QStringLiteral("Вернуться без изменения значений"));
    btHelp = new QPushButton(QStringLiteral("Помо&щь"), this);
    SetHint(btHelp, QStringLiteral("Вызов справки по текущему окну"));
    connect(btHelp, &QPushButton::clicked, this, &TEditFMQForm::HelpRequested);
    connect(btOK, &QPushButton::clicked, this, &TEditFMQForm::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Тип нагрузки:"), this), 0, 0, 1, 2);
    grid->addWidget(cbFMQSelect, 1, 0, 1, 2);
    grid->addWidget(labelValueN, 2, 0);
    grid->addWidget(labelValueK, 2, 1);
    grid->addWidget(calccmbValueN, 3, 0);
    grid->addWidget(calccmbValueK, 3, 1);
    grid->addWidget(labelBegin, 4, 0);
    grid->addWidget(labelEnd, 4, 1);
    grid->addWidget(calccmbBegin, 5, 0);
    grid->addWidget(calccmbEnd, 5, 1);
    grid->addWidget(labelCase, 6, 0, 1, 2);
    grid->addWidget(cbCase, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addWidget(btHelp);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addLayout(grid);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

int TEditFMQForm::Kind() const { return cbFMQSelect->currentIndex(); }

void TEditFMQForm::SetKind(int kind) { cbFMQSelect->setCurrentIndex(kind); }

void TEditFMQForm::SetCases(const std::vector<std::string>& names, int current)
{
    cbCase->clear();
    for (const std::string& n : names) cbCase->addItem(QString::fromStdString(n));
    cbCase->setCurrentIndex(names.empty() ? -1 : std::clamp(current, 0, static_cast<int>(names.size()) - 1));
    labelCase->setVisible(!names.empty());
    cbCase->setVisible(!names.empty());
}

int TEditFMQForm::CaseIndex() const { return cbCase->count() == 0 ? -1 : cbCase->currentIndex(); }

void TEditFMQForm::ShowLoad(int row)
{
    const LoadRow& r = FTask->Loads.at(static_cast<std::size_t>(row));
    const Units& u = FTask->U;
    SetKind(r.ImageIndex);
    if (r.ImageIndex == 3) {
        const auto [a, b] = r.Caption.Pair().value_or(std::pair<long double, long double>{0, 0});
        calccmbValueN->setText(Q(FormatGeneral(a, u.decSep)));
        calccmbValueK->setText(Q(FormatGeneral(b, u.decSep)));
    } else {
        calccmbValueN->setText(Q(r.Caption.Text()));
        calccmbValueK->setText(QStringLiteral("0"));
    }
    calccmbBegin->setText(Q(r.SubItems.size() > 0 ? r.SubItems[0].Text() : std::string("0")));
    calccmbEnd->setText(Q(r.SubItems.size() > 1 ? r.SubItems[1].Text() : std::string("0")));
    std::vector<std::string> cases;
    for (const TLoadCase& c : FTask->Cases.List) cases.push_back(c.Name);
    SetCases(cases, r.Case);
}

TLoadEdit TEditFMQForm::Typed() const
{
    return TLoadEdit{calccmbValueN->Value(), calccmbValueK->Value(), calccmbBegin->Value(), calccmbEnd->Value(),
                     CaseIndex()};
}

void TEditFMQForm::FormActivate()
{
    const Units u = FTask ? FTask->U : Units{};
    const TLoadInputLabels l = LoadInputLabels(static_cast<TNagrType>(std::max(0, Kind())), u, "·");
    labelValueN->setText(QString::fromStdString(l.ValueN));
    labelValueK->setText(QString::fromStdString(l.ValueK));
    labelBegin->setText(QString::fromStdString(l.Begin));
    labelEnd->setText(QString::fromStdString(l.End));
    calccmbValueK->setEnabled(l.ValueKEnabled);
    labelValueK->setEnabled(l.ValueKEnabled);
    calccmbEnd->setEnabled(l.EndEnabled);
    labelEnd->setEnabled(l.EndEnabled);
    calccmbValueN->setFocus();
}

void TEditFMQForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TEditFMQForm::btOKClick()
{
    if (!FTask) return;
    const Units& u = FTask->U;
    const int kind = Kind();
    std::string reason;
    try {
        const long double valueN = u.ForceToKN(calccmbValueN->Value());
        const std::int32_t snapN = u.LenToMM(Currency::FromValue(calccmbBegin->Value()));
        const std::int32_t snapK = kind <= 1 ? 0 : u.LenToMM(Currency::FromValue(calccmbEnd->Value()));
        const long double valueK = kind <= 2 ? 0 : u.ForceToKN(calccmbValueK->Value());
        reason = CheckNagr(FTask->L, static_cast<TNagrType>(kind), valueN, valueK, snapN, snapK);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty()) {
        accept();
        return;
    }
    if (OnError) OnError("Ошибка! " + reason);
}

}  // namespace beam
