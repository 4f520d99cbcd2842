// A state file must not reach the application layer above it: this must not compile.
#include "app/program.h"
#include "state/channel_table.h"

int layeringProbe()
{
    return ChannelTable::Channels;
}
