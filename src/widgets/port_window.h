#pragma once

#include <QDialog>
#include <array>
#include <functional>

class PortWindowModel;
class QLabel;
class QRadioButton;

/// The port window `FormCOM`: twenty option buttons COM1..COM20 in four rows of five, each with
/// its device named under it. Ports that could not be opened at start-up are disabled (the
/// tooltip says why), and when none can be used a line at the bottom says what to do.
class PortWindow : public QDialog
{
    Q_OBJECT
public:
    PortWindow(PortWindowModel &model, std::function<int()> languageMode,
               QWidget *parent = nullptr);

    QRadioButton *option(int index) const { return m_options[size_t(index)]; }

    /// The language changed: the line of our own under the controls follows it.
    void showLanguage() { refresh(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    PortWindowModel &m_model;
    std::function<int()> m_languageMode;
    std::array<QRadioButton *, 20> m_options{};
    std::array<QLabel *, 20> m_devices{};
    QLabel *m_problem = nullptr;
};
