// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrencyMenu.h"

#include "AmountText.h"
#include "Database.h"
#include "PreferencesStore.h"
#include "RatesInUse.h"
#include "Texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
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

CurrencyMenu::CurrencyMenu(Database& database, PreferencesStore& prefs, const Controls& controls,
                           std::function<void()> recompute, const QLocale& locale, QObject* parent)
    : QObject(parent), mDatabase(database), mPrefs(prefs), mControls(controls),
      mRecompute(std::move(recompute)), mLocale(locale) {
    if (!mControls.ratesInUse)
        mControls.ratesInUse = new RatesInUse(this);
    connect(mControls.currencyBox, &QComboBox::currentIndexChanged, this, [this] {
        if (mRebuilding)
            return;
        mChosenCode.clear();
        CurrencyPupMnu_Change();
    });
    connect(mControls.sortButton, &QAbstractButton::clicked, this, &CurrencyMenu::SortBvBtn_Action);
}

bool CurrencyMenu::ecbOrder() const {
    return mControls.sortButton->text().compare(kSortEcb(), Qt::CaseInsensitive) == 0;
}

bool CurrencyMenu::SortCurrencyList() {
    const bool ecb = ecbOrder();
    QSqlQuery query(mDatabase.db());
    query.setForwardOnly(true);
    bool read = false;
    if (mRatesDay.isValid()) {
        // The day's rates from the history, named and ordered as the view's.
        read = query.prepare(QStringLiteral("SELECT N.IdxBCE, H.IsoCode, H.Rate, N.NomComplet "
                                            "FROM TauxBCEHisto H INNER JOIN NomMonnaies N "
                                            "ON H.IsoCode = N.IsoCode WHERE H.Date = ? ORDER BY ") +
                             (ecb ? QStringLiteral("N.IdxBCE") : QStringLiteral("N.NomComplet")));
        query.bindValue(0, mRatesDay.toString(Qt::ISODate));
        read = read && query.exec();
    } else {
        read = query.exec(ecb ? QStringLiteral("SELECT * FROM TauxBCEView")
                              : QStringLiteral("SELECT * FROM TauxBCEView ORDER BY NomComplet"));
    }
    if (!read) {
        mDatabase.DatabaseError(kTauxBceError(), false, query);
        return false;
    }
    const int codeColumn = query.record().indexOf(QStringLiteral("IsoCode"));
    const int rateColumn = query.record().indexOf(QStringLiteral("Rate"));
    const int nameColumn = query.record().indexOf(QStringLiteral("NomComplet"));

    QComboBox* menu = mControls.currencyBox;
    const QString previous = !mChosenCode.isEmpty()      ? mChosenCode
                             : menu->currentIndex() >= 0 ? selectedCode()
                                                         : mWantedCode;
    const QString separator = QStringLiteral(" - ");
    int chosen = -1;

    // The rows are rebuilt quietly; the selection change runs once, below.
    mRebuilding = true;
    menu->clear();
    mShown = DayRates{mRatesDay, {}};
    while (query.next()) {
        const QString code = query.value(codeColumn).toString();
        const QString name = query.value(nameColumn).toString();
        const int row = menu->count();
        // The stored number read once into the exact decimal it was written.
        if (const auto rate = ExchangeRate::fromStored(code, query.value(rateColumn).toDouble()))
            mShown.rates.append(*rate);
        menu->addItem(ecb ? code + separator + name : name + separator + code);
        menu->setItemData(row, code, kCodeRole);
        if (!previous.isEmpty() && code == previous)
            chosen = row;
    }
    query.finish();
    menu->setCurrentIndex(menu->count() > 0 ? qMax(chosen, 0) : -1);
    mRebuilding = false;

    // Without rows there is nothing to choose: the menu says why.
    menu->setEnabled(menu->count() > 0);
    menu->setToolTip(menu->count() > 0 ? QString() : kNoCurrency());
    if (menu->count() > 0) {
        mWantedCode.clear();
        if (chosen < 0 && !previous.isEmpty() && mRatesDay.isValid()) {
            // Not published that day: chosen again on a day that has it.
            mChosenCode = previous;
        } else if (chosen < 0 && !previous.isEmpty()) {
            mDatabase.environment().dialogs->notice(kCurrencyGone().arg(previous), menu->window());
        } else {
            mChosenCode.clear();
        }
    }
    CurrencyPupMnu_Change();
    return true;
}

void CurrencyMenu::setRatesDay(const QDate& day) {
    mRatesDay = day;
    SortCurrencyList();
}

void CurrencyMenu::selectCode(const QString& code) {
    QComboBox* menu = mControls.currencyBox;
    if (menu->count() == 0) {
        mWantedCode = code;
        return;
    }
    const int row = menu->findData(code, kCodeRole);
    menu->setCurrentIndex(qMax(row, 0));
    if (row < 0)
        mDatabase.environment().dialogs->notice(kCurrencyGone().arg(code), menu->window());
}

void CurrencyMenu::showNoRates() {
    QComboBox* menu = mControls.currencyBox;
    mRebuilding = true;
    menu->clear();
    mRebuilding = false;
    menu->setEnabled(false);
    menu->setToolTip(kNoCurrency());
    mShown = DayRates{mRatesDay, {}};
    publish();
}

void CurrencyMenu::publish() {
    // The date of the rates is the refresh's or the date chosen's to say.
    mControls.ratesInUse->setRates(mShown.rates);
    mControls.ratesInUse->setCurrency(selectedCode());
}

QString CurrencyMenu::selectedCode() const {
    const QComboBox* menu = mControls.currencyBox;
    return menu->currentIndex() < 0 ? QString() : menu->currentData(kCodeRole).toString();
}

std::optional<ExchangeRate> CurrencyMenu::selectedRate() const {
    const QString code = selectedCode();
    return code.isEmpty() ? std::nullopt : mShown.rateOf(code);
}

void CurrencyMenu::ExtractIsoCode() {
    const QString code = selectedCode();
    if (!code.isEmpty())
        mControls.currencyColumnLabel->setText(kValeursEn() + code);
}

void CurrencyMenu::CurrencyPupMnu_Change() {
    if (mControls.currencyBox->currentIndex() < 0)
        return;
    publish();
    const std::optional<ExchangeRate>& rate = mControls.ratesInUse->rate();
    mControls.rateLabel->setText(kEuroRate() +
                                 AmountText::format(rate ? rate->value() : mpq_class(0),
                                                    AmountText::kExchangeRatePattern, mLocale));
    ExtractIsoCode();
    if (mRecompute)
        mRecompute();
}

void CurrencyMenu::CurrencyPupMnu_Close() {
    const int index = mControls.currencyBox->currentIndex();
    if (index < 0)
        return;
    mPrefs.SetPrefNumber(kIndexKey, index);
    // A choice a past day did not offer is still the user's.
    mPrefs.SetPrefString(kCodeKey, mChosenCode.isEmpty() ? selectedCode() : mChosenCode);
}

void CurrencyMenu::CurrencyPupMnu_ApplyStoredIndex() {
    const QString code = mPrefs.GetPrefString(kCodeKey, QString()).trimmed().toUpper();
    if (!code.isEmpty()) {
        selectCode(code);
        return;
    }
    // A database of an earlier version knows the row only by its position.
    const qint64 index = mPrefs.GetPrefNumber(kIndexKey, 0);
    if (index >= 0 && index < mControls.currencyBox->count())
        mControls.currencyBox->setCurrentIndex(static_cast<int>(index));
}

void CurrencyMenu::SortBvBtn_Open() {
    mControls.sortButton->setText(mPrefs.GetPrefString(QStringLiteral("SortBvBtn"), kSortEcb()));
}

void CurrencyMenu::SortBvBtn_Action() {
    mControls.sortButton->setText(ecbOrder() ? kSortNames() : kSortEcb());
    SortCurrencyList();
}

void CurrencyMenu::SortBvBtn_Close() {
    mPrefs.SetPrefString(QStringLiteral("SortBvBtn"), mControls.sortButton->text());
}
