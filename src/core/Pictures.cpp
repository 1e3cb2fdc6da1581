// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// A PNG file is read as PNG. Left to find the format itself, the reader
// would first load every image-format plugin installed to ask each whether
// it knows the file: about 0.7 ms at start-up, before the first picture.
QImage readPicture(const QString& path) {
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    QImageReader reader(path, png ? QByteArrayLiteral("png") : QByteArray());
    reader.setAutoDetectImageFormat(!png);
    return reader.read();
}

// The picture of `fileName`, in its "@2x" form on a high-density screen
// where there is one.
QImage decodeOne(const QString& folder, const QString& fileName, qreal pixelRatio) {
    const QString path = folder + QLatin1Char('/') + fileName;
    const QString dense = path.left(path.size() - 4) + QStringLiteral("@2x.png");
    if (pixelRatio > 1.0 && path.endsWith(QLatin1String(".png")) && QFileInfo::exists(dense)) {
        QImage picture = readPicture(dense);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return readPicture(path);
}

} // namespace

QStringList Pictures::firstFrame() {
    // The application's icon (also in the footer), the toolbar's five
    // commands, the sort button's, the direction arrow from the euro column
    // (where typing starts).
    return {vantel128File(), downLoadFile(), clipboardFile(), preferencesFile(),
            rateChartFile(), helpFile(),     triFile(),       currencyFile()};
}

QHash<QString, QImage> Pictures::decode(const QString& folder, const QStringList& fileNames,
                                        qreal pixelRatio) {
    QHash<QString, QImage> decoded;
    for (const QString& fileName : fileNames)
        decoded.insert(fileName, decodeOne(folder, fileName, pixelRatio));
    return decoded;
}

const QPixmap& Pictures::get(const QString& fileName) {
    if (mExpected.valid()) {
        QHash<QString, QImage> decoded = mExpected.get();
        for (auto it = decoded.begin(); it != decoded.end(); ++it)
            mLoaded.insert(it.key(), QPixmap::fromImage(std::move(it.value())));
    }
    auto found = mLoaded.constFind(fileName);
    if (found != mLoaded.constEnd())
        return *found;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return *mLoaded.insert(fileName, QPixmap::fromImage(decodeOne(mFolder, fileName, ratio)));
}
