/*
 * Works out the number proposed for a new sheet, and tidies the base number kept in the settings.
 * With one series, proposal() adds the count of archived sheets to the base. When numbering by
 * year, yearlyProposal() takes one past highestOfYear(), the highest plain number among sheets
 * issued in that year, or the base when there is none. A base that is no whole number, or a sum
 * beyond 64 bits, gives no proposal.
 */
#include "SheetNumbering.h"

#include "SheetDates.h"

#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/records/TextField.h"

#include <algorithm>

#include <QRegularExpression>

#include <cmath>

namespace SheetNumbering {

namespace {

// The base as the settings hold it; a blank one is 1.
std::optional<qint64> readBase(const QString &baseText)
{
    const QString text = TextField::trimmed(baseText);
    if (text.isEmpty())
        return 1;
    // Only an optional sign and digits pass: "12,5" or "1e3" gives none, and so does a value that
    // toLongLong cannot hold.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    qint64 base = 0;
    if (whole.match(text).hasMatch())
        base = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(base) : std::nullopt;
}

} // namespace

std::optional<QString> proposal(const QString &baseText, qint64 archived)
{
    const std::optional<qint64> base = readBase(baseText);
    qint64 number = 0;
    // For example, a blank base (1) and 41 archived sheets propose "42"; the builtin reports an
    // overflow instead of wrapping.
    if (!base || __builtin_add_overflow(*base, archived, &number))
        return std::nullopt;
    return QString::number(number);
}

std::optional<QString> yearlyProposal(const QString &baseText, std::optional<qint64> highest)
{
    const std::optional<qint64> base = readBase(baseText);
    if (!base)
        return std::nullopt;
    // The base only starts a year that has no numbered sheet yet.
    if (!highest)
        return QString::number(*base);
    qint64 number = 0;
    if (__builtin_add_overflow(*highest, qint64(1), &number))
        return std::nullopt;
    return QString::number(number);
}

std::optional<qint64> highestOfYear(int year)
{
    const TextField::Slot numero = TRecFoglio::slot(&TRecFoglio::Numero);
    const TextField::Slot issued = TRecFoglio::slot(&TRecFoglio::DataEmissione);
    ScanNeeds needs;
    needs.fields = {numero, issued};
    std::optional<qint64> highest;
    const auto archive = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    archive->scanFor(needs, [&](qint64, const char *record) {
        const QDate date = SheetDates::readStored(record + issued.offset, issued.capacity);
        // Sheets whose issue date does not read, or whose year is another, are skipped.
        if (!date.isValid() || date.year() != year)
            return true;
        const char *field = record + numero.offset;
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), numero.capacity);
        // Digits only, blanks around allowed: "12/A" or "-3" is no number of the series.
        const QString text = QString::fromLatin1(field + 1, length).trimmed();
        bool ok = !text.isEmpty();
        for (QChar ch : text)
            ok = ok && ch >= u'0' && ch <= u'9';
        const qint64 number = ok ? text.toLongLong(&ok) : 0;
        if (ok && (!highest || number > *highest))
            highest = number;
        return true;
    });
    archive->close();
    return highest;
}

QString normaliseBase(const QString &text)
{
    const QString one = QStringLiteral("1");
    QString value = TextField::trimmed(text);
    // A decimal comma, no grouping; an exponent is read as a number would be.
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!decimal.match(value).hasMatch())
        return one;
    value.replace(u',', u'.');
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Beyond this the whole part no longer fits a 64-bit number.
    if (!ok || !std::isfinite(number) || std::fabs(number) >= 9.0e18)
        return one;
    // Rounded half up by truncation: "12,6" gives 13, "1,5e2" gives 150 and "-2,5" gives -2.
    // Anything outside the pattern, such as "1.000", gives "1".
    return QString::number(static_cast<qint64>(std::trunc(number + 0.5)));
}

} // namespace SheetNumbering
