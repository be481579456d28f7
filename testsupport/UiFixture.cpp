/*
 * Sets up a small UI world for a test: it clears the static state of the UI classes, registers the
 * test screen type, and builds the canvas, layer roots and manager in a new scene. A test first
 * puts a screen's template in a store, then opens the screen through the manager and finds it
 * under its layer root. Screen registry entries supply both the address and the layer, so each
 * name has to be registered there. The screens and their model views write their steps to one
 * shared log, mostly before calling the base class, so the log shows the order in which the
 * framework drives them.
 */
#include "testsupport/UiFixture.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace testsupport {

// One list shared by all screens and model views, which is what makes their relative order
// visible. A new fixture and the end of a fixture both empty it.
std::vector<std::string>& LifecycleRecorder::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> LifecycleRecorder::Take() { return std::exchange(Calls(), {}); }

void LifecycleRecorder::Record(const std::string& screen, const std::string& step) {
    Calls().push_back(screen + ":" + step);
}

void TestScreenModelView::Activate() {
    LifecycleRecorder::Record(Owner ? Owner->Name : "?", "ModelView.Activate closeListeners=" +
                                                             std::to_string(Owner ? Owner->CloseListenerCount() : 0));
    ModelViewBase::Activate();
}

void TestScreenModelView::Deactivate() {
    LifecycleRecorder::Record(Owner ? Owner->Name : "?", "ModelView.Deactivate");
    ModelViewBase::Deactivate();
}

void TestScreenModelView::UpdateInternalData() {
    LifecycleRecorder::Record(Owner ? Owner->Name : "?", "ModelView.UpdateInternalData");
}

void TestScreenModelView::ClearData() { LifecycleRecorder::Record(Owner ? Owner->Name : "?", "ModelView.ClearData"); }

// Looked up by Name on each call, so the answer is right only once the template's fields have been
// applied. An unregistered name gives an empty path here and the Dialog layer in ViewLayer.
std::string TestScreen::ViewPath() const {
    const ScreenEntry* entry = ScreenRegistry::Find(Name);
    return entry ? std::string(entry->path) : std::string();
}

UiLayerEnum TestScreen::ViewLayer() const {
    const ScreenEntry* entry = ScreenRegistry::Find(Name);
    return entry ? entry->layer : UiLayerEnum::Dialog;
}

// The flag only adds a log entry; the base close runs in both cases.
void TestScreen::CloseMethod() {
    if (CustomClose) LifecycleRecorder::Record(Name, "CustomClose");
    UiViewComponent::CloseMethod();
}

// A parameter that is not a TestScreenParam is still kept in LastParam, but it logs "none" and
// leaves the model view's text as it was.
void TestScreen::SetData(const std::any& param) {
    LastParam = param;
    auto record = UiViewParam::ParamAs<TestScreenParam>(param);
    LifecycleRecorder::Record(Name, "SetData " + (record ? record->Text : std::string("none")));
    if (record) ModelView().SetValue(ModelView().Text, record->Text);
}

// Adds up the listeners of all close buttons and skips references that point to nothing.
size_t TestScreen::CloseListenerCount() const {
    size_t n = 0;
    for (const auto& button : CloseButtons)
        if (button.Get()) n += button->onClick.ListenerCount();
    return n;
}

// The text is read from the model view, not from the parameter, so the entry shows whether
// SetData's value had arrived by the time of the refresh.
void TestScreen::Refresh() { LifecycleRecorder::Record(Name, "Refresh " + ModelView().Text); }
void TestScreen::BeforeBaseOnEnable() { LifecycleRecorder::Record(Name, "BeforeBaseOnEnable"); }
void TestScreen::AfterBaseOnEnable() { LifecycleRecorder::Record(Name, "AfterBaseOnEnable"); }
void TestScreen::BeforeBaseOnDisable() { LifecycleRecorder::Record(Name, "BeforeBaseOnDisable"); }
void TestScreen::AfterBaseOnDisable() { LifecycleRecorder::Record(Name, "AfterBaseOnDisable"); }

// The owner is set before the base call, so whatever the model view records from there on carries
// the screen's name instead of "?".
void TestScreen::OnCreate() {
    ModelView().Owner = this;
    LifecycleRecorder::Record(Name, "Create");
    UiViewComponent::OnCreate();
}

void TestScreen::OnDestroy() {
    LifecycleRecorder::Record(Name, "Destroy");
    UiViewComponent::OnDestroy();
}

namespace {

// The field names here have to match the keys that TemplateJson writes under "fields", since that
// is how a template's values reach the screen.
void RegisterTestScreen() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registry outlives a fixture, so a later fixture finds the type already registered and
    // must not add it again.
    if (registry.Find("TestScreen")) return;
    auto& type = registry.Register<TestScreen>("TestScreen");
    engine::AddInterface<IView>(type, "IView");
    engine::AddField(type, "Name", &TestScreen::Name);
    engine::AddField(type, "ForbiddenHidden", &TestScreen::ForbiddenHidden);
    engine::AddField(type, "KeepSceneCamera", &TestScreen::KeepSceneCamera);
    engine::AddField(type, "CustomClose", &TestScreen::CustomClose);
    engine::AddField(type, "CloseButtons", &TestScreen::CloseButtons);
}

// Runs at both ends of a fixture's life, so a test neither inherits static UI state nor leaves any
// behind. A UI class that gains static state of its own needs its reset added here.
void ResetUiStatics() {
    ModelViewBase::ResetStaticFields();
    UiManager::ResetStaticFields();
    UiLayer::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
    GameController::ResetStaticFields();
    SceneController::ResetStaticFields();
    StartupHooks::Clear();
    AssetBundleManager::ResetStaticFields();
    // The team card's template belongs to the engine that loaded it, which goes with the test.
    CommonTeamItem::ResetStaticFields();
    TutorialGuideHook::IsGuiding = nullptr;
    UserDataUpdateManager::DebugMenuIsOpen = false;
    // Comes last, so entries written during the resets above are dropped as well. A test has to
    // take its calls before the fixture goes.
    LifecycleRecorder::Calls().clear();
}

void Stretch(engine::Node* node) {
    node->Rect().anchorMin = {0, 0};
    node->Rect().anchorMax = {1, 1};
    node->Rect().sizeDelta = {0, 0};
}

}  // namespace

// The order matters: statics are cleared before anything new registers itself, the component types
// are known before a template can be loaded, and the layers and masks stand before the manager
// wakes.
UiFixture::UiFixture(EngineHarness& harness) : h_(harness) {
    ResetUiStatics();
    RegisterUiFrameworkTypes();
    RegisterTestScreen();
    h_.Engine().GetApplication().SetScreenSize(1080, 1920);
    engine::Scene* scene = h_.Engine().CreateScene("UI");
    h_.Engine().SetActiveScene("UI");

    canvas_ = scene->CreateRoot("UiCanvas");
    canvas_->AddComponent<engine::Canvas>();
    // The order of this list is the sibling order under the canvas, so Dialog lies above Base. The
    // root names come from UiLayerName, which ClosePath uses as well.
    for (UiLayerEnum layer :
         {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup, UiLayerEnum::Error, UiLayerEnum::Dialog}) {
        // The root is built outside the tree and joins the canvas only after its layer value is
        // set, so the layer component does not go live with a default value.
        auto root = std::make_unique<engine::Node>(UiLayerName(layer));
        Stretch(root.get());
        root->AddComponent<UiLayer>()->uiLayerEnum = layer;
        canvas_->AddChild(std::move(root));
    }
    waitingMask_ = canvas_->CreateChild("WaitingMask");
    waitingMask_->SetActive(false);
    engine::Node* commonMask = canvas_->CreateChild("CommonMask");
    commonMask->SetActive(false);

    // The manager is added to an inactive, detached node so that its waiting mask can be set
    // first. It wakes when the node has joined the scene and is switched on.
    auto managerNode = std::make_unique<engine::Node>("UiManager");
    managerNode->SetActive(false);
    manager_ = managerNode->AddComponent<UiManager>();
    manager_->AsynchronousWaitingMask = waitingMask_;
    scene->AddRoot(std::move(managerNode))->SetActive(true);
}

UiFixture::~UiFixture() { ResetUiStatics(); }

// The close button reference names the child by its "id" and the component after the "#", so
// "$close#engine::Button" and the child's id "close" must change together. The name is written
// twice: the field serves the registry lookups, and the root's node name serves Screen and
// ClosePath.
std::string UiFixture::TemplateJson(const std::string& name, const TestScreenOptions& options) const {
    nlohmann::json screen = {{"type", "TestScreen"},
                             {"fields",
                              {{"Name", name},
                               {"ForbiddenHidden", options.forbiddenHidden},
                               {"KeepSceneCamera", options.keepSceneCamera},
                               {"CustomClose", options.customClose},
                               {"CloseButtons", nlohmann::json::array({{{"ref", "$close#engine::Button"}}})}}}};
    nlohmann::json close = {
        {"name", "Close"},
        {"id", "close"},
        {"rect", {{"sizeDelta", {100, 100}}}},
        {"components", nlohmann::json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}})}};
    nlohmann::json root = {{"name", name},
                           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                           {"components", nlohmann::json::array({screen})},
                           {"children", nlohmann::json::array({close})}};
    return nlohmann::json{{"format", "template/1"}, {"root", root}}.dump();
}

// The address comes from the registry, so an unregistered name throws instead of storing a
// template that no screen would load.
void UiFixture::AddScreenTemplate(const std::string& name, TestScreenOptions options) {
    const ScreenEntry* entry = ScreenRegistry::Find(name);
    if (!entry) throw ArgumentException("No screen named " + name + " is registered.", "name");
    h_.Content().Put(std::string(entry->path), TemplateJson(name, options));
}

void UiFixture::AddBuiltinScreenTemplate(const std::string& name, TestScreenOptions options) {
    const ScreenEntry* entry = ScreenRegistry::Find(name);
    if (!entry) throw ArgumentException("No screen named " + name + " is registered.", "name");
    h_.Resources().Put(std::string(entry->path), TemplateJson(name, options));
}

engine::Node* UiFixture::Layer(UiLayerEnum layer) { return UiLayer::GetUiLayerRectTransformByLayer(layer); }

// Gives null when the name is not registered, the layer root is missing, no node of that name
// hangs there, or the node carries no TestScreen. It looks only under the registered layer.
TestScreen* UiFixture::Screen(const std::string& name) {
    const ScreenEntry* entry = ScreenRegistry::Find(name);
    if (!entry) return nullptr;
    engine::Node* root = Layer(entry->layer);
    engine::Node* node = root ? root->Find(name) : nullptr;
    return node ? node->GetComponent<TestScreen>() : nullptr;
}

// Built from the registry alone, so the path is returned whether or not the screen is open.
std::string UiFixture::ClosePath(const std::string& name) {
    const ScreenEntry* entry = ScreenRegistry::Find(name);
    if (!entry) throw ArgumentException("No screen named " + name + " is registered.", "name");
    return std::string("UiCanvas/") + UiLayerName(entry->layer) + "/" + name + "/Close";
}

// The outcome of the wait is not checked: after 30 frames without success, the caller gets
// whatever Screen finds, which may be null.
TestScreen* UiFixture::Open(const std::string& name, std::any param) {
    manager_->ShowUi(name, param);
    h_.RunUntil([&] { return manager_->CheckUiExistInStack(name); }, 30);
    return Screen(name);
}

}  // namespace testsupport
