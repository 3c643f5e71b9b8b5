// Placeholder audition phrases: for every "MIDI" row of the resource table a
// Standard MIDI File (format 0, one track) holding only the phrase's title
// and one silent bar, so a looping player always advances.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/CN6ResourceManager.h"
#include "tools/gen/GenStep.h"

namespace {

void PutBE(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutVarLen(std::vector<unsigned char>& out, uint32_t value) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = value & 0x7F;
    while ((value >>= 7) != 0) buf[n++] = static_cast<unsigned char>(0x80 | (value & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

std::vector<unsigned char> SilentPhrase(const std::string& title) {
    const uint32_t kTicksPerQuarter = 480;
    std::vector<unsigned char> track;
    PutVarLen(track, 0);
    track.push_back(0xFF);
    track.push_back(0x03);  // title
    PutVarLen(track, static_cast<uint32_t>(title.size()));
    track.insert(track.end(), title.begin(), title.end());
    PutVarLen(track, 4 * kTicksPerQuarter);  // one bar of 4/4
    track.push_back(0xFF);
    track.push_back(0x2F);  // end of track
    track.push_back(0x00);

    std::vector<unsigned char> file;
    const char* header = "MThd";
    file.insert(file.end(), header, header + 4);
    PutBE(file, 6, 4);
    PutBE(file, 0, 2);  // format 0
    PutBE(file, 1, 2);  // one track
    PutBE(file, kTicksPerQuarter, 2);
    const char* chunk = "MTrk";
    file.insert(file.end(), chunk, chunk + 4);
    PutBE(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// "1.IntroLoop.mid" -> "IntroLoop".
std::string TitleOf(const std::string& fileName) {
    std::string title = fileName;
    const size_t dot = title.find('.');
    if (dot != std::string::npos) title.erase(0, dot + 1);
    const size_t ext = title.rfind(".mid");
    if (ext != std::string::npos) title.erase(ext);
    return title;
}

bool GeneratePhrases(const std::string& dir) {
    for (const CN6ResourceManager::tagMacResourceInfo& row : CN6ResourceManager::sm_amMacResourceInfo) {
        if (std::memcmp(row.type, "MIDI", 4) != 0) continue;
        const std::string name(row.fileName, strnlen(row.fileName, sizeof row.fileName));
        const std::vector<unsigned char> data = SilentPhrase(TitleOf(name));
        if (!n6gen::WriteResourceFile(dir, name, data.data(), data.size())) return false;
    }
    return true;
}

}  // namespace

N6GEN_STEP("phrases", GeneratePhrases);
