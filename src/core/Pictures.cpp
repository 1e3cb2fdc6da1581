#include "Pictures.h"

#include <QFileInfo>
#include <QGuiApplication>

const QPixmap& Pictures::get(const QString& fileName) {
    auto found = mLoaded.constFind(fileName);
    if (found != mLoaded.constEnd())
        return *found;

    QPixmap picture;
    const QString path = mFolder + QLatin1Char('/') + fileName;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString dense = path.left(path.size() - 4) + QStringLiteral("@2x.png");
    if (ratio > 1.0 && path.endsWith(QLatin1String(".png")) && QFileInfo::exists(dense) &&
        picture.load(dense)) {
        picture.setDevicePixelRatio(2.0);
    } else {
        picture.load(path);
    }
    return *mLoaded.insert(fileName, picture);
}
