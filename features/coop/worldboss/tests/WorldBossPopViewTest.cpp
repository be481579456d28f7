// The world boss forced pop-up on the engine harness: its template built in code, opened by name with the
// record's world boss part, and its confirm tapped by path; the screens it opens are recording screens.

#include <memory>
#include <string>

#include "features/coop/worldboss/WorldBossPopView.h"
#include "features/coop/worldboss/tests/WorldBossScreensFixture.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

constexpr const char* kPop = "Popup/WorldBossPopView/";

// Each reference names a child node, and the tests use the same names in their paths. Renaming a
// node therefore means changing its reference and the paths that read or tap it.
Json PopTemplate() {
    Json fields = {{"BossNameText", Ref("Name", "engine::Text")},
                   {"ContentText", Ref("Content", "engine::Text")},
                   {"CountDownTime", Ref("CountDown", "ShowTimeText")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")}};
    return Typed(
        "WorldBossPopView", "WorldBossPopView", fields,
        Json::array({TextNode("Name"), TextNode("Content"), TimerNode("CountDown"), ButtonNode("Confirm", 0, -300)}));
}

class WorldBossPopViewTest : public WorldBossScreensFixture {
protected:
    void SetUp() override {
        WorldBossScreensFixture::SetUp();
        PutScreen(WorldBossPopView::Name, PopTemplate());
        ui->AddScreenTemplate("WorldBossView");
    }
    // Opens the pop-up for a boss stage whose fight ends 500 seconds from now, then steps frames
    // so that its nodes can be read. The countdown is compared with exactly 500, so stepping these
    // frames must not use up a second of the game clock.
    void OpenPop(const std::string& bossStage) {
        auto record = std::make_shared<ForcePopWorldBoss>();
        record->BossStageId = bossStage;
        record->FightEndTime = Now() + 500;
        ui->Manager().ShowUi(WorldBossPopView::Name, record);
        h.StepFrames(3);
    }
    bool PopOpen() { return Active("Popup/WorldBossPopView"); }
};

// Confirm opens the boss screen only when the level is high enough and the boss is unlocked. The
// second and third cases each break one condition alone: level 3 with the boss unlocked, then
// level 10 with it locked. Both lead to the hub instead.
TEST_F(WorldBossPopViewTest, ItShowsTheBossAndConfirmLeadsToTheScreenOrTheHub) {
    const struct {
        int32_t level;
        bool unlocked;
        const char* opened;
    } cases[] = {{10, true, "WorldBossView"}, {3, true, "PveListView"}, {10, false, "PveListView"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + " at level " + std::to_string(c.level));
        Player(3, 100, -200, -100, 500, 2000);
        // The level and the unlock state are written after Player, so that nothing it sets can
        // replace them, and before the tap that depends on them.
        user->Level = c.level;
        user->WorldBossInfo->WorldBossUnlocked = c.unlocked;
        OpenPop("ws1");
        EXPECT_EQ(TextAt(std::string(kPop) + "Name"), "Frost Wyrm");
        EXPECT_EQ(TextAt(std::string(kPop) + "Content"), "Frost Wyrm has come");
        engine::Node* timer = Find(std::string(kPop) + "CountDown");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GetComponent<ShowTimeText>()->Seconds(), 500);
        Tap(std::string(kPop) + "Confirm");
        h.StepFrames(2);
        EXPECT_TRUE(Open(c.opened));
        EXPECT_FALSE(PopOpen());
        // The opened screen is removed before the next case. The second and third cases both
        // expect "PveListView", so one left open by the second would let the third pass without
        // its confirm opening anything.
        ui->Manager().PopUi(c.opened, UiLayerEnum::Normal);
        h.StepFrames(2);
    }
}

// The record is complete except that its stage id matches no boss, so there is no name to show and
// none to put into the content line.
TEST_F(WorldBossPopViewTest, AnUnknownBossStageShowsNothing) {
    Player(3, 100, -200, -100, 500, 2000);
    OpenPop("ws_absent");
    EXPECT_EQ(TextAt(std::string(kPop) + "Name"), "");
    EXPECT_EQ(TextAt(std::string(kPop) + "Content"), "");
}

TEST_F(WorldBossPopViewTest, TheSampleTemplateShowsTheBossAndItsConfirmLeadsToTheScreen) {
    // Replaces the template that SetUp stored under the same name. In the sample the nodes sit
    // below "Panel", hence the extra step in the paths. Level and unlock state stay as Player
    // leaves them, which is enough for the boss screen.
    PutSampleScreen(WorldBossPopView::Name);
    Player(3, 100, -200, -100, 500, 2000);
    OpenPop("ws1");
    EXPECT_EQ(TextAt(std::string(kPop) + "Panel/Name"), "Frost Wyrm");
    EXPECT_EQ(TextAt(std::string(kPop) + "Panel/Content"), "Frost Wyrm has come");
    Tap(std::string(kPop) + "Panel/Confirm");
    h.StepFrames(2);
    EXPECT_TRUE(Open("WorldBossView"));
    EXPECT_FALSE(PopOpen());
}

}  // namespace
}  // namespace alliance_screens_test
