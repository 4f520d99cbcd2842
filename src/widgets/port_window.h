#pragma once

#include <QDialog>
#include <array>

class PortWindowModel;
class QRadioButton;

/// The port window `FormCOM`: twenty option buttons COM1..COM20 in four rows of five. Ports that
/// could not be opened at start-up are disabled; each button's tooltip names its device.
class PortWindow : public QDialog
{
    Q_OBJECT
public:
    PortWindow(PortWindowModel &model, std::function<int()> languageMode,
               QWidget *parent = nullptr);

    QRadioButton *option(int index) const { return m_options[size_t(index)]; }

private:
    void refresh();

    PortWindowModel &m_model;
    std::function<int()> m_languageMode;
    std::array<QRadioButton *, 20> m_options{};
};
