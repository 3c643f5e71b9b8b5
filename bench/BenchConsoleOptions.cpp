/*
 * Layers the report settings: defaults first, then environment values, then flags in order, so a
 * later flag wins. Decide gets the environment and the terminal check as arguments, so its result
 * depends on those alone.
 */
#include "bench/BenchConsoleOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// The library's reading of a flag's value: anything but a "no".
bool Truthy(std::string value) {
    // One character is a yes only if it is a letter or digit other than 0, f or n: "1" and "y"
    // pass, "0" and "-" do not.
    if (value.size() == 1) {
        const char c = value[0];
        return std::isalnum(static_cast<unsigned char>(c)) && std::strchr("0fFnN", c) == nullptr;
    }
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "OFF" is a no, but "00" is a yes.
    return value != "false" && value != "no" && value != "off";
}

}  // namespace

BenchConsoleOptions BenchConsoleOptions::Decide(const std::vector<std::string>& args, const char* envFormat,
                                                const char* envColor, const char* envTabular, bool colourTerminal) {
    std::string format = envFormat ? envFormat : "console";
    std::string color = envColor ? envColor : "auto";
    bool tabular = envTabular && Truthy(envTabular);
    const std::string formatFlag = "--benchmark_format=", colorFlag = "--benchmark_color=",
                      tabularFlag = "--benchmark_counters_tabular";
    for (const std::string& a : args) {
        if (a.rfind(formatFlag, 0) == 0) {
            format = a.substr(formatFlag.size());
        } else if (a.rfind(colorFlag, 0) == 0) {
            color = a.substr(colorFlag.size());
        } else if (a == tabularFlag) {
            tabular = true;
        } else if (a.rfind(tabularFlag + "=", 0) == 0) {
            tabular = Truthy(a.substr(tabularFlag.size() + 1));
        }
    }
    BenchConsoleOptions options;
    options.console = format == "console";
    // "auto" is tested first because Truthy would read it as a yes; as a flag it restores the
    // terminal check over an environment "no".
    options.color = color == "auto" ? colourTerminal : Truthy(color);
    options.tabular = tabular;
    return options;
}

bool BenchConsoleOptions::ColourTerminal() {
    const char* term = std::getenv("TERM");
    // The null test must come before TERM is read.
    return isatty(STDOUT_FILENO) && term && term[0] && std::strcmp(term, "dumb") != 0;
}
