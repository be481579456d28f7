// The promotion pop-up opened by name over the pool page's fixture: its pool's item placed inside it with the
// featured hero, the title picture for the game language, the go and close buttons, and a pool without
// preview heroes closing it at once.

#include <gtest/gtest.h>

#include <string>

#include "features/summon/SummonAdPopupView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "net/PlayerPrefsUtil.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/forcepopup/ForcePopupTypes.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using namespace summon_test;

// Serves both as the content key the item template is stored under and as the popup_prefab of the
// pool rows, so the two have to stay equal for an item to be placed.
constexpr const char* kItem = "Summon/SummonAdPopup/Items/TestItem";
constexpr const char* kPopup = SummonAdPopupView::Name;

class SummonAdPopupViewTest : public SummonShowViewFixture {
protected:
    void SetUp() override {
        SummonShowViewFixture::SetUp();
        h.Content().Put(SummonAdPopupView::Path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") +
                                                                           SummonAdPopupView::Path + ".json"));
        const Json button = Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}});
        // A ref with a # names a child node and the component wanted on it; one without names the
        // node alone, as Info does. Renaming a child therefore means changing its ref too.
        // CloseBtn is a list, which is why the tests click CloseBtn[0].
        const Json item{
            {"format", "template/1"},
            {"root",
             {{"name", "AdItem"},
              {"components", Json::array({Json{{"type", "SummonAdPopupItem"},
                                               {"fields",
                                                {{"HeroName", {{"ref", "HeroName#engine::Text"}}},
                                                 {"AdNameImage", {{"ref", "AdNameImage#engine::Image"}}},
                                                 {"GoBtn", {{"ref", "GoBtn#engine::Button"}}},
                                                 {"CloseBtn", Json::array({Json{{"ref", "CloseBtn#engine::Button"}}})},
                                                 {"ShowBaseFloatViewButton", {{"ref", "ShowInfo#engine::Button"}}},
                                                 {"HideBaseFloatViewButton", {{"ref", "HideInfo#engine::Button"}}},
                                                 {"NodeBaseInfoView", {{"ref", "Info"}}}}}}})},
              {"children",
               Json::array(
                   {Json{{"name", "HeroName"}, {"components", Json::array({Json{{"type", "engine::Text"}}})}},
                    Json{{"name", "AdNameImage"}, {"components", Json::array({Json{{"type", "engine::Image"}}})}},
                    Json{{"name", "GoBtn"}, {"components", button}}, Json{{"name", "CloseBtn"}, {"components", button}},
                    Json{{"name", "ShowInfo"}, {"components", button}},
                    Json{{"name", "HideInfo"}, {"components", button}}, Json{{"name", "Info"}}})}}}};
        h.Content().Put(kItem, item.dump());
        h.Content().Put("title_here", "sprite");
        // Stored although no test expects to see it: if this picture were absent, the adother test
        // could pass for lack of content instead of for the language mismatch.
        h.Content().Put("title_other", "sprite");
    }
    void TearDown() override {
        SummonAdPopupItem::ResetStaticFields();
        SummonShowViewFixture::TearDown();
    }
    void MoreRows() override {
        SummonShowViewFixture::MoreRows();
        const std::string here = std::to_string(I18NLoadingItem::SystemLanguage());
        // Builds pools that differ only in id, preview heroes and title. With "here" the row gets
        // the picture title_here under the current language number; with "other" it gets
        // title_other under 98765, which the adother test relies on not being the current
        // language.
        auto pool = [&](const char* id, Json heroes, const std::string& language) {
            Json row = PoolRow(id, Costs(kItemThenGems));
            Json look = Look(id, "");
            look["summon_display_setting"]["preview_heroes"] = std::move(heroes);
            row["scheduled_summon_display_setting"] = Json::array({look});
            row["popup_prefab"] = kItem;
            row["popup_name"] =
                Json::array({Json{{"image", "title_" + language}, {"language", language == "here" ? here : "98765"}}});
            row["in_summon_list"] = 0;
            design.data.Add("Summon", row);
        };
        pool("ad", Json::array({"hr"}), "here");
        pool("adother", Json::array({"hr"}), "other");
        pool("adnone", Json::array(), "here");
        // Promoted once, from the open list; the queue ranks the summon kind first.
        Json promo = PoolRow("promo", Costs(kItemThenGems));
        Json look = Look("promo", "");
        look["summon_display_setting"]["preview_heroes"] = Json::array({"hr"});
        promo["scheduled_summon_display_setting"] = Json::array({look});
        promo["popup_prefab"] = kItem;
        // The queue test relies on this limit: after one showing the stored count is 1 and the
        // next pass opens nothing. The popup_cd of 0 leaves that to the count alone.
        promo["popup_times"] = 1;
        promo["popup_cd"] = 0;
        design.data.Add("Summon", promo);
        design.data.Setting.ForcedPopupSetting.insert_or_assign(static_cast<int32_t>(GdsEnumForcedPopupType::Summon),
                                                                1);
    }

    // Null can mean that the view is not open, that it holds no item, or that the item lacks the
    // component, so tests that care also check IsOpen. Pool ids are passed as std::string, since a
    // bare literal would put a const char* into the std::any.
    SummonAdPopupItem* OpenPopup(const std::any& param) {
        ui->Manager().ShowUi(kPopup, param);
        Step(4);
        SummonAdPopupView* view = Screen<SummonAdPopupView>(kPopup);
        engine::Node* item = view ? view->Item() : nullptr;
        return item ? item->GetComponent<SummonAdPopupItem>() : nullptr;
    }
    // The click goes in as input on the button's node instead of calling a handler, and the steps
    // after it let the result show before the next expectation.
    void Click(const engine::Ref<engine::Button>& button) {
        h.Engine().GetInput().InjectClick(button->GetNode());
        Step(3);
    }
};

TEST_F(SummonAdPopupViewTest, TheGoButtonOpensThePoolPageAndClosesThePopup) {
    SummonAdPopupItem* item = OpenPopup(std::string("ad"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->HeroId(), "hr");
    EXPECT_EQ(TextOf(item->HeroName), "Red Archer");
    EXPECT_EQ(item->AdNameImage->sprite.address, "title_here");
    Click(item->GoBtn);
    EXPECT_TRUE(IsOpen(SummonShowView::Name));
    EXPECT_FALSE(IsOpen(kPopup));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->ModelView().SummonId, "ad");
}

TEST_F(SummonAdPopupViewTest, WithoutATitleForTheLanguageTheTemplatePictureStays) {
    SummonAdPopupItem* item = OpenPopup(std::string("adother"));
    ASSERT_NE(item, nullptr);
    // The template's image names no sprite, so an address found here could only have come from the
    // row's title list.
    EXPECT_EQ(item->AdNameImage->sprite.address, "");
    Click(item->CloseBtn[0]);
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_FALSE(IsOpen(SummonShowView::Name));
}

TEST_F(SummonAdPopupViewTest, APoolWithoutPreviewHeroesClosesThePopupAndOtherParametersAreIgnored) {
    OpenPopup(std::string("adnone"));
    EXPECT_FALSE(IsOpen(kPopup));

    // An int in the std::any is no pool id, so nothing is placed. Both halves of this test end
    // without an item, and IsOpen tells them apart: closed for adnone, open here.
    EXPECT_EQ(OpenPopup(7), nullptr);
    EXPECT_TRUE(IsOpen(kPopup)) << "open, with nothing placed";
}

TEST_F(SummonAdPopupViewTest, TheDetailPanelFoldsAndUnfoldsWithItsHideButton) {
    SummonAdPopupItem* item = OpenPopup(std::string("ad"));
    ASSERT_NE(item, nullptr);
    engine::Node* info = item->NodeBaseInfoView.Get();
    ASSERT_NE(info, nullptr);
    Click(item->HideBaseFloatViewButton);
    // The 0.05 on top of FoldTime lets the fold finish, so the scale is compared with its end
    // value and not with one on the way.
    Seconds(SummonAdPopupItem::FoldTime + 0.05);
    EXPECT_FLOAT_EQ(info->Rect().localScale.x, 0.0f);
    EXPECT_FALSE(Shown(item->HideBaseFloatViewButton));
    Click(item->ShowBaseFloatViewButton);
    Seconds(SummonAdPopupItem::FoldTime + 0.05);
    EXPECT_FLOAT_EQ(info->Rect().localScale.x, 1.0f);
    EXPECT_TRUE(Shown(item->HideBaseFloatViewButton));
}

// The forced pop-up pass after a scene change into the city, on the harness's device clock and stored settings.
class SummonPromotionQueueTest : public SummonAdPopupViewTest {
protected:
    void SetUp() override {
        SummonAdPopupViewTest::SetUp();
        RegisterForcePopupTypes();
        // The scene state and the entered-game flag are set before the manager exists, so its
        // first Step already finds them.
        SceneController::CurrentSceneState = SceneEnum::City;
        AnyDataChangeListener::EnterGameBefore = true;
        manager = h.Engine().ActiveScene()->CreateRoot("ForcePopUps")->AddComponent<ForcePopUpManager>();
        Step();
    }
    // What SetUp changed is static and would carry over into the next test, so it is put back
    // before the base fixture goes.
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        SceneController::ResetStaticFields();
        AnyDataChangeListener::EnterGameBefore = false;
        SummonAdPopupViewTest::TearDown();
    }
    // A scene change into the city and the pass that follows it.
    void EnterCity() {
        // The event is raised by hand, so no scene has to load. The wait then runs half a second
        // past the manager's own delay, which gives the pass time to open something.
        SceneController::AfterSceneChangeEvent.Invoke();
        Seconds(ForcePopUpManager::DetectDelaySeconds + 0.5);
    }
    ForcePopUpManager* manager = nullptr;
};

TEST_F(SummonPromotionQueueTest, TheQueueOpensThePromotionOfAnOpenPoolItsTimesOnly) {
    Player();
    EnterCity();
    SummonAdPopupView* view = Screen<SummonAdPopupView>(kPopup);
    ASSERT_NE(view, nullptr) << "the queue opened the promotion";
    EXPECT_EQ(view->ModelView().Id(), "promo");
    ASSERT_NE(view->Item(), nullptr);
    SummonAdPopupItem* item = view->Item()->GetComponent<SummonAdPopupItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->HeroId(), "hr");
    // The count is kept per pool: the key is a fixed prefix followed by the pool id, here promo,
    // and one showing has brought it to 1.
    EXPECT_EQ(ForcePopupMarks::GetInt(PlayerPrefsUtil::GetRealKey("SummonPoolPopUpTimespromo")), 1);
    EXPECT_EQ(ForcePopupMarks::GetText(PlayerPrefsUtil::GetRealKey("StashSummonPool")), "promo")
        << "only the pool that asks for promotion is stashed";
    // The pop-up has to be closed before the second pass; left open, it would make the last
    // expectation fail even if that pass opened nothing.
    Click(item->CloseBtn[0]);
    EXPECT_FALSE(IsOpen(kPopup));

    // Promoted its one time: the next pass, while the pool stays open, shows nothing.
    EnterCity();
    EXPECT_FALSE(IsOpen(kPopup));
}

}  // namespace
