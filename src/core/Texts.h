#pragma once

#include <QString>

// Localizable texts. Every constant text the user sees is looked up by its key,
// "<class or module>.<constant>" (for example "App.kEditUndo"), through Qt's
// id-based translation machinery (qtTrId). When no installed translator knows
// the key, the default text given here is used. A translation is added by
// shipping Resources/translations/vantelo_<lang>.qm; no code changes.
namespace Texts {

// The text for `key` in the user's language, else `defaultText` (UTF-8).
QString get(const char* key, const char* defaultText);

// Installs the translation for the user's locale from `folder`, if one exists.
void installTranslations(const QString& folder);

} // namespace Texts
