// Integer preferences of the current user in one domain. The domain
// "com.example.x" is stored as $XDG_CONFIG_HOME/com.example.x.conf (else
// $HOME/.config/...), one "key=value" line per integer. Lines that are not a
// key and a 32-bit number are ignored. Writes are pending until Synchronize
// or Close, which write the whole file anew (temporary file, then rename).
//
// The store is shared by the whole process. Its lock is held only while
// the store's own state is read or changed, never across the file's
// writing: the writing steps out of the caller's model guard (CWynGuard)
// and takes it back, and a thread may hold that guard while it reads here.
// Of texts written at once, the one made last is the one left in place.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

enum class WynWriteRefusal;  // platform/WynWriteRefusal.h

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
    // written (or a text made later, which holds them too, was). When it
    // fails, the changes it carried are dropped, not written later: reads
    // give the file's values again; *refusal, when given, tells whether it
    // was refused for another user's link or file in a shared folder
    // (platform/WynWriteRefusal.h), and *kept, when given, holds the values
    // of the file the write would have replaced, read as the write reached
    // it (none when there is no such file or a link on the way is refused).
    bool Synchronize(WynWriteRefusal* refusal = nullptr, std::map<std::string, int>* kept = nullptr);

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
    // Texts Synchronize has made, and the latest of them renamed into place:
    // an older one still being written is then dropped.
    uint64_t m_iTextsMade;
    uint64_t m_iTextInPlace;
};
