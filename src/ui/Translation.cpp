/*
 * Sets the process formats first, then loads qtbase_it from Qt's translations folder and installs
 * it application-wide; on failure the translator is deleted and false returned.
 */
#include "Translation.h"

#include "Formats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translation {

bool installItalian(QCoreApplication &app)
{
    Formats::applyProcessLocale();
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_it"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace Translation
