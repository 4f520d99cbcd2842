/*
 * Drives the main window through its menu items and keys to check the About and help windows.
 * About must open non-modally with its version, button and title texts in the chosen language,
 * close by Esc, either Enter key or its button, and reopen as the same hidden object; its maker
 * line and the main window's one must open the maker's page while its other labels open nothing.
 * Every URL the window would open goes to an opener the fixture swaps for one that only records,
 * and restores afterwards. The help tests check that F1 and the help menu item show the manual of
 * the current language in one reused window, and that only links leaving the manual reach the
 * opener.
 */
#include "scripted_user.h"

#include "about_window.h"
#include "help_window.h"
#include "main_window.h"
#include "url_opener.h"

#include "app/parameter_file.h"
#include "app/program.h"
#include "lang/about_texts.h"
#include "lang/help_topic.h"
#include "lang/traditional.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Members are built in declaration order, so the window comes after the program and parameter file
// it takes; the body then starts the window up and only afterwards sets the language.
struct Fixture
{
    explicit Fixture(int language = 0)
    {
        // Each URL the window would open is appended to `opened` instead; the opener it replaces
        // is kept for the destructor to put back.
        previous = setUrlOpener([this](const QUrl &url) { opened.append(url); });
        window.startUp();
        program.state().LanguageMode = language;
    }
    ~Fixture() { setUrlOpener(previous); }

    AboutWindow *about() const
    {
        // Found by object name among the window's children; null if no such window exists yet.
        return window.findChild<AboutWindow *>(QStringLiteral("frmAbout"));
    }
    HelpWindow *help() const { return window.findChild<HelpWindow *>(QStringLiteral("frmHelp")); }
    void trigger(const char *name) const
    {
        auto *action = window.findChild<QAction *>(QLatin1String(name));
        // qFatal ends the whole run, not just the current test, when a menu item name is wrong.
        if (!action)
            qFatal("no menu item %s", name);
        action->trigger();
    }

    QList<QUrl> opened;
    std::function<void(const QUrl &)> previous;
    QTemporaryDir folder;
    // Both folders of the parameter file are the temporary folder.
    ParameterFile parameters{folder.path(), folder.path()};
    ScriptedUser user;
    Program program{user};
    MainWindow window{program, parameters};
};

void clickOn(QWidget *widget)
{
    // Clicks at the centre of the widget's own rectangle, in its own coordinates.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT
private slots:
    // If this check fails, Qt Test runs none of the other tests.
    void initTestCase()
    {
        // The manual is shown only when no help file lies beside the program.
        QVERIFY(!QFile::exists(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KP-7Z.CHM"))));
    }

    void aboutOpensModelessInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("ok");
        // Languages are numbered 0 simplified, 1 English, 2 traditional, as LanguageMode takes
        // them.
        QTest::newRow("simplified") << 0 << "简体中文版 V1.00"
                                    << "确定";
        QTest::newRow("english") << 1 << "English version V1.00"
                                 << "OK";
        QTest::newRow("traditional") << 2 << "繁體中文版 V1.00"
                                     << "確定";
    }
    void aboutOpensModelessInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, version);
        QFETCH(QString, ok);
        // The traditional row depends on traditionalConversionAvailable(); without it the row is
        // skipped rather than failed.
        if (language == 2 && !traditionalConversionAvailable())
            QSKIP("no conversion tables on this system");
        Fixture f(language);
        f.window.show();
        QVERIFY(f.about());
        // The About window already exists, hidden, before its menu item is used.
        QVERIFY(f.about()->isHidden());
        f.trigger("mnuabout");
        QVERIFY(f.about()->isVisible());
        QVERIFY(!f.about()->isModal());
        QCOMPARE(f.about()->windowModality(), Qt::NonModal);
        // The title stays "Help" in every language.
        QCOMPARE(f.about()->windowTitle(), QStringLiteral("Help"));
        QCOMPARE(f.about()->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), version);
        QCOMPARE(f.about()->findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), ok);
        QCOMPARE(f.about()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
                 aboutTexts(language).title);
    }

    void aboutFollowsALanguageSwitchedAfterItWasOpened()
    {
        Fixture f(0);
        f.trigger("mnuabout");
        f.about()->hide();
        // The language changes while About is hidden; reopening it must show the new texts rather
        // than keep those of the first opening.
        f.program.state().LanguageMode = 1;
        f.trigger("mnuabout");
        QCOMPARE(f.about()->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("English version V1.00"));
    }

    void aboutCloses_data()
    {
        QTest::addColumn<int>("how"); // a key, or 0 for a click on cmdOK
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("OK button") << 0;
    }
    void aboutCloses()
    {
        QFETCH(int, how);
        Fixture f;
        f.window.show();
        f.trigger("mnuabout");
        AboutWindow *about = f.about();
        QVERIFY(about->isVisible());
        // Zero is no key, so it selects the click on cmdOK.
        if (how)
            QTest::keyClick(about, Qt::Key(how));
        else
            clickOn(about->findChild<QPushButton *>(QStringLiteral("cmdOK")));
        QVERIFY(about->isHidden());
        // Hidden, not destroyed: it opens again.
        QCOMPARE(f.about(), about);
        f.trigger("mnuabout");
        QVERIFY(about->isVisible());
    }

    void makerLineOpensTheMakersPage()
    {
        Fixture f;
        f.trigger("mnuabout");
        auto *line = f.about()->findChild<QLabel *>(QStringLiteral("lblDescription"));
        QVERIFY(line);
        // The pointing-hand cursor marks the label as a link.
        QCOMPARE(line->cursor().shape(), Qt::PointingHandCursor);
        // Showing the window alone opens nothing.
        QVERIFY(f.opened.isEmpty());
        clickOn(line);
        QCOMPARE(f.opened, QList<QUrl>{QUrl(makerAddress())});
    }

    void mainWindowMakerLineOpensTheMakersPage()
    {
        Fixture f;
        auto *line = f.window.findChild<QLabel *>(QStringLiteral("Label2"));
        // The label must belong to the main window itself, not to the About window that is also
        // among its children.
        QVERIFY(line && line->window() == &f.window);
        clickOn(line);
        QCOMPARE(f.opened, QList<QUrl>{QUrl(makerAddress())});
    }

    void otherTextsOfTheAboutWindowOpenNothing()
    {
        Fixture f;
        f.trigger("mnuabout");
        clickOn(f.about()->findChild<QLabel *>(QStringLiteral("lblTitle")));
        clickOn(f.about()->findChild<QLabel *>(QStringLiteral("lblVersion")));
        QVERIFY(f.opened.isEmpty());
    }

    void f1OpensTheManualInTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        // Both Chinese rows expect the same page, ManualPageChinese; only their headings differ.
        QTest::newRow("simplified")
            << 0 << QString::fromUtf16(ManualPageChinese) << "KP-7Z对讲机编程软件";
        QTest::newRow("english") << 1 << QString::fromUtf16(ManualPageEnglish)
                                 << "KP-7Z Radio Software";
        QTest::newRow("traditional")
            << 2 << QString::fromUtf16(ManualPageChinese) << "KP-7Z對講機編程軟件";
    }
    void f1OpensTheManualInTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        if (language == 2 && !traditionalConversionAvailable())
            QSKIP("no conversion tables on this system");
        Fixture f(language);
        f.window.show();
        // The main window is made active and waited for before F1 is sent to it.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // No help window exists before F1 is pressed.
        QVERIFY(!f.help());
        QTest::keyClick(&f.window, Qt::Key_F1);
        HelpWindow *help = f.help();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->page(), page);
        const QString text = help->browser()->toPlainText();
        // On failure the first 40 characters of the text are printed.
        QVERIFY2(text.startsWith(heading), qPrintable(text.left(40)));
        // The manual covers the serial port permissions in every language.
        QVERIFY(text.contains(QLatin1String("dialout")));
        QVERIFY(text.contains(QLatin1String("kp7z-cli")));
        QVERIFY(f.opened.isEmpty());
    }

    void helpAgainShowsTheNewLanguageInTheSameWindow()
    {
        Fixture f(1);
        f.trigger("mnuhelpTopic");
        HelpWindow *help = f.help();
        QVERIFY(help);
        // The language changes with the help window already made; the second trigger must load the
        // other page into it.
        f.program.state().LanguageMode = 0;
        f.trigger("mnuhelpTopic");
        QCOMPARE(f.help(), help);
        QCOMPARE(help->page(), QString::fromUtf16(ManualPageChinese));
        // Exactly one help window among the main window's children, so the second trigger made
        // none.
        QCOMPARE(f.window.findChildren<HelpWindow *>().size(), 1);
    }

    void linksInsideTheManualStayInTheManual()
    {
        Fixture f(1);
        f.trigger("mnuhelpTopic");
        QTextBrowser *browser = f.help()->browser();
        // The signal is emitted directly: an anchor within the page must not reach the opener,
        // while the maker address reaches it once.
        emit browser->anchorClicked(QUrl(QStringLiteral("#ports")));
        QVERIFY(f.opened.isEmpty());
        emit browser->anchorClicked(QUrl(makerAddress()));
        QCOMPARE(f.opened, QList<QUrl>{QUrl(makerAddress())});
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
