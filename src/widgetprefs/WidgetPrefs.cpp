// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPrefs.h"

#include "Environment.h"
#include "PreferencesStore.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The type codes of a popup's row tags, as stored under P + "_RowTagType".
constexpr int kTagInteger = 2;
// Doubles use the store's own type code, so both sides agree on it.
constexpr int kTagDouble = PreferencesStore::kDoubleTagType;
constexpr int kTagDate = 7;
constexpr int kTagString = 8;
constexpr int kTagObject = 9;
constexpr int kTagBoolean = 11;
constexpr int kTagColor = 16;

// Every integer width maps to one code, and date and time types share one. Any type not listed is
// stored as an object, that is, by its string form.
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

// Text is base64-encoded from its UTF-8 bytes so that any characters, commas included, fit in a
// stored string; unbase64 reverses it.
QString base64(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString unbase64(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString windowKey(const QString& name) {
    return QStringLiteral("Window_") + name;
}

} // namespace

namespace WidgetPrefs {

// Alpha is dropped: opaque red becomes "255,0,0".
QString encodeColor(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Missing fields stay 0, extra fields are ignored, and each channel is clamped, so "300,-5" reads
// as (255,0,0).
QColor decodeColor(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(','));
    int channel[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        channel[i] = static_cast<int>(
            std::clamp<qint64>(PreferencesStore::plainInteger(fields.at(i)), 0, 255));
    return QColor(channel[0], channel[1], channel[2]);
}

// The default goes through the same encoding, so it too loses its alpha.
QColor GetPrefColor(const PreferencesStore& prefs, const QString& key, const QColor& defaultValue) {
    return decodeColor(prefs.GetPrefString(key, encodeColor(defaultValue)));
}

void SetPrefColor(PreferencesStore& prefs, const QString& key, const QColor& value) {
    prefs.SetPrefString(key, encodeColor(value));
}

// False for any platform name starting with "wayland" in any case, for example "wayland-egl".
bool platformPlacesWindows(const QString& platformName) {
    return !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

// A size of 200×100 in the area (0,0,1000,800) gets (400,350): the area's centre (499,399) minus
// the rect's centre offset (99,49).
QPoint centredPlace(const QSize& size, const QRect& area) {
    QRect place(QPoint(), size);
    place.moveCenter(area.center());
    return place.topLeft();
}

// The area is the visible window of over, else the primary screen's available area; with neither,
// the window is not moved.
void centre(QWidget* window, const QWidget* over) {
    QRect area;
    if (over && over->window()->isVisible())
        area = over->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    // A window never sized yet has Qt's default size until it is shown.
    const QSize size =
        window->testAttribute(Qt::WA_Resized) ? window->frameGeometry().size() : window->sizeHint();
    window->move(centredPlace(size, area));
}

// The screen overlapping the frame most wins, and on a tie the first one listed is kept. The areas
// are multiplied in qint64 so that large values cannot overflow.
QPoint reachablePlace(const QRect& frame, const QList<QRect>& screens, const QRect& primary) {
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
        const QPoint centred = centredPlace(frame.size(), primary);
        // For a window 2000 wide on a 1920-wide primary screen at x 0, the centred x is negative
        // and is raised to 0.
        return {std::max(centred.x(), primary.left()), std::max(centred.y(), primary.top())};
    }
    // Wholly on that screen where it fits; its top left corner first where
    // it does not.
    const auto within = [](int start, int length, int low, int span) {
        // Clamps start into [low, low+span−length], and low wins when the window is longer than
        // the span. On a screen 0..1920, a window 800 wide at 1500 moves to 1120; one 2000 wide at
        // 100 goes to 0.
        return std::max(low, std::min(start, low + span - length));
    };
    return {within(frame.left(), frame.width(), screen.left(), screen.width()),
            within(frame.top(), frame.height(), screen.top(), screen.height())};
}

// Stored under "Window_" + name as "x,y,width,height,true|false".
void SetPrefWindow(PreferencesStore& prefs, const QString& name, const QWidget* window) {
    const QString key = windowKey(name);
    QPoint place = window->pos();
    if (!prefs.environment().windowsPlaceable) {
        // The position the window reports is not its place on the screen
        // (under Wayland, the offset of its decorations): the one stored
        // before stays, for a desktop that places windows.
        const QStringList stored = prefs.GetPrefString(key, QString()).split(QLatin1Char(','));
        // The stored x and y are kept, or (0,0) when fewer than two fields are stored.
        place = stored.size() >= 2 ? QPoint(int(PreferencesStore::plainInteger(stored.at(0))),
                                            int(PreferencesStore::plainInteger(stored.at(1))))
                                   : QPoint(0, 0);
    }
    prefs.SetPrefString(
        key, QStringLiteral("%1,%2,%3,%4,%5")
                 .arg(place.x())
                 .arg(place.y())
                 .arg(window->width())
                 .arg(window->height())
                 .arg(window->isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
}

// The fallback is the window's current geometry, so with nothing stored the window keeps its place
// and size and is shown.
void GetPrefWindow(const PreferencesStore& prefs, const QString& name, QWidget* window) {
    const QString fallback = QStringLiteral("%1,%2,%3,%4")
                                 .arg(window->x())
                                 .arg(window->y())
                                 .arg(window->width())
                                 .arg(window->height());
    const QStringList fields =
        prefs.GetPrefString(windowKey(name), fallback).split(QLatin1Char(','));
    bool visible = true;
    // A value with fewer than four fields keeps the designed geometry.
    if (fields.size() >= 4) {
        // Each number is clamped to ±1,000,000 before the int cast.
        auto field = [&](int i) {
            return static_cast<int>(std::clamp<qint64>(PreferencesStore::plainInteger(fields.at(i)),
                                                       -1000000, 1000000));
        };
        QRect frame(field(0), field(1), field(2), field(3));
        window->resize(frame.size());
        // The frame takes the size the window actually accepted, which its size limits may have
        // changed, before a place is sought.
        frame.setSize(window->size());
        // A place off the screens (recorded on a screen that is no longer
        // there, or above the screen's top) is brought back onto one, so that
        // the window, its title and its menu bar can always be reached.
        if (prefs.environment().windowsPlaceable && QGuiApplication::primaryScreen()) {
            QList<QRect> screens;
            const auto all = QGuiApplication::screens();
            for (const QScreen* screen : all)
                screens.append(screen->availableGeometry());
            window->move(reachablePlace(frame, screens,
                                        QGuiApplication::primaryScreen()->availableGeometry()));
        }
    }
    // Only a fifth field equal to "true", in any case, keeps the window visible; any other word
    // hides it.
    if (fields.size() >= 5)
        visible = fields.at(4).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // Always called, so reading the preference shows or hides the window.
    window->setVisible(visible);
}

// Forgetting first means a shorter list leaves no old rows behind. An empty popup stops right
// after, storing no keys.
void SetPrefPopupMenu(PreferencesStore& prefs, const QString& name, const QComboBox* popup) {
    // The old family goes in the same transaction as the new one.
    prefs.forgetPopupKeys(name);
    const int rows = popup->count();
    if (rows == 0)
        return;
    // The first row's tag decides whether tags are stored and of which type; every row is then
    // converted as that type.
    const QVariant firstTag = popup->itemData(0);
    const bool tags = firstTag.isValid();
    const int type = tags ? tagTypeOf(firstTag) : 0;
    prefs.SetPrefNumber(name + QStringLiteral("_Items"), rows);
    prefs.SetPrefNumber(name + QStringLiteral("_RowTags"), tags ? 1 : 0);
    prefs.SetPrefNumber(name + QStringLiteral("_RowTagType"), type);
    for (int j = 0; j < rows; ++j) {
        prefs.SetPrefString(name + QStringLiteral("_Item ") + QString::number(j),
                            popup->itemText(j));
        if (!tags)
            continue;
        const QString key = name + QStringLiteral("_RowTag ") + QString::number(j);
        const QVariant tag = popup->itemData(j);
        switch (type) {
        case kTagInteger:
            prefs.SetPrefNumber(key, tag.toLongLong());
            break;
        case kTagDouble:
            prefs.SetPrefDouble(key, tag.toDouble());
            break;
        case kTagDate:
        case kTagString:
        case kTagObject:
            // Dates and objects are stored as their string form, so they are read back as strings.
            prefs.SetPrefString(key, base64(tag.toString()));
            break;
        case kTagBoolean:
            prefs.SetPrefBoolean(key, tag.toBool());
            break;
        case kTagColor:
            SetPrefColor(prefs, key, tag.value<QColor>());
            break;
        default:
            break;
        }
    }
    // -1 is stored when no row is selected.
    prefs.SetPrefNumber(name + QStringLiteral("_Selection"), popup->currentIndex());
}

bool GetPrefPopupMenu(const PreferencesStore& prefs, const QString& name, QComboBox* popup) {
    // With no _Items stored there are no rows; any count is clamped to 0..100000.
    const qint64 rows =
        std::clamp<qint64>(prefs.GetPrefNumber(name + QStringLiteral("_Items"), 0), 0, 100000);
    const qint64 tags = prefs.GetPrefNumber(name + QStringLiteral("_RowTags"), 0);
    // A tag type that is not stored reads as string tags.
    const qint64 type = prefs.GetPrefNumber(name + QStringLiteral("_RowTagType"), kTagString);
    for (qint64 i = 0; i < rows; ++i) {
        popup->addItem(
            prefs.GetPrefString(name + QStringLiteral("_Item ") + QString::number(i), QString()));
        if (tags == 0)
            continue;
        const QString key = name + QStringLiteral("_RowTag ") + QString::number(i);
        const int row = static_cast<int>(i);
        switch (type) {
        case kTagInteger:
            popup->setItemData(row, prefs.GetPrefNumber(key, 0));
            break;
        case kTagDouble:
            popup->setItemData(row, prefs.GetPrefDouble(key, 0.0));
            break;
        case kTagDate:
        case kTagString:
        case kTagObject:
            popup->setItemData(row, unbase64(prefs.GetPrefString(key, QString())));
            break;
        case kTagBoolean:
            // Missing tags read as true for booleans and as black for colours.
            popup->setItemData(row, prefs.GetPrefBoolean(key, true));
            break;
        case kTagColor:
            popup->setItemData(row, GetPrefColor(prefs, key, QColor(Qt::black)));
            break;
        default:
            break;
        }
    }
    // With no stored selection, the popup's current index stays.
    const qint64 selection =
        prefs.GetPrefNumber(name + QStringLiteral("_Selection"), popup->currentIndex());
    // An index outside the rebuilt rows selects nothing.
    popup->setCurrentIndex(
        selection >= 0 && selection < popup->count() ? static_cast<int>(selection) : -1);
    // For example, a stored selection of 5 with 3 rows selects nothing and returns false.
    return popup->currentIndex() != -1;
}

} // namespace WidgetPrefs
