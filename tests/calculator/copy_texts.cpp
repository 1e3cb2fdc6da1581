// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the texts the program's copies put on the clipboard, for the
// spreadsheet check of calc-reads-copies.py: the figures of a typed amount as
// the window's fields show them, copied by the toolbar's two copies and from
// a field, in French and in English.
//   copy_texts OUTPUT-FOLDER
// writes OUTPUT-FOLDER/<fr|en>-<case>.csv.
#include "AmountCalculator.h"
#include "AmountField.h"
#include "AmountText.h"
#include "ClipboardExport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

struct Case {
    const char* name;
    const char* typed; // the euro amount excluding tax, typed with a full stop
    const char* code;
    const char* rate; // as stored
    bool valuesOnly;
};

// The six fields as the window shows them after `typed` was typed into the
// euro amount excluding tax and the focus left it: each in the display form.
ClipSnapshot shown(const Case& c, const QLocale& locale) {
    ClipSnapshot s;
    s.vatRate = 20.0;
    const QString code = QString::fromLatin1(c.code);
    s.currencyRow = code + QStringLiteral(" - ") + code;
    s.currencyRate = ExchangeRate::fromText(code, QString::fromLatin1(c.rate));
    s.rateDate = QDate(2026, 7, 6);
    const QString typed =
        QString::fromLatin1(c.typed).replace(QLatin1Char('.'), locale.decimalPoint());
    s.euroValue = AmountText::reformat(typed, AmountText::kDisplayPattern, locale);
    QString* fields[] = {&s.euroValue,     &s.euroTVA,     &s.euroTotal,
                         &s.currencyValue, &s.currencyTVA, &s.currencyTotal};
    for (const auto& figure : AmountCalculator::figures(AmountFormulas::EuroNet, typed, 20.0,
                                                        s.currencyRate->value(), locale))
        *fields[figure.field] = figure.text;
    return s;
}

bool write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: copy_texts OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const Case cases[] = {
        {"values", "98765.43", "USD", "1.1571", true},
        {"headings", "98765.43", "USD", "1.1571", false},
        // Rates of a history day, whose feed drops trailing zeros.
        {"history-usd", "1234567.89", "USD", "1.105", true},
        {"headings-history-huf", "0.5", "HUF", "382.8", false},
    };
    const struct {
        const char* name;
        QLocale locale;
    } languages[] = {{"fr", QLocale(QLocale::French, QLocale::France)},
                     {"en", QLocale(QLocale::English, QLocale::UnitedStates)}};
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& language : languages) {
        QLocale::setDefault(language.locale);
        const QString prefix = QString::fromLatin1(language.name) + QLatin1Char('-');
        for (const Case& c : cases) {
            ClipboardExport::copy(shown(c, language.locale), c.valuesOnly, clipboard,
                                  language.locale);
            if (!write(out.filePath(prefix + QString::fromLatin1(c.name) + ".csv"),
                       clipboard->text()))
                return 1;
        }
        // One figure copied from a field: the total, grouped as it shows
        // without the focus, selected whole.
        AmountField field;
        field.setText(shown(cases[0], language.locale).currencyTotal);
        field.selectAll();
        field.handleEditCommand(EditCommand::Copy);
        if (!write(out.filePath(prefix + QStringLiteral("field.csv")), clipboard->text()))
            return 1;
    }
    return 0;
}
