// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Texts {

// A translation that happens to be identical to its key is treated as missing too, so the default
// text is returned in that case as well.
QString get(const char* key, const char* defaultText) {
    const QString translated = qtTrId(key);
    // qtTrId hands the id back when no translator knows it.
    if (translated == QString::fromUtf8(key))
        return QString::fromUtf8(defaultText);
    return translated;
}

QString languageFor(const QLocale& locale) {
    // Any language other than English maps to "fr", so a German locale or the C locale gets the
    // French texts.
    return locale.language() == QLocale::English ? QStringLiteral("en") : QStringLiteral("fr");
}

QLocale dateLocale(const QLocale& locale) {
    const QLocale spoken(languageFor(locale));
    // A French or English locale keeps its own country conventions; any other language falls back
    // to a plain locale of the spoken language, so month names match the window's texts.
    return spoken.language() == locale.language() ? locale : spoken;
}

namespace {

QTranslator* install(const QString& fileName, const QString& folder) {
    // The translator is parented to the application. When loading or installing fails it is
    // deleted at once, so a failure leaves nothing installed and nothing to free.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(fileName, folder) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QList<QTranslator*> installTranslations(const QString& folder, const QLocale& locale) {
    const QString language = languageFor(locale);
    QList<QTranslator*> installed;
    if (QTranslator* own = install(QStringLiteral("vantelo_") + language, folder))
        installed.append(own);
    // Qt speaks English by itself.
    if (language != QLatin1String("en")) {
        if (QTranslator* qt = install(QStringLiteral("qtbase_") + language,
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installed.append(qt);
    }
    return installed;
}

} // namespace Texts
