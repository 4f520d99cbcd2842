#pragma once

#include <QObject>
#include <QStringList>

struct ProgramState;

/// What the two side key lists of the key settings window `Form6` hold: the functions of PF1 and
/// PF2 as list positions 0..11, copied from `KeyPf1` and `KeyPf2` when the window is created or
/// an image is decoded, and back on OK.
class KeySettingsModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Functions = 12;
    /// The list position shown for a stored value outside 0..11: "OFF".
    static constexpr int Off = 1;

    /// Which side view of the radio the window shows: the PF1 key or the PF2 key marked.
    enum class Picture { Pf1, Pf2 };

    explicit KeySettingsModel(ProgramState &state, QObject *parent = nullptr);

    /// The twelve functions in list order, in `languageMode`. The radio stores a function as its
    /// position in this list, so the order is fixed.
    static QStringList functionNames(int languageMode);

    int pf1() const { return m_pf1; }
    int pf2() const { return m_pf2; }
    void setPf1(int position);
    void setPf2(int position);

    Picture picture() const { return m_picture; }
    /// A list gets the input focus: the picture shows its key. Leaving a list keeps the picture.
    void pf1Focused();
    void pf2Focused();

    /// Both lists from the stores: the window's creation, and after a decode.
    void load();
    /// OK: both lists into the stores.
    void ok();

signals:
    void changed();
    /// OK has copied the window's choices into the program's stores.
    void stored();

private:
    void assign(int &list, int position);

    ProgramState &m_state;
    int m_pf1 = Off;
    int m_pf2 = Off;
    Picture m_picture = Picture::Pf1;
};
