// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// The picture set of the resources folder. Each picture is loaded the first
// time it is asked for and the same picture is handed out for the rest of
// the run. Where a file "<name>@2x.png" stands beside "<name>.png", it is used
// on high-density screens.
class Pictures {
public:
    explicit Pictures(const QString& resourcesFolder) : mFolder(resourcesFolder) {}

    // The picture of `fileName` ("Euro.png"); a null pixmap when it is missing.
    const QPixmap& get(const QString& fileName);

    const QPixmap& CurrencyIcon() { return get(QStringLiteral("Currency.png")); }
    const QPixmap& EuroIcon() { return get(QStringLiteral("Euro.png")); }
    const QPixmap& Vantel128() { return get(QStringLiteral("Vantel128.png")); }
    const QPixmap& ClipboardIcon() { return get(QStringLiteral("Clipboard.png")); }
    const QPixmap& HelpIcon() { return get(QStringLiteral("HelpIcon.png")); }
    const QPixmap& Preferences() { return get(QStringLiteral("Preferences.png")); }
    const QPixmap& DownLoad() { return get(QStringLiteral("DownLoad.png")); }
    const QPixmap& Tri() { return get(QStringLiteral("Tri 20x20.png")); }

    const QString& folder() const { return mFolder; }

private:
    QString mFolder;
    QHash<QString, QPixmap> mLoaded;
};
