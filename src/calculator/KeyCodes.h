// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLocale>

// The key characters the key handlers compare with.
namespace KeyCodes {
inline constexpr QChar Tab{9};
inline constexpr QChar BS{8};
inline constexpr QChar Del{127};
inline constexpr QChar Space{32};
inline constexpr QChar Return{13};
inline constexpr QChar Enter{3};

// The decimal separator the amount keys accept: the user's own, the comma
// under a French locale.
inline QChar DecimalSeparator(const QLocale& locale = QLocale()) {
    const QString separator = locale.decimalPoint();
    return separator.isEmpty() ? QChar(u',') : separator.at(0);
}

inline bool isDigit(QChar key) {
    return key >= u'0' && key <= u'9';
}

// What a decimal key types into an amount: the keypad's decimal key (a full
// stop or a comma, as the layout has it) always types the locale's decimal
// separator, and so does a full stop typed on the main keyboard while the
// text holds no separator yet. Any other key, and a full stop once the text
// holds a separator (refused), types what it types.
inline QChar typedDecimal(QChar typed, bool keypad, bool textHasSeparator,
                          const QLocale& locale = QLocale()) {
    const QChar separator = DecimalSeparator(locale);
    if (typed != u'.' && typed != u',')
        return typed;
    if (keypad || (typed == u'.' && !textHasSeparator))
        return separator;
    return typed;
}

// The keys that change an amount the way a user means to: a digit, the
// decimal separator, Backspace and forward Delete.
inline bool isAmountKey(QChar key) {
    return isDigit(key) || key == DecimalSeparator() || key == BS || key == Del;
}
} // namespace KeyCodes
