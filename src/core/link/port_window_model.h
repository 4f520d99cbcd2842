#pragma once

#include "connection_check.h"
#include "serial_port.h"

#include "lang/captions.h"

#include <QObject>
#include <array>
#include <functional>

struct ProgramState;
class UserInteraction;

/// The rules of the port window `FormCOM`: the scan of COM1..COM20 when the window loads, the
/// opening of the remembered or the first free port, and the user's choice of another port.
class PortWindowModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Ports = 20;

    /// `sessionRunning` tells whether a radio session uses the port now.
    PortWindowModel(ProgramState &state, SerialPort &port, UserInteraction &ui,
                    std::function<bool()> sessionRunning, QObject *parent = nullptr);

    /// The scan, once per run: every port is tried; those that open are offered. Then the
    /// remembered port is opened, or the first free one, and its button is marked.
    void scan();
    /// The user clicks option button `index` (0..19). Refused with a message, returning false,
    /// while a session runs: changing the port then would break the session.
    bool click(int index);
    /// Closes the port (the program is ending).
    void closePort() { m_port.close(); }

    bool enabled(int index) const { return m_enabled[size_t(index)]; }
    /// The option button marked, or -1.
    int marked() const { return m_marked; }
    /// The device of each button and, for a disabled one, why it cannot be used.
    QString tooltip(int index, int languageMode) const;
    /// The device of each button as the window shows it under the button ("ttyUSB0"), empty
    /// where there is none.
    QString deviceLabel(int index) const;
    /// Why no port can be used, with what to do about it; empty while one can.
    QString problem(int languageMode) const;

    /// Checks the connection of the marked port: the system's findings on its device and
    /// whether a radio answers there; of every port's device when none is marked. Refused
    /// with a message, returning false, while a session runs (the check would break it), and
    /// returning false while a check runs. The radio's answer comes later, on the event loop.
    bool checkConnection();
    ConnectionCheck &connectionCheck() { return m_check; }
    const ConnectionCheck &connectionCheck() const { return m_check; }
    /// What the last check was of ("COM3 (/dev/ttyUSB0)"), in a language.
    QString checkSubject(int languageMode) const;
    /// Where the last check stands: asking the radio, or how many problems it found.
    QString checkStatus(int languageMode) const;

    /// The texts of the window's own controls, in any language.
    static QList<Caption> captions(int languageMode);
    /// The texts of the check's window `frmCheck`, in any language.
    static QList<Caption> checkCaptions(int languageMode);

signals:
    void changed();

private:
    void openCurrent();

    ProgramState &m_state;
    SerialPort &m_port;
    UserInteraction &m_ui;
    std::function<bool()> m_sessionRunning;
    ConnectionCheck m_check;
    int m_checked = 0;
    std::array<bool, Ports> m_enabled{};
    std::array<SerialPort::Failure, Ports> m_failures{};
    int m_marked = -1;
};
