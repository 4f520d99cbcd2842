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

    /// The main window's title: "KP-7Z-" and the file the table was last saved to or opened
    /// from, or the application title of the language in force when no file is named; led by
    /// "*" while the program holds unsaved changes.
    QString caption() const;
    /// Emits windowCaptionChanged with caption(). The program calls it when the modified state
    /// turns and after a language switch, whose caption tables write the plain title.
    void showCaption();

    /// Before a command that replaces the state: with unsaved changes, asks whether to save them
    /// first (Yes saves, No discards, Cancel stops). True when the caller may go on: nothing was
    /// unsaved, the user said No, or the user said Yes and the file was written.
    bool offerToSave();

    /// New: clears every channel in use. With unsaved changes it asks as offerToSave() does,
    /// otherwise the user confirms the clearing.
    void newCommand();
    /// Open: offers to save unsaved changes, then asks for a channel data file and decodes its
    /// image. A file of the wrong type or one that cannot be read is reported and changes nothing.
    void openCommand();
    /// Opens the channel data file `path` as Open does once a file is chosen (a file given at
    /// start-up, or dropped on the window): a file that cannot be read or is of the wrong type
    /// is reported and changes nothing. Gives whether the file was opened.
    bool openFile(const QString &path);
    /// Save: asks for a file name (and before replacing an existing file) and writes the encoded
    /// image. A failed write is reported and leaves the old file and the caption as they were.
    /// True when the file was written; false when the user cancelled or the write failed.
    bool saveCommand();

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
    /// The main window's title (see caption()) after a save, an open, a confirmed New, a turn of
    /// the modified state or a language switch.
    void windowCaptionChanged(const QString &caption);

public:
    /// Names `path` (empty for none) as the table's file and shows the title once.
    void showFile(const QString &path);

private:
    int askToSave();

    Program &m_program;
    CommandButtons m_buttons;
    CalibrationLock m_lock;
    QString m_file;
    /// While a command replaces the state, the title waits for the command's end.
    bool m_captionHeld = false;
};
