// Typing into widgets with real key events, Cyrillic letters included.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace beam::test {

inline void Type(QWidget* w, const QString& keys)
{
    for (const QChar c : keys) {
        const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace beam::test
