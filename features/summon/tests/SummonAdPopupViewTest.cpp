// The promotion pop-up opened by name over the pool page's fixture: its pool's item placed inside it with the
// featured hero, the title picture for the game language, the go and close buttons, and a pool without
// preview heroes closing it at once.

#include <gtest/gtest.h>

#include <string>

#include "features/summon/SummonAdPopupView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

using namespace summon_test;

constexpr const char* kItem = "Summon/SummonAdPopup/Items/TestItem";
constexpr const char* kPopup = SummonAdPopupView::Name;

class SummonAdPopupViewTest : public SummonShowViewFixture {
protected:
    void SetUp() override {
        SummonShowViewFixture::SetUp();
        h.Content().Put(SummonAdPopupView::Path,
                        testsupport::ReadTestFile(std::string("content/sample/catalogue/") + SummonAdPopupView::Path +
                                                  ".json"));
        const Json button = Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}});
        const Json item{
            {"format", "template/1"},
            {"root",
             {{"name", "AdItem"},
              {"components",
               Json::array({Json{{"type", "SummonAdPopupItem"},
                                 {"fields",
                                  {{"HeroName", {{"ref", "HeroName#engine::Text"}}},
                                   {"AdNameImage", {{"ref", "AdNameImage#engine::Image"}}},
                                   {"GoBtn", {{"ref", "GoBtn#engine::Button"}}},
                                   {"CloseBtn", Json::array({Json{{"ref", "CloseBtn#engine::Button"}}})}}}}})},
              {"children", Json::array({Json{{"name", "HeroName"}, {"components", Json::array({Json{{"type", "engine::Text"}}})}},
                                        Json{{"name", "AdNameImage"},
                                             {"components", Json::array({Json{{"type", "engine::Image"}}})}},
                                        Json{{"name", "GoBtn"}, {"components", button}},
                                        Json{{"name", "CloseBtn"}, {"components", button}}})}}}};
        h.Content().Put(kItem, item.dump());
        h.Content().Put("title_here", "sprite");
        h.Content().Put("title_other", "sprite");
    }
    void TearDown() override {
        SummonAdPopupItem::ResetStaticFields();
        SummonShowViewFixture::TearDown();
    }
    void MoreRows() override {
        SummonShowViewFixture::MoreRows();
        const std::string here = std::to_string(I18NLoadingItem::SystemLanguage());
        auto pool = [&](const char* id, Json heroes, const std::string& language) {
            Json row = PoolRow(id, Costs(kItemThenGems));
            Json look = Look(id, "");
            look["summon_display_setting"]["preview_heroes"] = std::move(heroes);
            row["scheduled_summon_display_setting"] = Json::array({look});
            row["popup_prefab"] = kItem;
            row["popup_name"] = Json::array({Json{{"image", "title_" + language}, {"language", language == "here" ? here : "98765"}}});
            row["in_summon_list"] = 0;
            design.data.Add("Summon", row);
        };
        pool("ad", Json::array({"hr"}), "here");
        pool("adother", Json::array({"hr"}), "other");
        pool("adnone", Json::array(), "here");
    }

    SummonAdPopupItem* OpenPopup(const std::any& param) {
        ui->Manager().ShowUi(kPopup, param);
        Step(4);
        SummonAdPopupView* view = Screen<SummonAdPopupView>(kPopup);
        engine::Node* item = view ? view->Item() : nullptr;
        return item ? item->GetComponent<SummonAdPopupItem>() : nullptr;
    }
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
    EXPECT_EQ(item->AdNameImage->sprite.address, "");
    Click(item->CloseBtn[0]);
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_FALSE(IsOpen(SummonShowView::Name));
}

TEST_F(SummonAdPopupViewTest, APoolWithoutPreviewHeroesClosesThePopupAndOtherParametersAreIgnored) {
    OpenPopup(std::string("adnone"));
    EXPECT_FALSE(IsOpen(kPopup));

    EXPECT_EQ(OpenPopup(7), nullptr);
    EXPECT_TRUE(IsOpen(kPopup)) << "open, with nothing placed";
}

}  // namespace
