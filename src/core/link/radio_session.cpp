/*
 * Carries out the read, write and compare commands by acting as the `ProtocolEngine`'s host. A
 * command runs as one or more walks, and each walk is one engine session. A plain read or write is
 * a single walk. A guarded write is a backup read, a confirmation when the write would change what
 * the radio holds, the write of an image encoded once at the start, and a read-back that must
 * match it. Compare reads the radio and shows how it differs from the table. A walk's completion
 * callback comes before the engine sends its end byte, so any follow-up step is queued on the
 * event loop. Every command ends in `finish` or `failWith`, which keep the session trace and emit
 * `ended`.
 */
#include "radio_session.h"

#include "serial_port.h"

#include "app/program.h"
#include "image/radio_settings.h"
#include "lang/language.h"
#include "lang/traditional.h"
#include "lang/user_interaction.h"
#include "state/band_settings.h"

#include <QFileInfo>
#include <QMetaEnum>
#include <QTimer>

namespace {

// Traditional Chinese is shown as the Simplified texts converted.
QStringList converted(QStringList texts, int languageMode)
{
    // Any other language mode returns the texts unchanged.
    if (languageMode == Language::Traditional)
        for (QString &text : texts)
            text = ToTraditional(text);
    return texts;
}

} // namespace

// The port's bytes and breaks go straight to the engine. The blink timer is started or stopped
// only when the display's blinking state differs from the timer's, so repeated `changed` signals
// do not restart its interval.
RadioSession::RadioSession(Program &program, SerialPort &port, Watchdog &watchdog, QObject *parent)
    : QObject(parent), m_program(program), m_port(port), m_engine(port, watchdog, *this)
{
    connect(&port, &SerialPort::bytesReceived, this,
            [this](const QByteArray &bytes) { m_engine.onBytesReceived(bytes); });
    connect(&port, &SerialPort::breakReceived, this, [this] { m_engine.onBreak(); });
    m_engine.setTrace(&m_trace);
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
    return startSession(Step::Read);
}

bool RadioSession::writeCommand()
{
    // A guarded write begins by reading the radio; the write itself comes later, from
    // `afterBackup`.
    return startSession(m_guarded ? Step::BackupRead : Step::Write);
}

bool RadioSession::compareCommand()
{
    return startSession(Step::CompareRead);
}

bool RadioSession::startSession(Step step)
{
    ProgramState &state = m_program.state();
    // A second command while one runs is refused silently.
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
    // Captured once, so the write and its comparisons use the same calibration scope even if the
    // state changes during the command.
    m_calibration = state.CalibrationUnlocked;
    m_radioImage.clear();
    m_backupPath.clear();
    m_differences.clear();
    m_tracePath.clear();
    // A guarded write writes exactly the image it compared with the radio's.
    m_pendingImage = step == Step::BackupRead ? m_program.encode() : MemoryImage();
    m_started = QDateTime::currentDateTime();
    // Indexed by the step's value, so these names must follow the order of `Step`'s values.
    static const char *const commands[] = {"read", "write", "write (backed up and verified)",
                                           "write", "compare"};
    const QString device = m_port.deviceName(m_port.number());
    // The device is shown only when it adds something. For port 3 on "/dev/ttyUSB0" this gives
    // "read, port COM3 (/dev/ttyUSB0)"; a device named "COM3" gives "read, port COM3".
    m_trace.begin(
        QStringLiteral("%1, port COM%2%3")
            .arg(QLatin1String(commands[int(step)]))
            .arg(m_port.number())
            .arg(device.isEmpty() || device == QStringLiteral("COM%1").arg(m_port.number())
                     ? QString()
                     : QStringLiteral(" (%1)").arg(device)));
    beginWalk(step);
    return true;
}

void RadioSession::beginWalk(Step step)
{
    m_step = step;
    const int language = m_program.state().LanguageMode;
    switch (step) {
    case Step::BackupRead:
        m_trace.note(QStringLiteral("reading the radio for a backup"));
        m_display.setRunningText(localized(language, QStringLiteral("正在备份对讲机数据……"),
                                           QStringLiteral("Backing up the radio……")));
        break;
    case Step::VerifyRead:
        m_trace.note(QStringLiteral("reading the radio back to verify the write"));
        m_display.setRunningText(localized(language, QStringLiteral("正在读回校验……"),
                                           QStringLiteral("Reading back to verify……")));
        break;
    case Step::Write:
        if (!m_pendingImage.isEmpty()) {
            m_trace.note(QStringLiteral("writing"));
            m_display.setRunningText(localized(language, QStringLiteral("正在通信,请稍后……"),
                                               QStringLiteral("Is communication, please later……")));
        }
        break;
    case Step::Read:
    case Step::CompareRead:
        break;
    }
    // Every step but Write reads the radio. A plain write keeps the text set by `sessionStarted`,
    // since its pending image is empty.
    m_engine.start(step == Step::Write ? ProtocolEngine::Direction::Write
                                       : ProtocolEngine::Direction::Read);
}

ImageComparison::Scope RadioSession::scope() const
{
    // The comparison covers the calibration block only when this command may write it.
    return m_calibration ? ImageComparison::Scope::WriteWalkWithCalibration
                         : ImageComparison::Scope::WriteWalk;
}

QString RadioSession::linkText(const QString &simplified, const QString &english) const
{
    // The link's own messages exist in Chinese and English only; what is added to them follows.
    return m_program.state().LanguageMode == Language::Simplified ? simplified : english;
}

QString RadioSession::traceLine() const
{
    // Empty until `keepTrace` has saved a trace for this command.
    if (m_tracePath.isEmpty())
        return {};
    return QStringLiteral("\n\n") +
           linkText(QStringLiteral("通信记录：%1"), QStringLiteral("The session's trace: %1"))
               .arg(m_tracePath);
}

void RadioSession::afterBackup()
{
    ProgramState &state = m_program.state();
    // The backup is made before anything is written; if it cannot be kept, the command ends
    // without writing.
    const BackupFolder::Kept kept =
        BackupFolder(m_folders.backups).keep(m_radioImage, m_started, bandText(state.RadioBand));
    if (kept.path.isEmpty()) {
        m_trace.note(QStringLiteral("no backup: %1").arg(FileAccess::englishReason(kept.failure)));
        failWith(
            Outcome::Failed,
            linkText(QStringLiteral("无法在 %1 保存对讲机原有数据的备份（%2），未写入任何数据。"
                                    "如要不备份直接写频，请取消“编程”菜单中的“备份并校验写频”（命令"
                                    "行：kp7z-cli write --plain）。"),
                     QStringLiteral("Cannot keep a backup of what the radio holds in %1 (%2); "
                                    "nothing was written. To write without a backup, switch "
                                    "off \"Back up and verify writes\" in the programming "
                                    "menu (kp7z-cli write --plain)."))
                .arg(m_folders.backups, FileAccess::englishReason(kept.failure)));
        return;
    }
    m_backupPath = kept.path;
    m_trace.note(QStringLiteral("backup kept in %1").arg(m_backupPath));
    // Differences run from the radio's image to the image about to be written. The user is asked
    // only when `losesSomething` finds a change that matters; otherwise the write goes ahead
    // without a question.
    m_differences = ImageComparison::compare(m_radioImage, m_pendingImage, scope());
    if (ImageComparison::losesSomething(m_differences)) {
        const int language = state.LanguageMode;
        const ImageComparison::Table table = ImageComparison::table(m_differences, language);
        const QString text =
            localized(
                language,
                QStringLiteral(
                    "写频将改变对讲机中的以下内容。对讲机原有数据已备份到：\n%1\n\n是否继续写频？"),
                QStringLiteral("This write changes what the radio holds, as listed below. What it "
                               "holds now is backed up in:\n%1\n\nWrite anyway?"))
                .arg(m_backupPath);
        const int answer = m_program.ui().ShowTable(
            text, converted(table.headings, language),
            [&table, language] {
                QList<QStringList> rows;
                for (const QStringList &row : table.rows)
                    rows.append(converted(row, language));
                return rows;
            }(),
            MessageStyle::YesNo | MessageStyle::IconExclamation | MessageStyle::DefaultButton2,
            localized(language, QStringLiteral("写频前确认"), QStringLiteral("Before writing")));
        // Any answer other than Yes, including closing the dialog, keeps the radio unchanged.
        if (answer != MessageButton::Yes) {
            m_trace.note(QStringLiteral("the user kept the radio as it was"));
            m_display.finished(
                localized(language, QStringLiteral("已取消写频，对讲机未改变。"),
                          QStringLiteral("Write cancelled: the radio is unchanged.")));
            finish(Outcome::WriteDeclined);
            return;
        }
    }
    beginWalk(Step::Write);
}

void RadioSession::afterVerify()
{
    // The read-back must match the written image within the same scope. The address is shown as
    // four lowercase hex digits: 448 becomes "01c0".
    const int first = ImageComparison::firstDifference(m_pendingImage, m_radioImage, scope());
    if (first >= 0) {
        m_trace.note(
            QStringLiteral("read back differs at 0x%1").arg(first, 4, 16, QLatin1Char('0')));
        failWith(
            Outcome::Unverified,
            linkText(QStringLiteral("写频失败：写频后读回的数据与写入的不符（地址 0x%1）。"
                                    "对讲机原有数据的备份：\n%2\n打开此文件并写频即可恢复对讲机。"),
                     QStringLiteral("The write failed: what the radio gives back differs from "
                                    "what was written (at address 0x%1). What the radio held "
                                    "before is backed up in\n%2\nOpen it and write it to "
                                    "restore the radio."))
                .arg(first, 4, 16, QLatin1Char('0'))
                .arg(m_backupPath));
        return;
    }
    m_trace.note(QStringLiteral("verified"));
    const int language = m_program.state().LanguageMode;
    m_display.finished(localized(language, QStringLiteral("写频成功！"),
                                 QStringLiteral("Write frequency success!")),
                       localized(language, QStringLiteral("已读回校验。写频前的备份：%1"),
                                 QStringLiteral("Verified by reading back. Backup of the radio "
                                                "before the write: %1"))
                           .arg(QFileInfo(m_backupPath).fileName()));
    // Only a verified write marks the table as matching the radio; a failed verification leaves it
    // marked modified.
    m_program.markUnmodified();
    finish(Outcome::WriteDone);
}

void RadioSession::afterCompare()
{
    const int language = m_program.state().LanguageMode;
    // Compared with a fresh encoding of the table, because no pending image exists for a compare.
    m_differences = ImageComparison::compare(m_radioImage, m_program.encode(), scope());
    m_display.finished(
        localized(language, QStringLiteral("比较完成！"), QStringLiteral("Comparison done!")));
    const int style = MessageStyle::OkOnly | MessageStyle::IconInformation;
    const QString title = localized(language, QStringLiteral("与对讲机比较"),
                                    QStringLiteral("Compare with the radio"));
    if (!m_showComparison) {
        // The caller shows the result itself.
    } else if (m_differences.isEmpty()) {
        m_program.ui().ShowMessage(
            localized(language, QStringLiteral("对讲机中的数据与信道表相同。"),
                      QStringLiteral("The radio holds what the table holds.")),
            style, title);
    } else {
        const ImageComparison::Table table = ImageComparison::table(m_differences, language);
        QList<QStringList> rows;
        for (const QStringList &row : table.rows)
            rows.append(converted(row, language));
        m_program.ui().ShowTable(
            localized(language,
                      QStringLiteral("对讲机中的数据与信道表有以下不同（“原值”为对讲机中的，"
                                     "“新值”为写频将写入的）："),
                      QStringLiteral("The radio differs from the table as listed (\"Before\" is "
                                     "what the radio holds, \"After\" what a write would put "
                                     "there):")),
            converted(table.headings, language), rows, style, title);
    }
    finish(Outcome::CompareDone);
}

void RadioSession::failWith(Outcome outcome, const QString &text)
{
    // The display takes its failure state for every failure, not only for timeouts.
    m_display.watchdogExpired();
    // The trace is kept before the message so that `traceLine` can name its file.
    keepTrace(outcome);
    m_program.ui().ShowMessage(text + traceLine(), MessageStyle::OkOnly | MessageStyle::IconStop,
                               QString());
    m_display.commandsBack();
    emit ended(outcome);
}

void RadioSession::keepTrace(Outcome outcome)
{
    m_trace.note(QStringLiteral("outcome: %1")
                     .arg(QLatin1String(QMetaEnum::fromType<Outcome>().valueToKey(int(outcome)))));
    // An empty path means nothing was saved, and the deferred rewrite below is skipped.
    m_tracePath = m_trace.saveIn(m_folders.traces, m_started);
    // The end byte follows the outcome at once: the kept trace gets it too.
    QTimer::singleShot(0, this, [this] {
        if (!m_tracePath.isEmpty())
            m_trace.saveTo(m_tracePath, nullptr);
    });
}

void RadioSession::finish(Outcome outcome)
{
    keepTrace(outcome);
    emit ended(outcome);
}

bool RadioSession::mayClose()
{
    // No session is running, so closing cannot leave the radio half-programmed.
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
    // Only an explicit Yes allows closing; No is the default button.
    return m_program.ui().ShowMessage(text, style, title) == MessageButton::Yes;
}

MemoryImage RadioSession::encodeImage()
{
    // A guarded write sends the image it compared. A plain write encodes the table as it stands
    // when the radio identifies itself.
    return m_pendingImage.isEmpty() ? m_program.encode() : m_pendingImage;
}

void RadioSession::decodeImage(const MemoryImage &image)
{
    if (m_step != Step::Read) {
        // Backups, read-backs and comparisons leave the table alone.
        m_radioImage = image;
        return;
    }
    // Whatever the decode could not keep shows up when the table is encoded again, and those
    // setting names are reported after the read.
    m_program.decode(image);
    m_replacedByWrite = RadioSettings::replacedByWrite(image, m_program.encode());
}

int RadioSession::selectedBand() const
{
    return m_program.state().band.Band;
}

bool RadioSession::calibrationUnlocked() const
{
    return m_calibration;
}

int &RadioSession::radioBand()
{
    // A reference into the program state, so the band the engine stores survives into later
    // sessions.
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
    const QString text = linkText(QStringLiteral("频段不符，是否继续？"),
                                  QStringLiteral("Frequency band with discrepancies, do you wish "
                                                 "to continue?"));
    // Every answer other than No continues the write.
    if (m_program.ui().ShowMessage(text, MessageStyle::YesNo | MessageStyle::IconInformation,
                                   QString()) != MessageButton::No)
        return true;
    // The session ends here; the engine sends the end byte after this returns false, and
    // `keepTrace`'s deferred save records it.
    m_display.finished(text);
    finish(Outcome::BandDeclined);
    return false;
}

void RadioSession::readComplete()
{
    // The next walk of a command starts once the end byte of this one has gone.
    switch (m_step) {
    case Step::BackupRead:
        QTimer::singleShot(0, this, &RadioSession::afterBackup);
        return;
    case Step::VerifyRead:
        QTimer::singleShot(0, this, &RadioSession::afterVerify);
        return;
    case Step::CompareRead:
        QTimer::singleShot(0, this, &RadioSession::afterCompare);
        return;
    case Step::Read:
    case Step::Write:
        break;
    }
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
    // The radio's band becomes the selected one in the main window, and `PreviousBand` is set to
    // it first.
    state.band.PreviousBand = state.RadioBand;
    m_program.mainWindow().selectBand(state.RadioBand);
    emit readFinished();
    finish(Outcome::ReadDone);
}

void RadioSession::writeComplete()
{
    // A guarded write goes on to the read-back, after the end byte, on the next turn of the event
    // loop.
    if (!m_pendingImage.isEmpty()) {
        QTimer::singleShot(0, this, [this] { beginWalk(Step::VerifyRead); });
        return;
    }
    m_display.finished(localized(m_program.state().LanguageMode, QStringLiteral("写频成功！"),
                                 QStringLiteral("Write frequency success!")));
    m_program.markUnmodified();
    finish(Outcome::WriteDone);
}

void RadioSession::watchdogExpired()
{
    QString text =
        linkText(QStringLiteral("通信出错，请检查对讲机型号、故障、连线及计算机串口的选择！"),
                 QStringLiteral("Communication error, please check the intercom model, "
                                "fault, attachment and computer serial choice!"));
    // A timeout during the read-back leaves the write unverified rather than failed. The other
    // steps count as failed.
    Outcome outcome = Outcome::Failed;
    switch (m_step) {
    case Step::BackupRead:
        text += QStringLiteral("\n\n") +
                linkText(QStringLiteral("写频前读取对讲机失败，未写入任何数据。"),
                         QStringLiteral("The radio could not be read before the write: nothing "
                                        "was written."));
        break;
    case Step::Write:
        // Only a guarded write has a backup path, so a plain write that times out gets no recovery
        // hint.
        if (!m_backupPath.isEmpty())
            text += QStringLiteral("\n\n") +
                    linkText(QStringLiteral("对讲机可能只写入了一部分。写频前的数据已备份到：\n%1\n"
                                            "打开此文件并写频即可恢复对讲机。"),
                             QStringLiteral("The radio may be half-programmed. What it held "
                                            "before is backed up in\n%1\nOpen it and write it "
                                            "to restore the radio."))
                        .arg(m_backupPath);
        break;
    case Step::VerifyRead:
        outcome = Outcome::Unverified;
        text +=
            QStringLiteral("\n\n") +
            linkText(QStringLiteral("写频已完成，但读回校验失败：写入未经校验。写频前的备份：\n%1"),
                     QStringLiteral("The write went through, but reading it back failed: the "
                                    "write is not verified. Backup of the radio before the "
                                    "write:\n%1"))
                .arg(m_backupPath);
        break;
    case Step::Read:
    case Step::CompareRead:
        break;
    }
    failWith(outcome, text);
}
