/*
 * Builds a game environment around the hero screens and gives tests short calls to drive it. SetUp
 * clears the static state, registers the component types and commands, connects the loopback
 * network, and then builds the UI and its recorders. A test adds its rows to `data`, loads them,
 * signs in a player, puts a screen's template in place and opens the screen. Taps then go through
 * the harness, and requests are read back from the server. TearDown drops the objects before it
 * resets the statics they worked with.
 */
#include "features/heroes/tests/HeroScreenFixture.h"

#include <chrono>

#include "features/heroes/HeroesRegistration.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/NetCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace heroscreentest {

// `h` is declared before `server`, so the harness already exists when the server is built from it.
HeroScreenFixture::HeroScreenFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

void HeroScreenFixture::SetUp() {
    testsupport::LoopbackNetwork::ResetStatics();
    AssetBundleManager::ResetStaticFields();
    UserData::ResetStaticFields();
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterUiCardTypes();
    CommandCatalogue::Clear();
    RegisterNetCommands();
    RegisterHeroes();
    network.emplace(h, true);
    // A failed connection ends SetUp here. The test body is then skipped but TearDown still runs,
    // with `ui` still null.
    ASSERT_TRUE(network->Connect(server));
    ui = std::make_unique<testsupport::UiFixture>(h);
    InstallViewHelperHooks();
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    testsupport::PutFloatTipTemplates(h);
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    // The card art settings, with no addresses set.
    h.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
    if (engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask"))
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    RegisterHeroEquipmentRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    AnyDataChangeListener::EnterGameBefore = true;
    commands.Listen();
    // The handler captures the fixture, so TearDown has to drop the subscription while the fixture
    // is still alive.
    tipSubscription_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool) { tips.push_back(text); });
    // These rows are added but not loaded yet; a test can add its own before it calls LoadData.
    data.AddHeroBasics();
    data.AddHeroDisplayBasics();
}

void HeroScreenFixture::TearDown() {
    tipSubscription_.Reset();
    ui.reset();
    network.reset();
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
    CommonNoticeTip::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance = nullptr;
    CommandCatalogue::Clear();
    testsupport::LoopbackNetwork::ResetStatics();
    ConnectionSettings::ResetStaticFields();
    UserData::ResetStaticFields();
    I18N::ResetStaticFields();
    GdsAbstractFighter::ResetStaticFields();
    AssetBundleManager::ResetStaticFields();
}

void HeroScreenFixture::LoadData() {
    data.Load();
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
}

void HeroScreenFixture::SignIn(const Json& members) {
    Json player = {{"id", "p1"}, {"level", 10}, {"update_time", 1000}};
    // Members given by the test replace the defaults of the same name: {"level": 20} yields "p1"
    // at level 20, still with update_time 1000.
    player.update(members);
    user = UserData::GetUserDataFromJson(player.dump());
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::Time = 1000;
}

void HeroScreenFixture::PutScreen(const std::string& name, const std::string& templateText) {
    // The name must already be registered, because the entry found is dereferenced at once.
    h.Content().Put(std::string(ScreenRegistry::Find(name)->path), templateText);
}

void HeroScreenFixture::Open(const std::string& name, const std::any& param) {
    ui->Manager().ShowUi(name, param);
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(name); }, 20)) << name;
    h.StepFrames(3);
}

// Being on the stack is not enough: the screen's node must also exist and be active together with
// its parents.
bool HeroScreenFixture::IsOpen(const std::string& name) const {
    if (!ui->Manager().CheckUiExistInStack(name)) return false;
    engine::Node* node = UiLayer::GetUiNode(name);
    return node && node->ActiveInHierarchy();
}

engine::Node* HeroScreenFixture::Part(const std::string& screen, const std::string& path) {
    engine::Node* node = UiLayer::GetUiNode(screen);
    return node ? node->Find(path) : nullptr;
}

bool HeroScreenFixture::Shown(const std::string& screen, const std::string& path) {
    engine::Node* node = Part(screen, path);
    return node && node->ActiveInHierarchy();
}

std::string HeroScreenFixture::Text(const std::string& screen, const std::string& path) {
    engine::Node* node = Part(screen, path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // "(none)" tells a missing screen, part or text component from a text that is empty. A hidden
    // text is still read.
    return text ? text->text : "(none)";
}

void HeroScreenFixture::Tap(const std::string& screen, const std::string& path) {
    ++UserDataUpdateManager::Time;
    h.Tap("UiCanvas/Popup/" + screen + "/" + path);
    h.StepFrames(2);
}

void HeroScreenFixture::TapNode(engine::Node* node) {
    // Checked before the clock moves, so a null node changes nothing.
    ASSERT_TRUE(node);
    ++UserDataUpdateManager::Time;
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
    h.StepFrames(2);
}

void HeroScreenFixture::UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }

Texts HeroScreenFixture::Received() const {
    Texts names;
    for (const auto& request : server.Requests()) names.push_back(request.name);
    return names;
}

Json HeroScreenFixture::LastRequest() const {
    const auto requests = server.Requests();
    if (requests.empty()) return Json();
    // The result is the pair [name, parameters] of the newest request, or a null value when none
    // has arrived.
    return Json::array({requests.back().name, requests.back().parameters});
}

bool HeroScreenFixture::MaskShown() {
    engine::Component* mask = ui->Manager().CommonMaskTemplate.Get();
    // Reads the mask's own flag, whatever the state of its parents.
    return mask && mask->GetNode()->ActiveSelf();
}

}  // namespace heroscreentest
