#pragma once

#include "calibration_lock.h"
#include "clock.h"
#include "command_buttons.h"
#include "program_state.h"

#include <QObject>

class ParameterFile;
class UserInteraction;

/// The rules of the main window `Form1`: start-up and shutdown, the New command, the language
/// menu, the picture buttons and the calibration lock button. The widget is a view of it.
class MainWindowModel : public QObject
{
    Q_OBJECT
public:
    MainWindowModel(ProgramState &state, UserInteraction &ui, TimeOfDay clock = systemTimeOfDay,
                    QObject *parent = nullptr);

    ProgramState &state() { return m_state; }
    CommandButtons &commandButtons() { return m_buttons; }
    CalibrationLock &calibrationLock() { return m_lock; }

    /// Start-up: reads the parameter file and decides the language.
    void startUp(const ParameterFile &parameters);
    /// Applies the start-up language: Traditional Chinese as the Simplified texts followed by
    /// the conversion, the other languages directly.
    void applyStartupLanguage();
    /// Shutdown: writes the port and the language to the parameter file. Never asks anything;
    /// a failed write keeps the previous file.
    void shutDown(const ParameterFile &parameters);

    /// New: clears every channel in use after the user confirms.
    void newCommand();

    /// The language menu.
    void mnuChinese();
    void mnuEnglish();
    void mnuChineseF();

signals:
    /// The view writes the caption table of `languageMode` (0 or 1) into its windows.
    void captionsRequested(int languageMode);
    /// The view converts its windows to Traditional Chinese.
    void traditionalConversionRequested();

private:
    void setCaptions(int languageMode);

    ProgramState &m_state;
    UserInteraction &m_ui;
    CommandButtons m_buttons;
    CalibrationLock m_lock;
};
