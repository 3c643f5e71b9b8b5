/*
 * Checks the life of the shared resource manager against real files: creation, joining, probing
 * ahead, decoding on demand and release. The fixture writes a fresh folder of tiny pictures for
 * each test and points N6VX_RESOURCES at it, so a test can delete or damage one file and watch the
 * outcome. Since the manager is one counted instance for the whole process, a test must give back
 * what it created before the next one starts. Tests outside the fixture cover the name tables and
 * the resources in the built bundle.
 */
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"

namespace {

using M = CN6ResourceManager;

// The length is bounded by the stride, so a row that lacked its terminator would give a name of 64
// characters instead of running on into the next row.
std::string NameAt(const char (*table)[M::kBmpNameStride], int row) {
    return std::string(table[row], strnlen(table[row], M::kBmpNameStride));
}

// A resource folder of small pictures: editor bitmap i is (i + 1) x 1 pixels,
// so the order of loading shows in the widths. Card and about pictures and
// the six phrase files come too; the preset data files are left out.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The pictures are encoded once; every test writes its own copy.
    static void SetUpTestSuite() {
        // The list has to exist before the first AddPicture, which appends to it.
        sm_pPictures = new std::vector<std::pair<std::string, std::string>>();
        for (int i = 0; i < M::kBmpCount; ++i) AddPicture(NameAt(M::sm_asBmpName, i), i + 1);
        // Widths 7, 8 and 9 tell these three apart, so a swapped card or a picture from the wrong
        // group shows up in a width check.
        AddPicture("LayerBackN6Card", 7);
        AddPicture("LayerBackJ4FD_1", 8);
        AddPicture("LayerBackAboutForVx", 9);
    }
    static void TearDownTestSuite() {
        delete sm_pPictures;
        sm_pPictures = nullptr;
    }

    void SetUp() override {
        m_sDir = n6test::MakeTempDir("res");
        for (const auto& [name, bytes] : *sm_pPictures)
            n6test::WriteFile(m_sDir + "/" + name + ".png", bytes);
        for (int phrase = 0; phrase < 6; ++phrase) {
            // The file name is taken from the manager's own table, so the fixture writes just the
            // names the manager will look for.
            const M::tagMacResourceInfo* row = M::FindResourceInfo("MIDI", 500 + phrase);
            ASSERT_NE(row, nullptr);
            // Distinct contents per phrase: its number repeated 500 + phrase times.
            n6test::WriteFile(m_sDir + "/" + row->fileName,
                              std::string(500 + phrase, static_cast<char>('0' + phrase)));
        }
        setenv("N6VX_RESOURCES", m_sDir.c_str(), 1);
    }

    // A test that stops at a failed ASSERT may leave references behind. Dropping them all matters
    // because the next CreateInstance would otherwise only join the old manager and see the
    // previous folder's pictures.
    void TearDown() override {
        while (M::GetRefCount() > 0) M::DestroyInstance();
        unsetenv("N6VX_RESOURCES");
    }

    // Encodes an opaque picture one pixel high whose colour carries its width: 553 gives
    // 0xFF000229. The bytes are copied with their explicit size, since PNG data contains zeros,
    // and the encoder's buffer is released only after that copy. A failed ASSERT leaves this
    // helper alone, not its caller.
    static void AddPicture(const std::string& name, int width) {
        CWynBmp bmp;
        ASSERT_TRUE(bmp.Create(width, 1));
        bmp.FillRect(0, 0, width, 1, 0xFF000000u | static_cast<uint32_t>(width));
        unsigned char* data = nullptr;
        unsigned long size = 0;
        ASSERT_TRUE(bmp.EncodePNG(&data, &size));
        sm_pPictures->emplace_back(name, std::string(reinterpret_cast<char*>(data), size));
        CWynBmp::FreeEncoded(data);
    }

    static inline std::vector<std::pair<std::string, std::string>>* sm_pPictures = nullptr;
    std::string m_sDir;
};

TEST(CN6ResourceManagerNames, TableHas553UniqueTerminatedNames) {
    std::set<std::string> names;
    for (int i = 0; i < M::kBmpCount; ++i) {
        const size_t len = strnlen(M::sm_asBmpName[i], M::kBmpNameStride);
        ASSERT_GT(len, 0u) << "row " << i;
        ASSERT_LT(len, static_cast<size_t>(M::kBmpNameStride)) << "row " << i;
        // Converting the row to a string relies on the length check just above, which proved there
        // is a terminator. Duplicates collapse in the set, so the size comes to 553 only if no
        // name repeats.
        names.insert(M::sm_asBmpName[i]);
    }
    EXPECT_EQ(names.size(), 553u);
    // Rows that controls and layers refer to by number.
    const struct {
        int row;
        const char* name;
    } rows[] = {
        {0, "LayerBackUpperForVx"},   {1, "LayerBackLower"},        {2, "LayerBackLeft"},
        {4, "LayerBackGlobal"},       {5, "ContainerBackTrackCombi"},
        {61, "ContainerBackFxGateComp"}, {62, "PartsBackModeCombi"},
        {139, "PartsBackFxTremoloGrey"}, {140, "ControllerKeyboard"},
        {141, "ControllerWheel"},     {142, "KnobCoverSmall"},      {147, "KnobMeterSmallSigned"},
        {148, "KnobMeterSmallUnsigned"}, {170, "KnobGrey"},         {171, "SwitchSquare"},
        {198, "SwitchTrackNum1"},     {205, "SwitchTrackNum8"},     {206, "SwitchTrackSmallNum1"},
        {291, "SlideSwitchPlusZeroMinus"}, {292, "TextW4H9"},       {293, "TextW6H9"},
        {296, "TextCC"},              {297, "TextG9"},              {298, "ButtonSaveSetting"},
        {312, "ValueBarMeterMasterVolume"}, {313, "BrowserBitmapCard_01"},
        {314, "BrowserBitmapCard_03"}, {337, "BrowserBitmapCard_26"},
        {338, "BrowserBitmapCardDetailForVx"}, {369, "BrowserSwitchCBCard_01"},
        {394, "BrowserSwitchCBCard_26"}, {552, "BrowserTextSmallDigit"},
    };
    for (const auto& r : rows) EXPECT_EQ(NameAt(M::sm_asBmpName, r.row), r.name) << r.row;

    long count = 0, stride = 0;
    M manager;
    // Two char pointers are compared here by address, not by text: the call hands out the table
    // itself. With the stride of 64, row 2 starts 128 bytes after the returned pointer.
    EXPECT_EQ(manager.GetBmpNames(&count, &stride), M::sm_asBmpName[0]);
    EXPECT_EQ(count, 553);
    EXPECT_EQ(stride, 64);
    EXPECT_STREQ(manager.GetCardBmpNames(&count, &stride), "LayerBackN6Card");
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(M::sm_asCardBmpName[1], "LayerBackJ4FD_1");
    EXPECT_STREQ(manager.GetAboutBmpNames(&count, &stride), "LayerBackAboutForVx");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(manager.GetBmpLoadCacheSize(), 0u);
}

TEST_F(ResourceManagerTest, CreateLoadsEveryBitmapInTableOrderAndJoinsOnlyCount) {
    ASSERT_TRUE(M::CreateInstance());
    M* manager = M::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(M::GetRefCount(), 1);
    ASSERT_EQ(manager->GetBmpCount(), 553);
    for (int i = 0; i < 553; ++i) ASSERT_EQ(manager->GetBmp(i)->GetWidth(), i + 1) << i;
    EXPECT_EQ(manager->GetBmp(553), nullptr);
    EXPECT_EQ(manager->GetBmp(-1), nullptr);
    // Creation leaves the card and about groups unloaded; they have load calls of their own.
    EXPECT_EQ(manager->GetCardBmpCount(), 0);
    EXPECT_EQ(manager->GetAboutBmpCount(), 0);

    // A join loads nothing: it succeeds even with a picture gone.
    std::remove((m_sDir + "/SwitchSquare.png").c_str());
    ASSERT_TRUE(M::CreateInstance());
    EXPECT_EQ(M::GetInstance(), manager);
    EXPECT_EQ(M::GetRefCount(), 2);

    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), manager);
    EXPECT_EQ(M::GetRefCount(), 1);
    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), nullptr);
    EXPECT_EQ(M::GetRefCount(), 0);
    M::DestroyInstance();  // one too many: nothing happens
    EXPECT_EQ(M::GetRefCount(), 0);
}

// Follows the two stages of a picture. GetBmpSize answers from what creation found and decodes
// nothing, even when asked for all 553; the first GetBmp is what turns AreBmpsDecoded true. The
// decoded pictures then survive the second user's release and go with the last one.
TEST_F(ResourceManagerTest, CreationChecksAndSizesThePicturesWhichDecodeOnFirstUse) {
    ASSERT_TRUE(M::CreateInstance());
    M* manager = M::GetInstance();
    EXPECT_FALSE(manager->AreBmpsDecoded());
    for (int i = 0; i < 553; ++i) {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(manager->GetBmpSize(i, &w, &h)) << i;
        ASSERT_EQ(w, i + 1) << i;
    }
    EXPECT_FALSE(manager->GetBmpSize(553, nullptr, nullptr));
    EXPECT_FALSE(manager->AreBmpsDecoded());
    // A second user shares what the first one decodes.
    ASSERT_TRUE(M::CreateInstance());
    ASSERT_NE(manager->GetBmp(7), nullptr);
    EXPECT_TRUE(manager->AreBmpsDecoded());
    EXPECT_EQ(manager->GetBmp(7)->GetWidth(), 8);
    EXPECT_EQ(manager->GetBmp(552)->GetWidth(), 553);
    EXPECT_TRUE(manager->DecodeBmps());
    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), manager);
    EXPECT_EQ(manager->GetBmp(0)->GetWidth(), 1);
    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), nullptr);
}

TEST_F(ResourceManagerTest, ACheckMadeAheadOnAnotherThreadMakesTheSameManager) {
    // Two numbers per bitmap, width and height, 1106 in all. The probe fills them and
    // CreateInstance takes them over.
    std::vector<int32_t> sizes(size_t(M::kBmpCount) * 2);
    bool passed = false;
    // Joining before reading makes the worker's writes to the flag and the sizes visible to this
    // thread, so neither needs a lock.
    std::thread([&] { passed = M::ProbeAhead(sizes.data()); }).join();
    ASSERT_TRUE(passed);
    ASSERT_TRUE(M::CreateInstance(sizes.data()));
    M* manager = M::GetInstance();
    for (int i = 0; i < 553; ++i) {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(manager->GetBmpSize(i, &w, &h)) << i;
        ASSERT_EQ(w, i + 1) << i;
    }
    EXPECT_EQ(manager->GetBmp(552)->GetWidth(), 553);
    M::DestroyInstance();

    // What it refuses it names, as the manager's own check does.
    std::remove((m_sDir + "/SwitchSquare.png").c_str());
    ::testing::internal::CaptureStderr();
    // The manager was released above, so this answer comes from the files as they are now.
    EXPECT_FALSE(M::ProbeAhead(sizes.data()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"SwitchSquare.png\" refused: the file is missing"), std::string::npos) << said;
}

TEST_F(ResourceManagerTest, OneMissingOrDamagedPictureLeavesNoManager) {
    // The first row, one inside the table and the last: a failure at any of these positions must
    // leave neither an instance nor a count.
    for (int row : {0, 300, 552}) {
        SCOPED_TRACE(row);
        const std::string path = m_sDir + "/" + NameAt(M::sm_asBmpName, row) + ".png";
        const std::string good = n6test::ReadFile(path);

        // Appended: g++ 12 warns falsely at -O3 where a literal goes before a
        // temporary string.
        std::string named = "\"";
        named += NameAt(M::sm_asBmpName, row);
        named += ".png\" refused: ";
        std::remove(path.c_str());
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(M::CreateInstance());
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(named + "the file is missing"), std::string::npos) << said;
        EXPECT_EQ(M::GetInstance(), nullptr);
        EXPECT_EQ(M::GetRefCount(), 0);

        // A PNG ends with a 12-byte IEND chunk, so taking off 20 bytes removes that chunk and 8
        // bytes of what precedes it.
        n6test::WriteFile(path, good.substr(0, good.size() - 20));  // truncated
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(M::CreateInstance());
        said = ::testing::internal::GetCapturedStderr();
        // Cut off, or cut below the smallest picture there is.
        EXPECT_TRUE(said.find(named + "the picture is cut off") != std::string::npos ||
                    said.find(named + "the file is too short for a PNG picture") != std::string::npos)
            << said;
        EXPECT_EQ(M::GetInstance(), nullptr);

        // Only the first six bytes change and the length stays the same, so the refusal must come
        // from the signature and not from the size.
        n6test::WriteFile(path, "GIF89a" + good.substr(6));  // another format
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(M::CreateInstance());
        said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(named + "it is not a PNG picture"), std::string::npos) << said;

        n6test::WriteFile(path, good);
        // Success after three refusals shows that they left nothing behind to block a later
        // creation. It also brings the count back to zero for the next row.
        ASSERT_TRUE(M::CreateInstance());
        M::DestroyInstance();
        EXPECT_EQ(M::GetInstance(), nullptr);
    }
    // No resource folder at all.
    setenv("N6VX_RESOURCES", (m_sDir + "/nowhere").c_str(), 1);
    EXPECT_FALSE(M::CreateInstance());
    EXPECT_EQ(M::GetInstance(), nullptr);
}

TEST_F(ResourceManagerTest, CardAndAboutGroupsLoadAndUnloadWithTheirLayers) {
    ASSERT_TRUE(M::CreateInstance());
    M* manager = M::GetInstance();
    EXPECT_TRUE(manager->LoadCardBmps());
    ASSERT_EQ(manager->GetCardBmpCount(), 2);
    EXPECT_EQ(manager->GetCardBmp(0)->GetWidth(), 7);
    EXPECT_EQ(manager->GetCardBmp(1)->GetWidth(), 8);
    EXPECT_TRUE(manager->LoadAboutBmps());
    ASSERT_EQ(manager->GetAboutBmpCount(), 1);
    EXPECT_EQ(manager->GetAboutBmp(0)->GetWidth(), 9);
    manager->UnloadCardBmps();
    EXPECT_EQ(manager->GetCardBmpCount(), 0);
    EXPECT_EQ(manager->GetCardBmp(0), nullptr);

    // A missing card picture stays empty; the group still loads.
    std::remove((m_sDir + "/LayerBackN6Card.png").c_str());
    // False reports the missing picture, yet both slots are made. The second card therefore keeps
    // index 1 instead of sliding down to 0.
    EXPECT_FALSE(manager->LoadCardBmps());
    ASSERT_EQ(manager->GetCardBmpCount(), 2);
    EXPECT_TRUE(manager->GetCardBmp(0)->IsEmpty());
    EXPECT_EQ(manager->GetCardBmp(1)->GetWidth(), 8);
    // The manager frees groups still loaded when it goes.
    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), nullptr);
}

TEST_F(ResourceManagerTest, LoadResourceFindsRowsByTypeAndNumber) {
    for (int phrase = 0; phrase < 6; ++phrase) {
        // Starts at a value no resource can have, so a call that forgot to write the size would be
        // noticed.
        long size = -1;
        char** handle = M::LoadResource("MIDI", 500 + phrase, &size);
        ASSERT_NE(handle, nullptr) << phrase;
        EXPECT_EQ(size, 500 + phrase);
        EXPECT_EQ(M::GetHandleSize(handle), 500 + phrase);
        char* data = M::LockHandle(handle);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data, size), std::string(500 + phrase, static_cast<char>('0' + phrase)));
        M::UnlockHandle(handle);
        EXPECT_TRUE(M::UnloadResource(handle));
    }
    char** noSize = M::LoadResource("MIDI", 500, nullptr);  // size not asked for
    ASSERT_NE(noSize, nullptr);
    M::UnloadResource(noSize);

    // No row, a short or different type, or a row whose file is missing: none,
    // and the size is left alone.
    const struct {
        // "MID" and "midi" show that a type must match in full and in case; 499 and 506 lie just
        // outside the six phrases.
        const char* type;
        long id;
    } misses[] = {{"MIDI", 506}, {"MIDI", 499}, {"MID", 500}, {"midi", 500}, {"", 500},
                  {"COMB", 401}, {"COMB", 400}, {"PROG", 401}, {"DRUM", 402}};
    for (const auto& miss : misses) {
        long size = 1234;
        EXPECT_EQ(M::LoadResource(miss.type, miss.id, &size), nullptr)
            << miss.type << " " << miss.id;
        EXPECT_EQ(size, 1234);
    }
    EXPECT_EQ(M::LoadResource(nullptr, 500, nullptr), nullptr);
    EXPECT_EQ(M::LockHandle(nullptr), nullptr);
    M::UnlockHandle(nullptr);
    EXPECT_TRUE(M::UnloadResource(nullptr));

    // A data file present is found by its row.
    n6test::WriteFile(m_sDir + "/preset_prog.bin", std::string("\x01\x02\x00\x03", 4));
    long size = 0;
    char** handle = M::LoadResource("PROG", 401, &size);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(size, 4);
    // The explicit length is needed because the third byte is zero; a string built without it
    // would end after two bytes.
    EXPECT_EQ(std::string(*handle, 4), std::string("\x01\x02\x00\x03", 4));
    M::UnloadResource(handle);
}

// A path of n characters needs n + 1 bytes for its terminator. Size n must therefore fail and n +
// 1 succeed, and both sides of that limit are tried.
TEST_F(ResourceManagerTest, ResourceFilePathIsWholeOrNothing) {
    const std::string expected = m_sDir + "/3.Bass&Chord.mid";
    char path[1024];
    ASSERT_TRUE(M::MacGetResourceFilePath("MIDI", 502, path, sizeof path));
    EXPECT_EQ(std::string(path), expected);

    // Too small by one, or tiny: false, an empty string, nothing past the buffer.
    for (int size : {static_cast<int>(expected.size()), 5, 1}) {
        char guarded[1100];
        std::memset(guarded, '#', sizeof guarded);
        EXPECT_FALSE(M::MacGetResourceFilePath("MIDI", 502, guarded, size)) << size;
        EXPECT_EQ(guarded[0], '\0');
        // Checking begins at the first byte beyond the stated size. For size 5, bytes 0 to 4 may
        // change and byte 5 onwards must still hold the filler.
        for (size_t i = static_cast<size_t>(size); i < sizeof guarded; ++i)
            ASSERT_EQ(guarded[i], '#') << "byte " << i << " written with size " << size;
    }
    ASSERT_TRUE(M::MacGetResourceFilePath("MIDI", 502, path, static_cast<int>(expected.size()) + 1));

    EXPECT_FALSE(M::MacGetResourceFilePath("MIDI", 506, path, sizeof path));
    // The buffer held a full path from the call before, so the failed lookup must have cleared it.
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(M::MacGetResourceFilePath("COMB", 400, path, sizeof path));  // no file
    // With size 0 there is no room even for a terminator, so the only possible answer is false.
    EXPECT_FALSE(M::MacGetResourceFilePath("MIDI", 500, path, 0));
    EXPECT_FALSE(M::MacGetResourceFilePath("MIDI", 500, nullptr, 100));
}

// The generator's output in the built bundle: every picture the manager
// loads decodes, the layer backs give the editor its window size, and the phrases
// are Standard MIDI Files of one track.
TEST(CN6ResourceManagerBundle, GeneratedResourcesAllLoad) {
    const std::string dir = n6test::BundlePath() + "/Contents/Resources";
    // This test doesn't use the fixture, so it sets the folder itself and has to release the
    // manager and unset the variable at its end.
    setenv("N6VX_RESOURCES", dir.c_str(), 1);
    ASSERT_TRUE(M::CreateInstance()) << "generated resources missing or broken in " << dir;
    M* manager = M::GetInstance();
    EXPECT_EQ(manager->GetBmp(0)->GetWidth(), kN6WindowWidth);
    EXPECT_EQ(manager->GetBmp(0)->GetHeight() + manager->GetBmp(1)->GetHeight() +
                  manager->GetBmp(2)->GetHeight(),
              kN6WindowHeight);
    EXPECT_EQ(manager->GetBmp(292)->GetHeight(), 9 * 128);  // TextW4H9: 128 cells
    EXPECT_TRUE(manager->LoadCardBmps());
    EXPECT_TRUE(manager->LoadAboutBmps());
    for (long id = 500; id <= 505; ++id) {
        long size = 0;
        char** handle = M::LoadResource("MIDI", id, &size);
        ASSERT_NE(handle, nullptr) << id;
        // 22 bytes are the 14-byte file header plus the track's 8-byte tag and length; the reads
        // below depend on at least that many.
        ASSERT_GE(size, 22);
        const char* data = M::LockHandle(handle);
        // In the MIDI file format this reads: header length 6, format 0, one track, and 0x01E0, or
        // 480, ticks per quarter note.
        EXPECT_EQ(std::string(data, 14), std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14));
        EXPECT_EQ(std::string(data + 14, 4), "MTrk");
        // The length is stored with its highest byte first. The casts keep a byte of 0x80 or more
        // from being sign-extended where char is signed, which would spoil the combined value.
        const long trackLength = (static_cast<unsigned char>(data[18]) << 24) |
                                 (static_cast<unsigned char>(data[19]) << 16) |
                                 (static_cast<unsigned char>(data[20]) << 8) |
                                 static_cast<unsigned char>(data[21]);
        // Equality means that the track fills the file exactly, with nothing cut off and nothing
        // trailing.
        EXPECT_EQ(trackLength + 22, size);
        // FF 2F 00 is the end-of-track event, which must close every track.
        EXPECT_EQ(std::string(data + size - 3, 3), std::string("\xFF\x2F\x00", 3));
        M::UnlockHandle(handle);
        M::UnloadResource(handle);
    }
    M::DestroyInstance();
    EXPECT_EQ(M::GetInstance(), nullptr);
    unsetenv("N6VX_RESOURCES");
}

}  // namespace
