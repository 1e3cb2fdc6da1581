// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// A PNG file is read as PNG. Left to find the format itself, the reader
// would first load every image-format plugin installed to ask each whether
// it knows the file: about 0.7 ms at start-up, before the first picture.
QPixmap readPicture(const QString& path) {
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    QImageReader reader(path, png ? QByteArrayLiteral("png") : QByteArray());
    reader.setAutoDetectImageFormat(!png);
    return QPixmap::fromImage(reader.read());
}

} // namespace

const QPixmap& Pictures::get(const QString& fileName) {
    auto found = mLoaded.constFind(fileName);
    if (found != mLoaded.constEnd())
        return *found;

    QPixmap picture;
    const QString path = mFolder + QLatin1Char('/') + fileName;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString dense = path.left(path.size() - 4) + QStringLiteral("@2x.png");
    if (ratio > 1.0 && path.endsWith(QLatin1String(".png")) && QFileInfo::exists(dense) &&
        !(picture = readPicture(dense)).isNull()) {
        picture.setDevicePixelRatio(2.0);
    } else {
        picture = readPicture(path);
    }
    return *mLoaded.insert(fileName, picture);
}
