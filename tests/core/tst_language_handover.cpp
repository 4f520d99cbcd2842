/*
 * Tests how the start-up language is taken from a Languages value in an INI file, here KP-7Z.ini
 * in a temporary folder. LoadLanguage maps english to 1, chinesetrad to 2 and any other text to 0,
 * and then removes the key; a missing, empty or unreadable value returns the fallback and leaves
 * the file as it was. The second test starts the program twice through ProgramFixture. It shows
 * that after one start-up and shut-down, the language comes from the parameter file and the INI
 * value is gone.
 */
#include "program_fixture.h"

#include "app/language_handover.h"
#include "app/parameter_file.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestLanguageHandover : public QObject
{
    Q_OBJECT
private slots:
    void startUpLanguage_data()
    {
        QTest::addColumn<QVariant>("value"); // invalid: no value at all
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no value: the parameter byte") << QVariant() << 1 << 1 << false;
        QTest::newRow("english") << QVariant(QStringLiteral("english")) << 0 << 1 << true;
        QTest::newRow("chinesetrad wins over the parameter byte")
            << QVariant(QStringLiteral("chinesetrad")) << 1 << 2 << true;
        QTest::newRow("other text is Simplified and is deleted all the same")
            << QVariant(QStringLiteral("chinese")) << 1 << 0 << true;
        QTest::newRow("compared exactly") << QVariant(QStringLiteral("English")) << 2 << 0 << true;
        QTest::newRow("empty text counts as missing and stays")
            << QVariant(QString()) << 2 << 2 << false;
        // Text is cut at its first NUL, so english followed by a NUL and x still counts as
        // english.
        QTest::newRow("text up to its first NUL")
            << QVariant(QStringLiteral("english") + QChar(0) + QStringLiteral("x")) << 0 << 1
            << true;
        // Four bytes of binary are read as a number, and a number maps to Simplified; five bytes
        // cannot be read, so the key is kept.
        QTest::newRow("binary of four bytes is a number, hence Simplified")
            << QVariant(QByteArray("\x01\x00\x00\x00", 4)) << 1 << 0 << true;
        QTest::newRow("binary longer than four bytes is unreadable and stays")
            << QVariant(QByteArray("\x01\x00\x00\x00\x00", 5)) << 1 << 1 << false;
    }
    void startUpLanguage()
    {
        QFETCH(QVariant, value);
        QFETCH(int, fallback);
        QFETCH(int, language);
        QFETCH(bool, deleted);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("KP-7Z.ini"));
        {
            QSettings settings(path, QSettings::IniFormat);
            if (value.isValid())
                settings.setValue(QStringLiteral("Languages"), value);
        }
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(LoadLanguage(settings, fallback), language);
        QSettings after(path, QSettings::IniFormat);
        // The key should remain only when a value was written and LoadLanguage did not delete it.
        QCOMPARE(after.contains(QStringLiteral("Languages")), value.isValid() && !deleted);
    }

    void theHandoverIsReadOnceAndTheParameterFileRemembersIt()
    {
        QTemporaryDir folder;
        const ParameterFile parameters(folder.path(), folder.path());
        // The parameter file is written with 3 and 1; the checks below expect CurrentPort 3 from
        // it while the handover value sets the language.
        QVERIFY(parameters.write({3, 1}));
        QSettings handover(folder.filePath(QStringLiteral("KP-7Z.ini")), QSettings::IniFormat);
        handover.setValue(QStringLiteral("Languages"), QStringLiteral("chinesetrad"));
        {
            ProgramFixture f;
            // Passing the handover settings lets startUp apply chinesetrad over the parameter
            // file.
            f.program.startUp(parameters, &handover);
            QCOMPARE(f.state.LanguageMode, 2);
            QCOMPARE(f.state.CurrentPort, 3);
            // shutDown receives the same ParameterFile, and the second start-up expects to read
            // the language back from it.
            f.program.shutDown(parameters);
        }
        ProgramFixture g;
        // The same handover object is passed again, but its key was removed during the first
        // start-up.
        g.program.startUp(parameters, &handover);
        QCOMPARE(g.state.LanguageMode, 2); // from the parameter file now
        QVERIFY(!handover.contains(QStringLiteral("Languages")));
    }
};

QTEST_GUILESS_MAIN(TestLanguageHandover)
#include "tst_language_handover.moc"
