// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"
#include "App.h"
#include "HelpWindow.h"
#include "TestSupport.h"
#include "Texts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

// The program's own translations, as the build compiles them, and Qt's.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void menusSpeakTheLanguageWithUniqueMnemonics_data();
    void menusSpeakTheLanguageWithUniqueMnemonics();
    void cleanup();

private:
    // The translators installed by the current row, owned by the test until cleanup removes and
    // deletes them, so each row starts with no translation of its own.
    QList<QTranslator*> mInstalled;
};

// Runs after every row, even a failed one; each translator is removed from the application before
// it is deleted, so no deleted translator stays installed.
void TestTranslations::cleanup() {
    for (QTranslator* translator : std::as_const(mInstalled)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    mInstalled.clear();
}

// French and English locales, whatever their country, give their own language; "C" and German give
// French, the language used when no other fits.
void TestTranslations::languageFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("fr_FR") << "fr_FR"
                           << "fr";
    QTest::newRow("fr_CA") << "fr_CA"
                           << "fr";
    QTest::newRow("en_US") << "en_US"
                           << "en";
    QTest::newRow("en_GB") << "en_GB"
                           << "en";
    QTest::newRow("C") << "C"
                       << "fr";
    QTest::newRow("de_DE") << "de_DE"
                           << "fr";
}

void TestTranslations::languageFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(Texts::languageFor(QLocale(locale)), language);
}

namespace {

// The texts of a menu's actions, separators skipped since they have no caption to check.
QStringList captions(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// The texts among `texts` whose mnemonic another text has already.
QStringList sharedMnemonics(const QStringList& texts) {
    // `seen` keeps every mnemonic met so far, so of three texts sharing one letter the last two
    // are reported; texts with no "&", such as "Aide de Vantelo", have an empty mnemonic and are
    // skipped.
    QList<QKeySequence> seen;
    QStringList shared;
    for (const QString& text : texts) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty())
            continue;
        if (seen.contains(mnemonic))
            shared.append(text);
        // Appended even when already present; only contains() is asked of `seen`, so duplicates in
        // it do no harm.
        seen.append(mnemonic);
    }
    return shared;
}

} // namespace

void TestTranslations::menusSpeakTheLanguageWithUniqueMnemonics_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("items"); // File, Edit then Help, once started
    QTest::addColumn<QString>("qtCopy");    // Qt's own context menus
    QTest::addColumn<QString>("helpFile");

    // The "C" row expects these same French captions, following languageFor's fallback to French.
    const QStringList frenchTitles{"&Fichier", "É&dition", "&Aide"};
    const QStringList frenchItems{"&Recharger les taux BCE",
                                  "&Quitter",
                                  "&Annuler",
                                  "Co&uper",
                                  "Cop&ier",
                                  "Co&ller",
                                  "&Supprimer",
                                  "&Tout sélectionner",
                                  "Copier les &valeurs seules",
                                  "Copier i&ntitulés et valeurs",
                                  "&Enregistrer la conversion…",
                                  "&Journal des conversions",
                                  "Justificatif &PDF…",
                                  "&Modifier les taux de TVA…",
                                  "&Historique du taux…",
                                  "Aide de Vantelo",
                                  "À propos de Vantelo…"};
    // `qtCopy` is Qt's own translation of QLineEdit's "&Copy", which differs from the program's
    // "Cop&ier" item only by chance; it shows Qt's translations were installed alongside the
    // program's.
    QTest::newRow("fr_FR") << "fr_FR" << frenchTitles << frenchItems << "Cop&ier"
                           << "AideBase.html";
    QTest::newRow("C") << "C" << frenchTitles << frenchItems << "Cop&ier"
                       << "AideBase.html";
    QTest::newRow("en_US") << "en_US" << QStringList{"&File", "&Edit", "&Help"}
                           << QStringList{"&Reload ECB rates",
                                          "&Quit",
                                          "&Undo",
                                          "Cu&t",
                                          "&Copy",
                                          "&Paste",
                                          "&Delete",
                                          "Select &All",
                                          "Copy &values only",
                                          "Copy with &headings",
                                          "Rec&ord the conversion…",
                                          "Conversion &journal",
                                          "Conversion certificate PD&F…",
                                          "Edit VAT &rates…",
                                          "Rate hi&story…",
                                          "Help for Vantelo",
                                          "About Vantelo…"}
                           << "&Copy"
                           << "AideBase_en.html";
}

void TestTranslations::menusSpeakTheLanguageWithUniqueMnemonics() {
    QFETCH(QString, locale);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, items);
    QFETCH(QString, qtCopy);
    QFETCH(QString, helpFile);

    // The translators go into mInstalled at once, so cleanup frees them even when a later check
    // fails; installing before App is built means the menus are made with them already in place.
    mInstalled =
        Texts::installTranslations(QStringLiteral(VANTELO_STAGE_TRANSLATIONS), QLocale(locale));
    QVERIFY(!mInstalled.isEmpty());
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), qtCopy);

    TestEnvironment t;
    App app(t.env);
    QVERIFY(app.Event_Open());
    MainMenuBar& bar = app.menuBar();
    // The three menus are looked up by object name, which does not change with the language.
    const QList<QMenu*> menus{bar.menu(QStringLiteral("FichierMenu")),
                              bar.menu(QStringLiteral("EditMenu")),
                              bar.menu(QStringLiteral("HelpMenu"))};
    QStringList shownTitles;
    QStringList shownItems;
    for (QMenu* menu : menus) {
        shownTitles.append(menu->title());
        const QStringList inMenu = captions(menu->actions());
        // Mnemonics are checked within each menu, so two menus may reuse a letter; the titles are
        // checked among themselves after the loop.
        QCOMPARE(sharedMnemonics(inMenu), QStringList());
        shownItems += inMenu;
    }
    QCOMPARE(shownTitles, titles);
    QCOMPARE(sharedMnemonics(shownTitles), QStringList());
    // All items are compared as one list in menu order, File's first, so a caption moved to
    // another menu fails too.
    QCOMPARE(shownItems, items);

    // The help page of that language is among the resources.
    QCOMPARE(app.msAppHelpFile(), helpFile);
    QVERIFY(QFileInfo::exists(QStringLiteral(VANTELO_SOURCE_RESOURCES "/") + helpFile));

    // It calls the journal's commands by the names the menu shows.
    QFile page(QStringLiteral(VANTELO_SOURCE_RESOURCES "/") + helpFile);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(page.readAll()));
    // simplified() folds the page's line breaks and runs of spaces into single spaces, so a
    // caption wrapped in the HTML still matches.
    const QString helpText = document.toPlainText().simplified();
    for (const char* name : {"RecordItem", "JournalItem", "JustificatifItem"}) {
        // The menu's caption with its "&" removed, e.g. "Rec&ord the conversion…" becomes "Record
        // the conversion…", as the help page would write it.
        const QString caption = bar.item(QString::fromLatin1(name))->text().remove(u'&');
        QVERIFY2(helpText.contains(caption), qPrintable(caption));
    }
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
