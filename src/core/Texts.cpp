/*
 * Looks up each user-visible text by its id with qtTrId, falling back to the built-in default, and
 * installs one translator, found by the system locale, for the whole application.
 */
#include "Texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Texts {

QString get(const char* key, const char* defaultText) {
    const QString translated = qtTrId(key);
    // qtTrId hands the id back when no translator knows it.
    if (translated == QString::fromUtf8(key))
        return QString::fromUtf8(defaultText);
    return translated;
}

void installTranslations(const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("vantelo"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace Texts
