#pragma once

#include <QMainWindow>
#include <array>

class ChannelGrid;
class MainWindowModel;
class ParameterFile;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

/// The main window `Form1`: a fixed-size window holding the channel grid, the picture buttons,
/// the band and function setting lists and the menus. It shows `MainWindowModel` and forwards the
/// user's actions to it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    /// Client area of the design, 12240 x 6405 twips.
    static constexpr int ClientWidth = 816;
    static constexpr int ClientHeight = 427;

    MainWindow(MainWindowModel &model, const ParameterFile &parameters, QWidget *parent = nullptr);

    /// Runs the start-up steps that follow the layout: parameter file, language.
    void startUp();

    QToolButton *commandButton(int index) const { return m_buttons[size_t(index)]; }
    ChannelGrid *grid() const { return m_grid; }

signals:
    /// Shutdown is complete; the program ends.
    void shutDownFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildButtons(QWidget *client);
    void buildPanel(QWidget *client);
    void buildEditors(QWidget *client);
    void applyLanguage(int languageMode);
    void showButtonColor(int index, unsigned rgb);

    MainWindowModel &m_model;
    const ParameterFile &m_parameters;
    ChannelGrid *m_grid = nullptr;
    std::array<QToolButton *, 6> m_buttons{};
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_shutDown = false;
};
