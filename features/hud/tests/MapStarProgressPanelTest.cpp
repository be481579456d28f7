// The HUD's star panel, its chests and the reward tip on the engine harness against the loopback game server:
// the chest states by the stars gained and the claimed mask, the red point, the claim behind the blocking mask,
// a refusal, the tip kept inside its screen, and a season without a chosen difficulty.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/StarChestRewardItem.h"
#include "features/hud/StarProgressFloatView.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"

namespace {

using namespace campaign_test;
using State = StarChestBoxState;
using States = std::vector<State>;

// These sizes go into the tip's template and into the expected positions, where their halves
// count: 150 and 100 for the tip, 400 for the screen's width.
constexpr float kTipWidth = 300, kTipHeight = 200;
// The height leaves the vertical limit out of play: a tip centred at y 150 reaches up to 250, well
// below the screen's upper border at 600.
constexpr float kScreenWidth = 800, kScreenHeight = 1200;

// Returns one JSON member as text, without outer braces, so that Play can append further members
// after it. Each set bit of the mask is one met condition and gives one star, so a mask of 15 over
// three stages makes 12 stars and a mask of 1 makes 3.
std::string Stages(int32_t normalMask) {
    std::string stages;
    for (const char* id : {"u1", "u2", "u3"})
        stages += std::string(stages.empty() ? "" : ", ") + "\"" + id + R"(": {"id": ")" + id +
                  R"(", "stars": {"normal": )" + std::to_string(normalMask) + "}}";
    return R"("stages": {)" + stages + "}";
}

// The list order matters: a chest's place in it, counted from zero, is its bit in the claimed
// mask.
Json Chests(const std::vector<int32_t>& counts) {
    Json list = Json::array();
    for (int32_t count : counts)
        list.push_back({{"star_count", count}, {"star_reward", Json::parse(R"([[0, 0, ["u", ["p-food", 7]]]])")}});
    return Json{{"1", list}};
}

// Season "3" of r1 (Normal chests at 5, 10 and 15 stars) and r2 (six Normal chests at 1 to 6 stars), both over
// the stages u1 to u3 of four Normal conditions each; a panel of four chest items on the Base layer and the tip on a
// template built in code.
class MapStarProgressPanelTest : public CampaignServerFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, the design rows follow, and Load comes after the last
        // of them. The UI is built once the data is in place.
        CampaignServerFixture::SetUp();
        data.Add("Season", testsupport::SeasonRow("3", {"r1", "r2"}));
        data.Add("Province", Province("r1", {"u1", "u2", "u3"}, Chests({5, 10, 15})));
        data.Add("Province", Province("r2", {"u1", "u2", "u3"}, Chests({1, 2, 3, 4, 5, 6})));
        data.Add("StageModesData", ModeRow("mq", "normal", 4));
        for (const char* id : {"u1", "u2", "u3"}) {
            Json row = testsupport::StageRow(id, "fights");
            row["modes_data"] = Json::array({"me", "mq"});
            data.Add("Stage", row);
        }
        data.Load();
        AssetBundleManager::ResetStaticFields();
        ui.emplace(h);
        RegisterUiWidgetTypes();
        MapStarProgressPanel::RegisterType();
        StarProgressFloatView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        PutTip();
        // Anchors from 0 to 1 with a zero sizeDelta stretch the mask over its whole parent, so
        // while it is active it covers the chests. The image makes it something a tap can hit.
        mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        mask->Rect().anchorMin = {0, 0};
        mask->Rect().anchorMax = {1, 1};
        mask->Rect().sizeDelta = {0, 0};
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        BuildPanel();
        h.Step();
    }
    void TearDown() override {
        // The UI is released by hand because the base TearDown runs before the members are
        // destroyed, and the UI must go while the harness it was built on is still up.
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        CampaignServerFixture::TearDown();
    }

    // Stores the tip's screen template and the cell template its list refers to. In a ref, the
    // part before the # is a node path and the part after it a component type; an empty path, as
    // for the CanvasGroup, means the root itself.
    void PutTip() {
        auto node = [](const std::string& name, Json components = Json::array()) {
            return Json{{"name", name}, {"components", std::move(components)}};
        };
        Json list = node(
            "List",
            Json::array({{{"type", "UiYield"},
                          {"fields", {{"Content", {{"ref", "Body/List"}}}, {"AttrTemplatePath", "Cells/Attr"}}}}}));
        Json body = node("Body");
        body["rect"] = {{"sizeDelta", {kTipWidth, kTipHeight}}};
        body["children"] = Json::array({list});
        // A node of fixed size stands for the screen, so the borders that hold the tip do not
        // depend on the size of the test canvas.
        Json screen = node("Screen");
        screen["rect"] = {{"sizeDelta", {kScreenWidth, kScreenHeight}}};
        Json root = {{"name", StarProgressFloatView::Name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", "StarProgressFloatView"},
                                                  {"fields",
                                                   {{"UiYield", {{"ref", "Body/List#UiYield"}}},
                                                    {"ItemContent", {{"ref", "Body"}}},
                                                    {"Screen", {{"ref", "Screen"}}},
                                                    {"CanvasGroup", {{"ref", "#engine::CanvasGroup"}}}}}},
                                                 {{"type", "engine::CanvasGroup"}}})},
                     {"children", Json::array({screen, body})}};
        h.Content().Put("Cells/Attr",
                        Json{{"format", "template/1"},
                             {"root", {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}}}}
                            .dump());
        // The path comes from the registry, so this has to run after
        // StarProgressFloatView::RegisterType.
        h.Content().Put(std::string(ScreenRegistry::Find(StarProgressFloatView::Name)->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());
    }

    // The size of 100 is part of the tip test's arithmetic: half a chest, 50, appears in its
    // expected positions.
    engine::Node* Child(engine::Node* parent, const std::string& name, float x = 0, float y = 0) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {100, 100};
        node->Rect().anchoredPosition = {x, y};
        return node;
    }
    engine::Button* ButtonAt(engine::Node* parent, const std::string& name, float x, float y) {
        engine::Node* node = Child(parent, name, x, y);
        node->AddComponent<engine::Image>();
        return node->AddComponent<engine::Button>();
    }
    // Pictures lie on top of the chest's button. With raycastTarget off, a tap at the chest's
    // centre passes through them and reaches the button; the number text is treated the same way.
    engine::Image* Picture(engine::Node* parent, const std::string& name) {
        auto* image = Child(parent, name)->AddComponent<engine::Image>();
        image->raycastTarget = false;
        return image;
    }
    void BuildPanel() {
        root = ui->Layer(UiLayerEnum::Base)->CreateChild("Panel");
        root->Rect().sizeDelta = {1000, 1000};
        // The node stays inactive while its components are added and wired, so the panel is not
        // enabled with empty fields. InitPanel is what later shows it.
        root->SetActive(false);
        panel = root->AddComponent<MapStarProgressPanel>();
        panel->OpenButton = ButtonAt(root, "Open", 0, -400);
        panel->WhitePanelButton = ButtonAt(root, "White", 200, -400);
        auto* animator = root->AddComponent<engine::Animator>();
        // The tests read the panel's look from this integer parameter, so it must exist under
        // exactly this name.
        engine::AnimatorParameterData state;
        state.name = "state";
        state.type = engine::AnimatorParameterType::Int;
        animator->controller.parameters.push_back(state);
        panel->PanelAnimator = animator;
        panel->StarProgressSlider = Child(root, "Slider", 0, 300)->AddComponent<engine::Slider>();
        panel->RedPointObject = Child(root, "RedPoint", 0, 400);
        panel->MaskTransform = Child(root, "Mask");
        // The boxes stand at x -300, -100, 100 and 300, which leaves gaps between chests 100 wide,
        // so a tap on one cannot land on its neighbour.
        for (int i = 0; i < 4; ++i) {
            engine::Button* box =
                ButtonAt(root, "Chest" + std::to_string(i), -300.0f + 200.0f * static_cast<float>(i), 0);
            engine::Node* node = box->GetNode();
            auto* chest = node->AddComponent<StarChestRewardItem>();
            chest->BoxButton = box;
            chest->NumberText = Child(node, "Number")->AddComponent<engine::Text>();
            chest->NumberText->raycastTarget = false;
            chest->NumberClosedBg = Child(node, "ClosedBg");
            chest->NumberOpenedBg = Child(node, "OpenedBg");
            chest->BoxClosedImage = Picture(node, "Closed");
            chest->BoxOpenedImage = Picture(node, "Opened");
            chest->BoxCanCollectAnim = Child(node, "Glow");
            // The items are added from left to right, so an index into ChestRewardItems equals the
            // number in the node's name.
            panel->ChestRewardItems.emplace_back(chest);
        }
    }

    // The player with u1 to u3 at the Normal star mask, season 3's choice and r1's claimed mask.
    void Play(int32_t normalMask, std::optional<int32_t> claimed, const char* choice = "Normal") {
        // Optional members are left out, not written as empty: a null choice gives a player
        // without a chosen difficulty, and an empty claimed gives one without a record for r1.
        // Play(1, 2) writes a star mask of 1 on each stage, the choice Normal and a claimed mask
        // of 2 for r1.
        std::string members = Stages(normalMask);
        if (choice) members += std::string(R"(, "selected_season_difficulty": {"3": ")") + choice + "\"}";
        if (claimed)
            members += R"(, "stage_provinces": {"r1": {"gained_stars": {"Normal": )" + std::to_string(*claimed) + "}}}";
        Player(members);
    }
    StarChestRewardItem* Chest(int i) { return panel->ChestRewardItems[static_cast<size_t>(i)].Get(); }
    // The default of 3 fits r1, whose three chests leave the fourth item without one.
    States ChestStates(int n = 3) {
        States states;
        for (int i = 0; i < n; ++i) states.push_back(Chest(i)->BoxState());
        return states;
    }
    // A missing node counts as not shown, so a misspelt path would satisfy an expectation of
    // false. The check reads the node's own flag and ignores inactive parents.
    bool Shown(const std::string& path) {
        engine::Node* node = root->Find(path);
        return node && node->ActiveSelf();
    }
    bool RedPoint() { return Shown("RedPoint"); }
    void Tap(const std::string& control) {
        h.Tap("UiCanvas/Base/Panel/" + control);
        h.Step();
    }
    // Looks the tip up afresh at each call and gives null while it is not open, so it can be
    // polled while the screen loads.
    StarProgressFloatView* Tip() {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(StarProgressFloatView::Name);
        return node ? node->GetComponent<StarProgressFloatView>() : nullptr;
    }

    // Held as an optional so that it can be built after the data is loaded and released before the
    // base TearDown.
    std::optional<testsupport::UiFixture> ui;
    // These point into the engine's node tree and own nothing; they are not to be used once the UI
    // and its engine are gone.
    engine::Node* root = nullptr;
    engine::Node* mask = nullptr;
    MapStarProgressPanel* panel = nullptr;
};

TEST_F(MapStarProgressPanelTest, TheChestsFollowTheStarsGainedAndTheClaimedMask) {
    struct Case {
        const char* what;
        int32_t normalMask;  // per stage: 15 gives 12 stars, 1 gives 3
        std::optional<int32_t> claimed;
        States states;
        bool redPoint;
    };
    // Chests at 5, 10 and 15 are weighed against 12 or 3 stars. A claimed mask of 3 has bits 0 and
    // 1 set, a mask of 2 just bit 1. In the last row chest 1 needs 10 stars and the player has 3,
    // yet it stays Opened: a claim outranks the star count.
    const Case cases[] = {
        {"12 stars, nothing claimed", 15, std::nullopt, {State::CanCollect, State::CanCollect, State::Locked}, true},
        {"both reached chests claimed", 15, 3, {State::Opened, State::Opened, State::Locked}, false},
        {"3 stars, chest 1 claimed", 1, 2, {State::Locked, State::Opened, State::Locked}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.normalMask, c.claimed);
        // The first argument is the season, the second the province's place in it counted from
        // one, so 1 is r1 and 2 is r2.
        panel->InitPanel(3, 1);
        h.Step();
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_EQ(ChestStates(), c.states);
        EXPECT_EQ(RedPoint(), c.redPoint);
        // The slider ends at the stars the province can give, 3 stages of 4, and not at the last
        // chest's 15.
        EXPECT_EQ(panel->StarProgressSlider->maxValue, 12.0f);
        EXPECT_EQ(panel->StarProgressSlider->Value(), static_cast<float>(c.normalMask == 15 ? 12 : 3));
        // The two parts of the look change at different moments. The number's background turns to
        // opened as soon as the stars are reached, the box picture only once the chest is claimed.
        // A locked chest keeps its button usable because a click on it opens the tip.
        for (int i = 0; i < 3; ++i) {
            const std::string chest = "Chest" + std::to_string(i) + "/";
            const State s = c.states[static_cast<size_t>(i)];
            EXPECT_EQ(Shown(chest + "Glow"), s == State::CanCollect) << i;
            EXPECT_EQ(Shown(chest + "Opened"), s == State::Opened) << i;
            EXPECT_EQ(Shown(chest + "Closed"), s != State::Opened) << i;
            EXPECT_EQ(Shown(chest + "OpenedBg"), s != State::Locked) << i;
            EXPECT_EQ(Shown(chest + "ClosedBg"), s == State::Locked) << i;
            EXPECT_EQ(Chest(i)->BoxButton->interactable, s != State::Opened) << i;
        }
        EXPECT_EQ(Chest(2)->NumberText->text, "15");
    }

    // Six chests, four items: the items take the first four, the red point weighs all six.
    Play(1, std::nullopt);  // 3 stars, r2 without a record
    panel->InitPanel(3, 2);
    h.Step();
    // With 3 stars the chests at 1, 2 and 3 can be claimed and the one at 4 is locked.
    EXPECT_EQ(ChestStates(4), (States{State::CanCollect, State::CanCollect, State::CanCollect, State::Locked}));
    EXPECT_EQ(Chest(3)->RequiredStars(), 4);
    EXPECT_TRUE(RedPoint());
    // A mask of 3 is two conditions on each of three stages, so 6 stars. The claimed mask 15
    // covers bits 0 to 3, which leaves the chests at 5 and 6 stars open to a claim.
    Player(Stages(3) + R"(, "selected_season_difficulty": {"3": "Normal"},
        "stage_provinces": {"r2": {"gained_stars": {"Normal": 15}}})");  // 6 stars, the first four claimed
    panel->InitPanel(3, 2);
    h.Step();
    EXPECT_EQ(ChestStates(4), States(4, State::Opened));
    EXPECT_TRUE(RedPoint()) << "chests 4 and 5 have no item but can be claimed";
}

TEST_F(MapStarProgressPanelTest, AClaimGoesBehindTheMaskAndItsReplyRefreshesEveryChest) {
    server.Reply("collect_province_star_reward", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    // One reply is held back so that the time between the claim and its answer can be looked at;
    // the second claim further down is answered at once.
    server.AddFault(
        testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "collect_province_star_reward"));
    Play(15, std::nullopt);
    panel->InitPanel(3, 1);
    h.Step();
    Tap("Chest0");
    EXPECT_TRUE(mask->ActiveSelf());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "collect_province_star_reward");
    EXPECT_EQ(request.parameters["province_id"], "r1");
    EXPECT_EQ(request.parameters["stage_mode"], "normal");
    // The chest is named to the server by its star count and not by its index. The mode goes out
    // in lower case although the player's choice is written as Normal.
    EXPECT_EQ(request.parameters["star"], 5);
    // The total so far, with the held claim in it. Later checks count on from this number.
    const size_t sent = server.Requests().size();
    // The tap goes by screen position instead of by node, so it lands on whatever is on top there.
    // An unchanged request count shows that the mask took it.
    h.TapAt(h.ScreenCentre("UiCanvas/Base/Panel/Chest1"));  // lands on the mask
    h.Step();
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    UntilAnswered(sent);
    h.Step();
    EXPECT_FALSE(mask->ActiveSelf());
    // Only the claimed chest changes. Chest 1 is still waiting, so the red point stays on until it
    // is claimed too.
    EXPECT_EQ(ChestStates(), (States{State::Opened, State::CanCollect, State::Locked}));
    EXPECT_TRUE(RedPoint());

    Tap("Chest1");
    UntilAnswered(sent + 1);
    h.Step();
    EXPECT_EQ(ChestStates(), (States{State::Opened, State::Opened, State::Locked}));
    EXPECT_FALSE(RedPoint());
    Tap("Chest0");
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), sent + 1) << "an opened chest does nothing";

    // A refusal, and a reply whose reward cannot be read, hide the mask and leave the chest claimable.
    struct Case {
        const char* what;
        Json reply;
        int32_t code;
    };
    // A refusal passes its status on as the failure code, while a reply that cannot be read gives
    // -1. The last reply mixes a valid gem with an unknown item: as no gem may be granted, the
    // whole reward has to be read before any of it is applied.
    const Case cases[] = {
        {"a refusal", Json{{"status", 7}}, 7},
        {"no reward", Json::object(), -1},
        {"an unknown item", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]], ["u", ["i-nosuch", 1]]])")}},
         -1},
    };
    // Two claims have been answered by now, and the second brought the total to sent + 1. Each
    // case adds one more.
    size_t answered = sent + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Reply("collect_province_star_reward", c.reply);
        // A fresh player drops the gems and claims of the part above, so zero gems and no marked
        // province really describe this reply.
        Play(15, std::nullopt);
        panel->InitPanel(3, 1);
        h.Step();
        failures.clear();
        Tap("Chest0");
        UntilAnswered(++answered);
        h.Step();
        EXPECT_FALSE(mask->ActiveSelf());
        EXPECT_EQ(Chest(0)->BoxState(), State::CanCollect);
        EXPECT_EQ(user->GetGem(), 0) << "nothing granted";
        EXPECT_TRUE(!user->StageProvinces || user->StageProvinces->empty()) << "nothing marked";
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].code, c.code);
    }
}

TEST_F(MapStarProgressPanelTest, ThePanelHidesWithoutAChosenDifficultyAndFoldsOnItsButtons) {
    Play(15, std::nullopt, nullptr);
    // The panel is switched on by hand before any InitPanel, so it has no season to show and must
    // turn itself off.
    root->SetActive(true);
    h.Step();
    EXPECT_FALSE(root->ActiveSelf()) << "nothing bound: hidden";
    panel->InitPanel(3, 1);
    h.Step();
    EXPECT_FALSE(root->ActiveSelf()) << "season 3 has no chosen difficulty";

    Play(15, std::nullopt);
    panel->InitPanel(3, 1);
    h.Step();
    ASSERT_TRUE(root->ActiveSelf());
    EXPECT_EQ(panel->State(), 0);
    // State 0 is the untouched panel, 1 is open and 2 is folded. The open button leads to 1 and
    // the white panel's button to 2, and the animator parameter follows.
    Tap("Open");
    EXPECT_EQ(panel->PanelAnimator->GetInteger("state"), 1);
    Tap("White");
    EXPECT_EQ(panel->PanelAnimator->GetInteger("state"), 2);
    Tap("Open");
    EXPECT_EQ(panel->State(), 1);
    // This writes 2 to the animator alone, so the animator and State() differ afterwards on
    // purpose.
    panel->ResetAnimState();
    EXPECT_EQ(panel->PanelAnimator->GetInteger("state"), 2);
    EXPECT_EQ(panel->State(), 1) << "the look folds, the state stays";
}

TEST_F(MapStarProgressPanelTest, ALockedChestsTipStaysInsideItsScreenOnBothSides) {
    // Twelve stars leave chest 2, at 15, locked, so that a click shows its tip instead of sending
    // a claim.
    Play(15, std::nullopt);
    panel->InitPanel(3, 1);
    h.Step();
    struct Case {
        const char* what;
        float chestX;
        float tipX;
    };
    // The chest (100 wide) at chestX: the tip's lower right corner sits on the chest's upper left corner
    // unless a border of the 800-wide screen holds it.
    const Case cases[] = {
        {"room on the left", 100, 100 - 50 - kTipWidth / 2},
        {"near the left edge", -300, kTipWidth / 2 - kScreenWidth / 2},
        {"past the right edge", 700, kScreenWidth / 2 - kTipWidth / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chest(2)->GetNode()->Rect().anchoredPosition = {c.chestX, 0};
        // OnClick is called directly because a tap could not be relied on here: at x 700 the chest
        // lies outside the 1000-wide panel.
        Chest(2)->OnClick();
        // The tip is null until its screen is up, and its position is read once it has fully faded
        // in.
        ASSERT_TRUE(h.RunUntil([&] { return Tip() && Tip()->CanvasGroup->alpha == 1.0f; }, 30));
        const engine::Vector3 at = Tip()->ItemContent->Rect().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, c.tipX);
        // Half the chest and half the tip, 50 + 100, put the tip's centre at 150 in each case.
        EXPECT_FLOAT_EQ(at.y, 50 + kTipHeight / 2);
        // The tip is closed before the next case; otherwise Tip() would find the old one, already
        // opaque, and the wait would end at once.
        ui->Manager().PopUi(StarProgressFloatView::Name, UiLayerEnum::Popup);
        h.StepFrames(2);
    }
}

}  // namespace
