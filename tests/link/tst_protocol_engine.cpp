/*
 * Drives ProtocolEngine one byte chunk at a time against the fake port, a manual watchdog and a
 * recording host, then checks the frames it sends, its phase and the host calls it makes.
 * Fixture::handshake starts a session and feeds the radio's acknowledge and identification. After
 * that, each test feeds single acknowledges or block replies through onBytesReceived.
 * RecordingHost appends every callback to events, so tests can check both counts and order; image
 * is what a write sends and decoded is what a read delivers. Failed sessions end only when a test
 * calls onWatchdogExpired by hand, which must send "E" and return the engine to Idle.
 */
#include "fake_link.h"

#include "link/protocol_engine.h"

#include <QTest>

namespace {

// Turns a hex literal into raw bytes, so hex("06") is the single acknowledge byte the tests feed
// or expect.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Records what the engine tells the program, and answers its questions as the test says.
struct RecordingHost : ProtocolHost
{
    QStringList events;
    // Holds 848 image bytes as two hex characters each, all '0', so a write sends known data
    // unless the test fills image itself.
    MemoryImage image = QString(2 * 848, QLatin1Char('0'));
    MemoryImage decoded;
    int band = 0;
    int radio = 0;
    bool unlocked = false;
    // Is what bandQuestion returns: true lets a write go on, false makes the engine send "E"
    // before any block.
    bool answer = true;
    // Runs inside bandQuestion so a test can act while the question is open, for example by
    // feeding bytes the engine must ignore.
    std::function<void()> duringQuestion;

    MemoryImage encodeImage() override
    {
        events << "encode";
        return image;
    }
    void decodeImage(const MemoryImage &data) override
    {
        events << "decode";
        decoded = data;
    }
    int selectedBand() const override { return band; }
    bool calibrationUnlocked() const override { return unlocked; }
    // Returns a reference so the engine can store the band it reads from the identification; tests
    // read radio back afterwards.
    int &radioBand() override { return radio; }
    void blockPhaseBegins() override { events << "blocks"; }
    void progressStep() override { events << "step"; }
    bool bandQuestion() override
    {
        events << "question";
        if (duringQuestion)
            duringQuestion();
        return answer;
    }
    void readComplete() override { events << "read complete"; }
    void writeComplete() override { events << "write complete"; }
    void watchdogExpired() override { events << "watchdog"; }
};

struct Fixture
{
    RecordingPort port;
    ManualWatchdog watchdog;
    RecordingHost host;
    // Is declared after port, watchdog and host, so those members exist before the engine is
    // constructed with references to them.
    ProtocolEngine engine{port, watchdog, host};

    // Makes the engine send "PROGRAM", answers with one acknowledge (the engine replies 02) and
    // then the identification (the engine replies 06); the engine then waits for the acknowledge
    // that opens the block phase.
    void handshake(ProtocolEngine::Direction direction, const QByteArray &identification)
    {
        engine.start(direction);
        engine.onBytesReceived(hex("06"));
        engine.onBytesReceived(identification);
    }
    // Counts only frames longer than one byte, so a lone single-byte frame such as "E" never
    // counts as a block command.
    int countFrames(char command) const
    {
        int count = 0;
        for (const QByteArray &frame : port.frames)
            count += frame.startsWith(command) && frame.size() > 1 ? 1 : 0;
        return count;
    }
};

// Is eight bytes: P3207 plus the first three of 33 00 00 00. repliesThatNeverPass refuses the 7-
// and 9-byte forms, and 0x33 is bandCodeFor(0), which matches host.band's default of 0.
const QByteArray Identification = QByteArray("P3207") + hex("33000000").left(3);

} // namespace

class TestProtocolEngine : public QObject
{
    Q_OBJECT
private slots:
    void wholeRead()
    {
        Fixture f;
        f.handshake(ProtocolEngine::Direction::Read, Identification);
        QCOMPARE(f.port.frames.mid(0, 3), (QList<QByteArray>{"PROGRAM", hex("02"), hex("06")}));
        QCOMPARE(f.engine.phase(), ProtocolEngine::Phase::ReadBlocks);
        // Reads sixteen blocks of 64 bytes starting at 0x10; block 5 asks for 0x10 + 0x40 * 5 =
        // 0x150, so its request is 52 01 50 40.
        for (int block = 0; block < 16; ++block) {
            const int address = 0x10 + 0x40 * block;
            f.engine.onBytesReceived(hex("06"));
            QCOMPARE(f.port.frames.last(),
                     hex("52") + char(address >> 8) + char(address & 0xFF) + hex("40"));
            // Echoes the address after 57 and carries 64 copies of the block number, so each
            // decoded byte shows which block it came from.
            QByteArray reply = hex("57") + char(address >> 8) + char(address & 0xFF) + hex("40");
            reply += QByteArray(64, char(block));
            // A reply may come in pieces.
            f.engine.onBytesReceived(reply.left(30));
            f.engine.onBytesReceived(reply.mid(30));
            QCOMPARE(f.port.frames.last(), hex("06"));
        }
        // The acknowledge after the sixteenth block makes the engine send "E" and hand the image
        // to the host.
        f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.port.frames.last(), QByteArray("E"));
        QCOMPARE(f.engine.phase(), ProtocolEngine::Phase::Idle);
        // 16 × 64 = 1024 bytes at two hex characters each gives 2048; block 5 starts at byte 320,
        // so hex index 640 must read "05".
        QCOMPARE(f.host.decoded.size(), 2048);
        QCOMPARE(f.host.decoded.mid(2 * 64 * 5, 2), QStringLiteral("05"));
        // Expects one step per block plus one more, 17 in all, and decode must come just before
        // "read complete".
        QCOMPARE(f.host.events.count("step"), 17);
        QCOMPARE(f.host.events.last(), QStringLiteral("read complete"));
        QCOMPARE(f.host.events.indexOf("decode"), f.host.events.size() - 2);
        QCOMPARE(f.countFrames('R'), 16);
    }

    void writeWalk_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<int>("blocks");
        // From 0x10 to 0x170 in steps of 16 there are 23 blocks, and from 0x1B8 to 0x348 there are
        // 26, which gives 49; an unlocked calibration adds 0x180 for 50.
        QTest::newRow("calibration locked") << false << 49;
        QTest::newRow("calibration unlocked") << true << 50;
    }
    void writeWalk()
    {
        QFETCH(bool, unlocked);
        QFETCH(int, blocks);
        Fixture f;
        f.host.unlocked = unlocked;
        // Sets image byte n to n mod 256, so a write frame for address a must carry (a - 0x10 + i)
        // mod 256 at data position i.
        for (int offset = 0; offset < 848; ++offset)
            f.host.image.replace(
                2 * offset, 2,
                QStringLiteral("%1").arg(offset % 256, 2, 16, QLatin1Char('0')).toUpper());
        f.handshake(ProtocolEngine::Direction::Write, Identification);
        QList<int> addresses;
        // Caps the loop at 60 rounds so it stops even if the engine never sends "E".
        for (int i = 0; i < 60 && f.port.frames.last() != "E"; ++i) {
            f.engine.onBytesReceived(hex("06"));
            const QByteArray frame = f.port.frames.last();
            if (frame.startsWith('W')) {
                const int address = (quint8(frame[1]) << 8) | quint8(frame[2]);
                addresses << address;
                // A write frame is one command byte, two address bytes, the length 0x10 and 16
                // data bytes.
                QCOMPARE(frame.size(), 20);
                QCOMPARE(quint8(frame[3]), quint8(0x10));
                for (int i = 0; i < 16; ++i)
                    QCOMPARE(quint8(frame[4 + i]), quint8((address - 0x10 + i) % 256));
            }
        }
        QCOMPARE(addresses.size(), blocks);
        QCOMPARE(addresses.first(), 0x10);
        QCOMPARE(addresses.contains(0x180), unlocked);
        QCOMPARE(addresses[22], 0x170);
        // When locked, 0x1B8 follows 0x170 directly at index 23; when unlocked, 0x180 sits between
        // them and pushes 0x1B8 to index 24.
        QCOMPARE(addresses[unlocked ? 24 : 23], 0x1B8);
        QCOMPARE(addresses.last(), 0x348);
        QCOMPARE(f.host.events.count("encode"), 1);
        QCOMPARE(f.host.events.last(), QStringLiteral("write complete"));
        // A finished write must leave the watchdog stopped.
        QVERIFY(!f.watchdog.running);
    }

    void repliesThatNeverPass_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("double acknowledge") << hex("0606");
        QTest::newRow("identification of 7 bytes") << QByteArray("P3207") + hex("3300");
        QTest::newRow("identification of 9 bytes") << QByteArray("P3207") + hex("33000000");
        QTest::newRow("other model text") << QByteArray("X3207") + hex("330000");
        QTest::newRow("R3207") << QByteArray("R3207") + hex("330000");
        QTest::newRow("noise") << hex("15AA55");
    }
    // Each bad reply must leave only "PROGRAM" and 02 sent, with the watchdog still running. Only
    // its expiry ends the session, which sends "E", empties the receive buffer and reports nothing
    // to the host but "watchdog".
    void repliesThatNeverPass()
    {
        QFETCH(QByteArray, reply);
        Fixture f;
        f.engine.start(ProtocolEngine::Direction::Read);
        f.engine.onBytesReceived(hex("06"));
        f.engine.onBytesReceived(reply);
        QCOMPARE(f.port.frames.size(), 2);
        QVERIFY(f.watchdog.running);
        f.engine.onWatchdogExpired();
        QCOMPARE(f.port.frames.last(), QByteArray("E"));
        QCOMPARE(f.host.events, QStringList{"watchdog"});
        QCOMPARE(f.engine.ReceiveBuffer(), QString());
        QCOMPARE(f.engine.phase(), ProtocolEngine::Phase::Idle);
    }

    void identificationMaySitAnywhereInTheText_data()
    {
        QTest::addColumn<QByteArray>("identification");
        QTest::addColumn<int>("band");
        QTest::newRow("P3207 first, band 136-174") << QByteArray("P3207") + hex("010000") << 5;
        QTest::newRow("P2207 at the end") << hex("0000") + QByteArray("P2207") + hex("00") << 3;
        QTest::newRow("straddling a byte boundary") << hex("A5033323037B0000") << 3;
        // The host's radio band starts at 3, so a band code the engine does not know must leave 3
        // in place.
        QTest::newRow("unknown band code keeps the last")
            << QByteArray("P3207") + hex("990000") << 3;
    }
    void identificationMaySitAnywhereInTheText()
    {
        QFETCH(QByteArray, identification);
        QFETCH(int, band);
        Fixture f;
        f.host.radio = 3;
        f.handshake(ProtocolEngine::Direction::Read, identification);
        QCOMPARE(f.port.frames.last(), hex("06"));
        QCOMPARE(f.engine.phase(), ProtocolEngine::Phase::ReadBlocks);
        QCOMPARE(f.host.radio, band);
    }

    // The engine asked for 0x0010 but this reply echoes 0x0050, so no acknowledge may follow; the
    // last frame stays the request and the watchdog keeps running.
    void readBlockEchoingAnotherAddressIsRefused()
    {
        Fixture f;
        f.handshake(ProtocolEngine::Direction::Read, Identification);
        f.engine.onBytesReceived(hex("06"));
        f.engine.onBytesReceived(hex("57005040") + QByteArray(64, 'x'));
        QCOMPARE(f.port.frames.last(), hex("52001040"));
        QVERIFY(f.watchdog.running);
    }

    void bytesWithoutASessionAreDropped()
    {
        Fixture f;
        // Before start, an acknowledge must be dropped with nothing buffered or sent.
        f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.engine.ReceiveBuffer(), QString());
        QVERIFY(f.port.frames.isEmpty());
        // After the end byte too.
        f.engine.start(ProtocolEngine::Direction::Read);
        f.engine.onWatchdogExpired();
        // After the watchdog has ended the session ("PROGRAM" and "E" sent), a late acknowledge
        // must add no third frame.
        f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.port.frames.size(), 2);
    }

    void breakDropsTheOldestByte()
    {
        Fixture f;
        f.engine.start(ProtocolEngine::Direction::Read);
        // The break must discard the buffered FF, so the following 06 is read alone as the
        // acknowledge and 02 is sent.
        f.engine.onBytesReceived(hex("FF"));
        f.engine.onBreak();
        f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.engine.ReceiveBuffer(), QString());
        QCOMPARE(f.port.frames.last(), hex("02"));
    }

    void bandQuestion_data()
    {
        QTest::addColumn<int>("radioBand");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("blocks");
        QTest::newRow("same band asks nothing") << 0 << true << 0 << 49;
        QTest::newRow("other band, yes") << 5 << true << 1 << 49;
        // host.band stays 0, so the radio's band from bandCodeFor decides whether the question
        // comes; a No answer must produce "E" with no W frame.
        QTest::newRow("other band, no ends before any block") << 5 << false << 1 << 0;
    }
    void bandQuestion()
    {
        QFETCH(int, radioBand);
        QFETCH(bool, answer);
        QFETCH(int, questions);
        QFETCH(int, blocks);
        Fixture f;
        f.host.answer = answer;
        // Bytes that arrive while the question is open are dropped: no reply is awaited.
        f.host.duringQuestion = [&f] {
            // The watchdog must be stopped while the host waits for an answer.
            QVERIFY(!f.watchdog.running);
            f.engine.onBytesReceived(hex("06"));
        };
        QByteArray identification =
            QByteArray("P3207") + char(bandCodeFor(radioBand)) + hex("0000");
        f.handshake(ProtocolEngine::Direction::Write, identification);
        // Caps the loop at 60 rounds in case "E" never comes.
        for (int i = 0; i < 60 && f.port.frames.last() != "E"; ++i)
            f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.host.events.count("question"), questions);
        QCOMPARE(f.countFrames('W'), blocks);
        QCOMPARE(f.port.frames.last(), QByteArray("E"));
    }

    void bandChangedDuringAWriteAsksAgain()
    {
        Fixture f;
        f.handshake(ProtocolEngine::Direction::Write, Identification);
        f.engine.onBytesReceived(hex("06"));
        f.engine.onBytesReceived(hex("06"));
        // Changing the band after two acknowledges makes it differ from the radio's; the next
        // acknowledges must bring exactly one question, and the default yes answer stores 2 as the
        // radio band.
        f.host.band = 2;
        f.engine.onBytesReceived(hex("06"));
        f.engine.onBytesReceived(hex("06"));
        QCOMPARE(f.host.events.count("question"), 1);
        QCOMPARE(f.host.radio, 2);
    }

    void floodNeverGrowsTheBuffer()
    {
        Fixture f;
        f.engine.start(ProtocolEngine::Direction::Read);
        // Sends one million acknowledge bytes, with a break after every seventh chunk.
        for (int i = 0; i < 10000; ++i) {
            f.engine.onBytesReceived(QByteArray(100, char(0x06)));
            if (i % 7 == 0)
                f.engine.onBreak();
        }
        QVERIFY(f.engine.ReceiveBuffer().size() <= ProtocolEngine::LongestReply);
        // Nothing long ever passes, not even what a break would shorten.
        f.engine.onBreak();
        f.engine.onBytesReceived(hex("06"));
        // Only "PROGRAM" may have been sent, showing that neither the flood nor the break let an
        // acknowledge through; the watchdog must still end the session with "E".
        QCOMPARE(f.port.frames.size(), 1);
        f.engine.onWatchdogExpired();
        QCOMPARE(f.port.frames.last(), QByteArray("E"));
    }

private:
    // Gives the byte placed after P3207 for a band position; bandQuestion uses positions 0 and 5.
    static int bandCodeFor(int position)
    {
        const int codes[] = {0x33, 0x21, 0x43, 0x63, 0x53, 0x01, 0x73};
        return codes[position];
    }
};

QTEST_GUILESS_MAIN(TestProtocolEngine)
#include "tst_protocol_engine.moc"
