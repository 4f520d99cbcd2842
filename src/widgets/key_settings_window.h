#pragma once

#include <QDialog>

class KeySettingsModel;
class QComboBox;
class QLabel;

/// The key settings window `Form6`: the functions of the side keys PF1 (`Combo1`) and PF2
/// (`Combo2`) beside a side view of the radio (`Image1`) that marks the key being chosen.
class KeySettingsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit KeySettingsWindow(KeySettingsModel &model, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    KeySettingsModel &m_model;
    QComboBox *m_pf1 = nullptr;
    QComboBox *m_pf2 = nullptr;
    QLabel *m_image = nullptr;
};
