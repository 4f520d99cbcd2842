#pragma once

#include <QString>

/// The texts of the about window `frmAbout` in one language.
struct AboutTexts
{
    QString title;       ///< `lblTitle`
    QString version;     ///< `lblVersion`: the language edition and the version
    QString issue;       ///< `Label2`: the issue date
    QString description; ///< `lblDescription`: the line naming the maker, a link to its page
    QString ok;          ///< `cmdOK`
};

/// The about window's texts for `languageMode` (0 Simplified, 1 English, 2 Traditional).
AboutTexts aboutTexts(int languageMode);

/// The maker's web page, opened by the lines that name the maker.
QString makerAddress();
