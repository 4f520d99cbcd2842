#pragma once

#include <QString>

/// Upper-case hexadecimal digits of `value` without leading zeros, padded to two digits when
/// shorter; longer results stay as they are (255 gives "FF", 885 gives "375").
QString ToHex2(qint64 value);

/// Upper-case hexadecimal digits of a 16-bit value, negative values as two's complement, padded
/// to four digits (300 gives "012C", -1 gives "FFFF").
QString ToHex4(qint16 value);

/// Four binary digits for every hexadecimal digit, most significant first ("0C" gives
/// "00001100"). Characters that are not hexadecimal digits count as 0.
QString HexToBits(const QString &hex);

/// One upper-case hexadecimal digit for every group of four binary digits, after padding the
/// input on the left with "0" to a multiple of four. Characters other than "1" count as 0.
QString BitsToHex(const QString &bits);
