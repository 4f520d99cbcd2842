/*
 * Builds the demo radio's memory by starting a fresh Program, filling its channel table with four
 * fixed channels and a line of embedded text, then encoding that program state into bytes. Each
 * channel row gets both display text and, for the four list columns, the choice code along with
 * that choice's list text.
 */
#include "demo_radio.h"

#include "app/program.h"
#include "lang/captions.h"

QByteArray demoMemory()
{
    Program program;
    program.startUp(0, 0);
    ProgramState &state = program.state();
    struct Channel
    {
        const char *rx, *rxTone, *tx, *txTone;
        int power, busy, wide, scan;
    };
    static const Channel channels[] = {
        {"446.00625", "88.5", "446.00625", "88.5", 1, 0, 1, 1},
        {"446.01875", "D023N", "446.01875", "D023N", 1, 1, 1, 1},
        {"438.50000", "", "431.90000", "100.0", 0, 0, 0, 1},
        {"462.56250", "67.0", "467.56250", "67.0", 1, 1, 1, 0},
    };
    const ChoiceLists lists = choiceLists(0);
    int number = 1;
    for (const Channel &c : channels) {
        ChannelTable &table = state.channels;
        table.setTextMatrix(number, Column::RxFrequency, QLatin1String(c.rx));
        // An empty receive tone becomes the list's "off" entry rather than an empty cell.
        table.setTextMatrix(number, Column::RxTone,
                            *c.rxTone ? QString::fromLatin1(c.rxTone) : lists.offText);
        table.setTextMatrix(number, Column::TxFrequency, QLatin1String(c.tx));
        table.setTextMatrix(number, Column::TxTone, QLatin1String(c.txTone));
        const int codes[] = {c.power, c.busy, c.wide, c.scan};
        // The columns from Column::Power to Column::ScanAdd must be consecutive and in the order
        // power, busy, wide, scan, because codes[] is indexed by the offset from Column::Power.
        for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
            table.setCode(number, column, codes[column - Column::Power]);
            table.setTextMatrix(number, column, lists.entry(column, codes[column - Column::Power]));
        }
        ++number;
    }
    state.stores.embedded.EmbeddedLine1 = QStringLiteral("KP-7Z DEMO RADIO");
    QByteArray memory = bytesFromImage(program.encode());
    // Pads the encoded image to 1024 bytes with 0xFF, the same fill RadioSimulator uses for memory
    // that was never written.
    memory.append(QByteArray(1024 - memory.size(), char(0xFF)));
    return memory;
}
