#pragma once

#include <QDialog>
#include <array>
#include <functional>

class PortWindowModel;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

/// The window `frmCheck` of the connection check: what was checked, one row per finding with
/// its advice, where the check stands, and buttons to check again and to close.
class ConnectionCheckWindow : public QDialog
{
    Q_OBJECT
public:
    ConnectionCheckWindow(PortWindowModel &model, std::function<int()> languageMode,
                          QWidget *parent = nullptr);

    void refresh();

private:
    PortWindowModel &m_model;
    std::function<int()> m_languageMode;
    QLabel *m_subject = nullptr;
    QListWidget *m_findings = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_again = nullptr;
};

/// The port window `FormCOM`: twenty option buttons COM1..COM20 in four rows of five, each with
/// its device named under it. Ports that could not be opened at start-up are disabled (the
/// tooltip says why), and when none can be used a line at the bottom says what to do.
/// `cmdCheck` checks the connection of the marked port and shows the findings in `frmCheck`;
/// it is disabled while the check waits for the radio.
class PortWindow : public QDialog
{
    Q_OBJECT
public:
    PortWindow(PortWindowModel &model, std::function<int()> languageMode,
               QWidget *parent = nullptr);

    QRadioButton *option(int index) const { return m_options[size_t(index)]; }
    QPushButton *checkButton() const { return m_check; }
    ConnectionCheckWindow *checkWindow() const { return m_checkWindow; }

    /// The language changed: the line of our own under the controls follows it.
    void showLanguage() { refresh(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void startCheck();

    PortWindowModel &m_model;
    std::function<int()> m_languageMode;
    std::array<QRadioButton *, 20> m_options{};
    std::array<QLabel *, 20> m_devices{};
    QLabel *m_problem = nullptr;
    QPushButton *m_check = nullptr;
    ConnectionCheckWindow *m_checkWindow = nullptr;
};
