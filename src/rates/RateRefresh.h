#pragma once

#include "Environment.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CurrencyMenu;
class DBTools;
class KestEasyPrefs;
class QLabel;
class XmlReaderClass;

// The rate refresh: checks that the Internet can be reached, downloads the
// ECB daily feed, has the reader collect it, stores the rates, dates them in
// the date label and on the application icon, and rebuilds the currency
// menu. Offline it works from the stored rates, or stops the program when
// there are none.
//
// Stored rates are replaced only by a feed that was downloaded whole over
// verified TLS, read to its end, passes feedRefusal() and names at least one
// currency the menu can offer; the old rows go and the new ones come in one
// transaction.
// Anything less leaves the stored rates, the date label and the menu as they
// were.
class RateRefresh : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        None,            // no refresh yet
        Stored,          // a newer feed replaced the stored rates
        KeptStored,      // the feed was older than the stored rates
        Offline,         // offline: stored rates shown
        FirstUseOffline, // offline and nothing stored: the program stops
        DownloadFailed,  // error status, TLS failure, time-out, oversize...
        FeedRefused,     // not a complete ECB feed, or unusable content
        DatabaseFailed,  // reported to the user; stored rates unchanged
    };
    Q_ENUM(Outcome)

    // `showDot` puts the coloured dot on the application's icon (see
    // DockIcon::show); `locale` writes the date in the date label.
    RateRefresh(const Environment& env, DBTools& database, KestEasyPrefs& prefs,
                XmlReaderClass& parser, CurrencyMenu& menu, QLabel* dateLabel,
                std::function<void(const QColor&)> showDot = {}, const QLocale& locale = QLocale(),
                QObject* parent = nullptr);

    // The whole refresh; returns once it is done. The window keeps answering
    // while the connectivity check and the download wait. Asked for while a
    // refresh is already waiting, it does nothing.
    void LoadBCERate();

    // Hands a downloaded body to the reader; a complete feed ends in
    // Parser_EndDocument(). Used by LoadBCERate().
    void ReadFeed(const QByteArray& body);

    // The reader's end of document: checks, stores, dates and rebuilds.
    void Parser_EndDocument();

    // The window that shows the rates has closed: a refresh waiting on the
    // check or the download ends there without a word (no offline notice
    // after the user has quit), and none starts any more.
    void cancel() { mCancelled = true; }

    // The information dialog: caution icon and "OK" when `continueFlag` is
    // true, stop icon and "Stop" otherwise; "Stop" quits with status 0.
    void InfoDialog(const QString& title, const QString& message, const QString& explanation,
                    bool continueFlag);

    // "YYYY-MM-DD" as that day at 00:00:00 local time; "" as `now`. A text
    // that is not such a date gives an invalid date and time.
    static QDateTime SqlDateToDate(const QString& text, const QDateTime& now);
    QDateTime SqlDateToDate(const QString& text) const;

    bool isBusy() const { return mBusy; }
    // The date of the rates shown ("2026-07-06"): the last feed read in this
    // run, else the stored rates'; "" before any.
    QString ratesDate() const;
    Outcome lastOutcome() const { return mOutcome; }
    // Why the last refresh did not store a feed, in plain words.
    const QString& lastFailure() const { return mFailure; }

    // Why a feed the reader read to its end may not replace the stored rates,
    // judged at `now`; "" when it may. It must come in the ECB's envelope,
    // hold at least one currency, every rate a positive number, and a date
    // that can be read and is not after the next day in Frankfurt.
    static QString feedRefusal(const XmlReaderClass& feed, const QDateTime& now);

    // The statement that makes the view TauxBCEView, run when rates are first
    // stored into an empty table.
    static QString createViewStatement();

    static const QColor kGreen;
    static const QColor kRed;

    static QString kBCEDate();
    static QString kDeleteError();
    static QString kCreateViewError();
    static QString kOfflineTitle();
    static QString kOfflineMessage();
    static QString kOfflineExplanation();
    static QString kFirstUseMessage();
    static QString kFirstUseExplanation();
    static QString kOK();
    static QString kStop();

Q_SIGNALS:
    // Emitted at the end of every refresh that ran.
    void refreshFinished(RateRefresh::Outcome outcome);

private:
    std::optional<QByteArray> download();
    void offline();
    // The code of the first stored rate; nullopt after a reported failure.
    std::optional<QString> firstStoredCode();
    // The stored rates in the menu and their stored date, in red.
    void showStoredRates();
    // Unnamed: refused, no currency of the feed has a name.
    enum class Store { Written, Untouched, Unnamed, Failed };
    Store storeRates(bool newer);
    void showStoredDate();
    void setDateLabel(const QColor& colour, const QString& text);
    void refuse(Outcome outcome, const QString& why);

    const Environment& mEnv;
    DBTools& mDatabase;
    KestEasyPrefs& mPrefs;
    XmlReaderClass& mParser;
    CurrencyMenu& mMenu;
    QLabel* mDateLabel;
    std::function<void(const QColor&)> mShowDot;
    QLocale mLocale;

    bool mBusy = false;
    bool mCancelled = false;
    Outcome mOutcome = Outcome::None;
    QString mFailure;
};
