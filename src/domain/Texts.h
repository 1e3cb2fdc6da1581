// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QLocale;
class QTranslator;

// Localizable texts. Every constant text the user sees is looked up by its key,
// "<class or module>.<constant>" (for example "App.kEditUndo"), through Qt's
// id-based translation machinery (qtTrId). When no installed translator knows
// the key, the default text given here is used. The translations live in
// translations/vantelo_<language>.ts; the build turns them into
// Resources/translations/vantelo_<language>.qm.
namespace Texts {

// The text for `key` in the user's language, else `defaultText` (UTF-8).
QString get(const char* key, const char* defaultText);

// The language the program speaks under `locale`: "en" under an English
// locale, "fr" under any other, the C locale included.
QString languageFor(const QLocale& locale);

// The locale dates are written in under `locale`: `locale` itself where its
// language is the one the program speaks, else that language's own (the C
// locale's dates would name English months in the French window).
QLocale dateLocale(const QLocale& locale);

// Installs the program's translation for `locale` from `folder` and, in
// French, Qt's own texts (standard buttons, context menus) from Qt's
// translations folder. Returns the translators installed, owned by the
// application; removing and deleting them brings back the default texts.
QList<QTranslator*> installTranslations(const QString& folder, const QLocale& locale);

} // namespace Texts
