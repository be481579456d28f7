// The co-op hero revival screen on the engine harness: its sample template at the registered address with the
// sample hero card it loads, the player's heroes and revivals from his record, the revival answered by the
// loopback game server over the websocket transport, cards and buttons tapped as a person would.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/coop/ResurrectionHeroView.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "features/heroes/roster/RosterRegistration.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/GameServer.h"
#include "testsupport/HeroCardTemplate.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace alliance_screens_test {
namespace resurrection_hero_view_test {

namespace {

using CardIds = std::vector<std::string>;
constexpr const char* kReviveView = "Normal/ResurrectionHeroView/";

Json ReviveHeroJson(const std::string& id, const std::string& baseId, bool used) {
    Json hero{{"id", id},         {"base_id", baseId}, {"level", 3}, {"ascension_level", 1},
              {"skill_level", 1}, {"grow_star", 50}};
    if (used) hero["gve_used"] = {{"0", true}};
    return hero;
}

class ResurrectionHeroViewTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterGveMapTypes();
        RegisterWarCoopBossRoutes();
        RegisterHeroCards();
        RegisterHeroRoster();
        data.Add("GVE", coop_rows::Mode("g1", "0", Json::array()));
        data.Add("GVE", coop_rows::Mode("g9", "7", Json::array()));
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        for (const char* id : {"h1", "h2", "h3", "h4"})
            data.Add("Hero", testsupport::PlayerDesignData::HeroRow(id, 5, "0"));
        testsupport::AddHeroCardArt(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* address : {"GVE/Templates/ResurrectionHeroView", ResurrectionHeroView::ItemCardPath})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        for (const char* name : {"HeroDetailPage", "EditTeamPage"}) ui->AddScreenTemplate(name);
        testsupport::LoadLanguage(
            {"ui_gve_revive_none=None to revive\nui_gve_idle_none=None ready\n"
             "ui_gve_hero_revived=Revived!\nhero_level_n=Lv.{0}"});
        HeroCompareUtils::ResurrectionHeroViewColor = HeroFilterColorType::All;
    }
    void TearDown() override {
        HeroCardView::ResetStaticFields();
        HeroOrTroopSortPanel::ResetStaticFields();
        HeroCompareUtils::ResetStaticFields();
        ModelViewRespondListener::ResetStaticFields();
        ScreensFixture::TearDown();
    }

    // The player with the heroes (used in the normal co-op or not) and the revivals left.
    void SignIn(const std::vector<std::pair<std::string, bool>>& heroes, int32_t revivals) {
        Json dict = Json::object();
        for (const auto& [id, used] : heroes) dict[id] = ReviveHeroJson(id, "h" + id.substr(1), used);
        Start(Json{{"heroes", dict}, {"normal_gve_hero_active_times", revivals}});
        user->NormalGveTeamId = "team_g1";
    }
    ResurrectionHeroView* View() { return Screen<ResurrectionHeroView>(UiLayerEnum::Normal, "ResurrectionHeroView"); }
    void OpenView() {
        ui->Manager().ShowUi("ResurrectionHeroView", std::string("g1"));
        // The card template loads on a later frame, then the grid is filled.
        ASSERT_TRUE(h.RunUntil([&] {
            return View() && View()->GetNode()->ActiveInHierarchy() && View()->HeroLoopGrid.Get() &&
                   !View()->HeroLoopGrid->itemTemplates.empty();
        }));
        h.StepFrames(3);
    }
    // The ids the grid shows, in order.
    CardIds Cards() {
        CardIds ids;
        engine::LoopGridView* grid = View() ? View()->HeroLoopGrid.Get() : nullptr;
        if (!grid) return ids;
        std::vector<std::pair<int, HeroCardView*>> shown;
        for (const auto& [index, cell] : grid->ShownItems())
            if (cell.Get() && cell->ActiveSelf())
                if (auto* card = cell->GetComponent<HeroCardView>()) shown.emplace_back(index, card);
        std::sort(shown.begin(), shown.end());
        for (const auto& [index, card] : shown) ids.push_back(card->Id());
        return ids;
    }
    void TapCard(const std::string& id) {
        for (const auto& [index, cell] : View()->HeroLoopGrid->ShownItems())
            if (auto* card = cell.Get() ? cell->GetComponent<HeroCardView>() : nullptr; card && card->Id() == id) {
                h.TapAt(engine::RectTransformUtility::ScreenCentre(*cell.Get()));
                h.StepFrames(2);
                return;
            }
        ADD_FAILURE() << "no card " << id;
    }
    bool ConfirmOn() { return Clickable(kReviveView + std::string("NotActivePanel/Confirm")); }
};

// Opened on the used heroes: selecting needs 1 to the revivals left for the confirmation; a revival sends the
// selection, clears it, and its answer toasts and rebuilds the list and the count.
TEST_F(ResurrectionHeroViewTest, TheUsedPageRevivesBetweenOneAndTheRevivalsLeft) {
    SignIn({{"i1", true}, {"i2", true}, {"i3", true}, {"i4", false}}, 2);
    server->Reply("resurrect_gve_hero", Json::object());
    OpenView();
    EXPECT_TRUE(Active(kReviveView + std::string("NotActivePanel")));
    EXPECT_FALSE(Active(kReviveView + std::string("ActivePanel")));
    CardIds used = Cards();
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (CardIds{"i1", "i2", "i3"}));
    EXPECT_EQ(TextAt(kReviveView + std::string("NotActivePanel/Left")), "2");
    EXPECT_FALSE(ConfirmOn()) << "nothing selected";
    TapCard("i1");
    EXPECT_TRUE(ConfirmOn());
    TapCard("i2");
    EXPECT_TRUE(ConfirmOn());
    TapCard("i3");
    EXPECT_FALSE(ConfirmOn()) << "three selected, two revivals left";
    TapCard("i3");
    EXPECT_TRUE(ConfirmOn());
    Tap(kReviveView + std::string("NotActivePanel/Confirm"));
    EXPECT_TRUE(View()->SelectedIds().empty());
    SettleAll();
    const Trace sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().substr(0, 18), "resurrect_gve_hero");
    EXPECT_NE(sent.front().find(R"(["i1","i2"])"), std::string::npos) << sent.front();
    EXPECT_EQ(tips, (std::vector<std::string>{"Revived!"}));
    EXPECT_EQ(Cards(), (CardIds{"i3"}));
    EXPECT_EQ(TextAt(kReviveView + std::string("NotActivePanel/Left")), "0");
}

// With no revival left heroes can be picked but never revived.
TEST_F(ResurrectionHeroViewTest, WithoutRevivalsTheConfirmationNeverOpens) {
    SignIn({{"i1", true}, {"i2", true}}, 0);
    OpenView();
    TapCard("i1");
    EXPECT_EQ(View()->SelectedIds().size(), 1u);
    EXPECT_FALSE(ConfirmOn());
    TapCard("i2");
    EXPECT_FALSE(ConfirmOn());
}

// The empty pages say so; the free page's cards open the hero's details and its button the co-op team editor.
TEST_F(ResurrectionHeroViewTest, TheFreePageOpensDetailsAndTheTeamEditorAndEmptyPagesSaySo) {
    SignIn({{"i4", false}}, 1);
    OpenView();
    EXPECT_EQ(TextAt(kReviveView + std::string("NoHero")), "None to revive");
    Tap(kReviveView + std::string("Tabs/Active"));
    h.StepFrames(2);
    EXPECT_TRUE(Active(kReviveView + std::string("ActivePanel")));
    EXPECT_FALSE(Clickable(kReviveView + std::string("Tabs/Active")));
    EXPECT_EQ(Cards(), (CardIds{"i4"}));
    EXPECT_EQ(TextAt(kReviveView + std::string("NoHero")), "");
    EXPECT_TRUE(Clickable(kReviveView + std::string("ActivePanel/EditTeam")));
    TapCard("i4");
    EXPECT_TRUE(Open("HeroDetailPage"));
    EXPECT_TRUE(View()->SelectedIds().empty()) << "a free hero is not selected";
    ui->Manager().PopUi("HeroDetailPage", UiLayerEnum::Normal);
    h.StepFrames(2);
    Tap(kReviveView + std::string("ActivePanel/EditTeam"));
    ASSERT_TRUE(Open("EditTeamPage"));
    const auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::GveTeam);
    EXPECT_EQ(param->TeamId, "team_g1");

    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);
    SignIn({{"i1", true}}, 1);
    OpenView();
    Tap(kReviveView + std::string("Tabs/Active"));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(kReviveView + std::string("NoHero")), "None ready");
    EXPECT_FALSE(Clickable(kReviveView + std::string("ActivePanel/EditTeam")));
}

// A free hero spent while the list stood (eaten by a level-up opened from a detail page here) opens no details:
// its tap rebuilds the list from what the player holds.
TEST_F(ResurrectionHeroViewTest, AFreeHeroSpentMeanwhileOpensNoDetailsAndLeavesTheList) {
    SignIn({{"i3", false}, {"i4", false}}, 1);
    OpenView();
    Tap(kReviveView + std::string("Tabs/Active"));
    h.StepFrames(2);
    ASSERT_EQ(Cards().size(), 2u);
    user->HeroDictionary->erase("i4");
    TapCard("i4");
    EXPECT_FALSE(Open("HeroDetailPage"));
    EXPECT_EQ(Cards(), (CardIds{"i3"}));
    TapCard("i3");
    EXPECT_TRUE(Open("HeroDetailPage")) << "a held hero still opens its details";
}

// A sort method chosen on the screen is saved and loaded the next time; choosing the same one again redraws
// nothing (the selection stays), another one redraws (the selection goes).
TEST_F(ResurrectionHeroViewTest, TheSortMethodIsRememberedAndTheSameChoiceChangesNothing) {
    SignIn({{"i1", true}, {"i2", true}}, 2);
    OpenView();
    EXPECT_EQ(View()->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Power) << "nothing saved yet";
    TapCard("i1");
    Tap(kReviveView + std::string("Sort"));
    ASSERT_TRUE(Active(kReviveView + std::string("SortPanel")));
    Tap(kReviveView + std::string("SortPanel/Star"));
    h.StepFrames(2);
    EXPECT_EQ(View()->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Star);
    EXPECT_TRUE(View()->SelectedIds().empty()) << "the list was rebuilt";
    TapCard("i1");
    Tap(kReviveView + std::string("Sort"));
    Tap(kReviveView + std::string("SortPanel/Star"));
    h.StepFrames(2);
    EXPECT_EQ(View()->SelectedIds().size(), 1u) << "the same method changes nothing";
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);
    OpenView();
    EXPECT_EQ(View()->ModelView().SortMethodEnum, HeroOrTroopSortMethod::Star);
}

// A co-op of a kind other than normal or activity has no team: the model view refuses it.
TEST_F(ResurrectionHeroViewTest, AnUnknownCoopKindIsAnOutOfRangeArgument) {
    SignIn({{"i1", true}}, 1);
    ResurrectionHeroModelView model;
    EXPECT_THROW(model.SetData("g9"), std::out_of_range);
    model.SetData("g1");
    EXPECT_EQ(model.TeamId, "team_g1");
    EXPECT_EQ(model.Page, ResurrectionHeroPage::NotActive);
}

}  // namespace

}  // namespace resurrection_hero_view_test

}  // namespace alliance_screens_test
