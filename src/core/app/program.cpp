/*
 * Owns the ProgramState and every window's model and ties them together: the models edit the
 * shared state, and their change signals lead to a queued comparison of the encoded image with the
 * one last saved, opened or started with, which drives modifiedChanged and the title. Start-up
 * reads port and language from the parameter file, possibly overridden by the language hand-over,
 * and shut-down writes them back. A decode loads an image into the state and makes each model
 * reload from it; the menu commands switch captions and choice lists.
 */
#include "program.h"

#include "language_handover.h"
#include "parameter_file.h"

#include "image/decoder.h"
#include "image/encoder.h"
#include "lang/captions.h"
#include "lang/language.h"

#include <utility>

Program::Program(TimeOfDay clock, QObject *parent)
    : Program(std::make_unique<AutomaticUser>(), nullptr, std::move(clock), parent)
{}

Program::Program(UserInteraction &ui, TimeOfDay clock, QObject *parent)
    : Program(nullptr, &ui, std::move(clock), parent)
{}

// When no UserInteraction is given, the AutomaticUser made by the first constructor answers the
// program's questions and is owned by m_automatic.
Program::Program(std::unique_ptr<AutomaticUser> automatic, UserInteraction *ui, TimeOfDay clock,
                 QObject *parent)
    : QObject(parent), m_automatic(std::move(automatic)), m_ui(ui ? *ui : *m_automatic),
      m_editing(m_state, m_ui), m_optionFunctions(m_state, m_ui, clock), m_keySettings(m_state),
      m_embeddedInfo(m_state), m_testFrequencies(m_state), m_calibration(m_state),
      m_mainWindow(*this, std::move(clock))
{
    // Locking and unlocking keep the state's flag, the calibration sliders and the option
    // functions' unlock in step.
    connect(&m_mainWindow.calibrationLock(), &CalibrationLock::locked, this, [this] {
        m_state.CalibrationUnlocked = false;
        m_calibration.setSlidersEnabled(false);
        m_optionFunctions.resetUnlock();
    });
    connect(&m_optionFunctions, &OptionFunctionsModel::unlocked, this, [this] {
        m_state.CalibrationUnlocked = true;
        m_calibration.setSlidersEnabled(true);
        m_mainWindow.calibrationLock().show();
    });

    // Everything that can change the image announces it with one of these; the check itself
    // waits for the end of the burst (a decode or a language switch sends dozens).
    connect(&m_state.channels, &QAbstractItemModel::dataChanged, this,
            &Program::scheduleModifiedCheck);
    connect(&m_state.channels, &QAbstractItemModel::modelReset, this,
            &Program::scheduleModifiedCheck);
    connect(&m_mainWindow, &MainWindowModel::bandChanged, this, &Program::scheduleModifiedCheck);
    connect(&m_mainWindow, &MainWindowModel::functionSettingChanged, this,
            &Program::scheduleModifiedCheck);
    connect(&m_optionFunctions, &OptionFunctionsModel::changed, this,
            &Program::scheduleModifiedCheck);
    connect(&m_keySettings, &KeySettingsModel::changed, this, &Program::scheduleModifiedCheck);
    connect(&m_embeddedInfo, &EmbeddedInfoModel::changed, this, &Program::scheduleModifiedCheck);
    connect(&m_testFrequencies, &TestFrequencyModel::changed, this,
            &Program::scheduleModifiedCheck);
    connect(&m_calibration, &CalibrationModel::changed, this, &Program::scheduleModifiedCheck);
    connect(&m_optionFunctions, &OptionFunctionsModel::stored, this,
            &Program::scheduleModifiedCheck);
    connect(&m_keySettings, &KeySettingsModel::stored, this, &Program::scheduleModifiedCheck);
    connect(&m_embeddedInfo, &EmbeddedInfoModel::stored, this, &Program::scheduleModifiedCheck);
    connect(&m_testFrequencies, &TestFrequencyModel::stored, this, &Program::scheduleModifiedCheck);
    connect(&m_calibration, &CalibrationModel::stored, this, &Program::scheduleModifiedCheck);
    connect(this, &Program::modifiedChanged, &m_mainWindow, &MainWindowModel::showCaption);
    // The starting state is the baseline, so a new program reports no changes.
    m_savedImage = encode();
}

Program::~Program() = default;

void Program::startUp(int port, int languageMode)
{
    m_state.CurrentPort = port;
    m_state.LanguageMode = languageMode;
    // Each of these steps may emit change signals; markUnmodified last makes the start-up state
    // the baseline, so the queued check finds nothing modified.
    m_mainWindow.startUp();
    // The auxiliary windows are created with the language; their controls start from the stores.
    m_keySettings.load();
    m_optionFunctions.load();
    m_calibration.load();
    m_testFrequencies.load();
    m_embeddedInfo.load();
    markUnmodified();
}

void Program::startUp(const ParameterFile &parameters, QSettings *languageHandover)
{
    const ParameterValues values = parameters.read();
    // Without a hand-over store the remembered language is used as it stands.
    startUp(values.port,
            languageHandover ? LoadLanguage(*languageHandover, values.language) : values.language);
}

void Program::applyStartupLanguage()
{
    // Traditional Chinese is reached through Simplified: mnuChinese switches the captions to
    // Simplified, then mnuChineseF converts them.
    if (m_state.LanguageMode == Language::Traditional) {
        mnuChinese();
        mnuChineseF();
    } else {
        emit captionsRequested(m_state.LanguageMode);
        m_mainWindow.showCaption();
    }
}

void Program::shutDown(const ParameterFile &parameters)
{
    // Port and language go to the file as single bytes, in that order.
    parameters.write({m_state.CurrentPort, m_state.LanguageMode});
}

bool Program::decode(const MemoryImage &image)
{
    // Band and function settings are captured before the decode so showDecoded can announce only
    // what the image changed.
    const int band = m_state.band.Band;
    const FunctionSettings functions = m_state.functions;
    // A failed decode returns before any model reloads or the baseline moves.
    if (!DecodeMemoryImage(image, m_state))
        return false;
    m_mainWindow.showDecoded(band, functions);
    m_keySettings.load();
    m_optionFunctions.load();
    m_calibration.reload();
    m_testFrequencies.load();
    m_embeddedInfo.load();
    // The decoded image becomes the baseline, so a file just opened shows no unsaved changes.
    markUnmodified();
    emit decoded();
    return true;
}

MemoryImage Program::encode() const
{
    return EncodeMemoryImage(m_state);
}

bool Program::isModified() const
{
    // The whole image is compared, so a value changed and then changed back counts as unmodified.
    return encode() != m_savedImage;
}

void Program::markUnmodified()
{
    m_savedImage = encode();
    setModified(false);
}

void Program::scheduleModifiedCheck()
{
    // A burst of signals queues a single check: the first queues checkModified and the rest return
    // here until it runs.
    if (m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &Program::checkModified, Qt::QueuedConnection);
}

void Program::checkModified()
{
    // Cleared first so that a change after this check schedules another.
    m_checkPending = false;
    setModified(isModified());
}

void Program::setModified(bool modified)
{
    // modifiedChanged fires only when the state turns, so the title is not shown again on every
    // check.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void Program::mnuChinese()
{
    if (m_state.LanguageMode == Language::Simplified)
        return;
    m_state.LanguageMode = Language::Simplified;
    emit captionsRequested(Language::Simplified);
    // Choice cells in the grid are rewritten in the new language's texts.
    m_state.channels.SetGrid1Text(choiceLists(Language::Simplified));
    // The caption table wrote the plain application title over the file's name; the mark of
    // unsaved edits goes back on.
    m_mainWindow.showFile(QString());
}

void Program::mnuEnglish()
{
    if (m_state.LanguageMode == Language::English)
        return;
    m_state.LanguageMode = Language::English;
    emit captionsRequested(Language::English);
    m_state.channels.SetGrid1Text(choiceLists(Language::English));
    // The caption table wrote the plain application title over the file's name; the mark of
    // unsaved edits goes back on.
    m_mainWindow.showFile(QString());
}

void Program::mnuChineseF()
{
    if (m_state.LanguageMode == Language::Traditional)
        return;
    // From English the Simplified captions are requested first, so the conversion that follows
    // starts from Simplified captions, as it does when switching from Simplified Chinese.
    const bool fromEnglish = m_state.LanguageMode == Language::English;
    if (fromEnglish) {
        m_state.LanguageMode = Language::Simplified;
        emit captionsRequested(Language::Simplified);
    }
    m_state.LanguageMode = Language::Traditional;
    emit traditionalConversionRequested();
    m_state.channels.SetGrid1Text(choiceLists(Language::Traditional));
    // From English the Simplified caption table wrote the plain application title over the
    // file's name; from Simplified Chinese the title stays. Either way the mark goes back on.
    if (fromEnglish)
        m_mainWindow.showFile(QString());
    else
        m_mainWindow.showCaption();
}
