/*
 * Builds the tone editor's list of choices and cleans up what the user types into a tone cell.
 * toneList lays out the no-tone text, the CTCSS table, then the DCS table twice, first with
 * polarity N and then with I. filterToneKey drops keys while typing. When the editor is left,
 * normalizeToneEntry sends text that begins with "D", or equals the no-tone text, down the DCS
 * path, and everything else down the CTCSS path. Both paths give nothing when the cell keeps its
 * text.
 */
#include "tone_entry.h"

namespace {

// Fifty tones, lowest first; toneList puts them at indices 1..50, after the no-tone entry.
const char *const CtcssTones[] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.9",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};

const char *const DcsCodes[] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065",
    "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134",
    "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212", "223",
    "225", "226", "243", "244", "245", "246", "251", "252", "255", "261", "263", "265",
    "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446",
    "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
    "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
    "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

// The number a text begins with, as digits and at most one point ("88.5x" gives "88.5").
QString leadingNumber(const QString &text)
{
    QString number;
    bool point = false;
    for (QChar c : text) {
        // isDigit alone also accepts non-ASCII digits; the bound keeps only '0'..'9'.
        if (c.isDigit() && c.unicode() <= '9') {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    return number;
}

// True for a text of digits with at most one point and at least one digit.
bool isPlainNumber(const QString &text)
{
    // A lone point passes leadingNumber but holds no digit, so it is refused here.
    return !text.isEmpty() && leadingNumber(text) == text && text != QLatin1String(".");
}

std::optional<QString> normalizeCtcss(const QString &typed)
{
    const QString number = leadingNumber(typed);
    bool ok = false;
    const double value = number.toDouble(&ok);
    // The range is checked on the unrounded value, so 254.14 is refused even though it would round
    // to 254.1.
    if (!ok || value < 67.0 || value > 254.1)
        return std::nullopt;
    // Round to tenths on the decimal digits themselves, half up, so 88.55 gives 88.6.
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? number : number.left(point);
    const QString fraction = point < 0 ? QString() : number.mid(point + 1);
    // Integer tenths make the carry exact: "99.96" gives 999 + 1 = 1000 and so "100.0", and "67"
    // gives 670 and so "67.0".
    int tenths = whole.toInt() * 10;
    if (!fraction.isEmpty())
        tenths += fraction[0].unicode() - '0';
    if (fraction.size() > 1 && fraction[1].unicode() >= '5')
        tenths += 1;
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

std::optional<QString> normalizeDcs(const QString &typed)
{
    if (typed.size() < 3 || typed.front() != QLatin1Char('D'))
        return std::nullopt;
    const QChar polarity = typed.back();
    if (polarity != QLatin1Char('N') && polarity != QLatin1Char('I'))
        return std::nullopt;
    // The characters between the leading D and the polarity letter, e.g. "23" from "D23N".
    QString code = typed.mid(1, typed.size() - 2);
    if (!isPlainNumber(code))
        return std::nullopt;
    // Any number above 777, e.g. "D1000N", becomes "D777N".
    if (code.toDouble() > 777) {
        code = QStringLiteral("777");
    } else {
        // Leading zeros are dropped only down to three characters: "D0023I" gives "023".
        while (code.size() > 3 && code.front() == QLatin1Char('0'))
            code.remove(0, 1);
        if (code.size() > 3)
            return std::nullopt; // a fraction that no three characters can hold
        // Short codes are padded with zeros: "D23N" gives "D023N".
        while (code.size() < 3)
            code.prepend(QLatin1Char('0'));
    }
    // The radio keeps the code as three octal digits; any other digit or a point would be read
    // back as another code.
    for (QChar digit : code) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('7'))
            return std::nullopt;
    }
    // Any three octal digits pass, whether or not they are one of DcsCodes.
    return QLatin1Char('D') + code + polarity;
}

} // namespace

QStringList toneList(const QString &offText)
{
    QStringList list;
    list.reserve(ToneListSize);
    list.append(offText);
    for (const char *tone : CtcssTones)
        list.append(QLatin1String(tone));
    for (const char *polarity : {"N", "I"}) {
        for (const char *code : DcsCodes)
            list.append(QLatin1Char('D') + QLatin1String(code) + QLatin1String(polarity));
    }
    return list;
}

std::optional<QChar> filterToneKey(QChar key)
{
    const char16_t c = key.unicode();
    if ((c >= '0' && c <= '9') || c == '.' || c == '\b' || c == 'D' || c == 'N' || c == 'I')
        return key;
    // Subtracting 32 maps the ASCII lower-case letters to upper case.
    if (c == 'd' || c == 'n' || c == 'i')
        return QChar(char16_t(c - 32));
    return std::nullopt;
}

std::optional<QString> normalizeToneEntry(const QString &typed, const QString &offText)
{
    // The no-tone text goes to the DCS path, which refuses anything that does not start with "D"
    // and end in N or I.
    if (!typed.startsWith(QLatin1Char('D')) && typed != offText)
        return normalizeCtcss(typed);
    return normalizeDcs(typed);
}
