/*
 * Keeps at most one Qt base translator installed on the application. `use` removes the one before,
 * then loads the qtbase catalogue from Qt's translations folder: mode 2 gets Traditional and any
 * mode other than 1 or 2 gets Simplified.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

bool QtTranslations::use(int languageMode)
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    if (languageMode == 1)
        return true;
    const QString name =
        languageMode == 2 ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
    if (!m_translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}
