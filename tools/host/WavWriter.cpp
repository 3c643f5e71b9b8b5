/*
 * Builds a WAV file in three stages that share one stream, one sample buffer and a frame count.
 * Open writes a header for zero frames to a temporary file, Write appends samples through the
 * buffer, and Close rewrites that header with the final count before placing the file under its
 * real name. Calls must run in that order, since Write and Close fail without an open stream.
 * Abandon ends an unfinished file at any stage, and the destructor and Open both rely on it.
 */
#include "tools/host/WavWriter.h"

#include "tools/host/FileUtil.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace n6host {
namespace {

void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

// Shifting out the low byte first gives little-endian output whatever the machine's own byte
// order: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

std::string SysError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

// Stereo at 44100 Hz with 1000 frames gives 8000 data bytes, a RIFF size of 8050, 352800 bytes per
// second and a fact count of 1000.
std::vector<uint8_t> WavWriter::Header(uint32_t sampleRate, uint16_t channels, uint64_t frames) {
    const uint64_t data = frames * channels * 4u;
    // Capping keeps the 32-bit sizes from wrapping, even after the header length is added for the
    // RIFF size.
    const uint32_t dataBytes = data > kMaxDataBytes ? static_cast<uint32_t>(kMaxDataBytes) : static_cast<uint32_t>(data);
    const bool extensible = channels > 2;
    const size_t headerBytes = HeaderBytes(channels);
    std::vector<uint8_t> h;
    h.reserve(headerBytes);
    PutTag(h, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence the 8.
    Put32(h, static_cast<uint32_t>(headerBytes - 8 + dataBytes));
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, extensible ? 40 : 18);
    Put16(h, extensible ? 0xFFFE : 3);  // WAVE_FORMAT_EXTENSIBLE, or IEEE float
    Put16(h, channels);
    Put32(h, sampleRate);
    Put32(h, sampleRate * channels * 4u);  // bytes per second
    Put16(h, static_cast<uint16_t>(channels * 4u));  // bytes per frame
    Put16(h, 32);
    if (extensible) {
        Put16(h, 22);  // the extension's size
        Put16(h, 32);  // valid bits a sample
        // No speaker positions: the channels are the plug-in's output pairs
        // in order, not a surround layout.
        Put32(h, 0);
        // The IEEE float subformat: its tag, then the rest of the base GUID.
        static const uint8_t kFloatGuid[16] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                               0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        h.insert(h.end(), kFloatGuid, kFloatGuid + 16);
    } else {
        Put16(h, 0);  // no extension
    }
    PutTag(h, "fact");
    Put32(h, 4);
    // Frames are derived from the capped byte count so that both chunks agree. The fallback
    // divisor avoids dividing by zero, because Header can be called directly with no channels.
    Put32(h, static_cast<uint32_t>(dataBytes / (channels ? channels * 4u : 4u)));
    PutTag(h, "data");
    Put32(h, dataBytes);
    return h;
}

WavWriter::~WavWriter() { Abandon(); }

bool WavWriter::Open(const std::string& path, uint32_t sampleRate, uint16_t channels, std::string* error) {
    Abandon();
    if (channels == 0 || sampleRate == 0) {
        if (error) *error = "a WAV file needs at least one channel and a sample rate";
        return false;
    }
    std::string temp;
    const int fd = FileUtil::CreateTempBeside(path, &temp, error);
    if (fd < 0) return false;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        if (error) *error = SysError("cannot write", path);
        // Without a stream nothing else owns the descriptor, so it is closed by hand, after the
        // message has read errno.
        close(fd);
        FileUtil::DiscardTemp(temp);
        return false;
    }
    path_ = path;
    tempPath_ = temp;
    rate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    used_ = 0;
    // This header reserves the space that Close overwrites. Its length depends only on the channel
    // count, so the samples behind it never have to move.
    const std::vector<uint8_t> header = Header(rate_, channels_, 0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        if (error) *error = SysError("cannot write", path);
        Abandon();
        return false;
    }
    return true;
}

bool WavWriter::Write(const float* interleaved, size_t frames, std::string* error) {
    if (!file_) {
        if (error) *error = "the WAV file is not open";
        return false;
    }
    const size_t samples = frames * channels_;
    // Checked before anything is buffered, so a refused block leaves the file and the count
    // unchanged.
    if ((frames_ + frames) * channels_ * 4u > kMaxDataBytes) {
        if (error) *error = "the WAV file would exceed its 4 GiB size limit";
        return false;
    }
    if (buffer_.size() != kBufferBytes) buffer_.assign(kBufferBytes, 0);
    for (size_t i = 0; i < samples; ++i) {
        // The buffer size is a multiple of 4, so a sample never straddles two flushes; it is full
        // after 262144 samples.
        if (used_ + 4 > kBufferBytes && !Flush(error)) return false;
        uint32_t bits;
        // Copying the bits avoids an aliasing cast; 1.0f is 0x3F800000 and is stored as 00 00 80
        // 3F.
        std::memcpy(&bits, &interleaved[i], 4);
        uint8_t* o = buffer_.data() + used_;
        for (int b = 0; b < 4; ++b) o[b] = static_cast<uint8_t>(bits >> (8 * b));
        used_ += 4;
    }
    frames_ += frames;
    return true;
}

bool WavWriter::Flush(std::string* error) {
    if (used_ == 0) return true;
    const bool ok = std::fwrite(buffer_.data(), 1, used_, file_) == used_;
    used_ = 0;
    if (!ok && error) *error = SysError("cannot write", path_);
    return ok;
}

bool WavWriter::Close(std::string* error) {
    if (!file_) {
        if (error) *error = "the WAV file is not open";
        return false;
    }
    if (!Flush(error)) {
        Abandon();
        return false;
    }
    const std::vector<uint8_t> header = Header(rate_, channels_, frames_);
    bool ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
              std::fwrite(header.data(), 1, header.size(), file_) == header.size() && std::fflush(file_) == 0;
    // The fclose call stands first so that the stream is closed even when an earlier step failed.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        if (error) *error = SysError("cannot write", path_);
        FileUtil::DiscardTemp(tempPath_);
        tempPath_.clear();
        return false;
    }
    std::string why;
    const bool renamed = FileUtil::PlaceTemp(tempPath_, path_, &why);
    if (!renamed && error) *error = "cannot replace " + path_ + ": " + why;
    tempPath_.clear();
    return renamed;
}

// Harmless to repeat, and after a successful Close it finds no stream and no temporary name, so
// the finished file stays.
void WavWriter::Abandon() {
    used_ = 0;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        FileUtil::DiscardTemp(tempPath_);
        tempPath_.clear();
    }
}

}  // namespace n6host
