/*
 * Mirrors the two power levels of the stores in the calibration window. load and reload copy them
 * in, the setters keep each slider's value and label text together, and ok writes the held values
 * back before emitting stored.
 */
#include "calibration_model.h"

#include "state/program_state.h"

CalibrationModel::CalibrationModel(ProgramState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

void CalibrationModel::setHighLevel(int value)
{
    m_highLevel = value;
    // The value is taken as given, with no clamp to Maximum.
    m_highLabel = QString::number(value);
    emit changed();
}

void CalibrationModel::setLowLevel(int value)
{
    m_lowLevel = value;
    m_lowLabel = QString::number(value);
    emit changed();
}

void CalibrationModel::setSlidersEnabled(bool enabled)
{
    // Only an actual change emits changed, unlike the level setters, which emit on every call.
    if (m_slidersEnabled == enabled)
        return;
    m_slidersEnabled = enabled;
    emit changed();
}

void CalibrationModel::load()
{
    setSlidersEnabled(m_state.CalibrationUnlocked);
    reload();
}

void CalibrationModel::reload()
{
    setHighLevel(m_state.stores.PowerHighLevel);
    setLowLevel(m_state.stores.PowerLowLevel);
}

void CalibrationModel::ok()
{
    m_state.stores.PowerHighLevel = m_highLevel;
    m_state.stores.PowerLowLevel = m_lowLevel;
    emit stored();
}
