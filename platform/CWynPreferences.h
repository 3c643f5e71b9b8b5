// Integer preferences of the current user in one domain. The domain
// "com.example.x" is stored as $XDG_CONFIG_HOME/com.example.x.conf (else
// $HOME/.config/...), one "key=value" line per integer. Lines that are not a
// key and a 32-bit number are ignored. Writes are pending until Synchronize
// or Close, which write the whole file anew (temporary file, then rename).
#pragma once

#include <map>
#include <mutex>
#include <string>

class CWynPreferences {
public:
    CWynPreferences();
    virtual ~CWynPreferences();

    CWynPreferences(const CWynPreferences&) = delete;
    CWynPreferences& operator=(const CWynPreferences&) = delete;

    // Opens the domain (closing any open one first); false for an unusable
    // domain name (empty, a path separator, leading dot, too long) or when
    // no configuration folder can be found.
    bool Open(const char* domain);
    void Close();
    // Writes pending changes; true when nothing was pending or the file was
    // written.
    bool Synchronize();

    int ReadInteger(const char* key, int defaultValue);
    void WriteInteger(const char* key, int value);

    bool IsOpen() const;
    // The file that holds the domain ("" while closed).
    std::string GetFilePath() const;

    // The file of a domain; "" when no configuration folder can be found.
    static std::string FilePathForDomain(const char* domain);

private:
    void LoadLocked();

    mutable std::mutex m_mLock;
    bool m_bOpen;
    std::string m_sDomain;
    std::string m_sPath;
    std::map<std::string, int> m_mValues;   // as read plus written
    std::map<std::string, int> m_mPending;  // written since the last sync
};
