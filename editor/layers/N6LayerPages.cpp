/*
 * Turns a plan row, or a mode and track number, into a live page on a layer. Both factories pair a
 * freshly allocated page class with the arguments its Create takes and pass it to Made, which
 * answers either an owned, created page or null. The pointer they return carries the deleter
 * defined here, so dropping it takes the page through Destroy before its memory goes. The effect
 * type pages share a few classes and are told apart by a family number worked out from the row's
 * kind.
 */
#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#include "editor/fxpages/CN6ContainerFxCompositeBase.h"
#include "editor/fxpages/CN6ContainerFxNoEffect.h"
#include "editor/fxpages/CN6ContainerFxSingleBase.h"
#include "editor/fxpages/CN6ContainerFxRoutingIFxDrums.h"
#include "editor/fxpages/CN6ContainerFxRoutingIFxMultisound.h"
#include "editor/fxpages/CN6ContainerFxRoutingMFxCombi.h"
#include "editor/fxpages/CN6ContainerFxRoutingMFxMulti.h"
#include "editor/fxpages/CN6ContainerFxSend.h"
#include "editor/fxpages/CN6ContainerFxSendParamName.h"
#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerAfterTouch.h"
#include "editor/pages/CN6ContainerController.h"
#include "editor/pages/CN6ContainerEasy.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerMgPitch.h"
#include "editor/pages/CN6ContainerMgVda.h"
#include "editor/pages/CN6ContainerMgVdf.h"
#include "editor/pages/CN6ContainerOsc1.h"
#include "editor/pages/CN6ContainerOsc2.h"
#include "editor/pages/CN6ContainerOsc2Ex.h"
#include "editor/pages/CN6ContainerOscDrums.h"
#include "editor/pages/CN6DrumKitEditContainer.h"
#include "editor/pages/CN6OscBasicContainer.h"
#include "editor/pages/CN6ContainerMainAllDetail.h"
#include "editor/pages/CN6ContainerMainAllDetailSmall.h"
#include "editor/pages/CN6ContainerMainLink.h"
#include "editor/pages/CN6ContainerMainParamName.h"
#include "editor/pages/CN6ContainerMainTrackDetail.h"
#include "editor/pages/CN6ContainerMidi.h"
#include "editor/pages/CN6ContainerMidiParamName.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "editor/pages/CN6ContainerVda1.h"
#include "editor/pages/CN6ContainerVda2.h"
#include "editor/pages/CN6ContainerVdf1.h"
#include "editor/pages/CN6ContainerVdf2.h"
#include "plugin/CN6Host.h"

// A page whose Create failed passes through here as well, so Destroy has to bear a page that never
// finished its creation. The null check matters only for direct calls, since unique_ptr does not
// call its deleter on null.
void N6PageDeleter::operator()(CPaxControlContainer* page) const {
    if (!page) return;
    page->Destroy();
    delete page;
}

namespace {

// Creates a page made with new; a page that refuses its creation is
// destroyed and deleted here.
template <class TPage, class... TArgs>
N6PagePtr Made(TPage* page, TArgs... args) {
    // The page is owned before Create runs, so a false answer and an exception both end in the
    // deleter and neither leaks the page.
    N6PagePtr owned(page);
    if (!page->Create(args...)) owned.reset();
    return owned;
}

// The effect type pages' families follow their kinds' order.
N6FxTypePageGeometry::Family FxFamily(N6PageKind kind) {
    // The family is the kind's distance from kFxNoEffect: kFxReverb gives 1, kFxDelayReverb 14 and
    // kFxGateComp 21. A kind that stands before kFxNoEffect would give a negative family, so pass
    // effect type kinds only.
    return static_cast<N6FxTypePageGeometry::Family>(static_cast<int>(kind) - static_cast<int>(N6PageKind::kFxNoEffect));
}

}  // namespace

N6PagePtr N6CreatePage(const tagN6PageSlot& slot, CN6LayerBase* layer, CN6Host* model) {
    // Pages this build has not got answer null and their place stays empty.
    using K = N6PageKind;
    // The strip index is read for the four kinds that the plan repeats per strip; for the others
    // it is ignored.
    switch (slot.kind) {
        case K::kMgPitch:
        case K::kMgPitchDrums: return Made(new CN6ContainerMgPitch(), layer, model);
        case K::kVdf1: return Made(new CN6ContainerVdf1(), layer, model);
        case K::kVdf2: return Made(new CN6ContainerVdf2(), layer, model);
        case K::kMgVdf: return Made(new CN6ContainerMgVdf(), layer, model);
        case K::kVda1: return Made(new CN6ContainerVda1(), layer, model);
        case K::kVda2: return Made(new CN6ContainerVda2(), layer, model);
        case K::kMgVda: return Made(new CN6ContainerMgVda(), layer, model);
        case K::kOscBasic: return Made(new CN6OscBasicContainer(), layer, model);
        case K::kOsc1: return Made(new CN6ContainerOsc1(), layer, model);
        case K::kOsc2: return Made(new CN6ContainerOsc2(), layer, model);
        case K::kOsc2Ex: return Made(new CN6ContainerOsc2Ex(), layer, model);
        case K::kOscDrums: return Made(new CN6ContainerOscDrums(), layer, model);
        case K::kDrumKitEdit: return Made(new CN6DrumKitEditContainer(), layer, model);
        case K::kAfterTouch: return Made(new CN6ContainerAfterTouch(), layer, model);
        case K::kController: return Made(new CN6ContainerController(), layer, model);
        case K::kFxNoEffect: return Made(new CN6ContainerFxNoEffect(), layer, model);
        // These are families 1 to 13 plus 21. kFxGateComp stands last in the enum, after the
        // composite kinds, yet is built by the single-effect class, so this list cannot be written
        // as one range.
        case K::kFxReverb: case K::kFxEarlyRef: case K::kFxDelay: case K::kFxChorus: case K::kFxFlanger:
        case K::kFxPhaseShifter: case K::kFxTremolo: case K::kFxEqualizer: case K::kFxOverdrive:
        case K::kFxDistortion: case K::kFxExciter: case K::kFxEnsemble: case K::kFxRotarySp: case K::kFxGateComp:
            return Made(new CN6ContainerFxSingleBase(FxFamily(slot.kind)), layer, model);
        // Families 14 to 20, the delay pairs.
        case K::kFxDelayReverb: case K::kFxDelayEarlyRef: case K::kFxDelayDelay: case K::kFxDelayChorus:
        case K::kFxDelayFlanger: case K::kFxDelayPhaser: case K::kFxDelayTremolo:
            return Made(new CN6ContainerFxCompositeBase(FxFamily(slot.kind)), layer, model);
        case K::kFxSendParamName: return Made(new CN6ContainerFxSendParamName(), layer, model);
        // Made deduces its argument types, so the cast fixes the strip number as a long before it
        // is forwarded to Create.
        case K::kFxSend: return Made(new CN6ContainerFxSend(), layer, model, static_cast<long>(slot.index));
        case K::kFxRoutingMFxMulti: return Made(new CN6ContainerFxRoutingMFxMulti(), layer, model);
        case K::kFxRoutingMFxCombi: return Made(new CN6ContainerFxRoutingMFxCombi(), layer, model);
        case K::kFxRoutingIFxMultisound: return Made(new CN6ContainerFxRoutingIFxMultisound(), layer, model);
        case K::kFxRoutingIFxDrums: return Made(new CN6ContainerFxRoutingIFxDrums(), layer, model);
        case K::kEasy: return Made(new CN6ContainerEasy(), layer, model);
        case K::kMainLink: return Made(new CN6ContainerMainLink(), layer, model);
        case K::kMainTrackDetail: return Made(new CN6ContainerMainTrackDetail(), layer, model);
        case K::kMainAllDetailSmall:
            return Made(new CN6ContainerMainAllDetailSmall(), layer, model, static_cast<long>(slot.index));
        case K::kMainParamName: return Made(new CN6ContainerMainParamName(), layer, model);
        case K::kMainAllDetail:
            return Made(new CN6ContainerMainAllDetail(), layer, model, static_cast<long>(slot.index));
        case K::kMidi: return Made(new CN6ContainerMidi(), layer, model, static_cast<long>(slot.index));
        case K::kMidiParamName: return Made(new CN6ContainerMidiParamName(), layer, model);
        // Every kind in the enum has a case above, so this is reached only by a value outside it
        // or by a kind added later without a case. Because of this default, a compiler may not
        // warn about such a missing case.
        default: return nullptr;
    }
}

// The mode numbers are those of tagN6PageKey. Any mode other than 0, 1 and 2 answers null, as does
// a strip whose creation fails, so the caller has to test the result.
N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
    return nullptr;
}

// This compares just the distance between the first and last kinds, which is 21. Adding or
// removing a kind on one side alone stops the build, but swapping two in the middle does not, so
// keep both lists in step by hand.
static_assert(static_cast<int>(N6PageKind::kFxGateComp) - static_cast<int>(N6PageKind::kFxNoEffect) ==
                  N6FxTypePageGeometry::kFamGateComp,
              "the effect type pages' kinds and families run in one order");
