/*
 * Chooses a text by language mode; any mode besides English or Traditional gets the Simplified
 * text.
 */
#include "language.h"

#include "traditional.h"

QString localized(int languageMode, const QString &simplified, const QString &english)
{
    switch (languageMode) {
    case Language::English:
        return english;
    case Language::Traditional:
        return ToTraditional(simplified);
    default:
        return simplified;
    }
}
