#pragma once

#include <QTranslator>

/// Qt's own translations for the language in force, so that the standard dialogs (file dialogs,
/// their buttons and columns, the buttons of message boxes Qt draws itself) speak the program's
/// language. English needs none.
class QtTranslations
{
public:
    QtTranslations() = default;
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;
    ~QtTranslations();

    /// Installs the translation of `languageMode` (0 Simplified, 1 English, 2 Traditional) in
    /// place of the one before. False when the translation is missing (nothing is installed then).
    bool use(int languageMode);

private:
    QTranslator m_translator;
    bool m_installed = false;
};
