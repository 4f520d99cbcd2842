/*
 * Opens the per-user store that may hold the hand-over value, turns the stored value into text the
 * way the registry would give it, and maps that text to a language mode, deleting the value once
 * it has been used.
 */
#include "language_handover.h"

#include <QSettings>
#include <QtEndian>

namespace {
const QString ValueName = QStringLiteral("Languages");
}

std::unique_ptr<QSettings> languageHandoverSettings()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\KP-7Z"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("KP-7Z"));
#endif
}

QString handoverText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray data = value.toByteArray();
        if (data.isEmpty() || data.size() > 4)
            return {};
        QByteArray word = data;
        word.append(QByteArray(4 - data.size(), '\0'));
        const quint32 number = qFromLittleEndian<quint32>(word.constData());
        // Short data is padded with zero bytes and read little-endian; for example the two bytes
        // FF FF become 0x0000FFFF, whose low 16 bits as a signed number give the text "-1".
        return QString::number(qint16(quint16(number & 0xFFFF)));
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.left(text.indexOf(QChar(0)));
    }
    return {};
}

int LoadLanguage(QSettings &settings, int fallback)
{
    const QString text = handoverText(settings.value(ValueName));
    if (text.isEmpty())
        return fallback;
    settings.remove(ValueName);
    settings.sync();
    if (text == QLatin1String("english"))
        return 1;
    if (text == QLatin1String("chinesetrad"))
        return 2;
    return 0;
}
