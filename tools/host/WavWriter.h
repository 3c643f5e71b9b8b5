// Writes interleaved 32-bit float samples as a WAV file: IEEE float (format
// tag 3) for one or two channels, WAVE_FORMAT_EXTENSIBLE with the IEEE float
// subformat for more, as readers expect of such files; with the fact chunk
// either carries. The file is written under a
// temporary name in the target folder and renamed into place by Close, so a
// failed render never leaves a half-written file under the asked name.
// Samples collect in a buffer of about a megabyte that goes to the file in
// one write when full and at Close, so a render of many small host blocks
// costs few system calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace n6host {

class WavWriter {
public:
    static constexpr size_t kHeaderBytes = 58;
    static constexpr size_t kExtensibleHeaderBytes = 80;  // more than two channels
    // Largest sample data a WAV file's 32-bit sizes can describe.
    static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - kExtensibleHeaderBytes;
    static constexpr size_t kBufferBytes = size_t(1) << 20;

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // The header of a file holding `frames` frames: every field little-endian.
    static std::vector<uint8_t> Header(uint32_t sampleRate, uint16_t channels, uint64_t frames);
    static size_t HeaderBytes(uint16_t channels) { return channels > 2 ? kExtensibleHeaderBytes : kHeaderBytes; }

    bool Open(const std::string& path, uint32_t sampleRate, uint16_t channels, std::string* error);
    bool Write(const float* interleaved, size_t frames, std::string* error);
    bool Close(std::string* error);  // patches the sizes, then renames into place
    void Abandon();                  // drops the temporary file

    uint64_t FramesWritten() const { return frames_; }

private:
    FILE* file_ = nullptr;
    std::string path_;
    std::string tempPath_;
    uint32_t rate_ = 0;
    uint16_t channels_ = 0;
    uint64_t frames_ = 0;
    std::vector<uint8_t> buffer_;  // converted samples not yet in the file: the first used_ bytes
    size_t used_ = 0;
    bool Flush(std::string* error);
};

}  // namespace n6host
