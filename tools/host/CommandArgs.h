// The words after a command of n6vx-host: options of the form --name VALUE
// or --name=VALUE, and the rest positional, as every word after "--" is.
// Each option is given at most once, but for those listed as repeatable.
// No value and no positional word may be empty.
// --help or -h before any "--" asks for the command's help wherever it
// stands: no value is ever taken for one, nor a word starting with "--"
// (after an option that wants a value, such a word means the value is
// missing; a file name starting with "--" is given as --name=--file or
// ./--file).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace n6host {

struct CommandArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given
    std::string error;  // the first thing wrong, when something is
    bool help = false;

    static CommandArgs Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                             const std::vector<std::string>& repeatable = {});
    // The option's value, or null when it is not given.
    const std::string* Get(const std::string& name) const;
};

}  // namespace n6host
