#!/usr/bin/env python3
"""Writes examples/demo.mid: a short piece of our own for `./n6vx render`.

Format 1, 480 ticks per quarter, 96 bpm: a chord track and a melody track,
both on MIDI channel 1 (the instrument's global channel by default).
"""
import struct
import sys

PPQ = 480
TITLE = b"N6 Vx demo"


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track(events):
    """events: (tick, bytes) pairs; returns an MTrk chunk."""
    data = b""
    last = 0
    for tick, msg in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def note(events, start, length, key, vel=96, ch=0):
    events.append((start, bytes([0x90 | ch, key, vel])))
    events.append((start + length, bytes([0x80 | ch, key, 64])))


def main(path):
    bar = 4 * PPQ
    tempo = [(0, b"\xff\x51\x03" + (625000).to_bytes(3, "big")),
             (0, b"\xff\x58\x04\x04\x02\x18\x08"),
             (0, b"\xff\x03" + bytes([len(TITLE)]) + TITLE)]
    chords = [(48, 60, 64, 67), (45, 57, 60, 64), (41, 57, 60, 65), (43, 55, 59, 62),
              (48, 60, 64, 67), (45, 57, 60, 64), (41, 57, 60, 65), (43, 55, 62, 65)]
    harmony = []
    for i, ch in enumerate(chords):
        for k in ch:
            note(harmony, i * bar, bar - 40, k, 72)
    melody_notes = [72, 74, 76, 79, 76, 74, 72, 69, 72, 74, 76, 77, 76, 74, 71, 67,
                    72, 76, 79, 81, 79, 76, 77, 76, 74, 72, 74, 76, 74, 71, 74, 79]
    melody = []
    for i, k in enumerate(melody_notes):
        note(melody, i * PPQ, PPQ - 60, k, 100)
    note(melody, len(melody_notes) * PPQ, 2 * bar, 72, 100)
    final = []
    for k in (48, 60, 64, 67):
        note(final, len(chords) * bar, 2 * bar, k, 72)
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 3, PPQ)
    with open(path, "wb") as f:
        f.write(header + track(tempo) + track(harmony + final) + track(melody))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "examples/demo.mid")
