/*
 * Reduces both sides of a render to 16-bit channel masks, one for the tracks that are switched on
 * in a bank chunk and one for the notes of a MIDI sequence, and words an explanation when the two
 * share no bit. FromBankChunk checks the header, gets at the plain image and picks the track
 * records by mode. ExplainSilence relies on the fields it fills.
 */
#include "tools/host/ListeningChannels.h"

#include <memory>
#include <new>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"

namespace n6host {
namespace {

// The modes as the image numbers them; in Global mode the instrument plays
// in the mode shown before it.
constexpr uint32_t kCombination = 0, kMulti = 1, kProgram = 2, kGlobal = 3;

// "channel 2", "channels 1 and 3", "channels 1, 2 and 5".
std::string ChannelList(uint16_t bits) {
    std::vector<int> list;
    for (int c = 0; c < 16; ++c)
        if (bits & (1u << c)) list.push_back(c + 1);
    // An empty mask would leave the text without a number, so ExplainSilence words that case
    // itself.
    std::string text = list.size() == 1 ? "channel " : "channels ";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += i + 1 == list.size() ? " and " : ", ";
        text += std::to_string(list[i]);
    }
    return text;
}

// A track that is off gives 0, which adds nothing when the masks are combined. Otherwise the low
// four bits pick the bit: 9 gives 0x0200, channel 10.
uint16_t ChannelOf(const uint8_t* timbre) {
    const uint8_t channel = timbre[TimbreOfs::MidiCh];
    return channel & (1u << TimbreOfs::OffBit) ? 0 : static_cast<uint16_t>(1u << (channel & 15));
}

}  // namespace

bool ListeningChannels::FromBankChunk(const std::vector<uint8_t>& chunk, ListeningChannels* out) {
    // The header is read in place, so the chunk must be long enough to hold one before the cast.
    if (chunk.size() < DataHeaderOfs::HeaderSize) return false;
    const tagN6DataHeader& header = *reinterpret_cast<const tagN6DataHeader*>(chunk.data());
    if (DataHeaderMagic(header) != kN6AllDataKind.magic || DataHeaderFxId(header) != kN6FxId ||
        DataHeaderVersion(header) < kN6MaskedModeVersion)
        return false;
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[AllDataOfs::Size]);
    if (!image) return false;
    // b points at whichever bytes hold the plain image: the buffer after unpacking, or the chunk
    // itself when it is uncompressed and exactly the image's size.
    const uint8_t* b = image.get();
    if (DataHeaderFlags(header) & kN6DataFlagCompressed) {
        if (!CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.get())) return false;
    } else if (chunk.size() == AllDataOfs::Size) {
        b = chunk.data();
    } else {
        return false;
    }
    uint32_t mode = N6GetMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4);
    // The word at +8 holds the mode shown before Global. If that is no playable mode either, the
    // last branch below refuses the chunk.
    if (mode == kGlobal) mode = N6GetMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 8);
    const uint8_t* block = b + AllDataOfs::ModeBlock;
    // Filled apart from *out, so a refused chunk leaves the caller's object untouched.
    ListeningChannels found;
    found.globalChannel = (b[AllDataOfs::Global + GlobalOfs::GlobalCh] & 15) + 1;
    if (mode == kProgram) {
        found.mode = "Program";
        found.channels = ChannelOf(block + ModeBlockOfs::ProgModeRecord + ProgModeOfs::Timbre);
    } else if (mode == kCombination || mode == kMulti) {
        found.mode = mode == kMulti ? "Multi" : "Combination";
        for (int t = 0; t < CombiOfs::TrackCount; ++t) {
            found.channels |= ChannelOf(block + (mode == kMulti ? ModeBlockOfs::MultiRecord + MultiOfs::Timbre(t)
                                                                 : ModeBlockOfs::CombiRecord + CombiOfs::Timbre(t)));
        }
    } else {
        return false;
    }
    *out = found;
    return true;
}

uint16_t ListeningChannels::NoteChannels(const SmfSequence& seq) {
    uint16_t bits = 0;
    // The low four bits of the status byte are the channel: 0x92 sets bit 2, channel 3.
    for (const SmfEvent& e : seq.events)
        if (e.IsNoteOn()) bits |= static_cast<uint16_t>(1u << (e.bytes[0] & 15));
    return bits;
}

std::string ListeningChannels::ExplainSilence(uint16_t fileChannels) const {
    // One shared channel is enough to return nothing, even if other notes in the file go unheard.
    if (fileChannels == 0 || (fileChannels & channels) != 0) return "";
    std::string listens = channels == 0 ? "no channel (every track is off)" : ChannelList(channels);
    // Holds only when the global channel is the sole one listened on: for global channel 3 the
    // mask must be exactly 0x0004.
    if (channels == 1u << (globalChannel - 1)) listens += ", the global channel";
    return "the output is silent: the MIDI file plays its notes on " + ChannelList(fileChannels) +
           ", and the instrument, in " + mode + " mode, listens on " + listens +
           ". To play the file, see \"" + kReadmeSection +
           "\" in the README: a bank saved in Multi mode with a program on each track, given to render "
           "with --chunk-in.";
}

}  // namespace n6host
