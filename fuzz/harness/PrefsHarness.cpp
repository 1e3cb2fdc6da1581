// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "Database.h"
#include "PreferencesStore.h"
#include "TestSupport.h"
#include "WidgetPrefs.h"

#include <QColor>
#include <QComboBox>
#include <QSqlQuery>
#include <QWidget>

#include <cmath>

namespace {

// Popups with more rows than this are left to the other checks: every row
// costs a scan of all the entries, and more rows show nothing new.
constexpr qint64 kMostPopupRows = 64;

const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text.left(80) + QLatin1Char('\'');
}

bool sameTag(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double &&
        (!std::isfinite(a.toDouble()) || !std::isfinite(b.toDouble())))
        return true; // no text stands for an infinite double
    return a == b;
}

} // namespace

struct PrefsHarness::Parts {
    Parts() : database(test.env, QStringLiteral("Vantelo")) {
        database.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite"));
        // What is checked is what the table holds, not that it survives a
        // power cut.
        QSqlQuery pragma(database.db());
        pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        for (QWidget* window : {&first, &second})
            window->setAttribute(Qt::WA_DontShowOnScreen);
    }

    TestEnvironment test;
    Database database;
    QWidget first;
    QWidget second;
    QComboBox read;
    QComboBox reread;
};

PrefsHarness::PrefsHarness() : d(std::make_unique<Parts>()) {}

PrefsHarness::~PrefsHarness() = default;

QString PrefsHarness::check(const QByteArray& input) {
    // SQLite hands the noncharacters U+FFFE and U+FFFF back as U+FFFD. No
    // preference holds them: the program writes its own texts and the user
    // types the rest.
    QString text = QString::fromUtf8(input);
    text.replace(QChar(0xFFFE), QChar::ReplacementCharacter);
    text.replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    const QStringList fields = text.split(QLatin1Char('\n'));
    auto field = [&](qsizetype i) { return i < fields.size() ? fields.at(i) : QString(); };
    PreferencesStore prefs(d->database, kFrench);

    // Colour: three channels, opaque, the same once written and read again.
    const QColor colour = WidgetPrefs::decodeColor(field(0));
    if (!colour.isValid() || colour.alpha() != 255)
        return QStringLiteral("colour %1 read as %2").arg(quoted(field(0)), colour.name());
    if (WidgetPrefs::decodeColor(WidgetPrefs::encodeColor(colour)) != colour)
        return QStringLiteral("colour %1 changes once written").arg(colour.name());

    // Number: a whole number reads as itself; any reading writes back as is.
    prefs.SetPrefString(QStringLiteral("N"), field(1));
    const qint64 number = prefs.GetPrefNumber(QStringLiteral("N"), 7);
    bool whole = false;
    const qint64 exact = field(1).toLongLong(&whole);
    if (whole && number != exact)
        return QStringLiteral("number %1 read as %2").arg(quoted(field(1))).arg(number);
    prefs.SetPrefNumber(QStringLiteral("N2"), number);
    if (prefs.GetPrefNumber(QStringLiteral("N2"), 0) != number)
        return QStringLiteral("number %1 changes once written").arg(number);

    // Double, in both locales.
    for (const QLocale& locale : {kFrench, kAmerican}) {
        PreferencesStore local(d->database, locale);
        local.SetPrefString(QStringLiteral("D"), field(2));
        const double value = local.GetPrefDouble(QStringLiteral("D"), 0.5);
        if (std::isnan(value))
            return QStringLiteral("double %1 read as NaN").arg(quoted(field(2)));
        if (!std::isfinite(value))
            continue;
        local.SetPrefDouble(QStringLiteral("D2"), value);
        const double again = local.GetPrefDouble(QStringLiteral("D2"), 0.5);
        if (again != value)
            return QStringLiteral("double %1 written as %2 in %3, read back as %4")
                .arg(QString::number(value, 'g', 17),
                     quoted(local.GetPrefString(QStringLiteral("D2"), QString())), locale.name(),
                     QString::number(again, 'g', 17));
    }

    // Boolean: "true" in any case, nothing else.
    prefs.SetPrefString(QStringLiteral("B"), field(3));
    const bool expected = field(3).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (prefs.GetPrefBoolean(QStringLiteral("B"), !expected) != expected)
        return QStringLiteral("boolean %1 misread").arg(quoted(field(3)));

    // Window: whatever place it is given, writing it and reading it into
    // another window gives the same place, size and visibility.
    d->first.hide();
    d->second.hide();
    d->first.setGeometry(100, 100, 400, 300);
    d->second.setGeometry(10, 10, 200, 100);
    prefs.SetPrefString(QStringLiteral("Window_W"), field(4));
    WidgetPrefs::GetPrefWindow(prefs, QStringLiteral("W"), &d->first);
    WidgetPrefs::SetPrefWindow(prefs, QStringLiteral("W2"), &d->first);
    WidgetPrefs::GetPrefWindow(prefs, QStringLiteral("W2"), &d->second);
    if (d->second.pos() != d->first.pos() || d->second.size() != d->first.size() ||
        d->second.isVisible() != d->first.isVisible())
        return QStringLiteral("window %1 moves once written").arg(quoted(field(4)));

    // Popup family: rebuilt, written under another name and rebuilt again,
    // the same rows, tags and selection.
    prefs.SetPrefString(QStringLiteral("P_Items"), field(5));
    prefs.SetPrefString(QStringLiteral("P_RowTags"), field(6));
    prefs.SetPrefString(QStringLiteral("P_RowTagType"), field(7));
    prefs.SetPrefString(QStringLiteral("P_Selection"), field(8));
    for (qsizetype i = 9; i < fields.size(); i += 2) {
        const QString row = QString::number((i - 9) / 2);
        prefs.SetPrefString(QStringLiteral("P_Item ") + row, field(i));
        if (i + 1 < fields.size())
            prefs.SetPrefString(QStringLiteral("P_RowTag ") + row, field(i + 1));
    }
    if (prefs.GetPrefNumber(QStringLiteral("P_Items"), 0) <= kMostPopupRows) {
        d->read.clear();
        d->reread.clear();
        const bool selected = WidgetPrefs::GetPrefPopupMenu(prefs, QStringLiteral("P"), &d->read);
        if (selected != (d->read.currentIndex() != -1))
            return QStringLiteral("popup selection answered wrongly");
        const qint64 rows = qMax<qint64>(0, prefs.GetPrefNumber(QStringLiteral("P_Items"), 0));
        if (d->read.count() != rows)
            return QStringLiteral("popup of %1 rows rebuilt with %2")
                .arg(rows)
                .arg(d->read.count());
        WidgetPrefs::SetPrefPopupMenu(prefs, QStringLiteral("Q"), &d->read);
        WidgetPrefs::GetPrefPopupMenu(prefs, QStringLiteral("Q"), &d->reread);
        if (d->reread.count() != d->read.count() ||
            d->reread.currentIndex() != d->read.currentIndex())
            return QStringLiteral("popup rows or selection change once written");
        for (int row = 0; row < d->read.count(); ++row) {
            if (d->reread.itemText(row) != d->read.itemText(row))
                return QStringLiteral("popup row %1 text changes once written").arg(row);
            if (!sameTag(d->reread.itemData(row), d->read.itemData(row)))
                return QStringLiteral("popup row %1 tag %2 comes back as %3")
                    .arg(row)
                    .arg(d->read.itemData(row).toString(), d->reread.itemData(row).toString());
        }
    }

    // The texts as keys and values through the table and back.
    PreferencesStore writer(d->database, kFrench);
    for (qsizetype i = 0; i + 1 < fields.size() && i < 16; i += 2)
        writer.SetPrefString(fields.at(i), fields.at(i + 1));
    d->test.dialogs->clear();
    if (!writer.WritePrefDB())
        return QStringLiteral("the preferences could not be written");
    PreferencesStore reader(d->database, kFrench);
    reader.InitPrefDB();
    QString broken;
    if (reader.keys() != writer.keys())
        broken = QStringLiteral("the keys come back as %1").arg(reader.keys().join(u'|').left(200));
    for (const QString& key : writer.keys()) {
        if (broken.isEmpty() &&
            reader.GetPrefString(key, QString()) != writer.GetPrefString(key, QString()))
            broken = QStringLiteral("the value of %1 comes back changed").arg(quoted(key));
    }
    reader.DeleteAllPref();
    if (broken.isEmpty() && !d->test.dialogs->shown.isEmpty())
        broken = QStringLiteral("writing the preferences showed a dialog");
    return broken;
}
