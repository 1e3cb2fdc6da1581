// SPDX-License-Identifier: GPL-3.0-or-later
#include "Legibility.h"

#include "AccessibleTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace Legibility {

// Each index of the table is handed to setColor as a role, so the entries must stay in the order
// of QPalette's roles.
QPalette darkPalette() {
    // The roles in QPalette's order, as the scheme lists them.
    static const char* const kColours[] = {
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < int(std::size(kColours)); ++role) {
        // NoRole is not a colour to set: its entry is skipped, and the later entries keep their
        // own roles.
        if (role == QPalette::NoRole)
            continue;
        palette.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(kColours[role])));
    }
    return palette;
}

// The style's own palette, not the application's current one, so a dark palette set earlier does
// not carry into it.
QPalette lightPalette() {
    return QApplication::style()->standardPalette();
}

namespace {

// Controls of any other kind give an empty text, which textsOf takes as nothing to measure. A menu
// gives its current item.
QString shownText(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* menu = qobject_cast<QComboBox*>(control))
        return menu->currentText();
    return {};
}

} // namespace

TextOnScreen measure(const QImage& picture, const QRect& where) {
    const QRect place = where.intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb commonest = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Strictly greater: on a tie, the colour met first in the hash becomes the background, and
        // the hash's order is unspecified.
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    TextOnScreen seen;
    seen.background = QColor(commonest);
    // A colour set against itself has a contrast of 1, so an area of a single colour reports its
    // text as the background, at 1:1.
    seen.text = seen.background;
    seen.ratio = 1;
    // The text is the colour with the highest contrast to the background. On white, with grey
    // anti-aliasing and black strokes, black is kept.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = AccessibleTexts::contrastRatio(QColor(it.key()), seen.background);
        if (ratio > seen.ratio) {
            seen.ratio = ratio;
            seen.text = QColor(it.key());
        }
    }
    return seen;
}

QList<TextOnScreen> textsOf(QWidget* window) {
    // RGB32 makes every pixel an opaque QRgb that the counts can compare.
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = picture.devicePixelRatio();
    QList<TextOnScreen> texts;
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QString text = shownText(control);
        // Controls that belong to another top-level window are not in this picture.
        if (text.trimmed().isEmpty() || !control->isVisibleTo(window) ||
            control->window() != window)
            continue;
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        // Control places are in logical units: at a ratio of 2, a 100×20 label at (10,5) covers
        // 200×40 pixels from (20,10).
        const QRect pixels =
            QRect((place.topLeft() * scale), (place.size() * scale)).intersected(picture.rect());
        if (pixels.isEmpty())
            continue;
        TextOnScreen seen = measure(picture, pixels);
        seen.control = control->objectName().isEmpty()
                           ? QStringLiteral("%1 \"%2\"")
                                 .arg(QString::fromLatin1(control->metaObject()->className()), text)
                           : control->objectName();
        texts.append(seen);
    }
    return texts;
}

QString unreadable(const QList<TextOnScreen>& texts) {
    QStringList lines;
    for (const TextOnScreen& seen : texts) {
        // Each line reads like okButton: #777777 on #ffffff, 4.48:1. An empty string means every
        // text passed.
        if (seen.ratio < AccessibleTexts::kMinimumTextContrast)
            lines.append(QStringLiteral("%1: %2 on %3, %4:1")
                             .arg(seen.control, seen.text.name(), seen.background.name())
                             .arg(seen.ratio, 0, 'f', 2));
    }
    return lines.join(u'\n');
}

} // namespace Legibility
