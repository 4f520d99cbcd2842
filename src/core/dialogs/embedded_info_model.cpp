#include "embedded_info_model.h"

#include "state/program_state.h"

EmbeddedInfoModel::EmbeddedInfoModel(ProgramState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

void EmbeddedInfoModel::setLine1(const QString &text)
{
    m_line1 = text;
    emit changed();
}

void EmbeddedInfoModel::setLine2(const QString &text)
{
    m_line2 = text;
    emit changed();
}

void EmbeddedInfoModel::load()
{
    setLine1(m_state.stores.embedded.EmbeddedLine1);
    setLine2(m_state.stores.embedded.EmbeddedLine2);
}

void EmbeddedInfoModel::ok()
{
    m_state.stores.embedded.EmbeddedLine1 = m_line1;
    m_state.stores.embedded.EmbeddedLine2 = m_line2;
}
