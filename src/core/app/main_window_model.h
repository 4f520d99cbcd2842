#pragma once

#include "calibration_lock.h"
#include "cell_editing.h"
#include "clock.h"
#include "command_buttons.h"
#include "program_state.h"

#include "dialogs/dialog_models.h"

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
    CellEditing &editing() { return m_editing; }
    DialogModels &dialogs() { return m_dialogs; }
    UserInteraction &ui() { return m_ui; }

    /// Start-up: reads the parameter file and decides the language.
    void startUp(const ParameterFile &parameters);
    /// Start-up with the remembered port and language given.
    void startUp(int port, int languageMode);
    /// Applies the start-up language: Traditional Chinese as the Simplified texts followed by
    /// the conversion, the other languages directly.
    void applyStartupLanguage();
    /// Shutdown: writes the port and the language to the parameter file. Never asks anything;
    /// a failed write keeps the previous file.
    void shutDown(const ParameterFile &parameters);

    /// New: clears every channel in use after the user confirms.
    void newCommand();

    /// Open: asks for a channel data file and spreads its image over the program. A file of the
    /// wrong type or one that cannot be read is reported and changes nothing.
    void openCommand();
    /// Save: asks for a file name (and before replacing an existing file) and writes the encoded
    /// image. A failed write is reported and leaves the old file and the caption as they were.
    void saveCommand();

    /// The user opens the band list: the band in force becomes the one to compare with, and the
    /// next change asks before it clears the channels.
    void bandDropDown();
    /// The band selection changed to `position`, by the user or by the program. Unless the change
    /// is silent or no change at all, the user confirms that all channels are cleared; a refusal
    /// restores the previous band.
    void selectBand(int position);

    /// A function setting's list selection changed (-1 for none).
    void setFunctionSetting(int id, int position);

    /// The language menu.
    void mnuChinese();
    void mnuEnglish();
    void mnuChineseF();

signals:
    /// The view writes the caption table of `languageMode` (0 or 1) into its windows.
    void captionsRequested(int languageMode);
    /// The view converts its windows to Traditional Chinese.
    void traditionalConversionRequested();
    /// The band list shows another band.
    void bandChanged(int position);
    /// A function setting's list shows another entry.
    void functionSettingChanged(int id, int position);
    /// The main window's title after a save: the application title, "-" and the file name.
    void windowCaptionChanged(const QString &caption);

private:
    void setCaptions(int languageMode);

    ProgramState &m_state;
    UserInteraction &m_ui;
    CommandButtons m_buttons;
    CalibrationLock m_lock;
    CellEditing m_editing;
    DialogModels m_dialogs;
};
