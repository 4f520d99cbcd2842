#pragma once

#include "lang/captions.h"
#include "lang/language.h"

#include <QList>

/// One row of an auxiliary window's caption table: what is written and its Simplified and
/// English text.
struct CaptionRow
{
    Caption::Kind kind;
    const char *control;
    int index;
    const char16_t *simplified;
    const char16_t *english;
};

/// The rows in `languageMode` 0 or 1; other modes have no table and give an empty list.
template<std::size_t N> QList<Caption> captionsFrom(const CaptionRow (&rows)[N], int languageMode)
{
    QList<Caption> captions;
    if (languageMode != Language::Simplified && languageMode != Language::English)
        return captions;
    for (const CaptionRow &row : rows)
        captions.append(
            {row.kind, QString::fromLatin1(row.control), row.index,
             QString::fromUtf16(languageMode == Language::English ? row.english : row.simplified)});
    return captions;
}
