#include "main_window_model.h"

#include "lang/captions.h"
#include "lang/language.h"
#include "lang/user_interaction.h"
#include "parameter_file.h"

#include <utility>

MainWindowModel::MainWindowModel(ProgramState &state, UserInteraction &ui, TimeOfDay clock,
                                 QObject *parent)
    : QObject(parent), m_state(state), m_ui(ui), m_lock(std::move(clock))
{
    connect(&m_lock, &CalibrationLock::locked, this,
            [this] { m_state.CalibrationUnlocked = false; });
}

void MainWindowModel::startUp(const ParameterFile &parameters)
{
    const ParameterValues values = parameters.read();
    m_state.CurrentPort = values.port;
    m_state.LanguageMode = values.language;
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
