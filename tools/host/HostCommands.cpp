/*
 * Carries out the commands of a small VST 2 host on the command line. Main hands the words after
 * the command to one handler, which parses them into CommandArgs, lets HelpOrUsageError answer a
 * help request or a bad option, checks its values and files, and only then loads a plug-in into a
 * VstHost of its own or changes the disk. Results go to `out` and complaints to `err`, and the
 * returned int is the exit status: 0 done, 1 a plug-in, file or render failed, 2 a wrong command
 * line. Install and Uninstall are a pair: both take their paths from InstallPlaces, and the record
 * of created folders that one writes tells the other which folders it may take away. No state is
 * held here between calls; what a wrapper script wants worded differently comes from environment
 * variables, read when needed.
 */
#include "tools/host/HostCommands.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/host/CommandArgs.h"
#include "tools/host/FileUtil.h"
#include "tools/host/InstallPlaces.h"
#include "tools/host/ListeningChannels.h"
#include "tools/host/Renderer.h"
#include "tools/host/SmfReader.h"
#include "tools/host/VstHost.h"

namespace fs = std::filesystem;

namespace n6host {
namespace {

// DefaultBundle looks for a folder of this name, and LoadPlugin's message quotes it when none is
// found.
constexpr const char* kBundleName = "N6 Vx.vst";
// The counts are what the plug-in says of itself, so Probe's loops, those over inputs and outputs
// too, run to the smaller of the count and this. A negative count runs no loop.
constexpr int kMaxListed = 100000;  // params / programs listed by probe

// "build/N6 Vx.vst" gives "N6 Vx.vst", but "build/N6 Vx.vst/" would give "", so callers strip
// trailing slashes first.
std::string BaseName(const std::string& p) {
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// An empty text is refused here, so callers that need at least one digit test nothing more. The
// plain range comparison keeps the answer the same in every locale.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of seconds as the help writes one, a plain decimal: "2", "0.5",
// ".5", "5.": digits with at most one point, and a digit on a side of it.
bool ParseDecimal(const std::string& text, double* value) {
    // The first point splits the text: "5." gives "5" and "", ".5" gives "" and "5", and a text
    // without a point is all whole part. "1.2.3" leaves "2.3" as the fraction, which the digit
    // test refuses.
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // Stops "" and ".", which have no digit on either side.
    if (whole.empty() && fraction.empty()) return false;
    // With digits alone let through, the signs, exponents, hex forms, "inf" and "nan" that strtod
    // would read never reach it. The result is therefore not negative, and a caller has only an
    // upper bound to test.
    if ((!whole.empty() && !AllDigits(whole)) || (!fraction.empty() && !AllDigits(fraction))) return false;
    *value = std::strtod(text.c_str(), nullptr);
    return true;
}

// Looser than ParseDecimal: a sign and an exponent are taken, so "5e-1" is 0.5. The range is the
// caller's to check, as ReadSetting does through CheckSetting.
bool ParseNumber(const std::string& text, double* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The end test refuses leftover text ("0.5x") and text with no number at all, where `end`
    // stays at the start. errno catches a number too large for a double, and isfinite the words
    // "inf" and "nan", which strtod reads without an error.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// `lo` and `hi` must themselves fit in 32 bits: ParseWhole keeps the number between them, and that
// is what makes the narrowing cast lossless. *value is left alone on failure, so a default stored
// there survives.
bool ParseInt(const std::string& text, int64_t lo, int64_t hi, int32_t* value) {
    int64_t v = 0;
    if (!HostCommands::ParseWhole(text, lo, hi, &v)) return false;
    *value = static_cast<int32_t>(v);
    return true;
}

// render's part of the help, which render --help shows as well as --help.
constexpr const char* kRenderUsage = "render --midi IN.mid --out OUT.wav [options]";
// The ranges and defaults in this text are written by hand, while Render's messages take the rate
// and block limits from Renderer's constants. A change to those limits has to be made in both
// places.
constexpr const char* kRenderHelp =
    "      play a Standard MIDI File (format 0 or 1) through the plug-in into a\n"
    "      32-bit float WAV file; print the output file, its peak level and the render\n"
    "      speed ('realtime: Nx')\n"
    "        --rate HZ          sample rate in whole Hz, 8000 to 768000 (default 44100)\n"
    "        --block N          frames per process call, 1 to 65536 (default 512)\n"
    "        --tail S           seconds rendered after the end of the MIDI file (the end\n"
    "                           of its longest track), 0 to 3600, a plain decimal such as\n"
    "                           2, 0.5 or .5 (default: until the output stays below\n"
    "                           -90 dBFS for 100 ms, at most 30 s)\n"
    "        --chunk-in FILE    apply a saved bank chunk before rendering: an all-data\n"
    "                           file (.n6vxall, the editor's File > Save > All Data) or\n"
    "                           a file written by --chunk-out; a host bank file (.fxb)\n"
    "                           is not one\n"
    "        --chunk-out FILE   save the plug-in's bank chunk after rendering\n"
    "        --program N        choose program N (0 to the plug-in's last) before rendering\n"
    "        --set INDEX=VALUE  set host parameter INDEX (0 to the plug-in's last) to VALUE\n"
    "                           (0 to 1) before rendering, after --program; repeatable\n"
    "        --pairs first|all  write the first output pair as a stereo file (default)\n"
    "                           or every output (more than two channels: a\n"
    "                           WAVE_FORMAT_EXTENSIBLE file)\n"
    "        --plugin PLUGIN    the plug-in to load\n"
    "        --host-product NAME\n"
    "      No output may be an input (the same file by any path) or the other output.\n"
    "      A failed render replaces no file: the WAV file takes its name first, and\n"
    "      the chunk only once the WAV file is in place.\n"
    "      A WAV file holds at most 4 GiB: a render that could pass that (the piece and\n"
    "      its tail, the automatic tail counted as 30 s) is refused before it starts.\n"
    "      A silent render whose notes fall on channels no track of the instrument\n"
    "      listens on says so on standard error.\n";

// A wrapper that gives render's files as words of its own, IN.mid and
// OUT.wav first (./n6vx render), says so in N6VX_RENDER_FILE_WORDS: its user
// typed neither --midi nor --out, so messages and the help name the files by
// those words.
bool RenderFilesAsWords() {
    // Only the wording depends on this: Render still takes both files from the options --midi and
    // --out, so a wrapper has to pass them as those. A variable that is set but empty counts as
    // unset.
    const char* v = std::getenv("N6VX_RENDER_FILE_WORDS");
    return v && v[0];
}

// The help: each command's part, and the notes that follow the commands.
// COMMAND --help shows its own part and the notes it needs; --help, all.
// The notes on values and files, as the words that name the files are typed.
std::string ValueNotes(bool fileWords) {
    // These lists are spliced into the shared paragraph below, so the rules for outputs and inputs
    // are written once, whichever way the files are named.
    const std::string outputs = fileWords ? "OUT.wav, --chunk-out" : "--out, --chunk-out, --screenshot";
    const std::string inputs = fileWords ? "IN.mid, --chunk-in" : "--midi, --chunk-in";
    // How words are read differs between the two ways of typing the command, so this paragraph
    // comes in two versions, and the chosen one ends the notes.
    const char* names =
        fileWords ? "IN.mid and OUT.wav come first, then the options; after a '--' before them, both\n"
                    "are names whatever they start with (-- -in.mid --x.wav). An option's value is\n"
                    "the next word, or follows '=' (--tail=2), and is never empty; a word that starts\n"
                    "with '--' is never a value (a file so named is given as --chunk-out=--x or\n"
                    "./--x). --help or -h anywhere shows this help, but as a name after '--'.\n"
                  : "An option's value is the next word, or follows '=' (--tail=2), and is never\n"
                    "empty; a word that starts with '--' is never a value (a file so named is given\n"
                    "as --out=--x.wav or ./--x.wav). --help or -h anywhere shows the command's help;\n"
                    "every word after '--' is a name, never an option.\n";
    return "Numbers are whole decimal numbers (digits only) unless said otherwise. Each\n"
           "option is given once, but --set. An output (" +
           outputs +
           ")\n"
           "is a regular file, replaced whole when written: the new content goes to a new\n"
           "file beside it, renamed over it once complete, so a failed write leaves the old\n"
           "file as it was (and another hard link to it keeps the old content); the file\n"
           "and its folder must be writable. A symbolic link is followed and the file it\n"
           "names is replaced. In a sticky folder all may write, such as /tmp, only your\n"
           "own links and the folder owner's are followed: another user's link there is\n"
           "refused (exit 1), whether it names the file (as the system refuses it with\n"
           "fs.protected_symlinks on) or a folder on the path (which the system follows),\n"
           "and so is another user's file there (not the folder owner's), for root too.\n"
           "In any sticky folder the system lets only a file's owner, the folder's owner\n"
           "and a privileged user (root) replace the file: unless you are one of them,\n"
           "the file is refused, the folder owner's included (root's /tmp/out.wav for a\n"
           "plain user); so is an append-only file anywhere. These are found before the\n"
           "work starts (exit 1): nothing is written. A device, FIFO or socket is\n"
           "refused (exit 2).\n"
           "An input (" +
           inputs + ") is read from a regular file alone, likewise.\n" + names;
}
constexpr const char* kPluginNotes =
    "PLUGIN is a bundle folder (its Contents/x86_64-linux/*.so is loaded) or a .so\n"
    "file. Without one, the bundle \"N6 Vx.vst\" is looked for in this order:\n"
    "../N6 Vx.vst and N6 Vx.vst beside the folder of the n6vx-host executable,\n"
    "then ./N6 Vx.vst in the working folder. A command that takes PLUGIN as a word\n"
    "of its own takes it as --plugin PLUGIN too, but not both (exit 2).\n"
    "\n"
    "The host reports its product as \"n6vx-host\"; --host-product or the\n"
    "environment variable N6VX_HOST_PRODUCT replace it.\n";
constexpr const char* kExitNotes =
    "Exit status: 0 done; 1 a plug-in, file or render failed (a load, read or write);\n"
    "2 the command line was wrong: a usage error, or a value out of its range (a rate,\n"
    "block, tail, program or parameter the plug-in does not have).\n";

// One command's entry in the help. `usage` leaves out the program's name, since PrintHelp indents
// it in a list and PrintCommandHelp puts the name before it. `text` must end in a newline, as the
// printers add none after it.
struct CommandHelp {
    const char* name;
    const char* usage;
    const char* text;
    bool valueNotes;   // it takes numbers or writes outputs
    bool pluginNotes;  // it loads a plug-in
};

// The order here is the order of --help. Each name must be the word its handler passes to
// HelpOrUsageError, or that command's --help falls back to the whole help. The table only
// describes: a new command also needs its line in Main.
const CommandHelp kCommandHelp[] = {
    {"probe", "probe [PLUGIN] [--host-product NAME] [--plugin PLUGIN]",
     "      print the plug-in's properties as 'key: value' lines\n", false, true},
    {"params",
     "params [PLUGIN] [--set INDEX=VALUE]... [--program N] [--host-product NAME] [--plugin PLUGIN]",
     "      list every host parameter as 'index<TAB>name<TAB>value<TAB>display<TAB>label'\n"
     "      after the given settings; 'automated: N', the number of automation reports\n"
     "      the plug-in made, goes to standard error\n",
     true, true},
    {"render", kRenderUsage, kRenderHelp, true, true},
    {"editor", "editor [PLUGIN] [--screenshot FILE.png] [--ticks N] [--plugin PLUGIN]",
     "      open the editor in a window of its own on the X display and idle it, a\n"
     "      tick each 1/60 s, until its window is closed (exit 0). With --ticks N (1 to\n"
     "      100000) it also ends after N ticks. With --screenshot it ends N ticks\n"
     "      (default 30) after the editor's first drawing, or when the window is closed,\n"
     "      and saves what the window last showed as a PNG file; an editor that has\n"
     "      drawn nothing in 10 seconds gets no picture (exit 1)\n",
     true, true},
    {"install", "install BUNDLE [--name NAME] [--version VERSION]",
     "      copy the bundle folder into $HOME/.vst (replacing an older copy) and write\n"
     "      the installer information file VELTOR/NAME/NAME.nfo into the first folder\n"
     "      of $XDG_DATA_DIRS (else /usr/local/share), or, when that cannot be written,\n"
     "      into $XDG_DATA_HOME (else ~/.local/share). When install had to create that\n"
     "      data folder or folders above it (such as ~/.local/share in a new home), it\n"
     "      lists them beside the information, in VELTOR/NAME/NAME.folders, for\n"
     "      uninstall. Then tell how hosts find it (~/.vst on a host's VST path;\n"
     "      whether LXVST_PATH and VST_PATH, when set, include it). The copy's folders\n"
     "      keep the bundle's permissions, with the owner's added; a $HOME/.vst inside\n"
     "      BUNDLE is refused before anything is written, and a copy that fails leaves\n"
     "      no folder it made. NAME and VERSION (eight hex digits, or 1.2.3 with each\n"
     "      number 0 to 255) are asked of the plug-in unless given. No symbolic link is\n"
     "      written through: a BUNDLE that is one is copied as the folder it leads to; a\n"
     "      link where the copy or one of the files goes is replaced by it; a folder\n"
     "      VELTOR or VELTOR/NAME that is a link is skipped, with its place (said as\n"
     "      'skipped:'). One folder that is both data folders is tried once.\n",
     false, false},
    {"uninstall", "uninstall BUNDLE [--name NAME]",
     "      remove what install wrote: the copy of BUNDLE (by its folder name) in\n"
     "      $HOME/.vst, the files VELTOR/NAME/NAME.nfo and NAME.folders in either of\n"
     "      install's folders, the folders VELTOR/NAME, VELTOR and $HOME/.vst when\n"
     "      nothing else is left in them, and then the folders install created on the\n"
     "      way to them (such as ~/.local/share and ~/.local in a new home) when they\n"
     "      are empty; never $HOME, nor a folder that was there before install. Say\n"
     "      what it removed. No symbolic link is followed: a link where the copy or one\n"
     "      of the files goes is removed as a link; a folder that is a link is kept.\n"
     "      NAME is asked of the plug-in unless given.\n",
     false, false},
};

// The match is exact, and the pointer leads into the static table, so it stays valid for the whole
// run. Null tells PrintCommandHelp to show everything.
const CommandHelp* FindCommandHelp(const std::string& name) {
    for (const CommandHelp& c : kCommandHelp)
        if (name == c.name) return &c;
    return nullptr;
}

// Loads the module named on the command line (or the default bundle's).
bool LoadPlugin(VstHost& host, const std::string& named, std::ostream& err) {
    // The default bundle is looked for only when nothing was named. A named plug-in that turns out
    // to be wrong is reported, and no other is loaded in its place.
    std::string target = named.empty() ? HostCommands::DefaultBundle() : named;
    if (target.empty()) {
        err << HostCommands::Prefix() << "no plug-in given and no \"" << kBundleName << "\" found next to n6vx-host\n";
        return false;
    }
    std::string module, error;
    // The second step runs only when the first succeeds, so `error` holds the reason of the one
    // that failed.
    if (!HostCommands::ResolveModule(target, &module, &error) || !host.Load(module, &error)) {
        err << HostCommands::Prefix() << error << "\n";
        return false;
    }
    return true;
}

// A name used as a folder and file name: one plain path component.
bool IsSafeName(const std::string& name) {
    // The name is joined to a data folder's path, so a '/' or ".." would lead out of it. The
    // length counts bytes, which for UTF-8 text can be more than the letters seen.
    if (name.empty() || name.size() > 63 || name == "." || name == ".." || name[0] == '.') return false;
    // Taken as unsigned, the bytes of UTF-8 letters (0x80 and up) pass; as signed chars they would
    // be negative and be refused with the control characters. A newline must not pass, because the
    // information file holds the name as a line of its own.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

// --name, when given, into *name: one path component, as it names a folder
// and a file. 0, or 2 after saying what is wrong.
int NameOption(const CommandArgs& p, std::string* name, std::ostream& err) {
    // Without the option *name stays empty, which is how Install and Uninstall know that they have
    // to ask the plug-in.
    const std::string* v = p.Get("name");
    if (!v) return 0;
    if (!IsSafeName(*v)) {
        return HostCommands::UsageError(err, "--name '" + HostCommands::Printable(*v) +
                                                 "' must be one path component: 1 to 63 characters, no '/' or "
                                                 "'\\', not starting with '.'");
    }
    *name = *v;
    return 0;
}

// The folder name of a bundle given to install or uninstall, which its copy
// in ~/.vst takes. A path that ends in none ("/", ".", "..") would make that
// copy ~/.vst itself or the folder above it. 0, or 2 after saying so.
int BundleFolderName(const std::string& bundle, std::string* name, std::ostream& err) {
    *name = BaseName(bundle);
    // Callers pass the path with its trailing slashes stripped, so "build/N6 Vx.vst/" still yields
    // a name. Only "/" is left to give an empty one.
    if (!name->empty() && *name != "." && *name != "..") return 0;
    std::string what = HostCommands::Printable(bundle);
    what.insert(what.begin(), '\'');
    what += "' names no bundle folder: give the path that ends in the bundle's own name (\"build/N6 Vx.vst\")";
    return HostCommands::UsageError(err, what);
}

// The module of a bundle folder named to install or uninstall; false after
// saying why there is none.
bool ResolveBundle(const std::string& bundle, std::string* module, std::ostream& err) {
    // ResolveModule would accept a bare .so file too, so the folder test comes first: what is
    // installed is a whole folder. When that test fails `error` is still empty, and the message
    // below is chosen by that.
    std::string error;
    if (FileUtil::IsDirectory(bundle) && HostCommands::ResolveModule(bundle, module, &error)) return true;
    err << HostCommands::Prefix() << (error.empty() ? bundle + " is not a bundle folder" : error) << "\n";
    return false;
}

// Asks the plug-in the name its installer information is filed under (when
// *name is empty) and its version (when `version` is given). False after
// saying why, naming the option that does without it.
bool AskPlugin(const std::string& module, std::string* name, uint32_t* version, const std::string& command,
               std::ostream& err) {
    // Loading runs the plug-in's own code, so callers come here only for a value the command line
    // did not give. The host is local and is unloaded before the name is judged, so a refused name
    // leaves nothing loaded.
    VstHost host;
    std::string error;
    if (!host.Load(module, &error)) {
        err << HostCommands::Prefix() << error << " (give --name" << (command == "install" ? " and --version" : "")
            << " to " << command << " without loading it)\n";
        return false;
    }
    // A name from --name is kept. Otherwise the effect's name is taken, and the product string
    // only when that is empty; if both are empty, IsSafeName refuses the result below.
    if (name->empty()) *name = host.EffectName();
    if (name->empty()) *name = host.ProductOfPlugin();
    if (version) *version = static_cast<uint32_t>(host.Dispatch(vst::effGetVendorVersion));
    host.Unload();
    if (!IsSafeName(*name)) {
        err << HostCommands::Prefix() << "the plug-in name '" << HostCommands::Printable(*name)
            << "' cannot be used as a folder name (give --name)\n";
        return false;
    }
    return true;
}

// The values whose range is the plug-in's, read once it is loaded so that
// each message names the range: --program, then each --set in order. 0, or
// 2 after saying what is wrong.
int ReadPluginValues(const CommandArgs& p, const vst::AEffect* effect, int32_t* program,
                     std::vector<std::pair<int32_t, float>>* settings, std::ostream& err) {
    // *program is written only when --program is given and in range, so the caller's starting
    // value tells whether one was asked for.
    if (const std::string* v = p.Get("program")) {
        if (const std::string why = HostCommands::ReadProgram(*v, effect->numPrograms, program); !why.empty())
            return HostCommands::UsageError(err, why);
    }
    // Repeated settings are all kept. With --set 3=0.2 --set 3=0.8 the list holds both, and a
    // caller that applies them in turn ends with 0.8.
    for (const auto& [name, value] : p.options) {
        if (name != "set") continue;
        int32_t index = 0;
        float v = 0.0f;
        if (const std::string why = HostCommands::ReadSetting(value, effect->numParams, &index, &v); !why.empty())
            return HostCommands::UsageError(err, why);
        settings->emplace_back(index, v);
    }
    return 0;
}

// Copies the regular file `from` as `to`, which does not exist yet, with
// its permissions. A failure is the failing call's own: a disk that fills
// part-way says "No space left on device" (the library's copy takes the
// short write that comes first for "Input/output error").
bool CopyFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // The error number is passed in rather than read from errno here, because the callers close
    // descriptors first and close may change errno.
    auto fail = [&ec](int e) {
        ec.assign(e, std::generic_category());
        return false;
    };
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(errno);
    // The mode is taken from the open descriptor, so it belongs to the very file whose bytes are
    // read, even if the name is given to another meanwhile.
    struct stat st;
    if (fstat(in, &st) != 0) {
        const int e = errno;
        close(in);
        return fail(e);
    }
    // O_EXCL makes this fail when anything stands at the name, a link included, so nothing is
    // overwritten or written through. A source mode without write permission, such as 0444, does
    // no harm: the descriptor that creates the file may write to it all the same.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        const int e = errno;
        close(in);
        return fail(e);
    }
    int e = fchmod(out, st.st_mode & 07777) == 0 ? 0 : errno;  // as given, whatever the umask
    std::vector<char> buffer(1 << 16);
    // `e` keeps the first failure and ends the loop. A read of 0 is the end of the file; an
    // interrupted read leaves `e` at 0, so the loop simply tries again.
    while (e == 0) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) e = errno;
            continue;
        }
        // write may take less than it was offered. If it takes 40000 of 65536 bytes, the next turn
        // offers the remaining 25536 from offset 40000, and a full disk then reports its own
        // error.
        for (ssize_t done = 0; done < n && e == 0;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w > 0) done += w;
            else if (w == 0) e = EIO;  // no progress, and no reason given
            else if (errno != EINTR) e = errno;
        }
    }
    close(in);
    // Some file systems report a failed write only at close, so its result counts too, but never
    // in place of an earlier error. A partly written file is left where it is; Install removes the
    // staging folder it lies in.
    if (close(out) != 0 && e == 0) e = errno;
    if (e != 0) return fail(e);
    return true;
}

// Copies the folder `from` as `to`, which does not exist yet: its folders,
// regular files and symbolic links (as links). Each folder takes its
// source's permissions once it is filled, with the owner's added: a
// read-only source still gives a copy its maker can fill, replace and remove.
bool CopyFolder(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // create_directory returns false without setting an error when the folder is already there.
    // Turning that into file_exists keeps a copy from being merged into an older folder.
    if (!fs::create_directory(to, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    // A failed increment also ends the loop, so `ec` is tested again after it; otherwise a listing
    // that broke off would pass for a complete copy.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        // symlink_status describes the entry itself. With status, a link to a folder would be
        // entered and copied as a real one, and a link back to a parent would never come to an
        // end.
        const fs::file_status st = it->symlink_status(ec);
        if (ec) return false;
        // The results of these calls are not used, since each leaves its failure in `ec`, which is
        // tested once after the chain.
        if (fs::is_symlink(st)) fs::copy_symlink(it->path(), target, ec);
        else if (fs::is_directory(st)) CopyFolder(it->path(), target, ec);
        else if (fs::is_regular_file(st)) CopyFile(it->path(), target, ec);
        else ec = std::make_error_code(std::errc::not_supported);  // a device, FIFO or socket
        if (ec) return false;
    }
    if (ec) return false;
    // This comes last because a folder without write permission could not be filled. A source of
    // mode 0555 gives a copy of 0755: the owner's three bits are added, and the others stay as
    // they were.
    const fs::perms perms = fs::status(from, ec).permissions();
    if (!ec) fs::permissions(to, perms | fs::perms::owner_all, ec);
    return !ec;
}

// The first of DATA/VELTOR and DATA/VELTOR/NAME that is a symbolic link,
// or "" when neither is.
std::string LinkedInfoFolder(const std::string& data, const std::string& name) {
    // The outer folder is looked at first, since a link there would already carry the look at the
    // inner one elsewhere. A folder that does not exist yet is no link, so a fresh place passes;
    // links above VELTOR are not examined.
    for (const std::string& folder : {InstallPlaces::VendorFolder(data), InstallPlaces::InfoFolder(data, name)}) {
        struct stat st;
        if (lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return folder;
    }
    return "";
}

// Writes one of install's files whole. A symbolic link in its place is
// replaced by the file, never written through: uninstall removes such a
// link, and nothing it leads to.
bool WriteInstallFile(const std::string& path, const std::string& text, std::string* error) {
    // unlink removes the link and not what it names. Without this step WriteWhole would follow the
    // link and replace the file at its far end. Anything that is not a link is left for WriteWhole
    // to replace or refuse.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && unlink(path.c_str()) != 0) {
        *error = "cannot replace the symbolic link " + path + ": " + std::strerror(errno);
        return false;
    }
    return FileUtil::WriteWhole(path, text.data(), text.size(), error);
}

// The folders a record lists that uninstall may remove; nothing from a
// record that is not a plain file (a link is never read through).
std::vector<std::string> ReadMadeFolders(const InstallPlaces& places, const std::string& data,
                                         const std::string& name) {
    // Each way this can fail gives an empty list, which means "nothing to remove" to Uninstall and
    // "no earlier entries" to RecordMadeFolders.
    std::vector<std::string> folders;
    const std::string record = InstallPlaces::FoldersFile(data, name);
    struct stat st;
    std::vector<uint8_t> bytes;
    // lstat comes first so that a link is turned away before anything is opened. The read is
    // limited to 1 MiB (1 << 20 bytes).
    if (lstat(record.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !FileUtil::ReadWhole(record, 1 << 20, &bytes, nullptr)) {
        return folders;
    }
    const std::string text(bytes.begin(), bytes.end());
    // One folder is listed on each line, and a last line without its newline counts too. For
    // "/a\n/b" the first end is 2, `at` moves to 3, the second end is the text's size 5, and `at`
    // becomes 6, which stops the loop.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // A line is only text until IsRecordedFolder accepts it for this data folder: Uninstall
        // tries to remove what is returned here, so no line may skip the test. Repeated lines are
        // returned once.
        if (places.IsRecordedFolder(line, data) && std::find(folders.begin(), folders.end(), line) == folders.end())
            folders.push_back(line);
        at = end + 1;
    }
    return folders;
}

// Adds the folders this install created on the way to the data folder to
// its record there (an earlier install's entries stay: a second install
// creates none of them again). No record is written while there is none to
// keep.
bool RecordMadeFolders(const InstallPlaces& places, const std::string& data, const std::string& name,
                       const std::vector<std::string>& made, std::string* error) {
    // The file is always written whole, from the old entries with the new ones after them, so the
    // earlier ones must be read back first.
    std::vector<std::string> folders = ReadMadeFolders(places, data, name);
    const size_t before = folders.size();
    for (const std::string& folder : made) {
        // The same test is applied as on reading, so no entry is written that a later read would
        // drop; `made` may hold folders that do not belong in this record. A path with a newline
        // is left out because it would read back as two entries.
        if (places.IsRecordedFolder(folder, data) && folder.find('\n') == std::string::npos &&
            std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    // Nothing new was added, so an existing record is left untouched and no empty one is created.
    if (folders.size() == before) return true;
    std::string text;
    for (const std::string& folder : folders) text += folder + "\n";
    return WriteInstallFile(InstallPlaces::FoldersFile(data, name), text, error);
}

// The name of the user other than us who owns `path` ("uid N" when it has
// none), or "" when it is ours or cannot be seen.
std::string OtherUsersName(const std::string& path) {
    // lstat asks about a link itself and not its target, because it is the link that would be
    // removed. The effective user is compared, since that is the one whose rights decide the
    // removal.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || st.st_uid == geteuid()) return "";
    if (const passwd* user = getpwuid(st.st_uid); user && user->pw_name && user->pw_name[0]) return user->pw_name;
    return "uid " + std::to_string(st.st_uid);
}

// Whether the folder holds anything; false when it cannot be read.
bool HoldsEntries(const std::string& folder) {
    // removeFolderIfEmpty asks this when rmdir was refused for lack of permission, an answer that
    // does not tell whether the folder was empty. "." and ".." are skipped, as they do not count
    // as contents.
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool any = false;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            any = true;
            break;
        }
    }
    closedir(dir);
    return any;
}

}  // namespace

// Both bounds are included, and *value is written only on success. A sign is no digit, so a
// negative number is refused whatever `lo` is. Leading zeros are read as decimal: "007" is 7.
bool HostCommands::ParseWhole(const std::string& text, int64_t lo, int64_t hi, int64_t* value) {
    // Every range here fits in far fewer digits; more would overflow.
    if (!AllDigits(text) || text.size() > 15) return false;
    // Fifteen digits reach at most 999999999999999, far below the limit of 64 bits, so strtoll
    // cannot overflow and errno need not be looked at.
    const int64_t v = std::strtoll(text.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *value = v;
    return true;
}

// Returns the exit status to stop with, or 0 to go on. A device, FIFO or socket is a wrongly given
// argument and gives 2 with the option's name before the reason; a folder or file that cannot be
// written is a failure and gives 1.
int HostCommands::CheckOutput(const std::string& option, const std::string& path, std::ostream& err) {
    std::string error;
    bool notAFile = false;
    if (FileUtil::CheckWritable(path, &error, &notAFile)) return 0;
    if (notAFile) return UsageError(err, option + " " + error);
    err << Prefix() << error << "\n";
    return 1;
}

// A refusal here is always a usage error. A missing or unreadable file passes, and the code that
// reads it later reports it; for Render's MIDI file that gives status 1 instead of 2.
int HostCommands::CheckInput(const std::string& option, const std::string& path, std::ostream& err) {
    std::string error;
    if (FileUtil::CheckReadable(path, &error)) return 0;
    return UsageError(err, option + " " + error);
}

// The option comes before the word, so commands that take both call PluginGivenTwice first, or the
// word would be ignored without a message. "" sends LoadPlugin to the default bundle.
std::string HostCommands::NamedPlugin(const CommandArgs& args) {
    if (const std::string* v = args.Get("plugin")) return *v;
    return args.positional.empty() ? "" : args.positional[0];
}

// Returns the complaint as text, or "" when the plug-in is named once or not at all.
std::string HostCommands::PluginGivenTwice(const CommandArgs& args) {
    const std::string* option = args.Get("plugin");
    if (!option || args.positional.empty()) return "";
    return "the plug-in is given twice: '" + args.positional[0] + "' and --plugin '" + *option + "'";
}

// An empty optional means "go on", which an int alone could not say, since 0 is the finished
// result of showing help. Help is tested before the parse error, so when both are set the user
// gets the help and status 0.
std::optional<int> HostCommands::HelpOrUsageError(const CommandArgs& args, const std::string& command,
                                                  std::ostream& out, std::ostream& err) {
    if (args.help) {
        PrintCommandHelp(command, out);
        return 0;
    }
    if (!args.error.empty()) return UsageError(err, args.error);
    return std::nullopt;
}

// Begins each message on standard error, so that under a wrapper the message carries the wrapper's
// name. An empty variable counts as unset.
std::string HostCommands::Prefix() {
    const char* name = std::getenv("N6VX_PROGRAM");
    return std::string(name && name[0] ? name : "n6vx-host") + ": ";
}

// Returns 2 so that a caller can report and leave in one statement.
int HostCommands::UsageError(std::ostream& err, const std::string& what) {
    // A wrapper (./n6vx) tells how the help is reached through it.
    const char* hint = std::getenv("N6VX_HELP_HINT");
    err << Prefix() << what << "\n"
        << "Try '" << (hint && hint[0] ? hint : "n6vx-host --help") << "'.\n";
    return 2;
}

// Each control byte becomes one '?', so a name from the plug-in cannot break a line or a column:
// "Vol<tab>A" would otherwise add a column to Params' table. Bytes from 0x80 up are kept, which
// leaves UTF-8 text whole.
std::string HostCommands::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    return out;
}

// The highest byte comes first, so 0x41424344 gives "ABCD". One byte outside printable ASCII turns
// the whole answer into hex: 0x41420044 is shown as "0x41420044", never as a mix of the two.
std::string HostCommands::FourChars(int32_t id) {
    const uint32_t u = static_cast<uint32_t>(id);
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(u >> shift);
        if (c < 0x20 || c > 0x7E) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%08X", u);
            return buf;
        }
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// Each named bit that is found is taken out of `rest`, so whatever remains at the end is printed
// as one hex number after the words and no set bit goes unreported. "none" means that the value is
// 0.
std::string HostCommands::FlagWords(int32_t flags) {
    static const std::pair<int32_t, const char*> kWords[] = {
        {vst::kFlagHasEditor, "editor"},       {vst::kFlagCanReplacing, "replacing"},
        {vst::kFlagProgramChunks, "chunks"},   {vst::kFlagIsSynth, "synth"},
        {vst::kFlagNoSoundInStop, "no-sound-in-stop"}, {vst::kFlagCanDoubleReplacing, "double-replacing"},
    };
    std::string out;
    int32_t rest = flags;
    for (const auto& [bit, word] : kWords) {
        if (flags & bit) {
            if (!out.empty()) out += ' ';
            out += word;
            rest &= ~bit;
        }
    }
    if (rest != 0) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(rest));
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out.empty() ? "none" : out;
}

// Both forms give the same 32-bit layout: "1.2.3" becomes 0x01020300, just as "01020300" does,
// with the lowest byte always 0 in the dotted form. A point anywhere in the text chooses the
// dotted form.
bool HostCommands::ParseVersion(const std::string& text, uint32_t* version) {
    if (text.find('.') != std::string::npos) {
        unsigned parts[3] = {0, 0, 0};
        int n = 0;
        size_t pos = 0;
        // The test allows `pos` to equal the size so that a point at the end still yields an empty
        // last part, which ParseInt refuses: "1.2." fails here. After "1.2.3" `pos` is 6, past the
        // size of 5, and the loop ends.
        while (pos <= text.size()) {
            size_t dot = text.find('.', pos);
            if (dot == std::string::npos) dot = text.size();
            const std::string part = text.substr(pos, dot - pos);
            int32_t v = 0;
            // The count is tested first, which keeps the store below inside `parts` when a fourth
            // number follows. The length limit refuses padded numbers such as "0001".
            if (n >= 3 || part.size() > 3 || !ParseInt(part, 0, 255, &v)) return false;
            parts[n++] = static_cast<unsigned>(v);
            pos = dot + 1;
        }
        // Too few numbers, as in "1.2", get through the loop and are stopped here.
        if (n != 3) return false;
        *version = (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8);
        return true;
    }
    if (text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        // Eight digits of four bits fill the 32 bits exactly, so the length test above is what
        // keeps the shift from pushing any out.
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    *version = v;
    return true;
}

// A regular file is taken as the module itself, whatever its name; whether it can be loaded is for
// VstHost to find out. In a folder the .so named after the bundle wins, then the first .so by
// name. `error` may be null.
bool HostCommands::ResolveModule(const std::string& bundleOrModule, std::string* module, std::string* error) {
    const std::string path = FileUtil::StripTrailingSlashes(bundleOrModule);
    if (FileUtil::IsRegularFile(path)) {
        *module = path;
        return true;
    }
    if (!FileUtil::IsDirectory(path)) {
        if (error) *error = "no plug-in at " + bundleOrModule;
        return false;
    }
    const std::string binDir = path + "/Contents/x86_64-linux";
    std::string stem = BaseName(path);
    // "N6 Vx.vst" becomes "N6 Vx", so "N6 Vx.so" is tried first. A folder called just ".vst" keeps
    // its name, as cutting it would leave nothing.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".vst") == 0) stem.resize(stem.size() - 4);
    if (FileUtil::IsRegularFile(binDir + "/" + stem + ".so")) {
        *module = binDir + "/" + stem + ".so";
        return true;
    }
    std::vector<std::string> found;
    if (DIR* dir = opendir(binDir.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // A file called just ".so" has no name before the ending and is passed over, and so is
            // a folder whose name ends in .so.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0 &&
                FileUtil::IsRegularFile(binDir + "/" + name)) {
                found.push_back(name);
            }
        }
        closedir(dir);
    }
    // A folder that cannot be opened leaves the list empty too, so a missing Contents/x86_64-linux
    // gives the same message as one without modules.
    if (found.empty()) {
        if (error) *error = bundleOrModule + " is not a plug-in bundle: no .so in Contents/x86_64-linux";
        return false;
    }
    // readdir promises no order, so without the sort a bundle with several modules could load a
    // different one on another machine.
    std::sort(found.begin(), found.end());
    *module = binDir + "/" + found.front();
    return true;
}

// The first folder that exists is taken without a look inside, so one that holds no module is
// reported by ResolveModule and the later places are not tried. "" means that none exists.
std::string HostCommands::DefaultBundle() {
    const std::string exeDir = FileUtil::ExecutableDir();
    const std::string candidates[] = {exeDir + "/../" + kBundleName, exeDir + "/" + kBundleName,
                                      std::string("./") + kBundleName};
    for (const std::string& c : candidates) {
        if (FileUtil::IsDirectory(c)) return c;
    }
    return "";
}

// The commands' parts come from the same table as each command's own help, so the two cannot drift
// apart. Main sends this to standard error when no command was given, and to standard output when
// help was asked for.
void HostCommands::PrintHelp(std::ostream& out) {
    out << "usage: n6vx-host COMMAND [OPTIONS]\n"
           "\n"
           "A small VST 2 host: it loads a plug-in module with dlopen (entry VSTPluginMain,\n"
           "else main) and talks to it only through the VST 2 interface.\n"
           "\n"
           "Commands (COMMAND --help shows that command's part alone):\n";
    for (const CommandHelp& c : kCommandHelp) out << "  " << c.usage << "\n" << c.text;
    out << "\n" << ValueNotes(false) << "\n" << kPluginNotes << "\n" << kExitNotes;
}

// Adds only the notes the command's entry asks for, and always the exit statuses. A name that is
// not in the table gets the whole help.
void HostCommands::PrintCommandHelp(const std::string& command, std::ostream& out) {
    const CommandHelp* c = FindCommandHelp(command);
    if (!c) {
        PrintHelp(out);
        return;
    }
    // A wrapper that passes some arguments itself (./n6vx render, probe)
    // names its own usage.
    const char* usage = std::getenv("N6VX_USAGE");
    // N6VX_USAGE replaces the entire usage line, the program's name included, while the text below
    // it still comes from the table.
    out << "usage: " << (usage && usage[0] ? usage : std::string("n6vx-host ") + c->usage) << "\n" << c->text;
    if (c->valueNotes) out << "\n" << ValueNotes(command == "render" && RenderFilesAsWords());
    if (c->pluginNotes) out << "\n" << kPluginNotes;
    out << "\n" << kExitNotes;
}

// Words and options are checked before the plug-in is loaded, so a mistyped command runs none of
// its code. Text the plug-in supplies goes through Printable or FourChars, which keeps each answer
// on its own 'key: value' line.
int HostCommands::Probe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args, {"host-product", "plugin"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "probe", out, err)) return *rc;
    if (p.positional.size() > 1) return UsageError(err, "probe takes one plug-in path");
    if (const std::string why = PluginGivenTwice(p); !why.empty()) return UsageError(err, why);
    VstHost host;
    if (const std::string* v = p.Get("host-product")) host.SetProductString(*v);
    if (!LoadPlugin(host, NamedPlugin(p), err)) return 1;
    vst::AEffect* e = host.Effect();

    out << "name: " << Printable(host.EffectName()) << "\n";
    out << "vendor: " << Printable(host.VendorString()) << "\n";
    out << "product: " << Printable(host.ProductOfPlugin()) << "\n";
    char buf[32];
    // The dispatcher's answer is cut to 32 bits and shown as eight hex digits, the number
    // AskPlugin takes as the version.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(host.Dispatch(vst::effGetVendorVersion)));
    out << "vendor-version: " << buf << "\n";
    out << "unique-id: " << FourChars(e->uniqueID) << "\n";
    out << "version: " << e->version << "\n";
    out << "vst-version: " << host.Dispatch(vst::effGetVstVersion) << "\n";
    out << "category: " << host.Dispatch(vst::effGetPlugCategory) << "\n";
    out << "entry: " << host.EntryName() << "\n";
    out << "flags: " << FlagWords(e->flags) << "\n";
    out << "inputs: " << e->numInputs << "\n";
    out << "outputs: " << e->numOutputs << "\n";
    out << "params: " << e->numParams << "\n";
    out << "programs: " << e->numPrograms << "\n";
    out << "initial-delay: " << e->initialDelay << "\n";
    for (int i = 0; i < std::min(e->numParams, kMaxListed); ++i) {
        out << "param " << i << ": " << Printable(host.ParamName(i)) << "\n";
    }
    for (int i = 0; i < std::min(e->numPrograms, kMaxListed); ++i) {
        out << "program " << i << ": " << Printable(host.ProgramNameIndexed(i)) << "\n";
    }
    static const char* const kCanDo[] = {"sendVstEvents",       "sendVstMidiEvent",   "receiveVstEvents",
                                         "receiveVstMidiEvent", "receiveVstTimeInfo", "offline"};
    for (const char* what : kCanDo) out << "can-do " << what << ": " << host.CanDo(what) << "\n";
    int w = 0, h = 0;
    // The size is asked only of a plug-in that says it has an editor; one that says so but gives
    // no size is listed as "none" too.
    if ((e->flags & vst::kFlagHasEditor) && host.EditorRect(&w, &h)) {
        out << "editor-rect: " << w << "x" << h << "\n";
    } else {
        out << "editor-rect: none\n";
    }
    for (int i = 0; i < std::min(e->numInputs, kMaxListed); ++i) {
        // A new structure is used for each pin, so nothing carries over from the one before. A pin
        // the plug-in does not describe gets no line, and there can be fewer lines than the
        // "inputs" count above.
        vst::VstPinProperties pin;
        if (host.InputProperties(i, &pin)) out << "input " << i << ": " << Printable(pin.label) << "\n";
    }
    for (int i = 0; i < std::min(e->numOutputs, kMaxListed); ++i) {
        vst::VstPinProperties pin;
        if (host.OutputProperties(i, &pin)) out << "output " << i << ": " << Printable(pin.label) << "\n";
    }
    host.Unload();
    return 0;
}

// Checks run from cheap to costly: the options, files named twice, the inputs, the MIDI file
// itself, the outputs, and only then the plug-in and the values whose range it sets. Each return
// before Renderer::Render leaves the output files as they were.
int HostCommands::Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args,
                                             {"midi", "out", "rate", "block", "tail", "chunk-in", "chunk-out",
                                              "program", "plugin", "pairs", "host-product", "set"},
                                             {"set"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "render", out, err)) return *rc;
    const bool words = RenderFilesAsWords();
    if (!p.positional.empty())
        return UsageError(err, "unexpected argument '" + p.positional[0] + "': render takes its files as " +
                                   (words ? "IN.mid and OUT.wav, first, then the options"
                                          : "--midi IN.mid --out OUT.wav"));
    const std::string* midi = p.Get("midi");
    const std::string* outPath = p.Get("out");
    if (!midi || !outPath) return UsageError(err, "render needs --midi IN.mid and --out OUT.wav");
    RenderOptions o;
    o.outPath = *outPath;
    if (const std::string* v = p.Get("rate")) {
        // Whole hertz: a WAV header holds no fraction of one.
        int64_t rate = 0;
        // The limits are stored as floating-point numbers and rounded to whole ones here, as
        // ParseWhole compares integers.
        if (!ParseWhole(*v, std::llround(Renderer::kMinRate), std::llround(Renderer::kMaxRate), &rate)) {
            return UsageError(err, "--rate must be a whole number of Hz from " +
                                       std::to_string(std::lround(Renderer::kMinRate)) + " to " +
                                       std::to_string(std::lround(Renderer::kMaxRate)));
        }
        o.sampleRate = static_cast<double>(rate);
    }
    if (const std::string* v = p.Get("block")) {
        if (!ParseInt(*v, 1, Renderer::kMaxBlock, &o.blockSize)) {
            return UsageError(err, "--block must be a whole number from 1 to " + std::to_string(Renderer::kMaxBlock));
        }
    }
    if (const std::string* v = p.Get("tail")) {
        // ParseDecimal accepts no sign, so only the upper bound is tested. Without --tail the
        // field keeps the value RenderOptions gave it.
        if (!ParseDecimal(*v, &o.tailSeconds) || o.tailSeconds > 3600) {
            return UsageError(err, "--tail must be a number of seconds from 0 to 3600");
        }
    }
    if (const std::string* v = p.Get("pairs")) {
        if (*v == "all") o.allPairs = true;
        else if (*v == "first") o.allPairs = false;
        else return UsageError(err, "--pairs must be all or first");
    }
    if (const std::string* v = p.Get("chunk-in")) o.chunkIn = *v;
    if (const std::string* v = p.Get("chunk-out")) o.chunkOut = *v;

    // The inputs, then the outputs. No output may be an input (rendering
    // would overwrite it) or the other output.
    const std::pair<const char*, std::string> files[] = {
        {words ? "IN.mid" : "--midi", *midi},
        {"--chunk-in", o.chunkIn},
        {words ? "OUT.wav" : "--out", o.outPath},
        {"--chunk-out", o.chunkOut}};
    // The entries before this index are read and those from it on are written. The loops below
    // depend on that, so a new input has to go before the outputs and this number must grow with
    // it.
    constexpr size_t kFirstOutput = 2;
    // Each output is compared with every entry before it: OUT.wav with both inputs, then the chunk
    // output with both inputs and OUT.wav. Two inputs are never compared, since reading one file
    // twice harms nothing.
    for (size_t w = kFirstOutput; w < std::size(files); ++w) {
        for (size_t r = 0; r < w; ++r) {
            const auto& [outName, outFile] = files[w];
            const auto& [name, file] = files[r];
            // An empty path is an option that was not given. SameFile compares the files and not
            // the spelling, so "a.wav" and "./a.wav" count as one.
            if (outFile.empty() || file.empty() || !FileUtil::SameFile(outFile, file)) continue;
            return UsageError(err, std::string(outName) + " " + outFile + " is the same file as " + name + " " + file +
                                       (r < kFirstOutput ? ": rendering would overwrite the input" : ""));
        }
    }

    // Done before anything reads the inputs, so that a device or FIFO is refused as a usage error
    // (status 2) and not as a failed read.
    for (size_t r = 0; r < kFirstOutput; ++r) {
        if (files[r].second.empty()) continue;
        if (const int rc = CheckInput(files[r].first, files[r].second, err); rc != 0) return rc;
    }
    SmfSequence seq;
    std::string error;
    if (!SmfReader::ReadFile(*midi, &seq, &error)) {
        err << Prefix() << error << "\n";
        return 1;
    }
    // The outputs are written after the render: a folder, device or closed
    // file in the way is found before it.
    for (size_t w = kFirstOutput; w < std::size(files); ++w) {
        if (files[w].second.empty()) continue;
        if (const int rc = CheckOutput(files[w].first, files[w].second, err); rc != 0) return rc;
    }
    VstHost host;
    if (const std::string* v = p.Get("host-product")) host.SetProductString(*v);
    if (!LoadPlugin(host, NamedPlugin(p), err)) return 1;
    // This has to wait for the load, because the number of programs and parameters is known only
    // from the effect.
    if (const int rc = ReadPluginValues(p, host.Effect(), &o.program, &o.parameters, err); rc != 0) return rc;
    RenderResult result;
    if (!Renderer::Render(host, seq, o, &result, &error)) {
        err << Prefix() << error << "\n";
        return 1;
    }
    // Silence from notes no track listens to is the usual surprise of a
    // file made for several channels: say which channels meet.
    std::vector<uint8_t> bank;
    ListeningChannels listening;
    // Only a peak of exactly 0 counts as silence. The bank chunk is asked of the plug-in while it
    // is still loaded, which is why this stands before Unload. If there is no chunk or it cannot
    // be understood, nothing is said, and the render counts as done either way.
    if (result.peak == 0.0f && host.GetChunk(false, &bank) && ListeningChannels::FromBankChunk(bank, &listening)) {
        if (const std::string why = listening.ExplainSilence(ListeningChannels::NoteChannels(seq)); !why.empty())
            err << Prefix() << why << "\n";
    }
    host.Unload();
    char buf[64];
    out << "output: " << *outPath << "\n";
    if (result.peak > 0.0f) {
        // Full scale, 1.0, is 0.0 dBFS and a peak of 0.5 gives -6.0. A peak of 0 has no finite
        // logarithm, so it is kept out of this branch.
        std::snprintf(buf, sizeof buf, "%.1f", 20.0 * std::log10(static_cast<double>(result.peak)));
        out << "peak: " << buf << " dBFS\n";
    } else {
        out << "peak: silent\n";
    }
    out << "frames: " << result.frames << "\n";
    out << "channels: " << result.channels << "\n";
    std::snprintf(buf, sizeof buf, "%.3f", result.audioSeconds);
    out << "seconds: " << buf << "\n";
    std::snprintf(buf, sizeof buf, "%.1f", result.Realtime());
    out << "realtime: " << buf << "x\n";
    return 0;
}

// Runs in two stages. Until the copy is in place, a failure takes back the folders made and leaves
// an older copy where it was; after that a failure still returns 1, but the bundle stays installed
// and the message says so.
int HostCommands::Install(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args, {"name", "version"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "install", out, err)) return *rc;
    if (p.positional.size() != 1) return UsageError(err, "install needs exactly one bundle folder");
    std::string name;
    if (const int rc = NameOption(p, &name, err); rc != 0) return rc;
    uint32_t version = 0;
    bool haveVersion = false;
    if (const std::string* v = p.Get("version")) {
        if (!ParseVersion(*v, &version))
            return UsageError(err, "--version must be eight hex digits or 1.2.3 with each number from 0 to 255");
        haveVersion = true;
    }

    const std::string bundle = FileUtil::StripTrailingSlashes(p.positional[0]);
    std::string folderName;
    if (const int rc = BundleFolderName(bundle, &folderName, err); rc != 0) return rc;
    std::string module, error;
    if (!ResolveBundle(bundle, &module, err)) return 1;
    // The plug-in is loaded only for what is lacking. The null pointer tells AskPlugin to leave a
    // given version alone, and with both options given the plug-in's code never runs.
    if ((name.empty() || !haveVersion) &&
        !AskPlugin(module, &name, haveVersion ? nullptr : &version, "install", err)) {
        return 1;
    }
    InstallPlaces places;
    if (!InstallPlaces::FromEnvironment(&places, &error)) {
        err << Prefix() << error << "\n";
        return 1;
    }
    const std::string& vstDir = places.vstFolder;
    const std::string dest = places.Bundle(folderName);
    std::error_code ec;
    // A bundle named through a symbolic link is copied as the folder it
    // leads to: a copy of the link would dangle, or lead into the build.
    const fs::path source = fs::canonical(bundle, ec);
    if (ec) {
        err << Prefix() << "cannot copy " << bundle << " into " << vstDir << ": " << ec.message() << "\n";
        return 1;
    }
    // A copy made inside its own source would copy itself, level after level.
    if (const fs::path place = fs::weakly_canonical(fs::absolute(vstDir), ec);
        !ec && std::mismatch(source.begin(), source.end(), place.begin(), place.end()).first == source.end()) {
        // All of the source's components were found at the head of the destination, as with
        // /b/X.vst and /b/X.vst/home/.vst. Comparing component by component, and not as text,
        // keeps /b/X.vst2 from counting as inside /b/X.vst.
        err << Prefix() << "cannot copy " << bundle << " into " << vstDir << ": that folder is inside the bundle\n";
        return 1;
    }
    // The folders this install creates, outermost first: those on the way to
    // the information's folder are recorded for uninstall. An install that
    // fails before the copy is in place takes them away again.
    std::vector<std::string> made;
    auto unmake = [&made] {
        // Goes innermost first, since a parent is empty only once its child is gone. rmdir refuses
        // a folder with contents, so one that something else has used in the meantime stays.
        for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
    };
    // `made` is handed over even though the call may fail, so that the folders created before the
    // failing one can be removed too.
    if (!FileUtil::MakeDirs(vstDir, &error, &made)) {
        err << Prefix() << error << "\n";
        unmake();
        return 1;
    }
    // The copy is in place when BUNDLE is the copy; a link there that leads
    // to BUNDLE is replaced by a copy.
    if (!fs::is_symlink(dest, ec) && fs::exists(dest, ec) && fs::equivalent(bundle, dest, ec)) {
        // Nothing is copied, as the source would be the copy itself, but the installer information
        // is still written below.
        out << "installed: " << dest << " (already in place)\n";
    } else {
        // Copy beside the target first, so an old copy is replaced only by a complete one.
        std::string staging = vstDir + "/.install-XXXXXX";
        // mkdtemp writes the unique name into `staging` itself. The folder lies inside ~/.vst,
        // beside the target, so the moves below are plain renames and not copies.
        if (!mkdtemp(staging.data())) {
            err << Prefix() << "cannot create a folder in " << vstDir << ": " << std::strerror(errno) << "\n";
            unmake();
            return 1;
        }
        const std::string fresh = staging + "/new";
        const std::string old = staging + "/old";
        // Reads `ec` by reference when it is called, so `ec` must still hold the failure by then;
        // the cleaning up therefore uses an error code of its own. It returns 1 for the caller to
        // pass on.
        auto fail = [&](const std::string& what) {
            err << Prefix() << what << ": " << ec.message() << "\n";
            std::error_code ignore;
            fs::remove_all(staging, ignore);
            unmake();
            return 1;
        };
        if (!CopyFolder(source, fresh, ec)) return fail("cannot copy " + bundle + " into " + vstDir);
        // symlink_status makes a link count as an old copy even when it leads nowhere, so it is
        // moved aside like a folder.
        const bool hadOld = fs::exists(fs::symlink_status(dest, ec));
        if (hadOld) {
            // The old copy has to move first, because a folder cannot be renamed over one that has
            // contents. It is kept in the staging folder until the new one is in place.
            fs::rename(dest, old, ec);
            if (ec) return fail("cannot replace " + dest);
        }
        fs::rename(fresh, dest, ec);
        if (ec) {
            std::error_code ignore;
            // This must come before `fail`, which deletes the staging folder and the old copy with
            // it. The separate error code keeps `ec` on the reason the new copy could not be
            // moved.
            if (hadOld) fs::rename(old, dest, ignore);  // put the old copy back
            return fail("cannot move the new copy to " + dest);
        }
        // Removes the replaced copy together with the staging folder. The result is not tested,
        // since the new copy is already in place.
        fs::remove_all(staging, ec);
        out << "installed: " << dest << "\n";
    }

    // The installer information goes to the all-users data folder when it
    // can be written, else to the user's own (the plug-in looks in both).
    char versionText[16];
    // Always eight digits, so 1.2.3 is written as "01020300"; the information file is the name on
    // one line and this on the next.
    std::snprintf(versionText, sizeof versionText, "%08X", version);
    const std::string info = name + "\n" + versionText + "\n";
    std::string infoPath, infoBase, reasons;  // why each place passed over did not take it
    for (const std::string& base : places.dataFolders) {
        const std::string path = InstallPlaces::InfoFile(base, name);
        // Each place starts without a reason, so one that fails does not repeat the reason of the
        // place before it.
        error.clear();
        // A linked folder of ours is not followed, as uninstall does not
        // follow it: that place is passed over.
        if (const std::string link = LinkedInfoFolder(base, name); !link.empty()) {
            out << "skipped: " << link << " (a symbolic link: install does not follow it)\n";
            reasons += (reasons.empty() ? "" : "; ") + link + " is a symbolic link, which install does not follow";
            continue;
        }
        std::vector<std::string> madeHere;
        // The folders go into a list of their own, so that a place that fails can be cleared
        // without touching those made for ~/.vst.
        if (FileUtil::MakeDirs(InstallPlaces::InfoFolder(base, name), &error, &madeHere) &&
            WriteInstallFile(path, info, &error)) {
            infoPath = path;
            infoBase = base;
            // Only the folders of the place that took the information join `made`. The loop then
            // stops, so the information is written to one place alone.
            made.insert(made.end(), madeHere.begin(), madeHere.end());
            break;
        }
        // A place that did not take the information keeps no folder made for it.
        for (auto it = madeHere.rbegin(); it != madeHere.rend(); ++it) rmdir(it->c_str());
        reasons += (reasons.empty() ? "" : "; ") + error;
    }
    // Reached when every place was passed over or failed. The copy is not taken back; the status
    // of 1 says that the install is incomplete.
    if (infoPath.empty()) {
        err << Prefix() << "the bundle is installed, but the installer information was not written: " << reasons
            << "\n";
        return 1;
    }
    out << "installer-info: " << infoPath << "\n";
    // `made` also holds the folders created for ~/.vst. RecordMadeFolders keeps those that
    // IsRecordedFolder accepts for this data folder, and writes the record beside the information.
    if (!RecordMadeFolders(places, infoBase, name, made, &error)) {
        err << Prefix() << "the bundle is installed, but the folders install created are not recorded, so "
               "uninstall will leave them: "
            << error << "\n";
        return 1;
    }

    // Hosts differ in where they look: Ardour, for one, leaves ~/.vst out
    // of its Linux VST path unless told, and reads LXVST_PATH only while
    // its preferences hold no path.
    out << "plug-in folder: " << vstDir << "\n"
        << "hosts: a host finds the plug-in when " << vstDir << " is on its VST search path. Ardour's Linux VST "
        << "path does not include it by default: add it in Ardour's Preferences (Plugins, VST, Linux VST Path), "
        << "then let it scan again (LXVST_PATH naming it serves only until a path is saved there)\n";
    for (const char* variable : {"LXVST_PATH", "VST_PATH"}) {
        const char* value = std::getenv(variable);
        if (!value || !value[0]) continue;
        bool listed = false;
        std::string all = value;
        // Takes one entry between colons at a time. Entries are compared as text once their
        // trailing slashes are gone, so "/home/u/.vst/" matches "/home/u/.vst", but a path that
        // reaches the folder through a link does not.
        for (size_t pos = 0; pos <= all.size();) {
            size_t colon = all.find(':', pos);
            if (colon == std::string::npos) colon = all.size();
            if (FileUtil::StripTrailingSlashes(all.substr(pos, colon - pos)) == vstDir) listed = true;
            pos = colon + 1;
        }
        out << variable << ": " << value
            << (listed ? " (includes " + vstDir + ")" : " (does not include " + vstDir + "; add it there)") << "\n";
    }
    return 0;
}

// Works from the inside out: the copy, then in each data folder the files and the folders around
// them, then ~/.vst, then the folders on record. A failure is reported and sets the status to 1,
// but the rest is still tried.
int HostCommands::Uninstall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args, {"name"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "uninstall", out, err)) return *rc;
    if (p.positional.size() != 1) return UsageError(err, "uninstall needs exactly one bundle folder");
    std::string name;
    if (const int rc = NameOption(p, &name, err); rc != 0) return rc;
    const std::string bundle = FileUtil::StripTrailingSlashes(p.positional[0]);
    std::string folderName;
    if (const int rc = BundleFolderName(bundle, &folderName, err); rc != 0) return rc;
    // With --name only the last part of BUNDLE's path is used, so a bundle that no longer exists
    // can still be uninstalled. Without it the bundle must be there to be loaded and asked.
    if (name.empty()) {
        std::string module;
        if (!ResolveBundle(bundle, &module, err) || !AskPlugin(module, &name, nullptr, "uninstall", err)) return 1;
    }
    InstallPlaces places;
    std::string error;
    if (!InstallPlaces::FromEnvironment(&places, &error)) {
        err << Prefix() << error << "\n";
        return 1;
    }

    // Only what install writes goes, each entry as what it is: a symbolic
    // link is removed as a link, and nothing is reached through one.
    int status = 0;
    bool removedAny = false;
    auto removed = [&](const std::string& path) {
        out << "removed: " << path << "\n";
        removedAny = true;
    };
    // The error number is passed in, because errno may be changed by the output written before it
    // is turned into words.
    auto failed = [&](const std::string& path, int e) {
        err << Prefix() << "cannot remove " << path << ": " << std::strerror(e) << "\n";
        status = 1;
    };
    // What another user's install wrote, where only they may remove it (an
    // install as root beside the user's own), stays theirs: said as kept,
    // with whose it is. True when `path`, refused with `e`, is such a file.
    bool keptTheirs = false;
    auto theirs = [&](const std::string& path, int e) {
        // Only a refusal for lack of permission can mean that the entry is another user's; after
        // any other error, or when the entry is our own, the caller reports a plain failure.
        const std::string owner = e == EACCES || e == EPERM ? OtherUsersName(path) : "";
        if (owner.empty()) return false;
        out << "kept: " << path << " (another user's install: " << owner << "'s; uninstall as that user)\n";
        keptTheirs = true;
        // Something of the install remains, so the command does not end as done.
        status = 1;
        return true;
    };
    // lstat's answer, or 0 with nothing there (a failure other than absence is said).
    auto kindAt = [&](const std::string& path) -> mode_t {
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) return st.st_mode & S_IFMT;
        // ENOTDIR means that a plain file stands where a parent folder would be, so nothing can be
        // at the path either.
        if (errno != ENOENT && errno != ENOTDIR) failed(path, errno);
        // A failed look gives 0 too, so callers leave the entry alone; the status was already set
        // above.
        return 0;
    };
    auto removeFolderIfEmpty = [&](const std::string& path) {
        // A link or a file in the folder's place is left without a message, and so is nothing at
        // all.
        if (kindAt(path) != S_IFDIR) return;
        // Emptiness is left to rmdir, which checks and removes in one step. A look beforehand
        // could be out of date by the time the folder is removed.
        if (rmdir(path.c_str()) == 0) {
            removed(path);
            return;
        }
        // Kept at once, since HoldsEntries and the output below make calls that can change errno.
        const int e = errno;
        // A folder we may not change says why it stays: what is in it, or
        // whose it is.
        if (e == ENOTEMPTY || e == EEXIST || ((e == EACCES || e == EPERM) && HoldsEntries(path)))
            out << "kept: " << path << " (other files are in it)\n";
        else if (!theirs(path, e))
            failed(path, e);
    };
    auto keptLink = [&](const std::string& path) {
        out << "kept: " << path << " (a symbolic link: uninstall does not follow it)\n";
    };
    // A file install writes, or a link in its place.
    auto removeFile = [&](const std::string& path) {
        // A folder is never removed here, and an absent file passes without a message, because an
        // install writes its information into only one of the data folders.
        if (const mode_t kind = kindAt(path); kind == S_IFDIR) {
            out << "kept: " << path << " (a folder, which install does not write)\n";
        } else if (kind != 0) {
            if (unlink(path.c_str()) == 0) removed(path);
            else if (const int e = errno; !theirs(path, e)) failed(path, e);
        }
    };
    std::vector<std::string> made;  // the folders install recorded creating

    const std::string copy = places.Bundle(folderName);
    if (kindAt(copy) != 0) {
        std::error_code ec;
        fs::remove_all(copy, ec);  // a link, here or inside, is removed as itself, never followed
        // `ec` holds a system error number here, which is what `theirs` and strerror expect. After
        // a failure part of the copy may already be gone.
        if (!ec) removed(copy);
        else if (!theirs(copy, ec.value())) failed(copy, ec.value());
    }
    for (const std::string& data : places.dataFolders) {
        const std::string vendor = InstallPlaces::VendorFolder(data), folder = InstallPlaces::InfoFolder(data, name),
                          info = InstallPlaces::InfoFile(data, name);
        // Going on through a linked VELTOR would remove files in the folder it leads to. The link
        // is named and kept, and a place without the folder is passed over without a word.
        if (const mode_t kind = kindAt(vendor); kind != S_IFDIR) {
            if (kind == S_IFLNK) keptLink(vendor);
            continue;
        }
        if (const mode_t kind = kindAt(folder); kind == S_IFLNK) {
            keptLink(folder);
        } else if (kind == S_IFDIR) {
            // The record has to be read before it is deleted a few lines below. Both data folders
            // may list the same folder, so repeats are dropped.
            for (const std::string& listed : ReadMadeFolders(places, data, name)) {
                if (std::find(made.begin(), made.end(), listed) == made.end()) made.push_back(listed);
            }
            removeFile(info);
            removeFile(InstallPlaces::FoldersFile(data, name));
            removeFolderIfEmpty(folder);
        }
        // Tried even when VELTOR/NAME was missing or a link. If another product's folder or that
        // link is still inside, rmdir refuses and the folder is reported as kept.
        removeFolderIfEmpty(vendor);
    }
    removeFolderIfEmpty(places.vstFolder);
    // Then the folders install created on the way, innermost first.
    std::sort(made.begin(), made.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // The sort put longer paths first, and a folder's path is always longer than its parent's, so
    // ~/.local/share goes before ~/.local, which can then be empty. A link now standing at a
    // recorded path is kept.
    for (const std::string& listed : made) {
        if (kindAt(listed) == S_IFLNK) keptLink(listed);
        else removeFolderIfEmpty(listed);
    }
    // The status is tested as well, because after a failure or a file kept for another user it
    // would be wrong to say that nothing is installed.
    if (!removedAny && status == 0) out << "removed: nothing (" << name << " is not installed here)\n";
    if (keptTheirs) err << Prefix() << "what another user's install wrote is kept (above): uninstall as that user\n";
    return status;
}

// Returns the complaint, or "" when the setting is good. A negative index is not tested for, so
// the caller must rule it out, as ReadSetting does by parsing from 0.
std::string HostCommands::CheckSetting(int32_t index, double value, int32_t numParams) {
    if (index >= numParams)
        return "parameter " + std::to_string(index) + " does not exist (parameters are 0.." +
               std::to_string(numParams - 1) + ")";
    // Written as "not inside the range" so that NaN, for which each comparison is false, is
    // refused as well.
    if (!(value >= 0.0 && value <= 1.0)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        return "parameter " + std::to_string(index) + " cannot be set to " + text + " (values are 0 to 1)";
    }
    return "";
}

// Expects a number of 0 or more. With 128 programs 127 passes, and 128 gives "program 128 does not
// exist (programs are 0..127)".
std::string HostCommands::CheckProgram(int32_t program, int32_t numPrograms) {
    if (program < numPrograms) return "";
    return "program " + std::to_string(program) + " does not exist (programs are 0.." +
           std::to_string(numPrograms - 1) + ")";
}

// A plug-in without programs is answered first, as the range in the other messages would read "0
// to -1". Any 32-bit number is parsed, so one that is merely too large gets CheckProgram's message
// and not the one about its form.
std::string HostCommands::ReadProgram(const std::string& text, int32_t numPrograms, int32_t* program) {
    if (numPrograms <= 0) return "--program: the plug-in has no programs";
    int32_t v = 0;
    if (!ParseInt(text, 0, 0x7FFFFFFF, &v))
        return "--program must be a whole number from 0 to " + std::to_string(numPrograms - 1);
    if (const std::string why = CheckProgram(v, numPrograms); !why.empty()) return "--program: " + why;
    *program = v;
    return "";
}

// The first '=' splits the text: "3=0.5" gives index 3 and value 0.5, while "3=0=1" leaves "0=1",
// which is no number. The results are stored only once both parts have passed.
std::string HostCommands::ReadSetting(const std::string& text, int32_t numParams, int32_t* index, float* value) {
    if (numParams <= 0) return "--set: the plug-in has no parameters";
    const size_t eq = text.find('=');
    int32_t i = 0;
    double v = 0.0;
    // The missing '=' must be tested first: `eq` is then npos, and npos + 1 wraps round to 0, so
    // the whole text would be read as the value.
    if (eq == std::string::npos || !ParseInt(text.substr(0, eq), 0, 0x7FFFFFFF, &i) ||
        !ParseNumber(text.substr(eq + 1), &v)) {
        return "--set must be INDEX=VALUE: a parameter index from 0 to " + std::to_string(numParams - 1) +
               " and a value from 0 to 1";
    }
    if (const std::string why = CheckSetting(i, v, numParams); !why.empty()) return "--set: " + why;
    *index = i;
    *value = static_cast<float>(v);
    return "";
}

int HostCommands::Params(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args, {"set", "program", "plugin", "host-product"}, {"set"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "params", out, err)) return *rc;
    if (p.positional.size() > 1) return UsageError(err, "unexpected argument '" + p.positional[1] + "'");
    if (const std::string why = PluginGivenTwice(p); !why.empty()) return UsageError(err, why);
    VstHost host;
    if (const std::string* v = p.Get("host-product")) host.SetProductString(*v);
    if (!LoadPlugin(host, NamedPlugin(p), err)) return 1;
    vst::AEffect* effect = host.Effect();
    // ReadProgram never gives a negative number, so -1 still here means that --program was not
    // used and the plug-in keeps the program it starts with.
    int32_t program = -1;
    std::vector<std::pair<int32_t, float>> settings;
    if (const int rc = ReadPluginValues(p, effect, &program, &settings, err); rc != 0) return rc;
    // The program comes before the settings because choosing one can change the parameters, which
    // would undo values set earlier.
    if (program >= 0) host.SetProgram(program);
    for (const auto& [index, value] : settings) effect->setParameter(effect, index, value);
    // The values are read back from the plug-in after the settings, so the table shows what it
    // made of them and not what was asked for.
    for (int32_t i = 0; i < effect->numParams; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.6f", static_cast<double>(effect->getParameter(effect, i)));
        out << i << "\t" << Printable(host.ParamName(i)) << "\t" << value << "\t"
            << Printable(host.QueryString(vst::effGetParamDisplay, i, 0, 256).text) << "\t"
            << Printable(host.QueryString(vst::effGetParamLabel, i, 0, 256).text) << "\n";
    }
    // Standard output holds the table alone, for tools that read it.
    err << "automated: " << host.CallsWithOpcode(vst::audioMasterAutomate).size() << "\n";
    // The automation reports are counted above, while the plug-in is still loaded.
    host.Unload();
    return 0;
}

int HostCommands::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Wrapped in a lambda so that each return, whichever command it comes from, leads to the notes
    // below before the program ends.
    const auto run = [&]() -> int {
        if (args.empty()) {
            // No command at all is a usage error, so the help goes to standard error and standard
            // output stays empty.
            PrintHelp(err);
            return 2;
        }
        const std::string& cmd = args[0];
        // The command's own word is dropped, so a handler sees only its options and words. args[0]
        // exists here, as an empty list has already returned.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (cmd == "-h" || cmd == "--help" || cmd == "help") {
            PrintHelp(out);
            return 0;
        }
        if (cmd == "probe") return Probe(rest, out, err);
        if (cmd == "render") return Render(rest, out, err);
        if (cmd == "params") return Params(rest, out, err);
        if (cmd == "install") return Install(rest, out, err);
        if (cmd == "uninstall") return Uninstall(rest, out, err);
        if (cmd == "editor") return Editor(rest, out, err);
        return UsageError(err, "unknown command '" + cmd + "'");
    };
    const int rc = run();
    // What the outputs could not carry over from the files they replaced.
    for (const std::string& note : FileUtil::TakeNotes()) err << Prefix() << note << "\n";
    return rc;
}

}  // namespace n6host
