// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountCalculator.h"
#include "AmountField.h"
#include "AmountText.h"
#include "RatesInUse.h"

#include <QApplication>
#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

// A stand-in for the calculator window: the six amount fields, the VAT menu
// (rows tagged with doubles, the last one selected), the rates in use (the
// dollar at the rate written `currencyTag`, none when it is empty) and the
// calculator, routed and opened the way the window does it.
class CalculatorHost : public QWidget {
public:
    explicit CalculatorHost(const QList<double>& vatRates = {2.1, 5.5, 10, 20},
                            const QString& currencyTag = QStringLiteral("1.0866")) {
        auto* layout = new QVBoxLayout(this);
        vatMenu = new QComboBox(this);
        for (double rate : vatRates)
            vatMenu->addItem(AmountText::rateForm(rate), rate);
        vatMenu->setCurrentIndex(static_cast<int>(vatRates.size()) - 1);
        ratesInUse = new RatesInUse(this);
        if (!currencyTag.isEmpty()) {
            const auto dollar = ExchangeRate::fromText(QStringLiteral("USD"), currencyTag);
            ratesInUse->setPublication(QDate(), DayRates{QDate(2024, 2, 27), {*dollar}}, true);
            ratesInUse->setCurrency(QStringLiteral("USD"));
        }
        // A menu that a click does not take the focus from the amounts.
        vatMenu->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(vatMenu);
        for (auto& field : fields) {
            field = new AmountField(this);
            layout->addWidget(field);
        }
        other = new QLineEdit(this);
        layout->addWidget(other);
        calculator = new AmountCalculator({fields[0], fields[1], fields[2], fields[3], fields[4],
                                           fields[5], vatMenu, ratesInUse, [this] { ++beeps; }},
                                          this);
        calculator->routeEvents();
        calculator->openFields();
    }

    AmountField* field(int index) const { return fields[static_cast<size_t>(index)]; }

    QStringList texts() const {
        QStringList all;
        for (const AmountField* field : fields)
            all.append(field->text());
        return all;
    }

    // Selects the VAT row tagged `rate`; false when there is none.
    bool selectRate(double rate) {
        for (int i = 0; i < vatMenu->count(); ++i) {
            if (vatMenu->itemData(i).toDouble() == rate) {
                vatMenu->setCurrentIndex(i);
                return true;
            }
        }
        return false;
    }

    // Shows the window active, with the focus out of the amounts (the window
    // gives it to its first field when it is first activated).
    bool showActive() {
        show();
        activateWindow();
        if (!QTest::qWaitForWindowActive(this))
            return false;
        other->setFocus(Qt::MouseFocusReason);
        for (AmountField* field : fields)
            field->clear();
        return QApplication::focusWidget() == other;
    }

    std::array<AmountField*, 6> fields{};
    QLineEdit* other = nullptr;
    QComboBox* vatMenu = nullptr;
    RatesInUse* ratesInUse = nullptr;
    AmountCalculator* calculator = nullptr;
    // Alert sounds of refused keys.
    int beeps = 0;
};

// Key strokes as the platform delivers them: the press to the focused widget,
// the release to the widget that has the focus after it.
inline void strokeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(QApplication::focusWidget(), key, modifiers);
    QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

inline void typeText(const QString& text) {
    for (QChar c : text) {
        const char ascii = c.toLatin1();
        QTest::keyPress(QApplication::focusWidget(), ascii);
        QTest::keyRelease(QApplication::focusWidget(), ascii);
    }
}

// Another default locale for the length of a scope.
struct ScopedDefaultLocale {
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;
    QLocale saved; // the default at construction
};

// French texts written with "_" where the locale puts its narrow no-break
// space (U+202F) between digit groups.
inline QString fr(const QString& text) {
    return QString(text).replace(u'_', QChar(0x202F));
}
inline QStringList fr(const QStringList& texts) {
    QStringList all;
    for (const QString& text : texts)
        all.append(fr(text));
    return all;
}
