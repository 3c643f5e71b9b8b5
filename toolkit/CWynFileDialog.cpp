#include "toolkit/CWynFileDialog.h"

#include <algorithm>
#include <utility>

#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CWynFile.h"
#include "platform/CWynGuard.h"
#include "platform/WynWriteTarget.h"
#include "toolkit/CWynFileDialogListener.h"
#include "toolkit/CWynFileDialogWindow.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynToolkitClock.h"

namespace {

using Window = CWynFileDialogWindow;

// How long one step may spend asking the filter about items.
constexpr int kVetBudgetMs = 12;
constexpr int kStepMs = 17;

std::vector<CWynFileDialog*> g_running;
// Where the next dialog starts: the folder of the last one confirmed.
std::string g_lastFolder;

bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsRunningDialog(const CWynFileDialog* d) {
    return std::find(g_running.begin(), g_running.end(), d) != g_running.end();
}

// The extension a pattern stands for (".fxb" of "*.fxb"); "" for any other
// pattern.
std::string ExtensionOf(const std::string& pattern) {
    if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 && pattern.find_first_of("*?[", 1) == std::string::npos)
        return pattern.substr(1);
    return "";
}

// The patterns of an entry named like "Banks (*.fxb;*.bank)".
std::vector<std::string> PatternsOf(const std::string& entry) {
    std::vector<std::string> out;
    const size_t open = entry.rfind('('), close = entry.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return out;
    std::string word;
    for (size_t i = open + 1; i <= close; ++i) {
        const char c = entry[i];
        if (c == ';' || c == ',' || c == ' ' || c == ')') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

}  // namespace

void CWynFileDialogListener::OnWynFileDialogTerminate(CWynFileDialog* dialog, void*) {
    if (!dialog) return;
    dialog->Destroy();
    delete dialog;
}

CWynFileDialog::CWynFileDialog()
    : m_bCreated(false), m_iChosenCount(0), m_pListener(nullptr), m_iFileTypeIndex(-1),
      m_pUserData(nullptr), m_pOwner(nullptr), m_bSave(false), m_bRunning(false), m_bStarted(false),
      m_iPendingType(-1), m_bConfirmPending(false), m_bCancelPending(false) {}

CWynFileDialog::~CWynFileDialog() { Destroy(); }

bool CWynFileDialog::Create(CWynWindow* window, CWynFileDialogListener* listener, void* userData) {
    m_iChosenCount = 0;
    m_pListener = listener;
    m_pUserData = userData;
    m_pOwner = window;
    m_bCreated = true;
    return true;
}

void CWynFileDialog::Destroy() {
    WynAlertAbandonAllOf(this);
    m_bAsking = false;
    if (m_bRunning) {
        g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
        m_bRunning = false;
        EndWindow();
    }
    m_aTypeNames.clear();
    m_sDefaultExtension.clear();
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

const std::string& CWynFileDialog::GetFileTypeName(int index) const {
    static const std::string none;
    return index >= 0 && index < GetNumFileTypes() ? m_aTypeNames[index] : none;
}

void CWynFileDialog::SetFilePath(const char* utf8) {
    const std::string path = utf8 ? utf8 : "";
    const size_t slash = path.rfind('/');
    m_sDefaultName = CWynFileBrowser::Leaf(path);
    m_sDefaultFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void CWynFileDialog::SetSaveFileNameToDialog(const char* utf8) {
    if (m_bRunning && m_bSave && utf8) SetNameText(CWynFileBrowser::Leaf(utf8));
}

int CWynFileDialog::MacGetItemFSRef(int n, std::string* path) const {
    if (m_iChosenCount < 1 || n < 0 || n >= m_iChosenCount || !path) return kErrParam;
    *path = m_sChosen;
    return 0;
}

std::vector<std::string> CWynFileDialog::OwnExtensions() const {
    std::vector<std::string> own;
    for (const std::string& entry : m_aTypeNames)
        for (const std::string& p : PatternsOf(entry))
            if (const std::string e = ExtensionOf(p); !e.empty()) own.push_back(e);
    if (!m_sDefaultExtension.empty()) own.push_back(m_sDefaultExtension);
    return own;
}

size_t CWynFileDialog::ShortestSavedName() const {
    // A byte before the shortest extension: every name saved ends in one.
    const std::vector<std::string> own = OwnExtensions();
    size_t shortest = 0;
    for (const std::string& e : own)
        if (shortest == 0 || e.size() < shortest) shortest = e.size();
    return shortest + 1;
}

std::string CWynFileDialog::WithTypeExtension(const std::string& name) const {
    // Kept as typed only when it ends in an extension of one of the
    // dialog's kinds: a dot elsewhere ("Mr. Brown", "Piano v1.2") is part of
    // the name.
    const std::vector<std::string> own = OwnExtensions();
    for (const std::string& e : own)
        if (name.size() > e.size() && strcasecmp(name.c_str() + name.size() - e.size(), e.c_str()) == 0) return name;
    for (const std::string& p : PatternsOf(GetFileTypeName(m_iFileTypeIndex)))
        if (const std::string e = ExtensionOf(p); !e.empty()) return name + e;
    return name + m_sDefaultExtension;
}

int CWynFileDialog::TypeOfName(const std::string& name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < GetNumFileTypes(); ++i)
        for (const std::string& p : PatternsOf(m_aTypeNames[i]))
            if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return i;
    return -1;
}

void CWynFileDialog::Changed(unsigned what) {
    if (m_pWindow) m_pWindow->Changed(what);
}

// ---- Running.

bool CWynFileDialog::Run(bool save) {
    if (!m_bCreated || m_bRunning) return false;
    m_bSave = save;
    m_sName = save ? m_sDefaultName : std::string();
    m_sNotice.clear();
    m_iChosenCount = 0;
    m_iPendingType = -1;
    m_bConfirmPending = m_bCancelPending = m_bConfirmedByUser = false;
    m_sReplacing.clear();
    m_pWindow = std::make_unique<Window>(this);
    // The dialog is opened from a gesture's hold of the model's lock; making
    // and painting its window needs nothing of the model.
    CWynGuard::StepOut outside;
    if (!m_pWindow->Open(m_pOwner)) {
        m_pWindow.reset();
        return false;
    }
    m_bRunning = true;
    m_bStarted = false;
    g_running.push_back(this);
    return true;
}

std::vector<CWynFileDialog*> CWynFileDialog::GetRunning() { return g_running; }

void CWynFileDialog::MacIdleAll() {
    // Alerts first: an answer to a dialog's question is acted on in the
    // dialog's step that follows.
    WynAlertIdleAll();
    // A listener may end (and delete) any dialog: step over a copy.
    const std::vector<CWynFileDialog*> now = g_running;
    for (CWynFileDialog* d : now)
        // One whose owner's menu is up on another thread waits for it.
        if (IsRunningDialog(d) && !CWynModalLoop::IsBusyElsewhere(d->m_pOwner) &&
            !CWynModalLoop::IsBusyElsewhere(d->GetWindow()))
            d->Step();
    // Alerts follow the host's window last: a question comes back once its
    // dialog is up.
    WynAlertFollowOwners();
}

void CWynFileDialog::CancelAllFor(CWynWindow* window) {
    if (!window) return;
    const std::vector<CWynFileDialog*> now = g_running;
    for (CWynFileDialog* d : now)
        if (IsRunningDialog(d) && d->m_pOwner == window) {
            d->m_bEndedWithOwner = true;
            d->Finish(0);
        }
}

void CWynFileDialog::ForgetOwner(CWynWindow* window) {
    for (CWynFileDialog* d : g_running)
        if (d->m_pOwner == window) d->m_pOwner = nullptr;
}

void CWynFileDialog::AbandonAllOf(CWynFileDialogListener* listener) {
    if (!listener) return;
    const std::vector<CWynFileDialog*> now = g_running;
    for (CWynFileDialog* d : now)
        if (IsRunningDialog(d) && d->m_pListener == listener) {
            d->Destroy();
            delete d;
        }
}

void CWynFileDialog::Step() {
    // A host that idles the editor from inside a notification steps no
    // dialog twice at once.
    if (m_bStepping) return;
    m_bStepping = true;
    const std::weak_ptr<int> life = m_pLife;
    StepInside();
    if (!life.expired()) m_bStepping = false;
}

void CWynFileDialog::StepInside() {
    const std::weak_ptr<int> life = m_pLife;
    if (!m_bStarted) {
        Start();
        if (!Alive(life)) return;
    }
    // The user's gestures since the last step.
    if (m_pWindow) {
        m_pWindow->FollowOwner();
        m_pWindow->MacPumpEvents();
    }
    if (!Alive(life)) return;
    if (m_iPendingType >= 0) {
        const int type = m_iPendingType;
        m_iPendingType = -1;
        ApplyFileType(type);
        if (!Alive(life)) return;
    }
    if (m_bCancelPending) {
        Finish(0);
        return;
    }
    // A decision waits while the host hides the dialog with its owner (its
    // question would come up over the host) and while a question is up.
    if (m_bConfirmPending && !m_bAsking && !(m_pWindow && m_pWindow->IsHiddenByHost())) {
        m_bConfirmPending = false;
        if (Decide()) {
            Finish(1);
            return;
        }
        if (!Alive(life)) return;
    }
    if (m_mBrowser.IsVetting()) {
        m_mBrowser.Vet(kVetBudgetMs);
        Changed(Window::kChangeItems);
    }
    if (m_pWindow) {
        m_pWindow->ReplayHeldKeys();
        m_pWindow->Refresh(kStepMs);
    }
}

void CWynFileDialog::Start() {
    m_bStarted = true;
    const std::weak_ptr<int> life = m_pLife;
    if (GetNumFileTypes() > 0) {
        // The entry shown: the one asked for, else the one the offered name
        // belongs to, else the first. The owner hears of it unless the
        // name already is one of its own (a save keeps the name it offers).
        int entry = m_iFileTypeIndex;
        const int named = m_bSave ? TypeOfName(m_sName) : -1;
        if (entry < 0 || entry >= GetNumFileTypes()) entry = named >= 0 ? named : 0;
        m_iFileTypeIndex = entry;
        Changed(Window::kChangeType);
        if (named != entry && m_pListener) {
            m_pListener->OnWynFileDialogFileTypeChanged(this, entry, m_pUserData);
            if (!Alive(life)) return;
        }
    }
    m_mBrowser.SetFilter([this](const std::string& path, bool isFolder) { return Filter(path, isFolder); });
    std::string folder = m_sDefaultFolder;
    if (!IsFolder(folder)) folder = g_lastFolder;
    if (!IsFolder(folder)) folder = CWynFileBrowser::HomeFolder();
    m_mBrowser.Open(folder);
    m_mBrowser.Vet(kVetBudgetMs);
    if (!Alive(life)) return;
    Changed(Window::kChangeAll);
    if (m_pOwner) {
        // Modal to its window from now on: input waits, and a press already
        // held there lets go.
        m_pOwner->SetModalWindow(m_pWindow.get());
        if (CWynMouse* mouse = CWynMouse::GetInstance())
            if (mouse->GetCapture() && mouse->GetWindow() == m_pOwner) mouse->ReleaseCapture();
    }
    if (m_pWindow) m_pWindow->Present();
}

bool CWynFileDialog::Filter(const std::string& path, bool isFolder) {
    return !m_pListener || m_pListener->OnWynFileDialogBrowseFilterFSRef(this, path.c_str(), isFolder, m_pUserData);
}

void CWynFileDialog::ApplyFileType(int index) {
    // Every pick is reported, the entry already shown too: its owner may
    // set the name anew on it.
    const std::weak_ptr<int> life = m_pLife;
    m_iFileTypeIndex = index;
    Changed(Window::kChangeType);
    if (m_pListener) m_pListener->OnWynFileDialogFileTypeChanged(this, index, m_pUserData);
    if (!Alive(life)) return;
    // The filter may answer otherwise now.
    m_mBrowser.Reload();
    m_mBrowser.Vet(kVetBudgetMs);
    Changed(Window::kChangeFolder | Window::kChangeItems);
}

bool CWynFileDialog::Decide() {
    const bool chosen = std::exchange(m_bConfirmedByUser, false);
    m_sNotice.clear();
    Changed(Window::kChangeNotice);
    const std::string folder = m_mBrowser.GetFolder();
    if (!m_bSave) {
        const int selected = m_mBrowser.GetSelected();
        if (selected < 0) return false;
        const std::string path = m_mBrowser.PathOf(selected);
        if (m_mBrowser.GetItems()[selected].folder) {
            GoToFolder(path);
            return false;
        }
        m_sChosen = path;
        m_iChosenCount = 1;
        g_lastFolder = folder;
        return true;
    }
    const std::string typed = m_sName;
    if (typed.empty()) return false;
    if (typed.find('/') != std::string::npos || typed == "." || typed == "..") {
        m_sNotice = "A name cannot be \".\" or \"..\" nor hold \"/\".";
        return false;
    }
    if (const std::string named = CWynFileBrowser::Join(folder, typed); IsFolder(named)) {
        // A folder's name opens it; the name offered comes back.
        GoToFolder(named);
        SetNameText(m_sDefaultName);
        return false;
    }
    const std::string name = WithTypeExtension(typed);
    const std::string path = CWynFileBrowser::Join(folder, name);
    // The folder's own path may leave no room for any name: not even one
    // byte and an extension, or the new file a save writes first.
    const long room = CWynFile::NameRoomIn(folder.c_str());
    if (room < static_cast<long>(std::max(ShortestSavedName(), WynReplacementNameSize()))) {
        m_sNotice = "The folder's path is too long: no file can be saved in it.";
        return false;
    }
    // The extension counts: it is part of the name written. The limit told
    // is for what was typed, without the extension the dialog adds (unless
    // that alone fills the room: a folder that takes only a shorter one).
    if (static_cast<long>(name.size()) > room) {
        const long added = static_cast<long>(name.size() - typed.size());
        m_sNotice = room > added ? "The name is too long: at most " + std::to_string(room - added) + " bytes here."
                                 : "The name is too long: at most " + std::to_string(room) +
                                       " bytes here, its extension included.";
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        m_sNotice = "This folder cannot be written to.";
        return false;
    }
    // Yes to the question lets the next decision replace the file asked about.
    const std::string replacing = std::move(m_sReplacing);
    m_sReplacing.clear();
    bool ask = Exists(path) && path != replacing;
    if (ask) {
        // Nor is a file asked about that the save refuses (another user's
        // link or file in a sticky folder, an append-only file): the name
        // goes to the owner, whose save refuses it and says why, before it
        // writes anything. Looked at with none of the model's lock held.
        CWynGuard::StepOut outside;
        ask = WynRefusalFor(path) == WynWriteRefusal::kNone;
    }
    if (chosen && m_pListener) {
        const std::weak_ptr<int> life = m_pLife;
        const bool took = m_pListener->OnWynFileDialogSaveChosen(this, path.c_str(), m_pUserData);
        if (!Alive(life)) return false;
        if (ask && took) {
            m_bConfirmPending = true;
            return false;
        }
    }
    if (ask) {
        const std::string text = "A file named \"" + CWynFileBrowser::Printable(name) +
                                 "\" already exists. Replacing it overwrites its contents.";
        // The question stays up while the host's calls go on; its answer
        // is acted on at the dialog's next step.
        const std::weak_ptr<int> life = m_pLife;
        m_bAsking = true;
        WynMessageBoxForWindow(
            text.c_str(), "Replace the existing file?", m_pWindow.get(), 1, 3,
            [this, life, path](long answer) {
                if (life.expired()) return;
                m_bAsking = false;
                if (answer == 1) m_sReplacing = path;
                // Withdrawn while the host hid the editor (a provider's
                // question; ours hides with the dialog): asked again when
                // the dialog comes back.
                if (m_bRunning && (answer == 1 || answer == kWynAlertWithdrawn)) {
                    // Still the choice made before the question.
                    m_bConfirmPending = true;
                    m_bConfirmedByUser = false;
                }
            },
            this);
        return false;
    }
    m_sChosen = folder;
    m_sSaveName = name;
    m_iChosenCount = 1;
    g_lastFolder = folder;
    return true;
}

void CWynFileDialog::EndWindow() {
    if (m_pOwner && m_pOwner->GetModalWindow() == m_pWindow.get()) m_pOwner->SetModalWindow(nullptr);
    // Nor does taking the window down (its owner may be closing in a hold).
    CWynGuard::StepOut outside;
    if (m_pWindow) m_pWindow->Close();
    m_pWindow.reset();
}

void CWynFileDialog::Finish(int accepted) {
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
    m_bRunning = false;
    // The window goes first: what the owner shows next (a failure, a
    // question) is not hidden behind it.
    EndWindow();
    CWynFileDialogListener* listener = m_pListener;
    void* data = m_pUserData;
    const std::weak_ptr<int> life = m_pLife;
    if (listener) listener->OnWynFileDialogAction(this, accepted, data);
    if (life.expired()) return;
    if (listener) listener->OnWynFileDialogTerminate(this, data);
}

// ---- What the user does.

void CWynFileDialog::GoToFolder(const std::string& folder) {
    m_mBrowser.Open(folder);
    m_sNotice.clear();
    Changed(Window::kChangeFolder | Window::kChangeItems | Window::kChangeSelection | Window::kChangeNotice);
}

void CWynFileDialog::GoToParent() {
    if (!m_mBrowser.OpenParent()) return;
    m_sNotice.clear();
    Changed(Window::kChangeFolder | Window::kChangeItems | Window::kChangeSelection | Window::kChangeNotice);
}

void CWynFileDialog::GoHome() { GoToFolder(CWynFileBrowser::HomeFolder()); }

void CWynFileDialog::PickFileType(int index) {
    if (index >= 0 && index < GetNumFileTypes()) m_iPendingType = index;
}

void CWynFileDialog::SelectItem(int index) {
    m_mBrowser.Select(index);
    const int selected = m_mBrowser.GetSelected();
    // A file picked in a save dialog offers its name.
    if (m_bSave && selected >= 0 && !m_mBrowser.GetItems()[selected].folder)
        SetNameText(m_mBrowser.GetItems()[selected].name);
    Changed(Window::kChangeSelection);
}

void CWynFileDialog::ActivateItem(int index) {
    if (index < 0 || index >= m_mBrowser.GetNumItems()) return;
    SelectItem(index);
    if (m_mBrowser.GetItems()[index].folder)
        GoToFolder(m_mBrowser.PathOf(index));
    else
        Confirm();
}

void CWynFileDialog::MoveSelection(int delta) {
    // From nothing selected, either arrow starts at the top.
    SelectItem(m_mBrowser.GetSelected() < 0 ? 0 : m_mBrowser.Move(delta));
}

void CWynFileDialog::TypeCharacter(const std::string& character) {
    const int found = m_mBrowser.Type(character, WynToolkitTimeMs());
    if (found >= 0) SelectItem(found);
}

void CWynFileDialog::SetNameText(const std::string& name) {
    if (name == m_sName) return;
    m_sName = name;
    Changed(Window::kChangeName);
}

void CWynFileDialog::Confirm() {
    m_bConfirmPending = true;
    m_bConfirmedByUser = true;
}

void CWynFileDialog::Cancel() { m_bCancelPending = true; }
