// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CurrencyRows.h"
#include "DayRates.h"
#include "ExchangeRate.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Database;
class PreferencesStore;
class QWidget;
class RatesInUse;

// The logic of the currency menu and its companions: the popup of currencies
// `currencyBox`, the sort button `sortButton` whose caption names the order
// shown, the rate label `rateLabel` and the label `currencyColumnLabel` that names the
// chosen currency. The controls belong to the window, which shows them through a View;
// this object fills the popup's rows (rows()) from the view TauxBCEView and answers the
// events the window routes to it.
//
// The rates shown are read once from the database into a DayRates (each the
// exact decimal the feed wrote) and handed to `ratesInUse` with the currency
// selected; each row carries only its currency code, under kCodeRole. A rebuild keeps the selected
// currency by its code, and the choice is stored by its code too ("CurrencyPupMnu_IsoCode", beside
// the row's position "currencyBox" that databases of earlier versions hold), so that it survives
// the ECB adding or dropping a currency. A chosen currency the ECB no longer publishes gives way to
// the first row, and the user is told so once.
//
// The window routes the popup's selection change to rowChosen() and the
// button's click to SortBvBtn_Action().
class CurrencyMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kCodeRole = CurrencyRows::kCodeRole;

    // The controls as the menu sees them: the popup (showing rows()), the
    // sort button's caption and the two labels.
    class View {
    public:
        virtual ~View() = default;
        // The popup's selected row, -1 when none.
        virtual int currentRow() const = 0;
        virtual void setCurrentRow(int row) = 0;
        // Whether the popup can be used, and why not when it cannot.
        virtual void setOffered(bool offered, const QString& whyNot) = 0;
        virtual QString sortCaption() const = 0;
        virtual void setSortCaption(const QString& caption) = 0;
        virtual void setRateText(const QString& text) = 0;
        virtual void setCurrencyColumnText(const QString& text) = 0;
        // The window the menu's notices open over.
        virtual QWidget* dialogParent() const = 0;
    };

    // `recompute` asks the calculator to recompute its amounts after a change
    // of currency; `locale` writes the rate in rateLabel.
    // The rates shown and the currency selected go to `ratesInUse`; the menu
    // keeps its own when none is given.
    CurrencyMenu(Database& database, PreferencesStore& prefs, View& view,
                 RatesInUse* ratesInUse = nullptr, std::function<void()> recompute = {},
                 const QLocale& locale = QLocale(), QObject* parent = nullptr);

    // The popup's rows.
    CurrencyRows* rows() const { return mRows; }

    // Rebuilds the rows in the order the sort button's caption names and
    // selects again the currency selected before, or the stored one when
    // none is selected yet (row 0 when it is gone).
    // False, after the database error report, when the view cannot be read;
    // the menu is then left as it was.
    bool SortCurrencyList();

    // The rates of the publication `day` (from the history) instead of the
    // latest ones; an invalid day brings the latest back. Rebuilds the menu
    // with the currencies published that day, keeping the chosen currency
    // when it is among them, and the choice itself for a later day when not.
    void setRatesDay(const QDate& day);
    // The currency chosen that the rates of the day set lack (another is
    // shown until a day that has it); "" when the one chosen is shown.
    QString missingCode() const { return mRatesDay.isValid() ? mChosenCode : QString(); }
    const QDate& ratesDay() const { return mRatesDay; }

    // No rate is stored at all: an empty, disabled menu that says why.
    void showNoRates();

    // Writes "Valeurs en : " and the selected currency's code into currencyColumnLabel.
    void ExtractIsoCode();

    // The selected row changed: rate label, currency label, recomputation.
    void CurrencyPupMnu_Change();
    // The user selected another row (nothing while the menu rebuilds its rows).
    void rowChosen();
    // Window close: stores the selected row's code and index; nothing when
    // no row is selected, so that a choice is never lost to an empty menu.
    void CurrencyPupMnu_Close();
    // At the window's opening: selects the stored currency by its code (by
    // its stored position when no code is stored). With no rows yet, the
    // first rebuild that brings rows selects it.
    void CurrencyPupMnu_ApplyStoredIndex();

    // Button open: caption from the preferences; press: toggles the order and
    // rebuilds; close: stores the caption.
    void SortBvBtn_Open();
    void SortBvBtn_Action();
    void SortBvBtn_Close();

    // True when the caption names the ECB order.
    bool ecbOrder() const;

    // The selected currency's code and rate; "" and none when none is selected.
    QString selectedCode() const;
    std::optional<ExchangeRate> selectedRate() const;
    // The rates the menu shows, each the exact decimal stored.
    const DayRates& shownRates() const { return mShown; }
    RatesInUse& ratesInUse() const { return *mRatesInUse; }

    static QString kEuroRate();  // "1 € = "
    static QString kValeursEn(); // "Valeurs en : "
    static QString kSortEcb();   // "Tri BCE"
    static QString kSortNames(); // "Tri Noms"
    static QString kTauxBceError();
    static QString kCurrencyGone();    // "La devise %1 n'est plus publiée par la BCE."
    static QString kCurrencyMissing(); // "La BCE ne publiait pas la devise %1 le %2…"
    static QString kNoCurrency();      // why the menu is empty and disabled

private:
    Database& mDatabase;
    PreferencesStore& mPrefs;
    View& mView;
    RatesInUse* mRatesInUse;
    CurrencyRows* mRows;
    std::function<void()> mRecompute;
    QLocale mLocale;
    // Selects the row of `code`; row 0 and the notice when it is not offered.
    void selectCode(const QString& code);

    bool mRebuilding = false;
    // The stored choice, until rows come to select it from.
    QString mWantedCode;
    // The day of the rates shown (invalid: the latest), and the currency the
    // user chose, kept while a past day does not offer it.
    QDate mRatesDay;
    QString mChosenCode;
    // The rates of the rows, read once from the database.
    DayRates mShown;
    // The rates shown and the selected currency go to mRatesInUse.
    void publish();
};
