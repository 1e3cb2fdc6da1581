#include "VerdanaFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont verdanaFont(int pixelSize, bool bold, bool italic) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({QStringLiteral("Verdana"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
