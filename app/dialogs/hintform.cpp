#include "app/dialogs/hintform.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/dialogs/dialogpictures.h"
#include "app/window/text.h"

namespace beam {

THintForm::THintForm(QWidget* parent) : QDialog(parent), FRandom(std::random_device{}())
{
    setWindowTitle(QStringLiteral("Подсказка"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Random = [this](int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); };

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));  // the info colour
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);
    imgHint = new QLabel(panel);
    imgHint->setPixmap(DialogPicture(u"HINT"));
    imgHint->setAlignment(Qt::AlignTop);
    lblCaption = new QLabel(panel);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    lblCaption->setFont(bold);
    stTip = new QLabel(panel);
    stTip->setWordWrap(true);
    stTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stTip->setFixedSize(380, 150);
    auto* text = new QVBoxLayout;
    text->addWidget(lblCaption);
    text->addWidget(stTip, 1);
    auto* inner = new QHBoxLayout(panel);
    inner->addWidget(imgHint);
    inner->addLayout(text, 1);

    cbShowNextTime = new QCheckBox(QStringLiteral("Показывать это окно при следующем запуске программы"), this);
    cbShowNextTime->setChecked(true);
    btNextTip = new QPushButton(QStringLiteral("&Следующий совет..."), this);
    btNextTip->setDefault(true);
    btHelpReference = new QPushButton(QStringLiteral("Справка &по совету..."), this);
    btHelpReference->setAutoDefault(false);
    btClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    btClose->setAutoDefault(false);
    connect(btNextTip, &QPushButton::clicked, this, &THintForm::btNextTipClick);
    connect(btHelpReference, &QPushButton::clicked, this, &THintForm::btHelpReferenceClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &THintForm::btHelpReferenceClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btNextTip);
    buttons->addWidget(btHelpReference);
    buttons->addWidget(btClose);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(7, 7, 7, 7);
    top->addWidget(panel);
    top->addWidget(cbShowNextTime);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void THintForm::FormActivate(const QString& path)
{
    FRandom.seed(std::random_device{}());
    FCount = 0;
    try {
        FTips.Load(S(path));
        FCount = FTips.Count();
        FOrder.Reset(FCount);
        ShowTip(0);
        lblCaption->setText(Q(TipCaption(0, FCount)));
    } catch (const std::exception& e) {
        FOrder.Reset(0);
        const QString text =
            QStringLiteral("Ошибка чтения файла подсказок ") + path + QStringLiteral("\r\n") + Q(e.what());
        stTip->setText(Lf(text));
        lblCaption->setText(Q(TipCaption(0, 0)));
        if (OnError) OnError(text);
    }
    btNextTip->setFocus();
}

void THintForm::GetTip(int i, QString& TC, QString& HR) const
{
    std::string tc, hr;
    FTips.GetTip(i, tc, hr);
    TC = Q(tc);
    HR = Q(hr);
}

void THintForm::ShowTip(int i)
{
    QString tc;
    GetTip(i, tc, FTopic);
    stTip->setText(tc);
}

void THintForm::btNextTipClick()
{
    if (!FTips.Loaded()) return;
    const int i = FOrder.Next([this] { return Random(FCount); });
    QString tc;
    if (i >= 0) GetTip(i, tc, FTopic);
    if (tc.isEmpty()) {
        stTip->setText(QStringLiteral("Подсказок больше нет..."));
        return;
    }
    stTip->setText(tc);
    lblCaption->setText(Q(TipCaption(FOrder.Shown(), FCount)));
}

void THintForm::btHelpReferenceClick()
{
    if (OnHelp) OnHelp(QStringLiteral("html\\") + FTopic);
}

void THintForm::done(int r)
{
    FTips.Clear();
    QDialog::done(r);
}

bool THintForm::ShowNextTime() const { return cbShowNextTime->isChecked(); }

}  // namespace beam
