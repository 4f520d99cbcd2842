#pragma once

#include "qt_translations.h"

#include <QHash>
#include <QMainWindow>
#include <array>

class CalibrationWindow;
class CellEditors;
class EmbeddedInfoWindow;
class KeySettingsWindow;
class OptionFunctionsWindow;
class TestFrequencyWindow;
class ChannelGrid;
class Program;
class PortWindow;
class PortWindowModel;
class RadioSession;
class ParameterFile;
class QComboBox;
class QLabel;
class QProgressBar;
class QSettings;
class QToolButton;

/// The main window `Form1`: a fixed-size window holding the channel grid, the picture buttons,
/// the band and function setting lists and the menus. It shows the program's main window model
/// and forwards the user's actions to it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    /// Client area: the design's 12240 twips wide, and below its 6405 twips a strip for the
    /// progress bar, which would otherwise cover the maker's line.
    static constexpr int ClientWidth = 816;
    static constexpr int ClientHeight = 454;

    MainWindow(Program &program, const ParameterFile &parameters, QWidget *parent = nullptr);

    /// Connects the read and write commands, the session display and the port window.
    void attachRadio(RadioSession &session, PortWindowModel &ports);

    /// Where the one-time language hand-over value is looked for at start-up (none by default).
    void setLanguageHandover(QSettings *settings) { m_languageHandover = settings; }

    /// Runs the start-up steps that follow the layout: parameter file, the port scan, language.
    void startUp();
    /// Opens the channel data file `path` as File > Open does, once the window is on screen
    /// (a file named on the command line).
    void openWhenShown(const QString &path);

    QToolButton *commandButton(int index) const { return m_buttons[size_t(index)]; }
    ChannelGrid *grid() const { return m_grid; }
    PortWindow *portWindow() const { return m_portWindow; }
    /// The auxiliary window opened by the menu item `menuItem` (for example "mnudtmf").
    QWidget *auxiliaryWindow(const QString &menuItem) const { return m_auxiliary.value(menuItem); }

signals:
    /// Shutdown is complete; the program ends.
    void shutDownFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    /// A channel data file dropped on the window is opened as File > Open opens it.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildAuxiliaryWindows();
    /// Opens `window` modeless: centred on this window the first time, then where the user left
    /// it.
    void showAuxiliary(QWidget *window);
    void buildButtons(QWidget *client);
    void buildPanel(QWidget *client);
    void applyLanguage(int languageMode);
    void convertToTraditional();
    /// The lines of our own that no caption table holds follow `LanguageMode`.
    void showLanguageLines();
    static void paintButton(QToolButton *button, unsigned rgb);
    void onButtonColor(int index, unsigned rgb);
    void ignoreWheelUnlessFocused(QComboBox *list);
    void finishEdit();
    void showBand(int position);
    void showSession();
    void showFunctionSetting(int id, int position);

    Program &m_program;
    const ParameterFile &m_parameters;
    ChannelGrid *m_grid = nullptr;
    CellEditors *m_editors = nullptr;
    std::array<QToolButton *, 6> m_buttons{};
    QComboBox *m_band = nullptr;
    std::array<QComboBox *, 6> m_functions{};
    bool m_scanPending = false;
    RadioSession *m_session = nullptr;
    PortWindowModel *m_ports = nullptr;
    PortWindow *m_portWindow = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_shutDown = false;
    QHash<QString, QWidget *> m_auxiliary;
    QtTranslations m_qtTranslations;
    QSettings *m_languageHandover = nullptr;
    CalibrationWindow *m_calibration = nullptr;
    TestFrequencyWindow *m_testFrequencies = nullptr;
    OptionFunctionsWindow *m_optionFunctions = nullptr;
    KeySettingsWindow *m_keySettings = nullptr;
    EmbeddedInfoWindow *m_embeddedInfo = nullptr;
};
