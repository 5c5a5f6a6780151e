#include "storage/server/ConnectionLine.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace ConnectionLine {
namespace {

// Where a password stands in the line, as written (quotes and escapes included).
struct Span
{
    qsizetype from;
    qsizetype to;
};

QString decoded(const QString &escaped)
{
    // Lenient: a bad escape stays as written, as the raw text is blanked anyway.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(escaped.toUtf8()));
}

bool isUri(const QString &line)
{
    return line.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
        || line.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

// "scheme://user:password@host/db?password=...": libpq takes the credentials up to the first
// '@' met before any '/', and the settings after '?' as key=value pairs joined by '&'.
std::vector<Span> uriSpans(const QString &line)
{
    std::vector<Span> spans;
    const qsizetype start = line.indexOf(QStringLiteral("://")) + 3;
    qsizetype at = start;
    while (at < line.size() && line[at] != u'@' && line[at] != u'/')
        ++at;
    if (at < line.size() && line[at] == u'@') {
        const qsizetype colon = line.indexOf(u':', start);
        if (colon >= 0 && colon < at)
            spans.push_back({colon + 1, at});
    }
    // Any '?' counts, also one a broken host part would hide from libpq.
    for (qsizetype query = line.indexOf(u'?'); query >= 0 && query < line.size();) {
        qsizetype end = line.indexOf(u'&', query + 1);
        if (end < 0)
            end = line.size();
        const QString pair = line.mid(query + 1, end - query - 1);
        const qsizetype equals = pair.indexOf(u'=');
        if (equals >= 0
            && decoded(pair.left(equals))
                    .trimmed()
                    .compare(QStringLiteral("password"), Qt::CaseInsensitive)
                == 0)
            spans.push_back({query + 1 + equals + 1, end});
        query = end;
    }
    return spans;
}

// "keyword=value" words, a value quoted or not; matched anywhere, so a line libpq refuses (an
// unknown word, a quote left open) has its password found all the same.
std::vector<Span> keywordSpans(const QString &line)
{
    static const QRegularExpression password(
        QStringLiteral(R"(password\s*=\s*('(?:[^'\\]|\\.)*'?|(?:[^\s\\]|\\.)*\\?))"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Span> spans;
    for (auto found = password.globalMatch(line); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        if (match.capturedLength(1) > 0)
            spans.push_back({match.capturedStart(1), match.capturedEnd(1)});
    }
    return spans;
}

std::vector<Span> spans(const QString &line)
{
    std::vector<Span> found = isUri(line) ? uriSpans(line) : keywordSpans(line);
    found.erase(
        std::remove_if(found.begin(), found.end(), [](const Span &s) { return s.to <= s.from; }),
        found.end());
    std::sort(
        found.begin(), found.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
    return found;
}

// A quoted keyword value as libpq reads it: without the quotes and the backslashes.
QString unquoted(const QString &value)
{
    QString inner = value;
    if (inner.startsWith(u'\''))
        inner.remove(0, 1);
    if (inner.endsWith(u'\'') && !inner.endsWith(QStringLiteral("\\'")))
        inner.chop(1);
    QString plain;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size())
            ++i;
        plain += inner[i];
    }
    return plain;
}

} // namespace

QStringList passwords(const QString &line)
{
    QStringList found;
    const bool uri = isUri(line);
    for (const Span &span : spans(line)) {
        const QString written = line.mid(span.from, span.to - span.from);
        found << written << (uri ? decoded(written) : unquoted(written));
    }
    found.removeAll(QString());
    found.removeDuplicates();
    // The longest first, so that blanking one never leaves the rest of a longer one.
    std::sort(found.begin(), found.end(),
        [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return found;
}

QString masked(const QString &line)
{
    QString shown = line;
    const std::vector<Span> found = spans(line);
    for (auto span = found.rbegin(); span != found.rend(); ++span)
        shown.replace(span->from, span->to - span->from, Hidden);
    return shown;
}

QString withoutPasswords(const QString &text, const QString &line)
{
    const QStringList secrets = passwords(line);
    if (secrets.isEmpty())
        return text;
    QString shown = text;
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty())
        shown.replace(trimmed, masked(trimmed));
    for (const QString &secret : secrets)
        shown.replace(secret, Hidden);
    return shown;
}

QString passwordText()
{
    return QStringLiteral(
        "La riga di connessione non deve contenere la password: il file Velmora.ini può "
        "essere letto da chiunque usi questo PC.\n\r\n\r"
        "Togliere la parola password=... e scrivere la password nel file delle password di "
        "PostgreSQL (pgpass.conf) di questo PC.");
}

} // namespace ConnectionLine
