/*
 * Tests the language-dependent About texts and the choice of what Help shows. About fields are
 * checked for language indices 0, 1 and 2 (the rows simplified, english and traditional);
 * Traditional texts need conversion tables and are skipped without them. helpTopic picks the
 * compiled help file only when a regular file named exactly KP-7Z.CHM sits in the given folder.
 * Otherwise it returns a manual page, English or Chinese, and Traditional takes the Chinese page
 * with toTraditional set.
 */
#include "lang/about_texts.h"
#include "lang/help_topic.h"
#include "lang/language.h"
#include "lang/traditional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAboutHelp : public QObject
{
    Q_OBJECT
private slots:
    // The full-width colon in the issue lines belongs to the expected text, and the English title
    // keeps its trailing space.
    void aboutTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("issue");
        QTest::addColumn<QString>("ok");
        QTest::newRow("simplified") << 0 << "KP-7Z对讲机编程软件"
                                    << "简体中文版 V1.00"
                                    << "发布：2012.11"
                                    << "确定";
        QTest::newRow("english") << 1 << "KP-7Z Radio Software "
                                 << "English version V1.00"
                                 << "Issue：2012.11"
                                 << "OK";
        QTest::newRow("traditional") << 2 << "KP-7Z對講機編程軟件"
                                     << "繁體中文版 V1.00"
                                     << "發佈：2012.11"
                                     << "確定";
    }
    void aboutTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, version);
        QFETCH(QString, issue);
        QFETCH(QString, ok);
        // Traditional texts are produced by conversion at run time, so without tables there is
        // nothing to compare.
        if (language == Language::Traditional && !traditionalConversionAvailable())
            QSKIP("no conversion tables on this system");
        const AboutTexts texts = aboutTexts(language);
        QCOMPARE(texts.title, title);
        QCOMPARE(texts.version, version);
        QCOMPARE(texts.issue, issue);
        QCOMPARE(texts.ok, ok);
    }

    void makerLineIsThatOfTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("latinOnly");
        QTest::newRow("simplified") << 0 << false;
        QTest::newRow("english") << 1 << true;
        QTest::newRow("traditional") << 2 << false;
    }
    void makerLineIsThatOfTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(bool, latinOnly);
        const QString line = aboutTexts(language).description;
        QVERIFY(line.contains(QLatin1String("KP-7Z")));
        // A line counts as Latin only if every character is below 0x80, that is, plain ASCII; only
        // the English line may be.
        const bool latin =
            std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; });
        QCOMPARE(latin, latinOnly);
        // The Traditional line is the Simplified one converted, never a text of its own.
        if (language == Language::Traditional)
            QCOMPARE(line, ToTraditional(aboutTexts(Language::Simplified).description));
    }

    // Only the scheme of the address is checked.
    void makerAddressIsAWebPage() { QVERIFY(makerAddress().startsWith(QLatin1String("https://"))); }

    void helpShowsTheHelpFileOrTheManual_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("present"); // what lies in the program folder, if anything
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("toTraditional");
        // The manual pages are UTF-16 constants; the Traditional rows reuse the Chinese page and
        // expect toTraditional to be set.
        const QString en = QString::fromUtf16(ManualPageEnglish);
        const QString zh = QString::fromUtf16(ManualPageChinese);
        const int file = HelpTopic::CompiledHelp;
        const int manual = HelpTopic::Manual;
        QTest::newRow("help file, simplified") << 0 << "KP-7Z.CHM" << file << QString() << false;
        QTest::newRow("help file, english") << 1 << "KP-7Z.CHM" << file << QString() << false;
        QTest::newRow("help file, traditional") << 2 << "KP-7Z.CHM" << file << QString() << false;
        QTest::newRow("no help file, simplified") << 0 << QString() << manual << zh << false;
        QTest::newRow("no help file, english") << 1 << QString() << manual << en << false;
        QTest::newRow("no help file, traditional") << 2 << QString() << manual << zh << true;
        // A lower-case spelling and a folder of the right name both fall back to the manual, so
        // only an exactly named regular file counts.
        QTest::newRow("other spelling is not the help file")
            << 1 << "kp-7z.chm" << manual << en << false;
        QTest::newRow("folder of that name is not the help file")
            << 0 << "KP-7Z.CHM/" << manual << zh << false;
    }
    void helpShowsTheHelpFileOrTheManual()
    {
        QFETCH(int, language);
        QFETCH(QString, present);
        QFETCH(int, kind);
        QFETCH(QString, page);
        QFETCH(bool, toTraditional);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A trailing slash in the row marks a folder; chopped(1) drops the slash before mkdir.
        if (present.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(folder.path()).mkdir(present.chopped(1)));
        } else if (!present.isEmpty()) {
            // Opening for writing creates an empty file, which is enough for the lookup.
            QFile file(folder.filePath(present));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A case-insensitive file system cannot tell the spellings apart.
        if (present == QLatin1String("kp-7z.chm") &&
            QFile::exists(folder.filePath(QStringLiteral("KP-7Z.CHM"))))
            QSKIP("case-insensitive file system");

        const HelpTopic topic = helpTopic(language, folder.path());
        QCOMPARE(int(topic.kind), kind);
        // The help file must be given as an absolute path inside the folder; the manual is given
        // as the page itself.
        if (kind == HelpTopic::CompiledHelp)
            QCOMPARE(topic.path, QDir(folder.path()).absoluteFilePath(QStringLiteral("KP-7Z.CHM")));
        else
            QCOMPARE(topic.path, page);
        QCOMPARE(topic.toTraditional, toTraditional);
    }
};

QTEST_GUILESS_MAIN(TestAboutHelp)
#include "tst_about_help.moc"
