// The ./n6vx script itself, run in a copy of the tree whose compilers,
// package tool, host and fuzz targets are stand-ins that log their calls:
// which commands find what by name, and when the build is checked.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/SmfBytes.h"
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
        tmp_ = dir + "/tmp";
        Sh("mkdir -p " + Q(root_) + " " + Q(stubs_) + " " + Q(tmp_) + " && cp " +
           Quote(n6test::SourcePath() + "/n6vx") + " " + Q(root_ + "/n6vx"));
        StubCmake(false);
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
    // Its temporary folder is the test's: what a failed step keeps there
    // goes with the test's files.
    int N6vx(const std::string& args, std::string* calls, std::string* output = nullptr,
             const std::string& env = "") {
        n6test::WriteFile(log_, "");
        const int rc = n6test::RunCommand("cd " + Q(root_) + " && env PATH=" + Q(stubs_) + ":\"$PATH\" N6VX_TEST_LOG=" +
                                              Q(log_) + " TMPDIR=" + Q(tmp_) + " N6VX_JOBS=1 " + env + " ./n6vx " +
                                              args + " 2>&1",
                                          output);
        *calls = n6test::ReadFile(log_);
        return rc;
    }

    bool Checked(const std::string& calls) { return calls.find("cmake --build") != std::string::npos; }

    // Stand-ins for every step of test after the release build. A test
    // program prints N6VX_TEST_GTEST_OUTPUT; ctest lists the entries in
    // N6VX_TEST_CTEST_FAILED as failed, where ctest does, and leaves the
    // folder N6VX_TEST_LEAVES in its TMPDIR; the fuzz target
    // N6VX_TEST_FUZZ_FAILS fails.
    void StubTheTestSteps() {
        const std::string check = root_ + "/build/check";
        StubCmake(true);
        Stub(stubs_ + "/ctest", "echo \"ctest $*\" >>\"$N6VX_TEST_LOG\"\n"
                                "if [ -n \"${N6VX_TEST_CTEST_FAILED:-}\" ]; then\n"
                                "  mkdir -p \"$2/Testing/Temporary\"\n"
                                "  printf '%s\\n' $N6VX_TEST_CTEST_FAILED \\\n"
                                "    >\"$2/Testing/Temporary/LastTestsFailed.log\"\n"
                                "fi\n"
                                "[ -z \"${N6VX_TEST_LEAVES:-}\" ] || mkdir \"$TMPDIR/$N6VX_TEST_LEAVES\"\n"
                                "exit \"${N6VX_TEST_CTEST_RC:-0}\"");
        Stub(stubs_ + "/xvfb-run", "for a; do last=\"$a\"; done\necho \"xvfb-run $last\" >>\"$N6VX_TEST_LOG\"\n"
                                   "printf '%b' \"${N6VX_TEST_GTEST_OUTPUT:-}\"\n"
                                   "exit \"${N6VX_TEST_STRESS_RC:-0}\"");
        Stub(check + "/test_bundle", "echo \"bundle $N6VX_BUNDLE_HOST|$N6VX_BUNDLE_PATH\" >>\"$N6VX_TEST_LOG\"\n"
                                     "printf '%b' \"${N6VX_TEST_GTEST_OUTPUT:-}\"\n"
                                     "exit \"${N6VX_TEST_BUNDLE_RC:-0}\"");
        for (const std::string& name : Targets())
            Stub(check + "/" + name + "Fuzz", "echo \"fuzz " + name + "\" >>\"$N6VX_TEST_LOG\"\n"
                                              "[ \"${N6VX_TEST_FUZZ_FAILS:-}\" != " + name + " ]");
    }

    // The real n6vx-host in place of the release build's stand-in, and the
    // stand-in synth as the release bundle's plug-in.
    void UseTheRealHost() {
        Sh("ln -sf " + Q(n6test::HostPath()) + " " + Q(root_ + "/build/release/n6vx-host") + " && cp " +
           Q(std::string(N6VX_TEST_FIXTURES) + "/fake-synth.so") + " " +
           Q(root_ + "/build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so"));
    }

    // The cmake stand-in. A build prints what N6VX_TEST_BUILD_OUTPUT holds,
    // as ninja prints its steps, and puts back the plug-in, should it be
    // missing; when `configures`, a configured folder stays configured, as
    // with the real cmake. The build of N6VX_TEST_CMAKE_FAILS_IN fails.
    void StubCmake(bool configures) {
        Stub(stubs_ + "/cmake",
             std::string("echo \"cmake $*\" >>\"$N6VX_TEST_LOG\"\n"
                         "[ \"$1\" != --build ] || printf '%b' \"${N6VX_TEST_BUILD_OUTPUT:-}\"\n"
                         "[ \"${N6VX_TEST_CMAKE_RC:-0}\" = 0 ] || exit \"$N6VX_TEST_CMAKE_RC\"\n"
                         "[ \"$1 $2\" != \"--build ${N6VX_TEST_CMAKE_FAILS_IN:-}\" ] || exit 1\n") +
                 (configures ? "[ \"$1 $3\" != '-S -B' ] || { mkdir -p \"$4\" && touch \"$4/build.ninja\"; }\n" : "") +
                 "touch 'build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so'");
    }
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

    std::string root_, stubs_, log_, tmp_;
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
        {"build -h", 0, "usage: ./n6vx COMMAND"},
        {"test --help", 0, "usage: ./n6vx COMMAND"},
        {"test -h", 0, "usage: ./n6vx COMMAND"},
        // fuzz takes its own words, or only the help.
        {"fuzz --help", 0, "usage: ./n6vx COMMAND"},
        {"fuzz -h", 0, "usage: ./n6vx COMMAND"},
        {"fuzz ''", 2, "n6vx: unknown fuzz target ''"},
        {"uninstall --bogus", 2, "n6vx: uninstall takes no arguments ('--bogus')\nusage: ./n6vx COMMAND"},
        {"uninstall ~/.vst", 2, "n6vx: uninstall takes no arguments"},
        {"uninstall --help", 0, "usage: ./n6vx COMMAND"},
        {"uninstall -h", 0, "usage: ./n6vx COMMAND"},
        // render takes its files and options, or only the help (below).
        {"render in.mid", 2, "n6vx: render needs IN.mid and OUT.wav\nusage: ./n6vx COMMAND"},
        // Nor does the help.
        {"help extra", 2, "n6vx: help takes no arguments ('extra')\nusage: ./n6vx COMMAND"},
        {"--help extra", 2, "n6vx: --help takes no arguments ('extra')\nusage: ./n6vx COMMAND"},
        {"-h --bogus", 2, "n6vx: -h takes no arguments ('--bogus')\nusage: ./n6vx COMMAND"},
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
    ASSERT_EQ(0, N6vx("uninstall", &calls, &out)) << out;
    EXPECT_NE(calls.find("host uninstall " + root_ + "/build/N6 Vx.vst\n"), std::string::npos) << calls;
}

// render takes IN.mid and OUT.wav first, then the options: a word that
// starts with '-' where a file name goes is an option, never taken as a
// file (unless after '--'), and nothing is built or played for it. probe
// names the bundle to n6vx-host only when the words name no plug-in: first,
// after '--', or as --plugin (a plug-in named twice is refused).
TEST_F(N6vxScript, RenderTakesTheFileNamesFirstAndProbeTheBundleWhenNoneIsNamed) {
    const std::string bundle = root_ + "/build/N6 Vx.vst";
    const std::string first = "n6vx: render takes IN.mid and OUT.wav first, then the options: ";
    struct Case {
        const char* args;
        int rc;
        std::string said;    // what it prints ("" when it plays)
        std::string played;  // the host's call ("" when none)
    } cases[] = {
        {"render examples/demo.mid --tail=2", 2, first + "'--tail=2' stands where OUT.wav goes\n", ""},
        {"render x.mid --rate=48000 --block 64", 2, first + "'--rate=48000' stands where OUT.wav goes\n", ""},
        {"render --rate 48000 in.mid out.wav", 2, first + "'--rate' stands where IN.mid goes\n", ""},
        {"render -in.mid out.wav", 2, first + "'-in.mid' stands where IN.mid goes\n", ""},
        {"render in.mid -", 2, first + "'-' stands where OUT.wav goes\n", ""},
        {"render in.mid -o out.wav", 2,
         first + "'-o' stands where OUT.wav goes\n(a file name that starts with '-' is given after '--': "
                 "./n6vx render -- -in.mid -out.wav)\nusage: ./n6vx COMMAND",
         ""},
        {"render -- in.mid", 2, "n6vx: render needs IN.mid and OUT.wav\n", ""},
        // An empty name is named for its place, not for the option it becomes.
        {"render '' out.wav", 2, "n6vx: render needs IN.mid and OUT.wav: the name given for IN.mid is empty\n", ""},
        {"render in.mid ''", 2, "n6vx: render needs IN.mid and OUT.wav: the name given for OUT.wav is empty\n", ""},
        {"render -- in.mid '' --tail 2", 2,
         "n6vx: render needs IN.mid and OUT.wav: the name given for OUT.wav is empty\nusage: ./n6vx COMMAND", ""},
        // After '--' every name is a file name, and goes to the host as one.
        {"render -- -in.mid -out.wav --tail 2", 0, "", "host render --midi=-in.mid --out=-out.wav --tail 2\n"},
        {"render in.mid -- --tail=2", 0, "", "host render --midi=in.mid --out=--tail=2\n"},
        {"render in.mid out.wav --rate 48000 --block 64", 0, "",
         "host render --midi=in.mid --out=out.wav --rate 48000 --block 64\n"},
        {"probe", 0, "", "host probe " + bundle + "\n"},
        {"probe --host-product X", 0, "", "host probe " + bundle + " --host-product X\n"},
        {"probe other.vst", 0, "", "host probe other.vst\n"},
        {"probe -- -other.vst", 0, "", "host probe -- -other.vst\n"},
        {"probe --plugin other.vst", 0, "", "host probe --plugin other.vst\n"},
        {"probe --host-product X --plugin=other.vst", 0, "", "host probe --host-product X --plugin=other.vst\n"},
        // A path after the options names the plug-in too.
        {"probe --host-product X other.vst", 0, "", "host probe --host-product X other.vst\n"},
        {"probe --host-product=X other.vst", 0, "", "host probe --host-product=X other.vst\n"},
        {"probe --host-product X -- -other.vst", 0, "", "host probe --host-product X -- -other.vst\n"},
    };
    for (const Case& c : cases) {
        std::string calls, out;
        EXPECT_EQ(c.rc, N6vx(c.args, &calls, &out)) << c.args << "\n" << out;
        if (!c.said.empty()) {
            EXPECT_EQ(out.find(c.said), 0u) << c.args << "\n" << out;
        }
        if (c.played.empty()) {
            EXPECT_EQ(calls, "") << c.args;
        } else {
            EXPECT_EQ(calls.substr(calls.find("host ")), c.played) << c.args << "\n" << calls;
        }
    }
}

// --help after a command prints that command's help and exits 0, wherever
// it stands; a file name that merely looks like it (after '--') stays one.
TEST_F(N6vxScript, HelpAfterACommandShowsThatCommandsHelp) {
    UseTheRealHost();
    struct Case {
        const char* usage;  // the help's first line
        const char* says;   // a line of that command's part
        std::vector<const char*> args;
    } cases[] = {
        {"usage: ./n6vx probe [PATH] [--host-product NAME] [--plugin PATH]\n", "print the plug-in's properties",
         {"probe --help", "probe -h"}},
        {"usage: n6vx-host probe [PLUGIN] [--host-product NAME] [--plugin PLUGIN]\n", "print the plug-in's properties",
         {"host probe --help", "host probe -h"}},
        {"usage: n6vx-host params [PLUGIN] [--set INDEX=VALUE]... [--program N] [--host-product NAME] [--plugin "
         "PLUGIN]\n",
         "list every host parameter", {"host params --help", "host params --set 1=0.5 --help"}},
        {"usage: n6vx-host install BUNDLE [--name NAME] [--version VERSION]\n",
         "copy the bundle folder into $HOME/.vst", {"host install --help", "host install -h"}},
        // When the record of folders is written, and what it lists.
        {"usage: n6vx-host install BUNDLE [--name NAME] [--version VERSION]\n",
         "When install had to create that\n      data folder or folders above it", {"host install --help"}},
        {"usage: n6vx-host uninstall BUNDLE [--name NAME]\n", "remove what install wrote",
         {"host uninstall --help", "host uninstall build --name x --help"}},
        {"usage: n6vx-host editor [PLUGIN] [--screenshot FILE.png] [--ticks N]",
         "open the editor in a window of its own", {"host editor --help", "host editor --ticks 5 -h"}},
        {"usage: n6vx-host render --midi IN.mid --out OUT.wav [options]\n", "--chunk-in FILE",
         {"host render --help", "host render -h"}},
        {"usage: ./n6vx render IN.mid OUT.wav [OPTIONS]\n", "--chunk-in FILE",
         {"render in.mid out.wav --help", "render in.mid out.wav --rate 48000 --help", "render in.mid --help"}},
    };
    const char* commands[] = {"  probe [", "  params [", "  render --midi", "  editor [", "  install BUNDLE",
                              "  uninstall BUNDLE"};
    for (const Case& c : cases) {
        for (const char* args : c.args) {
            std::string calls, out;
            EXPECT_EQ(0, N6vx(args, &calls, &out)) << args << "\n" << out;
            EXPECT_EQ(out.find(c.usage), 0u) << args << "\n" << out;
            EXPECT_NE(out.find(c.says), std::string::npos) << args << "\n" << out;
            EXPECT_NE(out.find("Exit status: "), std::string::npos) << args << "\n" << out;
            for (const char* other : commands) EXPECT_EQ(out.find(other), std::string::npos) << args << ": " << other;
        }
    }
    // After '--' it is a name: render's files, or probe's plug-in.
    const std::string dir = n6test::MakeTempDir("helpname");
    std::string calls, out;
    EXPECT_EQ(1, N6vx("render -- --help " + Q(dir + "/out.wav"), &calls, &out)) << out;
    EXPECT_NE(out.find("n6vx: cannot read --help: No such file or directory"), std::string::npos) << out;
    EXPECT_EQ(1, N6vx("probe -- -h", &calls, &out)) << out;
    EXPECT_NE(out.find("n6vx: no plug-in at -h"), std::string::npos) << out;
    // A wrong command line points at the help of the command typed.
    const struct {
        const char* args;
        const char* said;
    } wrong[] = {
        {"probe --bogus", "n6vx: unknown option --bogus\nTry './n6vx probe --help'.\n"},
        {"probe --host-product X a.vst b.vst", "n6vx: probe takes one plug-in path\nTry './n6vx probe --help'.\n"},
    };
    for (const auto& w : wrong) {
        EXPECT_EQ(2, N6vx(w.args, &calls, &out)) << w.args << "\n" << out;
        EXPECT_NE(out.find(w.said), std::string::npos) << w.args << "\n" << out;
    }
}

// bench's help is the benchmarks' own, which knows --help alone: -h asks
// for it too.
TEST_F(N6vxScript, BenchAnswersBothHelpWords) {
    Stub(root_ + "/build/release/n6vx-bench", "echo \"bench $*\" >>\"$N6VX_TEST_LOG\"");
    for (const char* help : {"--help", "-h"}) {
        std::string calls, out;
        EXPECT_EQ(0, N6vx(std::string("bench ") + help, &calls, &out)) << help << "\n" << out;
        EXPECT_NE(calls.find("bench --help\n"), std::string::npos) << help << "\n" << calls;
        EXPECT_EQ(calls.find("bench -h"), std::string::npos) << help << "\n" << calls;
    }
    // Any other words go as they are.
    std::string calls, out;
    EXPECT_EQ(0, N6vx("bench --benchmark_filter=Load -h", &calls, &out)) << out;
    EXPECT_NE(calls.find("bench --benchmark_filter=Load -h\n"), std::string::npos) << calls;
}

// probe, install and uninstall speak as ./n6vx, the command the user typed,
// as render does; ./n6vx host speaks as n6vx-host.
TEST_F(N6vxScript, ProbeInstallAndUninstallSpeakAsTheCommandTyped) {
    UseTheRealHost();
    // A plug-in that does not load: each command says so.
    n6test::WriteFile(root_ + "/build/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so", "not a plug-in");
    const std::string home = n6test::MakeTempDir("speaks");
    const std::string env = "HOME=" + Q(home) + " XDG_DATA_HOME= XDG_DATA_DIRS=" + Q(home);
    const std::string bundle = root_ + "/build/N6 Vx.vst";
    for (const std::string& args : {std::string("install"), std::string("uninstall"), std::string("probe"),
                                    "host probe " + Q(bundle)}) {
        const std::string said = args.rfind("host ", 0) == 0 ? "n6vx-host: " : "n6vx: ";
        std::string calls, out;
        EXPECT_EQ(1, N6vx(args, &calls, &out, env)) << args << "\n" << out;
        EXPECT_NE(out.find(said + "cannot load " + bundle), std::string::npos) << args << "\n" << out;
    }
}

// An empty word where a value or a name goes is a usage error however it
// reaches n6vx-host, and nothing is played or written.
TEST_F(N6vxScript, AnEmptyValueOrNameIsAUsageError) {
    UseTheRealHost();
    const std::string dir = n6test::MakeTempDir("empty");
    n6test::WriteFile(dir + "/in.mid", smftest::File(0, 480, {smftest::Track().Raw(0, {0x90, 60, 100}).End(480)}));
    const std::string in = Q(dir + "/in.mid"), out = Q(dir + "/out.wav");
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {"render " + in + " " + out + " --chunk-out ''",
         "n6vx: option --chunk-out needs a value\nTry './n6vx render --help'.\n"},
        {"render " + in + " " + out + " --chunk-out=", "n6vx: option --chunk-out needs a value\n"},
        {"render " + in + " " + out + " --chunk-in ''", "n6vx: option --chunk-in needs a value\n"},
        {"render " + in + " " + out + " --plugin ''", "n6vx: option --plugin needs a value\n"},
        {"render " + in + " " + out + " --program ''", "n6vx: option --program needs a value\n"},
        {"render '' " + out, "n6vx: render needs IN.mid and OUT.wav: the name given for IN.mid is empty\n"},
        {"render " + in + " ''", "n6vx: render needs IN.mid and OUT.wav: the name given for OUT.wav is empty\n"},
        {"probe ''", "n6vx: an empty argument names nothing\n"},
        {"probe --host-product ''", "n6vx: option --host-product needs a value\n"},
        {"host params --plugin ''", "n6vx-host: option --plugin needs a value\n"},
        {"host editor --screenshot ''", "n6vx-host: option --screenshot needs a value\n"},
    };
    for (const Case& c : cases) {
        std::string calls, output;
        EXPECT_EQ(2, N6vx(c.args, &calls, &output)) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.args << "\n" << output;
        std::string listing;
        n6test::RunCommand("ls -A " + Q(dir), &listing);
        EXPECT_EQ(listing, "in.mid\n") << c.args;
    }
}

// render's help is n6vx-host render's own: its options under the usage line
// of ./n6vx render, not the general usage.
TEST_F(N6vxScript, RenderHelpShowsRendersOwnOptions) {
    UseTheRealHost();
    for (const char* help : {"--help", "-h"}) {
        std::string calls, out;
        ASSERT_EQ(0, N6vx(std::string("render ") + help, &calls, &out)) << help << "\n" << out;
        EXPECT_EQ(out.find("usage: ./n6vx render IN.mid OUT.wav [OPTIONS]\n"), 0u) << help << "\n" << out;
        for (const char* option : {"--rate HZ", "--block N", "--tail S", "--program N", "--set INDEX=VALUE",
                                   "--pairs first|all", "--chunk-in FILE", "--chunk-out FILE"}) {
            EXPECT_NE(out.find(option), std::string::npos) << help << ": " << option << "\n" << out;
        }
        EXPECT_EQ(out.find("usage: ./n6vx COMMAND"), std::string::npos) << help << "\n" << out;
        // The files by the words typed, and names that start with '-' as
        // they are given here (tried below).
        EXPECT_NE(out.find("An output (OUT.wav, --chunk-out)"), std::string::npos) << help << "\n" << out;
        EXPECT_NE(out.find("(-- -in.mid --x.wav)"), std::string::npos) << help << "\n" << out;
        EXPECT_EQ(out.find("--out"), std::string::npos) << help << "\n" << out;
        EXPECT_EQ(out.find("--midi"), std::string::npos) << help << "\n" << out;
    }
    // A wrong option points at that help.
    std::string calls, out;
    EXPECT_EQ(2, N6vx("render in.mid out.wav --bogus 1", &calls, &out)) << out;
    EXPECT_NE(out.find("n6vx: unknown option --bogus\nTry './n6vx render --help'.\n"), std::string::npos) << out;
}

// Through ./n6vx render, n6vx-host speaks as n6vx and of the files as
// IN.mid and OUT.wav, as they were typed: never of --midi, --out or itself.
// The ways its help gives for names that start with '-' work.
TEST_F(N6vxScript, RenderNamesTheFilesAsTheUserGaveThem) {
    UseTheRealHost();
    Put("A.mid", smftest::File(0, 480, {smftest::Track().Raw(0, {0x90, 60, 100}).End(480)}));
    Sh("mkfifo " + Q(root_ + "/pipe"));
    const std::string again = "n6vx: render takes IN.mid and OUT.wav first, then the options: ";
    const std::string unexpected = "': render takes its files as IN.mid and OUT.wav, first, then the options\n";
    struct Case {
        std::string args;
        int rc;
        std::string said;
        const char* made = nullptr;  // the file a render wrote
    } cases[] = {
        {"render A.mid A.mid", 2,
         "n6vx: OUT.wav A.mid is the same file as IN.mid A.mid: rendering would overwrite the input\n"
         "Try './n6vx render --help'.\n"},
        {"render A.mid ./A.mid", 2, "n6vx: OUT.wav ./A.mid is the same file as IN.mid A.mid: rendering"},
        {"render A.mid out.wav --chunk-out out.wav", 2,
         "n6vx: --chunk-out out.wav is the same file as OUT.wav out.wav\n"},
        {"render A.mid out.wav --chunk-in out.wav", 2,
         "n6vx: OUT.wav out.wav is the same file as --chunk-in out.wav: rendering would overwrite the input\n"},
        {"render pipe out.wav", 2,
         "n6vx: IN.mid pipe is a FIFO, not a regular file: inputs are read only from regular files\n"},
        {"render A.mid pipe", 2,
         "n6vx: OUT.wav pipe is a FIFO, not a regular file: outputs are written only to regular files\n"},
        {"render none.mid out.wav", 1, "n6vx: cannot read none.mid: No such file or directory\n"},
        {"render A.mid out.wav extra", 2, "n6vx: unexpected argument 'extra" + unexpected},
        {"render A.mid out.wav --tail 0 -- --tail=1", 2, "n6vx: unexpected argument '--tail=1" + unexpected},
        {"render A.mid out.wav --midi B.mid", 2, again + "'--midi' gives IN.mid a second time\n"},
        {"render A.mid out.wav --tail 0 --out=b.wav", 2, again + "'--out=b.wav' gives OUT.wav a second time\n"},
        {"render -- A.mid --x.wav --tail 0", 0, "output: --x.wav\n", "--x.wav"},
        {"render A.mid ./--y.wav --tail 0", 0, "output: ./--y.wav\n", "--y.wav"},
        {"render A.mid z.wav --tail 0 --chunk-out=--z", 0, "output: z.wav\n", "--z"},
    };
    for (const Case& c : cases) {
        std::string calls, out;
        EXPECT_EQ(c.rc, N6vx(c.args, &calls, &out)) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.said), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(out.find("n6vx-host:"), std::string::npos) << c.args << "\n" << out;
        for (const char* option : {"--midi", "--out"}) {
            if (c.args.find(option) == std::string::npos) {
                EXPECT_EQ(out.find(option), std::string::npos) << c.args << "\n" << out;
            }
        }
        if (c.made) {
            EXPECT_EQ(0, n6test::RunCommand("test -s " + Q(root_ + "/" + c.made))) << c.args;
        }
        EXPECT_NE(0, n6test::RunCommand("test -e " + Q(root_ + "/out.wav"))) << c.args;
    }
}

// What install writes, uninstall removes, with the folders install made;
// whatever else is there stays. As root (the all-users folder written) and
// as a user (a file in its way, which stops even root); in a fresh home
// (no ~/.local yet: install makes ~/.local/share, and uninstall removes
// what it made, but no folder that was there before).
TEST_F(N6vxScript, UninstallRemovesWhatInstallWroteAndKeepsTheRest) {
    UseTheRealHost();
    struct Case {
        const char* what;
        bool allUsersWritable;
        std::vector<std::string> others;  // files there before install, kept
        bool freshHome = false;           // no data folders yet, and XDG_DATA_HOME not set
        std::vector<std::string> folders = {};  // empty folders there before install, kept
    } cases[] = {
        {"an all-users install into empty folders", true, {}},
        {"a user install into empty folders", false, {}},
        {"an all-users install beside other files", true,
         {"home/.vst/Other.vst/Contents/x86_64-linux/Other.so", "shared/VELTOR/Other/Other.nfo",
          "home/.local/share/VELTOR/Fake Synth/Fake Synth.fxb"}},
        {"a user install beside other files", false,
         {"home/.vst/Other.vst/Contents/x86_64-linux/Other.so", "home/.local/share/VELTOR/Other/Other.nfo",
          "home/.local/share/VELTOR/Fake Synth/Fake Synth.fxb", "home/.local/share/VELTOR/Fake Synth/Fake Synth.cmap"}},
        {"a user install into a fresh home", false, {}, true},
        {"a user install into a fresh home that has an empty ~/.local", false, {}, true, {"home/.local"}},
        {"a user install into a fresh home with ~/.local/bin", false, {"home/.local/bin/tool"}, true},
        {"an all-users install into a fresh home", true, {}, true},
    };
    for (const Case& c : cases) {
        const std::string dir = n6test::MakeTempDir("places");
        // The data folders are there, as on most systems (install makes only
        // the vendor's folders in them), or not yet, in a fresh home.
        Sh("mkdir -p " + Q(dir + (c.freshHome ? "/home" : "/home/.local/share")));
        for (const std::string& folder : c.folders) Sh("mkdir -p " + Q(dir + "/" + folder));
        if (c.allUsersWritable) Sh("mkdir " + Q(dir + "/shared"));
        else n6test::WriteFile(dir + "/shared", "not a folder");
        for (const std::string& other : c.others) {
            Sh("mkdir -p " + Q((dir + "/" + other).substr(0, (dir + "/" + other).rfind('/'))));
            n6test::WriteFile(dir + "/" + other, "theirs");
        }
        const std::string env = "HOME=" + Q(dir + "/home") +
                                " XDG_DATA_HOME=" + (c.freshHome ? std::string("''") : Q(dir + "/home/.local/share")) +
                                " XDG_DATA_DIRS=" + Q(dir + "/shared");
        auto listing = [&] {
            std::string text;
            n6test::RunCommand("cd " + Q(dir) + " && find . | sort", &text);
            return text;
        };
        const std::string before = listing();
        const std::string info = (c.allUsersWritable ? dir + "/shared" : dir + "/home/.local/share") +
                                 "/VELTOR/Fake Synth/Fake Synth.nfo";
        std::string calls, out;
        ASSERT_EQ(0, N6vx("install", &calls, &out, env)) << c.what << "\n" << out;
        EXPECT_EQ(n6test::ReadFile(info), "Fake Synth\n00010203\n") << c.what;
        EXPECT_TRUE(n6test::ReadFile(dir + "/home/.vst/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so").size() > 0)
            << c.what;

        ASSERT_EQ(0, N6vx("uninstall", &calls, &out, env)) << c.what << "\n" << out;
        EXPECT_EQ(listing(), before) << c.what << "\n" << out;
        EXPECT_NE(out.find("removed: " + dir + "/home/.vst/N6 Vx.vst\n"), std::string::npos) << c.what << "\n" << out;
        EXPECT_NE(out.find("removed: " + info + "\n"), std::string::npos) << c.what << "\n" << out;
        for (const std::string& other : c.others) EXPECT_EQ(n6test::ReadFile(dir + "/" + other), "theirs") << other;
        // Once more: nothing is left to remove.
        ASSERT_EQ(0, N6vx("uninstall", &calls, &out, env)) << c.what << "\n" << out;
        EXPECT_NE(out.find("removed: nothing (Fake Synth is not installed here)\n"), std::string::npos) << out;
        EXPECT_EQ(listing(), before) << c.what;
    }

    // What the user adds meanwhile stays, with the folders that hold it.
    const std::string dir = n6test::MakeTempDir("places");
    Sh("mkdir -p " + Q(dir + "/home"));
    n6test::WriteFile(dir + "/shared", "not a folder");
    const std::string env = "HOME=" + Q(dir + "/home") + " XDG_DATA_HOME= XDG_DATA_DIRS=" + Q(dir + "/shared");
    std::string calls, out;
    ASSERT_EQ(0, N6vx("install", &calls, &out, env)) << out;
    Sh("mkdir -p " + Q(dir + "/home/.local/share/applications"));
    ASSERT_EQ(0, N6vx("uninstall", &calls, &out, env)) << out;
    EXPECT_NE(out.find("removed: " + dir + "/home/.local/share/VELTOR\n"), std::string::npos) << out;
    EXPECT_NE(out.find("kept: " + dir + "/home/.local/share (other files are in it)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("kept: " + dir + "/home/.local (other files are in it)\n"), std::string::npos) << out;
    std::string left;
    n6test::RunCommand("cd " + Q(dir) + " && find home | sort", &left);
    EXPECT_EQ(left, "home\nhome/.local\nhome/.local/share\nhome/.local/share/applications\n") << out;
}

// What the target left is kept for a look, in the scratch folder the run
// made in $TMPDIR (here the test's own, removed with it).
TEST_F(N6vxScript, AFuzzTargetThatLeavesATemporaryFolderFails) {
    const std::string name = Targets().front();
    Stub(root_ + "/build/fuzz/" + name + "Fuzz", "mkdir \"$TMPDIR/n6vx-fuzz-left\"");
    std::string calls, out, scratch;
    EXPECT_EQ(1, N6vx("fuzz " + name + " 1", &calls, &out));
    ASSERT_EQ(0, n6test::RunCommand("cd " + Q(tmp_) + " && ls -d tmp.*", &scratch)) << out;
    scratch = tmp_ + "/" + scratch.substr(0, scratch.find('\n'));
    EXPECT_NE(out.find("fuzz: " + name + " left n6vx-fuzz-left in its temporary folder (" + scratch + "/tmp-" +
                       name + ")\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(n6test::RunCommand("test -d " + Q(scratch + "/tmp-" + name + "/n6vx-fuzz-left")) == 0) << out;
}

// A second render starts at once; any change that feeds the build (and
// nothing else) makes the next one check the packages and the build, so an
// edit is never played by a stale plug-in.
TEST_F(N6vxScript, RenderChecksTheBuildOnlyWhenSomethingChanged) {
    const std::string render = "render in.mid out.wav --tail 0";
    const std::string played = "host render --midi=in.mid --out=out.wav --tail 0\n";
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
    StubTheTestSteps();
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

    // Each fails with status 1, whatever its tool's own, and ends on a line
    // that names the step and what failed in it.
    const std::string failed = "n6vx test: failed: ";
    // A test program's failures as gtest prints them: each as it fails, then the count and the list.
    const std::string gtestFailed =
        "N6VX_TEST_GTEST_OUTPUT='[  FAILED  ] Suite.One (5 ms)\\n"
        "[  FAILED  ] Suite/Param.Two/1, where GetParam() = 4 (1 ms)\\n[  FAILED  ] 2 tests, listed below:\\n"
        "[  FAILED  ] Suite.One\\n[  FAILED  ] Suite/Param.Two/1, where GetParam() = 4\\n' ";
    const std::string bundleStep = "the release bundle: the demo rendered through it, the bundle probed";
    struct Failure {
        std::string env;
        std::string lastStep;  // the failing step; nothing after it runs
        std::string closing;   // the run's last line
    } failures[] = {
        {"N6VX_TEST_CMAKE_RC=1", "cmake --build " + release,
         failed + "the release build, as render makes it, with no warning\n"},
        {"N6VX_TEST_CMAKE_RC=2", "cmake --build " + release,
         failed + "the release build, as render makes it, with no warning\n"},
        {"N6VX_TEST_CMAKE_FAILS_IN=" + check, "cmake --build " + check, failed + "the checking build\n"},
        {"N6VX_TEST_BUNDLE_RC=1", "bundle ", failed + bundleStep + "\n"},
        {gtestFailed + "N6VX_TEST_BUNDLE_RC=3", "bundle ", failed + bundleStep + ": Suite.One, Suite/Param.Two/1\n"},
        {"N6VX_TEST_FUZZ_FAILS=" + Targets().back(), "fuzz ", failed + "the fuzz replay: " + Targets().back() + "\n"},
        {"N6VX_TEST_CTEST_RC=8 N6VX_TEST_CTEST_FAILED='12:test_e2e-1of3 30:x11_editor-2of2'", "ctest ",
         failed + "the tests (ctest): test_e2e-1of3, x11_editor-2of2\n"},
        // An earlier run's list is not this one's.
        {"N6VX_TEST_CTEST_RC=8", "ctest ", failed + "the tests (ctest)\n"},
        {"N6VX_TEST_STRESS_RC=66", "xvfb-run ", failed + "the thread stress test: a ThreadSanitizer report (above)\n"},
        {gtestFailed + "N6VX_TEST_STRESS_RC=1", "xvfb-run ",
         failed + "the thread stress test: Suite.One, Suite/Param.Two/1\n"},
        // (Its build's lines are left out below: ctest's is the last.)
        {"N6VX_TEST_CMAKE_FAILS_IN=" + tsan, "ctest ", failed + "the thread stress test: its build\n"},
        {"N6VX_TEST_LEAVES=n6vx-test-left", "xvfb-run ", failed + "what the tests left in TMPDIR: n6vx-test-left\n"},
    };
    // The thread checking build also starts beside the tests, at the lowest
    // priority: its line may come before or after ctest's.
    const std::string tsanBuild = "cmake --build " + tsan + " -j 1 --target test_stress\n";
    for (const Failure& f : failures) {
        Sh("echo 'int e;' >>" + Q(root_ + "/plugin/a.cpp"));  // the release build is checked again
        EXPECT_EQ(1, N6vx("test", &calls, &out, f.env)) << f.env << "\n" << out;
        EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), f.closing) << f.env << "\n" << out;
        for (size_t at; (at = calls.find(tsanBuild)) != std::string::npos;) calls.erase(at, tsanBuild.size());
        const size_t last = calls.rfind('\n', calls.size() - 2);
        EXPECT_EQ(calls.substr(last == std::string::npos ? 0 : last + 1, f.lastStep.size()), f.lastStep)
            << f.env << "\n" << calls;
    }
    // Each run made its temporary folder in TMPDIR and removed it, but those
    // of the runs whose tests left something there, which are kept for a
    // look: the one above, and the failed fuzz target's with its input.
    std::string left;
    n6test::RunCommand("cd " + Q(tmp_) + " && find . -mindepth 1 -maxdepth 2 | sed 's/n6vx-run-....../n6vx-run-X/; "
                       "s/tmp\\.........../tmp.X/' | LC_ALL=C sort",
                       &left);
    EXPECT_EQ(left, "./n6vx-run-X\n./n6vx-run-X\n./n6vx-run-X/n6vx-test-left\n./n6vx-run-X/tmp.X\n");
    EXPECT_NE(out.find("n6vx test: what the tests left is kept in " + tmp_ + "/n6vx-run-"), std::string::npos) << out;
}

// test refuses a release build that printed "warning:". A build runs only
// the steps whose inputs changed, so a warning stays on record until its
// step runs again without one, through later builds, failed ones too.
TEST_F(N6vxScript, TestFailsWhileAStepOfTheReleaseBuildWarned) {
    StubTheTestSteps();
    const std::string check = "cmake --build " + root_ + "/build/check";
    Sh("rm -f " + Q(root_ + "/build/release/build.ninja"));
    struct Build {
        const char* what;
        const char* output;  // the release build's, when it runs ("" when it does not)
        bool cmakeFails;
        bool passes;
    } builds[] = {
        {"a step warns", "[1/3] Building CXX object a.o\na.cpp:1:1: warning: unused [-Wunused]\n"
                         "[2/3] Building CXX object b.o\n[3/3] Linking x\n", false, false},
        {"nothing changed", "", false, false},
        {"another step built clean", "[1/2] Building CXX object b.o\n[2/2] Linking x\n", false, false},
        {"the step that warned built clean", "[1/2] Building CXX object a.o\n[2/2] Linking x\n", false, true},
        {"a failed build whose finished step warned",
         "[1/2] Building CXX object c.o\nc.cpp:2:2: warning: shadowed [-Wshadow]\n[2/2] Building CXX object d.o\n"
         "FAILED: d.o\nd.cpp:1:1: error: oops\n", true, false},
        {"the failure mended", "[1/2] Building CXX object d.o\n[2/2] Linking x\n", false, false},
        {"then the warning", "[1/2] Building CXX object c.o\n[2/2] Linking x\n", false, true},
    };
    for (const Build& b : builds) {
        if (b.output[0]) Sh("echo 'int e;' >>" + Q(root_ + "/plugin/a.cpp"));
        std::string calls, out;
        const std::string env = std::string("N6VX_TEST_BUILD_OUTPUT=") + Q(b.output) +
                                (b.cmakeFails ? " N6VX_TEST_CMAKE_RC=1" : "");
        const int rc = N6vx("test", &calls, &out, env);
        EXPECT_EQ(rc == 0, b.passes) << b.what << "\n" << out;
        EXPECT_EQ(calls.find("cmake --build " + root_ + "/build/release") != std::string::npos, b.output[0] != 0)
            << b.what << "\n" << calls;
        EXPECT_EQ(calls.find(check) != std::string::npos, b.passes) << b.what << "\n" << calls;
        if (!b.passes && !b.cmakeFails) {
            EXPECT_NE(out.find("n6vx test: the release build printed the warnings above"), std::string::npos)
                << b.what << "\n" << out;
            EXPECT_NE(out.find(": warning: "), std::string::npos) << b.what << "\n" << out;
        }
        // The last build's log is kept as it printed it.
        if (b.output[0]) {
            EXPECT_EQ(n6test::ReadFile(root_ + "/build/release/.n6vx-release-build.log"), b.output) << b.what;
        }
    }
}

}  // namespace
