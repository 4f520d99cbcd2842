/*
 * Converts Simplified Chinese text to Traditional through one OpenCC converter, opened from the
 * "s2t.json" configuration on first use and kept for the rest of the process. ToTraditional
 * returns pure-ASCII text unchanged and sends everything else through that shared converter. It
 * keeps the input when the converter failed to open, when a conversion returns null, or when the
 * result's code-point count differs from the input's.
 */
#include "traditional.h"

#include <opencc/opencc.h>

namespace {

class Converter
{
public:
    Converter()
    {
        m_handle = opencc_open("s2t.json");
        // opencc_open reports failure as (opencc_t)-1, not null; storing null instead lets
        // available() and convert() test a single value.
        if (m_handle == reinterpret_cast<opencc_t>(-1))
            m_handle = nullptr;
    }
    ~Converter()
    {
        if (m_handle)
            opencc_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool available() const { return m_handle != nullptr; }

    QString convert(const QString &text) const
    {
        if (!m_handle || text.isEmpty())
            return text;
        const QByteArray utf8 = text.toUtf8();
        char *out = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
        if (!out)
            return text;
        QString result = QString::fromUtf8(out);
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    opencc_t m_handle = nullptr;
};

const Converter &converter()
{
    static const Converter instance;
    return instance;
}

// Counts code points: a surrogate pair adds one, through its high half, so both texts are measured
// alike.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        if (!it->isLowSurrogate())
            ++count;
    }
    return count;
}

} // namespace

QString ToTraditional(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Pure ASCII never changes; skip loading the tables for it.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() > 0x7F) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text;
    const QString converted = converter().convert(text);
    if (characterCount(converted) != characterCount(text))
        return text;
    return converted;
}

bool traditionalConversionAvailable()
{
    return converter().available();
}
