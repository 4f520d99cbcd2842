/*
 * Converts between hexadecimal text, binary digit strings and numbers for the image code.
 * HexToBits and BitsToHex let callers treat a field as a string of bits, set or read single
 * positions, and pack the result back into hex digits.
 */
#include "hex_helpers.h"

namespace {
const char HexDigits[] = "0123456789ABCDEF";

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // Any other character reads as 0 instead of failing, so HexToBits accepts every input.
    return 0;
}
} // namespace

QString ToHex2(qint64 value)
{
    QString text = QString::number(value, 16).toUpper();
    // Only a one-digit result is padded: 5 gives "05", while 0x375 stays three digits.
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString ToHex4(qint16 value)
{
    return QStringLiteral("%1").arg(quint16(value), 4, 16, QLatin1Char('0')).toUpper();
}

QString HexToBits(const QString &hex)
{
    QString bits;
    bits.reserve(hex.size() * 4);
    for (QChar c : hex) {
        const int value = hexValue(c);
        for (int bit = 3; bit >= 0; --bit)
            bits += QLatin1Char((value >> bit) & 1 ? '1' : '0');
    }
    return bits;
}

QString BitsToHex(const QString &bits)
{
    QString padded = bits;
    // The padding goes on the left, so "101" is read as "0101" and gives "5".
    while (padded.size() % 4 != 0)
        padded.prepend(QLatin1Char('0'));
    QString hex;
    hex.reserve(padded.size() / 4);
    for (qsizetype i = 0; i < padded.size(); i += 4) {
        int value = 0;
        for (int j = 0; j < 4; ++j)
            value = value * 2 + (padded[i + j] == QLatin1Char('1') ? 1 : 0);
        hex += QLatin1Char(HexDigits[value]);
    }
    return hex;
}
