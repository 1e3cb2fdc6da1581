// SPDX-License-Identifier: GPL-3.0-or-later
#include "Justificatif.h"

#include "AmountText.h"
#include "ProductInfo.h"
#include "Texts.h"
#include "WholeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdlib>

namespace Justificatif {

namespace {

// The longest reference a file name takes, in characters and in bytes (a
// file name has 255 bytes at most on Linux file systems).
constexpr qsizetype kNameReferenceChars = 60;
// A UTF-8 character takes up to four bytes, so 60 characters may need more than 150 bytes:
// defaultFileName checks both bounds.
constexpr qsizetype kNameReferenceBytes = 150;

bool english(const QLocale& locale) {
    return Texts::languageFor(locale) == QLatin1String("en");
}

// Numbers and day names as the window writes them.
QLocale writing(const QLocale& locale) {
    return Texts::dateLocale(locale);
}

// Dates of a legal document: dd/mm/yyyy in French, ISO in English, never the
// ambiguous short form of a country.
QString dateText(const QDate& day, const QLocale& locale) {
    // Only whether the language is English chooses the form: 30 October 2020 is "2020-10-30" in
    // English and "30/10/2020" otherwise.
    return day.toString(english(locale) ? QStringLiteral("yyyy-MM-dd")
                                        : QStringLiteral("dd/MM/yyyy"));
}

// "vendredi 30/10/2020", "Friday 2020-10-30".
QString dayText(const QDate& day, const QLocale& locale) {
    // dayOfWeek counts 1 for Monday to 7 for Sunday, as dayName expects; the name comes from the
    // writing locale and the date from dateText.
    return writing(locale).dayName(day.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
           dateText(day, locale);
}

QString number(const QString& plain, const QLocale& locale, int decimals = 0) {
    const QString written = AmountText::plainInLocale(plain, decimals, writing(locale));
    // When AmountText gives nothing, the plain text is shown as given rather than an empty cell.
    return written.isEmpty() ? plain : written;
}

QString html(const QString& text) {
    // The text is escaped first, so the <br/> added for each line break is the only markup.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

// The reference as the page writes it: a character beyond the first plane of
// Unicode (an emoji) is written as its code, "[U+1F9FE]", since the PDF's text
// keeps only characters of the first plane (and few fonts draw them): the
// page then holds the whole reference, which can be read back exactly.
QString pageReference(const QString& reference, bool* coded) {
    QString written;
    // toUcs4 joins each surrogate pair into one code point, so a character beyond U+FFFF is tested
    // whole.
    for (const char32_t c : reference.toUcs4()) {
        if (c > 0xFFFF) {
            // U+1F9FE gives "[U+1F9FE]"; the width of 4 never pads here, since such codes have at
            // least five hex digits, and toUpper makes the hex letters capital. *coded is only
            // ever set to true, so the caller must start it false.
            written += QStringLiteral("[U+%1]").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
            *coded = true;
        } else {
            written += QChar(char16_t(c));
        }
    }
    return written;
}

// "+01:00", the offset to UTC of the time `at` was written in.
QString utcOffset(const QDateTime& at) {
    // offsetFromUtc is in seconds: 3600 gives 60 minutes and "+01:00"; -16200 gives -270 minutes,
    // the sign "-", then 4 hours and 30 minutes from its absolute value, "-04:30".
    const int minutes = at.offsetFromUtc() / 60;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

QString figureCell(const QString& plain, const QLocale& locale) {
    // A figure left empty shows as a dash; the others are written with two decimals.
    return plain.isEmpty() ? QStringLiteral("—") : number(plain, locale, 2);
}

QString typedFieldName(AmountFormulas::Field field) {
    switch (field) {
    case AmountFormulas::EuroNet:
        return Texts::get("Justificatif.kTypedEuroNet", "montant hors taxe en euros");
    case AmountFormulas::EuroVat:
        return Texts::get("Justificatif.kTypedEuroVat", "TVA en euros");
    case AmountFormulas::EuroTotal:
        return Texts::get("Justificatif.kTypedEuroTotal",
                          "montant toutes taxes comprises en euros");
    case AmountFormulas::CurrencyNet:
        return Texts::get("Justificatif.kTypedCurrencyNet", "montant hors taxe en devise");
    case AmountFormulas::CurrencyVat:
        return Texts::get("Justificatif.kTypedCurrencyVat", "TVA en devise");
    case AmountFormulas::CurrencyTotal:
        return Texts::get("Justificatif.kTypedCurrencyTotal",
                          "montant toutes taxes comprises en devise");
    }
    // Reached only for a value outside the listed fields, which gives an empty name.
    return {};
}

// `text` as the element `tag` ("h1", "p") of the document.
QString element(const char* tag, const QString& text) {
    // The tag is put in as given; only the text is escaped.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), html(text));
}

// One line "Label : value" of the document.
QString line(const QString& label, const QString& valueHtml) {
    // The label is escaped here; the value must be HTML already, which lets a caller wrap it in a
    // span.
    return QStringLiteral("<p><b>%1</b> %2</p>").arg(html(label), valueHtml);
}

} // namespace

QString ruleInWords(const JournalEntry& entry, const QLocale& locale) {
    // An invalid asked date marks a conversion at the latest rates, so the rule names only the
    // publication day.
    if (!entry.asked.isValid())
        return Texts::get("Justificatif.kRuleLatest",
                          "taux publié le %1, dernier taux publié par la BCE")
            .arg(dayText(entry.published, locale));
    return Texts::get("Justificatif.kRuleAsked", "taux publié le %1, dernier taux publié au %2")
        .arg(dayText(entry.published, locale), dayText(entry.asked, locale));
}

QString contentHtml(const JournalEntry& entry, const QUrl& feedUrl, const QLocale& locale) {
    const int vatDecimals = 1;
    // The VAT rate is written with one decimal, and the same text serves the VAT row of the table
    // and the rate line.
    const QString vat = number(entry.vatRate, locale, vatDecimals) + QStringLiteral(" %");
    QString text;
    text += element("h1", Texts::get("Justificatif.kTitle", "Justificatif de conversion"));
    bool coded = false;
    // The page gets the coded reference; the PDF title set in pdf() keeps the reference as typed.
    const QString reference = pageReference(entry.reference, &coded);
    // pre-wrap keeps runs of spaces in the reference as they were typed, where HTML would
    // otherwise join them into one.
    text += line(Texts::get("Justificatif.kReference", "Référence :"),
                 entry.reference.isEmpty()
                     ? html(Texts::get("Justificatif.kNoReference", "aucune"))
                     : QStringLiteral("<span style=\"white-space: pre-wrap\">%1</span>")
                           .arg(html(reference)));
    if (coded)
        text += element(
            "p", html(Texts::get("Justificatif.kCodedCharacters",
                                 "Les caractères de la référence écrits [U+…] (émojis) y sont "
                                 "donnés par leur code Unicode ; le titre du document les garde "
                                 "tels quels.")));
    text += line(Texts::get("Justificatif.kRecorded", "Conversion enregistrée le :"),
                 html(Texts::get("Justificatif.kRecordedAt", "%1 à %2 (UTC%3)")
                          .arg(dateText(entry.recordedAt.date(), locale),
                               entry.recordedAt.time().toString(QStringLiteral("HH:mm:ss")),
                               utcOffset(entry.recordedAt))));

    // Without a name the column heading is the code alone; otherwise it is the name with the code
    // in brackets.
    const QString currency =
        entry.currencyName.isEmpty()
            ? entry.currencyCode
            : QStringLiteral("%1 (%2)").arg(entry.currencyName, entry.currencyCode);
    text += element("h2", Texts::get("Justificatif.kAmounts", "Montants"));
    text += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "width=\"100%\"><tr><th></th><th>%1</th><th>%2</th></tr>")
                .arg(html(Texts::get("Justificatif.kEuros", "Euros (EUR)")), html(currency));
    const std::array<QString, 3> rows{
        Texts::get("Justificatif.kNet", "Hors taxe"),
        Texts::get("Justificatif.kVat", "TVA à %1").arg(vat),
        Texts::get("Justificatif.kTotal", "Toutes taxes comprises"),
    };
    // Row r takes figures[r] in euros and figures[r + 3] in the currency, so figures holds net,
    // VAT and total in euros at indexes 0 to 2 and in the currency at 3 to 5.
    for (size_t r = 0; r < rows.size(); ++r)
        text += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td>"
                               "<td align=\"right\">%3</td></tr>")
                    .arg(html(rows[r]), figureCell(entry.figures[r], locale),
                         figureCell(entry.figures[r + 3], locale));
    text += QStringLiteral("</table>");
    text += line(Texts::get("Justificatif.kTyped", "Montant saisi :"),
                 html(Texts::get("Justificatif.kTypedValue", "%1 (%2)")
                          .arg(number(entry.typedText, locale), typedFieldName(entry.typedField))));
    text += line(Texts::get("Justificatif.kVatRate", "Taux de TVA :"), html(vat));

    text += element("h2", Texts::get("Justificatif.kRateHeading", "Taux de change"));
    // The rate is written as units of the currency for one euro.
    text += line(
        Texts::get("Justificatif.kRate", "Taux appliqué :"),
        html(QStringLiteral("1 EUR = %1 %2").arg(number(entry.rate, locale), entry.currencyCode)));
    text += line(Texts::get("Justificatif.kPublished", "Publication BCE :"),
                 html(dayText(entry.published, locale)));
    text += line(Texts::get("Justificatif.kAsked", "Date demandée :"),
                 html(entry.asked.isValid()
                          ? dayText(entry.asked, locale)
                          : Texts::get("Justificatif.kLatestRates", "aucune (dernier taux)")));
    text += line(Texts::get("Justificatif.kRule", "Règle appliquée :"),
                 html(ruleInWords(entry, locale)));
    text += line(Texts::get("Justificatif.kSource", "Source :"),
                 html(Texts::get("Justificatif.kSourceValue",
                                 "taux de change de référence de la Banque centrale "
                                 "européenne, %1")
                          .arg(feedUrl.toDisplayString())));
    text += line(Texts::get("Justificatif.kDigest", "Empreinte SHA-256 de la publication :"),
                 QStringLiteral("<span style=\"font-family: 'DejaVu Sans Mono'\">%1</span>")
                     .arg(html(entry.publicationDigest)));
    text += element(
        "p",
        Texts::get("Justificatif.kDigestHow",
                   "L'empreinte est calculée sur la forme texte canonique des taux de cette "
                   "publication, que chacun peut reconstituer à partir des fichiers de la BCE : "
                   "l'aide du programme la décrit."));

    text += element("h2", Texts::get("Justificatif.kBasisHeading", "Base légale et calcul"));
    text += element(
        "p",
        Texts::get("Justificatif.kBasis",
                   "La TVA d'une facture établie en devise est indiquée en euros (directive "
                   "2006/112/CE, art. 230 ; CGI, art. 289, IV), convertie au dernier taux publié "
                   "par la Banque centrale européenne le jour où la taxe devient exigible, ou "
                   "au dernier jour de publication qui le précède (directive 2006/112/CE, "
                   "art. 91, paragraphe 2 ; CGI, art. 266, 1 bis)."));
    text += element(
        "p", Texts::get("Justificatif.kMethod",
                        "Calcul : arithmétique exacte sur les nombres décimaux saisis et publiés, "
                        "sans arrondi intermédiaire ; chaque montant est arrondi une seule fois au "
                        "centime, la moitié s'éloignant de zéro."));
    // The program's version also goes into the PDF's creator field in pdf().
    text += QStringLiteral("<p><i>%1</i></p>")
                .arg(html(Texts::get("Justificatif.kMadeBy", "Établi par Vantelo %1.")
                              .arg(ProductInfo::version())));
    return text;
}

QByteArray pdf(const JournalEntry& entry, const QUrl& feedUrl, const QLocale& locale) {
    // The PDF is made in memory; only write() puts it on disk, through WholeFile.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // PDF/A-1b, the archival form of PDF.
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        // 300 dots per inch: the page size set below is counted in these dots.
        writer.setResolution(300);
        // The title keeps the reference exactly as typed, emojis included, after a dash.
        writer.setTitle(
            Texts::get("Justificatif.kTitle", "Justificatif de conversion") +
            (entry.reference.isEmpty() ? QString() : QStringLiteral(" — ") + entry.reference));
        writer.setCreator(QStringLiteral("Vantelo ") + ProductInfo::version());

        QTextDocument document;
        // Laid out at the writer's resolution, so that points are points on
        // the page.
        document.documentLayout()->setPaintDevice(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        // No ligatures: the text copied from the document is the text written
        // ("fi", not U+FB01), which scripts that need shaping still get.
        font.setStyleStrategy(QFont::PreferNoShaping);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(contentHtml(entry, feedUrl, locale));
        // The page without the margins the writer already keeps.
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        // print splits the document into pages of that size and draws them through the writer.
        document.print(&writer);
    }
    return bytes;
}

QString write(const JournalEntry& entry, const QString& path, const QUrl& feedUrl,
              const QLocale& locale) {
    const QByteArray document = pdf(entry, feedUrl, locale);
    // An empty result means no PDF came out of the writer.
    if (document.isEmpty())
        return Texts::get("Justificatif.kNotMade", "Le justificatif n'a pas pu être composé.");
    // A new file replaces the old one only once written whole.
    WholeFile file(path);
    // Each message carries the path and WholeFile's reason, such as a full disk.
    if (!file.open(QIODevice::WriteOnly))
        return Texts::get("Justificatif.kCannotCreate",
                          "Le justificatif ne peut pas être créé dans « %1 » : %2. Choisissez un "
                          "autre dossier.")
            .arg(path, file.failure());
    file.write(document);
    // When commit fails, the earlier file at path is left as it was and the hidden one is removed.
    if (!file.commit())
        return Texts::get("Justificatif.kCannotWrite",
                          "Le justificatif n'a pas pu être écrit dans « %1 » : %2. Aucun fichier "
                          "n'a été laissé à moitié écrit.")
            .arg(path, file.failure());
    return {};
}

QString defaultFileName(const JournalEntry& entry, const QLocale& locale) {
    Q_UNUSED(locale);
    // The file is named after the day asked for, or after the publication day when the latest
    // rates were used; locale plays no part.
    const QDate day = entry.asked.isValid() ? entry.asked : entry.published;
    // Of the reference, what a file name may hold anywhere the file is copied:
    // no folder separator, no character other systems refuse, no control
    // character, blanks as one space.
    QString reference;
    for (const QChar c : entry.reference) {
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            reference += QLatin1Char(' ');
        else if (QStringView(u"/\\:*?\"<>|").contains(c))
            reference += QLatin1Char('-');
        else
            reference += c;
    }
    // simplified joins runs of spaces into one and trims both ends.
    reference = reference.simplified();
    while (!reference.isEmpty() && (reference.size() > kNameReferenceChars ||
                                    reference.toUtf8().size() > kNameReferenceBytes)) {
        // Cuts one character at a time from the end until both bounds hold; a low surrogate at the
        // end belongs to a pair, so both halves go together and no half character is left.
        // Trimming after each cut keeps a space from ending the name.
        reference.chop(reference.back().isLowSurrogate() ? 2 : 1);
        reference = reference.trimmed();
    }
    // Asked 2020-10-30, reference "Facture 12" and currency USD give "2020-10-30 Facture 12
    // USD.pdf"; with no reference left, the name is "2020-10-30 USD.pdf".
    QStringList parts{day.toString(Qt::ISODate)};
    if (!reference.isEmpty())
        parts.append(reference);
    parts.append(entry.currencyCode);
    return parts.join(QLatin1Char(' ')) + QStringLiteral(".pdf");
}

} // namespace Justificatif
