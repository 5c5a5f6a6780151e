/*
 * Builds, fills, lays out and prints the list report in one call, and turns each failure into an
 * error box instead of an exception.
 */
#include "ListPrintout.h"

#include "ListLayout.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportOutput.h"

#include "ui/MessageBox.h"

#include <QDateTime>

#include <exception>
#include <new>

namespace ListPrintout {

void print(QWidget *parent, const QString &title, const QStringList &lines, int lastColumn)
{
    try {
        std::unique_ptr<ReportDocument> document = ListLayout::make();
        ListLayout::fill(*document, title, lines, QDateTime::currentDateTime(), lastColumn);
        document->prepare();
        ReportOutput::print(parent, *document);
    } catch (const ReportError &failure) {
        Messages::generalError(parent, failure.message());
    } catch (const std::bad_alloc &) {
        Messages::generalError(parent, QStringLiteral("Memoria insufficiente per la stampa."));
    } catch (const std::exception &failure) {
        Messages::generalError(parent, QString::fromLocal8Bit(failure.what()));
    }
}

std::function<void(QWidget *, const QString &, const QStringList &)> printer(int lastColumn)
{
    // lastColumn is captured by value, so the returned function keeps it after printer returns.
    return [lastColumn](QWidget *parent, const QString &title, const QStringList &lines) {
        print(parent, title, lines, lastColumn);
    };
}

} // namespace ListPrintout
