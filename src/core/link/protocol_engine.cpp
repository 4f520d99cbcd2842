/*
 * Runs one radio session on received bytes. `start` sends the connect frame; each batch of
 * received bytes is then added as upper-case hex text to a buffer, which is tested against the
 * reply the current phase expects: handshake, read blocks or write blocks. Each accepted reply
 * stops the watchdog and empties the buffer before the next frame goes out, and sending that frame
 * starts the watchdog again. The end byte stops the watchdog instead, and `phase()` reads Idle
 * until the next `start`. The host supplies and receives the image, counts progress and is asked
 * about a band mismatch.
 */
#include "protocol_engine.h"

#include "serial_port.h"
#include "session_trace.h"
#include "watchdog.h"

#include "image/memory_layout.h"

namespace {

const QByteArray ConnectFrame = QByteArrayLiteral("PROGRAM");
const char Continue = 0x02;
const char Acknowledge = 0x06;
const char End = 'E';

// Builds a four-byte header: command letter, address high byte, address low byte, length. For
// example, 'R' with 0x0010 and 0x40 gives the bytes 52 00 10 40.
QByteArray addressed(char command, int address, int length)
{
    QByteArray frame;
    frame.append(command);
    frame.append(char((address >> 8) & 0xFF));
    frame.append(char(address & 0xFF));
    frame.append(char(length));
    return frame;
}

} // namespace

ProtocolEngine::ProtocolEngine(SerialPort &port, Watchdog &watchdog, ProtocolHost &host)
    : m_port(port), m_watchdog(watchdog), m_host(host)
{}

// A running watchdog means a reply is awaited. After the end byte or an expiry the watchdog is
// stopped, so the phase reads Idle whatever the other flags hold.
ProtocolEngine::Phase ProtocolEngine::phase() const
{
    if (!m_watchdog.isRunning())
        return Phase::Idle;
    if (m_handshake)
        return Phase::Handshake;
    return m_direction == Direction::Read ? Phase::ReadBlocks : Phase::WriteBlocks;
}

void ProtocolEngine::start(Direction direction)
{
    // Bytes left over from an earlier session could otherwise complete a reply test in this one.
    clearBuffer();
    m_direction = direction;
    m_handshake = true;
    m_connectAcknowledged = false;
    send(ConnectFrame);
}

void ProtocolEngine::send(const QByteArray &frame)
{
    if (m_trace)
        m_trace->sent(frame);
    m_port.write(frame);
    // Only the end byte expects no reply, so it stops the watchdog. Any other frame starts it
    // again and gets the full timeout.
    if (frame.size() == 1 && frame[0] == End)
        m_watchdog.stop();
    else
        m_watchdog.start();
}

void ProtocolEngine::sendEnd()
{
    send(QByteArray(1, End));
}

void ProtocolEngine::clearBuffer()
{
    m_buffer.clear();
    m_overflow = false;
}

void ProtocolEngine::onBreak()
{
    if (m_trace)
        m_trace->breakReceived();
    m_breakPending = true;
}

void ProtocolEngine::onBytesReceived(const QByteArray &bytes)
{
    if (m_trace)
        m_trace->received(bytes);
    if (!m_overflow) {
        // While overflowing, new bytes are dropped, so the buffer stays empty until an accepted
        // reply or a new session clears it.
        m_buffer += QString::fromLatin1(bytes.toHex().toUpper());
    }
    if (m_breakPending) {
        // A break spoils the byte it came with: the oldest byte in the buffer goes.
        if (!m_overflow)
            m_buffer.remove(0, 2);
        m_breakPending = false;
    }
    // Each event adds at least one byte and a break takes one, so the buffer never shrinks: once
    // it is longer than any reply, nothing can pass until it is emptied. Keep no more of it.
    if (m_buffer.size() > LongestReply) {
        m_buffer.clear();
        m_overflow = true;
    }
    // Bytes that arrive after the end byte or an expiry belong to no request and are thrown away.
    if (!m_watchdog.isRunning()) {
        clearBuffer(); // no reply awaited
        return;
    }
    if (m_handshake) {
        // The radio accepted the connect frame; the continue byte asks it to identify itself.
        if (bufferIs("06")) {
            m_watchdog.stop();
            clearBuffer();
            m_connectAcknowledged = true;
            send(QByteArray(1, Continue));
        } else if (isIdentification()) {
            acceptIdentification();
        }
    } else if (m_direction == Direction::Read) {
        readBlockPhase();
    } else {
        writeBlockPhase();
    }
}

bool ProtocolEngine::isIdentification() const
{
    return !m_overflow && m_buffer.size() == 16 &&
           (m_buffer.contains(QLatin1String("5033323037")) ||
            m_buffer.contains(QLatin1String("5032323037")));
}

void ProtocolEngine::acceptIdentification()
{
    m_watchdog.stop();
    // The band code is the identification's sixth byte.
    const int code = m_buffer.mid(10, 2).toInt(nullptr, 16);
    m_handshake = false;
    if (m_direction == Direction::Identify) {
        const QString model = m_buffer.contains(QLatin1String("5033323037"))
                                  ? QStringLiteral("P3207")
                                  : QStringLiteral("P2207");
        clearBuffer();
        sendEnd();
        m_host.identified(model, code);
        return;
    }
    // A code `bandFromCode` does not know (negative) leaves the remembered band as it was.
    if (const int band = bandFromCode(code); band >= 0)
        m_host.radioBand() = band;
    m_blockAddress = FirstAddress;
    m_readData.clear();
    // The write image is encoded once, here, so every block written comes from the same snapshot.
    if (m_direction == Direction::Write)
        m_writeImage = m_host.encodeImage();
    m_host.blockPhaseBegins();
    clearBuffer();
    // The radio answers this acknowledge with "06", which `readBlockPhase` or `writeBlockPhase`
    // takes as the signal to send the first block frame.
    send(QByteArray(1, Acknowledge));
}

bool ProtocolEngine::isBlockReply() const
{
    // The address was advanced past the block just requested. A reply is 68 bytes: 0x57, two
    // address bytes, a length byte and 64 data bytes.
    const int requested = m_blockAddress - 0x40;
    return !m_overflow && m_buffer.size() == LongestReply &&
           m_buffer.mid(0, 2) == QLatin1String("57") &&
           m_buffer.mid(2, 4).toInt(nullptr, 16) == requested;
}

// Acknowledges and block replies alternate. An "06" asks for the next 64 bytes, and a block reply
// is stored and acknowledged. From 0x0010 to 0x0410 that is 16 blocks, or 1024 bytes.
void ProtocolEngine::readBlockPhase()
{
    if (bufferIs("06")) {
        m_host.progressStep();
        m_watchdog.stop();
        clearBuffer();
        // The address equals the end only after the block at 0x03D0 has been requested and its
        // data acknowledged.
        if (m_blockAddress != ReadEndAddress) {
            send(addressed('R', m_blockAddress, 0x40));
            m_blockAddress += 0x40;
        } else {
            m_host.decodeImage(m_readData);
            m_host.readComplete();
            sendEnd();
        }
    } else if (isBlockReply()) {
        m_watchdog.stop();
        // The first 8 hex digits are the echoed header; the remaining 128 are the 64 data bytes.
        m_readData += m_buffer.mid(8);
        clearBuffer();
        send(QByteArray(1, Acknowledge));
    }
}

// Each "06" lets the next 16-byte block go. The band check runs on every acknowledge, but once the
// question has been answered the remembered band equals the selected one, so it is asked at most
// once.
void ProtocolEngine::writeBlockPhase()
{
    if (!bufferIs("06"))
        return;
    m_host.progressStep();
    m_watchdog.stop();
    clearBuffer();
    int &radioBand = m_host.radioBand();
    if (radioBand != m_host.selectedBand()) {
        radioBand = m_host.selectedBand();
        if (!m_host.bandQuestion()) {
            sendEnd();
            return;
        }
    }
    if (m_blockAddress < WriteEndAddress) {
        // The calibration block goes only while calibration is unlocked; the range 0x0190 to
        // 0x01B7 is never written.
        if ((m_blockAddress == CalibrationBlock && !m_host.calibrationUnlocked()) ||
            m_blockAddress == 0x0190)
            m_blockAddress = 0x01B8;
        QByteArray frame = addressed('W', m_blockAddress, 0x10);
        // The data is the 16 bytes at image offset address minus 0x0010.
        frame += bytesFromImage(imageHex(m_writeImage, m_blockAddress - FirstAddress, 16));
        send(frame);
        m_blockAddress += 0x10;
    } else {
        m_host.writeComplete();
        sendEnd();
    }
}

void ProtocolEngine::onWatchdogExpired()
{
    m_watchdog.stop();
    clearBuffer();
    // The host is told before the end byte is sent.
    m_host.watchdogExpired();
    sendEnd();
}
