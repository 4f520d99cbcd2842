#include "main_window_model.h"

#include "lang/captions.h"
#include "lang/language.h"
#include "lang/user_interaction.h"
#include "parameter_file.h"

#include "image/channel_file.h"
#include "image/decoder.h"
#include "image/encoder.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

MainWindowModel::MainWindowModel(ProgramState &state, UserInteraction &ui, TimeOfDay clock,
                                 QObject *parent)
    : QObject(parent), m_state(state), m_ui(ui), m_lock(std::move(clock)), m_editing(state, ui),
      m_dialogs(state.channels, ui)
{
    connect(&m_lock, &CalibrationLock::locked, this, [this] {
        m_state.CalibrationUnlocked = false;
        m_dialogs.calibration.slidersEnabled = false;
        emit m_dialogs.calibration.changed();
    });
}

void MainWindowModel::startUp(const ParameterFile &parameters)
{
    const ParameterValues values = parameters.read();
    startUp(values.port, values.language);
}

void MainWindowModel::startUp(int port, int languageMode)
{
    m_state.CurrentPort = port;
    m_state.LanguageMode = languageMode;
    for (int id = 0; id < FunctionSetting::Count; ++id)
        setFunctionSetting(id, DefaultFunctionSettings[size_t(id)]);
    // Band 0, selected without a question: it equals the remembered band.
    m_state.band.PreviousBand = 0;
    selectBand(0);
    // The auxiliary windows are created with the language; their controls start from the stores.
    m_dialogs.loadFrom(m_state.stores, m_state.CalibrationUnlocked);
}

void MainWindowModel::applyStartupLanguage()
{
    if (m_state.LanguageMode == Language::Traditional) {
        mnuChinese();
        mnuChineseF();
    } else {
        setCaptions(m_state.LanguageMode);
    }
}

void MainWindowModel::shutDown(const ParameterFile &parameters)
{
    parameters.write({m_state.CurrentPort, m_state.LanguageMode});
}

void MainWindowModel::newCommand()
{
    const int language = m_state.LanguageMode;
    const QString text = localized(language, QStringLiteral("所有信道的数据将被清除！"),
                                   QStringLiteral("All channel data will be clear."));
    const QString title =
        language == Language::English ? QStringLiteral("Warnning") : QStringLiteral("警告");
    const int style =
        MessageStyle::OkCancel | MessageStyle::IconExclamation | MessageStyle::DefaultButton2;
    if (m_ui.ShowMessage(text, style, title) == MessageButton::Cancel)
        return;
    m_state.channels.ClearGrid1();
}

void MainWindowModel::openCommand()
{
    m_state.band.BandChangeSilent = true;
    const QString path = m_ui.askOpenFileName(ChannelFile::dialogFilter());
    if (path.isEmpty())
        return;
    const int language = m_state.LanguageMode;
    const ChannelFile::ReadResult file = ChannelFile::read(path);
    if (file.status == ChannelFile::ReadResult::Unreadable) {
        m_ui.ShowMessage(localized(language, QStringLiteral("无法读取文件：") + file.error,
                                   QStringLiteral("The file cannot be read: ") + file.error),
                         MessageStyle::OkOnly | MessageStyle::IconStop, QString());
        return;
    }
    if (file.status == ChannelFile::ReadResult::WrongType ||
        !DecodeMemoryImage(file.image, *this)) {
        m_ui.ShowMessage(localized(language, QStringLiteral("文件类型不对，无法打开。"),
                                   QStringLiteral("Document type not to open.")),
                         MessageStyle::OkOnly, QString());
    }
}

void MainWindowModel::saveCommand()
{
    const int language = m_state.LanguageMode;
    QString path;
    for (;;) {
        path = m_ui.askSaveFileName(ChannelFile::dialogFilter());
        if (path.isEmpty())
            return;
        if (!QFileInfo::exists(path))
            break;
        const QString question =
            localized(language, QStringLiteral("该文件已存在，是否覆盖？"),
                      QStringLiteral("This file already exists, whether to cover?"));
        if (m_ui.ShowMessage(question, MessageStyle::YesNo | MessageStyle::IconQuestion,
                             QString()) != MessageButton::No)
            break;
    }
    QString error;
    if (!ChannelFile::write(path, EncodeMemoryImage(m_state), &error)) {
        m_ui.ShowMessage(localized(language, QStringLiteral("无法保存文件：") + error,
                                   QStringLiteral("The file cannot be saved: ") + error),
                         MessageStyle::OkOnly | MessageStyle::IconStop, QString());
        return;
    }
    emit windowCaptionChanged(QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(path));
}

void MainWindowModel::bandDropDown()
{
    m_state.band.PreviousBand = m_state.band.Band;
    m_state.band.BandChangeSilent = false;
}

void MainWindowModel::selectBand(int position)
{
    if (position < 0 || position >= BandCount)
        return;
    BandSelection &band = m_state.band;
    if (band.Band != position) {
        band.Band = position;
        emit bandChanged(position);
    }
    const BandLimits limits = bandLimits(bandText(position));
    band.BandLow = limits.low;
    band.BandHigh = limits.high;
    if (band.BandChangeSilent)
        return;
    if (position == band.PreviousBand) {
        band.BandChangeSilent = true;
        return;
    }
    const int language = m_state.LanguageMode;
    const QString text =
        localized(language, QStringLiteral("改变频段将清除频道列表，确定吗？"),
                  QStringLiteral("Change frequency channel list will remove, sure?"));
    const QString title =
        localized(language, QStringLiteral("注意！"), QStringLiteral("Attention!"));
    const int style = MessageStyle::OkCancel | MessageStyle::IconQuestion |
                      MessageStyle::DefaultButton2 | MessageStyle::SystemModal;
    if (m_ui.ShowMessage(text, style, title) == MessageButton::Ok) {
        m_state.channels.ClearGrid();
    } else {
        band.BandChangeSilent = true;
        selectBand(band.PreviousBand);
    }
    band.BandChangeSilent = true;
}

void MainWindowModel::setFunctionSetting(int id, int position)
{
    if (id < 0 || id >= FunctionSetting::Count)
        return;
    int &setting = m_state.functions[size_t(id)];
    if (setting == position)
        return;
    setting = position;
    emit functionSettingChanged(id, position);
}

void MainWindowModel::setCaptions(int languageMode)
{
    emit captionsRequested(languageMode);
}

void MainWindowModel::mnuChinese()
{
    if (m_state.LanguageMode == Language::Simplified)
        return;
    m_state.LanguageMode = Language::Simplified;
    setCaptions(Language::Simplified);
    m_state.channels.SetGrid1Text(choiceLists(Language::Simplified));
}

void MainWindowModel::mnuEnglish()
{
    if (m_state.LanguageMode == Language::English)
        return;
    m_state.LanguageMode = Language::English;
    setCaptions(Language::English);
    m_state.channels.SetGrid1Text(choiceLists(Language::English));
}

void MainWindowModel::mnuChineseF()
{
    if (m_state.LanguageMode == Language::Traditional)
        return;
    if (m_state.LanguageMode == Language::English) {
        m_state.LanguageMode = Language::Simplified;
        setCaptions(Language::Simplified);
    }
    m_state.LanguageMode = Language::Traditional;
    emit traditionalConversionRequested();
    m_state.channels.SetGrid1Text(choiceLists(Language::Traditional));
}
