// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CurrencyMenu.h"
#include "CurrencyMenuView.h"
#include "Database.h"
#include "PreferencesStore.h"
#include "RateRefresh.h"
#include "RatesDateView.h"
#include "TestSupport.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

// One run of the program as far as the rates go: the database and the
// preferences of the test's data folder, a host window with the controls the
// main window gives the currency menu and the refresh, and the window's open
// and close steps. Several runs may follow one another on one environment.
class RatesRun {
public:
    explicit RatesRun(TestEnvironment& test,
                      const QLocale& locale = QLocale(QLocale::French, QLocale::France));
    ~RatesRun();

    // The main window's open: the stored rates and currency, then the refresh,
    // waited for.
    void open();
    // A refresh (RateRefresh::LoadBCERate), waited for while the event loop
    // runs; false when it has not ended within a minute.
    bool refreshNow();
    // The main window's close: the rate and menu steps, then the preferences
    // written to the database as the application does at shutdown.
    void close();

    // Rows of TauxBCE as (code, rate as the database writes it), by code.
    QList<QPair<QString, QString>> storedRates() const;
    // The date of the stored rates ("DateOfLastRateChange"), "" when none.
    QString storedDate() const;
    // Replaces the stored rates and makes the view, as a past run would have.
    void storeRates(const QList<QPair<QString, double>>& rates);
    QStringList menuTexts() const;
    QColor dateColour() const;

    TestEnvironment& test;
    // The messages shown while the database was opened; the recorder is
    // emptied afterwards.
    QStringList openingDialogs;
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;
    QWidget host;
    QComboBox* currencyBox;
    QPushButton* sortButton;
    QLabel* rateLabel;
    QLabel* currencyColumnLabel;
    QLabel* ratesDateLabel;
    std::unique_ptr<CurrencyMenuView> menuView;
    std::unique_ptr<CurrencyMenu> menu;
    std::unique_ptr<RateRefresh> refresh;
    // Writes ratesDateLabel, as the window's does.
    std::unique_ptr<RatesDateView> dateView;

    int recomputes = 0;
    QList<QColor> dots;
};

// A feed in the ECB's envelope with the given date and (code, rate) entries.
QByteArray feed(const QByteArray& date, const QList<QPair<QByteArray, QByteArray>>& rates);

// What the user sees of the rates, to compare before and after a refresh.
struct Shown {
    QList<QPair<QString, QString>> stored;
    QStringList menu;
    int selected;
    QString rateLabel;
    QString dateLabel;
    QColor dateColour;
    QString readerDate;
    qsizetype dots;
    bool operator==(const Shown&) const = default;
};

Shown shown(const RatesRun& run);

namespace QTest {
template <> char* toString(const Shown& s);
} // namespace QTest
