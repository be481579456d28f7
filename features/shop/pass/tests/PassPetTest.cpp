// The pass pet in the city on the engine harness: a camera that hits colliders, the pet with its clickable
// bubble and body, its countdown and sprite renderers; taps go through the scene's click event, and the pass's
// end reaches the pet through the pass-change route.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/pass/PassDailyAwardsCollectPosition.h"
#include "features/shop/pass/tests/PassFixture.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/boot/StartupHooks.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/SkeletonLoadItem.h"

namespace {

using namespace pass_test;
using Pet = PassDailyAwardsCollectPosition;

class PassPetTest : public PassFixture {
protected:
    // Connect, the common mask and the response routes come on top of the pass data. The routes
    // matter because one test lets the end of a pass reach the pet through them, without raising
    // the refresh by hand.
    void SetUp() override {
        PassFixture::SetUp();
        Connect();
        UseCommonMask();
        ListenForResponses(&RegisterPassRespondRoutes);
        ui->AddScreenTemplate(WharfViewIps::ViewName);
        // The sprites only have to exist as content; the tests compare the addresses the renderers
        // end up with, not pictures.
        for (const char* sprite : {Pet::CloudsSprite, Pet::AwardsSprite, Pet::CountdownBgSprite})
            h.Content().Put(sprite, "sprite");
        StartupHooks::DataLogUtilityCustomEventDataLog = [this](const std::string& name,
                                                                const std::optional<std::string>& value) {
            events.push_back(name + " " + value.value_or("-"));
        };
    }
    // The analytics hook is static and captures this, so it is cleared before the fixture goes.
    // The base fixture is torn down last.
    void TearDown() override {
        StartupHooks::DataLogUtilityCustomEventDataLog = nullptr;
        Clickable::ResetStaticFields();
        PassFixture::TearDown();
    }

    engine::Node* Add(engine::Node* parent, const std::string& name, float x = 0, float y = 0) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().SetLocalPosition({x, y, 0});
        return node;
    }
    template <class T>
    T* With(engine::Node* node) {
        return node->AddComponent<T>();
    }
    // A collider two units wide and high makes the node hittable for the physics raycaster. With
    // centres at 2 and -2 the bubble covers 1 to 3 and the body -3 to -1, so a tap on one can't
    // hit the other.
    engine::Node* Clicky(engine::Node* parent, const std::string& name, float y) {
        engine::Node* node = Add(parent, name, 0, y);
        With<engine::BoxCollider2D>(node)->size = {2, 2};
        With<Clickable>(node);
        return node;
    }
    // The city's camera and the pet of "gold": the bubble above the body.
    void Build() {
        engine::Scene* scene = h.Engine().ActiveScene();
        engine::Node* cameraNode = scene->CreateRoot("Camera");
        // Set back along z, so that the pet's nodes at z 0 lie in front of the camera.
        cameraNode->Rect().SetLocalPosition({0, 0, -10});
        camera = With<engine::Camera>(cameraNode);
        With<engine::Physics2DRaycaster>(cameraNode);

        petNode = scene->CreateRoot("PassPet");
        // The pet is kept inactive while its fields are wired, and switched on only at the end of
        // Build, so its first enabling already finds the pass id and all the references set.
        petNode->SetActive(false);
        root = Add(petNode, "Root");
        bubble = Clicky(root, "Bubble", 2);
        body = Clicky(root, "Body", -2);
        engine::Node* time = Add(root, "Time");
        With<engine::Text>(time);
        pet = With<Pet>(petNode);
        pet->PassId = "gold";
        pet->Root = root;
        pet->ShowTimeText = With<ShowTimeText>(time);
        pet->PetSkeleton = With<SkeletonLoadItem>(Add(body, "Figure"));
        pet->CollectClickObj = bubble->GetComponent<Clickable>();
        pet->BodyClickObj = body->GetComponent<Clickable>();
        pet->CloudsSpriteRenderer = With<engine::SpriteRenderer>(Add(bubble, "Cloud"));
        pet->AwardsSpriteRenderer = With<engine::SpriteRenderer>(Add(bubble, "Award"));
        pet->ShowTimePanelBg = With<engine::SpriteRenderer>(Add(root, "TimeBg"));
        pet->GemIcon = With<engine::SpriteRenderer>(Add(root, "Gem"));
        petNode->SetActive(true);
        h.StepFrames(3);
    }
    void TapWorld(engine::Node* node) {
        // The local position stands in for the world position. That holds only while the pet and
        // its Root stay at the origin, and for direct children of Root such as the bubble and the
        // body.
        const engine::Vector3 at = camera->WorldToScreenPoint(node->Rect().LocalPosition());
        h.TapAt({at.x, at.y});
        h.StepFrames(3);
    }
    static std::string SpriteOf(const engine::Ref<engine::SpriteRenderer>& renderer) {
        return renderer.Get() ? renderer->sprite.address : "<none>";
    }
    // Null unless the hub is on screen, so a parameter left over from an earlier opening doesn't
    // count.
    std::shared_ptr<WharfViewIps> HubParam() {
        testsupport::TestScreen* hub = ui->Screen(WharfViewIps::ViewName);
        return hub && Shown(hub->GetNode()) ? UiViewParam::ParamAs<WharfViewIps>(hub->LastParam) : nullptr;
    }

    engine::Camera* camera = nullptr;
    // Filled by Build and owned by the scene; null before it.
    engine::Node* petNode = nullptr;
    engine::Node* root = nullptr;
    engine::Node* bubble = nullptr;
    engine::Node* body = nullptr;
    Pet* pet = nullptr;
    std::vector<std::string> events;  // the custom analytics entries, "<name> <value>"
};

}  // namespace

TEST_F(PassPetTest, ThePetStandsOnlyWhileItsPassRunsAndHidesOnThePassChangeAfterItsEnd) {
    // The player has to exist before Build, since the pet is enabled there and shows itself
    // according to its pass.
    Hold(Json::object(), B + 10);
    Build();
    EXPECT_FALSE(Shown(root)) << "never bought";

    // Hold puts a new player in place, so the pet must look its pass up anew at the refresh and
    // can't keep the record it saw before.
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 2 * Day}}}}, B + 10);
    ViewRespondListener::PassRefreshAction.Invoke();
    h.StepFrames(2);
    EXPECT_TRUE(Shown(root));
    EXPECT_EQ(pet->PetSkeleton->SkeletonPath, "City/Pets/gold");

    SetNow(B + 2 * Day);
    // The refresh isn't raised by hand this time: CheckPass notices the end at exactly B + 2 days
    // and the registered routes carry the change to the pet.
    user->CheckPass(B + 2 * Day);
    h.StepFrames(2);
    EXPECT_FALSE(Pass("gold").IsActive);
    EXPECT_FALSE(Shown(root)) << "the pass-change refresh after the end";
}

TEST_F(PassPetTest, TheBubbleShowsWhileTheRewardIsReadyElseTheCountdownAtWhoseEndTheBubbleShows) {
    // Nothing has been collected since B, so five seconds before the interval's end the reward is
    // still ready and the countdown stays hidden.
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + Day - 5);
    Build();
    EXPECT_TRUE(Shown(bubble));
    EXPECT_FALSE(Shown(pet->ShowTimeText->GetNode()));
    EXPECT_FALSE(Shown(pet->ShowTimePanelBg->GetNode()));
    EXPECT_FALSE(Shown(pet->GemIcon->GetNode()));
    EXPECT_EQ(SpriteOf(pet->CloudsSpriteRenderer), "BuildingUI/Sprites/BuildingMenu/BubbleDragon");
    EXPECT_EQ(SpriteOf(pet->AwardsSpriteRenderer), "Common/Sprites/CommonIconAttr/AttrGem");

    // Collected in this interval: five seconds to the next reward.
    Pass("gold").SetCollectTime(B + Day - 5);
    ViewRespondListener::PassRefreshAction.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(Shown(bubble));
    EXPECT_TRUE(Shown(pet->ShowTimeText->GetNode()));
    EXPECT_TRUE(Shown(pet->GemIcon->GetNode()));
    EXPECT_EQ(SpriteOf(pet->ShowTimePanelBg), "BuildingUI/Sprites/BuildingMenu/VIPCountdownBg");
    EXPECT_EQ(SpriteOf(pet->GemIcon), "Common/Sprites/CommonIconAttr/AttrGem");

    // After four seconds one second is left and the bubble must still be hidden; two more pass B +
    // Day, and the ended countdown refreshes the pet by itself.
    PassSecondsByFrames(4);
    EXPECT_FALSE(Shown(bubble));
    PassSecondsByFrames(2);
    h.StepFrames(2);
    EXPECT_TRUE(Shown(bubble)) << "the countdown's end refreshes";
    EXPECT_FALSE(Shown(pet->ShowTimeText->GetNode()));
    EXPECT_TRUE(server.Requests().empty()) << "without any command";
}

TEST_F(PassPetTest, TapsOnTheBubbleCollectAndOnTheBodyLeadToThePassTabUnlessTheInterfaceIsOverThePet) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + 10);
    Build();

    // A full-screen interface element over the pet takes the taps.
    engine::Node* cover = ui->Layer(UiLayerEnum::Popup)->CreateChild("Cover");
    // Anchors at the corners with a size delta of 0 stretch the cover over its whole layer, and
    // the image makes it a target for taps.
    cover->Rect().anchorMin = {0, 0};
    cover->Rect().anchorMax = {1, 1};
    cover->Rect().sizeDelta = {0, 0};
    cover->AddComponent<engine::Image>();
    h.StepFrames(1);
    TapWorld(bubble);
    TapWorld(body);
    // Blocked taps leave no trace at all: no request, no hub and no analytics entry.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(HubParam(), nullptr);
    EXPECT_TRUE(events.empty());
    cover->SetActive(false);
    h.StepFrames(1);

    TapWorld(body);
    ASSERT_NE(HubParam(), nullptr);
    EXPECT_EQ(HubParam()->WharfItemType, WharfItemType::Pass);
    EXPECT_EQ(events, (std::vector<std::string>{"city_pass_pet_click gold"}));
    EXPECT_TRUE(server.Requests().empty());
    // The hub is closed again, so that no interface element stands over the pet when the bubble is
    // tapped.
    ui->Screen(WharfViewIps::ViewName)->CloseMethod();
    h.StepFrames(2);

    // With the reply held back the request stays open, so the mask can be seen while it is up.
    server.AddFault({GameServer::FaultKind::Hold, 1, "collect_pass_reward"});
    TapWorld(bubble);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(mask->ActiveSelf()) << "behind the common mask";
    EXPECT_EQ(LastRequest("collect_pass_reward")->parameters["pass_id"], "gold");
    EXPECT_EQ(events.size(), 1u) << "the bubble is not the body";
}
