// Message boxes: buttons by type, icons by kind, results and failures
// through a scripted provider, the geometry of the buttons and the drawn
// look against the committed reference picture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ReferenceImage.h"
#include "toolkit/CWynAlertView.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/WynMessageBox.h"

namespace {

std::vector<tagWynAlert> g_shown;
long g_answer = 1;

long Script(const tagWynAlert& alert, CWynWindow*) {
    g_shown.push_back(alert);
    return g_answer;
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = WynSetMessageBoxProvider(Script);
        g_shown.clear();
    }
    void TearDown() override { WynSetMessageBoxProvider(m_previous); }
    WynMessageBoxProvider m_previous = nullptr;
};

std::string Captions(long type) {
    std::string s;
    for (const CWynAlertView::Button& b : CWynAlertView::ButtonsOf(type))
        s += b.caption + "=" + std::to_string(b.number) + " ";
    return s;
}

TEST_F(MessageBoxTest, ButtonsByTypeAndKindsByIcon) {
    EXPECT_EQ(Captions(0), "OK=1 ");
    EXPECT_EQ(Captions(1), "OK=1 Cancel=2 ");
    EXPECT_EQ(Captions(2), "Yes=1 No=2 ");
    EXPECT_EQ(Captions(5), "OK=1 Cancel=2 Other=3 ");
    EXPECT_EQ(Captions(-1), Captions(5));
    struct Case {
        long type, icon;
        CWynAlertView::Kind kind;
    } cases[] = {
        {0, 1, CWynAlertView::kPlain},   {0, 2, CWynAlertView::kNote},
        {1, 3, CWynAlertView::kCaution}, {2, 4, CWynAlertView::kStop},
        {0, 0, CWynAlertView::kNote},    {1, 9, CWynAlertView::kNote},
        {2, -1, CWynAlertView::kNote},   {5, 0, CWynAlertView::kPlain},
        {5, 4, CWynAlertView::kStop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWynAlertView::KindOf(c.type, c.icon), c.kind) << c.type << "/" << c.icon;
}

// The call returns at once; the answer comes at a later step, whether the
// provider answered at once or later.
TEST_F(MessageBoxTest, ResultsComeAtTheNextStepAndFailures) {
    std::vector<long> answers;
    auto record = [&](long answer) { answers.push_back(answer); };
    g_answer = 2;  // "No"
    WynMessageBox("Do you want to save this setting as the default ?", "Save Default", 2, 2, record);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].message, "Save Default");  // the caption is the bold main message
    EXPECT_EQ(g_shown[0].explanation, "Do you want to save this setting as the default ?");
    EXPECT_EQ(g_shown[0].type, 2);
    EXPECT_TRUE(answers.empty()) << "no answer inside the call";
    EXPECT_EQ(WynAlertCount(), 1);
    WynAlertIdleAll();
    EXPECT_EQ(answers, std::vector<long>{2});
    EXPECT_EQ(WynAlertCount(), 0);

    g_answer = kWynAlertLater;
    WynMessageBoxForWindow("x", "y", nullptr, 5, 0, record);
    WynAlertIdleAll();
    EXPECT_EQ(answers.size(), 1u) << "still up";
    EXPECT_TRUE(WynAnswerAlert(3));
    EXPECT_FALSE(WynAnswerAlert(1)) << "nothing else waits";
    WynAlertIdleAll();
    EXPECT_EQ(answers, (std::vector<long>{2, 3}));
    // Texts that cannot be had make no alert, and answer -1.
    WynMessageBox(nullptr, "y", 0, 0, record);
    WynMessageBox("x", nullptr, 0, 0, record);
    WynAlertIdleAll();
    EXPECT_EQ(answers, (std::vector<long>{2, 3, -1, -1}));
    EXPECT_EQ(g_shown.size(), 2u);
}

// An asker that goes hears nothing more.
TEST_F(MessageBoxTest, AnAbandonedAlertIsNeverAnswered) {
    std::vector<long> answers;
    const int asker = 0;
    g_answer = kWynAlertLater;
    WynMessageBoxForWindow("x", "y", nullptr, 2, 0, [&](long a) { answers.push_back(a); }, &asker);
    WynAlertAbandonAllOf(&asker);
    EXPECT_EQ(WynAlertCount(), 0);
    EXPECT_FALSE(WynAnswerAlert(1));
    WynAlertIdleAll();
    EXPECT_TRUE(answers.empty());
}

TEST_F(MessageBoxTest, ButtonGeometryEscapeAndWrapping) {
    const tagWynAlert alert{"N6 Vx", "Failed to load a bank file.", 5, 0};
    CWynAlertView view(alert);
    const auto& buttons = view.GetButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Default on the right, cancel to its left, the other at the far left.
    EXPECT_EQ(buttons[0].rect.right, view.GetWidth() - CWynAlertView::kMargin);
    EXPECT_LT(buttons[1].rect.right, buttons[0].rect.left);
    EXPECT_EQ(buttons[2].rect.left, CWynAlertView::kMargin);
    for (const auto& b : buttons)
        EXPECT_EQ(view.ButtonAt((b.rect.left + b.rect.right) / 2, (b.rect.top + b.rect.bottom) / 2), b.number);
    EXPECT_EQ(view.ButtonAt(1, 1), 0);
    EXPECT_EQ(view.GetCancelNumber(), 2);
    EXPECT_EQ(CWynAlertView(tagWynAlert{"a", "b", 0, 0}).GetCancelNumber(), 1);
    // A long explanation wraps and makes the alert taller.
    const std::string longText(400, 'x');
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    EXPECT_GT(CWynAlertView(tagWynAlert{"a", words, 0, 0}).GetHeight(), view.GetHeight());
    EXPECT_GT(CWynAlertView(tagWynAlert{"a", longText, 0, 0}).GetHeight(), view.GetHeight());
}

TEST_F(MessageBoxTest, LooksAsTheReferencePicture) {
    // Two alerts stacked: the confirmation of the Global layer and a failed
    // load with a caution icon and three buttons, the second pressed.
    CWynAlertView confirm(tagWynAlert{"Save Default", "Do you want to save this setting as the default ?", 2, 2});
    CWynAlertView failed(tagWynAlert{"N6 Vx",
                                     "Failed to load a bank file. The file is damaged or is not a bank "
                                     "of this instrument.",
                                     5, 3});
    CWynBmp a, b;
    confirm.Render(&a, 0);
    failed.Render(&b, 2);
    CWynBmp shot;
    ASSERT_TRUE(shot.Create(a.GetWidth() + 8, a.GetHeight() + b.GetHeight() + 12));
    shot.FillRect(0, 0, shot.GetWidth(), shot.GetHeight(), 0xFF3A3F47);
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) shot.SetPixel(x + 4, y + 4, a.GetPixel(x, y));
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) shot.SetPixel(x + 4, y + 8 + a.GetHeight(), b.GetPixel(x, y));
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(shot, "tests/toolkit/reference/alert.png", &why)) << why;
}

}  // namespace
