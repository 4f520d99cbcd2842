/*
 * These tests check functions with no state. describeMessageStyle turns a message-box style number
 * into a layout: buttons, icon, default button, escape button and a system-modal flag.
 * buttonCaption gives each button's caption in each language. messageTitle chooses the title of a
 * message. Each style row's name starts with the combined value of the flags listed beside it.
 */
#include "lang/message_style.h"
#include "lang/user_interaction.h"

#include <QTest>

using namespace MessageButton;
using namespace MessageStyle;

class TestMessageStyle : public QObject
{
    Q_OBJECT
private slots:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeButton");
        QTest::addColumn<bool>("systemModal");
        // With Ok alone, Ok is both the default and the escape button.
        QTest::newRow("0 ok") << OkOnly << QList<int>{Ok} << int(MessageIcon::None) << Ok << Ok
                              << false;
        QTest::newRow("16 ok with stop icon")
            << (OkOnly | IconStop) << QList<int>{Ok} << int(MessageIcon::Stop) << Ok << Ok << false;
        // Yes/No has no escape button, which the layout reports as 0. The default button is the
        // first, Yes.
        QTest::newRow("36 yes no question") << (YesNo | IconQuestion) << QList<int>{Yes, No}
                                            << int(MessageIcon::Question) << Yes << 0 << false;
        QTest::newRow("64 ok information") << (OkOnly | IconInformation) << QList<int>{Ok}
                                           << int(MessageIcon::Information) << Ok << Ok << false;
        QTest::newRow("68 yes no information")
            << (YesNo | IconInformation) << QList<int>{Yes, No} << int(MessageIcon::Information)
            << Yes << 0 << false;
        // DefaultButton2 makes the second button, Cancel, the default; Cancel is also the escape
        // button.
        QTest::newRow("305 ok cancel exclamation, cancel default")
            << (OkCancel | IconExclamation | DefaultButton2) << QList<int>{Ok, Cancel}
            << int(MessageIcon::Exclamation) << Cancel << Cancel << false;
        // SystemModal changes only the systemModal field; buttons, icon, default and escape are
        // chosen as without it.
        QTest::newRow("4385 ok cancel question, cancel default, system modal")
            << (OkCancel | IconQuestion | DefaultButton2 | SystemModal) << QList<int>{Ok, Cancel}
            << int(MessageIcon::Question) << Cancel << Cancel << true;
        // DefaultButton3 points past the only button, so the layout falls back to the first
        // button, Ok.
        QTest::newRow("default button beyond the last falls back to the first")
            << (OkOnly | DefaultButton3) << QList<int>{Ok} << int(MessageIcon::None) << Ok << Ok
            << false;
        // Abort/Retry/Ignore has no escape button (0) and defaults to the first button, Abort.
        QTest::newRow("abort retry ignore") << AbortRetryIgnore << QList<int>{Abort, Retry, Ignore}
                                            << int(MessageIcon::None) << Abort << 0 << false;
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, buttons);
        QFETCH(int, icon);
        QFETCH(int, defaultButton);
        QFETCH(int, escapeButton);
        QFETCH(bool, systemModal);
        // The layout is compared field by field; the icon is cast to int to match the column's
        // type.
        const MessageBoxLayout layout = describeMessageStyle(style);
        QCOMPARE(layout.buttons, buttons);
        QCOMPARE(int(layout.icon), icon);
        QCOMPARE(layout.defaultButton, defaultButton);
        QCOMPARE(layout.escapeButton, escapeButton);
        QCOMPARE(layout.systemModal, systemModal);
    }

    // Each button id has a caption for LanguageMode 0, 1 and 2. Several Chinese captions are the
    // same in both scripts.
    void captions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("traditional");
        QTest::newRow("ok") << Ok << "确定"
                            << "OK"
                            << "確定";
        QTest::newRow("cancel") << Cancel << "取消"
                                << "Cancel"
                                << "取消";
        QTest::newRow("yes") << Yes << "是"
                             << "Yes"
                             << "是";
        QTest::newRow("no") << No << "否"
                            << "No"
                            << "否";
        QTest::newRow("abort") << Abort << "放弃"
                               << "Abort"
                               << "放棄";
        QTest::newRow("ignore") << Ignore << "忽略"
                                << "Ignore"
                                << "忽略";
        QTest::newRow("retry") << Retry << "重试"
                               << "Retry"
                               << "重試";
    }
    void captions()
    {
        QFETCH(int, id);
        QFETCH(QString, simplified);
        QFETCH(QString, english);
        QFETCH(QString, traditional);
        // The second argument is the language: 0 Simplified, 1 English, 2 Traditional.
        QCOMPARE(buttonCaption(id, 0), simplified);
        QCOMPARE(buttonCaption(id, 1), english);
        QCOMPARE(buttonCaption(id, 2), traditional);
    }

    // An empty title falls back to the application title, and any other title is passed through
    // unchanged.
    void emptyTitleIsTheApplicationTitle()
    {
        QCOMPARE(messageTitle(QString()), QStringLiteral("KP-7Z"));
        QCOMPARE(messageTitle(QStringLiteral("警告")), QStringLiteral("警告"));
    }
};

QTEST_GUILESS_MAIN(TestMessageStyle)
#include "tst_message_style.moc"
