#include "SheetNumbering.h"

#include "storage/TextField.h"

#include <QRegularExpression>

#include <cmath>

namespace SheetNumbering {

std::optional<QString> proposal(const QString &baseText, qint64 archived)
{
    const QString text = TextField::trimmed(baseText);
    qint64 base = 1;
    if (!text.isEmpty()) {
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        if (whole.match(text).hasMatch())
            base = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    qint64 number = 0;
    if (__builtin_add_overflow(base, archived, &number))
        return std::nullopt;
    return QString::number(number);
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
    return QString::number(static_cast<qint64>(std::trunc(number + 0.5)));
}

} // namespace SheetNumbering
