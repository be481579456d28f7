// The HUD's difficulty toggles and the season-clear pop-up on the engine harness against the loopback game
// server: the lit toggle by the shown season's choice, what a tap sends, and the pop-up opened by the forced
// pop-up queue, which switches the season to the unlocked mode on confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/MultiModeToggleButton.h"
#include "features/hud/SeasonDifficultySelectedPanel.h"
#include "features/hud/SeasonOneClearPopup.h"
#include "net/AbstractCommand.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using namespace campaign_test;

// Tests run in two parts: the toggle panel is built in every SetUp but left inactive, and the
// pop-up exists only as a template until the UI manager opens it. Both act on the player record
// and on the loopback server of the base fixture, whose request list shows what was really sent.
class SeasonDifficultyTest : public CampaignServerFixture {
protected:
    // The base comes first because it provides the harness that the rest uses. The UI fixture is
    // an optional so that it can be built here, after the static fields are reset, and not
    // together with the test object. Types are registered before the templates that name them are
    // stored.
    void SetUp() override {
        CampaignServerFixture::SetUp();
        ProvinceView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        ui.emplace(h);
        RegisterUiWidgetTypes();
        SeasonDifficultySelectedPanel::RegisterType();
        SeasonOneClearPopup::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        PutPopup();
        BuildPanel();
        h.Step();
    }
    // Teardown runs roughly backwards. The map, queue and scene statics go first, then the UI
    // fixture, which was built on the harness, and the base fixture last. Static fields left
    // filled would show the next test a season or a queued pop-up it never set up.
    void TearDown() override {
        ProvinceView::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        SceneController::ResetStaticFields();
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        CampaignServerFixture::TearDown();
    }

    // Builds the smallest pop-up that can work: a reward list, the cell it repeats for a reward,
    // and a confirm button. A reference is a node name, with "#" and a component type where a
    // certain component is meant, so the node names here must agree with the references and with
    // the paths the tests tap.
    void PutPopup() {
        Json cell = {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}};
        h.Content().Put("Cells/Attr", Json{{"format", "template/1"}, {"root", cell}}.dump());
        Json list = {
            {"name", "List"},
            {"components",
             Json::array({{{"type", "UiYield"},
                           {"fields", {{"Content", {{"ref", "List"}}}, {"AttrTemplatePath", "Cells/Attr"}}}}})}};
        Json confirm = {{"name", "Confirm"},
                        {"rect", {{"sizeDelta", {200, 100}}, {"anchoredPosition", {0, -300}}}},
                        {"components", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}})}};
        // The root stretches over its whole parent: anchors from 0 to 1 with no extra size. The
        // confirm button is then placed relative to the full screen, 300 below the centre.
        Json root = {{"name", SeasonOneClearPopup::Name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", "SeasonOneClearPopup"},
                                                  {"fields",
                                                   {{"ConfirmButton", {{"ref", "Confirm#engine::Button"}}},
                                                    {"YieldPanel", {{"ref", "List#UiYield"}}}}}}})},
                     {"children", Json::array({list, confirm})}};
        // The template is stored under the path the registry gives for this screen, so the UI
        // manager finds it when it opens the screen by name. The registry must therefore know the
        // screen before this call.
        h.Content().Put(std::string(ScreenRegistry::Find(SeasonOneClearPopup::Name)->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());
    }

    MultiModeToggleButton* Toggle(engine::Node* parent, const std::string& name, float x) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {150, 100};
        node->Rect().anchoredPosition = {x, 0};
        node->AddComponent<engine::Image>();
        auto* toggle = node->AddComponent<MultiModeToggleButton>();
        toggle->SelfButton = node->AddComponent<engine::Button>();
        // Both looks are child images on top of the button's own image. They are taken out of
        // raycasts so that a tap lands on the node that carries the button.
        for (const char* look : {"Selected", "Normal"}) {
            auto* image = node->CreateChild(look)->AddComponent<engine::Image>();
            image->raycastTarget = false;
            (std::string(look) == "Selected" ? toggle->SelectedImage : toggle->NormalImage) = image;
        }
        return toggle;
    }
    // The root is left inactive, so each test can prepare the player and the map first and then
    // choose the moment of enabling. The toggles are 150 wide and centred 200 apart, so they do
    // not overlap and a tap is never ambiguous.
    void BuildPanel() {
        root = ui->Layer(UiLayerEnum::Base)->CreateChild("Difficulty");
        root->Rect().sizeDelta = {600, 200};
        root->SetActive(false);
        panel = root->AddComponent<SeasonDifficultySelectedPanel>();
        panel->EasyButton = Toggle(root, "Easy", -100);
        panel->NormalButton = Toggle(root, "Second", 100);
    }
    // A province view of the season, as the map places it.
    void MapShows(int32_t season) {
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Province");
        // Season and Province are set while the node is inactive, so the view is first enabled
        // with its final values.
        node->SetActive(false);
        auto* view = node->AddComponent<ProvinceView>();
        view->Season = season;
        view->Province = 1;
        node->SetActive(true);
    }
    // Who of (Easy, second) is lit.
    std::pair<bool, bool> Lit() { return {panel->EasyButton->Selected(), panel->NormalButton->Selected()}; }
    // Checks both images, so a toggle that shows both looks or neither fails for either value of
    // selected.
    bool Looks(MultiModeToggleButton* toggle, bool selected) {
        return toggle->SelectedImage->GetNode()->ActiveSelf() == selected &&
               toggle->NormalImage->GetNode()->ActiveSelf() == !selected;
    }
    void Tap(const std::string& control) {
        h.Tap("UiCanvas/Base/Difficulty/" + control);
        h.Step();
    }
    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }

    std::optional<testsupport::UiFixture> ui;
    engine::Node* root = nullptr;
    SeasonDifficultySelectedPanel* panel = nullptr;
};

TEST_F(SeasonDifficultyTest, TheTogglesShowTheShownSeasonsChoiceAndATapSendsOnlyAChange) {
    // Season 2 is played in Hard, for which the panel has no toggle of its own. This separates
    // "lit for any mode above Easy" from "lit for Normal".
    Player(R"("selected_season_difficulty": {"2": "Hard"}, "extra_difficulty": {"2": {"Normal": true, "Hard": true}})");
    // No province view yet: enabling changes nothing.
    root->SetActive(true);
    h.Step();
    EXPECT_EQ(Lit(), (std::pair{true, true})) << "both keep their default look";
    EXPECT_EQ(panel->SeasonId(), "");
    // Switching the panel off and on gives it a second enabling, this time with a province view
    // present from which it can take the season.
    root->SetActive(false);

    MapShows(2);
    root->SetActive(true);
    h.Step();
    EXPECT_EQ(panel->SeasonId(), "2");
    EXPECT_EQ(Lit(), (std::pair{false, true})) << "any harder mode lights the second toggle";
    EXPECT_TRUE(Looks(panel->EasyButton.Get(), false));
    EXPECT_TRUE(Looks(panel->NormalButton.Get(), true));

    // The expected counts are relative to this one, because the fixture may already have sent
    // requests of its own while it was set up.
    const size_t before = server.Requests().size();
    // The second toggle is already lit here because of Hard, yet the tap must send: what counts is
    // the chosen mode, not the look of the toggle. Hard differs from Normal, so this is a change.
    Tap("Second");
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "save_season_difficulty");
    EXPECT_EQ(server.Requests().back().parameters["season_id"], "2");
    EXPECT_EQ(server.Requests().back().parameters["stage_mode"], "normal") << "the second toggle asks for Normal";
    EXPECT_EQ(panel->StageMode(), GdsEnumStageMode::Normal) << "re-read on the command's success";

    Tap("Second");  // Normal is the choice now
    // Nothing is awaited here, so a few frames are run to give an unwanted request the time to
    // appear before the count is compared.
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before + 1);

    Tap("Easy");
    UntilAnswered(before + 2);
    EXPECT_EQ(server.Requests().back().parameters["stage_mode"], "easy");
    EXPECT_EQ(Lit(), (std::pair{true, false}));
    Tap("Easy");
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before + 2) << "Easy while Easy is chosen sends nothing";
}

TEST_F(SeasonDifficultyTest, TheForcedPopUpShowsTheFirstRewardAndItsConfirmationSwitchesTheSeason) {
    // Normal is unlocked for season 3 but no chosen difficulty is given, so the choice found at
    // the end comes from the confirmation.
    Player(R"("extra_difficulty": {"3": {"Normal": true}})");
    // The scene state and the mark that the game was entered are set before the queue's component
    // exists, so it already finds the player on the map from its first frame.
    SceneController::CurrentSceneState = SceneEnum::Map;
    AnyDataChangeListener::EnterGameBefore = true;
    h.Engine().ActiveScene()->CreateRoot("Pop")->AddComponent<ForcePopUpManager>();
    h.Step();
    auto pop = std::make_shared<StageModeUnlockPopInfo>();
    pop->UnlockInfo = std::make_shared<StageModeUnlockInfo>();
    pop->UnlockInfo->SeasonId = "3";
    pop->UnlockInfo->StageMode = GdsEnumStageMode::Normal;
    // Two rewards are given, 20 food and 5 iron, so that a panel of one item proves the cut to the
    // first.
    pop->UnlockInfo->YieldResult = std::make_shared<YieldResult>(R"([["u", ["p-food", 20]], ["u", ["p-iron", 5]]])");
    // Pushing only queues the pop-up. The trigger that follows asks the queue to open it, so the
    // two calls must stay in this order.
    ForcePopUpManager::PushPopInfoAction.Invoke(pop);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(SeasonOneClearPopup::Name); }, 120));
    h.StepFrames(5);
    engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(SeasonOneClearPopup::Name);
    ASSERT_NE(node, nullptr);
    auto* popup = node->GetComponent<SeasonOneClearPopup>();
    EXPECT_EQ(popup->ModelView().SeasonId, "3");
    EXPECT_EQ(popup->YieldPanel->YieldItems().size(), 1u) << "the first reward only";

    const size_t before = server.Requests().size();
    h.Tap("UiCanvas/Popup/SeasonOneClearPopup/Confirm");
    UntilAnswered(before + 1);
    h.StepFrames(2);
    EXPECT_EQ(server.Requests().back().name, "save_season_difficulty");
    EXPECT_EQ(server.Requests().back().parameters["season_id"], "3");
    EXPECT_EQ(server.Requests().back().parameters["stage_mode"], "normal");
    EXPECT_EQ(user->SelectedSeasonDifficulty->at("3"), GdsEnumStageMode::Normal);
    EXPECT_FALSE(IsOpen(SeasonOneClearPopup::Name));

    // Opened with any other parameter it only closes.
    ui->Manager().ShowUi(SeasonOneClearPopup::Name, std::string("3"));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(SeasonOneClearPopup::Name); }, 30));
    h.StepFrames(2);
    const size_t sent = server.Requests().size();
    h.Tap("UiCanvas/Popup/SeasonOneClearPopup/Confirm");
    h.StepFrames(5);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_FALSE(IsOpen(SeasonOneClearPopup::Name));
}

// The HUD's toggles chose the unlocked mode while the pop-up waited in the queue: its confirmation closes it and
// sends nothing, so no refusal takes the common error path; a season played in another harder mode is switched.
TEST_F(SeasonDifficultyTest, TheConfirmationLeavesASeasonAlreadyPlayedInTheUnlockedMode) {
    // Season 3 is already in the mode the pop-up unlocks, season 4 is in Hard. Both unlock Normal,
    // so only the present choice differs between the two passes.
    Player(R"("selected_season_difficulty": {"3": "Normal", "4": "Hard"},
              "extra_difficulty": {"3": {"Normal": true}, "4": {"Normal": true, "Hard": true}})");
    std::vector<int32_t> refusals;
    // The handler writes into refusals by reference. The subscription is declared after the vector
    // and is therefore destroyed before it.
    auto refused = AbstractCommand::ExecuteFailEvent.Subscribe(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum, int32_t code) { refusals.push_back(code); });
    // Both passes open the same screen, so the first must have closed it before the second begins.
    // The check at the end of the loop body covers this.
    for (const auto& [season, sends] : std::vector<std::pair<std::string, bool>>{{"3", false}, {"4", true}}) {
        auto info = std::make_shared<StageModeUnlockInfo>();
        info->SeasonId = season;
        info->StageMode = GdsEnumStageMode::Normal;
        info->YieldResult = std::make_shared<YieldResult>(R"([["u", ["p-food", 20]]])");
        ui->Manager().ShowUi(SeasonOneClearPopup::Name, info);
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(SeasonOneClearPopup::Name); }, 30)) << season;
        h.StepFrames(2);
        const size_t before = server.Requests().size();
        h.Tap("UiCanvas/Popup/SeasonOneClearPopup/Confirm");
        // Waiting is right only where a request is expected. For season 3 no answer would ever
        // come, and the frames after this line are what would reveal a stray request.
        if (sends) UntilAnswered(before + 1);
        h.StepFrames(5);
        EXPECT_EQ(server.Requests().size(), before + (sends ? 1 : 0)) << season;
        // For season 3 this is the value it began with. For season 4 it has changed from Hard to
        // Normal, which needs the server's answer to have been applied.
        EXPECT_EQ(user->SelectedSeasonDifficulty->at(season), GdsEnumStageMode::Normal) << season;
        EXPECT_FALSE(IsOpen(SeasonOneClearPopup::Name)) << season;
    }
    EXPECT_EQ(refusals, std::vector<int32_t>{});
}

}  // namespace
