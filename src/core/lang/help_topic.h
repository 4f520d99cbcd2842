#pragma once

#include <QString>

/// What the help command shows.
struct HelpTopic
{
    enum Kind {
        /// The compiled help file next to the program, handed to the desktop to open.
        CompiledHelp,
        /// The program's own manual, a page among its resources, shown in its help window.
        Manual,
    };
    Kind kind = Manual;
    /// The help file's full path, or the manual page's resource path.
    QString path;
    /// The page is the Simplified one and is to be shown converted to Traditional Chinese.
    bool toTraditional = false;
};

/// The help file the program looks for in its own folder.
inline constexpr char16_t CompiledHelpFileName[] = u"KP-7Z.CHM";

/// Resource paths of the manual's pages.
inline constexpr char16_t ManualPageEnglish[] = u":/help/manual_en.html";
inline constexpr char16_t ManualPageChinese[] = u":/help/manual_zh_CN.html";

/// Decides what the help command shows for `languageMode` when the program lies in
/// `programFolder`: the help file there when it exists, otherwise the manual page of the language.
HelpTopic helpTopic(int languageMode, const QString &programFolder);
