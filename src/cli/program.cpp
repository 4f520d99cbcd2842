#include "program.h"

#include "image/channel_file.h"
#include "image/decoder.h"
#include "image/encoder.h"
#include "lang/language.h"

Program::Program()
{
    m_model.startUp(0, Language::English);
}

bool Program::load(const QString &path, QString *error)
{
    const ChannelFile::ReadResult file = ChannelFile::read(path);
    if (file.status == ChannelFile::ReadResult::Unreadable) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.error);
        return false;
    }
    if (file.status == ChannelFile::ReadResult::WrongType ||
        !DecodeMemoryImage(file.image, m_model)) {
        *error = QStringLiteral("%1: not a KP-7Z channel data file").arg(path);
        return false;
    }
    return true;
}

bool Program::save(const QString &path, QString *error) const
{
    QString reason;
    if (ChannelFile::write(path, EncodeMemoryImage(m_state), &reason))
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    return false;
}
