// "Pre Load Data": the whole instrument back to its factory state, then
// started over in Combination mode with the first preset combination.
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxLayerManager.h"

namespace {
constexpr char kEmptyTrackName[13] = "------------";
}  // namespace

// Every user slot holds the default record.
void CN6Host::ResetUserBanks() {
    for (int i = 0; i < CN6BankCatalogue::kUserCombiBanks * CN6BankCatalogue::kUserCombiCount; ++i)
        m_pUserCombi[i] = sm_mInitCombiParam;
    for (int i = 0; i < CN6BankCatalogue::kUserProgBanks * CN6BankCatalogue::kUserProgCount; ++i)
        m_pUserProg[i] = sm_mInitTgProgParam;
    for (int i = 0; i < CN6BankCatalogue::kUserDrumKitBanks * CN6BankCatalogue::kUserDrumKitCount; ++i)
        m_pUserDrumKit[i] = sm_mInitTgDrumkitParam;
    m_catalogue.NoteUserBanksWritten();
}

// Multi mode: track t on channel t, only track 0 on, buses (1, 2) for
// tracks 0-3 and (2, 2) for 4-7, no insert effect, no name. Program mode's
// track on, on buses 1 and 1. A new instance starts with it as well as Pre
// Load Data, so neither mode opens silent and veiled.
void CN6Host::SetFactoryTrackLayout() {
    for (int t = 0; t < 8; ++t) {
        TIMBRE& mt = MultiTimbre(*m_pMulti, t);
        SetTimbreIfxSwitch(mt, 0);
        mt.b[TimbreOfs::MidiCh] = static_cast<uint8_t>(t | (1u << TimbreOfs::OffBit));
        SetTimbreABOutBus(mt, t < 4 ? 1 : 2);
        SetTimbreCDOutBus(mt, 2);
        std::memcpy(MultiProg(*m_pMulti, t).b + ProgOfs::Name, kEmptyTrackName, 13);
    }
    SetTimbreOff(MultiTimbre(*m_pMulti, 0), false);
    TIMBRE& pt = ProgModeTimbre(*m_pProgMode);
    SetTimbreABOutBus(pt, 1);
    SetTimbreCDOutBus(pt, 1);
    SetTimbreOff(pt, false);
}

bool CN6Host::SetPreLoadData(WynWriteRefusal* refusal, bool* defaultKept) {
    // Global settings: the defaults with 32 voices and one output pair,
    // written to the preferences before the standalone correction.
    {
        CWynGuard::Locker lock(m_mLock);
        *m_pGlobal = sm_mInitGlobalParam;
        SetGlobalMaxVoices(*m_pGlobal, 32);
        SetGlobalOutputNum(*m_pGlobal, 1);
    }
    if (GetEffectiveMode() == kModeProg) SetGlobalParameter(6, GlobalGlobalCh(*m_pGlobal), 0, nullptr);
    const bool saved = SaveDefaultSetting(0, refusal, defaultKept);

    {
        // The audio block reads everything below: one hold of the lock for
        // the whole reset, so that it never renders a half-reset state.
        CWynGuard::Locker lock(m_mLock);
        if (m_pHostOwner && m_pHostOwner->IsHostStandalone()) {
            SetGlobalOutputNum(*m_pGlobal, 0);
            m_iMasterOutputNum = 0;
        }
        m_fOutputGain = 1.0f;
        m_fLastMasterGain = 1.0f;
        SetRefreshFlag(false);
        m_iProgram = 0;
        for (int t = 0; t < kTimbres; ++t) m_afTimbreFade[t] = 0.0f;
        for (int t = 0; t < kTimbres; ++t) {
            m_apInsertFx[t]->Reset();
            m_aiTimbreFadeOut[t] = 0;
        }
        m_pMasterFx->Reset();
        m_iAllFadeOut = 0;
        m_iOldMode = kModeCombi;
        for (int c = 0; c < 16; ++c) {
            m_aiMidiBank[c] = -1;
            m_abMidiBankValid[c] = 0;
        }
        m_fTempo = 0.0f;
        m_fPhraseTempo = 120.0f;
    }
    SetLoadPreviewCombiFromBrowser(0);
    {
        CWynGuard::Locker lock(m_mLock);
        std::memset(m_abPreview, 0, sizeof(m_abPreview));
        SetLearn(0, 0, 0, 0);
        m_bPreviewSolo = 0;
        m_bPreviewSoloDrumKit = m_bPreviewSoloMultiSound = m_bPreviewSoloDrumSound = 1;
        m_iTrackCopyFlag = 0;
        m_iPreviewPhrase = 0;
        m_iPreviewOn = 0;
        m_iPlayMask = 0x1FF;
        m_iLastMainParamId = 0;
        m_iLastMainParamTrack = 0;
        m_iLastProgParamId = 0;
        m_iLastProgParamTrack = 0;
        for (auto& capture : m_abNoteCapture) capture = false;
        std::memset(m_aiMainParamMargin, 0, sizeof(m_aiMainParamMargin));
        std::memset(m_aRememberedLink, 0, sizeof(m_aRememberedLink));
        std::memset(m_aiProgParamMargin, 0, sizeof(m_aiProgParamMargin));

        // Sounding buffer: default timbres and programs; the audition timbre
        // on buses 1 and 1 with its insert effect and no sends.
        for (int t = 0; t < kTimbres; ++t) {
            CombiExTimbre(m_sounding, t) = sm_mInitCombiTimbreParam;
            CombiExProg(m_sounding, t) = sm_mInitTgProgParam;
        }
        TIMBRE& audition = CombiExTimbre(m_sounding, CombiExOfs::AuditionTimbre);
        SetTimbreABOutBus(audition, 1);
        SetTimbreCDOutBus(audition, 1);
        SetTimbreIfxSwitch(audition, 1);
        SetTimbreSend1(audition, 0);
        SetTimbreSend2(audition, 0);
        std::memcpy(m_sounding.b + CombiExOfs::Tail, sm_mInitCombiParam.b + CombiOfs::Tail, CombiOfs::TailSize);
        std::memcpy(m_sounding.b + CombiExOfs::MasterFx, sm_mInitCombiParam.b + CombiOfs::MasterFx, sizeof(MASTER_FX));
        std::memcpy(m_sounding.b + CombiExOfs::Name, sm_mInitCombiParam.b + CombiOfs::Name, 13);

        m_curCombi = sm_mInitCurCombiParam;
        m_curMulti = sm_mInitCurMultiParam;
        m_curProgMode = sm_mInitCurProgModeParam;
        for (int32_t& page : m_aiSavedPage) page = 4;
        *m_pCombi = sm_mInitCombiParam;
        *m_pMulti = sm_mInitTgMultiParam;
        *m_pProgMode = sm_mInitTgProgModeParam;
        SetFactoryTrackLayout();
        for (int t = 0; t < 8; ++t)
            for (int mode : {kModeCombi, kModeMulti}) {
                m_aPart[mode][t] = sm_mInitMainParam;
                m_aOrg[mode][t] = sm_mInitProgOrgParam;
            }
        m_aOrg[kModeProg][0] = sm_mInitProgOrgParam;
        m_aPart[kModeProg][0] = sm_mInitMainParam;
        m_trackCopyProg = sm_mInitTgProgParam;
        m_trackCopyPart = sm_mInitMainParam;
        m_trackCopyOrg = sm_mInitProgOrgParam;
        for (tagN6ProgParam& p : m_aTrackProgParam) p = sm_mInitProgParam;
        for (int i = 0; i < 3; ++i) m_pProgParam[i] = sm_mInitProgParam;

        // No note is held any more: the remembered notes and velocities of
        // every channel go.
        std::memset(m_aMidiVelocity, 0, sizeof(m_aMidiVelocity));
        ResetUserBanks();
        // The factory's user drum kits play key k on instrument key k.
        for (int i = 0; i < CN6BankCatalogue::kUserDrumKitBanks * CN6BankCatalogue::kUserDrumKitCount; ++i)
            for (int k = 0; k < DrumKitOfs::KeyCount; ++k)
                SetDrumKeyInstKey(DrumKitKey(m_pUserDrumKit[i], k), static_cast<uint8_t>(k));
        m_iMasterVolume = 99;

        TgSuspend();
    }
    std::memset(m_pFileNames.get(), 0, kFileNameBuffers * kFileNameSize);
    {
        // The audio block sets the tempo and drives the phrase player too.
        CWynGuard::Locker lock(m_mLock);
        ChangePreview(0, false);
        SetTempo(120.0f);
    }
    ResetBrowserState();
    RegisterClipboardFormats();
    m_iControlMapLayer = -1;
    SetMode(kModeCombi, true);
    // The forced mode change records the mode it left; the power-on state
    // has Combination as the previous mode too.
    m_iOldMode = kModeCombi;
    LoadCombination(0, 0);
    {
        CWynGuard::Locker lock(m_mLock);
        SetPreLoadProgram();
    }
    SetCurPerformanceLinkAllOn(1);
    LoadPresetCCMap();
    SetPage(4, false);
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
    return saved;
}
