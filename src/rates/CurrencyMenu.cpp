// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrencyMenu.h"

#include "AmountText.h"
#include "Database.h"
#include "PreferencesStore.h"
#include "RatesInUse.h"
#include "Texts.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString CurrencyMenu::kEuroRate() {
    return Texts::get("MainWindow.k€Rate", "1 € = ");
}
QString CurrencyMenu::kValeursEn() {
    return Texts::get("MainWindow.kValeursEn", "Valeurs en : ");
}
QString CurrencyMenu::kSortEcb() {
    return Texts::get("MainWindow.kSortEcb", "Tri BCE");
}
QString CurrencyMenu::kSortNames() {
    return Texts::get("MainWindow.kSortNames", "Tri Noms");
}
QString CurrencyMenu::kCurrencyGone() {
    return Texts::get("CurrencyMenu.kCurrencyGone", "La devise %1 n'est plus publiée par la BCE.");
}
QString CurrencyMenu::kCurrencyMissing() {
    return Texts::get("CurrencyMenu.kCurrencyMissing",
                      "La BCE ne publiait pas la devise %1 le %2 : %3 est affichée à sa place.");
}
QString CurrencyMenu::kNoCurrency() {
    return Texts::get(
        "CurrencyMenu.kNoCurrency",
        "Aucun taux de change n'est encore disponible : les montants en devise seront "
        "calculés après la première connexion à Internet.");
}
namespace {
const QString kIndexKey = QStringLiteral("CurrencyPupMnu");
const QString kCodeKey = QStringLiteral("CurrencyPupMnu_IsoCode");
} // namespace

QString CurrencyMenu::kTauxBceError() {
    return Texts::get("MainWindow.kTauxBceError",
                      "Erreur lors de la lecture de la table des taux de change BCE");
}

CurrencyMenu::CurrencyMenu(Database& database, PreferencesStore& prefs, View& view,
                           RatesInUse* ratesInUse, std::function<void()> recompute,
                           const QLocale& locale, QObject* parent)
    : QObject(parent), mDatabase(database), mPrefs(prefs), mView(view),
      mRatesInUse(ratesInUse ? ratesInUse : new RatesInUse(this)), mRows(new CurrencyRows(this)),
      mRecompute(std::move(recompute)), mLocale(locale) {}

// Clearing mChosenCode drops any choice kept for a day that lacked it, so the user's new pick is
// what the next rebuild and the close store start from.
void CurrencyMenu::rowChosen() {
    if (mRebuilding)
        return;
    mChosenCode.clear();
    CurrencyPupMnu_Change();
}

// The caption is compared with the translated text, ignoring case, so any caption other than
// kSortEcb() counts as the names order.
bool CurrencyMenu::ecbOrder() const {
    return mView.sortCaption().compare(kSortEcb(), Qt::CaseInsensitive) == 0;
}

bool CurrencyMenu::SortCurrencyList() {
    const bool ecb = ecbOrder();
    QSqlQuery query(mDatabase.db());
    query.setForwardOnly(true);
    bool read = false;
    // A valid day reads that publication from TauxBCEHisto, with the order chosen through the
    // ORDER BY; an invalid day reads the latest rates from TauxBCEView.
    if (mRatesDay.isValid()) {
        // The day's rates from the history, named and ordered as the view's.
        read = query.prepare(QStringLiteral("SELECT N.IdxBCE, H.IsoCode, H.Rate, N.NomComplet "
                                            "FROM TauxBCEHisto H INNER JOIN NomMonnaies N "
                                            "ON H.IsoCode = N.IsoCode WHERE H.Date = ? ORDER BY ") +
                             (ecb ? QStringLiteral("N.IdxBCE") : QStringLiteral("N.NomComplet")));
        query.bindValue(0, mRatesDay.toString(Qt::ISODate));
        read = read && query.exec();
    } else {
        // In ECB order the view's own order is kept; otherwise it is sorted by full name.
        read = query.exec(ecb ? QStringLiteral("SELECT * FROM TauxBCEView")
                              : QStringLiteral("SELECT * FROM TauxBCEView ORDER BY NomComplet"));
    }
    if (!read) {
        mDatabase.DatabaseError(kTauxBceError(), false, query);
        return false;
    }
    // Columns are found by name, because the two queries return them in different positions.
    const int codeColumn = query.record().indexOf(QStringLiteral("IsoCode"));
    const int rateColumn = query.record().indexOf(QStringLiteral("Rate"));
    const int nameColumn = query.record().indexOf(QStringLiteral("NomComplet"));

    // The currency to select again, in this order: a choice kept from a day that lacked it, then
    // the row now selected, then the stored choice waiting for rows (mWantedCode).
    const QString previous = !mChosenCode.isEmpty()    ? mChosenCode
                             : mView.currentRow() >= 0 ? selectedCode()
                                                       : mWantedCode;
    const QString separator = QStringLiteral(" - ");
    int chosen = -1;

    QList<CurrencyRows::Row> rows;
    mShown = DayRates{mRatesDay, {}};
    while (query.next()) {
        const QString code = query.value(codeColumn).toString();
        const QString name = query.value(nameColumn).toString();
        // The stored number read once into the exact decimal it was written.
        if (const auto rate = ExchangeRate::fromStored(code, query.value(rateColumn).toDouble()))
            mShown.rates.append(*rate);
        if (!previous.isEmpty() && code == previous)
            chosen = static_cast<int>(rows.size());
        // The ECB order leads with the code ("USD - US dollar"), the names order with the name
        // ("US dollar - USD").
        rows.append({ecb ? code + separator + name : name + separator + code, code});
    }
    query.finish();
    const bool any = !rows.isEmpty();

    // The rows are rebuilt quietly; the selection change runs once, below.
    mRebuilding = true;
    // While mRebuilding is set, rowChosen() ignores the selection changes the reset and
    // setCurrentRow cause.
    mRows->reset(std::move(rows));
    // When the previous currency is not found, chosen stays -1 and qMax picks row 0.
    mView.setCurrentRow(any ? qMax(chosen, 0) : -1);
    mRebuilding = false;

    // Without rows there is nothing to choose: the menu says why.
    mView.setOffered(any, any ? QString() : kNoCurrency());
    if (any) {
        // With rows present the stored choice has been used, so mWantedCode is spent; with no rows
        // it waits for the first rebuild that brings them.
        mWantedCode.clear();
        // Example: "XYZ" was chosen and the past day shows only USD and JPY. Row 0 is shown, and
        // XYZ is kept so that a later day offering it selects it again. On the latest rates the
        // same miss means the ECB dropped it, and the user gets a notice instead.
        if (chosen < 0 && !previous.isEmpty() && mRatesDay.isValid()) {
            // Not published that day: chosen again on a day that has it.
            mChosenCode = previous;
        } else if (chosen < 0 && !previous.isEmpty()) {
            mDatabase.environment().dialogs->notice(kCurrencyGone().arg(previous),
                                                    mView.dialogParent());
        } else {
            mChosenCode.clear();
        }
    }
    // Runs once for the whole rebuild. When the view reports no row it returns at once, so an
    // empty result leaves mRatesInUse as it was.
    CurrencyPupMnu_Change();
    return true;
}

void CurrencyMenu::setRatesDay(const QDate& day) {
    mRatesDay = day;
    SortCurrencyList();
}

void CurrencyMenu::selectCode(const QString& code) {
    // With no rows yet, the code is kept in mWantedCode for SortCurrencyList to pick up.
    if (mRows->rowCount() == 0) {
        mWantedCode = code;
        return;
    }
    const int row = mRows->rowOf(code);
    // A code that is not listed falls back to row 0, and the notice follows.
    mView.setCurrentRow(qMax(row, 0));
    if (row < 0)
        mDatabase.environment().dialogs->notice(kCurrencyGone().arg(code), mView.dialogParent());
}

void CurrencyMenu::showNoRates() {
    mRebuilding = true;
    // Same quiet reset as in SortCurrencyList. With no row, selectedCode() is "", so publish()
    // hands over empty rates and no currency.
    mRows->reset({});
    mView.setCurrentRow(-1);
    mRebuilding = false;
    mView.setOffered(false, kNoCurrency());
    mShown = DayRates{mRatesDay, {}};
    publish();
}

void CurrencyMenu::publish() {
    // The date of the rates is the refresh's or the date chosen's to say.
    mRatesInUse->setRates(mShown.rates);
    mRatesInUse->setCurrency(selectedCode());
}

QString CurrencyMenu::selectedCode() const {
    return mRows->codeAt(mView.currentRow());
}

std::optional<ExchangeRate> CurrencyMenu::selectedRate() const {
    const QString code = selectedCode();
    // mShown.rateOf looks the rate up by code among the rates read in the last rebuild.
    return code.isEmpty() ? std::nullopt : mShown.rateOf(code);
}

void CurrencyMenu::ExtractIsoCode() {
    const QString code = selectedCode();
    if (!code.isEmpty())
        mView.setCurrencyColumnText(kValeursEn() + code);
}

void CurrencyMenu::CurrencyPupMnu_Change() {
    if (mView.currentRow() < 0)
        return;
    // publish() runs first, so the label below reads the rate mRatesInUse now holds for the
    // selected code; it shows 0 when there is none.
    publish();
    const std::optional<ExchangeRate>& rate = mRatesInUse->rate();
    mView.setRateText(kEuroRate() + AmountText::format(rate ? rate->value() : mpq_class(0),
                                                       AmountText::kExchangeRatePattern, mLocale));
    ExtractIsoCode();
    // mRecompute is optional; a menu built without one only updates its labels.
    if (mRecompute)
        mRecompute();
}

void CurrencyMenu::CurrencyPupMnu_Close() {
    const int index = mView.currentRow();
    if (index < 0)
        return;
    mPrefs.SetPrefNumber(kIndexKey, index);
    // A choice a past day did not offer is still the user's.
    mPrefs.SetPrefString(kCodeKey, mChosenCode.isEmpty() ? selectedCode() : mChosenCode);
}

void CurrencyMenu::CurrencyPupMnu_ApplyStoredIndex() {
    // Trimmed and upper-cased, so a stored " usd" selects USD.
    const QString code = mPrefs.GetPrefString(kCodeKey, QString()).trimmed().toUpper();
    if (!code.isEmpty()) {
        selectCode(code);
        return;
    }
    // A database of an earlier version knows the row only by its position.
    const qint64 index = mPrefs.GetPrefNumber(kIndexKey, 0);
    // A stored position outside the current rows is ignored and the selection is left as it is.
    if (index >= 0 && index < mRows->rowCount())
        mView.setCurrentRow(static_cast<int>(index));
}

void CurrencyMenu::SortBvBtn_Open() {
    // With no stored caption, the ECB order is used.
    mView.setSortCaption(mPrefs.GetPrefString(QStringLiteral("SortBvBtn"), kSortEcb()));
}

void CurrencyMenu::SortBvBtn_Action() {
    // Toggles the order; a stored caption that matches neither order becomes the ECB order on the
    // first press.
    mView.setSortCaption(ecbOrder() ? kSortNames() : kSortEcb());
    SortCurrencyList();
}

void CurrencyMenu::SortBvBtn_Close() {
    // The caption itself is stored, in the language it was shown in, and SortBvBtn_Open gives it
    // back as it is.
    mPrefs.SetPrefString(QStringLiteral("SortBvBtn"), mView.sortCaption());
}
