#include "plugin/CPaxEditReport.h"

#include <algorithm>

#include "platform/CWynGuard.h"
#include "plugin/CPaxHost.h"
#include "plugin/CPaxHostOwner.h"

thread_local CPaxEditReport* CPaxEditReport::sm_pTurn = nullptr;

void CPaxEditReport::Begin(CPaxHost& model) {
    // A turn entered again on its own thread (the host idling the editor
    // from inside a call of ours) belongs to the outer one.
    if (m_iDepth++ > 0) return;
    m_pOuter = sm_pTurn;
    sm_pTurn = this;
    m_bNotified = false;
    const long n = model.GetNumHostParameters();
    const size_t count = static_cast<size_t>(n > 0 ? n : 0);
    m_abReported.assign(count, 0);
    // At rest nothing but the editor's own turns touched the state since
    // the last one: its digest stands, and reading it again (tens of
    // kilobytes, cold after the host's sleep) is what an idle call would
    // cost most.
    const uint32_t outside = m_uOutsideChanges.load(std::memory_order_relaxed);
    if (m_bDigestKnown && outside == m_uOutsideSeen && m_afValues.size() == count) return;
    CWynGuard::Locker lock(model.GetGuard());
    m_uOutsideSeen = outside;
    m_bDigestKnown = true;
    m_uDigest = model.GetSavedStateDigest();
    // The host parameters follow from the saved state: read again only
    // when it moved since they were read.
    if (m_afValues.size() != count || m_uValuesDigest != m_uDigest) ReadValues(model, m_uDigest);
}

void CPaxEditReport::ReadValues(CPaxHost& model, uint64_t digest) {
    m_afValues.resize(static_cast<size_t>(std::max(model.GetNumHostParameters(), 0L)));
    for (size_t i = 0; i < m_afValues.size(); ++i) m_afValues[i] = model.GetParameter(static_cast<long>(i));
    m_uValuesDigest = digest;
}

void CPaxEditReport::End(CPaxHost& model, bool ticked, bool input) {
    if (m_iDepth == 0 || --m_iDepth > 0) return;
    sm_pTurn = m_pOuter;
    m_pOuter = nullptr;
    m_aChanged.clear();
    if (input || m_bNotified) {
        CWynGuard::Locker lock(model.GetGuard());
        const uint64_t digest = model.GetSavedStateDigest();
        if (digest != m_uDigest) {
            m_bDisplayPending = true;
            if (model.ReportsEditsAsAutomation()) {
                for (size_t i = 0; i < m_afValues.size(); ++i) {
                    if (m_abReported[i]) continue;
                    const float v = model.GetParameter(static_cast<long>(i));
                    if (v != m_afValues[i]) m_aChanged.emplace_back(static_cast<long>(i), v);
                }
            }
            ReadValues(model, digest);
            m_uDigest = digest;
        }
    }
    // The host's answers may call the plug-in again: outside the turn and
    // outside the model's lock.
    CPaxHostOwner* owner = model.GetOwner();
    if (!owner) return;
    for (const auto& [index, value] : m_aChanged) owner->PaxHostOwnerAutomate(index, value);
    if (m_bDisplayPending && ticked) {
        m_bDisplayPending = false;
        owner->PaxHostOwnerUpdateDisplay();
    }
}

void CPaxEditReport::NoteReported(long index) {
    if (InTurn() && index >= 0 && static_cast<size_t>(index) < m_abReported.size()) m_abReported[index] = 1;
}
