// A state file may use the language layer below it.
#include "lang/captions.h"
#include "state/channel_table.h"

int layeringProbe()
{
    return ChannelTable::Channels;
}
