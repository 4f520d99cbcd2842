#pragma once

#include <QString>

/// Identifiers of message box buttons, as `ShowMessage` returns them.
namespace MessageButton {
inline constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}

/// Message box styles the program uses (button set | icon | default button | modality).
namespace MessageStyle {
inline constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
                     RetryCancel = 5;
inline constexpr int IconStop = 16, IconQuestion = 32, IconExclamation = 48, IconInformation = 64;
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512, SystemModal = 4096;
} // namespace MessageStyle

/// Every question the program asks the user goes through this interface. The GUI implements it
/// with real dialogs, tests with a scripted fake, the command-line tool from its flags.
class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    /// Shows `text` in a modal message box of the given `style` (see MessageStyle) with the button
    /// captions of the current language, and returns the identifier of the pressed button (see
    /// MessageButton). An empty `title` stands for the application title "KP-7Z".
    virtual int ShowMessage(const QString &text, int style, const QString &title) = 0;

    /// Asks for a file to open, offering the one file type of `filter` ("KP-7Z(*.DAT)").
    /// Gives an empty text when the user cancels.
    virtual QString askOpenFileName(const QString &filter) = 0;

    /// Asks for a file to save to. The dialog itself asks nothing about existing files (the
    /// program does) and gives an empty text when the user cancels.
    virtual QString askSaveFileName(const QString &filter) = 0;
};
