// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesRun.h"

#include "Schema.h"

#include <QSqlQuery>
#include <QVBoxLayout>

// Builds one run of the rate code on a test environment: the database and preferences, a host
// widget holding the combo box, sort button and three labels, then the currency menu, its view,
// the refresh and the date view wired to them. The order is forced by the dependencies: the menu
// needs the database, preferences and view; the refresh needs the menu; and the date view reads
// the menu's rates in use and follows the refresh's status signal. The destructor releases those
// four in the reverse order. open, refreshNow and close follow the window's steps, and the other
// helpers read or seed TauxBCE and the controls for assertions.
RatesRun::RatesRun(TestEnvironment& t, const QLocale& locale) : test(t) {
    db = std::make_unique<Database>(test.env, QStringLiteral("Vantelo"));
    // qFatal aborts the whole test program, not just this test.
    if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
        qFatal("the test database cannot be opened");
    prefs = std::make_unique<PreferencesStore>(*db, locale);
    prefs->InitPrefDB();
    // The recorder is emptied so that a test's checks on test.dialogs see only what happens after
    // construction.
    openingDialogs = test.dialogs->messages();
    test.dialogs->clear();

    // The layout reparents every control to host, which owns them; the raw pointers stay valid as
    // long as host lives.
    auto* layout = new QVBoxLayout(&host);
    currencyBox = new QComboBox;
    sortButton = new QPushButton(QStringLiteral("Tri BCE"));
    rateLabel = new QLabel(QStringLiteral("1 € = "));
    currencyColumnLabel = new QLabel(QStringLiteral("Valeurs en : "));
    ratesDateLabel = new QLabel;
    for (QWidget* control :
         {static_cast<QWidget*>(currencyBox), static_cast<QWidget*>(sortButton),
          static_cast<QWidget*>(rateLabel), static_cast<QWidget*>(currencyColumnLabel),
          static_cast<QWidget*>(ratesDateLabel)})
        layout->addWidget(control);

    menuView = std::make_unique<CurrencyMenuView>(
        CurrencyMenuView::Controls{currencyBox, sortButton, rateLabel, currencyColumnLabel});
    menu = std::make_unique<CurrencyMenu>(
        *db, *prefs, *menuView, nullptr, [this] { ++recomputes; }, locale);
    menuView->bind(*menu);
    refresh = std::make_unique<RateRefresh>(
        test.env, *db, *prefs, *menu, &host,
        [this](bool current) { dots.append(RatesDateView::colourOf(current)); }, locale);
    dateView = std::make_unique<RatesDateView>(ratesDateLabel, menu->ratesInUse(), nullptr, locale);
    QObject::connect(refresh.get(), &RateRefresh::statusChanged, dateView.get(),
                     &RatesDateView::setStatus);
    // Applies the stored sort caption to the button before any list is built; a later run relies
    // on this to restore the order.
    menu->SortBvBtn_Open();
}

// Resets users before what they use, while host, whose controls the view and menu point at, and db
// are still alive.
RatesRun::~RatesRun() {
    dateView.reset();
    refresh.reset();
    menu.reset();
    menuView.reset();
}

void RatesRun::open() {
    refresh->showStoredRates();
    menu->CurrencyPupMnu_ApplyStoredIndex();
    if (!refreshNow())
        qFatal("the refresh of the opening has not ended");
}

bool RatesRun::refreshNow() {
    refresh->LoadBCERate();
    // qWaitFor keeps the event loop turning, which lets a FeedServer on this same thread answer;
    // the wait is bounded at 60,000 ms.
    return QTest::qWaitFor([this] { return !refresh->isBusy(); }, 60000);
}

void RatesRun::close() {
    menu->CurrencyPupMnu_Close();
    menu->SortBvBtn_Close();
    prefs->WritePrefDB();
}

QString RatesRun::storedDate() const {
    return prefs->GetPrefString(QStringLiteral("DateOfLastRateChange"), QString());
}

QList<QPair<QString, QString>> RatesRun::storedRates() const {
    QList<QPair<QString, QString>> rows;
    QSqlQuery query(db->db());
    // CAST to TEXT shows the rate as SQLite writes it, and ORDER BY IsoCode makes two snapshots
    // comparable.
    query.exec(QStringLiteral("SELECT IsoCode, CAST(Rate AS TEXT) FROM TauxBCE ORDER BY IsoCode"));
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

void RatesRun::storeRates(const QList<QPair<QString, double>>& rates) {
    QSqlQuery query(db->db());
    // Wipes the old rows first; a failed insert aborts the program, and the view is then recreated
    // so the menu can read the new rows.
    query.exec(QStringLiteral("DELETE FROM TauxBCE"));
    query.prepare(QStringLiteral("INSERT INTO TauxBCE (IsoCode, Rate) VALUES (?, ?)"));
    for (const auto& [code, rate] : rates) {
        query.bindValue(0, code);
        query.bindValue(1, rate);
        if (!query.exec())
            qFatal("cannot store a test rate");
    }
    query.exec(Schema::ratesViewStatement());
}

QStringList RatesRun::menuTexts() const {
    QStringList texts;
    for (int i = 0; i < currencyBox->count(); ++i)
        texts.append(currencyBox->itemText(i));
    return texts;
}

QColor RatesRun::dateColour() const {
    return ratesDateLabel->palette().color(QPalette::WindowText);
}

// {{"USD","1.1"}} gives one <Cube currency='USD' rate='1.1'/> inside the dated Cube; with no
// rates, the dated Cube is empty.
QByteArray feed(const QByteArray& date, const QList<QPair<QByteArray, QByteArray>>& rates) {
    QByteArray cubes;
    for (const auto& [code, rate] : rates)
        cubes += "<Cube currency='" + code + "' rate='" + rate + "'/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">"
           "<gesmes:subject>Reference rates</gesmes:subject><Cube><Cube time='" +
           date + "'>" + cubes + "</Cube></Cube></gesmes:Envelope>";
}

// Aggregate initialisation, so the values must follow the field order of Shown.
Shown shown(const RatesRun& run) {
    return {run.storedRates(),
            run.menuTexts(),
            run.currencyBox->currentIndex(),
            run.rateLabel->text(),
            run.ratesDateLabel->text(),
            run.dateColour(),
            run.refresh->feedDate(),
            run.dots.size()};
}

namespace QTest {
// QTest frees the returned string with delete[], hence the qstrdup copy.
template <> char* toString(const Shown& s) {
    return qstrdup(QStringLiteral("%1 rates, %2 rows, row %3, '%4', '%5' %6, reader '%7', %8 dots")
                       .arg(s.stored.size())
                       .arg(s.menu.size())
                       .arg(s.selected)
                       .arg(s.rateLabel, s.dateLabel, s.dateColour.name(), s.readerDate)
                       .arg(s.dots)
                       .toUtf8()
                       .constData());
}
} // namespace QTest
