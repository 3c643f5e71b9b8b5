// What the instrument model asks of its owner beyond the framework's owner
// interface: the plug-in's four-character id.
#pragma once

class CN6HostOwner {
public:
    virtual long GetFxId() = 0;

protected:
    ~CN6HostOwner() = default;
};
