#pragma once

#include "scripted_user.h"

#include "app/program.h"
#include "lang/captions.h"

/// The program as the core tests drive it: a scripted user, a clock the test sets by hand, and
/// short names for the parts the tests reach for. Nothing is started up.
struct ProgramFixture
{
    ScriptedUser user;
    double now = 0; ///< seconds since midnight
    Program program{user, [this] { return now; }};
    ProgramState &state = program.state();
    ChannelTable &table = state.channels;
    MainWindowModel &model = program.mainWindow();
    CellEditing &editing = program.editing();
};

/// Puts a channel in use as the cell editors would leave it: 435.00625 MHz both ways, receive
/// tone 88.5, no transmit tone, entry 0 in every list column (`language`'s texts).
inline void fillChannel(ChannelTable &table, int channel, int language = 0)
{
    const ChoiceLists lists = choiceLists(language);
    table.setTextMatrix(channel, Column::RxFrequency, QStringLiteral("435.00625"));
    table.setTextMatrix(channel, Column::RxTone, QStringLiteral("88.5"));
    table.setTextMatrix(channel, Column::TxFrequency, QStringLiteral("435.00625"));
    table.setTextMatrix(channel, Column::TxTone, lists.offText);
    for (int column = Column::Power; column <= Column::ScanAdd; ++column) {
        table.setCode(channel, column, 0);
        table.setTextMatrix(channel, column, lists.entry(column, 0));
    }
}
