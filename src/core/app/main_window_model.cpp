#include "main_window_model.h"

#include "lang/captions.h"
#include "lang/language.h"
#include "lang/user_interaction.h"
#include "parameter_file.h"

#include <utility>

MainWindowModel::MainWindowModel(ProgramState &state, UserInteraction &ui, TimeOfDay clock,
                                 QObject *parent)
    : QObject(parent), m_state(state), m_ui(ui), m_lock(std::move(clock)), m_editing(state, ui)
{
    connect(&m_lock, &CalibrationLock::locked, this,
            [this] { m_state.CalibrationUnlocked = false; });
}

void MainWindowModel::startUp(const ParameterFile &parameters)
{
    const ParameterValues values = parameters.read();
    m_state.CurrentPort = values.port;
    m_state.LanguageMode = values.language;
    for (int id = 0; id < FunctionSetting::Count; ++id)
        setFunctionSetting(id, DefaultFunctionSettings[size_t(id)]);
    // Band 0, selected without a question: it equals the remembered band.
    m_state.band.PreviousBand = 0;
    selectBand(0);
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
