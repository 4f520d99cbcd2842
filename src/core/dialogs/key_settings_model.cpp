#include "key_settings_model.h"

#include "state/program_state.h"

KeySettingsModel::KeySettingsModel(ProgramState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

void KeySettingsModel::assign(int &list, int position)
{
    if (list == position)
        return;
    list = position;
    emit changed();
}

void KeySettingsModel::setPf1(int position)
{
    assign(m_pf1, position);
}

void KeySettingsModel::setPf2(int position)
{
    assign(m_pf2, position);
}

void KeySettingsModel::load()
{
    auto shown = [](int stored) { return stored >= 0 && stored < Functions ? stored : Off; };
    setPf1(shown(m_state.stores.KeyPf1));
    setPf2(shown(m_state.stores.KeyPf2));
}

void KeySettingsModel::ok()
{
    m_state.stores.KeyPf1 = m_pf1;
    m_state.stores.KeyPf2 = m_pf2;
}
