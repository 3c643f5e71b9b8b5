#include "tools/host/CommandArgs.h"

#include <algorithm>

namespace n6host {
namespace {

bool IsHelpWord(const std::string& a) { return a == "--help" || a == "-h"; }

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::string* CommandArgs::Get(const std::string& name) const {
    const std::string* found = nullptr;
    for (const auto& o : options) {
        if (o.first == name) found = &o.second;
    }
    return found;
}

CommandArgs CommandArgs::Parse(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                               const std::vector<std::string>& repeatable) {
    CommandArgs parsed;
    for (const std::string& a : args) {
        if (a == "--") break;
        if (IsHelpWord(a)) {
            parsed.help = true;
            return parsed;
        }
    }
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "-" alone is a name, as it is to most programs. An empty word
        // names nothing: taken as a name it would stand for the default.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (a.empty()) {
                parsed.error = "an empty argument names nothing";
                return parsed;
            }
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a[1] != '-') {
            parsed.error = "unknown option " + a;
            return parsed;
        }
        std::string name = a.substr(2);
        std::string value;
        const size_t eq = name.find('=');
        const bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (!Listed(valued, name)) {
            parsed.error = "unknown option --" + name;
            return parsed;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0) {
                parsed.error = "option --" + name + " needs a value";
                return parsed;
            }
            value = args[++i];
        }
        // An empty value would be taken as none given (no chunk written, the
        // default plug-in), silently.
        if (value.empty()) {
            parsed.error = "option --" + name + " needs a value";
            return parsed;
        }
        // The later value would silently win, over a file name too.
        const std::string* earlier = parsed.Get(name);
        if (earlier && !Listed(repeatable, name)) {
            parsed.error = "--" + name + " is given twice: '" + *earlier + "' and '" + value + "'";
            return parsed;
        }
        parsed.options.emplace_back(name, value);
    }
    return parsed;
}

}  // namespace n6host
