// Texts between the UTF-8 strings of the core and the widgets.
#pragma once

#include <string>

#include <QString>

namespace beam {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
// Message texts keep CR LF as the line break; the widgets want LF.
inline QString Lf(QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace beam
