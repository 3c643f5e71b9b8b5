#include "model/edit/CN6BusConvert.h"

namespace {

// One pair of a drum program: its own direct-output byte, send level and
// send bus.
void ConvertDrumPair(uint8_t bus, TIMBRE& out, std::size_t direct, std::size_t send, std::size_t sendBus)
{
    if (bus == 1 || bus == 2) {
        out.b[direct] = 0;
        out.b[send] = 99;
        out.b[sendBus] = static_cast<uint8_t>(bus - 1);
    } else {
        out.b[send] = 0;
    }
}

}  // namespace

void CN6BusConvert::Convert(uint8_t busA, uint8_t busB, uint8_t oscMode, TIMBRE& out)
{
    if (oscMode == 2) {
        ConvertDrumPair(busA, out, TimbreOfs::ABOutBus, TimbreOfs::Send1, TimbreOfs::Send1Bus);
        ConvertDrumPair(busB, out, TimbreOfs::CDOutBus, TimbreOfs::Send2, TimbreOfs::Send2Bus);
        return;
    }
    // Both slots carry pair A: slot 1 feeds bus 1, slot 2 bus 2, and the
    // chosen bus's slot gets the full level.
    if (busA == 1 || busA == 2) {
        out.b[TimbreOfs::ABOutBus] = 0;
        out.b[TimbreOfs::Send1] = busA == 1 ? 99 : 0;
        out.b[TimbreOfs::Send2] = busA == 2 ? 99 : 0;
        out.b[TimbreOfs::Send1Bus] = 0;
        out.b[TimbreOfs::Send2Bus] = 1;
    } else {
        out.b[TimbreOfs::Send1] = 0;
        out.b[TimbreOfs::Send2] = 0;
    }
}

void CN6BusConvert::BusConvertToTG(const COMBI& combi, COMBI_EX& sounding, long track)
{
    if (track < 0 || track >= CombiOfs::TrackCount)
        return;
    const int t = static_cast<int>(track);
    const TIMBRE& src = CombiTimbre(combi, t);
    Convert(TimbreABOutBus(src), TimbreCDOutBus(src), ProgOscMode(CombiProg(combi, t)), CombiExTimbre(sounding, t));
}

void CN6BusConvert::BusConvertToTGOnPreview(COMBI_EX& sounding, long timbre)
{
    if (timbre < 0 || timbre >= CombiOfs::TrackCount)
        return;
    const int t = static_cast<int>(timbre);
    TIMBRE& tb = CombiExTimbre(sounding, t);
    Convert(TimbreABOutBus(tb), TimbreCDOutBus(tb), ProgOscMode(CombiExProg(sounding, t)), tb);
}
