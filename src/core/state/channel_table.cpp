/*
 * Keeps the channel grid as a 17 by 9 array of cell texts, and beside it a 16 by 4 array of list
 * positions for the four choice columns, and serves the texts to views as a Qt table model. Every
 * text change goes through setTextMatrix, which emits dataChanged only when a cell really changes,
 * while codes are stored without any signal. The clear functions empty channel rows through that
 * same path. SetGrid1Text rebuilds tone and choice texts from the stored codes. Row 0 and column 0
 * are fixed cells that can be seen but not selected.
 */
#include "channel_table.h"

ChannelTable::ChannelTable(QObject *parent) : QAbstractTableModel(parent)
{
    // The row index is the channel number because row 0 holds the headings, so channel 7 gets
    // "07", padded to two digits.
    for (int channel = 1; channel <= Channels; ++channel)
        m_text[channel][Column::Number] =
            QStringLiteral("%1").arg(channel, 2, 10, QLatin1Char('0'));
}

bool ChannelTable::validCell(int row, int column)
{
    return row >= 0 && row < Rows && column >= 0 && column < Columns;
}

bool ChannelTable::validCode(int channel, int column)
{
    // Only the choice columns Power..ScanAdd have codes. The array index is column - Power, so
    // Power maps to 0 and ScanAdd to 3, and channel 1 maps to m_codes[0].
    return channel >= 1 && channel <= Channels && column >= Column::Power &&
           column <= Column::ScanAdd;
}

QString ChannelTable::textMatrix(int row, int column) const
{
    return validCell(row, column) ? m_text[row][column] : QString();
}

void ChannelTable::setTextMatrix(int row, int column, const QString &text)
{
    // Writing the same text again is skipped, so views get no dataChanged for a cell that did not
    // change.
    if (!validCell(row, column) || m_text[row][column] == text)
        return;
    m_text[row][column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

int ChannelTable::code(int channel, int column) const
{
    // Out-of-range arguments give 0, the same value as a code never set, because m_codes starts
    // zero-initialised.
    return validCode(channel, column) ? m_codes[channel - 1][column - Column::Power] : 0;
}

void ChannelTable::setCode(int channel, int column, int code)
{
    if (validCode(channel, column))
        m_codes[channel - 1][column - Column::Power] = code;
}

bool ChannelTable::isInUse(int channel) const
{
    // Channel 5 reads row 5. Any non-empty text counts as in use, without checking whether it is a
    // valid frequency.
    return channel >= 1 && channel <= Channels && !m_text[channel][Column::RxFrequency].isEmpty();
}

void ChannelTable::ClearNO(int channel)
{
    if (channel < 1 || channel > Channels)
        return;
    // Column 0 keeps the channel number. Each emptied cell sends its own dataChanged through
    // setTextMatrix.
    for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
        setTextMatrix(channel, column, QString());
    // The codes are reset silently, since they are not part of the model's data.
    m_codes[channel - 1].fill(0);
}

void ChannelTable::ClearGrid()
{
    for (int channel = 1; channel <= Channels; ++channel)
        ClearNO(channel);
}

void ChannelTable::ClearGrid1()
{
    for (int channel = 1; channel <= Channels; ++channel) {
        // Only channels in use are touched. Because the receive frequency cell is emptied too, no
        // channel counts as in use afterwards, while the codes stay as they were.
        if (!isInUse(channel))
            continue;
        for (int column = Column::RxFrequency; column <= Column::ScanAdd; ++column)
            setTextMatrix(channel, column, QString());
    }
}

bool ChannelTable::isToneText(const QString &text)
{
    // CTCSS: digits, a point and one decimal ("67.0", and the values a radio may hold).
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The point must be the second-to-last character, with digits on both sides. For "67.0" the
    // point is at 2 and the size is 4, so it passes. ".5" also passes, because the loop over the
    // leading part runs zero times.
    if (point >= 0 && point == text.size() - 2) {
        bool digits = text.back().isDigit();
        for (qsizetype i = 0; i < point && digits; ++i)
            digits = text[i].isDigit();
        if (digits)
            return true;
    }
    // DCS: "D", the code, "N" or "I". A radio may deliver fewer than three code digits.
    return text.size() >= 3 && text.front() == QLatin1Char('D') &&
           (text.back() == QLatin1Char('N') || text.back() == QLatin1Char('I'));
}

void ChannelTable::SetGrid1Text(const ChoiceLists &lists)
{
    for (int channel = 1; channel <= Channels; ++channel) {
        if (!isInUse(channel))
            continue;
        // A tone cell holding "67.0" or "D023N" is kept. Any other text, an empty cell included,
        // becomes the no-tone text of the new language.
        for (int column : {Column::RxTone, Column::TxTone}) {
            if (!isToneText(m_text[channel][column]))
                setTextMatrix(channel, column, lists.offText);
        }
        for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
            const int position = code(channel, column);
            // Only codes 0 and 1 rewrite the cell; a cell whose code is 2 or more keeps its
            // current text.
            if (position == 0 || position == 1)
                setTextMatrix(channel, column, lists.entry(column, position));
        }
    }
}

int ChannelTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows;
}

int ChannelTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant ChannelTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return {};
    const int row = index.row();
    const bool fixed = row == 0 || index.column() == Column::Number;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_text[row][index.column()];
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case BackgroundRgbRole:
        // This check comes before the fixed check, so even channel rows 2, 4 .. 16 get EvenRowRgb
        // even in column 0. Row 0 and the number cells of odd rows get FixedCellRgb. Every other
        // cell returns no value and stays on the view's own background.
        if (row > 0 && row % 2 == 0)
            return EvenRowRgb;
        if (fixed)
            return FixedCellRgb;
        return {};
    default:
        return {};
    }
}

bool ChannelTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes are accepted. It returns true even when the text was equal and no
    // signal was sent.
    if (!index.isValid() || role != Qt::EditRole || !validCell(index.row(), index.column()))
        return false;
    setTextMatrix(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ChannelTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell gets ItemIsEditable, so views do not open an in-place editor from these flags.
    if (index.row() == 0 || index.column() == Column::Number)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
