#pragma once

#include "state/stores.h"

#include <QObject>
#include <QString>

struct ProgramState;

/// What the test frequency table `mfgrid1` of `Form4` holds: rows 1..16, a receive and a
/// transmit frequency each, copied from `TestFrequencies` when the window is created or an image
/// is decoded, and back on OK.
class TestFrequencyModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Rows = 16;

    explicit TestFrequencyModel(ProgramState &state, QObject *parent = nullptr);

    /// Row 1..16; an empty pair outside.
    TestFrequency row(int row) const;
    QString rxFrequency(int row) const { return this->row(row).TestRxFrequency; }
    QString txFrequency(int row) const { return this->row(row).TestTxFrequency; }
    void setRow(int row, const TestFrequency &texts);

    /// Every row from the store: the window's creation, and after a decode.
    void load();
    /// OK: every row into the store.
    void ok();

signals:
    void changed();

private:
    ProgramState &m_state;
    TestFrequencies m_rows;
};
