// The player avatar over design rows and loaded templates, the item counter, the tap effect under injected
// touches, the parallax camera, and the jade exchange pop-up driven by taps, typing and held arrows on the
// engine harness; the exchange goes through the command pipeline to a recording request method.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/ui/RepeatButton.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/ClickEffect.h"
#include "ui/widgets/ItemIconNumberView.h"
#include "ui/widgets/JadeExchangeResourceView.h"
#include "ui/widgets/ParallaxCamera.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- Player avatar.

struct SmallWidgetTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    PlayerAvatarUi* avatar = nullptr;

    void SetUp() override {
        // The manager keeps static state that outlives a test, so it is reset here and again in
        // TearDown.
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {PlayerAvatarUi::UnknownPlayerSprite, PlayerAvatarUi::TransparentSprite,
                                   "Icons/Knight", "Icons/Gold", "Icons/Star", "Icons/Flame"})
            h.Content().Put(sprite, "sprite");
        h.Content().Put("Avatars/FlameFrame", Animated("FlameFrame"));
        h.Content().Put("Avatars/FlamePin", Animated("FlamePin"));
        // The number is the part the row serves: 0 the avatar, 1 the frame, 2 the pin, in the
        // order the ids stand in a text such as "knight-gold-star".
        Row("knight", 0, "Icons/Knight", "");
        Row("gold", 1, "Icons/Gold", "");
        Row("star", 2, "Icons/Star", "");
        // Has both a still path and a template, so the tests can tell which of the two was
        // preferred.
        Row("flame", 1, "Icons/Flame", "Avatars/FlameFrame");
        Row("flamepin", 2, "Icons/Flame", "Avatars/FlamePin");
        Row("blank", 0, "", "");
        data.Load();

        engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("Avatar");
        avatar = node->AddComponent<PlayerAvatarUi>();
        avatar->PlayerAvatarIconImage = node->CreateChild("Icon")->AddComponent<engine::Image>();
        avatar->PlayerAvatarFrameImage = node->CreateChild("Frame")->AddComponent<engine::Image>();
        avatar->PlayerAvatarPinImage = node->CreateChild("Pin")->AddComponent<engine::Image>();
        avatar->PlayerLevelText = node->CreateChild("Level")->AddComponent<engine::Text>();
        // The holders are separate from the images: a still picture goes into the image, an
        // animated template is instantiated under the holder.
        avatar->PlayerAvatarIcon = node->CreateChild("IconHolder");
        avatar->PlayerAvatarFrame = node->CreateChild("FrameHolder");
        avatar->PlayerAvatarPin = node->CreateChild("PinHolder");
        avatar->AvatarMask = node->CreateChild("Mask");
        h.Step();
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // An animated part, placed away from the origin and scaled by its template.
    static std::string Animated(const std::string& name) {
        // Neither the position nor the scale is a default, so a test can tell a kept placement
        // (scale 2) from a reset one (scale 1, position 0).
        Json root = {{"name", name},
                     {"rect", {{"anchoredPosition", {12, -7}}, {"sizeDelta", {80, 80}}, {"localScale", {2, 2, 1}}}}};
        return Json{{"format", "template/1"}, {"root", root}}.dump();
    }
    void Row(const std::string& id, int32_t type, const std::string& path, const std::string& animated) {
        Json row = testsupport::PlayerDesignData::AvatarRow(id, type, 0);
        row["path"] = path;
        if (!animated.empty()) row["prefab"] = animated;
        data.Add("PlayerAvatar", row);
    }
    void Show(const std::string& text, int32_t level) {
        avatar->SetPlayerAvatarData(text, level);
        // Sprites and templates arrive on later frames, so the parts are read after a few have
        // passed.
        h.StepFrames(3);
    }
    std::string Sprite(const engine::Ref<engine::Image>& image) { return image->sprite.address; }
    bool Visible(const engine::Ref<engine::Image>& image) { return image->GetNode()->ActiveSelf(); }
    std::string Level() { return avatar->PlayerLevelText->text; }
};

// Drives two texts through the same widget: the first has an animated frame between a still avatar
// and a still pin, the second a still frame and an animated pin, so the frame goes from template
// to picture and the pin the other way.
TEST_F(SmallWidgetTest, EachPartShowsItsStillPictureOrItsAnimatedTemplate) {
    Show("knight-flame-star", 12);
    EXPECT_TRUE(Visible(avatar->PlayerAvatarIconImage));
    EXPECT_TRUE(avatar->AvatarMask->ActiveSelf()) << "a still avatar uses the mask";
    EXPECT_FALSE(avatar->PlayerAvatarIcon->ActiveSelf());
    EXPECT_EQ(Sprite(avatar->PlayerAvatarIconImage), "Icons/Knight");
    EXPECT_FALSE(Visible(avatar->PlayerAvatarFrameImage));
    EXPECT_TRUE(avatar->PlayerAvatarFrame->ActiveSelf());
    ASSERT_NE(avatar->FrameInstance(), nullptr);
    EXPECT_EQ(avatar->FrameInstance()->Parent(), avatar->PlayerAvatarFrame.Get());
    EXPECT_EQ(avatar->FrameInstance()->Rect().localScale.x, 2) << "the frame keeps its template's placement";
    EXPECT_TRUE(Visible(avatar->PlayerAvatarPinImage));
    EXPECT_FALSE(avatar->PlayerAvatarPin->ActiveSelf());
    EXPECT_EQ(Sprite(avatar->PlayerAvatarPinImage), "Icons/Star");
    EXPECT_EQ(Level(), "12");

    // Level 0 is shown, a negative level keeps the text; a new text replaces the animated frame.
    Show("knight-gold-flamepin", 0);
    EXPECT_EQ(Level(), "0");
    // The flame instance has to be gone from both the widget's own record and the holder, or it
    // would stay on screen along with the still gold frame.
    EXPECT_EQ(avatar->FrameInstance(), nullptr);
    EXPECT_EQ(avatar->PlayerAvatarFrame->ChildCount(), 0u);
    EXPECT_TRUE(Visible(avatar->PlayerAvatarFrameImage));
    EXPECT_EQ(Sprite(avatar->PlayerAvatarFrameImage), "Icons/Gold");
    ASSERT_NE(avatar->PinInstance(), nullptr);
    EXPECT_EQ(avatar->PinInstance()->Rect().localScale.x, 1) << "the pin is placed at the holder's origin";
    EXPECT_EQ(avatar->PinInstance()->Rect().anchoredPosition.x, 0);
    Show("knight-gold-star", -1);
    EXPECT_EQ(Level(), "0");
}

// Covers four ways a part can lack a picture: an empty text, an id without a row, a row without a
// path and a text with fewer than three ids. The parts fall back one by one, so
// "ghost-nowhere-star" still shows its star pin.
TEST_F(SmallWidgetTest, MissingIdsAndEmptyTextsFallBackToTheDefaultPictures) {
    struct Case {
        const char* text;
        const char* avatar;
        const char* frame;
        const char* pin;
        const char* level;
    };
    const Case cases[] = {
        {"", PlayerAvatarUi::UnknownPlayerSprite, PlayerAvatarUi::TransparentSprite, PlayerAvatarUi::TransparentSprite,
         "?"},
        {"ghost-nowhere-star", PlayerAvatarUi::UnknownPlayerSprite, PlayerAvatarUi::TransparentSprite, "Icons/Star",
         "5"},
        {"blank-gold-star", PlayerAvatarUi::UnknownPlayerSprite, "Icons/Gold", "Icons/Star", "5"},
        {"knight", "Icons/Knight", PlayerAvatarUi::TransparentSprite, PlayerAvatarUi::TransparentSprite, "5"},
    };
    for (const Case& c : cases) {
        // Starts from three real pictures, so a part that was merely left alone would keep
        // Icons/Knight, Icons/Gold or Icons/Star and fail where a default is expected.
        Show("knight-gold-star", 3);
        Show(c.text, 5);
        EXPECT_EQ(Sprite(avatar->PlayerAvatarIconImage), c.avatar) << c.text;
        EXPECT_EQ(Sprite(avatar->PlayerAvatarFrameImage), c.frame) << c.text;
        EXPECT_EQ(Sprite(avatar->PlayerAvatarPinImage), c.pin) << c.text;
        EXPECT_EQ(Level(), c.level) << c.text;
    }
}

TEST_F(SmallWidgetTest, OnlyTheLaterOfTwoOverlappingLoadsIsPlaced) {
    // The flame frame now takes three frames to load, so it is still on its way when the second
    // call asks for gold; six frames leave time for it to arrive late.
    h.SetLatency("Avatars/FlameFrame", 3);
    avatar->SetPlayerAvatarData("knight-flame-star", 1);
    avatar->SetPlayerAvatarData("knight-gold-star", 1);
    h.StepFrames(6);
    EXPECT_EQ(avatar->PlayerAvatarFrame->ChildCount(), 0u) << "the stale frame never joins its holder";
    EXPECT_EQ(Sprite(avatar->PlayerAvatarFrameImage), "Icons/Gold");

    // The same text twice: a check that compared only addresses could accept two arrivals and
    // leave two children, so the count must be exactly 1.
    avatar->SetPlayerAvatarData("knight-flame-star", 1);
    avatar->SetPlayerAvatarData("knight-flame-star", 1);
    h.StepFrames(6);
    EXPECT_EQ(avatar->PlayerAvatarFrame->ChildCount(), 1u);
}

// ---- Item counter.

TEST_F(SmallWidgetTest, TheItemCounterShowsTheCountOwnedAndFollowsItemChangesWhileActive) {
    Json axe = testsupport::ItemRow("axe");
    axe["icon_path"] = "Icons/Axe";
    h.Content().Put("Icons/Axe", "sprite");
    data.Add("Item", axe);
    // Loaded a second time because the item row was added after the load in SetUp.
    data.Load();
    auto user = UserData::GetUserDataFromJson(
        R"({"id": "p", "update_time": 100, "items": {"axe": {"id": "axe", "num": 3}}})");
    UserDataUpdateManager::UserDataInstance = user;
    engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("Counter");
    auto* counter = node->AddComponent<ItemIconNumberView>();
    counter->IconImage = node->CreateChild("Icon")->AddComponent<engine::Image>();
    counter->HasNumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
    auto count = [&] { return counter->HasNumberText->text; };

    counter->SetData("axe");
    h.StepFrames(2);
    EXPECT_EQ(Sprite(counter->IconImage), "Icons/Axe");
    EXPECT_EQ(count(), "3");

    const CommandChangeInfo change;
    (*user->ItemDictionary)["axe"]->itemNum = 7;
    // The stored count is already 7 here, so the text staying at 3 shows that a hero change causes
    // no refresh.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, change);
    EXPECT_EQ(count(), "3") << "other kinds are ignored";
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ItemChange, change);
    EXPECT_EQ(count(), "7");

    node->SetActive(false);
    (*user->ItemDictionary)["axe"]->itemNum = 1;
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ItemChange, change);
    EXPECT_EQ(count(), "7") << "hidden, it does not follow";
    // Hiding removes the handler rather than muting it; a count of 0 also means nothing else is
    // subscribed at this point.
    EXPECT_EQ(AnyDataChangeListener::AnyDataChangeEvent.Count(), 0u);
    // The change to 1 was announced while the counter was not listening, so activation itself has
    // to reread the count.
    node->SetActive(true);
    EXPECT_EQ(count(), "1") << "shown again, it shows the count of now";

    counter->SetData("unknown_item");
    h.StepFrames(2);
    EXPECT_EQ(Sprite(counter->IconImage), "") << "an id without a row has no icon";
    EXPECT_EQ(count(), "0");
    UserDataUpdateManager::UserDataInstance.reset();
}

// ---- Tap effect.

TEST_F(SmallWidgetTest, AShortTapPlaysAPooledEffectForThreeQuartersOfASecondWhenTheSettingIsOn) {
    // The template must be in the content before the loading event is raised, because that event
    // is what starts the load.
    h.Content().Put(ClickEffect::Path, Animated("EffectClick"));
    engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("TapFx");
    auto* effect = node->AddComponent<ClickEffect>();
    EXPECT_EQ(ClickEffect::Instance, effect);
    h.Step();
    EXPECT_FALSE(effect->EffectLoaded()) << "nothing before the loading steps complete";
    LoadingItemBase::AllCompleteEvent.Invoke();
    ASSERT_TRUE(h.RunUntil([&] { return effect->EffectLoaded(); }, 30));

    struct Case {
        const char* what;
        float apart;
        bool setting, entered, plays;
    };
    // The first two cases put the limit above 25 pixels and no higher than 30; the last two use 10
    // pixels, well within it, so that the setting or the game state alone prevents the effect.
    const Case cases[] = {
        {"25 pixels apart", 25, true, true, true},
        {"30 pixels apart", 30, true, true, false},
        {"the setting off", 10, false, true, false},
        {"before the game is entered", 10, true, false, false},
    };
    auto& input = h.Engine().GetInput();
    for (const Case& c : cases) {
        auto user = UserData::GetUserDataFromJson(std::string(R"({"id": "p", "update_time": 100, "setting": {"click_effect": )") +
                                                  (c.setting ? "true" : "false") + "}}");
        UserDataUpdateManager::UserDataInstance = user;
        AnyDataChangeListener::EnterGameBefore = c.entered;
        input.InjectTouchDown({400, 300}, 0);
        h.Step();
        input.InjectTouchUp({400 + c.apart, 300}, 0);
        h.Step();
        // A playing effect is a child of this node and goes to the pool afterwards, so the count
        // tells whether this tap played one.
        ASSERT_EQ(node->ChildCount(), c.plays ? 1u : 0u) << c.what;
        if (!c.plays) continue;
        engine::NodeRef played = node->Child(0);
        EXPECT_TRUE(played->ActiveInHierarchy()) << c.what;
        // The template has scale 2, so 1 means the effect is reset when it is placed.
        EXPECT_EQ(played->Rect().localScale.x, 1) << c.what;
        engine::Canvas* canvas = ui.Layer(UiLayerEnum::Base)->Parent()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Projects the effect's world position back to the screen with the canvas camera; in the
        // first case the release at 400 + 25 should give x = 425, not the 400 of the press.
        const engine::Vector2 shown =
            engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera.Get(), played->Rect().Position());
        EXPECT_NEAR(shown.x, 400 + c.apart, 0.5) << c.what << ": placed at the release point";
        EXPECT_NEAR(shown.y, 300, 0.5) << c.what;
        EXPECT_EQ(played->Rect().LocalPosition().z, 0) << c.what;
        // Waiting 0.7 and then 0.1 more brackets the 0.75 seconds: the effect is still here at 0.7
        // and pooled at 0.8.
        h.StepSeconds(0.7);
        EXPECT_EQ(played->Parent(), node) << c.what << ": still playing";
        h.StepSeconds(0.1);
        EXPECT_EQ(played->Parent(), h.Engine().Pool().Container()) << c.what << ": back in the pool";
        EXPECT_FALSE(played->ActiveSelf()) << c.what;

        // The next tap reuses the pooled instance.
        input.InjectTouchDown({200, 200}, 0);
        h.Step();
        input.InjectTouchUp({200, 200}, 0);
        h.Step();
        ASSERT_EQ(node->ChildCount(), 1u) << c.what;
        EXPECT_EQ(node->Child(0), played.Get()) << c.what;
        h.StepSeconds(0.8);
    }
    // These are static; left set, they would let later tests see an entered game, this player or
    // this effect.
    AnyDataChangeListener::EnterGameBefore = false;
    UserDataUpdateManager::UserDataInstance.reset();
    ClickEffect::ResetStaticFields();
}

// ---- Parallax camera.

TEST_F(SmallWidgetTest, TheParallaxCameraMatchesTheOrthographicHeightAtItsStartingDistance) {
    engine::Node* scene = h.Engine().ActiveScene()->CreateRoot("Cameras");
    auto* main = scene->CreateChild("Main")->AddComponent<engine::Camera>();
    engine::Node* node = scene->CreateChild("Parallax");
    // Set before the component is added, because the starting distance is taken then. Only depth
    // counts: z = -10 gives 10, whereas the full distance from the origin would be sqrt(9 + 16 +
    // 100), about 11.2.
    node->Rect().SetPosition({3, 4, -10});
    auto* perspective = node->AddComponent<engine::Camera>();
    auto* parallax = node->AddComponent<ParallaxCamera>();
    parallax->MainCam = main;
    parallax->ParallaxCam = perspective;
    EXPECT_FLOAT_EQ(parallax->StartDistance(), 10.0f);

    struct Case {
        float size, fov;
    };
    // 2 * atan(size / 10) in degrees.
    const Case cases[] = {{10.0f, 90.0f}, {5.0f, 53.130102f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        main->orthographicSize = c.size;
        engine::TouchInputController::CameraPositionOrSizeChanged.Invoke();
        EXPECT_NEAR(perspective->fieldOfView, c.fov, 1e-3) << c.size;
    }
    // Now 40 away: a distance measured anew would give 2 * atan(10 / 40), about 28.1 degrees,
    // instead of 90.
    node->Rect().SetPosition({0, 0, -40});
    main->orthographicSize = 10.0f;
    engine::TouchInputController::CameraPositionOrSizeChanged.Invoke();
    EXPECT_NEAR(perspective->fieldOfView, 90.0f, 1e-3) << "the distance is the one taken at creation";

    node->SetActive(false);
    main->orthographicSize = 5.0f;
    engine::TouchInputController::CameraPositionOrSizeChanged.Invoke();
    EXPECT_NEAR(perspective->fieldOfView, 90.0f, 1e-3) << "inactive, it does not follow";
}

// ---- Jade exchange pop-up.

// The exchange as the server protocol has it: the amount under "jade", refused locally below 1 (code 1300);
// accepted, it spends the free jade first and adds as many free gems.
class RecordingJadeCommand : public AbstractUserCommand {
public:
    RecordingJadeCommand(int64_t time, std::shared_ptr<::Data> data, int32_t jade)
        : AbstractUserCommand(time, std::move(data)), jade_(jade) {}
    std::optional<std::string> Name() const override { return std::string("jade_to_gem"); }
    nlohmann::ordered_json RequestData() const override { return {{"jade", jade_}}; }
    bool NeedStash() const override { return false; }
    // Checked on the client before anything is sent: 0 gives 1300 and no request, while 1 or more
    // gives 0 and the request goes out.
    int32_t GetResultCode() override { return jade_ < 1 ? 1300 : 0; }
    // Applies nothing to the player, so the jade owned stays what Own set, even after a confirmed
    // exchange.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    int32_t jade_;
};

// Opens the pop-up over a chosen amount of jade and replaces the outward ends with recorders:
// requests go to sent, notices to tips and refusal codes to refused. The hooks are static and
// capture this fixture, so TearDown has to remove them before it is destroyed.
struct JadeExchangeTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    std::vector<nlohmann::ordered_json> sent;
    std::vector<std::string> tips;
    std::vector<int32_t> refused;
    engine::Node* popup = nullptr;
    JadeExchangeResourceView* view = nullptr;

    void SetUp() override {
        // The prefix makes the translated text differ from its key, so a tip showing the bare key
        // would fail.
        I18N::Dictionary()["ui_exchange_success"] = "T:ui_exchange_success";
        UserDataUpdateManager::Time = 100;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        CommandCatalogue::AddIssued<RecordingJadeCommand, int32_t>("jade_to_gem", false);
        // Takes the place of the network: the body is kept and the response callback is dropped,
        // so no answer arrives and whatever the screen reports comes from the local check.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback) {
            sent.push_back(command->RequestData());
        };
        AbstractCommand::ExecuteFailEvent.Add(
            [this](AbstractCommand&, AbstractCommand::CommandExecuteEnum, int32_t code) { refused.push_back(code); });
        // The low flag becomes part of the text, so one comparison checks both the wording and the
        // flag.
        CommonNoticeTip::ShowNoticeTipAction.Add(
            [this](const std::string& text, bool low) { tips.push_back(text + (low ? " (low)" : "")); });
        ui.AddScreenTemplate("MallView");
        h.Step();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        CommonNoticeTip::ShowNoticeTipAction.Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
    }

    void Own(int32_t freeJade, int32_t paidJade) {
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(
            R"({"id": "p", "update_time": 100, "channel_jade": {"free": )" + std::to_string(freeJade) +
            R"(, "google": )" + std::to_string(paidJade) + "}}");
    }

    // The positions passed in keep the 100 by 60 rectangles apart, so a tap on one control cannot
    // land on another.
    engine::Node* Control(const std::string& name, std::pair<float, float> at, bool button = true) {
        engine::Node* node = popup->CreateChild(name);
        node->Rect().anchoredPosition = {at.first, at.second};
        node->Rect().sizeDelta = {100, 60};
        node->AddComponent<engine::Image>();
        if (button) node->AddComponent<engine::Button>();
        return node;
    }
    engine::Text* Label(const std::string& name, std::pair<float, float> at) {
        engine::Node* node = popup->CreateChild(name);
        node->Rect().anchoredPosition = {at.first, at.second};
        return node->AddComponent<engine::Text>();
    }

    // The pop-up as its template lays it out, opened with the proposal.
    void Open(const std::any& proposal) {
        popup = ui.Layer(UiLayerEnum::Popup)->CreateChild(JadeExchangeResourceView::Name);
        // Kept inactive while the references are filled in, so that the screen finds them when
        // activation enables it; SetData follows activation.
        popup->SetActive(false);
        view = popup->AddComponent<JadeExchangeResourceView>();
        view->ExchangeJadeNumberText = Label("Jade", {0, 300});
        view->ExchangeGemNumberText = Label("Gem", {0, 250});
        view->JadeHaveNumberText = Label("Have", {0, 200});
        engine::Node* input = Control("Input", {0, 100}, false);
        view->ExchangeInputField = input->AddComponent<engine::InputField>();
        engine::Node* reduce = Control("Reduce", {-300, 100});
        view->ReduceButton = reduce->GetComponent<engine::Button>();
        // The arrow carries two components: the repeat button reports presses and releases, the
        // plain one is what Enabled reads.
        view->ReduceRepeatButton = reduce->AddComponent<RepeatButton>();
        engine::Node* add = Control("Add", {300, 100});
        view->AddButton = add->GetComponent<engine::Button>();
        view->AddRepeatButton = add->AddComponent<RepeatButton>();
        view->ZeroingButton = Control("Zero", {-300, -100})->GetComponent<engine::Button>();
        view->AllButton = Control("All", {300, -100})->GetComponent<engine::Button>();
        view->ConfirmButton = Control("Confirm", {0, -300})->GetComponent<engine::Button>();
        view->GetJadeButton = Control("GetJade", {300, -300})->GetComponent<engine::Button>();
        popup->SetActive(true);
        view->SetData(proposal);
        h.Step();
    }
    // The scene path of a control, which the harness takes to tap, press or type; it depends on
    // Open naming the node after the screen.
    std::string Path(const std::string& control) {
        return std::string("UiCanvas/") + UiLayerName(UiLayerEnum::Popup) + "/" + JadeExchangeResourceView::Name +
               "/" + control;
    }
    bool Enabled(const std::string& control) {
        return popup->Find(control)->GetComponent<engine::Button>()->interactable;
    }
    std::string Shown(const std::string& label) { return popup->Find(label)->GetComponent<engine::Text>()->text; }
    std::string Typed() { return view->ExchangeInputField.Get()->GetText(); }
};

// The amount is the proposal limited to the range from 0 to the jade owned, and the buttons follow
// from it: reduce and confirm need more than 0, add needs less than the total. A proposal of 50
// with 20 + 10 owned gives 30, so add is off; with none owned, 0 is both ends and the three are
// off.
TEST_F(JadeExchangeTest, TheProposalIsKeptWithinTheJadeOwnedAndDrivesTheButtons) {
    struct Case {
        const char* what;
        int32_t freeJade, paidJade;
        std::any proposal;
        int32_t amount;
        bool reduce, add, confirm;
    };
    const Case cases[] = {
        {"50 proposed, 30 owned in two channels", 20, 10, std::any(int32_t{50}), 30, true, false, true},
        {"12 proposed, 30 owned", 30, 0, std::any(int32_t{12}), 12, true, true, true},
        {"a text proposal counts as 0", 30, 0, std::any(std::string("12")), 0, false, true, false},
        {"a negative proposal", 30, 0, std::any(int32_t{-4}), 0, false, true, false},
        {"none owned", 0, 0, std::any(int32_t{5}), 0, false, false, false},
    };
    for (const Case& c : cases) {
        Own(c.freeJade, c.paidJade);
        Open(c.proposal);
        EXPECT_EQ(view->ExchangeNumber(), c.amount) << c.what;
        EXPECT_EQ(Shown("Jade"), std::to_string(c.amount)) << c.what;
        EXPECT_EQ(Shown("Gem"), std::to_string(c.amount)) << c.what;
        EXPECT_EQ(Shown("Have"), std::to_string(c.freeJade + c.paidJade)) << c.what;
        EXPECT_EQ(Typed(), std::to_string(c.amount)) << c.what;
        EXPECT_EQ(Enabled("Reduce"), c.reduce) << c.what;
        EXPECT_EQ(Enabled("Add"), c.add) << c.what;
        EXPECT_EQ(Enabled("Confirm"), c.confirm) << c.what;
        // The next case opens a pop-up at the same path, so this one has to be gone before its
        // controls are looked up.
        h.Engine().Destroy(popup);
        h.Step();
    }
}

// The pop-up opens with a proposal of 10, which no case with jade expects, so the result must come
// from the tap or the typing. Out-of-range input is pulled to the nearer end: 45 with 30 owned
// gives 30, -5 gives 0, and a text that is no number counts as 0.
TEST_F(JadeExchangeTest, ZeroAllAndTypingSetTheAmountWithinZeroAndTheJadeOwned) {
    struct Case {
        const char* what;
        int32_t owned;
        const char* typed;  // null: tap the button instead
        const char* button;
        int32_t amount;
        bool confirm;
    };
    const Case cases[] = {
        {"all with none owned", 0, nullptr, "All", 0, false},
        {"all", 30, nullptr, "All", 30, true},
        {"zero", 30, nullptr, "Zero", 0, false},
        {"a number", 30, "17", nullptr, 17, true},
        {"not a number", 30, "abc", nullptr, 0, false},
        {"a negative number", 30, "-5", nullptr, 0, false},
        {"above the jade owned", 30, "45", nullptr, 30, true},
    };
    for (const Case& c : cases) {
        Own(c.owned, 0);
        Open(int32_t{10});
        if (c.typed) {
            // Cleared without an event, because a change reported here could already set the
            // amount to 0 and rewrite the field before the typing.
            view->ExchangeInputField.Get()->SetTextWithoutNotify("");  // the proposal selected and typed over
            h.TypeText(Path("Input"), c.typed);
        } else {
            h.Tap(Path(c.button));
        }
        h.Step();
        EXPECT_EQ(view->ExchangeNumber(), c.amount) << c.what;
        EXPECT_EQ(Typed(), std::to_string(c.amount)) << c.what << ": the field shows the amount kept";
        EXPECT_EQ(Enabled("Confirm"), c.confirm) << c.what;
        h.Engine().Destroy(popup);
        h.Step();
    }
}

// Follows one hold from 2 with 5 owned: unchanged right after the press, 3 after 0.12 seconds, 4
// after another 0.12, then 5, where the bound stops it although the press goes on for a second.
TEST_F(JadeExchangeTest, HoldingAnArrowStepsOncePerRepeatAndOnReleaseWithinTheBounds) {
    Own(5, 0);
    Open(int32_t{2});
    h.Press(Path("Add"));
    h.Step();
    EXPECT_EQ(view->ExchangeNumber(), 2) << "nothing before the first repeat";
    h.StepSeconds(0.12);
    EXPECT_EQ(view->ExchangeNumber(), 3);
    h.StepSeconds(0.12);
    EXPECT_EQ(view->ExchangeNumber(), 4);
    h.StepSeconds(1.0);
    EXPECT_EQ(view->ExchangeNumber(), 5) << "stops at the jade owned";
    EXPECT_FALSE(Enabled("Add"));
    h.Release(Path("Add"));
    h.Step();
    EXPECT_EQ(view->ExchangeNumber(), 5);

    // A short tap on the reduce arrow steps once, on release.
    h.Press(Path("Reduce"));
    h.Step();
    h.Release(Path("Reduce"));
    h.Step();
    EXPECT_EQ(view->ExchangeNumber(), 4);
    // Two seconds allow far more repeats than the four steps left, so the press runs into 0.
    h.Press(Path("Reduce"));
    h.StepSeconds(2.0);
    h.Release(Path("Reduce"));
    h.Step();
    EXPECT_EQ(view->ExchangeNumber(), 0) << "never below 0";
    EXPECT_FALSE(Enabled("Reduce"));
    EXPECT_FALSE(Enabled("Confirm"));
}

TEST_F(JadeExchangeTest, ConfirmSendsTheExchangeAndReportsSuccessOnlyWhenTheLocalCheckPasses) {
    Own(30, 0);
    Open(int32_t{12});
    h.Tap(Path("Confirm"));
    h.Step();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::ordered_json{{"jade", 12}}));
    // The tip is there although the request method never answers: success is reported once the
    // local check has passed.
    EXPECT_EQ(tips, std::vector<std::string>{"T:ui_exchange_success"});
    EXPECT_TRUE(refused.empty());

    // An amount of 0 cannot be confirmed by a tap; confirmed anyway, the refusal is not reported as success.
    sent.clear();
    tips.clear();
    h.Tap(Path("Zero"));
    h.Step();
    h.Tap(Path("Confirm"));
    h.Step();
    EXPECT_TRUE(sent.empty());
    // Calls the handler directly, past the disabled button, so the command's own check is what
    // refuses the 0 with code 1300.
    view->ConfirmClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(refused, std::vector<int32_t>{1300});
}

TEST_F(JadeExchangeTest, GetMoreJadeOpensTheMallOnItsPackagePage) {
    Own(3, 0);
    Open(int32_t{1});
    h.Tap(Path("GetJade"));
    // The mall opens over several frames, so the test waits for it on the stack before reading the
    // parameter it was opened with.
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("MallView"); }, 30));
    auto mall = UiViewParam::ParamAs<MallViewIps>(ui.Screen("MallView")->LastParam);
    ASSERT_TRUE(mall);
    EXPECT_EQ(mall->MallPage, MallPage::CyclePackage);
    EXPECT_TRUE(sent.empty());
}

// Checks removal in two ways: by handler counts on the events, then by firing clicks that would
// change something if still connected.
TEST_F(JadeExchangeTest, ClosingRemovesEveryHandlerTheScreenAdded) {
    Own(30, 0);
    Open(int32_t{5});
    popup->SetActive(false);
    auto* add = view->AddRepeatButton.Get();
    // No count can be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(add->Press.Count() + add->Release.Count() + view->ReduceRepeatButton.Get()->Press.Count(), 0u);
    EXPECT_EQ(view->ExchangeInputField.Get()->onValueChanged.Count(), 0u);
    // Invoked directly because the pop-up is inactive. With handlers left, confirm would send a
    // request for 5 and the all button would raise the amount to 30.
    view->ConfirmButton.Get()->onClick.Invoke();
    view->AllButton.Get()->onClick.Invoke();
    EXPECT_EQ(view->ExchangeNumber(), 5);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
