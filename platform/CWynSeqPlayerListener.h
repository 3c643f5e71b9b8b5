// Receiver of the MIDI file player's channel messages.
#pragma once

class CWynSeqPlayerListener {
public:
    virtual ~CWynSeqPlayerListener() = default;
    virtual void OnWynSeqPlayerMidiEvent(const unsigned char* bytes, long length, long deltaFrames) {
        (void)bytes;
        (void)length;
        (void)deltaFrames;
    }
};
