#pragma once

#include <QByteArray>
#include <QList>

/// The radio's side of the programming protocol, for tests, the demo mode and the simulator on a
/// pseudo-terminal. It takes the bytes the program sends and answers as the radio does, with
/// scripted faults. It keeps no time of its own: whoever carries the bytes paces them.
class RadioSimulator
{
public:
    /// Radio addresses 0x0010..0x040F: the memory image, offset k at address k + 0x10.
    static constexpr int MemoryBytes = 1024;
    static constexpr int FirstAddress = 0x0010;

    /// What may go wrong, as a radio or a cable can.
    struct Faults
    {
        bool silent = false;            ///< never answers
        int identificationBytes = 8;    ///< 7 or 9 make it short or long
        bool wrongAddressEcho = false;  ///< read blocks echo another address
        bool garbage = false;           ///< answers the connect frame with noise
        bool doubleAcknowledge = false; ///< acknowledges a block twice ("0606")
        int stallAfterBlocks = -1;      ///< stops answering after this many blocks (-1 never)
        int replyDelayMs = 0;           ///< extra delay before each reply
    };

    RadioSimulator();

    /// Fills the memory from the bytes of a memory image (at most 1024); the rest stays 0xFF.
    void load(const QByteArray &image);
    /// The band code sent with the identification (0x33 for 400-500MHz).
    void setBandCode(int code) { m_bandCode = code; }
    void setFaults(const Faults &faults) { m_faults = faults; }
    const Faults &faults() const { return m_faults; }

    const QByteArray &memory() const { return m_memory; }
    /// Addresses of the blocks written in the last sessions, in order.
    const QList<int> &writtenBlocks() const { return m_writtenBlocks; }
    int endBytesReceived() const { return m_ends; }

    /// Takes bytes from the program; returns the reply, if a complete frame called for one.
    QByteArray receive(const QByteArray &bytes);

private:
    enum class State { Idle, AwaitContinue, AwaitAcknowledge, Blocks };
    QByteArray handleFrame(qsizetype &used);
    QByteArray readBlock(int address) const;

    QByteArray m_memory;
    QByteArray m_input;
    State m_state = State::Idle;
    Faults m_faults;
    int m_bandCode = 0x33;
    int m_blocks = 0;
    int m_ends = 0;
    QList<int> m_writtenBlocks;
};
