// The mode selections: per mode the editor's selections (current track, drum
// key being edited, effect shown, mute, solo, play mask, links, easy-edit
// selections). tagN6CurCombiParam (95 bytes) starts with the current
// combination's bank and number; tagN6CurMultiParam (93 bytes) is the same
// record without those two bytes; tagN6CurProgModeParam (19 bytes) holds the
// single track's fields. Each is followed in files by the mode's page word.
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6CurCombiParam {
    uint8_t b[95];
};
struct tagN6CurMultiParam {
    uint8_t b[93];
};
struct tagN6CurProgModeParam {
    uint8_t b[19];
};
static_assert(sizeof(tagN6CurCombiParam) == 95 && alignof(tagN6CurCombiParam) == 1);
static_assert(sizeof(tagN6CurMultiParam) == 93 && alignof(tagN6CurMultiParam) == 1);
static_assert(sizeof(tagN6CurProgModeParam) == 19 && alignof(tagN6CurProgModeParam) == 1);

// Offsets in the Combination selection; the Multi selection's byte n is the
// Combination's byte n + 2 (CurMultiOfs).
namespace CurCombiOfs {
inline constexpr std::size_t CombiBank = 0;
inline constexpr std::size_t CombiNumber = 1;
inline constexpr std::size_t TrackNum = 2;        // 0..7
inline constexpr std::size_t OldPage = 3;         // page in layouts before 0x00070100
inline constexpr std::size_t DrumSampleIndex = 4;  // per track, 0..127
inline constexpr std::size_t KbdChase = 12;       // per track, 0/1
inline constexpr std::size_t MFxNum = 20;         // master effect shown, 0/1
inline constexpr std::size_t IFxNum = 21;         // per track, 0/1
inline constexpr std::size_t Mute = 29;           // per track
inline constexpr std::size_t Solo = 37;           // per track
inline constexpr std::size_t PlayMask = 45;       // bit t: track t sounds
inline constexpr std::size_t PerformanceLink = 46;   // per track
inline constexpr std::size_t PerformanceTable = 54;  // 0/1
inline constexpr std::size_t EasyEditLink = 55;      // per track
inline constexpr std::size_t EasyEditVdf = 63;       // per track, packed (below)
inline constexpr std::size_t EasyEditVdfEg = 71;     // per track, packed
inline constexpr std::size_t EasyEditVdaEg = 79;     // per track, packed
inline constexpr std::size_t PerformanceLinkAllOn = 87;
inline constexpr std::size_t PerformanceLinkAllOff = 88;
inline constexpr std::size_t Carried = 89;  // 6 bytes kept as stored
inline constexpr std::size_t Size = 95;
}  // namespace CurCombiOfs

namespace CurMultiOfs {
inline constexpr std::size_t Shift = 2;
inline constexpr std::size_t TrackNum = CurCombiOfs::TrackNum - Shift;
inline constexpr std::size_t OldPage = CurCombiOfs::OldPage - Shift;
inline constexpr std::size_t DrumSampleIndex = CurCombiOfs::DrumSampleIndex - Shift;
inline constexpr std::size_t KbdChase = CurCombiOfs::KbdChase - Shift;
inline constexpr std::size_t MFxNum = CurCombiOfs::MFxNum - Shift;
inline constexpr std::size_t IFxNum = CurCombiOfs::IFxNum - Shift;
inline constexpr std::size_t Mute = CurCombiOfs::Mute - Shift;
inline constexpr std::size_t Solo = CurCombiOfs::Solo - Shift;
inline constexpr std::size_t PlayMask = CurCombiOfs::PlayMask - Shift;
inline constexpr std::size_t PerformanceLink = CurCombiOfs::PerformanceLink - Shift;
inline constexpr std::size_t PerformanceTable = CurCombiOfs::PerformanceTable - Shift;
inline constexpr std::size_t EasyEditLink = CurCombiOfs::EasyEditLink - Shift;
inline constexpr std::size_t EasyEditVdf = CurCombiOfs::EasyEditVdf - Shift;
inline constexpr std::size_t EasyEditVdfEg = CurCombiOfs::EasyEditVdfEg - Shift;
inline constexpr std::size_t EasyEditVdaEg = CurCombiOfs::EasyEditVdaEg - Shift;
inline constexpr std::size_t PerformanceLinkAllOn = CurCombiOfs::PerformanceLinkAllOn - Shift;
inline constexpr std::size_t PerformanceLinkAllOff = CurCombiOfs::PerformanceLinkAllOff - Shift;
inline constexpr std::size_t Carried = CurCombiOfs::Carried - Shift;
inline constexpr std::size_t Size = 93;
}  // namespace CurMultiOfs

namespace CurProgModeOfs {
inline constexpr std::size_t OldPage = 0;
inline constexpr std::size_t DrumSampleIndex = 1;
inline constexpr std::size_t KbdChase = 2;
inline constexpr std::size_t IFxNum = 3;
inline constexpr std::size_t Mute = 4;
inline constexpr std::size_t Solo = 5;
inline constexpr std::size_t PlayMask = 6;
inline constexpr std::size_t EasyEditLink = 7;
inline constexpr std::size_t EasyEditVdf = 8;
inline constexpr std::size_t EasyEditVdfEg = 9;
inline constexpr std::size_t EasyEditVdaEg = 10;
inline constexpr std::size_t Carried = 11;  // 8 bytes kept as stored
inline constexpr std::size_t Size = 19;
}  // namespace CurProgModeOfs

// Files of a version below this keep each mode's page in the selection's
// old page byte instead of a page word.
inline constexpr uint32_t kN6PageWordVersion = 0x00070100;

// Packed easy-edit bytes: bit 0 the oscillator (0/1), bits 4-5 the EG 1
// point, bits 6-7 the EG 2 point (0..3).
namespace EasyEditBits {
inline constexpr unsigned Osc = 0;
inline constexpr unsigned Eg1Point = 4;
inline constexpr unsigned Eg2Point = 6;
}  // namespace EasyEditBits

// Accessors shared by the Combination and Multi selections: the per-track
// fields take the track 0..7.
template <class R> struct N6CurOfsOf;
template <> struct N6CurOfsOf<tagN6CurCombiParam> { static constexpr std::size_t shift = 0; };
template <> struct N6CurOfsOf<tagN6CurMultiParam> { static constexpr std::size_t shift = CurMultiOfs::Shift; };
template <class R>
concept N6CurTrackSel = requires { N6CurOfsOf<R>::shift; };

template <N6CurTrackSel R> constexpr std::size_t CurOfs(std::size_t combiOfs) { return combiOfs - N6CurOfsOf<R>::shift; }
template <N6CurTrackSel R> constexpr std::size_t CurOfs(std::size_t combiOfs, int track)
{
    return combiOfs - N6CurOfsOf<R>::shift + static_cast<std::size_t>(track);
}

#define N6REC_CUR(Name, Field)                                                              \
    template <N6CurTrackSel R> constexpr uint8_t Cur##Name(const R& r) { return r.b[CurOfs<R>(Field)]; } \
    template <N6CurTrackSel R> constexpr void SetCur##Name(R& r, uint8_t v) { r.b[CurOfs<R>(Field)] = v; }
#define N6REC_CUR_TRACK(Name, Field)                                                             \
    template <N6CurTrackSel R> constexpr uint8_t Cur##Name(const R& r, int t) { return r.b[CurOfs<R>(Field, t)]; } \
    template <N6CurTrackSel R> constexpr void SetCur##Name(R& r, int t, uint8_t v) { r.b[CurOfs<R>(Field, t)] = v; }
N6REC_CUR(TrackNum, CurCombiOfs::TrackNum)
N6REC_CUR(OldPage, CurCombiOfs::OldPage)
N6REC_CUR_TRACK(DrumSampleIndex, CurCombiOfs::DrumSampleIndex)
N6REC_CUR_TRACK(KbdChase, CurCombiOfs::KbdChase)
N6REC_CUR(MFxNum, CurCombiOfs::MFxNum)
N6REC_CUR_TRACK(IFxNum, CurCombiOfs::IFxNum)
N6REC_CUR_TRACK(Mute, CurCombiOfs::Mute)
N6REC_CUR_TRACK(Solo, CurCombiOfs::Solo)
N6REC_CUR(PlayMask, CurCombiOfs::PlayMask)
N6REC_CUR_TRACK(PerformanceLink, CurCombiOfs::PerformanceLink)
N6REC_CUR(PerformanceTable, CurCombiOfs::PerformanceTable)
N6REC_CUR_TRACK(EasyEditLink, CurCombiOfs::EasyEditLink)
N6REC_CUR_TRACK(EasyEditVdf, CurCombiOfs::EasyEditVdf)
N6REC_CUR_TRACK(EasyEditVdfEg, CurCombiOfs::EasyEditVdfEg)
N6REC_CUR_TRACK(EasyEditVdaEg, CurCombiOfs::EasyEditVdaEg)
N6REC_CUR(PerformanceLinkAllOn, CurCombiOfs::PerformanceLinkAllOn)
N6REC_CUR(PerformanceLinkAllOff, CurCombiOfs::PerformanceLinkAllOff)
#undef N6REC_CUR
#undef N6REC_CUR_TRACK

N6REC_U8(CurCombiBank, tagN6CurCombiParam, CurCombiOfs::CombiBank)
N6REC_U8(CurCombiNumber, tagN6CurCombiParam, CurCombiOfs::CombiNumber)

N6REC_U8(CurProgModeOldPage, tagN6CurProgModeParam, CurProgModeOfs::OldPage)
N6REC_U8(CurProgModeDrumSampleIndex, tagN6CurProgModeParam, CurProgModeOfs::DrumSampleIndex)
N6REC_U8(CurProgModeKbdChase, tagN6CurProgModeParam, CurProgModeOfs::KbdChase)
N6REC_U8(CurProgModeIFxNum, tagN6CurProgModeParam, CurProgModeOfs::IFxNum)
N6REC_U8(CurProgModeMute, tagN6CurProgModeParam, CurProgModeOfs::Mute)
N6REC_U8(CurProgModeSolo, tagN6CurProgModeParam, CurProgModeOfs::Solo)
N6REC_U8(CurProgModePlayMask, tagN6CurProgModeParam, CurProgModeOfs::PlayMask)
N6REC_U8(CurProgModeEasyEditLink, tagN6CurProgModeParam, CurProgModeOfs::EasyEditLink)
N6REC_U8(CurProgModeEasyEditVdf, tagN6CurProgModeParam, CurProgModeOfs::EasyEditVdf)
N6REC_U8(CurProgModeEasyEditVdfEg, tagN6CurProgModeParam, CurProgModeOfs::EasyEditVdfEg)
N6REC_U8(CurProgModeEasyEditVdaEg, tagN6CurProgModeParam, CurProgModeOfs::EasyEditVdaEg)

// Fields of a packed easy-edit byte.
constexpr uint8_t EasyEditOsc(uint8_t packed) { return packed & 1u; }
constexpr uint8_t EasyEditEgPoint(uint8_t packed, int eg) { return (packed >> (eg ? EasyEditBits::Eg2Point : EasyEditBits::Eg1Point)) & 3u; }
constexpr uint8_t WithEasyEditOsc(uint8_t packed, uint8_t osc) { return static_cast<uint8_t>((packed & ~1u) | (osc & 1u)); }
constexpr uint8_t WithEasyEditEgPoint(uint8_t packed, int eg, uint8_t point)
{
    const unsigned s = eg ? EasyEditBits::Eg2Point : EasyEditBits::Eg1Point;
    return static_cast<uint8_t>((packed & ~(3u << s)) | ((point & 3u) << s));
}
