// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesRun.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The rates of the 6 July 2026 feed, in its order.
QList<QPair<QString, double>> feedRates() {
    // Tests the currency menu through a RatesRun: each test builds its own TestEnvironment, seeds
    // TauxBCE with the 29 feed rates or a few made-up ones, rebuilds the menu with
    // SortCurrencyList, and then drives the combo box and sort button as a user would. The tests
    // check the two orders the button toggles between and that the selection follows its currency
    // code through reorders, refreshes and restarts. They also check how the French rate label
    // formats numbers, how a stored row index is applied, and what stays put on an empty or
    // failing read. Tests spanning several runs share one environment and close each run, so its
    // preferences reach the database the next run opens.
    return {
        {"USD", 1.1415},   {"JPY", 185.31},  {"CZK", 24.157},  {"DKK", 7.4748},   {"GBP", 0.85538},
        {"HUF", 353.50},   {"PLN", 4.2883},  {"RON", 5.2310},  {"SEK", 11.0150},  {"CHF", 0.9201},
        {"ISK", 144.00},   {"NOK", 11.2340}, {"TRY", 53.4222}, {"AUD", 1.6462},   {"BRL", 5.9130},
        {"CAD", 1.6236},   {"CNY", 7.7573},  {"HKD", 8.9528},  {"IDR", 20565.38}, {"ILS", 3.4414},
        {"INR", 108.9035}, {"KRW", 1747.72}, {"MXN", 19.9586}, {"MYR", 4.6630},   {"NZD", 2.0079},
        {"PHP", 70.227},   {"SGD", 1.4765},  {"THB", 38.040},  {"ZAR", 19.6185}};
}

// indexOf gives -1 for a missing text, narrowed from qsizetype to int for the comparisons.
int rowOf(const QStringList& texts, const QString& text) {
    return static_cast<int>(texts.indexOf(text));
}

} // namespace

class CurrencyMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ecbOrderThenNameOrder();
    void keepsTheSelectedCurrencyByItsCode_data();
    void keepsTheSelectedCurrencyByItsCode();
    void rateLabel_data();
    void rateLabel();
    void storedIndex_data();
    void storedIndex();
    void captionAndIndexAreStoredAtClose();
    void anUnknownCaptionMeansNameOrder();
    void anEmptyViewLeavesTheLabels();
    void aFailingSelectLeavesTheMenu();
    void theChoiceFollowsItsCode_data();
    void theChoiceFollowsItsCode();
    void anEmptyMenuNeverOverwritesTheChoice();
};

void CurrencyMenuTest::ecbOrderThenNameOrder() {
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates(feedRates());

    // True means the read succeeded; every seeded code has a name here, so each of the 29 rates
    // gives a row.
    QVERIFY(run.menu->SortCurrencyList());
    QStringList rows = run.menuTexts();
    QCOMPARE(rows.size(), 29);
    QCOMPARE(rows.at(0), QStringLiteral("USD - Dollar des États-Unis"));
    QCOMPARE(rows.at(1), QStringLiteral("JPY - Yen japonais"));
    QCOMPARE(rows.at(2), QStringLiteral("CZK - Couronne tchèque"));
    QCOMPARE(rows.last(), QStringLiteral("ZAR - Rand sud-africain"));
    QCOMPARE(run.currencyBox->currentIndex(), 0);
    // plainText keeps the feed's decimal point, not the French comma of the label.
    QCOMPARE(run.menu->shownRates().rateOf(QStringLiteral("USD"))->plainText(),
             QStringLiteral("1.1415"));
    // The code sits in the kCodeRole item data, which lets rows be found by code whatever their
    // text or order.
    QCOMPARE(run.currencyBox->itemData(0, CurrencyMenu::kCodeRole).toString(),
             QStringLiteral("USD"));

    // The click toggles the caption and rebuilds the rows as "name - code" in name order, and USD
    // stays selected on its new row.
    run.sortButton->click();
    QCOMPARE(run.sortButton->text(), QStringLiteral("Tri Noms"));
    rows = run.menuTexts();
    QCOMPARE(rows.size(), 29);
    QCOMPARE(rows.first(), QStringLiteral("Baht thaïlandais - THB"));
    QCOMPARE(rows.last(), QStringLiteral("Zloty polonais - PLN"));
    // Byte order of the UTF-8 names: "Ré…" after "Ro…", capitals first.
    QVERIFY(rowOf(rows, "Roupie indonésienne - IDR") < rowOf(rows, "Réal brésilien - BRL"));
    QVERIFY(rowOf(rows, "Dollar des États-Unis - USD") < rowOf(rows, "Dollar néo-zélandais - NZD"));
    QCOMPARE(run.currencyBox->currentText(), QStringLiteral("Dollar des États-Unis - USD"));

    // Back in feed order, USD is again the first row.
    run.sortButton->click();
    QCOMPARE(run.sortButton->text(), QStringLiteral("Tri BCE"));
    QCOMPARE(run.menuTexts().first(), QStringLiteral("USD - Dollar des États-Unis"));
    QCOMPARE(run.currencyBox->currentIndex(), 0);
}

// Every "Couronne …" row holds "RON": the selection must follow the code.
void CurrencyMenuTest::keepsTheSelectedCurrencyByItsCode_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("Couronne tchèque") << "CZK";
    QTest::newRow("Couronne suédoise") << "SEK";
    QTest::newRow("Leu roumain") << "RON";
    QTest::newRow("Dollar néo-zélandais") << "NZD";
    QTest::newRow("Rand sud-africain") << "ZAR";
}

void CurrencyMenuTest::keepsTheSelectedCurrencyByItsCode() {
    QFETCH(QString, code);
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates(feedRates());
    QVERIFY(run.menu->SortCurrencyList());
    // findData on kCodeRole picks the row by code, so the test does not depend on where that
    // code's row is.
    run.currencyBox->setCurrentIndex(run.currencyBox->findData(code, CurrencyMenu::kCodeRole));
    QCOMPARE(run.menu->selectedCode(), code);

    // Two presses go to name order and back; after each one, the combo text and the column label
    // still name the same code.
    for (int press = 0; press < 2; ++press) {
        run.sortButton->click();
        QCOMPARE(run.menu->selectedCode(), code);
        QVERIFY(run.currencyBox->currentText().contains(code));
        QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : ") + code);
    }
    QVERIFY(run.menu->SortCurrencyList()); // a refresh rebuilds in the same order
    QCOMPARE(run.menu->selectedCode(), code);
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : ") + code);
}

void CurrencyMenuTest::rateLabel_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("shown");
    // French locale: a comma for the decimal point, always four decimals, U+202F as the group
    // separator, and no zero before the comma below 1, so 0.85538 rounds to ",8554".
    QTest::newRow("1.0866") << 1.0866 << QStringLiteral("1 € = 1,0866");
    QTest::newRow("below 1, no leading zero") << 0.8571 << QStringLiteral("1 € = ,8571");
    QTest::newRow("thousands") << 1234.5 << QStringLiteral("1 € = 1\u202F234,5000");
    QTest::newRow("rounded to four decimals") << 0.85538 << QStringLiteral("1 € = ,8554");
    QTest::newRow("genuine IDR") << 20565.38 << QStringLiteral("1 € = 20\u202F565,3800");
}

void CurrencyMenuTest::rateLabel() {
    QFETCH(double, rate);
    QFETCH(QString, shown);
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates({{"GBP", 2.0}, {"USD", rate}});
    QVERIFY(run.menu->SortCurrencyList()); // USD comes first in ECB order
    QCOMPARE(run.rateLabel->text(), shown);
    // One recompute comes from the selection the rebuild makes.
    QCOMPARE(run.recomputes, 1);

    run.currencyBox->setCurrentIndex(1);
    QCOMPARE(run.menu->selectedCode(), QStringLiteral("GBP"));
    QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = 2,0000"));
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : GBP"));
    run.currencyBox->setCurrentIndex(0);
    QCOMPARE(run.rateLabel->text(), shown);
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : USD"));
    // The stored double comes back exactly, so an exact compare holds.
    QCOMPARE(run.menu->selectedRate()->toDouble(), rate);
    // Three in all: the rebuild plus one for each setCurrentIndex.
    QCOMPARE(run.recomputes, 3);
}

void CurrencyMenuTest::storedIndex_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    // An absent index, 29 with only 29 rows, or -1 all fall back to row 0; 28 is the last valid
    // row.
    QTest::newRow("absent") << QString() << 0;
    QTest::newRow("an existing row") << "3" << 3;
    QTest::newRow("the last row") << "28" << 28;
    QTest::newRow("beyond the rows") << "29" << 0;
    QTest::newRow("none selected at close") << "-1" << 0;
}

void CurrencyMenuTest::storedIndex() {
    QFETCH(QString, stored);
    QFETCH(int, selected);
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates(feedRates());
    // A null string means no preference is written at all, which differs from storing "".
    if (!stored.isNull())
        run.prefs->SetPrefString(QStringLiteral("CurrencyPupMnu"), stored);
    QVERIFY(run.menu->SortCurrencyList());

    run.menu->CurrencyPupMnu_ApplyStoredIndex();

    QCOMPARE(run.currencyBox->currentIndex(), selected);
    const QString code = run.currencyBox->itemData(selected, CurrencyMenu::kCodeRole).toString();
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : ") + code);
}

void CurrencyMenuTest::captionAndIndexAreStoredAtClose() {
    TestEnvironment test;
    {
        // The inner block destroys this run before the next one opens the same database.
        RatesRun run(test);
        run.storeRates(feedRates());
        run.menu->SortCurrencyList();
        run.sortButton->click();
        // Row 5 in name order, which the next run shows as the CZK row.
        run.currencyBox->setCurrentIndex(5);
        run.close();
    }
    RatesRun next(test);
    // The caption comes back at construction, before any list is built.
    QCOMPARE(next.sortButton->text(), QStringLiteral("Tri Noms"));
    next.menu->SortCurrencyList();
    next.menu->CurrencyPupMnu_ApplyStoredIndex();
    QCOMPARE(next.currencyBox->currentIndex(), 5);
    QCOMPARE(next.currencyBox->currentText(), QStringLiteral("Couronne tchèque - CZK"));
    // close stores the selected code beside its index.
    QCOMPARE(next.prefs->GetPrefString(QStringLiteral("CurrencyPupMnu_IsoCode"), QString()),
             QStringLiteral("CZK"));
}

void CurrencyMenuTest::anUnknownCaptionMeansNameOrder() {
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates(feedRates());
    // A caption that is neither known one is kept on the button, yet the rows come in name order.
    run.prefs->SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Autre chose"));
    run.menu->SortBvBtn_Open();
    run.menu->SortCurrencyList();
    QCOMPARE(run.sortButton->text(), QStringLiteral("Autre chose"));
    QCOMPARE(run.menuTexts().first(), QStringLiteral("Baht thaïlandais - THB"));

    // From an unknown caption, a click goes to feed order.
    run.sortButton->click();
    QCOMPARE(run.sortButton->text(), QStringLiteral("Tri BCE"));
    QCOMPARE(run.menuTexts().first(), QStringLiteral("USD - Dollar des États-Unis"));

    run.sortButton->setText(QStringLiteral("tri bce")); // any letter case
    run.menu->SortCurrencyList();
    QCOMPARE(run.menuTexts().first(), QStringLiteral("USD - Dollar des États-Unis"));
}

void CurrencyMenuTest::anEmptyViewLeavesTheLabels() {
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates({{"XXX", 1.5}}); // a rate without a name never shows

    QVERIFY(run.menu->SortCurrencyList());

    // With no rows, no row can be selected, so the labels keep only their prefixes and nothing is
    // recomputed.
    QCOMPARE(run.currencyBox->count(), 0);
    QCOMPARE(run.currencyBox->currentIndex(), -1);
    QCOMPARE(run.rateLabel->text(), QStringLiteral("1 € = "));
    QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : "));
    QCOMPARE(run.recomputes, 0);
}

void CurrencyMenuTest::aFailingSelectLeavesTheMenu() {
    TestEnvironment test;
    RatesRun run(test);
    run.storeRates(feedRates());
    QVERIFY(run.menu->SortCurrencyList());
    run.currencyBox->setCurrentIndex(2);
    // Dropping the view makes the next read fail.
    QSqlQuery(run.db->db()).exec(QStringLiteral("DROP VIEW TauxBCEView"));

    // The failure shows one dialog whose explanation names the view, and the 29 old rows and row 2
    // stay as they were.
    QVERIFY(!run.menu->SortCurrencyList());

    QCOMPARE(test.dialogs->shown.size(), 1);
    QCOMPARE(test.dialogs->shown.first().message,
             QStringLiteral("Erreur lors de la lecture de la table des taux de change BCE"));
    QVERIFY(test.dialogs->shown.first().explanation.contains(QStringLiteral("TauxBCEView")));
    QCOMPARE(run.currencyBox->count(), 29);
    QCOMPARE(run.currencyBox->currentIndex(), 2);
}

void CurrencyMenuTest::theChoiceFollowsItsCode_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QByteArray>("firstFeed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("secondFeed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("notices");

    // One fixture lists BGN and the other does not, which drives the rows below.
    const QByteArray with = fixture(QStringLiteral("ecb/feed-2024-02-27.xml"));
    const QByteArray without = fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
    // The next day's feed, should BGN come back after JPY.
    QByteArray withAgain = without;
    // A copy of the fixture without BGN, moved one day on, with BGN inserted right after the entry
    // whose rate matches JPY's.
    withAgain.replace("time='2026-07-06'", "time='2026-07-07'");
    withAgain.replace("rate='185.31'/>", "rate='185.31'/><Cube currency='BGN' rate='1.9558'/>");
    QTest::newRow("BGN leaves, SEK moves up a row")
        << "Tri BCE" << with << "SEK" << without << "SEK" << QStringList();
    QTest::newRow("BGN leaves, in name order")
        << "Tri Noms" << with << "USD" << without << "USD" << QStringList();
    QTest::newRow("BGN comes, USD moves down a row by name")
        << "Tri Noms" << without << "USD" << withAgain << "USD" << QStringList();
    // The chosen code disappears, so the selection falls to the first row, USD, with one notice.
    QTest::newRow("the chosen currency leaves")
        << "Tri BCE" << with << "BGN" << without << "USD"
        << QStringList{QStringLiteral("La devise BGN n'est plus publiée par la BCE.")};
}

// From one run to the next and from one feed to the next, the currency
// chosen stays chosen, wherever its row now is; a currency that is no longer
// published gives way to the first row, and the user is told once.
void CurrencyMenuTest::theChoiceFollowsItsCode() {
    QFETCH(QString, order);
    QFETCH(QByteArray, firstFeed);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, secondFeed);
    QFETCH(QString, kept);
    QFETCH(QStringList, notices);
    TestEnvironment test;
    {
        RatesRun run(test);
        // The caption is set before open, so the first rows are already built in this order.
        run.sortButton->setText(order);
        run.open(); // nothing stored, and nothing to download
        QVERIFY2(test.dialogs->shown.isEmpty(), qPrintable(test.dialogs->messages().join('|')));
        // The combo stays disabled while no rates exist.
        QVERIFY(!run.currencyBox->isEnabled());
        // ReadFeed parses the given bytes directly, with no download.
        run.refresh->ReadFeed(firstFeed);
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
        run.currencyBox->setCurrentIndex(
            run.currencyBox->findData(chosen, CurrencyMenu::kCodeRole));
        QCOMPARE(run.menu->selectedCode(), chosen);
        run.close();
    }
    // Offline, open uses the stored rates; the offline message it raises is removed from the
    // messages before they are compared.
    test.online = false;
    // The first restart reads the second feed and must give the notice once; the second only
    // reloads and must keep the code without a new notice.
    for (int restart = 0; restart < 2; ++restart) {
        test.dialogs->clear();
        RatesRun run(test);
        run.open(); // the stored rates, offline
        if (restart == 0) {
            QCOMPARE(run.menu->selectedCode(), chosen);
            run.refresh->ReadFeed(secondFeed);
            QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
        }
        QCOMPARE(run.menu->selectedCode(), kept);
        QCOMPARE(run.currencyColumnLabel->text(), QStringLiteral("Valeurs en : ") + kept);
        QStringList told = test.dialogs->messages();
        told.removeAll(QStringLiteral("Vous n'êtes pas connecté à Internet"));
        QCOMPARE(told, restart == 0 ? notices : QStringList());
        run.close();
    }
}

// A menu with no row selected (no rates yet, or the window closed while they
// came) leaves the stored choice as it was.
void CurrencyMenuTest::anEmptyMenuNeverOverwritesTheChoice() {
    TestEnvironment test;
    {
        RatesRun run(test);
        run.storeRates(feedRates());
        run.menu->SortCurrencyList();
        run.currencyBox->setCurrentIndex(8); // SEK
        run.close();
    }
    {
        RatesRun run(test);
        // With TauxBCE emptied, the rebuilt menu has no rows and no selection.
        QSqlQuery(run.db->db()).exec(QStringLiteral("DELETE FROM TauxBCE"));
        run.menu->SortCurrencyList();
        run.menu->CurrencyPupMnu_ApplyStoredIndex();
        QCOMPARE(run.currencyBox->currentIndex(), -1);
        run.close();
    }
    RatesRun next(test);
    // The empty run's close left the stored index and code as the first run wrote them.
    QCOMPARE(next.prefs->GetPrefString(QStringLiteral("CurrencyPupMnu"), QString()),
             QStringLiteral("8"));
    QCOMPARE(next.prefs->GetPrefString(QStringLiteral("CurrencyPupMnu_IsoCode"), QString()),
             QStringLiteral("SEK"));
    next.storeRates(feedRates());
    next.menu->CurrencyPupMnu_ApplyStoredIndex(); // before the rows come
    next.menu->SortCurrencyList();
    // The stored choice, applied before the rows existed, still lands on SEK once they are built.
    QCOMPARE(next.menu->selectedCode(), QStringLiteral("SEK"));
}

QTEST_MAIN(CurrencyMenuTest)
#include "tst_CurrencyMenu.moc"
