#pragma once
// The give-up page of a lost challenge-event fight over a UI built in code: a battle whose revives cost 20, 150
// and then 151 gems, a player holding gems, and the page on a template with its give-up button and its revive
// cost button. The gem confirmation and the common dialogue are test screens unless a test puts its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "foundation/I18N.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace giveuptest {

using Json = nlohmann::json;

inline Json RefTo(const std::string& path) { return Json{{"ref", path}}; }

inline Json Control(const std::string& name, Json components, Json children, float y) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {300, 100}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// The real page on its template with its give-up button and its revive cost button, with the widget types,
// the revive text and the gem sprite it shows.
inline void PutGiveUpPage(testsupport::EngineHarness& h) {
    RegisterUiWidgetTypes();
    ChallengeEventGiveUpView::RegisterType();
    I18N::Dictionary()["ui_revive"] = "Revive";
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
    Json text = {{"type", "engine::Text"}};
    Json root = {
        {"name", ChallengeEventGiveUpView::Name},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", Json::array({{{"type", "ChallengeEventGiveUpView"},
                                     {"fields",
                                      {{"GiveUpButton", RefTo("GiveUp#engine::Button")},
                                       {"ReviveButton", RefTo("Revive#CostButton")}}}}})},
        {"children",
         Json::array({Control("GiveUp", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
                              Json::array(), -300),
                      Control("Revive",
                              Json::array({{{"type", "engine::Image"}},
                                           {{"type", "engine::Button"}},
                                           {{"type", "CostButton"},
                                            {"fields",
                                             {{"BuyBtn", RefTo("Revive#engine::Button")},
                                              {"BtnText", RefTo("Revive/Label#engine::Text")},
                                              {"CostResourceNum", RefTo("Revive/Num#engine::Text")}}}}}),
                              Json::array({Control("Label", Json::array({text}), Json::array(), 0),
                                           Control("Num", Json::array({text}), Json::array(), 30)}),
                              300)})}};
    h.Content().Put(std::string(ScreenRegistry::Find(ChallengeEventGiveUpView::Name)->path),
                    Json{{"format", "template/1"}, {"root", root}}.dump());
}

// A battle whose revives cost 20, 150 and then 151 gems, and the give-up page on a template with its give-up
// button and its revive cost button; the gem confirmation and the common dialogue are test screens.
class GiveUpPageFixture : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        ResetStatics();
        Settings.PveReviveGemCosts = {20, 150, 151};
        Load();
        Install(Param(4242));
        Hold(500);
        PutGiveUpPage(h);
        if (!RealConfirmation()) ui.AddScreenTemplate("BuildingConfirmCostGemView");
        ui.AddScreenTemplate("CommonDialogue");
        giveUp = ChallengeEventGiveUpView::GiveUpAction.Subscribe([this] { calls.push_back("give up"); });
        fightOn = BattleUiView::ContinueFight.Subscribe([this] { calls.push_back("continue"); });
        h.Step();
    }
    void TearDown() override {
        ResetStatics();
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        AnyDataChangeListener::EnterGameBefore = false;
        AssetBundleManager::ResetStaticFields();
    }
    // A test that brings the real gem confirmation puts its template itself.
    virtual bool RealConfirmation() const { return false; }
    static void ResetStatics() {
        ChallengeEventGiveUpView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        PveReviveConsumeGemCommand::ResetStaticFields();
    }
    void Hold(int64_t gems) {
        player =
            UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"level", 5}, {"channel_gem", {{"free", gems}}}}.dump());
        UserDataUpdateManager::UserDataInstance = player;
    }
    // Opens the page at the battle's current revive count.
    ChallengeEventGiveUpView* Open() {
        ui.Manager().ShowUi(ChallengeEventGiveUpView::Name);
        h.RunUntil([&] { return IsOpen(ChallengeEventGiveUpView::Name); }, 30);
        h.StepFrames(2);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(ChallengeEventGiveUpView::Name);
        return node ? node->GetComponent<ChallengeEventGiveUpView>() : nullptr;
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    static std::string Path(const std::string& control) {
        return std::string("UiCanvas/Popup/") + ChallengeEventGiveUpView::Name + "/" + control;
    }
    // The battle commands applied after the set-up.
    static std::vector<std::string> Applied() {
        std::vector<std::string> applied =
            AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandStrings();
        if (!applied.empty()) applied.erase(applied.begin());
        return applied;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    std::shared_ptr<UserData> player;
    std::vector<std::string> calls;
    Event<>::Subscription giveUp;
    Event<>::Subscription fightOn;
};

}  // namespace giveuptest
