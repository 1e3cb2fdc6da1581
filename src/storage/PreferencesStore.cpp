// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreferencesStore.h"

#include "AmountText.h"
#include "Database.h"
#include "Texts.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTagInteger = 2;
constexpr int kTagDouble = 5;
constexpr int kTagDate = 7;
constexpr int kTagString = 8;
constexpr int kTagObject = 9;
constexpr int kTagBoolean = 11;
constexpr int kTagColor = 16;

int tagTypeOf(const QVariant& tag) {
    switch (tag.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return kTagInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return kTagDouble;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return kTagDate;
    case QMetaType::QString:
        return kTagString;
    case QMetaType::Bool:
        return kTagBoolean;
    case QMetaType::QColor:
        return kTagColor;
    default:
        return kTagObject;
    }
}

qint64 truncated(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value); // toward zero
}

QString base64(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString unbase64(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

} // namespace

QString PreferencesStore::encodeDouble(double value) {
    // The shortest text that reads back as the same double, in C notation.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double PreferencesStore::decodeDouble(const QString& text, const QLocale& locale) {
    // A lone comma or a lone full stop is the decimal separator, whichever
    // locale wrote the text; the locale's reader is left for other texts.
    const qsizetype commas = text.count(QLatin1Char(','));
    const qsizetype stops = text.count(QLatin1Char('.'));
    if (commas == 1 && stops == 0)
        return AmountText::readPlain(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    if (commas == 0)
        return AmountText::readPlain(text);
    return AmountText::read(text, locale);
}

QString PreferencesStore::kPrefsDelete() {
    return Texts::get("KestEasyPrefs.kPrefsDelete", "Error when deleting prefs item : ");
}

QString PreferencesStore::kPrefsRead() {
    return Texts::get("KestEasyPrefs.kPrefsRead",
                      "Erreur lors de la lecture de la table des préférences : ");
}

PreferencesStore::PreferencesStore(Database& database, const QLocale& locale)
    : mDatabase(database), mLocale(locale) {
    mLocale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void PreferencesStore::InitPrefDB() {
    QSqlQuery query(mDatabase.db());
    if (!query.exec(QStringLiteral("SELECT PName, PValues FROM ") + mDatabase.TableNamePrefs() +
                    QStringLiteral(" ORDER BY PID"))) {
        mDatabase.DatabaseError(kPrefsRead(), false, query);
        return;
    }
    while (query.next()) {
        prefNames.append(query.value(0).toString());
        prefItems.append(query.value(1).toString());
    }
    repairStoredDoubles();
}

void PreferencesStore::repairStoredDoubles() {
    // Earlier versions wrote the doubles of popup tags with the user's
    // decimal separator: they are rewritten in the one form, to be stored so
    // at the next write.
    const QString typeSuffix = QStringLiteral("_RowTagType");
    const QStringList names = prefNames;
    for (const QString& name : names) {
        if (!name.endsWith(typeSuffix, Qt::CaseInsensitive) || GetPrefNumber(name, 0) != kTagDouble)
            continue;
        const QString popup = name.left(name.size() - typeSuffix.size());
        const qint64 rows = GetPrefNumber(popup + QStringLiteral("_Items"), 0);
        for (qint64 n = 0; n < rows; ++n) {
            const int i = indexOf(popup + QStringLiteral("_RowTag ") + QString::number(n));
            if (i < 0)
                continue;
            const QString canonical = encodeDouble(decodeDouble(prefItems.at(i), mLocale));
            if (prefItems.at(i) != canonical)
                prefItems[i] = canonical;
        }
    }
}

int PreferencesStore::indexOf(const QString& key) const {
    for (int i = 1; i < prefNames.size(); ++i) {
        if (prefNames.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString PreferencesStore::GetPrefString(const QString& key, const QString& defaultValue) const {
    const int i = indexOf(key);
    return i < 0 ? defaultValue : prefItems.at(i);
}

void PreferencesStore::SetPrefString(const QString& key, const QString& value) {
    const int i = indexOf(key);
    if (i >= 0) {
        prefItems[i] = value;
        return;
    }
    prefNames.append(key);
    prefItems.append(value);
    mPendingDeletes.removeAll(key);
}

qint64 PreferencesStore::GetPrefNumber(const QString& key, qint64 defaultValue) const {
    const int i = indexOf(key);
    if (i < 0)
        return defaultValue;
    const QString& text = prefItems.at(i);
    bool whole = false;
    const qint64 exact = text.toLongLong(&whole);
    if (whole)
        return exact;
    return truncated(AmountText::read(text, mLocale));
}

void PreferencesStore::SetPrefNumber(const QString& key, qint64 value) {
    SetPrefString(key, QString::number(value));
}

bool PreferencesStore::GetPrefBoolean(const QString& key, bool defaultValue) const {
    const QString text =
        GetPrefString(key, defaultValue ? QStringLiteral("true") : QStringLiteral("false"));
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void PreferencesStore::SetPrefBoolean(const QString& key, bool value) {
    SetPrefString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

double PreferencesStore::GetPrefDouble(const QString& key, double defaultValue) const {
    const int i = indexOf(key);
    return i < 0 ? defaultValue : decodeDouble(prefItems.at(i), mLocale);
}

void PreferencesStore::SetPrefDouble(const QString& key, double value) {
    SetPrefString(key, encodeDouble(value));
}

QString PreferencesStore::encodeColor(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QColor PreferencesStore::decodeColor(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(','));
    int channel[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        channel[i] = static_cast<int>(
            std::clamp<qint64>(truncated(AmountText::readPlain(fields.at(i))), 0, 255));
    return QColor(channel[0], channel[1], channel[2]);
}

QColor PreferencesStore::GetPrefColor(const QString& key, const QColor& defaultValue) const {
    return decodeColor(GetPrefString(key, encodeColor(defaultValue)));
}

void PreferencesStore::SetPrefColor(const QString& key, const QColor& value) {
    SetPrefString(key, encodeColor(value));
}

bool PreferencesStore::platformPlacesWindows(const QString& platformName) {
    return !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

QPoint PreferencesStore::reachablePlace(const QRect& frame, const QList<QRect>& screens,
                                        const QRect& primary) {
    QRect screen;
    qint64 most = 0;
    for (const QRect& available : screens) {
        const QRect overlap = available.intersected(frame);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > most) {
            most = area;
            screen = available;
        }
    }
    if (screen.isNull()) {
        // On no screen any more: in the middle of the primary one, its top
        // left corner on the screen when it is larger.
        QPoint place = primary.topLeft();
        if (frame.width() < primary.width())
            place.setX(primary.left() + (primary.width() - frame.width()) / 2);
        if (frame.height() < primary.height())
            place.setY(primary.top() + (primary.height() - frame.height()) / 2);
        return place;
    }
    // Wholly on that screen where it fits; its top left corner first where
    // it does not.
    const auto within = [](int start, int length, int low, int span) {
        return std::max(low, std::min(start, low + span - length));
    };
    return {within(frame.left(), frame.width(), screen.left(), screen.width()),
            within(frame.top(), frame.height(), screen.top(), screen.height())};
}

void PreferencesStore::SetPrefWindow(const QString& name, const QWidget* window) {
    const QString key = QStringLiteral("Window_") + name;
    QPoint place = window->pos();
    if (!mDatabase.environment().windowsPlaceable) {
        // The position the window reports is not its place on the screen
        // (under Wayland, the offset of its decorations): the one stored
        // before stays, for a desktop that places windows.
        const QStringList stored = GetPrefString(key, QString()).split(QLatin1Char(','));
        place = stored.size() >= 2 ? QPoint(int(truncated(AmountText::readPlain(stored.at(0)))),
                                            int(truncated(AmountText::readPlain(stored.at(1)))))
                                   : QPoint(0, 0);
    }
    SetPrefString(key,
                  QStringLiteral("%1,%2,%3,%4,%5")
                      .arg(place.x())
                      .arg(place.y())
                      .arg(window->width())
                      .arg(window->height())
                      .arg(window->isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
}

void PreferencesStore::GetPrefWindow(const QString& name, QWidget* window) const {
    const QString fallback = QStringLiteral("%1,%2,%3,%4")
                                 .arg(window->x())
                                 .arg(window->y())
                                 .arg(window->width())
                                 .arg(window->height());
    const QStringList fields =
        GetPrefString(QStringLiteral("Window_") + name, fallback).split(QLatin1Char(','));
    bool visible = true;
    // A value with fewer than four fields keeps the designed geometry.
    if (fields.size() >= 4) {
        auto field = [&](int i) {
            return static_cast<int>(std::clamp<qint64>(
                truncated(AmountText::readPlain(fields.at(i))), -1000000, 1000000));
        };
        QRect frame(field(0), field(1), field(2), field(3));
        window->resize(frame.size());
        frame.setSize(window->size());
        // A place off the screens (recorded on a screen that is no longer
        // there, or above the screen's top) is brought back onto one, so that
        // the window, its title and its menu bar can always be reached.
        if (mDatabase.environment().windowsPlaceable && QGuiApplication::primaryScreen()) {
            QList<QRect> screens;
            const auto all = QGuiApplication::screens();
            for (const QScreen* screen : all)
                screens.append(screen->availableGeometry());
            window->move(reachablePlace(frame, screens,
                                        QGuiApplication::primaryScreen()->availableGeometry()));
        }
    }
    if (fields.size() >= 5)
        visible = fields.at(4).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    window->setVisible(visible);
}

void PreferencesStore::SetPrefPopupMenu(const QString& name, const QComboBox* popup) {
    const qint64 oldRows = GetPrefNumber(name + QStringLiteral("_Items"), 0);
    const qint64 oldTags = GetPrefNumber(name + QStringLiteral("_RowTags"), 0);
    // The old family is dropped now from memory and from the table at the
    // next write, in the same transaction as the new family, so that the
    // stored menu is always the old one or the new one, whole.
    forget(name + QStringLiteral("_Items"));
    if (oldTags == 1)
        forget(name + QStringLiteral("_RowTags"));
    for (qint64 n = 0; n < oldRows; ++n) {
        forget(name + QStringLiteral("_Item ") + QString::number(n));
        if (oldTags != 0)
            forget(name + QStringLiteral("_RowTag ") + QString::number(n));
    }
    forget(name + QStringLiteral("_Selection"));

    const int rows = popup->count();
    if (rows == 0)
        return;
    const QVariant firstTag = popup->itemData(0);
    const bool tags = firstTag.isValid();
    const int type = tags ? tagTypeOf(firstTag) : 0;
    SetPrefNumber(name + QStringLiteral("_Items"), rows);
    SetPrefNumber(name + QStringLiteral("_RowTags"), tags ? 1 : 0);
    SetPrefNumber(name + QStringLiteral("_RowTagType"), type);
    for (int j = 0; j < rows; ++j) {
        SetPrefString(name + QStringLiteral("_Item ") + QString::number(j), popup->itemText(j));
        if (!tags)
            continue;
        const QString key = name + QStringLiteral("_RowTag ") + QString::number(j);
        const QVariant tag = popup->itemData(j);
        switch (type) {
        case kTagInteger:
            SetPrefNumber(key, tag.toLongLong());
            break;
        case kTagDouble:
            SetPrefDouble(key, tag.toDouble());
            break;
        case kTagDate:
        case kTagString:
        case kTagObject:
            SetPrefString(key, base64(tag.toString()));
            break;
        case kTagBoolean:
            SetPrefBoolean(key, tag.toBool());
            break;
        case kTagColor:
            SetPrefColor(key, tag.value<QColor>());
            break;
        default:
            break;
        }
    }
    SetPrefNumber(name + QStringLiteral("_Selection"), popup->currentIndex());
}

bool PreferencesStore::GetPrefPopupMenu(const QString& name, QComboBox* popup) const {
    const qint64 rows =
        std::clamp<qint64>(GetPrefNumber(name + QStringLiteral("_Items"), 0), 0, 100000);
    const qint64 tags = GetPrefNumber(name + QStringLiteral("_RowTags"), 0);
    const qint64 type = GetPrefNumber(name + QStringLiteral("_RowTagType"), kTagString);
    for (qint64 i = 0; i < rows; ++i) {
        popup->addItem(
            GetPrefString(name + QStringLiteral("_Item ") + QString::number(i), QString()));
        if (tags == 0)
            continue;
        const QString key = name + QStringLiteral("_RowTag ") + QString::number(i);
        const int row = static_cast<int>(i);
        switch (type) {
        case kTagInteger:
            popup->setItemData(row, GetPrefNumber(key, 0));
            break;
        case kTagDouble:
            popup->setItemData(row, GetPrefDouble(key, 0.0));
            break;
        case kTagDate:
        case kTagString:
        case kTagObject:
            popup->setItemData(row, unbase64(GetPrefString(key, QString())));
            break;
        case kTagBoolean:
            popup->setItemData(row, GetPrefBoolean(key, true));
            break;
        case kTagColor:
            popup->setItemData(row, GetPrefColor(key, QColor(Qt::black)));
            break;
        default:
            break;
        }
    }
    const qint64 selection =
        GetPrefNumber(name + QStringLiteral("_Selection"), popup->currentIndex());
    // An index outside the rebuilt rows selects nothing.
    popup->setCurrentIndex(
        selection >= 0 && selection < popup->count() ? static_cast<int>(selection) : -1);
    return popup->currentIndex() != -1;
}

void PreferencesStore::forget(const QString& key) {
    const int i = indexOf(key);
    if (i < 0)
        return;
    mPendingDeletes.append(prefNames.at(i));
    prefNames.removeAt(i);
    prefItems.removeAt(i);
}

void PreferencesStore::DeletePref(const QString& key) {
    const int i = indexOf(key);
    if (i < 0)
        return;
    const QString stored = prefNames.at(i);
    prefNames.removeAt(i);
    prefItems.removeAt(i);
    if (mDatabase.isReadOnly())
        return; // the user was told at the opening that nothing is written
    QSqlQuery query(mDatabase.db());
    query.prepare(QStringLiteral("DELETE FROM ") + mDatabase.TableNamePrefs() +
                  QStringLiteral(" WHERE PName = ?"));
    query.addBindValue(stored);
    if (!query.exec())
        mDatabase.DatabaseError(kPrefsDelete(), true, query);
}

bool PreferencesStore::DeleteAllPref() {
    prefNames = QStringList{QString()};
    prefItems = QStringList{QString()};
    mPendingDeletes.clear();
    if (mDatabase.isReadOnly())
        return false;
    QSqlQuery query(mDatabase.db());
    return query.exec(QStringLiteral("DELETE FROM ") + mDatabase.TableNamePrefs());
}

bool PreferencesStore::WritePrefNow(const QString& key, const QString& value) {
    if (mDatabase.isReadOnly())
        return false;
    // The name as memory spells it, which is how WritePrefDB() stores it.
    const int i = indexOf(key);
    const QString& name = i < 0 ? key : prefNames.at(i);
    QSqlDatabase& db = mDatabase.db();
    const QString table = mDatabase.TableNamePrefs();
    // The first row carrying the name, as WritePrefDB() finds it.
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ") + table +
                   QStringLiteral(" SET PValues = ? WHERE PID = (SELECT PID FROM ") + table +
                   QStringLiteral(" WHERE PName = ? ORDER BY PID LIMIT 1)"));
    update.bindValue(0, value);
    update.bindValue(1, name);
    if (!update.exec())
        return false;
    if (update.numRowsAffected() > 0)
        return true;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ") + table +
                   QStringLiteral(" (PName, PValues) VALUES (?, ?)"));
    insert.bindValue(0, name);
    insert.bindValue(1, value);
    return insert.exec();
}

bool PreferencesStore::WritePrefDB() {
    // Read-only, the user was told at the opening that nothing is written.
    if (mDatabase.isReadOnly())
        return true;
    QSqlDatabase& db = mDatabase.db();
    const QString table = mDatabase.TableNamePrefs();
    if (!db.transaction()) {
        mDatabase.DatabaseError(kPrefsRead(), false, db.lastError().text());
        return false;
    }
    auto fail = [&](const QSqlQuery& query) {
        mDatabase.DatabaseError(kPrefsRead(), true, query);
        return false;
    };

    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PName = ?"));
    for (const QString& key : std::as_const(mPendingDeletes)) {
        if (indexOf(key) >= 0)
            continue; // set again since: written below
        remove.bindValue(0, key);
        if (!remove.exec())
            return fail(remove);
    }

    // The stored rows in one pass, instead of one search of the table per
    // entry (the names have no index): each name leads to the first row that
    // carries it, as a search by name would find it. Names compare exactly.
    struct Row {
        QVariant id;
        QVariant value;
    };
    QHash<QString, Row> stored;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT PName, PValues, PID FROM ") + table +
                   QStringLiteral(" ORDER BY PID")))
        return fail(rows);
    while (rows.next()) {
        const QVariant name = rows.value(0);
        if (!name.isNull() && name.typeId() == QMetaType::QString &&
            !stored.contains(name.toString()))
            stored.insert(name.toString(), Row{rows.value(2), rows.value(1)});
    }
    rows.finish();

    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ") + table +
                   QStringLiteral(" SET PName = ?, PValues = ? WHERE PID = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ") + table +
                   QStringLiteral(" (PName, PValues) VALUES (?, ?)"));
    for (int i = 1; i < prefNames.size(); ++i) {
        const QString& name = prefNames.at(i);
        const QString& value = prefItems.at(i);
        const auto row = stored.find(name);
        if (row != stored.end()) {
            // A row that holds this very text already is left as it is.
            if (row->value.typeId() == QMetaType::QString && row->value.toString() == value &&
                row->value.toString().isNull() == value.isNull())
                continue;
            update.bindValue(0, name);
            update.bindValue(1, value);
            update.bindValue(2, row->id);
            if (!update.exec())
                return fail(update);
            row->value = value;
        } else {
            insert.bindValue(0, name);
            insert.bindValue(1, value);
            if (!insert.exec())
                return fail(insert);
            stored.insert(name, Row{insert.lastInsertId(), value});
        }
    }
    if (!db.commit()) {
        mDatabase.DatabaseError(kPrefsRead(), true, db.lastError().text());
        return false;
    }
    mPendingDeletes.clear();
    return true;
}
