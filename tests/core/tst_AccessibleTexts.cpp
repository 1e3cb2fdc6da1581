// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTexts.h"
#include "Texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using AccessibleTexts::AmountRow;

// Each data row that calls speak() leaves its translators in mInstalled. Qt Test runs cleanup()
// after every data row, so no language carries over from one row to the next.
class TestAccessibleTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // French for France is the default locale before the first row and again after each cleanup(),
    // so rows that never call speak() run in French.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void cleanup();
    void amountFieldNames_data();
    void amountFieldNames();
    void currencyNamesInThePlural_data();
    void currencyNamesInThePlural();
    void currencyNameOfEitherOrder_data();
    void currencyNameOfEitherOrder();
    void rateLabelName_data();
    void rateLabelName();
    void contrastRatio_data();
    void contrastRatio();

private:
    void speak(const QString& locale);
    // Holds the translators installed by the last speak(). This object deletes them in cleanup().
    QList<QTranslator*> mInstalled;
};

// Switches the default locale and the installed translations to the given locale name. Rows that
// pass "C" depend on installTranslations still finding something for it.
void TestAccessibleTexts::speak(const QString& locale) {
    QLocale::setDefault(QLocale(locale));
    mInstalled =
        Texts::installTranslations(QStringLiteral(VANTELO_STAGE_TRANSLATIONS), QLocale(locale));
    // An empty list means no translation was installed for the locale, and every later comparison
    // would only see untranslated texts, so the row fails here.
    QVERIFY(!mInstalled.isEmpty());
}

void TestAccessibleTexts::cleanup() {
    // std::as_const keeps the range loop from detaching the shared list.
    for (QTranslator* translator : std::as_const(mInstalled)) {
        // Each translator leaves the application's list before it is deleted. The list is then
        // emptied, so a later cleanup() has nothing stale to remove.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    mInstalled.clear();
    // Puts back the default that initTestCase set, since speak() replaced it.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestAccessibleTexts::amountFieldNames_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<AmountRow>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("name");
    // An empty code with an empty name gives the euro wording, "en euros".
    QTest::newRow("fr euros before tax") << "fr_FR" << AmountRow::BeforeTax << ""
                                         << ""
                                         << "Montant hors taxe en euros";
    QTest::newRow("fr euros VAT") << "fr_FR" << AmountRow::Vat << ""
                                  << ""
                                  << "TVA en euros";
    QTest::newRow("fr euros total") << "fr_FR" << AmountRow::Total << ""
                                    << ""
                                    << "Total toutes taxes comprises en euros";
    // A given French name is put in the plural after "en": "Dollar des États-Unis" becomes
    // "dollars des États-Unis".
    QTest::newRow("fr dollars VAT") << "fr_FR" << AmountRow::Vat << "USD"
                                    << "Dollar des États-Unis"
                                    << "TVA en dollars des États-Unis";
    QTest::newRow("fr yens before tax") << "fr_FR" << AmountRow::BeforeTax << "JPY"
                                        << "Yen japonais"
                                        << "Montant hors taxe en yens japonais";
    // A code with no name, as XTS here, is used as it stands after "en".
    QTest::newRow("fr unnamed currency") << "fr_FR" << AmountRow::Total << "XTS"
                                         << ""
                                         << "Total toutes taxes comprises en XTS";
    // The "C" locale still gets the French wording.
    QTest::newRow("C speaks French") << "C" << AmountRow::Vat << ""
                                     << ""
                                     << "TVA en euros";
    QTest::newRow("en euros before tax") << "en_US" << AmountRow::BeforeTax << ""
                                         << ""
                                         << "Amount before tax in euros";
    // In English the currency is given by its code, "USD", and the French name passed in does not
    // appear.
    QTest::newRow("en dollars VAT") << "en_US" << AmountRow::Vat << "USD"
                                    << "Dollar des États-Unis"
                                    << "VAT in USD";
    QTest::newRow("en pounds total") << "en_GB" << AmountRow::Total << "GBP"
                                     << "Livre sterling"
                                     << "Total including tax in GBP";
}

void TestAccessibleTexts::amountFieldNames() {
    QFETCH(QString, locale);
    QFETCH(AmountRow, row);
    QFETCH(QString, code);
    QFETCH(QString, currency);
    QFETCH(QString, name);
    speak(locale);
    // The expected name depends on the row kind, the code, the French currency name and the
    // translations speak() installed just before.
    QCOMPARE(AccessibleTexts::amountFieldName(row, code, currency), name);
}

void TestAccessibleTexts::currencyNamesInThePlural_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plural");
    // The rows trace the plural rule. The first letter is lowered, and the noun and its adjective
    // take an s. Words after "de" or "des" stay as they are, as in "de Hong Kong".
    QTest::newRow("country after des") << "Dollar des États-Unis"
                                       << "dollars des États-Unis";
    QTest::newRow("country after de") << "Dollar de Hong Kong"
                                      << "dollars de Hong Kong";
    QTest::newRow("adjective agrees") << "Couronne danoise"
                                      << "couronnes danoises";
    // A word already ending in s, "polonais", stays unchanged while "Zloty" becomes "zlotys".
    QTest::newRow("word ending in s") << "Zloty polonais"
                                      << "zlotys polonais";
    // The ending "eau" takes x ("Nouveau" becomes "nouveaux"), while "shekel" and "israélien" take
    // s.
    QTest::newRow("eau takes x") << "Nouveau shekel israélien"
                                 << "nouveaux shekels israéliens";
    // In a hyphenated adjective only the last part takes the s: "sud-coréen" becomes
    // "sud-coréens".
    QTest::newRow("compound adjective") << "Won sud-coréen"
                                        << "wons sud-coréens";
    // "sterling", like "renminbi" below, stays invariable while the noun before it takes s.
    QTest::newRow("invariable sterling") << "Livre sterling"
                                         << "livres sterling";
    QTest::newRow("invariable renminbi") << "Yuan renminbi chinois"
                                         << "yuans renminbi chinois";
    // Lowering works on an accented capital too: "Réal" becomes "réals".
    QTest::newRow("accented capital") << "Réal brésilien"
                                      << "réals brésiliens";
    // Leading, trailing and repeated spaces are trimmed and collapsed, leaving "francs suisses".
    QTest::newRow("spaces tidied") << "  Franc   suisse "
                                   << "francs suisses";
}

void TestAccessibleTexts::currencyNamesInThePlural() {
    QFETCH(QString, name);
    QFETCH(QString, plural);
    QCOMPARE(AccessibleTexts::frenchPlural(name), plural);
}

void TestAccessibleTexts::currencyNameOfEitherOrder_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // The code may stand on either side of " - ", and the name is what remains once it is taken
    // off.
    QTest::newRow("ECB order") << "USD - Dollar des États-Unis"
                               << "USD"
                               << "Dollar des États-Unis";
    QTest::newRow("names order") << "Dollar des États-Unis - USD"
                                 << "USD"
                                 << "Dollar des États-Unis";
    // Only the spaced " - " separates code from name, so the hyphen inside "sud-coréen" stays.
    QTest::newRow("dash in the name") << "KRW - Won sud-coréen"
                                      << "KRW"
                                      << "Won sud-coréen";
    // With an empty code the whole row is returned as the name.
    QTest::newRow("no code") << "Franc suisse"
                             << ""
                             << "Franc suisse";
}

void TestAccessibleTexts::currencyNameOfEitherOrder() {
    QFETCH(QString, row);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(AccessibleTexts::currencyNameOfRow(row, code), name);
}

void TestAccessibleTexts::rateLabelName_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("name");
    // The French label is "Taux de change : " followed by the rate, a space, the code, then ", du
    // " and the day.
    QTest::newRow("fr whole") << "fr_FR"
                              << "1 € = 1,1692"
                              << "USD"
                              << "12/01/2026"
                              << "Taux de change : 1 € = 1,1692 USD, du 12/01/2026";
    // With no day, the ", du" part is left out entirely.
    QTest::newRow("fr no date yet") << "fr_FR"
                                    << "1 € = 1,1692"
                                    << "USD"
                                    << ""
                                    << "Taux de change : 1 € = 1,1692 USD";
    // With neither rate nor code, only the prefix is left, trailing space included.
    QTest::newRow("fr no rate yet") << "fr_FR"
                                    << ""
                                    << ""
                                    << ""
                                    << "Taux de change : ";
    // In English the prefix is "Exchange rate: " and the day follows ", of ".
    QTest::newRow("en whole") << "en_US"
                              << "1 € = 1.1692"
                              << "USD"
                              << "1/12/26"
                              << "Exchange rate: 1 € = 1.1692 USD, of 1/12/26";
}

void TestAccessibleTexts::rateLabelName() {
    QFETCH(QString, locale);
    QFETCH(QString, rate);
    QFETCH(QString, code);
    QFETCH(QString, day);
    QFETCH(QString, name);
    speak(locale);
    QCOMPARE(AccessibleTexts::rateLabelName(rate, code, day), name);
}

void TestAccessibleTexts::contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // With the WCAG form (lighter + 0.05) / (darker + 0.05), white at luminance 1 and black at 0
    // give 1.05 / 0.05 = 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // The lighter colour is always the numerator, so swapping the arguments gives the same 21.
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // Equal colours give a numerator equal to the denominator, so the ratio is 1.
    QTest::newRow("same colour") << QColor(0x777777) << QColor(0x777777) << 1.0;
    // Published WCAG figures: pure red on white 4.00, #767676 on white 4.54.
    QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.00;
    // For red, the luminance is 0.2126, so 1.05 / 0.2626 gives about 3.998, which is within 0.01
    // of 4.00.
    QTest::newRow("grey AA limit") << QColor(0x767676) << QColor(Qt::white) << 4.54;
    // The dark end of the curve, below the linear part's threshold.
    QTest::newRow("near black") << QColor(10, 10, 10) << QColor(Qt::black) << 1.06;
}

void TestAccessibleTexts::contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The ratio must come within 0.01 of the expected figure, and a failure prints the computed
    // value. Near black traces the linear part: 10/255 = 0.0392, below the 0.04045 threshold,
    // gives 0.0392 / 12.92 = 0.00304, and 0.05304 / 0.05 = 1.06.
    QVERIFY2(qAbs(AccessibleTexts::contrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(AccessibleTexts::contrastRatio(first, second))));
}

// A QCoreApplication without a GUI is enough, since only translators and strings are involved.
QTEST_GUILESS_MAIN(TestAccessibleTexts)
#include "tst_AccessibleTexts.moc"
