#include "platform/CWynPreferences.h"

#include <cstdio>
#include <cstring>

#include "platform/CWynFile.h"
#include "platform/CWynGuard.h"
#include "platform/WynPath.h"
#include "platform/WynWriteRefusal.h"

namespace {

constexpr size_t kMaxLine = 1024;           // longer lines are ignored whole
constexpr size_t kMaxKey = 256;
constexpr size_t kMaxEntries = 10000;       // a preferences file holds a few hundred
constexpr size_t kMaxFileBytes = 4u << 20;  // stop reading a runaway file here

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool IsValidKey(const char* key) {
    if (!key || !key[0]) return false;
    size_t n = std::strlen(key);
    if (n > kMaxKey) return false;
    if (key[0] == ' ' || key[0] == '\t' || key[n - 1] == ' ' || key[n - 1] == '\t' || key[0] == '#') return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (c == '=' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// A decimal 32-bit signed integer and nothing else.
bool ParseInt(const std::string& text, int* value) {
    if (text.empty() || text.size() > 12) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v < -2147483648LL || v > 2147483647LL) return false;
    *value = static_cast<int>(v);
    return true;
}

// Reads every well-formed "key=value" line of f into values, and closes it.
void ReadStream(FILE* f, std::map<std::string, int>* values) {
    std::string line;
    bool overlong = false;
    size_t total = 0;
    auto finish = [&] {
        if (!overlong) {
            size_t eq = line.find('=');
            int v;
            if (eq != std::string::npos) {
                std::string key = Trim(line.substr(0, eq));
                if (IsValidKey(key.c_str()) && ParseInt(Trim(line.substr(eq + 1)), &v) &&
                    (values->size() < kMaxEntries || values->count(key)))
                    (*values)[key] = v;
            }
        }
        line.clear();
        overlong = false;
    };
    int c;
    while ((c = std::fgetc(f)) != EOF && total++ < kMaxFileBytes) {
        if (c == '\n') {
            finish();
        } else if (c == '\0') {
            overlong = true;  // binary junk: drop the line
        } else if (!overlong) {
            if (line.size() >= kMaxLine) {
                overlong = true;
                line.clear();
            } else {
                line.push_back(static_cast<char>(c));
            }
        }
    }
    finish();
    std::fclose(f);
}

// The same for the file at path.
void ReadFile(const std::string& path, std::map<std::string, int>* values) {
    if (FILE* f = CWynFile::OpenRegularForReading(path.c_str())) ReadStream(f, values);
}

}  // namespace

CWynPreferences::CWynPreferences() : m_bOpen(false), m_iTextsMade(0), m_iTextInPlace(0) {}

CWynPreferences::~CWynPreferences() { Close(); }

std::string CWynPreferences::FilePathForDomain(const char* domain) {
    if (!domain || !domain[0] || domain[0] == '.' || std::strlen(domain) > 200) return {};
    for (const char* p = domain; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '/' || c < 0x20 || c == 0x7F) return {};
    }
    std::string folder = WynGetUserFolder("XDG_CONFIG_HOME", "/.config");
    if (folder.empty()) return {};
    return folder + "/" + domain + ".conf";
}

bool CWynPreferences::Open(const char* domain) {
    Close();
    std::string path = FilePathForDomain(domain);
    if (path.empty()) return false;
    std::lock_guard<std::mutex> lock(m_mLock);
    m_sDomain = domain;
    m_sPath = path;
    m_bOpen = true;
    LoadLocked();
    return true;
}

void CWynPreferences::LoadLocked() {
    m_mValues.clear();
    m_mPending.clear();
    ReadFile(m_sPath, &m_mValues);
}

void CWynPreferences::Close() {
    if (!IsOpen()) return;
    Synchronize();
    std::lock_guard<std::mutex> lock(m_mLock);
    m_bOpen = false;
    m_sDomain.clear();
    m_sPath.clear();
    m_mValues.clear();
    m_mPending.clear();
}

bool CWynPreferences::Synchronize(WynWriteRefusal* refusal, std::map<std::string, int>* kept) {
    if (refusal) *refusal = WynWriteRefusal::kNone;
    if (kept) kept->clear();
    std::map<std::string, int> onDisk, merged, carried;
    std::string path;
    uint64_t text;
    {
        std::lock_guard<std::mutex> lock(m_mLock);
        if (!m_bOpen || m_mPending.empty()) return true;
        // Merge with what is on disk now, so that another instance's changes
        // to other keys survive. What is pending stays so until a text that
        // carries it is in place: a text made meanwhile carries it too.
        ReadFile(m_sPath, &onDisk);
        merged = onDisk;
        for (const auto& [key, value] : m_mPending) merged[key] = value;
        carried = m_mPending;
        path = m_sPath;
        text = ++m_iTextsMade;
    }
    std::string bytes;
    for (const auto& [key, value] : merged) {
        bytes += key;
        bytes += '=';
        bytes += std::to_string(value);
        bytes += '\n';
    }
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) CWynFile::MakeDirectoryRecursively(path.substr(0, slash).c_str());
    CWynFile file;
    bool written = false;
    {
        // The disk is waited for outside the caller's model lock too.
        CWynGuard::StepOut outside;
        written = file.OpenReplacing(path.c_str()) && file.WriteAll(bytes.data(), bytes.size()) && file.Sync();
    }

    std::unique_lock<std::mutex> lock(m_mLock);
    // A later text holds everything this one does, newer.
    if (text < m_iTextInPlace) return true;
    if (!written || !file.Commit()) {
        if (refusal) *refusal = file.GetRefusal();
        // The user was told the save failed and the saved values are kept:
        // a later write (at Close, say) must not make it true behind their
        // back. What this text carried is dropped and reads give the file's
        // values again, unless the key was written anew meanwhile.
        if (m_bOpen && m_sPath == path) {
            for (const auto& [key, value] : carried) {
                auto it = m_mPending.find(key);
                if (it == m_mPending.end() || it->second != value) continue;
                m_mPending.erase(it);
                const auto saved = onDisk.find(key);
                if (saved != onDisk.end())
                    m_mValues[key] = saved->second;
                else
                    m_mValues.erase(key);
            }
        }
        lock.unlock();
        if (kept) {
            // What is left in place, read as the write reached it: through
            // the links it follows and no other, and like it outside the
            // caller's model lock.
            CWynGuard::StepOut outside;
            if (FILE* f = CWynFile::OpenReplacedForReading(path.c_str())) ReadStream(f, kept);
        }
        return false;
    }
    m_iTextInPlace = text;
    if (!m_bOpen || m_sPath != path) return true;  // closed meanwhile
    for (const auto& [key, value] : carried) {
        auto it = m_mPending.find(key);
        if (it != m_mPending.end() && it->second == value) m_mPending.erase(it);
    }
    m_mValues = merged;
    for (const auto& [key, value] : m_mPending) m_mValues[key] = value;
    return true;
}

int CWynPreferences::ReadInteger(const char* key, int defaultValue) {
    std::lock_guard<std::mutex> lock(m_mLock);
    if (!m_bOpen || !IsValidKey(key)) return defaultValue;
    auto it = m_mValues.find(key);
    return it == m_mValues.end() ? defaultValue : it->second;
}

void CWynPreferences::WriteInteger(const char* key, int value) {
    std::lock_guard<std::mutex> lock(m_mLock);
    if (!m_bOpen || !IsValidKey(key)) return;
    if (m_mPending.size() >= kMaxEntries && !m_mPending.count(key)) return;
    m_mValues[key] = value;
    m_mPending[key] = value;
}

bool CWynPreferences::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_mLock);
    return m_bOpen;
}

std::string CWynPreferences::GetFilePath() const {
    std::lock_guard<std::mutex> lock(m_mLock);
    return m_sPath;
}
