#include "test_frequency_model.h"

#include "state/frequency.h"
#include "state/program_state.h"

#include <optional>

namespace {

// The 6.25 kHz channel step in units of 10 Hz.
constexpr FrequencyUnits Step6k25 = 625;
constexpr FrequencyUnits Step5k = 500;
// Frequencies beyond this many MHz cannot be held by the table (nor by the radio).
constexpr FrequencyUnits LargestWholeMHz = 100000000;

bool validCell(const QModelIndex &index)
{
    return index.isValid() && index.row() >= 0 && index.row() <= TestFrequencyModel::Rows &&
           index.column() >= 0 && index.column() < 3;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// The number a text begins with, cut (not rounded) to whole units of 10 Hz, as a basic numeric
// read takes it: blanks anywhere are skipped, the number ends at the first character that cannot
// continue it, and a text that does not begin with a number is 0. A negative number also gives
// 0, which is what rounding it down onto a step grid would give anyway. Nothing for a number too
// large to be a frequency.
std::optional<FrequencyUnits> leadingFrequency(const QString &text)
{
    FrequencyUnits whole = 0;
    FrequencyUnits fraction = 0;
    int decimals = 0;
    bool seenPoint = false;
    bool seenSign = false;
    bool seenAny = false;
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        if (!seenAny && !seenSign && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            if (c == QLatin1Char('-'))
                return 0;
            seenSign = true;
            continue;
        }
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            seenAny = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            break;
        seenAny = true;
        const int digit = c.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + digit;
            if (whole > LargestWholeMHz)
                return std::nullopt;
        } else if (decimals < 5) {
            fraction = fraction * 10 + digit;
            ++decimals;
        }
    }
    for (; decimals < 5; ++decimals)
        fraction *= 10;
    return whole * UnitsPerMHz + fraction;
}

} // namespace

TestFrequencyModel::TestFrequencyModel(ProgramState &state, QObject *parent)
    : QAbstractTableModel(parent), m_state(state)
{
    // Until the captions are written the heading corner shows the number of row 0.
    m_headings[0] = QStringLiteral("00");
}

TestFrequency TestFrequencyModel::row(int row) const
{
    return row >= 1 && row <= Rows ? m_rows[size_t(row - 1)] : TestFrequency{};
}

void TestFrequencyModel::setRow(int row, const TestFrequency &texts)
{
    if (row < 1 || row > Rows)
        return;
    m_rows[size_t(row - 1)] = texts;
    rowChanged(row);
}

bool TestFrequencyModel::canEdit(int row, int column) const
{
    if (row < 1 || row > Rows)
        return false;
    if (column == RxColumn)
        return true;
    // A transmit frequency belongs to a receive frequency; the row must have one first.
    return column == TxColumn && !rxFrequency(row).isEmpty();
}

bool TestFrequencyModel::commit(int row, int column, const QString &text)
{
    if (!canEdit(row, column))
        return false;
    TestFrequency texts = this->row(row);
    if (column == RxColumn) {
        if (text.isEmpty()) {
            setRow(row, {});
            return true;
        }
        const std::optional<FrequencyUnits> units = leadingFrequency(text);
        if (!units)
            return false;
        texts.TestRxFrequency = formatFrequency(RoundToChannelStep(*units));
        texts.TestTxFrequency = texts.TestRxFrequency;
    } else if (text.isEmpty()) {
        texts.TestTxFrequency = texts.TestRxFrequency;
    } else {
        const std::optional<FrequencyUnits> units = leadingFrequency(text);
        if (!units)
            return false;
        // A transmit frequency keeps to the step grid its receive frequency lies on.
        const FrequencyUnits rx = leadingFrequency(texts.TestRxFrequency).value_or(0);
        const FrequencyUnits step = rx % Step6k25 == 0 ? Step6k25 : Step5k;
        texts.TestTxFrequency = formatFrequency(*units - *units % step);
    }
    setRow(row, texts);
    return true;
}

void TestFrequencyModel::load()
{
    for (int row = 1; row <= Rows; ++row)
        setRow(row, m_state.stores.testFrequencies[size_t(row - 1)]);
}

void TestFrequencyModel::ok()
{
    m_state.stores.testFrequencies = m_rows;
    emit stored();
}

int TestFrequencyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows + 1;
}

int TestFrequencyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TestFrequencyModel::data(const QModelIndex &index, int role) const
{
    if (!validCell(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.row() == 0)
            return m_headings[size_t(index.column())];
        if (index.column() == 0)
            return QStringLiteral("%1").arg(index.row(), 2, 10, QLatin1Char('0'));
        return index.column() == RxColumn ? rxFrequency(index.row()) : txFrequency(index.row());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

bool TestFrequencyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !validCell(index))
        return false;
    if (index.row() == 0) {
        m_headings[size_t(index.column())] = value.toString();
        emit dataChanged(index, index);
        return true;
    }
    return commit(index.row(), index.column(), value.toString());
}

Qt::ItemFlags TestFrequencyModel::flags(const QModelIndex &index) const
{
    if (!validCell(index))
        return Qt::NoItemFlags;
    if (index.row() == 0 || index.column() == 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (canEdit(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TestFrequencyModel::rowChanged(int row)
{
    emit dataChanged(index(row, RxColumn), index(row, TxColumn));
    emit changed();
}
