#include "VerdanaFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont verdanaFont(int pixelSize, bool bold, bool italic) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Asking for a family the system lacks costs a fallback search of the
    // whole font configuration for every size and style the window uses,
    // several milliseconds at start-up; without Verdana the system's own
    // family is what would be found anyway.
    static const bool hasVerdana = QFontDatabase::hasFamily(QStringLiteral("Verdana"));
    if (hasVerdana)
        font.setFamilies({QStringLiteral("Verdana"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
