/*
 * Refreshes like the base page, then clears the page's area on the insert page when IsClearable
 * denies the cached track.
 */
#include "editor/fxpages/CN6ContainerFxNoEffect.h"

#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"

void CN6ContainerFxNoEffect::OnRefresh() {
    CN6ContainerFxBase::OnRefresh();
    CN6Host* model = GetModel();
    if (model && m_pBackground && GetCachedPage() == kPageInsertFx && !model->IsClearable(GetCachedTrack()))
        ClearContainer(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight());
}
