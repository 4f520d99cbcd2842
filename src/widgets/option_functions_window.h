#pragma once

#include <QDialog>
#include <array>

class OptionFunctionsModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

/// The optional functions window `Form5`: VOX, PTT ID, the end-of-transmission tone and the scan
/// behaviour. Modeless; OK stores the choices, Cancel and the close box only hide it.
///
/// The labels "优先", "优先信道" and "回扫时间A" of the scan frame carry the calibration unlock
/// gesture.
class OptionFunctionsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OptionFunctionsWindow(OptionFunctionsModel &model, QWidget *parent = nullptr);

    /// The language changed: the delay line, which no caption table holds, follows it.
    void showLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The lists in the order of `ListId`.
    enum ListId : int {
        PttIdMode,
        VoxFunction,
        VoxGain,
        VoxDelay,
        VoxTone,
        RogerBeep,
        PriorityMode,
        PriorityChannel,
        RetraceTimeA,
        RetraceTimeB,
        ReturnChannel,
        Lists
    };

    void refresh();
    void showDelay(QLineEdit *edit, const QString &text, bool valid);
    void okClicked();

    OptionFunctionsModel &m_model;
    std::array<QComboBox *, Lists> m_lists{};
    QCheckBox *m_voxCancel = nullptr;
    QCheckBox *m_voxInhibitOnRx = nullptr;
    QLineEdit *m_rxDelay = nullptr;
    QLineEdit *m_txDelay = nullptr;
    QScrollBar *m_rxScroll = nullptr;
    QScrollBar *m_txScroll = nullptr;
    QLabel *m_delayProblem = nullptr;
    std::array<QLabel *, 3> m_unlockLabels{};
};
