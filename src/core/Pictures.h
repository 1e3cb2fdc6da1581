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

    const QPixmap& CurrencyIcon() { return get(currencyFile()); }
    const QPixmap& EuroIcon() { return get(QStringLiteral("Euro.png")); }
    const QPixmap& Vantel128() { return get(vantel128File()); }
    const QPixmap& ClipboardIcon() { return get(clipboardFile()); }
    const QPixmap& HelpIcon() { return get(helpFile()); }
    const QPixmap& Preferences() { return get(preferencesFile()); }
    const QPixmap& DownLoad() { return get(downLoadFile()); }
    const QPixmap& RateChartIcon() { return get(rateChartFile()); }
    const QPixmap& Tri() { return get(triFile()); }

    const QString& folder() const { return mFolder; }

private:
    // The files of the pictures of the first frame, named once for their
    // accessors and for firstFrame().
    static QString currencyFile() { return QStringLiteral("Currency.png"); }
    static QString vantel128File() { return QStringLiteral("Vantel128.png"); }
    static QString clipboardFile() { return QStringLiteral("Clipboard.png"); }
    static QString helpFile() { return QStringLiteral("HelpIcon.png"); }
    static QString preferencesFile() { return QStringLiteral("Preferences.png"); }
    static QString downLoadFile() { return QStringLiteral("DownLoad.png"); }
    static QString rateChartFile() { return QStringLiteral("RateChart.png"); }
    static QString triFile() { return QStringLiteral("Tri 20x20.png"); }

    QString mFolder;
    QHash<QString, QPixmap> mLoaded;
    std::future<QHash<QString, QImage>> mExpected;
};
