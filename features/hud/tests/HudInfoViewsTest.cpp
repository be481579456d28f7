// The player's name and experience bar, the focused province's title, and the two instruction pages opened by
// name, on the engine harness.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/AllianceHudView.h"
#include "features/hud/HudDropList.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/HudView.h"
#include "features/hud/LoginRewardHudView.h"
#include "foundation/I18N.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/Cost.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace campaign_test;

class HudInfoViewsTest : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        data.PlayerSection().ExpPerLevel = {100, 200, 400};
        data.Load();
        RegisterUiWidgetTypes();
        RegisterHudInfoTypes();
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        I18N::ResetStaticFields();
        CampaignFixture::TearDown();
    }
    UserInfoView* AddUserInfo() {
        engine::Node* node = canvas->CreateChild("UserInfo");
        node->SetActive(false);
        auto* view = node->AddComponent<UserInfoView>();
        view->UserDataCommandTypeEnums = {UserDataChangeTypeEnum::UserInfoChange};
        view->NameText = node->CreateChild("Name")->AddComponent<engine::Text>();
        view->ExpProgressSlider = node->CreateChild("Exp")->AddComponent<engine::Slider>();
        node->SetActive(true);
        h.StepFrames(2);
        return view;
    }

    testsupport::EngineHarness h;
    engine::Node* canvas = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(HudInfoViewsTest, ThePlayerShowsNameAndExperienceAgainstTheLevelsEntry) {
    struct Case {
        int32_t level;
        int32_t exp;
        float progress;
    };
    for (const Case& c : {Case{1, 50, 0.25f}, Case{2, 100, 0.25f}, Case{0, 0, 0.0f}, Case{3, 10, 1.0f}}) {
        SCOPED_TRACE(c.level);
        Player(R"("nickname": "Rook", "exp": )" + std::to_string(c.exp));
        user->Level = c.level;
        UserInfoView* view = AddUserInfo();
        EXPECT_EQ(view->NameText->text, "Rook");
        EXPECT_FLOAT_EQ(view->ExpProgressSlider->Value(), c.progress) << "level 3 lies past the list: full";
        EXPECT_EQ(view->ModelView().Level, c.level);
        view->GetEngine()->Destroy(view->GetNode());
        h.Step();
    }
}

TEST_F(HudInfoViewsTest, TheProvinceTitleShowsTheFocusedProvinceAndClicksWhenShown) {
    testsupport::LoadLanguage({"title_p2=Province II\nname_p2=Highlands\n"});
    Json p2 = Province("p2", {"s4", "s5"}, Json());
    p2["title"] = "title_p2";
    data.Add("Province", p2);
    data.Load();
    ProvinceModelView::FocusedSeasonIndex = 1;
    ProvinceModelView::FocusedProvinceIndex = 2;
    engine::Node* node = canvas->CreateChild("Title");
    node->SetActive(false);
    auto* view = node->AddComponent<ProvinceInfoView>();
    view->ProvinceNumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
    view->ProvinceNameText = node->CreateChild("Name")->AddComponent<engine::Text>();
    node->SetActive(true);
    h.StepFrames(2);
    EXPECT_EQ(view->ProvinceNumberText->text, "Province II");
    EXPECT_EQ(view->ProvinceNameText->text, "Highlands");
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
}

TEST_F(HudInfoViewsTest, TheInstructionPagesOpenByNameAndCloseOnAPress) {
    testsupport::UiFixture ui(h);
    RegisterHudInfoTypes();
    for (const auto& [name, type] :
         {std::pair{"OnlineTreasureGuide", "OnlineTreasureGuideView"}, std::pair{"WantedGuide", "WantedGuideView"}}) {
        SCOPED_TRACE(name);
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->layer, UiLayerEnum::Popup);
        Json root = {{"name", name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", type}}})}};
        h.Content().Put(std::string(entry->path), Json{{"format", "template/1"}, {"root", root}}.dump());
        ui.Manager().ShowUi(name);
        ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 10));
        h.StepFrames(3);
        h.TapAt({900, 1800});
        h.StepFrames(2);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack(name));
    }
}

TEST_F(HudInfoViewsTest, TheLoginRewardEntryStaysUpToSixClaimedDaysAndGoesFromTheSeventh) {
    AssetBundleManager::ResetStaticFields();
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put(LoginRewardHudView::EntryTemplatePath,
                    Json{{"format", "template/1"}, {"root", {{"name", "LoginEntry"}}}}.dump());
    engine::Node* root = canvas->CreateChild("DropList");
    root->SetActive(false);
    auto* list = root->AddComponent<HudDropList>();
    list->MaxItemNumber = 4;
    list->Content = root->CreateChild("Content");
    auto* entry = canvas->CreateChild("LoginReward")->AddComponent<LoginRewardHudView>();
    entry->HudDropList = list;
    root->SetActive(true);
    h.Step();

    std::string days;
    for (int day = 1; day <= 6; ++day)
        days += std::string(days.empty() ? "" : ", ") + "\"" + std::to_string(day) + "\": 1";
    Player(R"("login_rewards": {)" + days + "}");
    entry->RefreshView();
    entry->RefreshView();  // while the template loads
    h.StepFrames(3);
    ASSERT_NE(entry->Entry(), nullptr);
    EXPECT_EQ(list->Content->ChildCount(), 1u) << "loaded once";
    EXPECT_EQ(entry->Entry()->Parent(), list->Content.Get()) << "in the drop list";

    user->LoginRewardDictionary->insert_or_assign("7", 1);
    entry->RefreshView();
    h.StepFrames(2);
    EXPECT_EQ(entry->Entry(), nullptr);
    EXPECT_EQ(list->Content->ChildCount(), 0u) << "removed and destroyed";
    AssetBundleManager::ResetStaticFields();
}

TEST_F(HudInfoViewsTest, TheAllianceEntryIsLockedBelowItsCostAndOpensTheHallOrTheCreation) {
    testsupport::UiFixture ui(h);
    for (const char* screen : {"AllianceView", "AllianceCreateView"}) ui.AddScreenTemplate(screen);
    StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    data.Setting.Alliance = std::make_shared<::Alliance>();
    data.Setting.Alliance->UnLockCost = std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", 10, -1]]])"));
    data.Load();
    RegisterHudTypes();
    EXPECT_TRUE(JumpTargets::AllianceButtonClick) << "the deep links reach the entry";
    std::vector<std::string> tips;
    auto tip =
        CommonNoticeTip::ShowNoticeTipAction.Subscribe([&](const std::string& text, bool) { tips.push_back(text); });
    testsupport::LoadLanguage({"ui_alliance_locked_info=Reach level 10\n"});

    engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("Alliance");
    node->SetActive(false);
    auto* entry = node->AddComponent<AllianceHudView>();
    node->AddComponent<engine::Image>();
    entry->AllianceButton = node->AddComponent<engine::Button>();
    entry->AllianceImage = node->CreateChild("Image")->AddComponent<engine::Image>();
    entry->AllianceImage->raycastTarget = false;
    entry->TitanEnergyView = node->CreateChild("Titan");
    auto* marks = node->CreateChild("Marks")->AddComponent<RedPointButton>();
    marks->RedPoint = marks->GetNode()->CreateChild("Red");
    marks->SpecialRedPoint = marks->GetNode()->CreateChild("Special");
    entry->AllianceRedPoint = marks;
    node->SetActive(true);

    Player();  // level 5
    marks->ShowRedPointAndShowSpecial(true, true);
    entry->RefreshView();
    EXPECT_FALSE(entry->TitanEnergyView->ActiveSelf());
    EXPECT_FALSE(marks->RedPoint->ActiveSelf());
    EXPECT_FALSE(marks->SpecialRedPoint->ActiveSelf());
    h.Tap("UiCanvas/Base/Alliance");
    h.StepFrames(3);
    EXPECT_EQ(tips, std::vector<std::string>{"Reach level 10"});
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("AllianceCreateView"));

    user->Level = 10;
    entry->RefreshView();
    EXPECT_TRUE(entry->TitanEnergyView->ActiveSelf());
    h.Tap("UiCanvas/Base/Alliance");
    h.StepFrames(3);
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("AllianceCreateView")) << "no alliance yet";
    ui.Manager().CloseUi("AllianceCreateView");
    h.StepFrames(2);

    user->AllianceId = "a1";
    JumpTargets::AllianceButtonClick();
    h.StepFrames(3);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("AllianceView"));
    auto hall = UiViewParam::ParamAs<AllianceViewIps>(ui.Screen("AllianceView")->LastParam);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->PageType, AllianceViewPageType::MembersPanel);
    EXPECT_EQ(sounds, (std::vector<std::string>{"NormalButtonClick", "NormalButtonClick"}));
    JumpTargets::AllianceButtonClick = nullptr;
}

}  // namespace
