/*
 * Reads one folder at a time and lets a filter decide, slice by slice, which of its entries are
 * shown. Open, Reload and OpenParent all go through ReadNames, which fills the sorted candidates;
 * nothing is listed until Vet or VetAll moves accepted ones into the items. Between two readings
 * items are only appended, so an index stays good while vetting goes on. A name to select again
 * waits in m_sKeep until its item is accepted, and is dropped when vetting ends or Select is
 * called first.
 */
#include "toolkit/CWynFileBrowser.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/WynUtf8.h"

namespace {

// ASCII letters only and independent of the locale, so the bytes of longer UTF-8 characters pass
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWith(const std::string& name, const std::string& prefix) {
    if (prefix.size() > name.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(name[i]) != Lower(prefix[i])) return false;
    return true;
}

// The folder above a plain absolute folder; "" above the root.
std::string ParentOf(const std::string& folder) {
    // "" for the root is what ends the walk in GetAncestors and makes OpenParent refuse.
    if (folder.empty() || folder == "/") return {};
    const size_t slash = folder.rfind('/');
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

}  // namespace

std::string CWynFileBrowser::Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string CWynFileBrowser::Leaf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CWynFileBrowser::CWynFileBrowser() : m_iVetted(0), m_iSelected(-1), m_uLastTyped(0) {}

bool CWynFileBrowser::Less(const tagWynFileItem& a, const tagWynFileItem& b) {
    if (a.folder != b.folder) return a.folder;
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes beyond ASCII sort after the ASCII ones whether or not char
        // is signed.
        const unsigned char x = static_cast<unsigned char>(Lower(a.name[i]));
        const unsigned char y = static_cast<unsigned char>(Lower(b.name[i]));
        if (x != y) return x < y;
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    // Names that differ in case alone, such as "a" and "A", still need a fixed order: the capital
    // comes first.
    return a.name < b.name;
}

std::string CWynFileBrowser::HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME counts as the root. Plain also drops a trailing slash,
    // which the prefix test in Shown relies on.
    return home && *home == '/' ? Plain(home) : std::string("/");
}

// Works on the text alone and resolves no links: "/a/./b//../c/" splits into a, b, then ".."
// removes b, then c, giving "/a/c". A ".." at the root is dropped.
std::string CWynFileBrowser::Plain(const std::string& path) {
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char here[4096];
        const std::string base = getcwd(here, sizeof here) ? here : "/";
        full = base + "/" + full;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string CWynFileBrowser::Printable(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const tagWynUtf8Char c = WynUtf8At(name, i);
        if (c.code == kWynUtf8Stray || c.code < 0x20 || c.code == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            // The two halves of the byte pick the digits: 0x1B gives 1 and 11, written "\x1B".
            const auto byte = static_cast<unsigned char>(name[i]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out.append(name, i, c.length);
        }
        i += c.length;
    }
    return out;
}

std::string CWynFileBrowser::Shown(const std::string& path) {
    const std::string home = HomeFolder();
    if (home == "/" || path.compare(0, home.size(), home) != 0) return Printable(path);
    if (path.size() == home.size()) return "~";
    // The home folder must end at a slash: with home "/home/a", the path "/home/ab" shares its
    // beginning but is not inside it.
    if (path[home.size()] != '/') return Printable(path);
    // Appended rather than "~" + a temporary: GCC's inlining of that insert
    // at -O3 warns of an overlapping copy that cannot happen.
    std::string shown = "~";
    shown += Printable(path.substr(home.size()));
    return shown;
}

std::string CWynFileBrowser::GetParent() const { return ParentOf(m_sFolder); }

std::vector<std::string> CWynFileBrowser::GetAncestors() const {
    std::vector<std::string> out;
    for (std::string f = m_sFolder; !f.empty(); f = ParentOf(f)) out.push_back(f);
    return out;
}

std::string CWynFileBrowser::PathOf(int index) const {
    if (index < 0 || index >= GetNumItems()) return {};
    return Join(m_sFolder, m_aItems[index].name);
}

int CWynFileBrowser::Find(const std::string& name) const {
    for (int i = 0; i < GetNumItems(); ++i)
        if (m_aItems[i].name == name) return i;
    return -1;
}

// Leaves m_sKeep alone, because Reload sets it before calling here. An empty m_sError is what
// IsReadable takes for success, so it is cleared before the folder is tried.
void CWynFileBrowser::ReadNames() {
    m_aCandidates.clear();
    m_aItems.clear();
    m_iVetted = 0;
    m_iSelected = -1;
    m_sError.clear();
    DIR* dir = opendir(m_sFolder.c_str());
    if (!dir) {
        m_sError = std::strerror(errno);
        return;
    }
    while (const dirent* e = readdir(dir)) {
        // This also leaves out "." and "..".
        if (e->d_name[0] == '.') continue;
        struct stat st;
        // Links count as what they point at; anything but folders and plain
        // files (pipes, devices, sockets) is left out: a filter that reads
        // a pipe would wait for ever.
        if (stat(Join(m_sFolder, e->d_name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            m_aCandidates.push_back({e->d_name, true});
        else if (S_ISREG(st.st_mode))
            m_aCandidates.push_back({e->d_name, false});
    }
    closedir(dir);
    std::sort(m_aCandidates.begin(), m_aCandidates.end(), Less);
}

bool CWynFileBrowser::Open(const std::string& folder) {
    m_sFolder = Plain(folder);
    m_sKeep.clear();
    m_sTyped.clear();
    ReadNames();
    return IsReadable();
}

bool CWynFileBrowser::Reload() {
    // With nothing selected, a name still waiting from an unfinished vetting is kept.
    if (m_iSelected >= 0) m_sKeep = m_aItems[m_iSelected].name;
    ReadNames();
    return IsReadable();
}

bool CWynFileBrowser::OpenParent() {
    const std::string parent = GetParent();
    if (parent.empty()) return false;
    // Taken before Open, which replaces m_sFolder; m_sKeep is set after it, since Open clears
    // that. No item is accepted until Vet runs, so the name is in place in time.
    const std::string left = Leaf(m_sFolder);
    Open(parent);
    m_sKeep = left;
    return true;
}

void CWynFileBrowser::Accepted(int index) {
    if (!m_sKeep.empty() && m_aItems[index].name == m_sKeep) {
        m_iSelected = index;
        // Forgotten once met, so that it cannot take the selection back later.
        m_sKeep.clear();
    }
}

bool CWynFileBrowser::Vet(int budgetMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    while (IsVetting()) {
        // item refers into m_aCandidates while the filter runs, so the filter must not open or
        // reload this browser.
        const tagWynFileItem& item = m_aCandidates[m_iVetted++];
        if (!m_fFilter || m_fFilter(Join(m_sFolder, item.name), item.folder)) {
            m_aItems.push_back(item);
            Accepted(GetNumItems() - 1);
        }
        // Checked after the item, so even a budget of 0 makes progress. One slow filter call can
        // overrun the budget.
        if (std::chrono::steady_clock::now() >= end) break;
    }
    if (!IsVetting()) {
        m_aCandidates.clear();
        m_iVetted = 0;
        m_sKeep.clear();
        return true;
    }
    return false;
}

void CWynFileBrowser::VetAll() {
    while (!Vet(1000)) {
    }
}

void CWynFileBrowser::Select(int index) {
    m_iSelected = index >= 0 && index < GetNumItems() ? index : -1;
    m_sKeep.clear();
}

int CWynFileBrowser::Move(int delta) {
    if (m_aItems.empty()) return -1;
    // With nothing selected, the start lies just outside the list. Among 5 items, +1 goes from -1
    // to 0 and -1 goes from 5 to 4.
    const int from = m_iSelected < 0 ? (delta > 0 ? -1 : GetNumItems()) : m_iSelected;
    Select(std::clamp(from + delta, 0, GetNumItems() - 1));
    return m_iSelected;
}

int CWynFileBrowser::Type(const std::string& character, uint64_t nowMs) {
    if (character.empty()) return -1;
    // A pause of exactly kTypingPauseMs still extends the prefix.
    if (nowMs - m_uLastTyped > static_cast<uint64_t>(kTypingPauseMs)) m_sTyped.clear();
    m_uLastTyped = nowMs;
    m_sTyped += character;
    const int n = GetNumItems();
    for (int i = 0; i < n; ++i)
        if (StartsWith(m_aItems[i].name, m_sTyped)) {
            Select(i);
            return i;
        }
    // One character over and over: the next item it begins.
    bool repeated = m_sTyped.size() % character.size() == 0;
    for (size_t at = 0; repeated && at < m_sTyped.size(); at += character.size())
        repeated = StartsWith(m_sTyped.substr(at, character.size()), character);
    if (repeated) {
        for (int step = 1; step <= n; ++step) {
            // Wraps round: with 3 items and the last selected, step 1 gives (2 + 1) % 3 = 0. The
            // last step returns to the selected item, so a lone match stays selected.
            const int i = (std::max(m_iSelected, -1) + step) % n;
            if (StartsWith(m_aItems[i].name, character)) {
                Select(i);
                return i;
            }
        }
    }
    return -1;
}
