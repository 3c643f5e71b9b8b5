// The application object a standalone window belongs to (the plug-in has
// none; a program of the toolkit would).
#pragma once

class CWynAppBase {
public:
    virtual ~CWynAppBase() = default;
};
