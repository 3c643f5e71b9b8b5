// The host parameters as n6vx-host sees them through the built plug-in:
// names, values and display texts, and no automation reported back for
// values the host set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

struct Row {
    std::string name, value, display, label;
};

// Runs 'params' with the given settings; rows by index and the automation count.
bool Params(const std::string& settings, std::vector<Row>* rows, int* automated) {
    std::string output;
    const int rc = n6test::RunCommand("env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " params --plugin " +
                                          Quote(n6test::BundlePath()) + " " + settings,
                                      &output);
    if (rc != 0) return false;
    std::istringstream in(output);
    std::string line;
    *automated = -1;
    while (std::getline(in, line)) {
        if (line.rfind("automated: ", 0) == 0) {
            *automated = std::stoi(line.substr(11));
            continue;
        }
        std::vector<std::string> f;
        std::istringstream ls(line);
        std::string field;
        while (std::getline(ls, field, '\t')) f.push_back(field);
        f.resize(5);
        rows->push_back({f[1], f[2], f[3], f[4]});
    }
    return true;
}

}  // namespace

TEST(HostParams, ListsEveryParameterWithItsDisplayText) {
    std::vector<Row> rows;
    int automated = 0;
    ASSERT_TRUE(Params("--set 2=0.25 --set 7=0.43 --set 3=1 --set 31=0.5", &rows, &automated));
    ASSERT_EQ(rows.size(), 121u);
    EXPECT_EQ(automated, 0);  // values from the host are not reported back
    struct Case {
        size_t index;
        const char* display;
    } cases[] = {{0, "99"}, {2, "L25"}, {7, "-7"}, {3, "ON"}, {4, "OFF"}, {31, "49"}};
    for (const Case& c : cases) EXPECT_EQ(rows[c.index].display, c.display) << c.index;
    // Full names reach the host through the parameter properties.
    EXPECT_EQ(rows[0].name, "MASTER VOLUME");
    EXPECT_EQ(rows[120].name, "TRACK8 SEND2");
    for (const Row& r : rows) EXPECT_EQ(r.label, "");
    EXPECT_EQ(rows[2].value, "0.250000");
}

TEST(HostParams, SettingsOutsideTheRangeAreRefused) {
    std::string output;
    const std::string host = "env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " params --plugin " +
                             Quote(n6test::BundlePath());
    EXPECT_EQ(n6test::RunCommand(host + " --set 2=1.5", &output), 2);
    EXPECT_EQ(n6test::RunCommand(host + " --set 121=0.5", &output), 1);
}

namespace {

// One note on channel 1, half a second at 120 bpm, as a format-0 file.
std::string OneNoteSong() {
    const unsigned char track[] = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    std::string s("MThd\0\0\0\6\0\0\0\1\1\xE0", 14);
    s += std::string("MTrk\0\0\0", 7) + static_cast<char>(sizeof track);
    s.append(reinterpret_cast<const char*>(track), sizeof track);
    return s;
}

// The largest absolute sample of the 32-bit float WAV file; -1 when unreadable.
float Peak(const std::string& path) {
    const std::string d = n6test::ReadFile(path);
    if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0) return -1.0f;
    for (size_t pos = 12; pos + 8 <= d.size();) {
        uint32_t size = 0;
        std::memcpy(&size, d.data() + pos + 4, 4);
        if (d.compare(pos, 4, "data") == 0) {
            if (pos + 8 + size > d.size()) return -1.0f;
            float peak = 0.0f;
            for (size_t i = 0; i + 4 <= size; i += 4) {
                float v;
                std::memcpy(&v, d.data() + pos + 8 + i, 4);
                peak = std::max(peak, std::fabs(v));
            }
            return peak;
        }
        pos += 8 + size + (size & 1);
    }
    return -1.0f;
}

}  // namespace

TEST(HostParams, RenderAppliesTheSettingsFirst) {
    const std::string dir = n6test::MakeTempDir("params");
    n6test::WriteFile(dir + "/note.mid", OneNoteSong());
    const std::string render = "env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " render --plugin " +
                               Quote(n6test::BundlePath()) + " --midi " + Quote(dir + "/note.mid") + " --tail 0.2";
    std::string out;
    ASSERT_EQ(n6test::RunCommand(render + " --out " + Quote(dir + "/loud.wav") + " 2>&1", &out), 0) << out;
    ASSERT_EQ(n6test::RunCommand(render + " --set 0=0 --out " + Quote(dir + "/quiet.wav") + " 2>&1", &out), 0) << out;
    EXPECT_GT(Peak(dir + "/loud.wav"), 0.001f);
    EXPECT_EQ(Peak(dir + "/quiet.wav"), 0.0f);  // master volume 0
    EXPECT_EQ(n6test::RunCommand(render + " --set 0 --out " + Quote(dir + "/x.wav") + " 2>&1", &out), 2);
}
