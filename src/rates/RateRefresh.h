// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EcbReader.h"
#include "Environment.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CurrencyMenu;
class Database;
class FeedDownload;
class PreferencesStore;
class QWidget;

// The rate refresh: checks that the Internet can be reached, downloads the
// ECB daily feed, reads it (EcbReader, as a daily feed), stores the rates,
// dates them in the rates in use (RatesInUse, the currency menu's) and on the
// application icon, and rebuilds the currency menu. Offline it works from the
// stored rates; on a first start offline, from the rates shipped with the
// program (the ECB's daily feed of the release, "eurofxref-daily.xml" among
// the resources), stored as a downloaded feed would be. Without them the euro
// column still works.
//
// Stored rates are replaced only by a feed that was downloaded whole over
// verified TLS, read to its end and accepted by EcbReader, and names at least
// one currency the menu can offer; the old rows go and the new ones come in one
// transaction. Anything less leaves the stored rates, their date and the menu
// as they were, and says why in statusText().
//
// While the latest rates serve (no date asked), the rates in use take the
// date of the stored rates ("DateOfLastRateChange"), certain while they are
// the latest the ECB should have published; the window writes it.
class RateRefresh : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        None,            // no refresh yet
        Stored,          // a newer feed replaced the stored rates
        KeptStored,      // the feed was older than the stored rates
        Offline,         // offline: stored rates shown
        ShippedRates,    // offline, nothing stored: the shipped feed was stored
        FirstUseOffline, // offline, nothing stored, no shipped feed: no rate at all
        DownloadFailed,  // error status, TLS failure, time-out, oversize...
        FeedRefused,     // not a complete ECB feed, or unusable content
        DatabaseFailed,  // reported to the user; stored rates unchanged
    };
    Q_ENUM(Outcome)

    // `showDot` puts the dot on the application's icon, told whether the
    // stored rates are the latest due (see DockIcon::show); the dialogs open
    // over the window `dialogParent`; dates are written the way `locale` does
    // (DateText::write).
    RateRefresh(const Environment& env, Database& database, PreferencesStore& prefs,
                CurrencyMenu& menu, QWidget* dialogParent,
                std::function<void(bool current)> showDot = {}, const QLocale& locale = QLocale(),
                QObject* parent = nullptr);

    // The stored rates in the menu and their date in the rates in use,
    // before any refresh; false when none are stored.
    bool showStoredRates();

    // Starts the whole refresh and returns; refreshFinished() tells its end.
    // The connectivity check and the download run while the event loop
    // does. Asked for while a refresh is under way (isBusy()), it does
    // nothing.
    void LoadBCERate();

    // Reads a downloaded body as the ECB's daily feed (sounding the alert
    // once for each currency it holds) and, when it is accepted, stores,
    // dates and rebuilds. Used by LoadBCERate().
    void ReadFeed(const QByteArray& body);

    // The date the last feed stored or kept bore, as it wrote it ("" before
    // any); a refused feed leaves it as it was.
    const QString& feedDate() const { return mFeedDate; }
    // The rates of the last feed stored or kept, in its order; none after a
    // refused feed.
    const QList<ExchangeRate>& feedRates() const { return mFeedRates; }

    // The window that shows the rates has closed: a refresh waiting on the
    // check or the download ends there without a word (no offline notice
    // after the user has quit, no refreshFinished()), and none starts any
    // more.
    void cancel();

    // The information dialog: caution icon and "OK" when `continueFlag` is
    // true, stop icon and "Stop" otherwise; "Stop" quits with status 0.
    void InfoDialog(const QString& title, const QString& message, const QString& explanation,
                    bool continueFlag);

    // "YYYY-MM-DD" as that day at 00:00:00 local time; "" as `now`. A text
    // that is not such a date gives an invalid date and time.
    static QDateTime SqlDateToDate(const QString& text, const QDateTime& now);
    QDateTime SqlDateToDate(const QString& text) const;

    // The date of the latest rates stored, and whether they are the latest
    // due, in the rates in use while no date is asked.
    void showRatesDate();
    // Back to the latest rates: no date asked, the stored rates' date.
    void useLatestRates();

    bool isBusy() const { return mBusy; }
    Outcome lastOutcome() const { return mOutcome; }
    // Why the last refresh did not store a feed, in plain French ("" when it
    // did, or kept newer stored rates).
    const QString& lastFailure() const { return mFailure; }
    // The line the window shows under its controls: "Mise à jour des taux…"
    // while the refresh waits, why it failed afterwards, "" when all went well.
    const QString& statusText() const { return mStatus; }

    // The date of the rates in use (invalid when none is stored), and that
    // date as the user reads it.
    QDate ratesDate() const;
    QString ratesDateText() const;

    static QString kBCEDate();
    static QString kDeleteError();
    static QString kCreateViewError();
    static QString kOfflineTitle();
    static QString kOfflineMessage();
    static QString kOfflineExplanation();
    static QString kOK();
    static QString kStop();
    static QString kUpdating();
    static QString kUnknownDate();
    // Why rates could not be stored, as the status line ends it.
    static QString kDatabaseFailure();
    // The file of the rates shipped with the program, among the resources.
    static QString kShippedFeedFile() { return QStringLiteral("eurofxref-daily.xml"); }

Q_SIGNALS:
    // Emitted at the end of every refresh that ran to its end (not one
    // cancelled on the way).
    void refreshFinished(RateRefresh::Outcome outcome);
    void statusChanged(const QString& text);

private:
    // Stores, dates and rebuilds from a feed EcbReader accepted.
    void storeFeed(const EcbReader::Result& feed);
    // The steps of a refresh: the connectivity check's answer, the download
    // and its end, and the end of the refresh (status line, signal).
    void checked(bool online);
    void download();
    void downloaded(bool received);
    void finish();
    void offline();
    // Stores the shipped feed through the reader and the checks; true when
    // its rates are now the stored ones.
    bool storeShippedRates();
    // The code of the first stored rate; nullopt after a reported failure.
    std::optional<QString> firstStoredCode();
    // Unnamed: refused, no currency of the feed has a name.
    enum class Store { Written, Untouched, Unnamed, Failed };
    Store storeRates(const EcbReader::Result& feed, bool newer);
    // The stored rates' date in the rates in use, while the latest serve
    // (or from now on, with `latest`).
    void dateRatesInUse(bool current, bool latest = false);
    // True when the stored rates are the latest the ECB should have published.
    bool storedRatesCurrent() const;
    // True when the menu shows rates.
    bool hasRatesShown() const;
    void refuse(Outcome outcome, const QString& why);
    void setStatus(const QString& text);
    // The status line for a refresh that failed for `why`.
    QString failureLine(const QString& why) const;

    const Environment& mEnv;
    Database& mDatabase;
    PreferencesStore& mPrefs;
    CurrencyMenu& mMenu;
    QWidget* mDialogParent;
    std::function<void(bool current)> mShowDot;
    // Writes the rates' date.
    QLocale mLocale;

    // The download of the refresh under way, kept for the next.
    FeedDownload* mDownload = nullptr;
    bool mBusy = false;
    bool mCurrent = false;
    bool mCancelled = false;
    Outcome mOutcome = Outcome::None;
    QString mFeedDate;
    QList<ExchangeRate> mFeedRates;
    QString mFailure;
    QString mStatus;
};
