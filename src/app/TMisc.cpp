/*
 * Turns a target text into a URL and passes it to a replaceable opener, which is QDesktopServices
 * by default. The opener is a function-local static, so it exists from first use, and setOpener
 * swaps it for every later Open.
 */
#include "TMisc.h"

#include "storage/TextField.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

bool openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

TMisc::Opener &opener()
{
    static TMisc::Opener current = openWithDesktop;
    return current;
}

} // namespace

QUrl TMisc::urlFor(const QString &target)
{
    QString text = TextField::trimmed(target);
    // Strips only a matching pair of quotes and trims the inside again, so "\" /home/a.txt \""
    // becomes a local file URL for /home/a.txt. A lone quote stays.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = TextField::trimmed(QStringView(text).mid(1, text.size() - 2));
    if (text.isEmpty())
        return {};

    static const QRegularExpression scheme(QStringLiteral("^(mailto:|https?://|ftp://|file://)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(text).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(text);
}

void TMisc::Open(const QString &target)
{
    const QUrl url = urlFor(target);
    if (url.isValid())
        opener()(url);
}

TMisc::Opener TMisc::setOpener(Opener next)
{
    Opener previous = std::move(opener());
    opener() = next ? std::move(next) : Opener(openWithDesktop);
    return previous;
}
