// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignFont.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// Whether the system has the family, asked once per family and run.
bool installed(const QString& family) {
    static QHash<QString, bool> known;
    auto found = known.constFind(family);
    if (found == known.constEnd())
        found = known.insert(family, QFontDatabase::hasFamily(family));
    return *found;
}

} // namespace

QFont designFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A family the system lacks is not handed to Qt: finding a stand-in for
    // it searches the whole font configuration again for every size and
    // style, several milliseconds at start-up, to end on the system's face.
    if (installed(family)) {
        font.setFamilies({family, font.family()});
        font.setStyleHint(QFont::SansSerif);
    }
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void readFontFamilies() {
    QFontDatabase::families();
}
