// The desktop's own file chooser run as a program (zenity, or kdialog on
// KDE and where zenity is missing), started with an argument list and no
// shell; the chosen path is read from its output without blocking.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "toolkit/CWynFileChooser.h"

class CWynFileChooserProcess : public CWynFileChooser {
public:
    // None when neither program is on the PATH.
    static CWynFileChooser* Create();

    ~CWynFileChooserProcess() override;
    bool Start(const tagWynFileRequest& request) override;
    Poll PollResult(std::string* path) override;
    void Cancel() override;

    // The argument lists (program first) for a request; exposed for tests.
    static std::vector<std::string> ZenityArguments(const tagWynFileRequest& request);
    static std::vector<std::string> KdialogArguments(const tagWynFileRequest& request);
    // The patterns of an entry's name: "Data (*.a;*.b)" gives *.a and *.b.
    static std::vector<std::string> PatternsOf(const std::string& typeName);

private:
    explicit CWynFileChooserProcess(std::string program) : m_sProgram(std::move(program)) {}

    std::string m_sProgram;
    pid_t m_iPid = -1;
    int m_iPipe = -1;
    std::string m_sOutput;
};
