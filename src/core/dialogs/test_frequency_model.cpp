#include "test_frequency_model.h"

#include "state/program_state.h"

TestFrequencyModel::TestFrequencyModel(ProgramState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

TestFrequency TestFrequencyModel::row(int row) const
{
    return row >= 1 && row <= Rows ? m_rows[size_t(row - 1)] : TestFrequency{};
}

void TestFrequencyModel::setRow(int row, const TestFrequency &texts)
{
    if (row < 1 || row > Rows)
        return;
    m_rows[size_t(row - 1)] = texts;
    emit changed();
}

void TestFrequencyModel::load()
{
    for (int row = 1; row <= Rows; ++row)
        setRow(row, m_state.stores.testFrequencies[size_t(row - 1)]);
}

void TestFrequencyModel::ok()
{
    m_state.stores.testFrequencies = m_rows;
}
