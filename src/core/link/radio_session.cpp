#include "radio_session.h"

#include "serial_port.h"

#include "app/program.h"
#include "image/radio_settings.h"
#include "lang/language.h"
#include "lang/user_interaction.h"

RadioSession::RadioSession(Program &program, SerialPort &port, Watchdog &watchdog, QObject *parent)
    : QObject(parent), m_program(program), m_port(port), m_engine(port, watchdog, *this)
{
    connect(&port, &SerialPort::bytesReceived, this,
            [this](const QByteArray &bytes) { m_engine.onBytesReceived(bytes); });
    connect(&port, &SerialPort::breakReceived, this, [this] { m_engine.onBreak(); });
    m_blinkTimer.setInterval(SessionDisplay::BlinkIntervalMs);
    connect(&m_blinkTimer, &QTimer::timeout, this, &RadioSession::blinkTick);
    connect(&m_display, &SessionDisplay::changed, this, [this] {
        if (m_display.blinking() != m_blinkTimer.isActive()) {
            if (m_display.blinking())
                m_blinkTimer.start();
            else
                m_blinkTimer.stop();
        }
    });
}

bool RadioSession::readCommand()
{
    return startSession(ProtocolEngine::Direction::Read);
}

bool RadioSession::writeCommand()
{
    return startSession(ProtocolEngine::Direction::Write);
}

bool RadioSession::startSession(ProtocolEngine::Direction direction)
{
    ProgramState &state = m_program.state();
    if (isBusy())
        return false;
    if (!m_port.isOpen()) {
        QString text =
            localized(state.LanguageMode,
                      QStringLiteral("通信端口未打开，请先选择菜单“通信端口”打开其串口！"),
                      QStringLiteral("Communication port not open, please first selection menu "
                                     "'communication port' to open its serial ports!"));
        // The menu alone does not help when no port can be opened: say why.
        if (const QString problem = m_portProblem ? m_portProblem(state.LanguageMode) : QString();
            !problem.isEmpty())
            text += QStringLiteral("\n\n") + problem;
        m_program.ui().ShowMessage(text, MessageStyle::OkOnly | MessageStyle::IconInformation,
                                   QString());
        return false;
    }
    state.band.BandChangeSilent = true;
    m_replacedByWrite.clear();
    m_display.sessionStarted(localized(state.LanguageMode, QStringLiteral("正在通信,请稍后……"),
                                       QStringLiteral("Is communication, please later……")));
    m_engine.start(direction);
    return true;
}

bool RadioSession::mayClose()
{
    if (!isBusy())
        return true;
    // Ending in the middle of a write leaves blocks of the old and the new programming in the
    // radio, and a read cut short leaves the table half filled.
    const int language = m_program.state().LanguageMode;
    const QString text = localized(
        language,
        QStringLiteral("正在与对讲机通信。现在退出，对讲机可能只被写入一部分数据。确定退出吗？"),
        QStringLiteral("Communication with the radio is in progress. If you quit now, the radio "
                       "may be left half-programmed. Quit anyway?"));
    const QString title =
        localized(language, QStringLiteral("注意！"), QStringLiteral("Attention!"));
    const int style =
        MessageStyle::YesNo | MessageStyle::IconExclamation | MessageStyle::DefaultButton2;
    return m_program.ui().ShowMessage(text, style, title) == MessageButton::Yes;
}

MemoryImage RadioSession::encodeImage()
{
    return m_program.encode();
}

void RadioSession::decodeImage(const MemoryImage &image)
{
    m_program.decode(image);
    m_replacedByWrite = RadioSettings::replacedByWrite(image, m_program.encode());
}

int RadioSession::selectedBand() const
{
    return m_program.state().band.Band;
}

bool RadioSession::calibrationUnlocked() const
{
    return m_program.state().CalibrationUnlocked;
}

int &RadioSession::radioBand()
{
    return m_program.state().RadioBand;
}

void RadioSession::blockPhaseBegins()
{
    m_display.blockPhaseBegins();
}

void RadioSession::progressStep()
{
    m_display.progressStep(m_engine.direction() == ProtocolEngine::Direction::Read);
}

bool RadioSession::bandQuestion()
{
    // This question and the watchdog message exist in Chinese and English only.
    const QString text = m_program.state().LanguageMode == Language::Simplified
                             ? QStringLiteral("频段不符，是否继续？")
                             : QStringLiteral("Frequency band with discrepancies, do you wish "
                                              "to continue?");
    if (m_program.ui().ShowMessage(text, MessageStyle::YesNo | MessageStyle::IconInformation,
                                   QString()) != MessageButton::No)
        return true;
    m_display.finished(text);
    emit ended(Outcome::BandDeclined);
    return false;
}

void RadioSession::readComplete()
{
    ProgramState &state = m_program.state();
    QString notice;
    if (!m_replacedByWrite.isEmpty()) {
        const QString names = m_replacedByWrite.join(QStringLiteral(", "));
        notice =
            localized(state.LanguageMode,
                      QStringLiteral("对讲机中以下设置超出本软件的范围，写频时将被替换：") + names,
                      QStringLiteral("The radio holds values outside the program's range; a "
                                     "write replaces them: ") +
                          names);
    }
    m_display.finished(localized(state.LanguageMode, QStringLiteral("读频成功！"),
                                 QStringLiteral("Read frequency success!")),
                       notice);
    state.band.PreviousBand = state.RadioBand;
    m_program.mainWindow().selectBand(state.RadioBand);
    emit readFinished();
    emit ended(Outcome::ReadDone);
}

void RadioSession::writeComplete()
{
    m_display.finished(localized(m_program.state().LanguageMode, QStringLiteral("写频成功！"),
                                 QStringLiteral("Write frequency success!")));
    emit ended(Outcome::WriteDone);
}

void RadioSession::watchdogExpired()
{
    m_display.watchdogExpired();
    const QString text =
        m_program.state().LanguageMode == Language::Simplified
            ? QStringLiteral("通信出错，请检查对讲机型号、故障、连线及计算机串口的选择！")
            : QStringLiteral("Communication error, please check the intercom model, fault, "
                             "attachment and computer serial choice!");
    m_program.ui().ShowMessage(text, MessageStyle::OkOnly | MessageStyle::IconStop, QString());
    m_display.commandsBack();
    emit ended(Outcome::Failed);
}
