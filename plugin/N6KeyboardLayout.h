// The on-screen keyboard's layout, shared by the generator that draws its
// 8 pictures and the keyboard control that cuts them into slices.
//
// 88 keys from note 21 on 52 white keys of 13 pixels. Slices run from the
// middle of one white key to the middle of the next, so each holds the
// halves of two white keys and the black key between them. White keys
// alternate masks 1 and 4 and black keys have mask 2: in picture k a key
// is drawn down when its mask is in k, and any combination of a slice's
// three keys is one of the 8 pictures.
#pragma once

#include <cstdint>

#include "platform/WynSystem.h"
#include "plugin/N6BitmapGeometry.h"

enum : int32_t {
    kN6KeyboardKeys = 88,
    kN6KeyboardLowestNote = 21,
    kN6KeyboardWhiteKeys = 52,
    kN6KeyboardWhiteWidth = 13,
    kN6KeyboardSlices = kN6KeyboardWhiteKeys + 1,
    kN6KeyboardBlackWidth = 9,
    kN6KeyboardBlackHeight = 44,
};

struct tagN6KeyboardLayout {
    tagWynRect slices[kN6KeyboardSlices];
    // first slice, second slice (-1 none), mask, white key number (or the
    // white key left of a black key)
    int32_t keys[kN6KeyboardKeys][4];
    // key under each pixel of the keyboard, row-major (255 none)
    uint8_t map[kN6KeyboardWidth * kN6KeyboardHeight];
};

const tagN6KeyboardLayout& N6GetKeyboardLayout();

bool N6KeyboardIsBlack(int key);
// Left edge of a black key (pixels), or of a white key.
int N6KeyboardKeyLeft(int key);
