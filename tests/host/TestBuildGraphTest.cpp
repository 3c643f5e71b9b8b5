// Each test program builds what its tests read and run: the plug-in bundle
// and n6vx-host. A program built alone
// (cmake --build DIR --target test_e2e) then passes under ctest as it does
// after a whole build. Read from the graph of this very build.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

using n6test::Quote;

// One program per folder of tests/ that holds sources, named after it; the
// support folder is linked into each, fixtures and fuzz targets are apart.
std::set<std::string> TestPrograms() {
    std::set<std::string> programs;
    const std::filesystem::path root = n6test::SourcePath() + "/tests";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        const std::string folder = entry.path().parent_path().lexically_relative(root).string();
        if (folder == "support" || ("/" + folder + "/").find("/fixture/") != std::string::npos ||
            ("/" + folder + "/").find("/fuzz/") != std::string::npos)
            continue;
        std::string name = "test_" + folder;
        for (char& c : name) c = c == '/' ? '_' : c;
        programs.insert(name);
    }
    return programs;
}

TEST(TestBuildGraph, EachTestProgramBuildsTheBundleAndTheHostItsTestsRun) {
    if (std::string(N6VX_TEST_GENERATOR) != "Ninja") GTEST_SKIP() << "the graph is read from Ninja's files";
    const std::set<std::string> programs = TestPrograms();
    EXPECT_GT(programs.size(), 15u);
    EXPECT_EQ(programs.count("test_e2e"), 1u);
    for (const std::string& program : programs) {
        std::string inputs;
        ASSERT_EQ(n6test::RunCommand(Quote(N6VX_TEST_MAKE_PROGRAM) + " -C " + Quote(N6VX_TEST_BUILD_DIR) +
                                         " -t inputs " + Quote(program),
                                     &inputs),
                  0)
            << program;
        // One input a line, quoted where it holds a space.
        inputs = "\n" + inputs;
        // The plug-in brings the bundle's resources.
        EXPECT_NE(inputs.find("N6 Vx.so'\n"), std::string::npos) << program << ": the plug-in";
        // The thread sanitizer build makes test_stress and the plug-in only.
        if (program != "test_stress") {
            EXPECT_NE(inputs.find("\nn6vx-host\n"), std::string::npos) << program << ": n6vx-host";
        }
    }
}

}  // namespace
