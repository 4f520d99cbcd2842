/*
 * Carries out the main window's commands against the Program: New, Open and Save decide through
 * message boxes whether the channel table may be replaced, then clear, decode or encode it and
 * rename the window. The band list and function lists write into the shared ProgramState and emit
 * bandChanged or functionSettingChanged only on a real change, which the Program turns into a
 * modification check. m_captionHeld holds back title updates while a command replaces the state,
 * so the title is shown once, by showFile, at the command's end.
 */
#include "main_window_model.h"

#include "program.h"

#include "image/channel_file.h"
#include "lang/captions.h"
#include "lang/language.h"
#include "lang/user_interaction.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// "The file cannot be saved: <reason>", or only the first part when the system's reason has no
// text in the user's language.
QString withReason(int language, const QString &simplified, const QString &english,
                   const FileAccess::Failure &failure)
{
    const QString reason = FileAccess::reasonText(failure, language);
    if (reason.isEmpty())
        return localized(language, simplified + QStringLiteral("。"), english + QLatin1Char('.'));
    return localized(language, simplified + QStringLiteral("："), english + QStringLiteral(": ")) +
           reason;
}

} // namespace

MainWindowModel::MainWindowModel(Program &program, TimeOfDay clock, QObject *parent)
    : QObject(parent), m_program(program), m_lock(std::move(clock))
{}

void MainWindowModel::startUp()
{
    for (int id = 0; id < FunctionSetting::Count; ++id)
        setFunctionSetting(id, DefaultFunctionSettings[size_t(id)]);
    // Band 0, selected without a question: it equals the remembered band.
    m_program.state().band.PreviousBand = 0;
    selectBand(0);
}

void MainWindowModel::showDecoded(int band, const FunctionSettings &functions)
{
    const ProgramState &state = m_program.state();
    // The image is already decoded into the state, so only differences from the values captured
    // before the decode are announced to the view.
    if (state.band.Band != band)
        emit bandChanged(state.band.Band);
    for (int id = 0; id < FunctionSetting::Count; ++id) {
        if (state.functions[size_t(id)] != functions[size_t(id)])
            emit functionSettingChanged(id, state.functions[size_t(id)]);
    }
}

QString MainWindowModel::caption() const
{
    // For example, with the file C:/data/a.dat and unsaved changes this gives
    // "*KP-7Z-C:\data\a.dat" on Windows.
    const QString title = m_file.isEmpty()
                              ? applicationTitle(m_program.state().LanguageMode)
                              : QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(m_file);
    return m_program.isModified() ? QLatin1Char('*') + title : title;
}

void MainWindowModel::showCaption()
{
    // While a command holds the title, a modifiedChanged arriving in its middle shows nothing;
    // showFile releases the hold.
    if (!m_captionHeld)
        emit windowCaptionChanged(caption());
}

void MainWindowModel::showFile(const QString &path)
{
    m_file = path;
    m_captionHeld = false;
    showCaption();
}

int MainWindowModel::askToSave()
{
    const QString text = localized(
        m_program.state().LanguageMode, QStringLiteral("信道表已修改但尚未保存。是否先保存？"),
        QStringLiteral("The channel table has changes that have not been saved. Save them first?"));
    return m_program.ui().ShowMessage(
        text, MessageStyle::YesNoCancel | MessageStyle::IconExclamation, QString());
}

bool MainWindowModel::offerToSave()
{
    if (!m_program.isModified())
        return true;
    const int answer = askToSave();
    if (answer == MessageButton::Yes)
        return saveCommand();
    // Cancel, or any answer other than Yes and No, stops the caller.
    return answer == MessageButton::No;
}

void MainWindowModel::newCommand()
{
    if (m_program.isModified()) {
        // The one question stands for the confirmation: whatever it lets through is given up.
        const int answer = askToSave();
        if (answer == MessageButton::Yes) {
            if (!saveCommand())
                return;
        } else if (answer != MessageButton::No) {
            return;
        }
    } else {
        const int language = m_program.state().LanguageMode;
        const QString text = localized(language, QStringLiteral("所有信道的数据将被清除！"),
                                       QStringLiteral("All channel data will be clear."));
        const QString title =
            language == Language::English ? QStringLiteral("Warnning") : QStringLiteral("警告");
        const int style =
            MessageStyle::OkCancel | MessageStyle::IconExclamation | MessageStyle::DefaultButton2;
        if (m_program.ui().ShowMessage(text, style, title) == MessageButton::Cancel)
            return;
    }
    // Held so that markUnmodified's modifiedChanged does not show the title before the file name
    // is dropped.
    m_captionHeld = true;
    m_program.state().channels.ClearGrid1();
    m_program.markUnmodified();
    // The table no longer holds what any file holds, so the title names none.
    showFile(QString());
}

QString MainWindowModel::applicationTitle(int languageMode)
{
    // Traditional Chinese shows the Simplified title, as the language switch leaves it.
    const int table = languageMode == Language::English ? 1 : 0;
    // Gives the first window-title entry of the caption table, or the empty text when the table
    // has none.
    for (const Caption &caption : form1Captions(table)) {
        if (caption.kind == Caption::WindowTitle)
            return caption.text;
    }
    return {};
}

void MainWindowModel::openCommand()
{
    if (!offerToSave())
        return;
    // Set before the dialog so that the band a decoded file brings is taken without the
    // clear-channels question; a cancelled dialog leaves it set.
    m_program.state().band.BandChangeSilent = true;
    const QString path = m_program.ui().askOpenFileName(ChannelFile::dialogFilter());
    if (path.isEmpty())
        return;
    openFile(path);
}

bool MainWindowModel::openFile(const QString &path)
{
    // Set again here because openFile is also called directly, without openCommand.
    m_program.state().band.BandChangeSilent = true;
    const int language = m_program.state().LanguageMode;
    const ChannelFile::ReadResult file = ChannelFile::read(path);
    if (file.status == ChannelFile::ReadResult::Unreadable) {
        m_program.ui().ShowMessage(withReason(language, QStringLiteral("无法读取文件"),
                                              QStringLiteral("The file cannot be read"),
                                              file.failure),
                                   MessageStyle::OkOnly | MessageStyle::IconStop, QString());
        return false;
    }
    // The hold keeps the decode's markUnmodified from showing the title; it is released on
    // failure, where no showFile follows, and by showFile on success.
    m_captionHeld = true;
    if (file.status == ChannelFile::ReadResult::WrongType || !m_program.decode(file.image)) {
        m_captionHeld = false;
        m_program.ui().ShowMessage(localized(language, QStringLiteral("文件类型不对，无法打开。"),
                                             QStringLiteral("Document type not to open.")),
                                   MessageStyle::OkOnly, QString());
        return false;
    }
    showFile(path);
    return true;
}

bool MainWindowModel::saveCommand()
{
    const int language = m_program.state().LanguageMode;
    QString path;
    // Answering No to the overwrite question asks for a name again; any other answer replaces the
    // file.
    for (;;) {
        path = m_program.ui().askSaveFileName(ChannelFile::dialogFilter());
        if (path.isEmpty())
            return false;
        if (!QFileInfo::exists(path))
            break;
        const QString question =
            localized(language, QStringLiteral("该文件已存在，是否覆盖？"),
                      QStringLiteral("This file already exists, whether to cover?"));
        if (m_program.ui().ShowMessage(question, MessageStyle::YesNo | MessageStyle::IconQuestion,
                                       QString()) != MessageButton::No)
            break;
    }
    // A failure that tests true means nothing was written; the saved image and the title are left
    // as they were.
    if (const FileAccess::Failure failure = ChannelFile::write(path, m_program.encode())) {
        m_program.ui().ShowMessage(withReason(language, QStringLiteral("无法保存文件"),
                                              QStringLiteral("The file cannot be saved"), failure),
                                   MessageStyle::OkOnly | MessageStyle::IconStop, QString());
        return false;
    }
    // markUnmodified would emit modifiedChanged and show the title with the old file name, so the
    // title waits until showFile names the new one.
    m_captionHeld = true;
    m_program.markUnmodified();
    showFile(path);
    return true;
}

void MainWindowModel::bandDropDown()
{
    m_program.state().band.PreviousBand = m_program.state().band.Band;
    m_program.state().band.BandChangeSilent = false;
}

void MainWindowModel::selectBand(int position)
{
    // Positions outside the band list are ignored.
    if (position < 0 || position >= BandCount)
        return;
    BandSelection &band = m_program.state().band;
    if (band.Band != position) {
        band.Band = position;
        emit bandChanged(position);
    }
    // The limits are refreshed on every valid call, silent or not, so they follow the band just
    // set.
    const BandLimits limits = bandLimits(bandText(position));
    band.BandLow = limits.low;
    band.BandHigh = limits.high;
    // Silence lasts until bandDropDown clears it; a silent change neither asks nor clears
    // channels.
    if (band.BandChangeSilent)
        return;
    // Picking the band that was in force when the list opened changes nothing, so it is taken
    // without asking and further changes are silent.
    if (position == band.PreviousBand) {
        band.BandChangeSilent = true;
        return;
    }
    const int language = m_program.state().LanguageMode;
    const QString text =
        localized(language, QStringLiteral("改变频段将清除频道列表，确定吗？"),
                  QStringLiteral("Change frequency channel list will remove, sure?"));
    const QString title =
        localized(language, QStringLiteral("注意！"), QStringLiteral("Attention!"));
    const int style = MessageStyle::OkCancel | MessageStyle::IconQuestion |
                      MessageStyle::DefaultButton2 | MessageStyle::SystemModal;
    // For example, with band 0 in force and band 2 picked, OK clears the channels; Cancel calls
    // selectBand(0), which restores band 0, its limits and the view, and returns early because it
    // is silent.
    if (m_program.ui().ShowMessage(text, style, title) == MessageButton::Ok) {
        m_program.state().channels.ClearGrid();
    } else {
        band.BandChangeSilent = true;
        selectBand(band.PreviousBand);
    }
    // After an answer, further changes stay silent until the list is opened again.
    band.BandChangeSilent = true;
}

void MainWindowModel::chooseBand(int position)
{
    // Silence belongs to changes the program makes (start-up, a file, a radio); a band the user
    // sets without the question would leave channels outside it.
    bandDropDown();
    selectBand(position);
}

void MainWindowModel::setFunctionSetting(int id, int position)
{
    // Ids outside the function setting table are ignored, and only a real change is stored and
    // announced.
    if (id < 0 || id >= FunctionSetting::Count)
        return;
    int &setting = m_program.state().functions[size_t(id)];
    if (setting == position)
        return;
    setting = position;
    emit functionSettingChanged(id, position);
}
