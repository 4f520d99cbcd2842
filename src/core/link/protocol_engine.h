#pragma once

#include "image/memory_image.h"

#include <QByteArray>
#include <QString>

class SerialPort;
class SessionTrace;
class Watchdog;

/// What a radio session asks of the rest of the program, and what it tells it.
class ProtocolHost
{
public:
    virtual ~ProtocolHost() = default;

    /// The image to write, built when the radio has identified itself.
    virtual MemoryImage encodeImage() = 0;
    /// A read brought the whole memory (1024 bytes).
    virtual void decodeImage(const MemoryImage &image) = 0;
    /// The band list position selected in the program.
    virtual int selectedBand() const = 0;
    virtual bool calibrationUnlocked() const = 0;
    /// The band reported by the last radio, kept between sessions.
    virtual int &radioBand() = 0;

    virtual void blockPhaseBegins() = 0;
    virtual void progressStep() = 0;
    /// The radio's band differs from the selected one: go on writing? A refusal ends the session.
    virtual bool bandQuestion() = 0;
    virtual void readComplete() = 0;
    virtual void writeComplete() = 0;
    /// No accepted reply for 3000 ms. The end byte follows when this returns.
    virtual void watchdogExpired() = 0;
    /// An identification session heard the radio name itself ("P3207" or "P2207") and the band
    /// code it sent; the end byte has gone already.
    virtual void identified(const QString &model, int bandCode)
    {
        Q_UNUSED(model);
        Q_UNUSED(bandCode);
    }
};

/// The wire protocol of a read or write session, as a state machine driven by received bytes,
/// break notifications and the expiry of the watchdog. The program always speaks first; every
/// frame but the end byte restarts the watchdog, every accepted reply stops it, and every session
/// ends with the end byte "E". An identification session stops after the handshake: it answers
/// the identification with the end byte, and the radio's memory is never touched.
///
/// Replies are tested on `ReceiveBuffer`, the received bytes as upper-case hex text: an
/// acknowledge is exactly "06" (so "0606" is not one), an identification is 8 bytes whose hex
/// text holds "5033323037" or "5032323037" (the radio's "P3207" or "P2207") at any character
/// position, even across a byte boundary; a read block is 68 bytes echoing the address
/// requested last. A buffer that passes no test waits for more bytes or the watchdog.
class ProtocolEngine
{
public:
    /// Identify runs the handshake only: the identification is answered with the end byte
    /// instead of the acknowledge, so the radio never enters its block phase.
    enum class Direction { Read, Write, Identify };
    enum class Phase { Idle, Handshake, ReadBlocks, WriteBlocks };

    static constexpr int FirstAddress = 0x0010;
    static constexpr int ReadEndAddress = 0x0410;
    static constexpr int WriteEndAddress = 0x0350;
    static constexpr int CalibrationBlock = 0x0180;
    /// The longest reply (a read block) in hex digits; a longer buffer can never pass again.
    static constexpr int LongestReply = 136;

    ProtocolEngine(SerialPort &port, Watchdog &watchdog, ProtocolHost &host);

    /// Starts a session: empties the buffer and sends the connect frame.
    void start(Direction direction);
    void onBytesReceived(const QByteArray &bytes);
    void onBreak();
    void onWatchdogExpired();

    /// Every frame sent, every byte received and every break go to `trace` too (nullptr: none,
    /// the default). The trace is not owned and must outlive its use here.
    void setTrace(SessionTrace *trace) { m_trace = trace; }

    Phase phase() const;
    Direction direction() const { return m_direction; }
    /// The radio acknowledged the connect frame of the session started last.
    bool connectAcknowledged() const { return m_connectAcknowledged; }
    /// Received bytes not yet accepted, as hex text (empty while more than a block reply long).
    QString ReceiveBuffer() const { return m_buffer; }
    int BlockAddress() const { return m_blockAddress; }
    /// The blocks read so far, as hex text; radio address 0x0010 first.
    const MemoryImage &ReadData() const { return m_readData; }

private:
    void send(const QByteArray &frame);
    void sendEnd();
    void clearBuffer();
    bool bufferIs(const char *hex) const { return !m_overflow && m_buffer == QLatin1String(hex); }
    bool isIdentification() const;
    bool isBlockReply() const;
    void acceptIdentification();
    void readBlockPhase();
    void writeBlockPhase();

    SerialPort &m_port;
    Watchdog &m_watchdog;
    ProtocolHost &m_host;
    SessionTrace *m_trace = nullptr;
    Direction m_direction = Direction::Read;
    bool m_handshake = false;
    bool m_connectAcknowledged = false;
    bool m_breakPending = false;
    bool m_overflow = false;
    QString m_buffer;
    int m_blockAddress = 0;
    MemoryImage m_readData;
    MemoryImage m_writeImage;
};
