/*
 * Holds the PF1 and PF2 function choices of the key settings window apart from the stores until
 * OK. load copies KeyPf1 and KeyPf2 in through the setters, and ok copies both back. Every setter
 * and focus handler emits changed only when its value really differs, so loading values already
 * shown stays silent.
 */
#include "key_settings_model.h"

#include "lang/language.h"
#include "state/program_state.h"

#include <array>
#include <utility>

KeySettingsModel::KeySettingsModel(ProgramState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

QStringList KeySettingsModel::functionNames(int languageMode)
{
    // The order is the stored encoding: moving an entry changes what every stored KeyPf1 or KeyPf2
    // means.
    static const std::array<std::pair<const char16_t *, const char *>, Functions> names{{
        {u"自动拨号", "Automatic dial-up"},
        {u"OFF", "OFF"},
        {u"按键锁定", "Keys lock"},
        {u"按键锁定及备份", "Key lock & backup"},
        {u"监听", "Surveillance"},
        {u"监听瞬时", "Surveillance instant"},
        {u"扫描", "Scan"},
        {u"扫描+暂时删除", "Scan & Delete temporary"},
        {u"照明灯开关", "Floodlight switch"},
        {u"取消静噪", "Cancel static noise"},
        {u"瞬时取消静噪", "Instant cancel static noise"},
        {u"暂时删除", "Delete temporary"},
    }};
    QStringList list;
    for (const auto &[simplified, english] : names)
        list << localized(languageMode, QString::fromUtf16(simplified), QLatin1String(english));
    return list;
}

void KeySettingsModel::pf1Focused()
{
    // std::exchange returns the previous picture, so focusing PF1 twice emits once.
    if (std::exchange(m_picture, Picture::Pf1) != Picture::Pf1)
        emit changed();
}

void KeySettingsModel::pf2Focused()
{
    if (std::exchange(m_picture, Picture::Pf2) != Picture::Pf2)
        emit changed();
}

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
    // Example: a stored 12 or -1 shows as OFF (position 1); 0..11 show unchanged.
    auto shown = [](int stored) { return stored >= 0 && stored < Functions ? stored : Off; };
    setPf1(shown(m_state.stores.KeyPf1));
    setPf2(shown(m_state.stores.KeyPf2));
}

void KeySettingsModel::ok()
{
    m_state.stores.KeyPf1 = m_pf1;
    m_state.stores.KeyPf2 = m_pf2;
    emit stored();
}
