#include "about_texts.h"

#include "language.h"

AboutTexts aboutTexts(int languageMode)
{
    const auto text = [languageMode](const char16_t *simplified, const char16_t *english) {
        return localized(languageMode, QString::fromUtf16(simplified), QString::fromUtf16(english));
    };
    AboutTexts texts;
    // The trailing blank of the English title is how the window has always shown it.
    texts.title = text(u"KP-7Z对讲机编程软件", u"KP-7Z Radio Software ");
    // The edition names itself, so the Traditional one is written out rather than converted.
    texts.version = languageMode == Language::Traditional
                        ? QStringLiteral("繁體中文版 V1.00")
                        : text(u"简体中文版 V1.00", u"English version V1.00");
    texts.issue = text(u"发布：2012.11", u"Issue：2012.11");
    texts.description = text(u"本软件由 KP-7Z 软件开发组开发",
                             u"This software was developed by the KP-7Z Software Team");
    texts.ok = text(u"确定", u"OK");
    return texts;
}

QString makerAddress()
{
    return QStringLiteral("https://kp7z.example/");
}
