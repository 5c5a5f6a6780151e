#pragma once

#include "report/ReportDocument.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

// Where the tests leave the PDF files they print, for a person to look at afterwards.
inline QString pdfFolder()
{
    QDir().mkpath(QStringLiteral(VELMORA_TEST_PDF_DIR));
    return QStringLiteral(VELMORA_TEST_PDF_DIR);
}

inline QString pdfPath(const QString &name)
{
    return QDir(pdfFolder()).filePath(name);
}

// One word of a PDF page as poppler reads it, in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

using PdfPage = QList<PdfWord>;

inline QString pdftotextProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// The words of every page of `pdf`, with their boxes; empty when poppler fails.
inline QList<PdfPage> pdfWords(const QString &pdf)
{
    QProcess process;
    process.start(pdftotextProgram(), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageOrWord(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    auto it = pageOrWord.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(PdfPage());
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = match.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"));
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
            QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        pages.last().append({text, box});
    }
    return pages;
}

// The page's words joined by blanks, in reading order.
inline QString pageText(const PdfPage &page)
{
    QStringList words;
    for (const PdfWord &word : page)
        words.append(word.text);
    return words.join(QLatin1Char(' '));
}

// The first word of `page` equal to `text`, or an empty box.
inline PdfWord findWord(const PdfPage &page, const QString &text, int occurrence = 0)
{
    for (const PdfWord &word : page) {
        if (word.text == text && occurrence-- == 0)
            return word;
    }
    return {};
}

inline constexpr qreal PointsPerMm = 72.0 / 25.4;

// Millimetres on the page from points.
inline qreal mmFromPoints(qreal points)
{
    return points / PointsPerMm;
}

// Prepared page `index` painted on a white picture of the printable area at `dpi`; the
// pixel for (x, y) mm of the printable area is at (x, y) * dpi / 25.4.
inline QImage paintedPage(const ReportDocument &document, int index, int dpi = 150)
{
    const QSizeF units = document.page1().printableSize();
    QImage image(qCeil(units.width() * dpi / 96.0), qCeil(units.height() * dpi / 96.0),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    document.paintPage(painter, index);
    return image;
}

inline QColor pixelAtMm(const QImage &image, qreal x, qreal y, int dpi = 150)
{
    return image.pixelColor(qRound(x * dpi / 25.4), qRound(y * dpi / 25.4));
}

// The words of `page` whose middle lies in `area` (mm of the printable area, inside the
// 10 mm margins), line by line from the top and left to right in each line, joined by
// blanks: the text a box shows, however it is broken into lines.
inline QString textInArea(const PdfPage &page, const QRectF &area)
{
    QList<PdfWord> inside;
    for (const PdfWord &word : page) {
        const QPointF middle(
            mmFromPoints(word.box.center().x()) - 10, mmFromPoints(word.box.center().y()) - 10);
        if (area.contains(middle))
            inside.append(word);
    }
    std::sort(inside.begin(), inside.end(),
        [](const PdfWord &a, const PdfWord &b) { return a.box.center().y() < b.box.center().y(); });
    // A word more than half its height below the line's first word starts the next line.
    QStringList words;
    for (qsizetype start = 0; start < inside.size();) {
        qsizetype end = start + 1;
        while (end < inside.size()
            && inside[end].box.center().y() - inside[start].box.center().y()
                < inside[start].box.height() / 2)
            ++end;
        std::sort(inside.begin() + start, inside.begin() + end,
            [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        for (qsizetype i = start; i < end; ++i)
            words.append(inside[i].text);
        start = end;
    }
    return words.join(QLatin1Char(' '));
}

// A text of exactly `count` characters in words, as a clerk types a long address or client;
// `variant` starts it at another word, so neighbouring boxes hold different texts.
inline QString typedText(int count, int variant = 0)
{
    static const QStringList words = QStringLiteral(
        "Villa Cornaro a Piombino Dese, referente Dott.ssa Mariani, tel. 049 1234567, "
        "presso il cancello principale; bagagli: 3 valigie e una sedia a rotelle.")
                                         .split(u' ');
    QString text;
    for (qsizetype i = variant; text.size() < count; ++i)
        text += words[i % words.size()] + u' ';
    text.truncate(count);
    if (text.endsWith(u' '))
        text[count - 1] = u'.';
    return text;
}
