#pragma once

#include "calibration_lock.h"
#include "command_buttons.h"

#include "state/band_settings.h"
#include "state/clock.h"

#include <QObject>

class Program;

/// The rules of the main window `Form1`: the New, Open and Save commands, the band list and its
/// clear-channels question, the function setting lists, the picture buttons and the calibration
/// lock button. The widget is a view of it.
class MainWindowModel : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowModel(Program &program, TimeOfDay clock = systemTimeOfDay,
                             QObject *parent = nullptr);

    CommandButtons &commandButtons() { return m_buttons; }
    CalibrationLock &calibrationLock() { return m_lock; }

    /// Start-up: every function setting at its start-up entry and band 0, without a question.
    void startUp();

    /// The main window's title that names no file, in `languageMode`.
    static QString applicationTitle(int languageMode);

    /// New: clears every channel in use after the user confirms.
    void newCommand();
    /// Open: asks for a channel data file and decodes its image. A file of the wrong type or one
    /// that cannot be read is reported and changes nothing.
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

    /// The user changes the band list to `position`, whichever way: picked from the opened list,
    /// by the mouse wheel or by a key. Each such change asks before it clears the channels.
    void chooseBand(int position);

    /// A function setting's list selection changed (-1 for none).
    void setFunctionSetting(int id, int position);

    /// After a decode: shows the band and the function settings that the image changed from
    /// `band` and `functions`.
    void showDecoded(int band, const FunctionSettings &functions);

signals:
    /// The band list shows another band.
    void bandChanged(int position);
    /// A function setting's list shows another entry.
    void functionSettingChanged(int id, int position);
    /// The main window's title after a save or an open: "KP-7Z-" and the file name; after a
    /// confirmed New: the application title of the language in force.
    void windowCaptionChanged(const QString &caption);

private:
    Program &m_program;
    CommandButtons m_buttons;
    CalibrationLock m_lock;
};
