// The lucky-loot watcher in a scene beside the UI manager: closing screens by their close buttons, it opens the
// lucky-loot screen only when a close leaves no Popup and no Normal screen, and only for an item just gained.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/forcepopup/LuckyLootForceShow.h"
#include "ui/params/ForcePopupParams.h"

namespace {

using Names = std::vector<std::string>;

// Fixture with one running watcher and four registered screens. The command hooks are static and
// capture this, so Clear runs at both ends of a test, in TearDown while the members still exist.
// The harness h is declared before ui, which is built on it.
class LuckyLootForceShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        RegisterForcePopCommands();
        LuckyLootForceShow::Register();
        // "plain" is never flagged and so acts as the control. "loot" holds 3, the number the
        // screen's parameter must carry as OwnNum.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "items": {
            "plain": {"id": "plain", "num": 1}, "loot": {"id": "loot", "num": 3}}})");
        UserDataUpdateManager::UserDataInstance = user;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // A request is noted by name and its response callback dropped, so nothing gets a reply
        // here.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& c,
                                                AbstractCommand::ResponseCallback) { sent.push_back(*c->Name()); };
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, AbstractCommand::CommandExecuteEnum,
                                                        const CommandChangeInfo&) { executed.push_back(*c.Name()); });
        for (const char* screen :
             {"BindingRemindPopup", "SummonAdPopup", "SevenDaysLoginRewardsView", "BagUseLuckyLoot"})
            ui.AddScreenTemplate(screen);
        // The watcher sits on its own root in the UI scene, so a test can switch it off without
        // touching the screens. The step lets it start before the first screen opens.
        watcherNode = h.Engine().GetScene("UI")->CreateRoot("LuckyLootWatcher");
        auto* watcher = watcherNode->AddComponent<LuckyLootForceShow>();
        watcher->ScreenName = "LuckyLootForceShow";
        h.Step();
    }
    void TearDown() override { Clear(); }
    static void Clear() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
    }

    // Sets both flags the watcher needs: one on the item and one on the user. The second test sets
    // them singly to show that the first is not enough.
    void Gain() {
        user->ItemDictionary->at("loot")->gainLuckyItem = true;
        user->NeedSearchItemDic = true;
    }
    void Close(const std::string& screen) {
        h.Tap(ui.ClosePath(screen));
        h.StepFrames(3);
    }
    bool LuckyLootOpen() { return ui.Manager().CheckUiExistInStack("BagUseLuckyLoot"); }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    engine::Node* watcherNode = nullptr;
    std::shared_ptr<UserData> user;
    Names sent;
    Names executed;
};

TEST_F(LuckyLootForceShowTest, TheLootOpensWhenACloseLeavesBothStacksEmpty) {
    Gain();
    ui.Open("BindingRemindPopup");
    ui.Open("SevenDaysLoginRewardsView");
    // The Normal screen goes first, so the Popup stack still holds BindingRemindPopup at this
    // close and the gained item has to wait for the next one.
    Close("SevenDaysLoginRewardsView");
    EXPECT_FALSE(LuckyLootOpen()) << "a Popup screen is still stacked";
    EXPECT_TRUE(executed.empty());

    Close("BindingRemindPopup");
    ASSERT_TRUE(h.RunUntil([&] { return LuckyLootOpen(); }, 30));
    const auto param = UiViewParam::ParamAs<LuckyLootPara>(ui.Screen("BagUseLuckyLoot")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Id, "loot");
    EXPECT_EQ(param->LuckyLootUseType, LuckyLootUseType::LuckyLoot);
    EXPECT_EQ(param->OwnNum, 3);
    EXPECT_EQ(executed, Names{"popop_lucky_loot"}) << "once, for the flagged item only";
    // Showing the item uses up both flags, which is why the later close of SummonAdPopup opens
    // nothing until Gain sets them again.
    EXPECT_FALSE(user->ItemDictionary->at("loot")->gainLuckyItem);
    EXPECT_FALSE(user->NeedSearchItemDic);
    EXPECT_TRUE(sent.empty());

    // Closing the loot screen does not bring it back until the item is gained anew.
    Close("BagUseLuckyLoot");
    ui.Open("SummonAdPopup");
    Close("SummonAdPopup");
    EXPECT_FALSE(LuckyLootOpen());
    Gain();
    ui.Open("SummonAdPopup");
    Close("SummonAdPopup");
    EXPECT_TRUE(h.RunUntil([&] { return LuckyLootOpen(); }, 30));
}

TEST_F(LuckyLootForceShowTest, ADisabledWatcherOrAGainWithoutTheSearchFlagOpensNothing) {
    user->ItemDictionary->at("loot")->gainLuckyItem = true;
    ui.Open("SummonAdPopup");
    Close("SummonAdPopup");
    EXPECT_FALSE(LuckyLootOpen()) << "the search flag is not set";

    // The item flag is still set from above, so both conditions now hold and the inactive node
    // alone keeps the screen shut.
    user->NeedSearchItemDic = true;
    watcherNode->SetActive(false);
    ui.Open("SummonAdPopup");
    Close("SummonAdPopup");
    h.StepFrames(5);
    EXPECT_FALSE(LuckyLootOpen()) << "unsubscribed while disabled";
    EXPECT_TRUE(executed.empty());
}

}  // namespace
