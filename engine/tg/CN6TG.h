// The tone generator: turns MIDI into up to 32 sample-playback voices for
// nine timbres and renders them at the engine rate into 36 outputs (four per
// timbre: pair A left/right, pair B left/right). Every entry runs under the
// model's lock; the generator has no lock of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"

class CN6TG {
public:
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaxBlocks = kMaxVoices / 4;
    static constexpr int kTimbres = 9;
    static constexpr int kOutputs = kTimbres * 4;
    static constexpr int kChannels = 16;
    static constexpr int kRingSize = 1024;
    static constexpr int kControlPeriod = 660;  // samples between control ticks
    static constexpr int kStatusPeriod = 3125;  // samples between status ticks
    static constexpr int kStartDelay = 32;      // samples before a new voice starts
    static constexpr int kQuickFade = 32;       // samples a quick reset takes to silence

    // Four voices side by side; every field holds one value per lane.
    struct EG {
        int out[4];     // output (the VDA EG's level)
        int start[4];
        int target[4];
        int range[4];
        int pos[4];     // 0..65535
        int rate[4];
        int dir[4];     // 0 rising, 1 falling
        int stage[4];   // 0 attack, 1 decay, 2 slope, 3 sustain, 4 release, 5 finished
    };
    struct MG {
        int delayStep[4];
        int delayCount[4];
        int phase[4];
        int rnd[4];
        int held[4];
        int value[4];
    };
    struct VOICE_PARAM {
        uint32_t active;  // bit l: lane l sounds
        const TIMBRE* timbreRec[4];
        const PROG* prog[4];
        const uint8_t* osc[4];    // the program's 41-byte oscillator block
        const int16_t* base[4];   // start of the sample data
        int timbre[4];
        int oscNo[4];
        int partner[4];
        int key[4];
        int effKey[4];
        int velocity[4];
        int keyHeld[4];
        int pitchUpdate[4];
        int endCount[4];
        int scaleOffset[4];
        int pitchWord[4];
        int basePitch[4];
        EG pitchEg;
        MG pitchMg;
        float increment[4];
        float fraction[4];
        int stopped[4];
        int loop[4];
        int levelScale[4];
        int decayScale[4];
        int cutoffOffset[4];
        int resonanceOffset[4];
        uint32_t startPos[4];
        uint32_t loopPos[4];
        uint32_t endPos[4];
        uint32_t pos[4];
        const int16_t (*fir[4])[8];  // five rows of one coefficient set
        int cutoffIndex[4];
        float cutoffStep[4], cutoffTarget[4], cutoff[4];
        float resoStep[4], resoTarget[4], reso[4];
        float feedbackGain[4];
        float filter[4][4];  // [stage][lane]
        float feedback[4];
        MG vdfMg;
        EG vdfEg;
        int vdaKeyLevel[4];
        int velocityGain[4];
        float ampTarget[4], amp[4], ampStep[4];
        MG vdaMg;
        EG vdaEg;
        int instant[4];
        int prevInstant[4];
        int lastGain[4];
        float panPos[4];
        float panL[4], panR[4], panLTarget[4], panRTarget[4], panLStep[4], panRStep[4];
        float* outL[4];
        float* outR[4];
        int pairB[4];
        int countdown[4];
        const int16_t (*firSets[4])[5][8];  // the 16 coefficient sets its sample plays through
    };

    struct VOICE_LIST {
        int voice;
        int timbre;
        int channel;
        int partner;
        int key;
        int velocity;
        int damper;  // 1 while a released note is held by the damper pedal
        int osc;
        int group;   // exclusive group, -1 none
        VOICE_LIST* next;
    };

    CN6TG();
    ~CN6TG();
    CN6TG(const CN6TG&) = delete;
    CN6TG& operator=(const CN6TG&) = delete;

    void SetDataPtr(COMBI_EX* sounding, tagN6GlobalParam* global);
    void SetSampleRate(float rate);
    void Setup();
    bool GetPcmDataDirectory(char* buffer, int size);
    bool LoadPcmData();

    // The folder "n6vx.dat" is read from instead of the bundle's resource
    // folder (tests and tools); empty or null restores the bundle's. Takes
    // effect for the next load, i.e. while no instance holds the data.
    static void SetPcmDataDirectory(const char* directory);
    static bool IsPcmDataLoaded();
    // How many times a sample data file was read and checked in this
    // process: the data outlives its instances, and a later instance reads
    // the file again only when it changed or another one is named.
    static int PcmDataLoads();
    // Why the sample data file was refused ("" when it was not), for the
    // editor to show.
    static const char* PcmDataProblem();
    // The data block in samples (0 when absent) and how many table entries
    // it can play: splits and drum samples whose positions lie inside it.
    static uint32_t PcmDataSamples();
    static int PlayableSplits();
    static int PlayableDrumSamples();

    // MIDI queue and controllers.
    void MidiEvents(unsigned char status, unsigned char data1, unsigned char data2, long time);
    void DecodeEvents();
    void ResetMIDIEvents(int channel);
    void ResetAllControllers(int channel);
    void AllSoundOff(int channel);
    void AllNoteOff(int channel);
    void Resume();
    void Suspend();
    void TimbreSoundOff(int timbre);

    // Notes and voices.
    void NoteOn(int channel, int key, int velocity);
    void NoteOff(int channel, int key);
    void NoteManager(int channel, int key, int velocity);
    int SearchNote(int channel, int keyBottom, int keyTop, int velBottom, int velTop, int* key,
                   int* velocity);
    void HoldOffNoteManager(int channel);
    void AllocProg(int timbre, int key, int velocity, int group);
    VOICE_LIST* AllocOne();
    int DeallocOne(int voice);
    void DeallocPart(int timbre, int key);
    int DeallocMonoPart(int timbre, int key);
    int DeallocGroup(int timbre, int group);
    void HoldOff(int channel);
    void ChannelSoundOff(int channel);
    int SerchTimbreFirstVoice(int timbre);
    void ResetVoiceList();
    void ResetVoiceDelayList();
    void VoiceDelayIn(VOICE_LIST* node);
    void VoiceDelayOut();
    void ClearVoiceDelay(int voice);
    void VoiceDelayCheck();

    // Voice start.
    void SetVoice(VOICE_LIST* node);
    void SetMultiSound(int voice, unsigned char bank, unsigned short multisound, int key, int fine,
                       int keyOffset, int pan);
    void SetDrumSound(int voice, unsigned short kit, int key, int fine, int pan);
    int RandomScale();

    // Block-rate control.
    void UpdateVoice();
    void ResetVoice(int voice);
    void QuickResetVoice(int voice);
    void UpdateVoiceNum();
    void UpdateTimbreStatus();
    void SetPitchMgPhaseCoef(long timbre, float value);
    void SetCutoffMgPhaseCoef(long timbre, float value);
    void SetVdaMgPhaseCoef(long timbre, float value);

    // Rendering.
    void ProcessReplacing(float** inputs, float** outputs, long frames);
    void TG_IP92(int blocks, VOICE_PARAM** voices);
    void TG_IP92_G4(int blocks, VOICE_PARAM** voices);
    // The renderer of engine blocks: -1 the portable one-sample renderer
    // above (the reference), 0.. the block renderer at that level of
    // CN6TGVoiceRenderer (capped at what the processor runs). The widest is
    // chosen at construction; -1 where no block renderer is built.
    void SetRenderer(int level);
    int GetRenderer() const;

    // Observers for the model, the editor and tests.
    float GetSampleRate() const { return m_rate; }
    uint32_t GetTimbreStatus() const { return m_timbreStatus; }
    // The synchronised MG's phase step per control tick (mg 0 pitch, 1 VDF,
    // 2 VDA).
    int GetMgPhaseCoef(int mg, long timbre) const {
        return mg >= 0 && mg < 3 && timbre >= 0 && timbre < kTimbres ? m_mgCoef[mg][timbre] : 0;
    }
    int GetVoiceNum() const { return m_voiceNum; }
    int GetActiveVoiceCount() const { return m_activeCount; }
    int GetPendingStartCount() const { return m_delayCount; }
    bool IsLaneActive(int voice) const;
    const VOICE_PARAM* GetVoiceBlock(int block) const;
    // The first active-list node; the list runs oldest first.
    const VOICE_LIST* GetActiveVoices() const { return m_voiceActiveHead; }
    int GetDamper(int channel) const;
    const float* GetCutoffTable() const { return m_cutoffTable; }
    const double* GetPitchTable() const { return m_pitchTable; }

    // Constant sample tables (multisounds, splits, drum samples).
    static const uint8_t* _int_ms();
    static const uint8_t* _int_rel();
    static const uint8_t* _int_dsl();

private:
    struct NOTE_NODE {
        int channel;
        int key;
        int velocity;
        int damper;
        NOTE_NODE* next;
    };
    struct DELAY_NODE {
        VOICE_LIST* voice;
        int count;
        bool release;  // released before it started: released as it starts
        DELAY_NODE* next;
    };
    struct MIDI_STATE {
        uint8_t modulation;
        uint8_t cc2;
        uint8_t volume;
        uint8_t pan;
        uint8_t expression;
        uint8_t damper;
        uint8_t cc92;
        uint8_t pressure;
        int bend;
        uint8_t polyPressure[128];
    };
    struct EVENT {
        int time;
        int channel;
        int kind;
        uint8_t data[3];
        int value;
    };
    // Controller inputs of one voice.
    struct INPUTS {
        int modulation, cc2, volume, pan, expression, cc92, at, bend;
    };

    using Renderer = void (CN6TG::*)(int, VOICE_PARAM**);

    const tagN6GlobalParam* Global() const;
    INPUTS ReadInputs(const TIMBRE& timbre, int channel, int key) const;
    int MasterTune() const;
    int DrumKeyFor(const PROG& prog, int key) const;
    void SilentLane(int voice);
    int StartMg(int voice, MG& mg, int which, const INPUTS& in, int first);
    int MgDepth(int voice, MG& mg, int which, const INPUTS& in) const;
    int MgWave(int voice, MG& mg, int which, int phase, bool step);
    void SetPitch(int voice, const INPUTS& in, int pitchMgOffset);
    int CutoffIndex(int voice, const INPUTS& in, int vdfMgOffset) const;
    int AmpGain(int voice, const INPUTS& in, int vdaMgOffset) const;
    void ControlTick(int voice);
    void SwitchOff(int voice);
    void UnlinkActive(VOICE_LIST* node, VOICE_LIST* prev);
    void AppendActive(VOICE_LIST* node);
    void AppendFree(VOICE_LIST* node);
    static bool VoiceMatches(const VOICE_LIST* n, int what, int a, int b);
    int QuickFreeMatching(int what, int a, int b);
    DELAY_NODE* PendingStart(int voice) const;
    // The pending start of `voice` and, through `prev`, the node before it.
    DELAY_NODE* FindDelay(int voice, DELAY_NODE** prev) const;
    void UnlinkDelay(DELAY_NODE* d, DELAY_NODE* prev);

    // Samples from now in which no control tick and no delayed start is due.
    int QuietSamples() const;
    // Counts `samples` off every countdown of such a stretch.
    void CountOff(int samples);
    void RenderRun(float** outputs, long at, int samples);

    static constexpr int kMaxRun = 64;  // samples a stretch renders at most

    Renderer m_renderer;
    bool m_blockRenderer = false;
    int m_blockLevel = 0;
    float m_scratch[kOutputs][kMaxRun] = {};
    float m_rate = 0;

    NOTE_NODE m_notes[kMaxVoices];
    NOTE_NODE* m_noteActiveHead = nullptr;
    NOTE_NODE* m_noteActiveTail = nullptr;
    NOTE_NODE* m_noteFreeHead = nullptr;
    NOTE_NODE* m_noteFreeTail = nullptr;

    MIDI_STATE m_midi[kChannels];

    VOICE_LIST m_voices[kMaxVoices];
    VOICE_LIST* m_voiceActiveHead = nullptr;
    VOICE_LIST* m_voiceActiveTail = nullptr;
    VOICE_LIST* m_voiceFreeHead = nullptr;
    VOICE_LIST* m_voiceFreeTail = nullptr;
    int m_activeCount = 0;

    DELAY_NODE m_delays[kMaxVoices];
    DELAY_NODE* m_delayHead = nullptr;
    DELAY_NODE* m_delayTail = nullptr;
    DELAY_NODE* m_delayFreeHead = nullptr;
    DELAY_NODE* m_delayFreeTail = nullptr;
    int m_delayCount = 0;

    VOICE_PARAM* m_blocks[kMaxBlocks] = {};
    int m_voiceNum = 128;
    int m_blockNum = 32;

    tagN6GlobalParam* m_global = nullptr;
    COMBI_EX* m_sounding = nullptr;

    float m_acc[kTimbres][4] = {};
    uint16_t m_random = 22863;
    int m_statusCount = kStatusPeriod;
    uint32_t m_timbreStatus = 0;

    double m_pitchTable[177] = {};
    double m_fineTable[128] = {};
    float m_cutoffWork[8192] = {};
    float m_cutoffTable[8192] = {};
    int m_mgCoef[3][kTimbres] = {};

    EVENT m_ring[kRingSize] = {};
    int m_ringRead = 0;
    int m_ringWrite = 0;
    int m_ringCount = 0;
};
