// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "App.h"
#include "ProductInfo.h"
#include "Texts.h"

#include <QCommandLineParser>

namespace {

QString kUsage() {
    return Texts::get("CommandLine.kUsage", "Usage : vantelo [OPTION]");
}
QString kSummary() {
    return Texts::get("CommandLine.kSummary",
                      "Calculatrice de TVA aux taux de change de la Banque centrale européenne.");
}
QString kDescription() {
    return Texts::get("CommandLine.kDescription",
                      "Vantelo calcule les montants de TVA et les convertit entre l'euro et une "
                      "monnaie étrangère aux taux de référence quotidiens de la Banque centrale "
                      "européenne. Sans option, il ouvre sa fenêtre de calcul.");
}
QString kOptions() {
    return Texts::get("CommandLine.kOptions", "Options :");
}
QString kHelpOption() {
    return Texts::get("CommandLine.kHelpOption", "affiche cette aide et quitte");
}
QString kVersionOption() {
    return Texts::get("CommandLine.kVersionOption", "affiche la version et quitte");
}
QString kFiles() {
    return Texts::get("CommandLine.kFiles", "Fichiers :");
}
QString kDatabaseFile() {
    return Texts::get("CommandLine.kDatabaseFile",
                      "les taux de change et les préférences ; garder Maj enfoncée en quittant "
                      "efface les préférences");
}
QString kHelpAddress() {
    return Texts::get("CommandLine.kHelpAddress", "Aide : %1");
}
QString kLicence() {
    return Texts::get("CommandLine.kLicence",
                      "Licence GPLv3+ : GNU GPL version 3 ou ultérieure\n"
                      "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                      "Ceci est un logiciel libre : vous pouvez le modifier et le redistribuer.\n"
                      "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.");
}
QString kUnknownOption() {
    return Texts::get("CommandLine.kUnknownOption", "vantelo : option inconnue « %1 »");
}
QString kOptionValue() {
    return Texts::get("CommandLine.kOptionValue",
                      "vantelo : l'option « %1 » ne prend pas de valeur");
}
QString kUnexpectedArgument() {
    return Texts::get("CommandLine.kUnexpectedArgument", "vantelo : argument inattendu « %1 »");
}
QString kTryHelp() {
    return Texts::get("CommandLine.kTryHelp", "Pour en savoir plus : « vantelo --help ».");
}

// `text` cut into lines of at most kWidth characters at blanks, each line
// after the first starting with `indent` blanks.
constexpr qsizetype kWidth = 79;
// Each later line starts with `indent` blanks, and the first line is taken to begin at column
// `indent`, so the caller must already have written that much. A word too long for the room left
// goes alone on its line and can run past kWidth.
QString wrapped(const QString& text, qsizetype indent) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString result;
    qsizetype column = indent;
    for (const QString& word : words) {
        // A break comes only when something is already on the line and the blank plus the word
        // would pass kWidth. For example, at column 70 a 9-letter word gives 70 + 1 + 9 = 80 > 79,
        // so it starts the next line.
        if (column > indent && column + 1 + word.size() > kWidth) {
            result += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            result += QLatin1Char(' ');
            ++column;
        }
        result += word;
        column += word.size();
    }
    return result;
}

QString helpText() {
    const QString nl = QStringLiteral("\n");
    // The option prefixes "  -h, --help     " and "  -v, --version  " are as wide as `column`.
    // Passing column.size() as the indent lines up the wrapped option texts, and the database
    // file's text, under the same column.
    const QString column = QStringLiteral("                 ");
    QString text =
        kUsage() + nl + kSummary() + nl + nl + wrapped(kDescription(), 0) + nl + nl + kOptions() +
        nl + QStringLiteral("  -h, --help     ") + wrapped(kHelpOption(), column.size()) + nl +
        QStringLiteral("  -v, --version  ") + wrapped(kVersionOption(), column.size()) + nl + nl +
        kFiles() + nl + QStringLiteral("  ~/.local/share/MoxaSqlDb/Vantelo/Vantelo.sqlite") + nl +
        column + wrapped(kDatabaseFile(), column.size()) + nl;
    // The help address line appears only when the product has one.
    if (!ProductInfo::helpAddress().isEmpty())
        text += nl + kHelpAddress().arg(ProductInfo::helpAddress()) + nl;
    return text;
}

QString versionText() {
    return QStringLiteral("Vantelo ") + App::version().shortVersion +
           QStringLiteral("\nCopyright ") + App::kCopyright() + QLatin1Char('\n') + kLicence() +
           QLatin1Char('\n');
}

// The argument the parser refused because it carries a value ("--help=x").
QString argumentWithValue(const QStringList& arguments) {
    // Starts at 1 to skip the program's own path, and takes the first option-like argument that
    // carries "=". "--help=x" gives "--help".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-')) && arguments[i].contains(QLatin1Char('=')))
            return arguments[i].section(QLatin1Char('='), 0, 0);
    }
    // When no argument has "=", it falls back to the first argument after the program, or an empty
    // string when there is none.
    return arguments.value(1);
}

CommandLineAnswer refuse(const QString& message) {
    // A refusal writes nothing to the standard output, and puts the message and the hint on its
    // own line on the standard error.
    return {kCommandLineError, QString(),
            message + QLatin1Char('\n') + kTryHelp() + QLatin1Char('\n')};
}

} // namespace

CommandLineAnswer answerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, kHelpOption());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     kVersionOption());
    parser.addOption(help);
    parser.addOption(version);
    // Parsing fails either on an unknown option or on a value given to one of the two valueless
    // options. These two cases are told apart below.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            // The parser gives bare names: a one-letter name gets back a single dash and a longer
            // one two dashes. "x" becomes "-x" and "foo" becomes "--foo".
            return refuse(kUnknownOption().arg(
                (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
        }
        // Without unknown names, the failure is taken to be a value on --help or --version.
        return refuse(kOptionValue().arg(argumentWithValue(arguments)));
    }
    // The program takes no file or other plain argument, so the first one is named in the refusal.
    if (!parser.positionalArguments().isEmpty())
        return refuse(kUnexpectedArgument().arg(parser.positionalArguments().first()));
    // When both options are given, the help wins and the version is not written.
    if (parser.isSet(help))
        return {0, helpText(), QString()};
    if (parser.isSet(version))
        return {0, versionText(), QString()};
    // No option at all: status 0 with both texts empty.
    return {};
}
