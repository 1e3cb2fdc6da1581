#pragma once

#include <QChar>
#include <QLocale>

// The key characters the key handlers compare with.
namespace KeysConsts {
inline constexpr QChar Tab{9};
inline constexpr QChar BS{8};
inline constexpr QChar Del{127};
inline constexpr QChar Space{32};

// The decimal separator the amount keys accept: the user's own, the comma
// under a French locale.
inline QChar DecimalSeparator(const QLocale& locale = QLocale()) {
    const QString separator = locale.decimalPoint();
    return separator.isEmpty() ? QChar(u',') : separator.at(0);
}

inline bool isDigit(QChar key) {
    return key >= u'0' && key <= u'9';
}
} // namespace KeysConsts
