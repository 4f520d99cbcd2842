/*
 * Plays the radio's half of the protocol as a state machine fed through receive. Bytes accumulate
 * in m_input, and handleFrame takes one complete frame at a time, moving through Idle,
 * AwaitContinue, AwaitAcknowledge and Blocks and answering each frame. Memory is a 1024-byte array
 * mapped to radio addresses from FirstAddress; reads outside it return 0xFF, and writes outside it
 * are dropped. Faults alter or withhold replies, and an 'E' byte at the start of the input ends
 * the session in any state.
 */
#include "radio_simulator.h"

namespace {
const QByteArray Connect = QByteArrayLiteral("PROGRAM");
const char Acknowledge = 0x06;
} // namespace

RadioSimulator::RadioSimulator() : m_memory(MemoryBytes, char(0xFF)) {}

void RadioSimulator::load(const QByteArray &image)
{
    m_memory.fill(char(0xFF));
    m_memory.replace(0, qMin(image.size(), qsizetype(MemoryBytes)), image.left(MemoryBytes));
}

QByteArray RadioSimulator::receive(const QByteArray &bytes)
{
    m_input += bytes;
    QByteArray reply;
    for (;;) {
        qsizetype used = 0;
        const QByteArray answer = handleFrame(used);
        // A used count of 0 means no complete frame is waiting; the bytes stay in m_input for the
        // next call.
        if (used == 0)
            break;
        m_input.remove(0, used);
        reply += answer;
    }
    // A silent radio still handles every frame, changing its state, memory and counters; only the
    // reply is dropped.
    if (m_faults.silent)
        return {};
    return reply;
}

QByteArray RadioSimulator::readBlock(int address) const
{
    QByteArray data;
    // Example: address 0x0400 covers offsets 0x3F0 to 0x42F; offsets from 0x400 on lie outside
    // memory and read as 0xFF.
    for (int a = address; a < address + 0x40; ++a) {
        const int offset = a - FirstAddress;
        data.append(offset >= 0 && offset < MemoryBytes ? m_memory[offset] : char(0xFF));
    }
    return data;
}

// Consumes one complete frame from the input, if there is one, and gives the reply to it.
QByteArray RadioSimulator::handleFrame(qsizetype &used)
{
    used = 0;
    if (m_input.isEmpty())
        return {};
    const char first = m_input[0];
    // Checked before the state, so 'E' also resets a session that is still in its handshake.
    if (first == 'E') {
        used = 1;
        ++m_ends;
        m_state = State::Idle;
        return {};
    }
    switch (m_state) {
    case State::Idle: {
        const qsizetype at = m_input.indexOf(Connect);
        if (at < 0) {
            // Keep only what could still become the start of a connect frame.
            used = qMax<qsizetype>(0, m_input.size() - (Connect.size() - 1));
            return {};
        }
        used = at + Connect.size();
        m_state = State::AwaitContinue;
        m_blocks = 0;
        if (m_faults.garbage)
            return QByteArrayLiteral("\x15\xAA\x55");
        return QByteArray(1, Acknowledge);
    }
    case State::AwaitContinue: {
        used = 1;
        if (first != 0x02)
            return {};
        m_state = State::AwaitAcknowledge;
        QByteArray identification = QByteArrayLiteral("P3207");
        identification.append(char(m_bandCode));
        identification.append(QByteArray(4, char(0)));
        // The identification is 10 bytes: "P3207", the band code and four zeros. The default
        // length of 8 keeps two of the zeros.
        return identification.left(m_faults.identificationBytes);
    }
    case State::AwaitAcknowledge:
        used = 1;
        if (first != Acknowledge)
            return {};
        m_state = State::Blocks;
        return QByteArray(1, Acknowledge);
    case State::Blocks:
        break;
    }

    // Tested before this frame is counted. Example: with stallAfterBlocks 2, blocks one and two
    // are answered; at the third, m_blocks is already 2, so it and every acknowledge after it go
    // unanswered.
    const bool stalled = m_faults.stallAfterBlocks >= 0 && m_blocks >= m_faults.stallAfterBlocks;
    if (first == Acknowledge) {
        used = 1;
        if (stalled)
            return {};
        return m_faults.doubleAcknowledge ? QByteArray(2, Acknowledge) : QByteArray(1, Acknowledge);
    }
    if (first == 'R') {
        if (m_input.size() < 4)
            return {};
        used = 4;
        // The address is big-endian in bytes 1 and 2 of the 4-byte frame.
        const int address = (quint8(m_input[1]) << 8) | quint8(m_input[2]);
        ++m_blocks;
        if (stalled)
            return {};
        // A wrong echo names an address 0x40 higher, but the data still comes from the requested
        // address.
        const int echo = m_faults.wrongAddressEcho ? address + 0x40 : address;
        QByteArray reply("W");
        reply.append(char(echo >> 8)).append(char(echo & 0xFF)).append(char(0x40));
        return reply + readBlock(address);
    }
    if (first == 'W') {
        if (m_input.size() < 20)
            return {};
        used = 20;
        const int address = (quint8(m_input[1]) << 8) | quint8(m_input[2]);
        ++m_blocks;
        if (stalled)
            return {};
        // The 16 data bytes start at index 4. Bytes outside memory are dropped, yet the block is
        // still recorded and acknowledged.
        for (int i = 0; i < 16; ++i) {
            const int offset = address - FirstAddress + i;
            if (offset >= 0 && offset < MemoryBytes)
                m_memory[offset] = m_input[4 + i];
        }
        m_writtenBlocks.append(address);
        return QByteArray(1, Acknowledge);
    }
    // A stray byte is dropped one at a time, so a frame starting at the next byte is still
    // recognised.
    used = 1; // a byte that starts no frame
    return {};
}
