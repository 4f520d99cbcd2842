#pragma once

#include "calibration_lock.h"
#include "cell_editing.h"
#include "main_window_model.h"

#include "dialogs/calibration_model.h"
#include "dialogs/embedded_info_model.h"
#include "dialogs/key_settings_model.h"
#include "dialogs/option_functions_model.h"
#include "dialogs/test_frequency_model.h"
#include "image/memory_image.h"
#include "lang/automatic_user.h"
#include "state/clock.h"
#include "state/program_state.h"

#include <QObject>
#include <memory>

class ParameterFile;
class QSettings;

/// The program without its windows: the state, the one interface through which it asks the
/// user, the rules of cell editing, the presentation model of every window and the language
/// switch. The GUI, the command-line tool, the simulator, the fuzz target, the benchmarks and
/// the tests all build it the same way and drive it through the same calls.
class Program : public QObject
{
    Q_OBJECT
public:
    /// A program whose questions are answered automatically (see AutomaticUser).
    explicit Program(TimeOfDay clock = systemTimeOfDay, QObject *parent = nullptr);
    /// A program that asks `ui`, which must outlive it.
    explicit Program(UserInteraction &ui, TimeOfDay clock = systemTimeOfDay,
                     QObject *parent = nullptr);
    ~Program() override;

    ProgramState &state() { return m_state; }
    const ProgramState &state() const { return m_state; }
    UserInteraction &ui() { return m_ui; }
    CellEditing &editing() { return m_editing; }
    MainWindowModel &mainWindow() { return m_mainWindow; }
    OptionFunctionsModel &optionFunctions() { return m_optionFunctions; }
    KeySettingsModel &keySettings() { return m_keySettings; }
    EmbeddedInfoModel &embeddedInfo() { return m_embeddedInfo; }
    TestFrequencyModel &testFrequencies() { return m_testFrequencies; }
    CalibrationModel &calibration() { return m_calibration; }

    /// Start-up with the remembered port and language: the function settings and band 0, then
    /// every auxiliary window created from its store.
    void startUp(int port, int languageMode);
    /// Start-up from the parameter file; a language hand-over value in `languageHandover`, if
    /// given, decides the language once (see LoadLanguage).
    void startUp(const ParameterFile &parameters, QSettings *languageHandover = nullptr);
    /// Applies the start-up language: Traditional Chinese as the Simplified texts followed by the
    /// conversion, the other languages directly.
    void applyStartupLanguage();
    /// Shutdown: writes the port and the language to the parameter file. Never asks anything; a
    /// failed write keeps the previous file.
    void shutDown(const ParameterFile &parameters);

    /// Spreads a memory image over the state, then brings every window up to date from it: the
    /// band and function settings shown without a question, the auxiliary windows reloaded from
    /// their stores (which runs the priority channel checks). An image that is too short or not
    /// hexadecimal text is refused with false and changes nothing.
    bool decode(const MemoryImage &image);
    /// The memory image of the state (848 bytes).
    MemoryImage encode() const;

    /// True when the image of the state differs from the one last marked as saved: an edit that
    /// is undone by hand leaves the program unmodified. Always current, even for a change that
    /// no signal announces.
    bool isModified() const;
    /// The state as it is becomes the saved one. Start-up, a decode, a save and a confirmed New
    /// mark it; so does whoever writes the state to a radio.
    void markUnmodified();

    /// The language menu.
    void mnuChinese();
    void mnuEnglish();
    void mnuChineseF();

signals:
    /// The views write the caption table of `languageMode` (0 or 1) into their windows.
    void captionsRequested(int languageMode);
    /// The views convert their windows to Traditional Chinese.
    void traditionalConversionRequested();
    /// An image has been decoded and every model is up to date.
    void decoded();
    /// isModified() turned. A change to the state is checked once per round of the event loop,
    /// however many signals announced it; markUnmodified() tells at once.
    void modifiedChanged(bool modified);

private:
    Program(std::unique_ptr<AutomaticUser> automatic, UserInteraction *ui, TimeOfDay clock,
            QObject *parent);
    void scheduleModifiedCheck();
    void checkModified();
    void setModified(bool modified);

    std::unique_ptr<AutomaticUser> m_automatic;
    UserInteraction &m_ui;
    ProgramState m_state;
    CellEditing m_editing;
    OptionFunctionsModel m_optionFunctions;
    KeySettingsModel m_keySettings;
    EmbeddedInfoModel m_embeddedInfo;
    TestFrequencyModel m_testFrequencies;
    CalibrationModel m_calibration;
    MainWindowModel m_mainWindow;
    MemoryImage m_savedImage;
    bool m_modified = false;
    bool m_checkPending = false;
};
