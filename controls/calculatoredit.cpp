#include "controls/calculatoredit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/textfile.h"

namespace beam {
namespace {

bool IsSignKey(QChar k) { return k == u'S' || k == u's' || k == u'Ы' || k == u'ы'; }

bool IsSeparator(QChar k) { return k == u'.' || k == u','; }

bool IsDigitClass(QChar k) { return (k >= u'0' && k <= u'9') || IsSeparator(k) || IsSignKey(k); }

bool IsControlClass(QChar k) { return QStringView(u"BbCcLl").contains(k); }

// printf wants "L" for a long double; the field's format is written for a double.
std::string LongDoubleFormat(const QString& format)
{
    std::string f = format.toStdString();
    const auto conv = f.find_last_of("eEfFgG");
    if (conv != std::string::npos && (conv == 0 || f[conv - 1] != 'L')) f.insert(conv, 1, 'L');
    return f;
}

}  // namespace

TOperator OperatorOfChar(QChar k)
{
    switch (k.unicode()) {
    case u'/': return TOperator::opDivide;
    case u'R':
    case u'r': return TOperator::opSqrt;
    case u'*': return TOperator::opMultiplica;
    case u'%': return TOperator::opPorciento;
    case u'-': return TOperator::opResta;
    case u'X':
    case u'x': return TOperator::opInverso;
    case u'+': return TOperator::opSuma;
    case u'=': return TOperator::opIgual;
    default: return TOperator::opNone;
    }
}

TCalculatorEdit::TCalculatorEdit(QWidget* parent)
    : QLineEdit(parent), FDecimalSeparator(QChar::fromLatin1(SystemDecimalSeparator()))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(20);
    // Dropped text would bypass the calculator, like a paste.
    setAcceptDrops(false);
    setText(QStringLiteral("0"));
}

long double TCalculatorEdit::Value() const
{
    QString t = text().trimmed();
    if (const auto i = t.indexOf(u'.'); i >= 0) t[i] = u'.';
    if (const auto i = t.indexOf(u','); i >= 0) t[i] = u'.';
    const std::string s = t.toStdString();
    long double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0;
    return v;
}

QString TCalculatorEdit::FormatValue(long double value) const
{
    char buf[128];
    std::snprintf(buf, sizeof buf, LongDoubleFormat(FFormat).c_str(), value);
    QString s = QString::fromLatin1(buf);
    // The C library may already use the process locale's separator.
    for (QChar& c : s) {
        if (IsSeparator(c)) c = FDecimalSeparator;
    }
    return s;
}

void TCalculatorEdit::ClearAll()
{
    setText(QStringLiteral("0"));
    FAcumulate = 0;
    FLastOperator = TOperator::opNone;
    FClearOnNext = false;
    FResultShown = false;
    FAfterEqual = false;
    selectAll();
}

void TCalculatorEdit::ClearEntry()
{
    setText(QStringLiteral("0"));
    selectAll();
}

void TCalculatorEdit::ShowSignHint()
{
    QMessageBox::information(this, QStringLiteral("Смена знака"),
                             QStringLiteral("Чтобы сменить знак у введённого значения на противоположное,\n"
                                            "введите значение и нажмите любую из клавиш \"S\", \"s\", \"Ы\", \"ы\"."));
}

void TCalculatorEdit::ToggleSign()
{
    const QString t = text();
    if (t.isEmpty() || Value() == 0) return;
    setText(t.startsWith(u'-') ? t.mid(1) : u'-' + t);
}

void TCalculatorEdit::ShowResult(long double value) { setText(std::isfinite(value) ? FormatValue(value) : ErrorText); }

void TCalculatorEdit::StartNewNumber()
{
    clear();
    FClearOnNext = false;
    FResultShown = false;
    if (FAfterEqual) {
        FLastOperator = TOperator::opNone;
        FAfterEqual = false;
    }
}

void TCalculatorEdit::TypeDigit(QChar k)
{
    const bool startsNew = FClearOnNext || FResultShown;
    if (IsSeparator(k)) {
        // Only the text that will remain counts: a selection or a finished
        // result is about to be replaced.
        QString kept = startsNew ? QString() : text();
        if (!startsNew && hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
        if (kept.contains(u'.') || kept.contains(u',')) return;
    }
    if (startsNew)
        StartNewNumber();
    else if (text() == u"0" && !hasSelectedText() && !IsSeparator(k))
        clear();  // no leading zeros
    if (IsSeparator(k)) {
        const bool wholeTextGoes = text().isEmpty() || (hasSelectedText() && selectedText() == text());
        insert(wholeTextGoes ? QString(u'0') + FDecimalSeparator : QString(FDecimalSeparator));
    } else {
        insert(QString(k));
    }
}

void TCalculatorEdit::ApplyUnary(TOperator op)
{
    const long double p = Value();
    ShowResult(op == TOperator::opSqrt ? std::sqrt(p) : 1.0L / p);
    // The result replaces the entry only; the pending calculation goes on with it.
    FClearOnNext = false;
    FResultShown = true;
    if (FAfterEqual) {
        FLastOperator = TOperator::opNone;
        FAfterEqual = false;
    }
}

void TCalculatorEdit::ApplyOperator(TOperator op)
{
    if (op == TOperator::opSqrt || op == TOperator::opInverso) {
        ApplyUnary(op);
        return;
    }
    if (op != TOperator::opIgual && FClearOnNext) {
        FLastOperator = op;
        FAfterEqual = false;
        return;
    }
    const long double p = Value();
    long double acc = FAcumulate;
    bool arithmetic = true;
    if (op == TOperator::opPorciento) {
        acc = acc * p / 100;
    } else {
        switch (FLastOperator) {
        case TOperator::opDivide: acc /= p; break;
        case TOperator::opMultiplica: acc *= p; break;
        case TOperator::opResta: acc -= p; break;
        case TOperator::opSuma: acc += p; break;
        default: acc = p; arithmetic = false;
        }
    }
    FClearOnNext = true;
    FResultShown = false;
    if (!std::isfinite(acc))
        setText(ErrorText);  // the accumulator keeps its last value
    else {
        FAcumulate = acc;
        if (arithmetic) ShowResult(acc);
    }
    FAfterEqual = op == TOperator::opIgual;
    if (op != TOperator::opIgual) FLastOperator = op;
}

TCalculatorEdit::KeyOutcome TCalculatorEdit::ProcessKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) return KeyOutcome::Refused;
    switch (event->key()) {
    case Qt::Key_Escape: ClearAll(); return KeyOutcome::Passed;
    case Qt::Key_Return:
    case Qt::Key_Enter: ApplyOperator(TOperator::opIgual); return KeyOutcome::Applied;
    case Qt::Key_Backspace: return KeyOutcome::Passed;
    default: break;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || typed[0] < u' ' || typed[0] == QChar(0x7f) || (event->modifiers() & Qt::ControlModifier))
        return KeyOutcome::Passed;  // navigation, editing shortcuts
    const QChar k = typed[0];
    if (k == u'-' && Value() == 0) {
        ShowSignHint();
        ToggleSign();
        return KeyOutcome::Applied;
    }
    if (IsDigitClass(k)) {
        if (IsSignKey(k))
            ToggleSign();
        else
            TypeDigit(k);
        return KeyOutcome::Applied;
    }
    if (const TOperator op = OperatorOfChar(k); op != TOperator::opNone) {
        ApplyOperator(op);
        return KeyOutcome::Applied;
    }
    if (IsControlClass(k)) {
        switch (k.toLower().unicode()) {
        case u'b': backspace(); return KeyOutcome::Applied;
        case u'c': ClearAll(); break;
        default: ClearEntry(); break;
        }
        selectAll();
        return KeyOutcome::Applied;
    }
    return KeyOutcome::Refused;
}

void TCalculatorEdit::keyPressEvent(QKeyEvent* event)
{
    if (ProcessKey(event) == KeyOutcome::Passed)
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
}

void TCalculatorEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const auto reason = event->reason();
    const bool byKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (byKeyboard) {
        if (FAutoSelect)
            selectAll();
        else
            deselect();
    }
}

void TCalculatorEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Cut and paste would change the number behind the calculator's back.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == u"edit-cut" || name == u"edit-paste" || name == u"edit-delete") action->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace beam
