/*
 * Wraps the base knob's setup: CreateEx keeps the background bitmap and its offset here and passes
 * the other fields on, and DrawBack copies that piece of the bitmap into the knob's rectangle.
 */
#include "editor/controls/CN6CtrlKnob.h"

#include "toolkit/CWynDrawContext.h"

CN6CtrlKnob::CN6CtrlKnob() : m_iBackX(0), m_iBackY(0), m_pBack(nullptr) {}

bool CN6CtrlKnob::CreateEx(const tagN6CtrlKnobParamEx* r, int id, int subId) {
    if (!r) return false;
    m_iBackX = r->backX;
    m_iBackY = r->backY;
    m_pBack = r->back;
    // Filled by position, so the order here has to follow the fields of tagPaxCtrlKnobParamEx.
    const tagPaxCtrlKnobParamEx p{r->x, r->y, r->width, r->height, r->minValue, r->maxValue,
                                  r->origin, r->unused8, r->centerX, r->centerY, r->radius,
                                  r->startAngle, r->endAngle, r->arcMargin, r->unlitColor,
                                  r->unused16, r->modBandColor, r->modMarkerColor, r->meter,
                                  r->meterX, r->meterY, r->charWidth, r->charHeight, r->font,
                                  r->textX, r->textY, r->charCount, r->cover, r->dragRate,
                                  r->fineDragRate, r->keyStep};
    return CPaxCtrlKnob::CreateEx(&p, id, subId);
}

void CN6CtrlKnob::DrawBack(CWynDrawContext* ctx) {
    // A knob without a back bitmap paints nothing here.
    if (m_pBack) ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pBack, m_iBackX, m_iBackY);
}
