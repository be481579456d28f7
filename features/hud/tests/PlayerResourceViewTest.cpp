// The resource bar's counters on the engine harness: the amount in the language's short form and the fill
// against the storage, redrawn on resource and building changes only, the arrival pulse of one widget, the
// top-up button and the resource tip.

#include "features/hud/PlayerResourceView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowChangingNumberText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace player_resource_view_test {

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// Three counters share one player: food with a fill bar, iron, and gem. The food amount and cap
// are chosen so that the short form and the fill are both exact to check, and iron and gem stay
// below a thousand. The static user data and hooks outlive a test, so SetUp fills them and
// TearDown clears them again.
class PlayerResourceViewTest : public ::testing::Test {
protected:
    // The order matters. Static state is cleared and component types are registered first, then
    // the sprites and templates go into the content store, then the ViewHelper is created, and the
    // three widgets come last, when the language and the player's data are in place for them to
    // read.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        PlayerResourceView::RegisterType();
        InstallViewHelperHooks();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        ui.AddScreenTemplate("MallView");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        // The player's language counts in thousands.
        GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(
            Json{{"default_language", "10"}, {"language_list", {{"10", {{"separator", "thousand"}}}}}});
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 10);
        I18N::Dictionary()["attr_iron"] = "Iron";
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };

        // Food is 1234 of 5000, which gives a fill of 0.2468. The gem purses hold 990 and 9,
        // together 999, one short of where the thousand form would begin, so a purse left out or
        // counted twice shows in the text.
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "update_time": 100, "food": 1234, "iron": 50, "channel_gem": {"free": 990, "google": 9}})");
        user->MaxFood = 5000;
        user->MaxIron = 100;
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 100;

        food = Widget("Food", PlayerResourceEnum::Food, true, 300);
        iron = Widget("Iron", PlayerResourceEnum::Iron, false, 0);
        gem = Widget("Gem", PlayerResourceEnum::Gem, false, -300);
        h.StepFrames(2);
    }
    // The sound hook captures this fixture by pointer, so it must be emptied before the fixture is
    // destroyed. The player and language pointers are static as well and would otherwise carry
    // over into the next test.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsManager::GdsLanguage.reset();
        I18N::ResetStaticFields();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        AssetBundleManager::ResetStaticFields();
    }

    // A counter with its number, animator ("Play"), top button and tip target; the food one has a fill bar.
    PlayerResourceView* Widget(const std::string& name, PlayerResourceEnum resource, bool bar, float y) {
        engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild(name);
        node->Rect().anchoredPosition = {0, y};
        node->Rect().sizeDelta = {400, 100};
        // The node stays inactive until its number, bar, animator and button are all wired, and is
        // activated as the last step. Activated earlier, the view could be enabled while its
        // references are still empty.
        node->SetActive(false);
        node->AddComponent<engine::Image>();
        node->AddComponent<FloatTarget>();
        auto* view = node->AddComponent<PlayerResourceView>();
        view->ResourceEnum = resource;
        engine::Node* number = node->CreateChild("Number");
        number->Rect().anchoredPosition = {-150, 0};
        number->Rect().sizeDelta = {60, 40};
        auto* counter = number->AddComponent<ShowChangingNumberText>();
        counter->NumberText = number->AddComponent<engine::Text>();
        view->NumberText = counter;
        // Without a bar the view's ProgressSlider stays unset, as for iron and gem, so their fill
        // can be read only from the model.
        if (bar) {
            engine::Node* fill = node->CreateChild("Bar");
            fill->Rect().anchoredPosition = {-150, -40};
            fill->Rect().sizeDelta = {60, 10};
            auto* progress = fill->AddComponent<ShowChangingProgress>();
            progress->Slider0 = fill->AddComponent<engine::Slider>();
            view->ProgressSlider = progress;
        }
        auto* animator = node->AddComponent<engine::Animator>();
        // The parameter has to be declared on the controller by hand because no animator asset is
        // loaded here. Its name and integer type must match what Play() reads back.
        engine::AnimatorParameterData play;
        play.name = "Play";
        play.type = engine::AnimatorParameterType::Int;
        animator->controller.parameters.push_back(play);
        view->Animator = animator;
        engine::Node* top = node->CreateChild("Top");
        // The button sits toward the right edge of the 400 wide widget, away from its middle, so a
        // tap on the widget and a tap on the button reach different controls.
        top->Rect().anchoredPosition = {160, 0};
        top->Rect().sizeDelta = {60, 60};
        top->AddComponent<engine::Image>();
        view->TopButton = top->AddComponent<engine::Button>();
        node->SetActive(true);
        return view;
    }
    static std::string TextOf(PlayerResourceView* view) { return view->NumberText->NumberText->text; }
    // Valid for the food widget only, since the other two have no ProgressSlider to follow.
    static float FillOf(PlayerResourceView* view) { return view->ProgressSlider->Slider0->Value(); }
    static int Play(PlayerResourceView* view) { return view->Animator->GetInteger("Play"); }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    std::shared_ptr<UserData> user;
    PlayerResourceView* food = nullptr;
    PlayerResourceView* iron = nullptr;
    PlayerResourceView* gem = nullptr;
    Texts sounds;
};

TEST_F(PlayerResourceViewTest, AmountsShowInTheShortFormWithTheFillAgainstTheStorage) {
    EXPECT_EQ(TextOf(food), "1.23K");
    EXPECT_FLOAT_EQ(food->ModelView().Progress, 0.2468f);
    EXPECT_FLOAT_EQ(FillOf(food), 0.2468f);
    EXPECT_EQ(TextOf(iron), "50");
    EXPECT_EQ(TextOf(gem), "999") << "both gem purses";
    EXPECT_LT(gem->ModelView().Progress, 1e-6f);

    // A storage without capacity gives an empty bar, not a division by zero.
    user->MaxFood = 0;
    // Writing MaxFood does not tell the view anything. The building change is what makes it read
    // the new capacity.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::BuildingChange, CommandChangeInfo());
    h.StepFrames(2);
    EXPECT_EQ(food->ModelView().Progress, 0.0f);
}

TEST_F(PlayerResourceViewTest, OnlyResourceAndBuildingChangesRedrawTheCounter) {
    // The two kinds that must be ignored come first, so the fill is still the 0.2468 from SetUp
    // while they are checked.
    struct Case {
        UserDataChangeTypeEnum kind;
        bool redrawn;
    };
    const Case cases[] = {{UserDataChangeTypeEnum::ItemChange, false},
                          {UserDataChangeTypeEnum::HeroChange, false},
                          {UserDataChangeTypeEnum::BuildingChange, true},
                          {UserDataChangeTypeEnum::ResourceChange, true}};
    // The cap grows in every pass, also in those that must not redraw, so a wrong redraw would
    // change the fill. It runs through 10000, 15000, 20000 and 25000: the building change expects
    // 1234 / 20000 = 0.0617 and the resource change 1234 / 25000 = 0.04936.
    int32_t cap = 5000;
    for (const Case& c : cases) {
        const float before = food->ModelView().Progress;
        cap += 5000;  // a building raised the cap; the amount did not change
        user->MaxFood = cap;
        AnyDataChangeListener::AnyDataChangeEvent.Invoke(c.kind, CommandChangeInfo());
        h.StepFrames(2);
        if (c.redrawn)
            EXPECT_FLOAT_EQ(food->ModelView().Progress, 1234.0f / cap) << static_cast<int>(c.kind);
        else
            EXPECT_EQ(food->ModelView().Progress, before) << static_cast<int>(c.kind);
    }
}

// The steps add up to 0.25, 0.35 and 0.45 seconds after the notice. They lie on either side of the
// start at 0.3 and the end at 0.4, so small frame rounding does not decide the result.
TEST_F(PlayerResourceViewTest, AnArrivalPulsesOnlyItsOwnWidgetAfterAShortWait) {
    CollectFlyAnimationManager::PlayerResourceEvent.Invoke(PlayerResourceEnum::Iron);
    h.StepSeconds(0.25);
    EXPECT_EQ(Play(iron), 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(Play(iron), 1) << "at 0.3 s";
    EXPECT_EQ(Play(food), 0);
    EXPECT_EQ(Play(gem), 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(Play(iron), 0) << "at 0.4 s";

    // A disabled widget no longer hears the notice.
    iron->GetNode()->SetActive(false);
    CollectFlyAnimationManager::PlayerResourceEvent.Invoke(PlayerResourceEnum::Iron);
    // The widget is enabled again at once and then stepped to 0.35 seconds, the middle of the time
    // in which a heard notice would hold Play at 1. A zero there means that the notice was missed,
    // not that the pulse is already over.
    iron->GetNode()->SetActive(true);
    h.StepSeconds(0.35);
    EXPECT_EQ(Play(iron), 0);
}

TEST_F(PlayerResourceViewTest, ATapShowsTheResourceTipAndTheTopButtonOpensTheTopUpPage) {
    h.Tap("UiCanvas/Base/Iron");
    h.StepFrames(2);
    engine::Node* tip = UiLayer::GetUiNode("ResourceFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, "Iron");
    tip->SetActive(false);

    // The food widget's button opens the top-up page, not a food page.
    h.Tap("UiCanvas/Base/Food/Top");
    h.StepFrames(2);
    // The list has collected sounds since SetUp, so a single entry also shows that the earlier tap
    // for the tip did not play one through this hook.
    EXPECT_EQ(sounds, Texts{"NormalButtonClick"});
    testsupport::TestScreen* mall = ui.Screen("MallView");
    ASSERT_TRUE(mall);
    auto param = UiViewParam::ParamAs<MallViewIps>(mall->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->MallPage, MallPage::Charge);
}

// The model is called directly, without a change event or a frame in between, so the exception
// reaches the test. The player's data is ready from SetUp, so the refresh gets as far as choosing
// the amount.
TEST_F(PlayerResourceViewTest, AResourceTheBarDoesNotShowIsAnArgumentError) {
    food->ModelView().SetResourceEnum(PlayerResourceEnum::GveEnergy);
    EXPECT_THROW(food->ModelView().UpdateInternalDataIfUserDataReady(), ArgumentOutOfRangeException);
}

}  // namespace

}  // namespace player_resource_view_test
