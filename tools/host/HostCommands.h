// The commands of n6vx-host: probe, params, render, editor, install and
// uninstall, each taking its
// arguments after the command word and printing to the given streams.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace n6host {

struct CommandArgs;

class HostCommands {
public:
    // Exit codes: 0 done; 1 a failed load, read, render or write; 2 the
    // command line was wrong (usage, or a value out of its range).
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // What every message begins with: "n6vx-host: ", or the name of the
    // program its user typed (N6VX_PROGRAM) when a wrapper runs the command
    // for them (./n6vx render: "n6vx: ").
    static std::string Prefix();
    // Says what is wrong with the command line and where the help is; 2.
    static int UsageError(std::ostream& err, const std::string& what);
    // The command's exit code when its words asked for its help (printed: 0)
    // or were wrong (said: 2); nothing when it goes on.
    static std::optional<int> HelpOrUsageError(const CommandArgs& args, const std::string& command, std::ostream& out,
                                               std::ostream& err);
    // A whole decimal number from lo to hi, as the help writes one: digits
    // only, no sign, blank, fraction, exponent or other base.
    static bool ParseWhole(const std::string& text, int64_t lo, int64_t hi, int64_t* value);
    // 0 when an output can be written at `path` (named by `option`); else
    // says why on err: 2 for a device, FIFO or socket there, which is never
    // replaced, 1 for anything else.
    static int CheckOutput(const std::string& option, const std::string& path, std::ostream& err);
    // 0 unless the input at `path` (named by `option`) is a device, FIFO or
    // socket, which is never read (it may block or never end): then 2, after
    // saying so.
    static int CheckInput(const std::string& option, const std::string& path, std::ostream& err);
    static int Probe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Install(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Removes what Install wrote (the bundle's copy, the installer
    // information, the folders it made once they are empty) and says what.
    static int Uninstall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Opens the editor in a window of its own and idles it until the window
    // is closed or the ticks run out; with --screenshot, saves its pixels.
    static int Editor(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Every host parameter as 'index<TAB>name<TAB>value<TAB>display<TAB>label',
    // after the --set values; the count of automation the plug-in reported
    // goes to err.
    static int Params(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Empty when the plug-in has the parameter and the value is 0..1, else
    // what is wrong, naming the parameter and the range.
    static std::string CheckSetting(int32_t index, double value, int32_t numParams);
    // Empty when the plug-in has the program, else the error with the range.
    static std::string CheckProgram(int32_t program, int32_t numPrograms);
    // --program's value and each --set's "INDEX=VALUE" against the plug-in
    // at hand: empty when it fits (then the outputs are set), else the
    // message, naming the whole range.
    static std::string ReadProgram(const std::string& text, int32_t numPrograms, int32_t* program);
    static std::string ReadSetting(const std::string& text, int32_t numParams, int32_t* index, float* value);
    static void PrintHelp(std::ostream& out);
    // One command's part of the help alone, under its own usage line (the
    // environment's N6VX_USAGE when set), with the notes it needs.
    static void PrintCommandHelp(const std::string& command, std::ostream& out);

    // A bundle folder gives Contents/x86_64-linux/<its name>.so (else the
    // only .so there); a file path is taken as the module itself.
    static bool ResolveModule(const std::string& bundleOrModule, std::string* module, std::string* error);
    // The bundle used when none is named: ../N6 Vx.vst, then N6 Vx.vst, next
    // to the executable's folder, then ./N6 Vx.vst in the working folder.
    static std::string DefaultBundle();
    // The plug-in a command's words name: --plugin, else the first word that
    // is no option; "" for the default bundle.
    static std::string NamedPlugin(const CommandArgs& args);
    // Empty, or the usage error of words that name the plug-in both ways (a
    // path and --plugin), of which one would be dropped unsaid.
    static std::string PluginGivenTwice(const CommandArgs& args);
    // Text from the plug-in made safe for one output line.
    static std::string Printable(const std::string& text);
    static std::string FourChars(int32_t id);
    static std::string FlagWords(int32_t flags);
    // "01000400" (eight hex digits) or "1.0.4" (three numbers 0 to 255) into
    // the 32-bit version word; nothing else.
    static bool ParseVersion(const std::string& text, uint32_t* version);
};

}  // namespace n6host
