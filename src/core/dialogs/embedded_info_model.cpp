/*
 * Keeps the two embedded-information lines of the window and admits each user edit so that the
 * line fits the radio's 32-byte field. edit uses admit to compare the old and new text, keeps only
 * storable inserted characters up to the room left, and records hints that hint() renders in the
 * current language. load and ok copy the lines between the model and the stores.
 */
#include "embedded_info_model.h"

#include "lang/language.h"
#include "state/program_state.h"

#include <algorithm>

EmbeddedInfoModel::Entry EmbeddedInfoModel::admit(const QString &before, const QString &edited)
{
    // The edit replaced one stretch of `before`: what both share at the start and at the end
    // stands around it.
    const qsizetype shorter = std::min(before.size(), edited.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == edited[head])
        ++head;
    qsizetype tail = 0;
    // The tail stops at shorter - head so it never overlaps the shared head: "abc" edited to
    // "abXYc" gives head 2, tail 1 and inserted "XY".
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == edited[edited.size() - 1 - tail])
        ++tail;
    const QString inserted = edited.mid(head, edited.size() - head - tail);
    const qsizetype kept = head + tail;

    Entry entry;
    QString storable;
    for (QChar c : inserted) {
        if (EmbeddedInfoModel::storable(c))
            storable += c;
        else
            entry.hints |= UnstorableRefused;
    }
    // Room counts only the characters kept from before. A deletion inserts nothing and passes, and
    // a line already at 32 or more characters gets room 0.
    const qsizetype room = std::max<qsizetype>(0, LineLength - kept);
    if (storable.size() > room) {
        storable.truncate(room);
        entry.hints |= CutToLength;
    }
    entry.text = before.left(head) + storable + before.right(tail);
    // In the example above, "abXYc" with the cursor at 4, after "XY".
    entry.cursor = int(head + storable.size());
    return entry;
}

bool EmbeddedInfoModel::storable(QChar c)
{
    return c.unicode() <= 0xFE;
}

QString EmbeddedInfoModel::hintText(int hints, int languageMode)
{
    QStringList words;
    if (hints & UnstorableRefused)
        words << localized(languageMode, QStringLiteral("电台无法存储的字符未输入。"),
                           QStringLiteral("Characters the radio cannot store were left out."));
    if (hints & CutToLength)
        words << localized(languageMode, QStringLiteral("每行最多32个字符，多出部分未输入。"),
                           QStringLiteral("A line holds at most 32 characters; the rest was "
                                          "left out."));
    // English hints are joined with a space, Chinese ones with nothing.
    return words.join(languageMode == Language::English ? QStringLiteral(" ") : QString());
}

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

EmbeddedInfoModel::Entry EmbeddedInfoModel::edit(int line, const QString &edited)
{
    QString &text = line == 1 ? m_line1 : m_line2;
    const Entry entry = admit(text, edited);
    text = entry.text;
    // Each edit replaces the hints, so they describe only the latest entry.
    m_hints = entry.hints;
    emit changed();
    return entry;
}

QString EmbeddedInfoModel::hint() const
{
    return hintText(m_hints, m_state.LanguageMode);
}

void EmbeddedInfoModel::load()
{
    // Cleared so that a hint from an earlier entry does not outlive a reload; setLine1 and
    // setLine2 set the text without going through admit.
    m_hints = NoHint;
    setLine1(m_state.stores.embedded.EmbeddedLine1);
    setLine2(m_state.stores.embedded.EmbeddedLine2);
}

void EmbeddedInfoModel::ok()
{
    m_state.stores.embedded.EmbeddedLine1 = m_line1;
    m_state.stores.embedded.EmbeddedLine2 = m_line2;
    emit stored();
}
