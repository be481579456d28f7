// The toad package's tab, cards, record pop-up and claim on the engine harness against the loopback game
// server, with the sample hub, tab and card templates: the hub opened on its toad tab, the cards by status, the
// hint cleared once, the claim behind the mask for its level, the sale countdown's end and the clear that
// the tick asks for again while it is out.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/shop/pass/PassRegistration.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/hub/WelfareHubRegistration.h"
#include "features/welfare/hub/WharfView.h"
#include "features/welfare/toad/ToadCommands.h"
#include "features/welfare/toad/ToadRegistration.h"
#include "features/welfare/toad/ToadViews.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/ToadAnswers.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/IView.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace battle_pass_test;

constexpr int32_t SaleSeconds = 600;

// Five levels needing 10, 20, ... 50 coins (level 3 needs none), each showing one level beyond it; the feature
// needs player level 3; the group "all" sees every level.
Json ToadRow() {
    Json packs = Json::array();
    for (int32_t level = 1; level <= 5; ++level)
        packs.push_back({{"id", "lv" + std::to_string(level)},
                         {"display_name", "lv_" + std::to_string(level)},
                         {"sku", "toad_" + std::to_string(level)},
                         {"toad_coin", level == 3 ? 0 : 10 * level},
                         {"countdown", SaleSeconds},
                         {"toad_coin_rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 5]]]])")},
                         {"view_next_amount", 1}});
    return Json{{"id", "1"},
                {"name", "toad"},
                {"requirement", Json::parse(R"([["b", ["p-level", 3, -1]]])")},
                {"toad_view_all_group", "all"},
                {"toad_packs", packs}};
}

std::string Sample(const std::string& address) {
    return testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json");
}

class ToadScreensTest : public BattlePassScreenFixture {
protected:
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        RegisterPassScreens();
        RegisterToadPackage();
        RegisterWelfareHubScreens();
        testsupport::ToadAnswers::Serve(server);
        server.Reply("change_hint", Json::object());
        for (const char* address : {"Wharf/Templates/WharfView", "Wharf/Prefabs/PassVipPage", "Wharf/Prefabs/ToadView",
                                    "Wharf/Prefabs/ToadUnLockItemCard", "Wharf/Prefabs/ToadLockItemCard",
                                    "Wharf/Prefabs/ToadPackRecordPopupItem", "Wharf/Templates/ToadPackRecordPopup",
                                    "Hud/Prefabs/HudYieldCell"})
            h.Content().Put(address, Sample(address));
        ui->AddBuiltinScreenTemplate("PreloadErrorDialogue");
        RespondRoutes::Clear();
        RegisterPassRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        testsupport::LoadLanguage(
            {"lv_1=One\nlv_2=Two\nlv_3=Three\nlv_4=Four\nlv_5=Five\n"
             "toad_pack_current_level=On sale: {0}\ntoad_higher_level_info=After {0}\n"});
        data.Add("ToadSetting", ToadRow());
        data.Load();
        Foundation::Utility::SetClock(clock);
        SetNow(1000);
    }
    void TearDown() override {
        RespondRoutes::Clear();
        ToadUnLockItem::ResetStaticFields();
        ToadLockItem::ResetStaticFields();
        ToadRecordItem::ResetStaticFields();
        WharfView::History = 0;
        BattlePassScreenFixture::TearDown();
    }

    // A player with `coins` at `level`, whose package is on sale until `end` (0: collecting), at the clock 1000.
    void Hold(int32_t level, int32_t coins, int64_t end, bool taken = false, bool hint = false,
              const std::string& more = "") {
        Player(R"("channel_gem": {"free": 0, "google": 0}, "toad_coin": )" + std::to_string(coins) +
               R"(, "toad_package_level": )" + std::to_string(level) + R"(, "toad_package": {"end_time": )" +
               std::to_string(end) + R"(, "get_reward_state": )" + (taken ? "true" : "false") + R"(, "is_hint": )" +
               (hint ? "true" : "false") + "}" + more);
        user->InitToad();
    }
    // The server time and the device clock at `now` seconds.
    void SetNow(int64_t now) {
        clock->SetUnixMillis(now * 1000);
        UserDataUpdateManager::Time = now;
    }
    // Server time and the clock move on by whole seconds, a frame each.
    void PassSecondsByFrames(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
    }
    ToadView* OpenTab() {
        ui->Manager().ShowUi(WharfView::Name,
                             std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Toad)));
        h.RunUntil([&] { return Tab() && !Tab()->UnLockItems().empty(); }, 40);
        h.StepFrames(3);
        return Tab();
    }
    void CloseHub() {
        if (engine::Node* hub = ui->Layer(UiLayerEnum::Normal)->Find(WharfView::Name))
            hub->GetComponent<WharfView>()->CloseMethod();
        h.StepFrames(3);
    }
    ToadView* Tab() {
        engine::Node* hub = ui->Layer(UiLayerEnum::Normal)->Find(WharfView::Name);
        ToadView* tab = hub && hub->ActiveInHierarchy() ? hub->GetComponentInChildren<ToadView>() : nullptr;
        return tab && tab->GetNode()->ActiveInHierarchy() ? tab : nullptr;
    }
    // The shown cards: the reachable ones by node name, then the locked ones by title.
    std::vector<std::string> Cards() {
        std::vector<std::string> names;
        for (const auto& card : Tab()->UnLockItems())
            if (card.Get() && card->GetNode()->ActiveSelf()) names.push_back(card->GetNode()->Name());
        for (const auto& card : Tab()->LockItems())
            if (card.Get() && card->GetNode()->ActiveSelf()) names.push_back("locked " + card->TitleText->text);
        return names;
    }
    ToadUnLockItem& Card(size_t i) { return *Tab()->UnLockItems().at(i).Get(); }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();

    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    size_t Sent(const std::string& name) const {
        size_t count = 0;
        for (const auto& request : server.Requests()) count += request.name == name;
        return count;
    }
};

}  // namespace

TEST_F(ToadScreensTest, ACollectingLevelShowsAtMostItsNeedAndTheCardsByReach) {
    struct Case {
        int32_t level, coins;
        std::string more;
        std::vector<std::string> cards;
        float fill;
        std::string current, need;
    };
    for (const Case& c : {
             Case{2,
                  15,
                  "",
                  {"ToadUnLockItemCard_1", "ToadUnLockItemCard_2", "locked Four", "locked Five"},
                  0.75f,
                  "15",
                  "20"},
             Case{2,
                  99,
                  "",
                  {"ToadUnLockItemCard_1", "ToadUnLockItemCard_2", "locked Four", "locked Five"},
                  1.0f,
                  "20",
                  "20"},
             // The last level stops the reachable list whatever its look-ahead says.
             Case{5, 10, "", {"ToadUnLockItemCard_4"}, 0.2f, "10", "50"},
             // The group sees every level from the current one, and nothing locked.
             Case{2,
                  5,
                  R"(, "player_group": {"all": "1"})",
                  {"ToadUnLockItemCard_1", "ToadUnLockItemCard_2", "ToadUnLockItemCard_3", "ToadUnLockItemCard_4"},
                  0.25f,
                  "5",
                  "20"},
             // A level that needs no coins is full rather than divided by zero.
             Case{3, 0, "", {"ToadUnLockItemCard_2", "ToadUnLockItemCard_3", "locked Five"}, 1.0f, "0", "0"},
         }) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.coins) + c.more);
        Hold(c.level, c.coins, 0, false, false, c.more);
        ASSERT_NE(OpenTab(), nullptr);
        EXPECT_EQ(Cards(), c.cards);
        ToadUnLockItem& current = Card(0);
        EXPECT_FLOAT_EQ(current.FillImage->fillAmount, c.fill);
        EXPECT_EQ(current.CurrentToadGemText->text, c.current);
        EXPECT_EQ(current.NeedToadGemText->text, c.need);
        EXPECT_TRUE(Shown(current.ProcessNumberPanel));
        EXPECT_FALSE(current.CostButton->interactable || current.GetAwardButton->interactable);
        EXPECT_FALSE(current.TipText->GetNode()->ActiveSelf());
        if (c.cards.size() > 1 && c.cards[1].rfind("ToadUnLockItemCard_", 0) == 0) {
            ToadUnLockItem& next = Card(1);
            EXPECT_TRUE(next.TipText->GetNode()->ActiveSelf());
            EXPECT_FALSE(Shown(next.ProcessPanel));
            EXPECT_FALSE(next.CostButton->interactable || next.GetAwardButton->interactable);
        }
        EXPECT_EQ(Tab()->MoveToText->text, "Lv." + std::to_string(c.level));
        EXPECT_TRUE(Tab()->MoveToButton->GetNode()->ActiveSelf());
        EXPECT_FALSE(Tab()->UnlockToButton->GetNode()->ActiveSelf());
        EXPECT_FALSE(Shown(Tab()->NoticePanel));
        CloseHub();
    }
    EXPECT_EQ(Sent("change_hint"), 0u) << "nothing full to unhint";
}

TEST_F(ToadScreensTest, AFullHintedPackageIsUnhintedOnceAndItsRewardClaimedForItsLevel) {
    Hold(2, 20, 1000 + SaleSeconds, false, true);
    ASSERT_EQ(user->ToadStatus, ToadStatus::OpeningFull);
    ASSERT_NE(OpenTab(), nullptr);
    UntilAnswered(1);
    ASSERT_EQ(server.Requests().back().name, "change_hint");
    EXPECT_EQ(server.Requests().back().parameters["type"], "0");
    EXPECT_EQ(server.Requests().back().parameters["hint"], false);
    EXPECT_FALSE(user->ToadPackage->IsHint);
    EXPECT_TRUE(Shown(Tab()->NoticePanel));
    EXPECT_EQ(Tab()->NoticeText->text, "On sale: Two");
    EXPECT_EQ(Tab()->Sku(), "toad_2");
    EXPECT_TRUE(Tab()->UnlockToButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(Tab()->MoveToButton->GetNode()->ActiveSelf());
    ToadUnLockItem& current = Card(0);
    EXPECT_FLOAT_EQ(current.FillImage->fillAmount, 1.0f);
    EXPECT_TRUE(current.CostButton->interactable);
    EXPECT_TRUE(current.GetAwardButton->interactable);
    EXPECT_FALSE(Shown(current.RewardMask));
    EXPECT_TRUE(Shown(current.CountdownPanel));

    // Shown again: the hint is off already.
    CloseHub();
    ASSERT_NE(OpenTab(), nullptr);
    h.StepFrames(3);
    EXPECT_EQ(Sent("change_hint"), 1u);

    h.Tap(Card(0).GetAwardButton->GetNode()->Path());
    UntilAnswered(2);
    h.StepFrames(3);
    const auto claim = server.Requests().back();
    EXPECT_EQ(claim.name, "claim_toad_rewards");
    EXPECT_EQ(claim.parameters["level"], 2) << "the level index + 1";
    // The claim's channel shows only on a channel-bound reward (the command's test); the served gems are won in
    // play and go to the free channel.
    EXPECT_EQ(user->ChannelGem->Free, testsupport::ToadAnswers::GemsPerLevel * 2) << "the level's reward";
    EXPECT_EQ(user->ChannelGem->Android, 0);
    EXPECT_TRUE(user->ToadPackage->GetRewardState);
    EXPECT_TRUE(Shown(Card(0).RewardMask)) << "redrawn on the refresh notice";
    EXPECT_FALSE(Card(0).GetAwardButton->interactable);

    // A second claim is refused before sending and shows the error dialogue with its code.
    std::make_shared<ClaimToadRewardsCommand>(1001, user, 2)->Execute();
    h.RunUntil([&] { return IsOpen("PreloadErrorDialogue"); }, 10);
    ASSERT_TRUE(IsOpen("PreloadErrorDialogue"));
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("PreloadErrorDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "~ui_title");
    EXPECT_EQ(dialogue->Contents, "~error_124");
    EXPECT_EQ(Sent("claim_toad_rewards"), 1u);
}

TEST_F(ToadScreensTest, TheSaleCountdownsEndHidesTheCardAndTheTickAsksForTheClearUntilItIsAnswered) {
    Hold(1, 10, 1000 + 2);
    ASSERT_NE(OpenTab(), nullptr);
    engine::Node* card = Card(0).GetNode();
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "clear_toad_package"});
    // The countdown reaches 0 at the end itself: the card hides but the end has not passed, so nothing is sent.
    PassSecondsByFrames(2);
    h.StepFrames(3);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(Sent("clear_toad_package"), 0u);
    // The tick sends it once the end has passed, and again while the first is out.
    SetNow(1003);
    user->CheckToadExpire(1003);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(user->ToadStatus, ToadStatus::Expiring);
    user->CheckToadExpire(1004);
    server.ReleaseHeld();
    UntilAnswered(2);
    h.StepFrames(3);
    EXPECT_EQ(Sent("clear_toad_package"), 2u);
    EXPECT_EQ(user->ToadPackLevel, 1) << "level 1 stays level 1";
    EXPECT_EQ(user->ToadCoin, 0);
    EXPECT_EQ(user->ToadPackage->EndTime, 0);
    user->CheckToadExpire(1010);
    h.StepFrames(3);
    EXPECT_EQ(Sent("clear_toad_package"), 2u) << "nothing once the package is emptied";
    EXPECT_TRUE(Card(0).GetNode()->ActiveSelf()) << "redrawn as collecting";
}

TEST_F(ToadScreensTest, TheRecordListsThePassedLevelsOrItsEmptyNode) {
    for (const auto& [level, rows] :
         {std::pair{1, std::vector<std::string>{}}, std::pair{3, std::vector<std::string>{"One", "Two"}}}) {
        Hold(level, 0, 0);
        ASSERT_NE(OpenTab(), nullptr);
        h.Tap(Tab()->IntroduceButton->GetNode()->Path());
        h.RunUntil([&] { return IsOpen(ToadRecordPopupView::Name); }, 30);
        h.StepFrames(4);
        engine::Node* popup = ui->Layer(UiLayerEnum::Popup)->Find(ToadRecordPopupView::Name);
        ASSERT_NE(popup, nullptr);
        auto* view = popup->GetComponent<ToadRecordPopupView>();
        std::vector<std::string> shown;
        for (const auto& item : view->Items())
            if (item.Get() && item->GetNode()->ActiveSelf()) shown.push_back(item->TitleText->text);
        EXPECT_EQ(shown, rows) << level;
        EXPECT_EQ(Shown(view->NotGetRewardRecord), rows.empty()) << level;
        view->CloseMethod();
        CloseHub();
    }
}

TEST_F(ToadScreensTest, ACreationWhoseCoinsAlreadyFillTheFirstLevelOpensTheSaleAtOnce) {
    Player(R"("toad_coin": 10)");
    user->InitToad();
    ASSERT_EQ(user->ToadStatus, ToadStatus::Null);
    user->CheckToad(1000);
    UntilAnswered(2);
    h.StepFrames(3);
    std::vector<std::string> names;
    for (const auto& request : server.Requests()) names.push_back(request.name);
    EXPECT_EQ(names, (std::vector<std::string>{"create_toad_package", "refresh_toad_package"}));
    EXPECT_EQ(server.Requests().back().parameters["level"], 1);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningFull);
    EXPECT_EQ(user->ToadPackage->EndTime, 1000 + SaleSeconds);
    EXPECT_TRUE(user->ToadPackage->IsHint);
}
