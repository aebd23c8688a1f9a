// The calculator field with a button at its right edge that drops down a
// clickable keypad.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "controls/calculatoredit.h"

class QToolButton;

namespace beam {

enum class TBotonPresionado {
    bpNone,
    bpBack,
    bpCE,
    bpC,
    bpSiete,
    bpOcho,
    bpNueve,
    bpCuatro,
    bpCinco,
    bpSeis,
    bpUno,
    bpDos,
    bpTres,
    bpCero,
    bpSigno,
    bpPunto,
    bpDividir,
    bpRaiz,
    bpMultiplicar,
    bpPorciento,
    bpRestar,
    bpInverso,
    bpSumar,
    bpIgual
};

struct TKeyFont {
    QFont font;
    QColor color;
};

// How the keypad looks; the defaults are the control's own, ProgramCalculatorLook
// gives the program's windows' settings.
struct TCalculatorLook {
    QColor CalculatorBackColor = QColor(0, 0, 128);
    QColor CalculatorButtonsColor;  // invalid: the palette's button colour
    QColor CalculatorUpColor = Qt::white;
    QColor CalculatorDownColor = Qt::gray;
    int CalculatorHeight = 100;
    int ButtonSeparation = 6;
    TKeyFont BackFont{QFont(), QColor(128, 0, 0)};
    TKeyFont NumbersFont{QFont(), Qt::red};
    TKeyFont OperatorsFont{QFont(), Qt::blue};
};

TCalculatorLook ProgramCalculatorLook(const QPalette& palette);

class TCalculatorCombo;

// The keypad: 5 x 5 cells, custom drawn, a pop-up that never takes the
// activation so typing keeps going to the field.
class TCalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit TCalculatorWindow(TCalculatorCombo* edit);

    TCalculatorCombo* Edit() const { return FEdit; }

    // Client rectangle of a key, empty for bpNone.
    QRect KeyRect(TBotonPresionado key) const;
    TBotonPresionado KeyAt(QPoint pos) const;
    static QString Caption(TBotonPresionado key);
    // The key that sends `k`, bpNone when no key does.
    static TBotonPresionado KeyOfChar(QChar k);

    TBotonPresionado ButtonDown() const { return FButtonDown; }
    void SetButtonDown(TBotonPresionado key);
    void Repintar() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SendKey(TBotonPresionado key);

    TCalculatorCombo* FEdit;
    TBotonPresionado FButtonPressed = TBotonPresionado::bpNone;
    TBotonPresionado FButtonDown = TBotonPresionado::bpNone;
};

class TCalculatorCombo : public TCalculatorEdit {
    Q_OBJECT
public:
    explicit TCalculatorCombo(QWidget* parent = nullptr);
    ~TCalculatorCombo() override;

    void DropDown();
    void CloseUp();
    bool DroppedDown() const;

    TCalculatorWindow* Calculator() const { return FCalculator; }
    QToolButton* Button() const { return FButton; }

    const TCalculatorLook& CalculatorLook() const { return FLook; }
    void SetCalculatorLook(const TCalculatorLook& look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnDropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonPressed();
    void FlashKey(TBotonPresionado key);
    void PlaceButton();
    int FTextMargin() const;

    TCalculatorLook FLook;
    TCalculatorWindow* FCalculator;
    QToolButton* FButton;
};

// The settings every calculator field of the program's windows uses.
void SetupProgramField(TCalculatorCombo& field);

}  // namespace beam
