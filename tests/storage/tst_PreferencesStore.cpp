// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "PreferencesStore.h"
#include "TestSupport.h"
#include "WidgetPrefs.h"

#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A database and a preferences store over it, reopened on demand as at the
// next start of the program.
struct Store {
    // Supplies the environment passed to each Database and the dialog recorder whose messages the
    // tests check. It lives as long as the Store, so it outlives every reopen.
    TestEnvironment t;
    // Owned here and reset on each reopen. The store in prefs is built over *db, so it must be
    // destroyed first.
    std::unique_ptr<Database> db;
    std::unique_ptr<PreferencesStore> prefs;

    // The default reader is fr_FR, whose decimal separator is the comma. This gives number
    // formatting a locale that differs from C unless a test passes another.
    explicit Store(const QLocale& locale = QLocale(QLocale::French, QLocale::France)) {
        reopen(locale);
    }
    // Drops prefs before db, since the store refers to the database. Then it opens the "Vantelo"
    // database again in the same environment and loads the table with InitPrefDB. Last, it clears
    // the dialogs so that anything reported while opening cannot reach a test's message checks.
    void reopen(const QLocale& locale = QLocale(QLocale::French, QLocale::France)) {
        prefs.reset();
        db.reset();
        db = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
        // Nothing after this could run without a database, so a failure aborts the whole test run.
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database");
        prefs = std::make_unique<PreferencesStore>(*db, locale);
        prefs->InitPrefDB();
        t.dialogs->clear();
    }
    // Reads the rows straight from SQL, bypassing the store, so tests see what WritePrefDB really
    // committed. Two rows with one name leave the last one read, because QMap::insert replaces.
    QMap<QString, QString> table() {
        QMap<QString, QString> rows;
        QSqlQuery query(db->db());
        // If the query fails, next() yields nothing and the map comes back empty.
        query.exec(QStringLiteral("SELECT PName, PValues FROM VanteloPrefs"));
        while (query.next())
            rows.insert(query.value(0).toString(), query.value(1).toString());
        return rows;
    }
};

// True while the thread `tid` of this process sleeps in the system's sleep
// call, which is how SQLite waits between its tries for a lock.
bool sleepingThread(pid_t tid) {
    // On Linux, the first field of this procfs file is the number of the system call the thread is
    // blocked in.
    QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
    // A thread that has ended, or a system without this file, counts as not sleeping. The caller
    // then keeps polling until its own stop flag is set.
    if (!call.open(QIODevice::ReadOnly))
        return false;
    // value(0) gives an empty array when the file is empty, and an empty array matches neither
    // call number.
    const QByteArray number = call.readAll().split(' ').value(0);
    // Both sleep calls are accepted because either may be used to wait. SYS_nanosleep is guarded
    // because not every architecture defines it.
    return number == QByteArray::number(SYS_clock_nanosleep)
#ifdef SYS_nanosleep
           || number == QByteArray::number(SYS_nanosleep)
#endif
        ;
}

// The combo box is owned by parent and is deleted with it. Each row's second member becomes the
// item data, which the preference code stores as the row's tag.
QComboBox* popupWith(QWidget* parent, const QList<QPair<QString, QVariant>>& rows, int selected) {
    auto* popup = new QComboBox(parent);
    for (const auto& row : rows)
        popup->addItem(row.first, row.second);
    // addItem on an empty combo box already selects row 0, so the explicit call is what selects
    // any other row. With no rows, -1 leaves nothing selected.
    popup->setCurrentIndex(selected);
    return popup;
}

} // namespace

// Each private slot is a QtTest function. A slot ending in _data supplies the rows that the slot
// of the same name fetches with QFETCH.
class TestPreferencesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stringsIgnoreCaseAndKeepTheFirstForm();
    void gettersNeverCreateKeys();
    void numbers_data();
    void numbers();
    void booleans_data();
    void booleans();
    void doublesAreStoredTheSameInEveryLocale();
    void doublesReadInEitherForm_data();
    void doublesReadInEitherForm();
    void popupDoublesSurviveEveryLocale();
    void commaTagsOfEarlierVersionsAreRepaired();
    void colors_data();
    void colors();
    void windows_data();
    void windows();
    void windowOffEveryScreenComesBackOntoOne();
    void windowAboveTheScreenComesDown();
    void windowsPlacedOnlyWhereThePlatformPlacesThem_data();
    void windowsPlacedOnlyWhereThePlatformPlacesThem();
    void reachablePlace_data();
    void reachablePlace();
    void unplaceableWindowKeepsTheStoredPlace();
    void popupRoundTrip_data();
    void popupRoundTrip();
    void shorterPopupRemovesOldKeys();
    void emptyPopupStoresNothing();
    void popupSelectionOutsideRowsSelectsNothing();
    void writeSurvivesARestart();
    void writeIsOneTransaction();
    void writeWaitsForAnotherConnectionsWrite();
    void writeFindsRowsByExactName();
    void deletePrefReachesTheTableAtOnce();
    void deleteAllEmptiesEverything();
    void unreadableTableIsReported();
    void keysWithApostrophesAreSafe();
};

// Keys are matched without regard to case. The second set updates the existing entry and keeps the
// spelling first used, so keys() still lists "SortBvBtn".
void TestPreferencesStore::stringsIgnoreCaseAndKeepTheFirstForm() {
    Store s;
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri BCE")),
             QStringLiteral("Tri BCE"));
    s.prefs->SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    s.prefs->SetPrefString(QStringLiteral("SORTBVBTN"), QStringLiteral("Tri BCE"));
    // Only one key exists, so the differently cased set did not add a second entry.
    QCOMPARE(s.prefs->keys(), QStringList{QStringLiteral("SortBvBtn")});
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("sortbvbtn"), QString()),
             QStringLiteral("Tri BCE"));
}

// Reading a missing key through any getter, including the widget ones, must not insert it, so the
// store stays empty.
void TestPreferencesStore::gettersNeverCreateKeys() {
    Store s;
    s.prefs->GetPrefNumber(QStringLiteral("a"), 1);
    s.prefs->GetPrefBoolean(QStringLiteral("b"), true);
    WidgetPrefs::GetPrefColor(*s.prefs, QStringLiteral("c"), Qt::red);
    QWidget window;
    WidgetPrefs::GetPrefWindow(*s.prefs, QStringLiteral("w"), &window);
    QComboBox popup;
    WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("p"), &popup);
    QCOMPARE(s.prefs->count(), 0);
}

// Numbers are read from the leading integer of the text. For example, "12,9" gives 12 and "-12,9"
// gives -12, which truncates toward zero. Text that does not start with a number, or is empty,
// gives 0 rather than the default.
void TestPreferencesStore::numbers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("read");
    QTest::newRow("plain") << "42" << qint64(42);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    QTest::newRow("decimal comma truncates") << "12,9" << qint64(12);
    QTest::newRow("negative truncates toward zero") << "-12,9" << qint64(-12);
    QTest::newRow("leading number") << "7 rows" << qint64(7);
    // The key exists here, so 0 is read instead of the default 99. The default only applies to
    // missing keys.
    QTest::newRow("not a number") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
}

// Each row also checks that SetPrefNumber writes plain decimal text, the same as QString::number.
void TestPreferencesStore::numbers() {
    QFETCH(QString, stored);
    QFETCH(qint64, read);
    Store s;
    s.prefs->SetPrefString(QStringLiteral("n"), stored);
    // The default 99 is none of the expected values, so falling back to it would fail every row.
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("n"), 99), read);
    s.prefs->SetPrefNumber(QStringLiteral("m"), read);
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("m"), QString()), QString::number(read));
    // A missing key returns the given default, -5 here.
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("missing"), -5), qint64(-5));
}

// Only the word "true", in any letter case, reads as true. "1" and "yes" read as false.
void TestPreferencesStore::booleans_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("read");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("mixed case") << "TrUe" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("one") << "1" << false;
    QTest::newRow("yes") << "yes" << false;
}

void TestPreferencesStore::booleans() {
    QFETCH(QString, stored);
    QFETCH(bool, read);
    Store s;
    s.prefs->SetPrefString(QStringLiteral("b"), stored);
    // The default is the opposite of the expected result, so passing proves the stored text was
    // read.
    QCOMPARE(s.prefs->GetPrefBoolean(QStringLiteral("b"), !read), read);
    s.prefs->SetPrefBoolean(QStringLiteral("c"), true);
    // SetPrefBoolean writes the lower-case word "true".
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("c"), QString()), QStringLiteral("true"));
    // Both defaults are tried for a missing key, to show the default is returned as given.
    QCOMPARE(s.prefs->GetPrefBoolean(QStringLiteral("missing"), true), true);
    QCOMPARE(s.prefs->GetPrefBoolean(QStringLiteral("missing"), false), false);
}

// Doubles are written with a full stop even under fr_FR, so 5.5 becomes "5.5" and not "5,5".
void TestPreferencesStore::doublesAreStoredTheSameInEveryLocale() {
    Store french;
    french.prefs->SetPrefDouble(QStringLiteral("d"), 5.5);
    QCOMPARE(french.prefs->GetPrefString(QStringLiteral("d"), QString()), QStringLiteral("5.5"));
    // Values such as 0.1 and 1e-7 must compare equal after the round trip, so the stored text
    // keeps enough digits.
    for (double value : {0.1, 1234567.125, 2.1, 1e-7, 19.6}) {
        french.prefs->SetPrefDouble(QStringLiteral("d"), value);
        QCOMPARE(french.prefs->GetPrefDouble(QStringLiteral("d"), 0), value);
    }
    // Under en_US no group separator is written: 1234.5 is stored as "1234.5", not "1,234.5".
    Store english(QLocale(QLocale::English, QLocale::UnitedStates));
    english.prefs->SetPrefDouble(QStringLiteral("d"), 1234.5);
    QCOMPARE(english.prefs->GetPrefString(QStringLiteral("d"), QString()),
             QStringLiteral("1234.5"));
    QCOMPARE(english.prefs->GetPrefDouble(QStringLiteral("d"), 0), 1234.5);
}

void TestPreferencesStore::doublesReadInEitherForm_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("expected");

    // A lone comma or a lone full stop is the decimal separator, whatever the
    // reader's locale.
    for (const char* locale : {"fr_FR", "C", "en_US"}) {
        // Each row name starts with the locale name, so the twelve rows stay unique.
        const QByteArray name(locale);
        QTest::newRow(name + " comma") << locale << "2,1" << 2.1;
        QTest::newRow(name + " full stop") << locale << "2.1" << 2.1;
        QTest::newRow(name + " whole") << locale << "20" << 20.0;
        // A leading separator with no whole part is accepted: ",5" reads as 0.5.
        QTest::newRow(name + " below one, comma") << locale << ",5" << 0.5;
    }
}

void TestPreferencesStore::doublesReadInEitherForm() {
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(double, expected);

    // The name "C" is mapped to QLocale::c(); the other names are passed to the QLocale
    // constructor.
    const QLocale reader = locale == u"C" ? QLocale::c() : QLocale(locale);
    Store s(reader);
    s.prefs->SetPrefString(QStringLiteral("d"), stored);
    // The default -1 is none of the expected values, so a parse failure cannot pass.
    QCOMPARE(s.prefs->GetPrefDouble(QStringLiteral("d"), -1), expected);
}

void TestPreferencesStore::popupDoublesSurviveEveryLocale() {
    // Written under fr_FR, read and written again under C and en_US, and read
    // back under fr_FR: the tags never change.
    const QList<double> rates{1.75, 2.1, 5.5, 19.6, 20};
    QWidget parent;
    Store s;
    QList<QPair<QString, QVariant>> rows;
    for (double rate : rates)
        rows.append({QString::number(rate), rate});
    WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("TVARatePupMnu"),
                                  popupWith(&parent, rows, 4));
    QVERIFY(s.prefs->WritePrefDB());
    // Each pass reopens under a different reader locale and ends under fr_FR again, the locale the
    // tags were first written in.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        s.reopen(locale);
        // A new combo box each pass, owned by parent; earlier ones stay as its children until the
        // test ends.
        auto* popup = new QComboBox(&parent);
        QVERIFY(WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("TVARatePupMnu"), popup));
        QList<double> tags;
        for (int i = 0; i < popup->count(); ++i)
            tags.append(popup->itemData(i).toDouble());
        QCOMPARE(tags, rates);
        // The selection is restored along with the rows.
        QCOMPARE(popup->currentIndex(), 4);
        // Stored again at the close, as the window does.
        WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("TVARatePupMnu"), popup);
        QVERIFY(s.prefs->WritePrefDB());
        // Row 1 holds 2.1. Its stored text is still "2.1" after being read and written under each
        // locale.
        QCOMPARE(s.table().value(QStringLiteral("TVARatePupMnu_RowTag 1")), QStringLiteral("2.1"));
    }
}

void TestPreferencesStore::commaTagsOfEarlierVersionsAreRepaired() {
    // Rows as an earlier version wrote them under fr_FR: tags with a comma.
    Store s;
    // The names follow the scheme "<name>_Items", "_Item i", "_RowTag i" and "_Selection" that
    // popupRoundTrip checks. "5" is the type code that popupRoundTrip expects for double tags.
    const QList<QPair<QString, QString>> rows{
        {"P_Items", "3"},      {"P_RowTags", "1"},     {"P_RowTagType", "5"}, {"P_Item 0", "2,1 %"},
        {"P_Item 1", "5,5 %"}, {"P_Item 2", "20,0 %"}, {"P_RowTag 0", "2,1"}, {"P_RowTag 1", "5,5"},
        {"P_RowTag 2", "20"},  {"P_Selection", "2"},   {"Other", "2,1"}};
    // Raw SQL inserts bypass the store. The reopen below then loads these rows as if they were
    // found at start.
    QSqlQuery insert(s.db->db());
    for (const auto& row : rows) {
        insert.prepare(QStringLiteral("INSERT INTO VanteloPrefs (PName, PValues) VALUES (?, ?)"));
        insert.addBindValue(row.first);
        insert.addBindValue(row.second);
        QVERIFY(insert.exec());
    }
    // The first start that reads them, in a locale where the comma groups.
    s.reopen(QLocale::c());
    QWidget parent;
    auto* popup = new QComboBox(&parent);
    // This returns true here, where the stored selection 2 lies within the three rows.
    QVERIFY(WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("P"), popup));
    QCOMPARE(popup->itemData(0).toDouble(), 2.1);
    QCOMPARE(popup->itemData(1).toDouble(), 5.5);
    // Writing commits the repaired tags, and the table read below shows it.
    QVERIFY(s.prefs->WritePrefDB());
    const QMap<QString, QString> table = s.table();
    QCOMPARE(table.value(QStringLiteral("P_RowTag 0")), QStringLiteral("2.1"));
    QCOMPARE(table.value(QStringLiteral("P_RowTag 1")), QStringLiteral("5.5"));
    // "20" has no separator and is stored unchanged.
    QCOMPARE(table.value(QStringLiteral("P_RowTag 2")), QStringLiteral("20"));
    // A string that only looks like a number is left alone.
    QCOMPARE(table.value(QStringLiteral("Other")), QStringLiteral("2,1"));
}

// Colours are stored as "r,g,b". Missing fields read as 0, decimals are truncated, non-numbers
// read as 0, values are clamped to 0–255, and a fourth field is ignored.
void TestPreferencesStore::colors_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("read");
    QTest::newRow("three fields") << "255,128,0" << QColor(255, 128, 0);
    QTest::newRow("one field") << "255" << QColor(255, 0, 0);
    QTest::newRow("decimals truncated") << "10.9,20.5,30.1" << QColor(10, 20, 30);
    QTest::newRow("not numbers") << "red,green,blue" << QColor(0, 0, 0);
    // 300 is clamped to 255 and -4 to 0.
    QTest::newRow("out of range clamped") << "300,-4,12" << QColor(255, 0, 12);
    QTest::newRow("extra field ignored") << "1,2,3,4" << QColor(1, 2, 3);
}

void TestPreferencesStore::colors() {
    QFETCH(QString, stored);
    QFETCH(QColor, read);
    Store s;
    s.prefs->SetPrefString(QStringLiteral("c"), stored);
    // The default white matches no expected colour, so every row proves the stored text was
    // parsed.
    QCOMPARE(WidgetPrefs::GetPrefColor(*s.prefs, QStringLiteral("c"), Qt::white), read);
    // The alpha of 10 is not stored: only the three colour fields are written.
    WidgetPrefs::SetPrefColor(*s.prefs, QStringLiteral("e"), QColor(255, 128, 0, 10));
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("e"), QString()), QStringLiteral("255,128,0"));
    QCOMPARE(WidgetPrefs::GetPrefColor(*s.prefs, QStringLiteral("missing"), QColor(1, 2, 3)),
             QColor(1, 2, 3));
}

// The window format is "x,y,width,height[,visible]". The visibility field is optional, defaults to
// true and ignores letter case. Fewer than four fields leave the design geometry (50,60,320,240).
void TestPreferencesStore::windows_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::newRow("placed and hidden") << "10,20,300,200,false" << QRect(10, 20, 300, 200) << false;
    QTest::newRow("no visibility field") << "10,20,300,200" << QRect(10, 20, 300, 200) << true;
    QTest::newRow("visibility any case") << "30,40,300,200,TRUE" << QRect(30, 40, 300, 200) << true;
    QTest::newRow("too few fields keep the design") << "10,20" << QRect(50, 60, 320, 240) << true;
    // A null string marks the row where no entry is stored at all, not an empty one.
    QTest::newRow("no entry keeps the design") << QString() << QRect(50, 60, 320, 240) << true;
}

void TestPreferencesStore::windows() {
    QFETCH(QString, stored);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    Store s;
    // isNull tells the "no entry" row apart from every stored string.
    if (!stored.isNull())
        s.prefs->SetPrefString(QStringLiteral("Window_Essai"), stored);
    QWidget window;
    // This design place and size is what a valid stored entry overrides.
    window.move(50, 60);
    window.resize(320, 240);
    WidgetPrefs::GetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    QCOMPARE(QRect(window.pos(), window.size()), geometry);
    // A new QWidget starts hidden, so visible == true means GetPrefWindow showed the window.
    QCOMPARE(window.isVisible(), visible);

    // Storing always writes all five fields, with the visibility as "true" or "false".
    WidgetPrefs::SetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("Window_Essai"), QString()),
             QStringLiteral("%1,%2,%3,%4,%5")
                 .arg(geometry.x())
                 .arg(geometry.y())
                 .arg(geometry.width())
                 .arg(geometry.height())
                 .arg(visible ? QStringLiteral("true") : QStringLiteral("false")));
}

void TestPreferencesStore::windowOffEveryScreenComesBackOntoOne() {
    Store s;
    // The stored place lies far beyond any screen.
    s.prefs->SetPrefString(QStringLiteral("Window_Essai"),
                           QStringLiteral("5000,4000,300,200,true"));
    QWidget window;
    WidgetPrefs::GetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is brought back inside the primary screen's available area, and its stored size
    // is kept.
    QVERIFY(available.contains(QRect(window.pos(), window.size())));
    QCOMPARE(window.size(), QSize(300, 200));
}

// The frame's offset that Wayland reports as a window's place, stored once,
// put the title and menu bars above the screen at the next start on X11.
void TestPreferencesStore::windowAboveTheScreenComesDown() {
    Store s;
    s.prefs->SetPrefString(QStringLiteral("Window_Essai"), QStringLiteral("-3,-30,300,200,true"));
    QWidget window;
    WidgetPrefs::GetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The top-left corner at (-3,-30) is moved to the available area's top-left.
    QCOMPARE(window.pos(), available.topLeft());
    QCOMPARE(window.size(), QSize(300, 200));
}

// Only the two Wayland platform names report that the program cannot place its windows; X11 and
// offscreen can.
void TestPreferencesStore::windowsPlacedOnlyWhereThePlatformPlacesThem_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("places");
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland through EGL") << "wayland-egl" << false;
    QTest::newRow("offscreen") << "offscreen" << true;
}

void TestPreferencesStore::windowsPlacedOnlyWhereThePlatformPlacesThem() {
    QFETCH(QString, platform);
    QFETCH(bool, places);
    QCOMPARE(WidgetPrefs::platformPlacesWindows(platform), places);
}

// Each row gives a window frame, the available areas of the screens and the expected top-left
// corner. The first screen is used as the fallback.
void TestPreferencesStore::reachablePlace_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1080);
    const QRect beside(1920, 0, 1280, 1024);
    // A frame that already fits on a screen keeps its place.
    QTest::newRow("on the screen") << QRect(100, 50, 600, 400) << QList{wide} << QPoint(100, 50);
    QTest::newRow("above and left of it")
        << QRect(-3, -30, 600, 400) << QList{wide} << QPoint(0, 0);
    QTest::newRow("past the right edge")
        << QRect(1800, 100, 600, 400) << QList{wide} << QPoint(1320, 100);
    QTest::newRow("below the bottom")
        << QRect(100, 900, 600, 400) << QList{wide} << QPoint(100, 680);
    QTest::newRow("on the second screen")
        << QRect(2000, 100, 600, 400) << QList{wide, beside} << QPoint(2000, 100);
    QTest::newRow("across both, mostly the second")
        << QRect(1800, 100, 600, 400) << QList{wide, beside} << QPoint(1920, 100);
    QTest::newRow("larger than the screen")
        << QRect(-50, -50, 2500, 1500) << QList{wide} << QPoint(0, 0);
    // On no screen, the frame is centred on the fallback: ((1920-300)/2, (1080-200)/2) = (810,
    // 440).
    QTest::newRow("on no screen") << QRect(5000, 4000, 300, 200) << QList{wide} << QPoint(810, 440);
    QTest::newRow("a screen whose area starts below a panel")
        << QRect(10, 0, 600, 400) << QList{QRect(0, 32, 1920, 1048)} << QPoint(10, 32);
}

void TestPreferencesStore::reachablePlace() {
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, place);
    QCOMPARE(WidgetPrefs::reachablePlace(frame, screens, screens.first()), place);
}

// Where the desktop places windows, the size comes back and the place stored
// on another desktop stays for it.
void TestPreferencesStore::unplaceableWindowKeepsTheStoredPlace() {
    Store s;
    // The flag is turned off after the store is opened, and the calls below still honour it.
    s.t.env.windowsPlaceable = false;
    s.prefs->SetPrefString(QStringLiteral("Window_Essai"), QStringLiteral("40,50,300,200,true"));
    QWidget window;
    window.move(7, 9);
    WidgetPrefs::GetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    // The window keeps its own place; only the stored size is applied.
    QCOMPARE(window.pos(), QPoint(7, 9));
    QCOMPARE(window.size(), QSize(300, 200));
    // A place such as (-3,-30), like a frame offset, must not replace the stored place.
    window.move(-3, -30);
    window.resize(320, 210);
    WidgetPrefs::SetPrefWindow(*s.prefs, QStringLiteral("Essai"), &window);
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("Window_Essai"), QString()),
             QStringLiteral("40,50,320,210,true"));

    // Never stored before: no place of its own is made up from the offset.
    WidgetPrefs::SetPrefWindow(*s.prefs, QStringLiteral("Autre"), &window);
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("Window_Autre"), QString()),
             QStringLiteral("0,0,320,210,true"));
}

// For each kind of tag, the row gives the type code expected in "_RowTagType" and the expected
// stored text of row 0's tag. For strings and dates, the expected stored text is not the plain
// value and is given as written.
void TestPreferencesStore::popupRoundTrip_data() {
    QTest::addColumn<QVariantList>("tags");
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("firstStoredTag");
    QTest::newRow("doubles") << QVariantList{2.1, 5.5, 20.0} << 5 << "2.1";
    QTest::newRow("integers") << QVariantList{1, -2, 3} << 2 << "1";
    // Includes an apostrophe and an empty string, which must both survive the round trip.
    QTest::newRow("strings") << QVariantList{"1.0866", "Tri d'été", ""} << 8 << "MS4wODY2";
    QTest::newRow("dates") << QVariantList{QDate(2024, 5, 17), QDate(2026, 1, 1), QDate(2026, 7, 6)}
                           << 7 << "MjAyNC0wNS0xNw==";
    QTest::newRow("booleans") << QVariantList{true, false, true} << 11 << "true";
    QTest::newRow("colours") << QVariantList{QColor(255, 0, 0), QColor(105, 154, 44),
                                             QColor(0, 0, 0)}
                             << 16 << "255,0,0";
    // Invalid QVariants count as no tags: the type code is 0 and row 0's tag reads back as an
    // empty string.
    QTest::newRow("no tags") << QVariantList{QVariant(), QVariant(), QVariant()} << 0 << QString();
}

void TestPreferencesStore::popupRoundTrip() {
    QFETCH(QVariantList, tags);
    QFETCH(int, typeCode);
    QFETCH(QString, firstStoredTag);
    Store s;
    QWidget host;
    QList<QPair<QString, QVariant>> rows;
    for (int i = 0; i < tags.size(); ++i)
        rows.append({QStringLiteral("Ligne %1").arg(i), tags.at(i)});
    // Index 2 selects the third row, and "_Selection" stores it.
    QComboBox* popup = popupWith(&host, rows, 2);
    WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("P"), popup);
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("P_Items"), -1), qint64(3));
    // "_RowTags" is 1 whenever there is a type code and 0 when there are no tags.
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("P_RowTags"), -1), qint64(typeCode ? 1 : 0));
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("P_RowTagType"), -1), qint64(typeCode));
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("P_Item 1"), QString()),
             QStringLiteral("Ligne 1"));
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("P_RowTag 0"), QString()), firstStoredTag);
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("P_Selection"), -1), qint64(2));

    // Writing and reopening makes the restore read what SQL holds, not the entries in memory.
    QVERIFY(s.prefs->WritePrefDB());
    s.reopen();
    QComboBox restored;
    QVERIFY(WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("P"), &restored));
    QCOMPARE(restored.count(), 3);
    QCOMPARE(restored.currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(restored.itemText(i), QStringLiteral("Ligne %1").arg(i));
        // Date tags return as ISO date text, not as QDate. Invalid tags stay invalid, and every
        // other kind compares equal to the original QVariant.
        const QVariant tag = restored.itemData(i);
        if (typeCode == 0)
            QVERIFY(!tag.isValid());
        else if (typeCode == 7)
            QCOMPARE(tag.toString(), tags.at(i).toDate().toString(Qt::ISODate)); // a text tag now
        else
            QCOMPARE(tag, tags.at(i));
    }
}

void TestPreferencesStore::shorterPopupRemovesOldKeys() {
    Store s;
    QWidget host;
    WidgetPrefs::SetPrefPopupMenu(
        *s.prefs, QStringLiteral("P"),
        popupWith(&host, {{"a", 1.0}, {"b", 2.0}, {"c", 3.0}, {"d", 4.0}}, 0));
    QVERIFY(s.prefs->WritePrefDB());
    // The replacing popup has one row. Both popups are children of host.
    WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("P"), popupWith(&host, {{"x", 9.0}}, 0));
    QVERIFY(s.prefs->WritePrefDB());
    const QMap<QString, QString> table = s.table();
    // Row keys past the new count are removed from the table; here indices 1 and 3 are checked.
    for (const char* gone : {"P_Item 1", "P_Item 3", "P_RowTag 1", "P_RowTag 3"})
        QVERIFY2(!table.contains(QString::fromLatin1(gone)), gone);
    QCOMPARE(table.value(QStringLiteral("P_Items")), QStringLiteral("1"));
    QCOMPARE(table.value(QStringLiteral("P_Item 0")), QStringLiteral("x"));
    // The double 9.0 is stored as "9", just as 20 was stored as "20".
    QCOMPARE(table.value(QStringLiteral("P_RowTag 0")), QStringLiteral("9"));
}

void TestPreferencesStore::emptyPopupStoresNothing() {
    Store s;
    QWidget host;
    WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("P"),
                                  popupWith(&host, {{"a", 1.0}, {"b", 2.0}}, 1));
    QVERIFY(s.prefs->WritePrefDB());
    // An empty combo box, with -1 selecting nothing.
    WidgetPrefs::SetPrefPopupMenu(*s.prefs, QStringLiteral("P"), popupWith(&host, {}, -1));
    QVERIFY(s.prefs->WritePrefDB());
    const QStringList left = s.table().keys();
    // Only the tag type stays behind; it is overwritten by the next store.
    QCOMPARE(left, QStringList{QStringLiteral("P_RowTagType")});

    s.reopen();
    QComboBox restored;
    // With no "_Items" entry, the restore reports false and adds no rows.
    QVERIFY(!WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("P"), &restored));
    QCOMPARE(restored.count(), 0);
}

void TestPreferencesStore::popupSelectionOutsideRowsSelectsNothing() {
    Store s;
    s.prefs->SetPrefNumber(QStringLiteral("P_Items"), 2);
    // The selection 7 is past the two stored rows.
    s.prefs->SetPrefNumber(QStringLiteral("P_Selection"), 7);
    QComboBox popup;
    QVERIFY(!WidgetPrefs::GetPrefPopupMenu(*s.prefs, QStringLiteral("P"), &popup));
    // The two rows are still created from "_Items", but the selection is not applied, and false is
    // returned.
    QCOMPARE(popup.count(), 2);
    QCOMPARE(popup.currentIndex(), -1);
}

void TestPreferencesStore::writeSurvivesARestart() {
    Store s;
    s.prefs->SetPrefString(QStringLiteral("SortBvBtn"), QStringLiteral("Tri Noms"));
    s.prefs->SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 4);
    // The first write inserts both rows. The second write must update "CurrencyPupMnu" in place.
    QVERIFY(s.prefs->WritePrefDB());
    s.prefs->SetPrefNumber(QStringLiteral("CurrencyPupMnu"), 5);
    QVERIFY(s.prefs->WritePrefDB());
    s.reopen();
    // After a reopen, keys() lists the names in the order they were first stored.
    QCOMPARE(s.prefs->keys(),
             (QStringList{QStringLiteral("SortBvBtn"), QStringLiteral("CurrencyPupMnu")}));
    QCOMPARE(s.prefs->GetPrefNumber(QStringLiteral("CurrencyPupMnu"), 0), qint64(5));
    QCOMPARE(s.table().size(), 2); // updated in place, not inserted twice
}

void TestPreferencesStore::writeIsOneTransaction() {
    Store s;
    s.prefs->SetPrefString(QStringLiteral("a"), QStringLiteral("old"));
    QVERIFY(s.prefs->WritePrefDB());
    s.prefs->SetPrefString(QStringLiteral("a"), QStringLiteral("new"));
    // "a" already has a row, so its change is an update. "b" is new and needs an insert.
    s.prefs->SetPrefString(QStringLiteral("b"), QStringLiteral("new"));
    // A trigger makes the second row fail: the first must not be kept either.
    QSqlQuery(s.db->db())
        .exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON VanteloPrefs WHEN NEW.PName = 'b' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QVERIFY(!s.prefs->WritePrefDB());
    QCOMPARE(
        s.t.dialogs->messages(),
        QStringList{QStringLiteral("Erreur lors de la lecture de la table des préférences : ")});
    // The SQLite error raised by the trigger is shown as the explanation.
    QVERIFY(s.t.dialogs->shown.first().explanation.contains(QLatin1String("disk full")));
    // "a" keeps "old", and "b" was never stored: nothing of the failed write stays.
    QCOMPARE(s.table(), (QMap<QString, QString>{{QStringLiteral("a"), QStringLiteral("old")}}));
}

// Another connection writes (the history stored on its own thread) when the
// preferences are written: the write waits for its end instead of failing
// ("database is locked"), and every row is stored, without a message. The
// other connection lets go once the write is seen waiting.
void TestPreferencesStore::writeWaitsForAnotherConnectionsWrite() {
    Store s;
    QMap<QString, QString> expected;
    // Seventeen rows are stored as "old" first, so the write below updates them all and also
    // inserts "Added".
    for (int i = 0; i < 17; ++i) {
        const QString key = QStringLiteral("Key%1").arg(i);
        s.prefs->SetPrefString(key, QStringLiteral("old"));
        expected.insert(key, QStringLiteral("new %1").arg(i));
    }
    QVERIFY(s.prefs->WritePrefDB());
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        s.prefs->SetPrefString(entry.key(), entry.value());
    s.prefs->SetPrefString(QStringLiteral("Added"), QStringLiteral("1"));
    expected.insert(QStringLiteral("Added"), QStringLiteral("1"));

    // The kernel thread id of this thread, which calls WritePrefDB. sleepingThread watches it from
    // the other thread.
    const pid_t writer = static_cast<pid_t>(::syscall(SYS_gettid));
    const QString path = s.db->databasePath();
    // The store connection's options are copied so the second connection opens the file with the
    // same settings.
    const QString options = s.db->db().connectOptions();
    // Lets this thread wait until the other connection holds its write lock, or has failed to take
    // it.
    std::promise<bool> holding;
    std::atomic_bool done{false};
    // The other thread makes its own named connection, because a Qt SQL connection may only be
    // used in the thread that created it.
    std::thread other([&] {
        const QString name = QStringLiteral("other-writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setConnectOptions(options);
            db.setDatabaseName(path);
            QSqlQuery query(db);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, and the INSERT adds a pending
            // change under it. held is false if any step fails.
            const bool held =
                db.open() && query.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                query.exec(QStringLiteral(
                    "INSERT INTO TauxBCEHisto (Date, IsoCode, Rate) VALUES ('2024-01-02', 'USD', 1.1)"));
            // Set before waiting, so the main thread starts its write only while the lock is held.
            holding.set_value(held);
            // Until the write waits for the lock, or has given up.
            while (held && !done && !sleepingThread(writer))
                std::this_thread::yield();
            // Rolling back releases the lock and discards the history row.
            query.exec(QStringLiteral("ROLLBACK"));
            // The query and connection are finished inside the block, so no handle is still in use
            // when removeDatabase runs.
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    const bool held = holding.get_future().get();
    // The write is attempted only if the lock was taken.
    const bool written = held && s.prefs->WritePrefDB();
    // Set after the write returns, so the loop ends even if the writer never slept, for example
    // when it gave up.
    done = true;
    // Joined before the checks: a QVERIFY failure returns early, and destroying a joinable
    // std::thread would end the program.
    other.join();
    QVERIFY(held);
    QVERIFY(written);
    // Waiting for the lock must not show any message.
    QCOMPARE(s.t.dialogs->messages(), QStringList());
    // All 18 rows carry their new values, including the inserted "Added".
    QCOMPARE(s.table(), expected);
    s.reopen();
    QCOMPARE(s.prefs->count(), int(expected.size()));
}

// Rows written by hand or by an older copy: the same name twice, and names
// that differ only in letter case. Each entry goes to the first row carrying
// exactly its name, in the order of the entries (the last of two entries of
// one name wins); nothing else is touched and no row is added.
void TestPreferencesStore::writeFindsRowsByExactName() {
    Store s;
    QSqlQuery insert(s.db->db());
    // The three values fill PName, PValues and PID in that order, as the SELECT below reads back.
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO VanteloPrefs VALUES (?, ?, ?)")));
    const QList<QStringList> rows = {{"Twice", "same", "10"},
                                     {"Twice", "same", "11"},
                                     {"Case", "upper", "12"},
                                     {"case", "lower", "13"},
                                     {"Same", "kept", "14"}};
    for (const QStringList& row : rows) {
        for (int i = 0; i < 3; ++i)
            insert.bindValue(i, row.at(i));
        QVERIFY(insert.exec());
    }
    s.reopen();
    // All five rows load as separate entries: neither the duplicate name nor the case variants are
    // merged.
    QCOMPARE(s.prefs->count(), 5);
    // Lookups in memory ignore case: each name reaches its first entry.
    s.prefs->SetPrefString(QStringLiteral("Twice"), QStringLiteral("changed"));
    // "CASE" reaches the first matching entry, "Case" (PID 12).
    s.prefs->SetPrefString(QStringLiteral("CASE"), QStringLiteral("changed"));
    // A new name is inserted and receives the next PID, 15.
    s.prefs->SetPrefString(QStringLiteral("New"), QStringLiteral("added"));
    QVERIFY(s.prefs->WritePrefDB());

    QSqlQuery query(s.db->db());
    QVERIFY(
        query.exec(QStringLiteral("SELECT PID, PName, PValues FROM VanteloPrefs ORDER BY PID")));
    QStringList table;
    while (query.next())
        table.append(QStringLiteral("%1 %2 %3")
                         .arg(query.value(0).toString(), query.value(1).toString(),
                              query.value(2).toString()));
    // Row 10 gets "changed" from the first "Twice" entry, then "same" from the second, so the last
    // one wins. Row 11 is never touched. "case" (13) is written back unchanged.
    QCOMPARE(table, (QStringList{"10 Twice same", "11 Twice same", "12 Case changed",
                                 "13 case lower", "14 Same kept", "15 New added"}));
}

void TestPreferencesStore::deletePrefReachesTheTableAtOnce() {
    Store s;
    s.prefs->SetPrefString(QStringLiteral("Gone"), QStringLiteral("x"));
    s.prefs->SetPrefString(QStringLiteral("Kept"), QStringLiteral("y"));
    QVERIFY(s.prefs->WritePrefDB());
    // Deletion ignores case and removes the row without a call to WritePrefDB.
    s.prefs->DeletePref(QStringLiteral("GONE"));
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("Gone"), QStringLiteral("d")),
             QStringLiteral("d"));
    QCOMPARE(s.table().keys(), QStringList{QStringLiteral("Kept")});
    // Deleting a key that was never stored shows no dialog.
    s.prefs->DeletePref(QStringLiteral("never there"));
    QVERIFY(s.t.dialogs->shown.isEmpty());
}

void TestPreferencesStore::deleteAllEmptiesEverything() {
    Store s;
    s.prefs->SetPrefString(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(s.prefs->WritePrefDB());
    // "b" is only in memory, yet DeleteAllPref must drop it too.
    s.prefs->SetPrefString(QStringLiteral("b"), QStringLiteral("2"));
    QVERIFY(s.prefs->DeleteAllPref());
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(s.prefs->GetPrefString(QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
    // The table is emptied as well as the entries in memory.
    QVERIFY(s.table().isEmpty());
    s.reopen();
    QCOMPARE(s.prefs->count(), 0);
}

void TestPreferencesStore::unreadableTableIsReported() {
    Store s;
    // With the table dropped, loading cannot read it.
    QSqlQuery(s.db->db()).exec(QStringLiteral("DROP TABLE VanteloPrefs"));
    // A second store over the same database, built without a locale argument.
    PreferencesStore prefs(*s.db);
    prefs.InitPrefDB();
    QCOMPARE(
        s.t.dialogs->messages(),
        QStringList{QStringLiteral("Erreur lors de la lecture de la table des préférences : ")});
    // The failed load leaves the store with no entries.
    QCOMPARE(prefs.count(), 0);
}

void TestPreferencesStore::keysWithApostrophesAreSafe() {
    Store s;
    // The key holds apostrophes, a semicolon and SQL text. It must be stored as a plain name.
    const QString key = QStringLiteral("Window_Aide d'été'; DROP TABLE TauxBCE; --");
    s.prefs->SetPrefString(key, QStringLiteral("1,2,3,4,true"));
    QVERIFY(s.prefs->WritePrefDB());
    // The second write finds the existing row and updates it instead of inserting again.
    QVERIFY(s.prefs->WritePrefDB());
    s.prefs->DeletePref(key);
    QVERIFY(s.t.dialogs->shown.isEmpty());
    QVERIFY(s.table().isEmpty());
    QSqlQuery query(s.db->db());
    // TauxBCE must still answer a query after the key was written, written again and deleted.
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM TauxBCE")));
}

// QTEST_MAIN creates the application object that QWidget, QComboBox and primaryScreen need before
// the tests run. The moc include provides the meta-object code for the class declared in this
// file.
QTEST_MAIN(TestPreferencesStore)
#include "tst_PreferencesStore.moc"
