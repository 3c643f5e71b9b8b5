// The ./n6vx script itself, run in a copy of the tree whose compilers,
// package tool, host and fuzz targets are stand-ins that log their calls:
// which commands find what by name, and when the build is checked.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TestEnv.h"

namespace {

using n6test::Quote;

class N6vxScript : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = n6test::MakeTempDir("script");
        root_ = dir + "/tree";
        stubs_ = dir + "/stubs";
        log_ = dir + "/calls.log";
        Sh("mkdir -p " + Q(root_) + " " + Q(stubs_) + " && cp " + Quote(n6test::SourcePath() + "/n6vx") + " " +
           Q(root_ + "/n6vx"));
        // A build puts back the plug-in, should it be missing.
        Stub(stubs_ + "/cmake", "echo \"cmake $*\" >>\"$N6VX_TEST_LOG\"\n"
                                "[ \"${N6VX_TEST_CMAKE_RC:-0}\" = 0 ] || exit 1\n"
                                "touch 'build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so'");
        Stub(stubs_ + "/dpkg-query", "printf 'install ok installed'");
        // The tree: sources, the release build's outputs, the fuzz targets.
        Put("CMakeLists.txt", "project(x)\n");
        Put("plugin/a.cpp", "int a;\n");
        Put("build/release/build.ninja", "");
        Put("build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so", "");
        Put("build/N6 Vx.vst/Contents/Resources/.generated", "");
        Stub(root_ + "/build/release/n6vx-host", "echo \"host $*\" >>\"$N6VX_TEST_LOG\"");
        Put("build/fuzz/build.ninja", "");
        for (const std::string& name : Targets()) {
            Sh("mkdir -p " + Q(root_ + "/tests/fuzz/corpus/" + name));
            Stub(root_ + "/build/fuzz/" + name + "Fuzz", "echo \"fuzz " + name + "\" >>\"$N6VX_TEST_LOG\"");
        }
        // Everything made so far is older than any check to come.
        Sh("find " + Q(root_) + " -exec touch -h -d '-1 hour' {} +");
    }

    // The fuzz targets of the real tree: its corpus folders.
    static std::vector<std::string> Targets() {
        std::string names;
        n6test::RunCommand("ls " + Quote(n6test::SourcePath() + "/tests/fuzz/corpus"), &names);
        std::vector<std::string> list;
        for (size_t at = 0; at < names.size();) {
            const size_t end = names.find('\n', at);
            list.push_back(names.substr(at, end - at));
            at = end + 1;
        }
        return list;
    }

    // Runs ./n6vx ARGS in the tree; `calls` gets what the stand-ins logged.
    int N6vx(const std::string& args, std::string* calls, std::string* output = nullptr,
             const std::string& env = "") {
        n6test::WriteFile(log_, "");
        const int rc = n6test::RunCommand("cd " + Q(root_) + " && env PATH=" + Q(stubs_) + ":\"$PATH\" N6VX_TEST_LOG=" +
                                              Q(log_) + " N6VX_JOBS=1 " + env + " ./n6vx " + args + " 2>&1",
                                          output);
        *calls = n6test::ReadFile(log_);
        return rc;
    }

    bool Checked(const std::string& calls) { return calls.find("cmake --build") != std::string::npos; }

    void Put(const std::string& rel, const std::string& bytes) {
        const std::string path = root_ + "/" + rel;
        Sh("mkdir -p " + Q(path.substr(0, path.rfind('/'))));
        n6test::WriteFile(path, bytes);
    }
    void Stub(const std::string& path, const std::string& body) {
        Sh("mkdir -p " + Q(path.substr(0, path.rfind('/'))));
        n6test::WriteFile(path, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
    }
    static void Sh(const std::string& command) { ASSERT_EQ(0, n6test::RunCommand(command)) << command; }
    static std::string Q(const std::string& s) { return Quote(s); }

    std::string root_, stubs_, log_;
};

TEST_F(N6vxScript, FuzzRunsEveryListedTargetByName) {
    const std::vector<std::string> targets = Targets();
    ASSERT_GE(targets.size(), 2u);
    for (const std::string& name : targets) {
        std::string calls, out;
        EXPECT_EQ(0, N6vx("fuzz " + name + " 1", &calls, &out)) << name << "\n" << out;
        EXPECT_EQ(calls, "cmake --build " + root_ + "/build/fuzz -j 1 --target n6vx_fuzzers\nfuzz " + name + "\n")
            << name;
    }
    std::string calls, out;
    EXPECT_EQ(2, N6vx("fuzz Nothing 1", &calls, &out));
    EXPECT_NE(out.find("unknown fuzz target 'Nothing'; the targets are: " + targets[0] + " "), std::string::npos)
        << out;
}

// Each target ends with a line that says it passed and how many inputs ran,
// from the count the fuzzer prints last.
TEST_F(N6vxScript, FuzzSaysEachTargetPassedAndHowManyInputsRan) {
    const std::vector<std::string> targets = Targets();
    for (size_t i = 0; i < targets.size(); ++i) {
        Stub(root_ + "/build/fuzz/" + targets[i] + "Fuzz",
             "echo 'INFO: Seed: 1' >&2\necho 'Done " + std::to_string(100 + i) + " runs in 2 second(s)' >&2");
    }
    std::string calls, out;
    ASSERT_EQ(0, N6vx("fuzz 2", &calls, &out)) << out;
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_NE(out.find("fuzz: " + targets[i] + " (2s)\nfuzz: " + targets[i] + " passed: " +
                           std::to_string(100 + i) + " inputs ran in 2 s\n"),
                  std::string::npos)
            << out;
    }
}

// Commands that take no arguments refuse any before doing any work (no
// package check, build or install), and show the help when asked.
TEST_F(N6vxScript, CommandsRefuseArgumentsTheyDoNotTakeButHelp) {
    struct Case {
        const char* args;
        int rc;
        const char* said;
    } cases[] = {
        {"install --bogus", 2, "n6vx: install takes no arguments ('--bogus')\nusage: ./n6vx COMMAND"},
        {"install ~/elsewhere", 2, "n6vx: install takes no arguments"},
        {"install --help extra", 2, "n6vx: install takes no arguments ('--help')"},
        {"build --bogus", 2, "n6vx: build takes no arguments ('--bogus')\nusage: ./n6vx COMMAND"},
        {"build release", 2, "n6vx: build takes no arguments ('release')"},
        {"test --bogus", 2, "n6vx: test takes no arguments ('--bogus')\nusage: ./n6vx COMMAND"},
        {"test --gtest_filter=Suite.Test", 2, "n6vx: test takes no arguments ('--gtest_filter=Suite.Test')"},
        {"install --help", 0, "usage: ./n6vx COMMAND"},
        {"install -h", 0, "usage: ./n6vx COMMAND"},
        {"build --help", 0, "usage: ./n6vx COMMAND"},
        {"test --help", 0, "usage: ./n6vx COMMAND"},
        // render takes its files and options, or only the help.
        {"render --help", 0, "usage: ./n6vx COMMAND"},
        {"render -h", 0, "usage: ./n6vx COMMAND"},
        {"render in.mid", 2, "n6vx: render needs IN.mid and OUT.wav\nusage: ./n6vx COMMAND"},
    };
    for (const Case& c : cases) {
        std::string calls, out;
        EXPECT_EQ(c.rc, N6vx(c.args, &calls, &out)) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(calls, "") << c.args;
    }
    // Without arguments they do their work.
    std::string calls, out;
    ASSERT_EQ(0, N6vx("install", &calls, &out)) << out;
    EXPECT_NE(calls.find("host install " + root_ + "/build/N6 Vx.vst\n"), std::string::npos) << calls;
}

TEST_F(N6vxScript, AFuzzTargetThatLeavesATemporaryFolderFails) {
    const std::string name = Targets().front();
    Stub(root_ + "/build/fuzz/" + name + "Fuzz", "mkdir \"$TMPDIR/n6vx-fuzz-left\"");
    std::string calls, out;
    EXPECT_EQ(1, N6vx("fuzz " + name + " 1", &calls, &out));
    EXPECT_NE(out.find("fuzz: " + name + " left n6vx-fuzz-left in its temporary folder"), std::string::npos) << out;
}

// A second render starts at once; any change that feeds the build (and
// nothing else) makes the next one check the packages and the build, so an
// edit is never played by a stale plug-in.
TEST_F(N6vxScript, RenderChecksTheBuildOnlyWhenSomethingChanged) {
    const std::string render = "render in.mid out.wav --tail 0";
    const std::string played = "host render --midi in.mid --out out.wav --tail 0\n";
    std::string calls, out;
    ASSERT_EQ(0, N6vx(render, &calls, &out)) << out;
    EXPECT_TRUE(Checked(calls)) << "no stamp yet:\n" << calls;
    EXPECT_NE(calls.find(played), std::string::npos) << calls;

    struct Step {
        const char* what;
        std::string shell;  // run in the tree before the render
        bool checks;
    } steps[] = {
        {"nothing changed", "true", false},
        {"a render's output, notes and tests", "echo x >demo.wav && echo x >README.md && echo x >tests/t.cpp && "
                                               "mkdir -p examples && echo x >examples/e.wav",
         false},
        {"a source edited", "echo 'int b;' >>plugin/a.cpp", true},
        {"again nothing", "true", false},
        {"a source added", "echo 'int c;' >plugin/c.cpp", true},
        {"a source removed", "rm plugin/c.cpp", true},
        {"the build description edited", "echo '# x' >>CMakeLists.txt", true},
        {"the script (and its package list) edited", "echo '# x' >>n6vx", true},
        {"the plug-in removed", "rm 'build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so'", true},
        {"the release folder removed", "rm -r build/release && mkdir -p build/release && "
                                       "cp ../stubs/host build/release/n6vx-host && touch build/release/build.ninja",
         true},
        {"nothing after all that", "true", false},
    };
    Stub(stubs_ + "/host", "echo \"host $*\" >>\"$N6VX_TEST_LOG\"");
    for (const Step& s : steps) {
        Sh("cd " + Q(root_) + " && " + s.shell);
        ASSERT_EQ(0, N6vx(render, &calls, &out)) << s.what << "\n" << out;
        EXPECT_EQ(Checked(calls), s.checks) << s.what << "\n" << calls;
        EXPECT_NE(calls.find(played), std::string::npos) << s.what << "\n" << calls;
    }

    // A failed build plays nothing and leaves no stamp: the next render checks again.
    Sh("cd " + Q(root_) + " && echo 'int d;' >>plugin/a.cpp");
    EXPECT_NE(0, N6vx(render, &calls, &out, "N6VX_TEST_CMAKE_RC=1"));
    EXPECT_TRUE(Checked(calls)) << calls;
    EXPECT_EQ(calls.find("host "), std::string::npos) << calls;
    ASSERT_EQ(0, N6vx(render, &calls, &out)) << out;
    EXPECT_TRUE(Checked(calls)) << calls;
    ASSERT_EQ(0, N6vx(render, &calls, &out)) << out;
    EXPECT_FALSE(Checked(calls)) << calls;
}

// test builds the release bundle as render builds it, then plays and scans
// it through the release host, before the checking builds' own steps; the
// first failing step ends the run.
TEST_F(N6vxScript, TestPlaysTheReleaseBundleAndStopsAtTheFirstFailingStep) {
    const std::string release = root_ + "/build/release", check = root_ + "/build/check",
                      tsan = root_ + "/build/tsan-clang";
    // A configured folder stays configured, as with the real cmake.
    Stub(stubs_ + "/cmake", "echo \"cmake $*\" >>\"$N6VX_TEST_LOG\"\n"
                            "[ \"${N6VX_TEST_CMAKE_RC:-0}\" = 0 ] || exit 1\n"
                            "[ \"$1 $3\" != '-S -B' ] || { mkdir -p \"$4\" && touch \"$4/build.ninja\"; }\n"
                            "touch 'build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so'");
    Stub(stubs_ + "/ctest", "echo \"ctest $*\" >>\"$N6VX_TEST_LOG\"\nexit \"${N6VX_TEST_CTEST_RC:-0}\"");
    Stub(stubs_ + "/xvfb-run", "for a; do last=\"$a\"; done\necho \"xvfb-run $last\" >>\"$N6VX_TEST_LOG\"");
    Stub(check + "/test_bundle", "echo \"bundle $N6VX_BUNDLE_HOST|$N6VX_BUNDLE_PATH\" >>\"$N6VX_TEST_LOG\"\n"
                                 "exit \"${N6VX_TEST_BUNDLE_RC:-0}\"");
    for (const std::string& name : Targets())
        Stub(check + "/" + name + "Fuzz", "echo \"fuzz " + name + "\" >>\"$N6VX_TEST_LOG\"");
    // What render does to the release build, with no stamp and no build folder yet.
    Sh("rm -f " + Q(release + "/build.ninja"));
    std::string calls, out;
    ASSERT_EQ(0, N6vx("render in.mid out.wav", &calls, &out)) << out;
    const std::string renderBuild = calls.substr(0, calls.find("host render"));
    ASSERT_NE(renderBuild.find("cmake --build " + release), std::string::npos) << calls;

    Sh("rm -f " + Q(release + "/build.ninja") + " " + Q(release + "/.n6vx-release-stamp"));
    ASSERT_EQ(0, N6vx("test", &calls, &out)) << out;
    EXPECT_EQ(calls.substr(0, renderBuild.size()), renderBuild) << calls;
    const std::string steps[] = {
        "cmake --build " + check + " -j 1\n",
        "bundle " + release + "/n6vx-host|" + root_ + "/build/N6 Vx.vst\n",
        "fuzz " + Targets().front() + "\n",
        "ctest --test-dir " + check,
        "cmake --build " + tsan + " -j 1 --target test_stress\n",
        "xvfb-run " + tsan + "/test_stress\n",
    };
    size_t at = renderBuild.size();
    for (const std::string& step : steps) {
        const size_t found = calls.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << step << "in:\n" << calls;
        at = found + step.size();
    }
    // A second run finds the release build current, as a second render does.
    ASSERT_EQ(0, N6vx("test", &calls, &out)) << out;
    EXPECT_EQ(calls.find("cmake --build " + release), std::string::npos) << calls;

    struct Failure {
        const char* env;
        std::string lastStep;  // the failing step; nothing after it runs
    } failures[] = {
        {"N6VX_TEST_CMAKE_RC=1", "cmake --build " + release},
        {"N6VX_TEST_BUNDLE_RC=1", "bundle "},
        {"N6VX_TEST_CTEST_RC=8", "ctest "},
    };
    for (const Failure& f : failures) {
        Sh("echo 'int e;' >>" + Q(root_ + "/plugin/a.cpp"));  // the release build is checked again
        EXPECT_NE(0, N6vx("test", &calls, &out, f.env)) << f.env;
        const size_t last = calls.rfind('\n', calls.size() - 2);
        EXPECT_EQ(calls.substr(last == std::string::npos ? 0 : last + 1, f.lastStep.size()), f.lastStep)
            << f.env << "\n" << calls;
    }
}

}  // namespace
