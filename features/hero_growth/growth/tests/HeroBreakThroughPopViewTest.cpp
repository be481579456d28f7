// The star growth notice opened by name as the forced pop-up queue does: the device mark it leaves at every
// drawing, which keeps the queue from showing it again, and its button to the hero list.

#include "features/hero_growth/growth/HeroBreakThroughPopView.h"

#include <gtest/gtest.h>

#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/params/HeroParams.h"

namespace growth_tests {
namespace {

class HeroBreakThroughPopViewTest : public GrowthScreenFixture {
protected:
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        ForcePopupMarks::Delete(HeroBreakThroughPopView::ShownKey);
        const Json button = Components({"engine::Image", "engine::Button"});
        h.Content().Put(std::string(ScreenRegistry::Find(HeroBreakThroughPopView::Name)->path),
                        TemplateOf(ScreenRoot("HeroBreakThroughPopView", {{"OpenBreakThrough", RefTo("Open#engine::Button")}},
                                              Json::array({Node("Open", button, Json::array(), 0, -300)}))));
        ui.AddScreenTemplate("HeroListPage");
    }
    void TearDown() override {
        ForcePopupMarks::Delete(HeroBreakThroughPopView::ShownKey);
        GrowthScreenFixture::TearDown();
    }
    bool Opened(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
};

TEST_F(HeroBreakThroughPopViewTest, DrawingMarksTheNoticeShownAndTheButtonOpensTheHeroList) {
    // The queue's pop-up kind opens this screen.
    EXPECT_STREQ(HeroBreakThroughPopInfo::ViewName, HeroBreakThroughPopView::Name);
    EXPECT_EQ(ScreenRegistry::Find(HeroBreakThroughPopView::Name)->layer, UiLayerEnum::Popup);
    ui.Manager().ShowUi(HeroBreakThroughPopView::Name, std::any());
    ASSERT_TRUE(h.RunUntil([&] { return Opened(HeroBreakThroughPopView::Name); }, 30));
    h.StepFrames(2);
    EXPECT_EQ(ForcePopupMarks::GetInt("BreakThroughPopup"), 1);

    h.Tap(std::string("UiCanvas/Popup/") + HeroBreakThroughPopView::Name + "/Open");
    h.StepFrames(3);
    EXPECT_FALSE(Opened(HeroBreakThroughPopView::Name));
    ASSERT_TRUE(Opened("HeroListPage"));
    const std::any& param = ui.Screen("HeroListPage")->LastParam;
    ASSERT_TRUE(std::any_cast<HeroListPageType>(&param));
    EXPECT_EQ(std::any_cast<HeroListPageType>(param), HeroListPageType::Hero);
}

}  // namespace
}  // namespace growth_tests
