/*
 * Tests ToTraditional, which turns Simplified Chinese UI text into Traditional using OpenCC's s2t
 * tables. It leaves Latin text, digits, access-key markers and already-Traditional characters as
 * they are.
 */
#include "lang/traditional.h"

#include <QTest>

class TestTraditional : public QObject
{
    Q_OBJECT
private slots:
    // Every later test needs the tables, so the run stops here with a clear message when
    // traditionalConversionAvailable() is false.
    void initTestCase() { QVERIFY2(traditionalConversionAvailable(), "OpenCC s2t tables missing"); }

    void conversion_data()
    {
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<QString>("traditional");
        QTest::newRow("ok caption") << "确定"
                                    << "確定";
        QTest::newRow("abort caption") << "放弃"
                                       << "放棄";
        QTest::newRow("retry caption") << "重试"
                                       << "重試";
        // The &D access-key marker and the parentheses pass through untouched.
        QTest::newRow("menu with access key") << "调试(&D)"
                                              << "調試(&D)";
        QTest::newRow("mixed text") << "KP-7Z 对讲机编程软件 V1.00"
                                    << "KP-7Z 對講機編程軟件 V1.00";
        QTest::newRow("latin stays") << "PTT ID"
                                     << "PTT ID";
        QTest::newRow("band stays") << "400-500MHz"
                                    << "400-500MHz";
        QTest::newRow("traditional stays") << "確定"
                                           << "確定";
        QTest::newRow("empty") << ""
                               << "";
    }
    void conversion()
    {
        QFETCH(QString, simplified);
        QFETCH(QString, traditional);
        QCOMPARE(ToTraditional(simplified), traditional);
    }

    void keepsLengthAndIsIdempotent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << "所有信道的数据将被清除！";
        QTest::newRow("band question") << "改变频段将清除频道列表，确定吗？";
        // Full-width punctuation and the two ellipsis characters count in the length check too.
        QTest::newRow("status") << "正在通信,请稍后……";
        QTest::newRow("heading") << "宽\\窄带";
    }
    void keepsLengthAndIsIdempotent()
    {
        QFETCH(QString, text);
        const QString once = ToTraditional(text);
        // For these texts conversion is character for character: the length stays the same and
        // converting the result again changes nothing.
        QCOMPARE(once.size(), text.size());
        QCOMPARE(ToTraditional(once), once);
    }
};

QTEST_GUILESS_MAIN(TestTraditional)
#include "tst_traditional.moc"
