#include "toolkit/CWynFileDialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "toolkit/CWynFileChooserProcess.h"
#include "toolkit/CWynFileDialogListener.h"
#include "toolkit/WynMessageBox.h"

namespace {

std::vector<CWynFileDialog*> g_running;
// Where the next dialog starts: the folder of the last file chosen.
std::string g_lastFolder;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of this many files is listed by the entries' patterns alone:
// asking about each would keep the editor waiting.
constexpr size_t kMaxFilteredFiles = 2048;

// The plain files of a folder (hidden ones aside, as the choosers hide
// them), sorted; false when the folder cannot be read or holds too many.
bool ListFiles(const std::string& folder, std::vector<std::string>* names) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool ok = true;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        struct stat st;
        if (stat((folder + "/" + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (names->size() == kMaxFilteredFiles) {
            ok = false;
            break;
        }
        names->emplace_back(e->d_name);
    }
    closedir(dir);
    std::sort(names->begin(), names->end());
    return ok;
}

}  // namespace

void CWynFileDialogListener::OnWynFileDialogTerminate(CWynFileDialog* dialog, void*) {
    if (!dialog) return;
    dialog->Destroy();
    delete dialog;
}

CWynFileDialog::CWynFileDialog()
    : m_bCreated(false), m_iChosenCount(0), m_pListener(nullptr), m_iFileTypeIndex(-1),
      m_pUserData(nullptr), m_bSave(false), m_bStartReported(false) {}

CWynFileDialog::~CWynFileDialog() { Destroy(); }

bool CWynFileDialog::Create(CWynWindow*, CWynFileDialogListener* listener, void* userData) {
    m_iChosenCount = 0;
    m_pListener = listener;
    m_pUserData = userData;
    m_bCreated = true;
    return true;
}

void CWynFileDialog::Destroy() {
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
    if (m_pChooser) m_pChooser->Cancel();
    m_pChooser.reset();
    m_aTypeNames.clear();
    m_sChosen.clear();
    m_sSaveName.clear();
    m_iChosenCount = 0;
    m_pListener = nullptr;
    m_bCreated = false;
}

bool CWynFileDialog::SetTitle(const char* utf8) {
    if (!utf8) return false;
    m_sTitle = utf8;
    return true;
}

bool CWynFileDialog::SetMessage(const char* utf8) {
    if (!utf8) return false;
    m_sMessage = utf8;
    return true;
}

void CWynFileDialog::AddFileType(const char* name, char) {
    if (name) m_aTypeNames.emplace_back(name);
}

void CWynFileDialog::SetFilePath(const char* utf8) {
    // A name only: the folder is the chooser's.
    std::string name = utf8 ? utf8 : "";
    const size_t slash = name.rfind('/');
    m_sDefaultName = slash == std::string::npos ? name : name.substr(slash + 1);
}

int CWynFileDialog::GetItemPath(int n, std::string* path) const {
    if (m_iChosenCount < 1 || n < 0 || n >= m_iChosenCount || !path) return kErrParam;
    *path = m_sChosen;
    return 0;
}

bool CWynFileDialog::Run(bool save) {
    if (!m_bCreated || m_pChooser) return false;
    std::unique_ptr<CWynFileChooser> chooser(CWynFileChooser::Create());
    if (!chooser) {
        WynMessageBox("Install zenity or kdialog so that files can be chosen.",
                      "No file chooser is available.", 0, 3);
        return false;
    }
    tagWynFileRequest request;
    request.save = save;
    request.title = m_sTitle;
    request.message = m_sMessage;
    request.startFolder = g_lastFolder;
    request.defaultName = m_sDefaultName;
    request.typeNames = m_aTypeNames;
    request.typeIndex = m_iFileTypeIndex;
    if (!save) FilterStartFolder(&request);
    if (!chooser->Start(request)) return false;
    m_bSave = save;
    m_bStartReported = false;
    m_iChosenCount = 0;
    m_pChooser = std::move(chooser);
    g_running.push_back(this);
    return true;
}

void CWynFileDialog::FilterStartFolder(tagWynFileRequest* request) {
    if (!m_pListener || m_aTypeNames.empty()) return;
    std::string folder = request->startFolder;
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = home && *home ? home : "/";
    }
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::vector<std::string> files;
    if (!ListFiles(folder, &files)) return;
    // The owner's filter may depend on the entry: ask with each one chosen.
    const int shown = m_iFileTypeIndex;
    const char* base = folder == "/" ? "" : folder.c_str();
    for (size_t i = 0; i < m_aTypeNames.size(); ++i) {
        m_iFileTypeIndex = static_cast<int>(i);
        std::vector<std::string> accepted;
        for (const std::string& name : files)
            if (m_pListener->OnWynFileDialogBrowseFilter(this, (std::string(base) + "/" + name).c_str(), false,
                                                         m_pUserData))
                accepted.push_back(name);
        request->shownNames.push_back(std::move(accepted));
    }
    m_iFileTypeIndex = shown;
    request->filtered = true;
}

void CWynFileDialog::AbandonAllOf(CWynFileDialogListener* listener) {
    if (!listener) return;
    const std::vector<CWynFileDialog*> now = g_running;
    for (CWynFileDialog* d : now)
        if (d->m_pListener == listener) {
            d->Destroy();
            delete d;
        }
}

void CWynFileDialog::MacIdleAll() {
    // A listener may end (and delete) any dialog: step over a copy.
    const std::vector<CWynFileDialog*> now = g_running;
    for (CWynFileDialog* d : now)
        if (std::find(g_running.begin(), g_running.end(), d) != g_running.end()) d->Idle();
}

int CWynFileDialog::TypeOfPath(const std::string& path) const {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (size_t i = 0; i < m_aTypeNames.size(); ++i)
        for (const std::string& p : CWynFileChooserProcess::PatternsOf(m_aTypeNames[i]))
            if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return static_cast<int>(i);
    return -1;
}

void CWynFileDialog::Idle() {
    if (!m_bStartReported) {
        // The entry the chooser shows first, as a dialog reports at its start.
        m_bStartReported = true;
        if (m_iFileTypeIndex < 0 && !m_aTypeNames.empty()) m_iFileTypeIndex = 0;
        if (m_iFileTypeIndex >= 0 && m_pListener)
            m_pListener->OnWynFileDialogFileTypeChanged(this, m_iFileTypeIndex, m_pUserData);
        if (std::find(g_running.begin(), g_running.end(), this) == g_running.end()) return;
    }
    if (!m_pChooser) return;
    std::string path;
    const CWynFileChooser::Poll result = m_pChooser->PollResult(&path);
    if (result == CWynFileChooser::kRunning) return;
    Finish(result, path);
}

void CWynFileDialog::Finish(CWynFileChooser::Poll result, const std::string& path) {
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
    m_pChooser.reset();
    int accepted = 0;
    if (result == CWynFileChooser::kChosen && !IsFolder(path)) {
        accepted = 1;
        // The entry that the chosen name belongs to, reported first.
        const int type = TypeOfPath(path);
        if (type >= 0 && type != m_iFileTypeIndex) {
            m_iFileTypeIndex = type;
            if (m_pListener) m_pListener->OnWynFileDialogFileTypeChanged(this, type, m_pUserData);
        }
        if (m_bSave && Exists(path)) {
            const std::string text = "A file named \"" + path.substr(path.rfind('/') + 1) +
                                     "\" already exists. Replacing it overwrites its contents.";
            accepted = WynMessageBox(text.c_str(), "Replace the existing file?", 1, 3) == 1;
        }
        if (accepted && !m_bSave && m_pListener &&
            !m_pListener->OnWynFileDialogConfirmFilter(this, path.c_str(), m_pUserData)) {
            WynMessageBox("The file cannot be loaded here.", m_sTitle.c_str(), 0, 3);
            accepted = 0;
        }
        if (accepted) {
            g_lastFolder = FolderOf(path);
            m_sChosen = m_bSave ? FolderOf(path) : path;
            m_sSaveName = m_bSave ? path.substr(path.rfind('/') + 1) : std::string();
            m_iChosenCount = 1;
        }
    }
    CWynFileDialogListener* listener = m_pListener;
    void* data = m_pUserData;
    if (listener) listener->OnWynFileDialogAction(this, accepted, data);
    if (listener) listener->OnWynFileDialogTerminate(this, data);
}
