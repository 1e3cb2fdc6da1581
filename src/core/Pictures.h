// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <future>

// The picture set of the resources folder. Each picture is loaded the first
// time it is asked for and the same picture is handed out for the rest of
// the run. Where a file "<name>@2x.png" stands beside "<name>.png", it is used
// on high-density screens.
class Pictures {
public:
    explicit Pictures(const QString& resourcesFolder) : mFolder(resourcesFolder) {}

    // The picture of `fileName` ("Euro.png"); a null pixmap when it is missing.
    const QPixmap& get(const QString& fileName);

    // The pictures of the window's first frame.
    static QStringList firstFrame();
    // Reads and decodes `fileNames` of `folder` for screens of `pixelRatio`,
    // on whichever thread calls it: the files' reading and decoding need no
    // display and nothing of the main thread's.
    static QHash<QString, QImage> decode(const QString& folder, const QStringList& fileNames,
                                         qreal pixelRatio);
    // Pictures being decoded elsewhere: the first get() waits for them and
    // takes them instead of reading their files.
    void expect(std::future<QHash<QString, QImage>> decoded) { mExpected = std::move(decoded); }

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
    std::future<QHash<QString, QImage>> mExpected;
};
