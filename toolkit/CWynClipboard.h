// The clipboard: flavours of raw bytes by four-character type. Every call
// works on the one clipboard of the process (all instances and editors
// share it); where the bytes live is the store's business, so that a system
// selection can take the in-process store's place behind the same calls.
#pragma once

#include <cstdint>

class CWynClipboard {
public:
    // Where the flavours live. The default store keeps them in this process;
    // a store of the system's selection can be put in its place.
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool Empty() = 0;
        // Replaces everything with one flavour.
        virtual bool Put(unsigned int type, const void* data, unsigned int size) = 0;
        // Copies at most size bytes; *stored gets the flavour's whole size.
        virtual bool Get(unsigned int type, void* buffer, unsigned int size, unsigned int* stored) = 0;
        virtual bool Has(unsigned int type) = 0;
    };

    CWynClipboard() = default;

    // Nothing to take or give back: the store serialises its own calls.
    bool Open(void* owner);
    bool Close();
    bool Empty();
    // At most size bytes of the flavour; false when there is none (or no
    // buffer). stored, when given, receives the flavour's real size, so that
    // a reader can tell a short or long flavour from its own record.
    bool GetData(unsigned int type, void* buffer, unsigned int size, unsigned int* stored = nullptr);
    // Clears the clipboard and puts size bytes under the type.
    bool SetData(unsigned int type, const void* data, unsigned int size);

    static bool IsFormatAvailable(unsigned int type);
    // The four-character code of the name's first four characters, the first
    // in the top byte; a shorter name is padded with blanks, none gives 0.
    static unsigned int RegisterType(const char* name);

    // The store every clipboard uses; null puts the in-process one back.
    // The caller keeps a store it sets alive while it is in use.
    static void SetStore(Store* store);
    static Store* GetStore();
    // The system's clipboard (the X11 selection once a display is open):
    // used when no store was set; null leaves the in-process one.
    static void SetSystemStore(Store* store);
    static Store* GetSystemStore();
};
