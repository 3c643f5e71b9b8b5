// The host parameters as n6vx-host sees them through the built plug-in:
// names, values and display texts, and no automation reported back for
// values the host set.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

struct Row {
    std::string name, value, display, label;
};

// Runs 'params' with the given settings; rows by index from standard
// output, which holds nothing but the table, and the automation count from
// standard error.
bool Params(const std::string& settings, std::vector<Row>* rows, int* automated) {
    std::string output;
    const std::string errPath = n6test::MakeTempDir("params") + "/err.txt";
    const int rc = n6test::RunCommand(n6test::HostCommand() + " params --plugin " +
                                          n6test::Quote(n6test::BundlePath()) + " " + settings + " 2>" +
                                          n6test::Quote(errPath),
                                      &output);
    if (rc != 0) return false;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream ls(line);
        std::string field;
        while (std::getline(ls, field, '\t')) f.push_back(field);
        if (!line.empty() && line.back() == '\t') f.push_back("");
        EXPECT_EQ(f.size(), 5u) << "not a row of the table: " << line;
        EXPECT_EQ(f[0], std::to_string(rows->size())) << line;
        f.resize(5);
        rows->push_back({f[1], f[2], f[3], f[4]});
    }
    *automated = -1;
    const std::string err = n6test::ReadFile(errPath);
    const size_t at = err.find("automated: ");
    if (at != std::string::npos) *automated = std::stoi(err.substr(at + 11));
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
    const std::string host = n6test::HostCommand() + " params --plugin " + n6test::Quote(n6test::BundlePath());
    // Both are wrong command lines: a value, or an index, out of its range.
    EXPECT_EQ(n6test::RunCommand(host + " --set 2=1.5 2>&1", &output), 2);
    EXPECT_NE(output.find("parameter 2 cannot be set to 1.5 (values are 0 to 1)"), std::string::npos) << output;
    EXPECT_EQ(n6test::RunCommand(host + " --set 121=0.5 2>&1", &output), 2);
    EXPECT_NE(output.find("parameter 121 does not exist (parameters are 0..120)"), std::string::npos) << output;
    EXPECT_EQ(n6test::RunCommand(host + " --program 100 2>&1", &output), 2);
    EXPECT_NE(output.find("program 100 does not exist (programs are 0..99)"), std::string::npos) << output;
}

namespace {

// One note on channel 1, half a second at 120 bpm, as a format-0 file.
std::string OneNoteSong() {
    return smftest::File(0, 480, {smftest::Track().Raw(0, {0x90, 60, 100}).Raw(480, {0x80, 60, 0}).End()});
}

}  // namespace

TEST(HostParams, RenderAppliesTheSettingsFirst) {
    const std::string song = OneNoteSong();
    const n6test::HostRender loud = n6test::RenderSong(song, "--tail 0.2");
    ASSERT_TRUE(loud.Ok()) << loud.output;
    const n6test::HostRender quiet = n6test::RenderSong(song, "--tail 0.2 --set 0=0");
    ASSERT_TRUE(quiet.Ok()) << quiet.output;
    EXPECT_GT(loud.wav.Peak(), 0.001f);
    EXPECT_EQ(quiet.wav.Peak(), 0.0f);  // master volume 0
    EXPECT_EQ(n6test::RenderSong(song, "--tail 0.2 --set 0").status, 2);
}
