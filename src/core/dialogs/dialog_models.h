#pragma once

#include "image/stores.h"

#include <QObject>
#include <QString>
#include <array>
#include <map>

class ChannelTable;
class UserInteraction;

/// What the controls of the optional functions window `Form5` hold. The window copies its store
/// into them when it is created and back on OK; the decoder sets them directly.
class OptionFunctionsModel : public QObject
{
    Q_OBJECT
public:
    /// The lists of the window, by their number (`Combo4`, `Combo6` .. `Combo15`), and the store
    /// entry each one shows.
    static constexpr std::array<std::pair<int, int>, 11> Lists = {
        {{4, OptionEntry::PttIdMode},
         {6, OptionEntry::VoxFunction},
         {7, OptionEntry::VoxGain},
         {8, OptionEntry::VoxDelay},
         {9, OptionEntry::VoxTone},
         {10, OptionEntry::RogerBeep},
         {11, OptionEntry::PriorityMode},
         {12, OptionEntry::PriorityChannel},
         {13, OptionEntry::RetraceTimeA},
         {14, OptionEntry::RetraceTimeB},
         {15, OptionEntry::ReturnChannel}}};

    OptionFunctionsModel(const ChannelTable &channels, UserInteraction &ui,
                         QObject *parent = nullptr);

    int list(int number) const;
    /// Selects entry `index` of list `number`. A change of `Combo11` or `Combo12` runs the
    /// priority channel checks, as a choice of the user does.
    void setList(int number, int index);

    int check(int number) const { return number == 3 ? m_check3 : m_check4; }
    void setCheck(int number, int state);
    QString text(int number) const { return number == 5 ? m_text5 : m_text6; }
    void setText(int number, const QString &text);

    int LastPriorityChannel = 0;

    /// Creation: every control from the store.
    void loadFrom(const OptionSettings &store);
    /// OK: every control into the store.
    void storeTo(OptionSettings &store) const;

signals:
    void changed();

private:
    void checkPriorityMode();
    void checkPriorityChannel();

    const ChannelTable &m_channels;
    UserInteraction &m_ui;
    std::map<int, int> m_lists;
    int m_check3 = 0;
    int m_check4 = 0;
    QString m_text5;
    QString m_text6;
};

/// The two side key lists of the key settings window `Form6`.
class KeySettingsModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    std::array<int, 2> lists{1, 1}; ///< `Combo1` (PF1), `Combo2` (PF2)
    void setList(int key, int index);
    /// Creation: a stored value outside 0..11 shows as "OFF" (entry 1).
    void loadFrom(int keyPf1, int keyPf2);
signals:
    void changed();
};

/// The two text boxes of the embedded information window `Form7`.
class EmbeddedInfoModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString text1, text2;
    void setTexts(const QString &line1, const QString &line2);
signals:
    void changed();
};

/// The cells of the test frequency table `mfgrid1` of `Form4`, rows 1..16, columns 1 and 2.
class TestFrequencyModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    TestFrequencies cells;
    void setRow(int row, const TestFrequency &texts);
signals:
    void changed();
};

/// The sliders and value labels of the power calibration window `Form2`.
class CalibrationModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int slider1 = 0, slider3 = 0; ///< `Slider1` (high power), `Slider3` (low power)
    QString lblpower1, lblpower3; ///< their value labels
    bool slidersEnabled = false;
    void setHigh(int value);
    void setLow(int value);
signals:
    void changed();
};

/// The presentation models of the auxiliary windows, which live as long as the program.
struct DialogModels
{
    DialogModels(const ChannelTable &channels, UserInteraction &ui) : options(channels, ui) {}
    OptionFunctionsModel options;
    KeySettingsModel keys;
    EmbeddedInfoModel embedded;
    TestFrequencyModel testFrequencies;
    CalibrationModel calibration;

    /// Every control from its store, as the windows do when they are created.
    void loadFrom(const Stores &stores, bool calibrationUnlocked);
};
