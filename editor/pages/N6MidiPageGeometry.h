// Where everything of the Midi tab stands: one row per track (channel,
// key and velocity windows, the four receive filters, detune, transpose)
// and the strip of names over the rows. Read by the pages to place their
// controls and by the bitmap generator to draw the rows' picture under them.
// Plain data; control positions are relative to the row, rows to the right
// layer.
#pragma once

#include <cstdint>

namespace N6MidiPageGeometry {

struct tagPlace {
    int16_t x, y;
    int16_t bitmap;
};

struct tagArea {
    int16_t x, y, width, height;
};

// Row i stands at (kLeft, kTop + kHeight i).
inline constexpr int kLeft = 0, kTop = 34, kWidth = 471, kHeight = 34;
inline constexpr int kBackground = 14;

// The receive filters: program change, control change, aftertouch, damper.
inline constexpr int kFilterCount = 4;
inline constexpr tagPlace kFilters[kFilterCount] = {{261, 5, 233}, {281, 5, 232}, {301, 5, 231}, {321, 5, 234}};
inline constexpr int16_t kFilterParam[kFilterCount] = {12, 14, 13, 15};
inline constexpr const char* kFilterLabel[kFilterCount] = {"PC", "CC", "AT", "DMP"};
inline constexpr int kFilterWidth = 18, kFilterHeight = 20;

// The channel: a click area over a two-digit display.
inline constexpr tagArea kChannelArea{5, 11, 27, 14};
inline constexpr tagPlace kChannelText{8, 14, 293};
inline constexpr int kChannelChars = 2;

// The zone bars: velocity window (0) and key window (1).
inline constexpr int kZoneCover = 299, kZoneMeter = 300, kZoneFont = 293;
inline constexpr tagPlace kZones[2] = {{150, 2, 299}, {39, 2, 299}};
inline constexpr int kZoneMeterX = 3, kZoneMeterY = 15;
inline constexpr int kZoneLowerX = 53, kZoneUpperX = 80, kZoneTextY = 4;
inline constexpr uint32_t kZoneIn = 0xFF003983, kZoneOut = 0xFFDB0330;

// Detune (0) and transpose (1).
inline constexpr tagPlace kBars[2] = {{346, 2, 301}, {410, 2, 301}};
inline constexpr int kBarMeter = 307, kBarWidth = 57, kBarHeight = 24;
inline constexpr int kBarLitX = 3, kBarLitY = 15, kBarTextX = 33, kBarTextY = 4;
inline constexpr int16_t kBarParam[2] = {17, 16};
inline constexpr int16_t kBarRange[2] = {50, 24};
inline constexpr const char* kBarLabel[2] = {"DET", "TRNS"};

// The names over the rows, lit while the mouse is over their column.
inline constexpr int kNamesLeft = 0, kNamesTop = 25, kNamesWidth = 471, kNamesHeight = 9;
inline constexpr int kNamesBackground = 15;
inline constexpr int kNameCount = 6;
inline constexpr tagPlace kNames[kNameCount] = {{0, 0, 259}, {70, 0, 260}, {170, 0, 261},
                                                {278, 0, 262}, {360, 0, 263}, {415, 0, 264}};
inline constexpr const char* kNameText[kNameCount] = {"MIDI CH", "KEY ZONE", "VELOCITY", "FILTER", "DETUNE",
                                                     "TRANSPOSE"};
inline constexpr int kNameWidth = 54, kNameHeight = 9;

}  // namespace N6MidiPageGeometry
