/*
 * Carries a screen name from the registry to a node on a layer stack: an open instance is shown
 * again, a cached one revived, and otherwise a template is loaded, at once or asynchronously. A
 * newly opened or revived screen passes through ShowUi2, which stacks it, and then ShowUi3, which
 * keeps its close action and runs the show action. PopUi goes the other way: it unstacks the
 * screen, caches or disposes of it, reveals what it covered and then raises the events. A name
 * must leave the cache dictionary as it enters the open one, and the reverse. Completed openings
 * and closings finish with CheckNormalView, so the cameras follow.
 */
#include "ui/framework/UiManager.h"

#include <algorithm>
#include <cctype>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiShownCount.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void MoveToEnd(engine::Node* node) {
    if (!node) return;
    // A node without a parent counts 0 siblings and stays put, as the index would become -1; with
    // 4 siblings it is 3.
    size_t siblings = node->Parent() ? node->Parent()->ChildCount() : 0;
    if (siblings > 0) node->SetSiblingIndex(static_cast<int>(siblings) - 1);
}

void SetActive(IView* view, bool active) {
    if (engine::Node* node = view ? view->ViewObject() : nullptr) node->SetActive(active);
}

}  // namespace

std::optional<StringMap<PathAndLayer>>& UiManager::Registry() {
    static std::optional<StringMap<PathAndLayer>> registry;
    return registry;
}

IView* UiManager::AsView(const ViewRef& ref) { return dynamic_cast<IView*>(ref.Get()); }

UiManager::ViewRef UiManager::RefOf(IView* view) { return dynamic_cast<engine::Component*>(view); }

// The Dialog layer has no stack, so a caller must test for null unless it has ruled that layer out
// first, as GetActiveViewName does.
UiManager::Stack* UiManager::StackOf(UiLayerEnum layer) {
    switch (layer) {
        case UiLayerEnum::Base:
            return &_baseUiStack;
        case UiLayerEnum::Normal:
            return &_normalUiStack;
        case UiLayerEnum::Popup:
            return &_popUpUiStack;
        case UiLayerEnum::Error:
            return &_errorStack;
        case UiLayerEnum::Dialog:
            return nullptr;
    }
    return nullptr;
}

const UiManager::Stack* UiManager::StackOf(UiLayerEnum layer) const {
    return const_cast<UiManager*>(this)->StackOf(layer);
}

// Null can mean an empty stack or a top entry whose screen is gone, so code that must tell the two
// apart tests empty() itself.
IView* UiManager::Top(const Stack& stack) const { return stack.empty() ? nullptr : AsView(stack.back()); }

double UiManager::Now() const {
    engine::Engine* engine = GetEngine();
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

void UiManager::SetWaitingMask(bool shown) {
    if (engine::Node* mask = AsynchronousWaitingMask.Get()) mask->SetActive(shown);
}

// ---- registry

std::optional<std::string> UiManager::GetPathByName(std::string_view name) {
    const PathAndLayer* entry = GetPathAndLayer(name);
    if (!entry) return std::nullopt;
    return entry->Path;
}

const PathAndLayer* UiManager::GetPathAndLayer(std::string_view name) {
    auto& registry = Registry();
    if (!registry) return nullptr;
    auto it = registry->find(name);
    return it != registry->end() ? &it->second : nullptr;
}

void UiManager::RegisterView(const std::string& viewName, const std::string& viewPath, UiLayerEnum layer) {
    auto& registry = Registry();
    if (!registry) registry.emplace();
    if (!registry->try_emplace(viewName, viewPath, layer).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + viewName, "viewName");
}

void UiManager::InitViewSetting() {
    for (const ScreenEntry& entry : ScreenRegistry::Entries())
        RegisterView(std::string(entry.name), std::string(entry.path), entry.layer);
}

size_t UiManager::RegisteredCount() { return Registry() ? Registry()->size() : 0; }

// ---- lifecycle

void UiManager::OnCreate() {
    // Replaces any table left by an earlier manager; otherwise InitViewSetting would throw at the
    // first name already in it.
    Registry().emplace();
    _normalUiStack.clear();
    _popUpUiStack.clear();
    _baseUiStack.clear();
    _errorStack.clear();
    _inStackViewDictionary.clear();
    _outStackViewDictionary.clear();
    _viewCloseActionDictionary.clear();
    _inLoadingTemplateAndActionDic.clear();
    loadFailed_ =
        AssetBundleManager::LoadFailedEvent.Subscribe([this](const std::string& path) { OnTemplateFailed(path); });
    InitViewSetting();
    StartRoutine(PurgeRoutine());
}

void UiManager::OnEnable() {
    // A token of 0 means not subscribed, so a second enable without a disable in between adds no
    // second handler.
    if (sceneChangeToken_ == 0)
        sceneChangeToken_ = SceneController::AfterSceneChangeEvent.Add([this] { CheckNormalView(); });
}

void UiManager::OnDisable() {
    SceneController::AfterSceneChangeEvent.Remove(sceneChangeToken_);
    sceneChangeToken_ = 0;
}

void UiManager::OnSingletonDestroy() {
    Registry().reset();
    _inStackViewDictionary.clear();
    _normalUiStack.clear();
    _popUpUiStack.clear();
    _baseUiStack.clear();
    _errorStack.clear();
}

void UiManager::ResetStaticFields() {
    Registry().reset();
    QuitInBattleSceneEvent.Clear();
    QuitInMapSceneEvent.Clear();
    ViewPoppedEvent.Clear();
    OpenViewNameEvent.Clear();
    UiShownCount::ResetStaticFields();
}

engine::Routine UiManager::PurgeRoutine() {
    while (true) {
        PurgeCache();
        // Passes follow the clock, not a screen's age: one closed 59 s after a pass is disposed of
        // about 1 s later.
        co_await engine::WaitForSecondsRealtime(CachePurgeInterval);
    }
}

void UiManager::PurgeCache() {
    // The refs are copied and the dictionary is emptied before the first DisposeMethod runs, so a
    // dispose that opens or closes screens cannot change the container under the loop.
    std::vector<ViewRef> cached;
    for (auto& [name, ref] : _outStackViewDictionary) cached.push_back(ref);
    _outStackViewDictionary.clear();
    for (const ViewRef& ref : cached)
        if (IView* view = AsView(ref)) view->DisposeMethod();
}

// ---- opening

void UiManager::ShowUi(const std::string& viewName, const std::any& param, bool active, bool needPopPreView,
                       CloseAction closeAction, ShowAction action, bool loadFromResources) {
    const PathAndLayer* found = GetPathAndLayer(viewName);
    if (!found) {
        engine::Log::Error(viewName + "这个这界面信息没有被注册过");
        if (action) action(nullptr);
        return;
    }
    const PathAndLayer entry = *found;
    UiShownCount::Note(viewName);
    if (entry.Layer == UiLayerEnum::Base || entry.Layer == UiLayerEnum::Normal) OpenViewNameEvent.Invoke(viewName);

    // Swaps the layer's top screen for the new one: with Normal at [A, B], opening C caches B and
    // leaves [A, C]. Unlike PopUi, this logs no close, runs no close action and raises no
    // ViewPoppedEvent. If the top is the requested screen itself, it lands in the cache and is
    // taken back from there below.
    if (needPopPreView) {
        if (entry.Layer == UiLayerEnum::Base) throw InvalidOperationException("Base层ui暂时不支持弹出");
        if (Stack* stack = StackOf(entry.Layer); stack && !stack->empty()) {
            ViewRef top = stack->back();
            stack->pop_back();
            if (IView* view = AsView(top)) {
                SetActive(view, false);
                std::string topName = view->ViewName();
                _inStackViewDictionary.erase(topName);
                _outStackViewDictionary.insert_or_assign(topName, top);
            }
        }
    }

    // An open instance gets the new data and is activated whatever `active` says. Only its node
    // moves among the siblings; the stack order stays. No new open time is recorded, so a later
    // close still measures from the earlier opening.
    if (const ViewRef* open = _inStackViewDictionary.get(viewName); open && AsView(*open)) {
        IView* view = AsView(*open);
        SetActive(view, true);
        MoveToEnd(view->ViewObject());
        view->SetData(param);
        ShowUi3(viewName, view, std::move(closeAction), std::move(action));
        CheckNormalView();
        return;
    }

    // The time is taken at the request, so the duration logged at closing includes the load.
    _viewOpenInfoDict.insert_or_assign(viewName, OpenInfo{param, Now()});
    StartupHooks::ViewDataLog(OpenStr, viewName, UiViewParam::LogText(param), 0.0);

    if (const ViewRef* cached = _outStackViewDictionary.get(viewName); cached && AsView(*cached)) {
        IView* view = AsView(*cached);
        // The name leaves the cache before ShowUi2 lists it as open; otherwise the next purge
        // would dispose of a screen in use.
        _outStackViewDictionary.erase(viewName);
        ShowUi2(view, viewName, entry.Layer, param, active);
        ShowUi3(viewName, view, std::move(closeAction), std::move(action));
        CheckNormalView();
        return;
    }
    _outStackViewDictionary.erase(viewName);

    if (loadFromResources) {
        engine::Engine* engine = GetEngine();
        std::unique_ptr<engine::Template> source = engine ? engine->Assets().LoadResourceTemplate(entry.Path) : nullptr;
        engine::Node* node =
            source ? PlinthUtils::Utility::InstantiateTemplate(entry.Path, active, viewName,
                                                               [&source](const std::string&) { return source.get(); })
                   : nullptr;
        IView* view = node ? ProcessUiNode(node, entry.Layer) : nullptr;
        if (!view) {
            engine::Log::Error(viewName + ": the built-in template " + entry.Path + " holds no screen");
            // A node exists only if `source` loaded, which needs an engine, so the pointer is not
            // null here.
            if (node) engine->Destroy(node);
            if (action) action(nullptr);
            CheckNormalView();
            return;
        }
        ShowUi2(view, viewName, entry.Layer, param, active);
        ShowUi3(viewName, view, std::move(closeAction), std::move(action));
        CheckNormalView();
        return;
    }

    // If calls with p1, p2 and p3 fall within one load, the screen opens with p1 and then gets p3;
    // the p2 call is overwritten together with its callbacks.
    if (auto pending = _inLoadingTemplateAndActionDic.find(viewName); pending != _inLoadingTemplateAndActionDic.end()) {
        // One load per name: the latest call's follow-up runs once the screen is there.
        pending->second.followUp = [this, viewName, param, closeAction = std::move(closeAction),
                                    action = std::move(action)] {
            // Looked up again at this point, because the first call's show action may already have
            // closed the screen.
            IView* view = GetInStackUi(viewName);
            if (!view) return;
            view->SetData(param);
            ShowUi3(viewName, view, closeAction, action);
        };
        CheckNormalView();
        return;
    }

    // Entered before the load starts, so an arrival or failure reported during the call below
    // already finds it. The show action is copied because the lambda takes the other one, and
    // OnTemplateFailed needs its own.
    _inLoadingTemplateAndActionDic.emplace(viewName, LoadingView{nullptr, action});
    SetWaitingMask(true);
    // The load can outlast the manager. The ref lets the callback notice that and destroy the
    // node, which no stack or cache would hold.
    engine::Ref<UiManager> self(this);
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        entry.Path,
        [self, viewName, entry, param, active, closeAction = std::move(closeAction),
         action = std::move(action)](engine::Node* node) mutable {
            UiManager* manager = self.Get();
            if (!manager) {
                if (node && node->GetEngine()) node->GetEngine()->Destroy(node);
                return;
            }
            manager->OnTemplateArrived(viewName, entry, node, param, active, std::move(closeAction), std::move(action));
        },
        active, viewName);
    CheckNormalView();
}

void UiManager::OnTemplateArrived(const std::string& viewName, const PathAndLayer& entry, engine::Node* node,
                                  const std::any& param, bool active, CloseAction closeAction, ShowAction action) {
    SetWaitingMask(false);
    IView* view = node ? ProcessUiNode(node, entry.Layer) : nullptr;
    if (!view) {
        engine::Log::Error(viewName + ": the template " + entry.Path + " holds no screen");
        if (node) GetEngine()->Destroy(node);
        // The name leaves the pending table before the show action runs, so an action that calls
        // ShowUi again starts a new load instead of waiting on this ended one.
        _inLoadingTemplateAndActionDic.erase(viewName);
        if (action) action(nullptr);
        CheckNormalView();
        return;
    }
    ShowUi2(view, viewName, entry.Layer, param, active);
    ShowUi3(viewName, view, std::move(closeAction), std::move(action));
    if (auto pending = _inLoadingTemplateAndActionDic.find(viewName); pending != _inLoadingTemplateAndActionDic.end()) {
        // Moved out and erased before the call, so the follow-up no longer depends on the table
        // entry. ShowUi2 has already listed the screen, which the follow-up's lookup relies on.
        std::function<void()> followUp = std::move(pending->second.followUp);
        _inLoadingTemplateAndActionDic.erase(pending);
        if (followUp) followUp();
    }
    CheckNormalView();
}

// A template that does not load ends its screen's loading: the name leaves the pending table (a later ShowUi
// tries again), the waiting mask goes and the show action hears null, as for a template holding no screen.
void UiManager::OnTemplateFailed(const std::string& path) {
    // The event carries only an address, so pending names registered with the same one fail
    // together. They are collected first because erasing entries would upset the iteration.
    std::vector<std::string> failed;
    for (const auto& [name, loading] : _inLoadingTemplateAndActionDic)
        if (const PathAndLayer* entry = GetPathAndLayer(name); entry && entry->Path == path) failed.push_back(name);
    for (const std::string& name : failed) {
        ShowAction action = std::move(_inLoadingTemplateAndActionDic.find(name)->second.action);
        _inLoadingTemplateAndActionDic.erase(name);
        SetWaitingMask(false);
        engine::Log::Error(name + ": the template " + path + " did not load");
        if (action) action(nullptr);
    }
    if (!failed.empty()) CheckNormalView();
}

IView* UiManager::ProcessUiNode(engine::Node* node, UiLayerEnum layer) {
    UiLayer::AddToLayer(*node, layer);
    MoveToEnd(node);
    return node->GetComponent<IView>();
}

void UiManager::ShowUi2(IView* view, const std::string& viewName, UiLayerEnum layer, const std::any& param,
                        bool active) {
    ViewRef ref = RefOf(view);
    switch (layer) {
        case UiLayerEnum::Base:
            if (IView* top = Top(_baseUiStack)) SetActive(top, false);
            _baseUiStack.push_back(ref);
            break;
        // With Base [H] and Normal [A], opening B hides both A and H. If A implements
        // IForbiddenHidden and answers true, A stays visible, but H is still hidden.
        case UiLayerEnum::Normal: {
            if (IView* top = Top(_normalUiStack)) {
                auto* forbidden = dynamic_cast<IForbiddenHidden*>(top);
                if (!forbidden || !forbidden->IsForbiddenHidden()) SetActive(top, false);
            }
            if (IView* base = Top(_baseUiStack)) SetActive(base, false);
            _normalUiStack.push_back(ref);
            break;
        }
        case UiLayerEnum::Popup:
            _popUpUiStack.push_back(ref);
            break;
        case UiLayerEnum::Error:
            _errorStack.push_back(ref);
            break;
        case UiLayerEnum::Dialog:
            break;
    }
    // Listed before SetData, so code run from there already finds the screen by name. With
    // `active` false the screen still takes its place on the stack.
    _inStackViewDictionary.insert_or_assign(viewName, ref);
    SetActive(view, active);
    if (active) MoveToEnd(view->ViewObject());
    view->SetData(param);
}

void UiManager::ShowUi3(const std::string& viewName, IView* view, CloseAction closeAction, ShowAction action) {
    // A null close action leaves one stored earlier in force, while a new one replaces it.
    if (closeAction) _viewCloseActionDictionary.insert_or_assign(viewName, std::move(closeAction));
    if (action) action(view);
}

// ---- closing

void UiManager::PopUi(const std::string& viewName, UiLayerEnum uiLayerEnum, bool destroyImmediately) {
    if (!_inStackViewDictionary.contains(viewName)) return;
    _tempStack.clear();
    Stack* stack = StackOf(uiLayerEnum);
    if (!stack) return;

    // Digs down to the screen, which need not be on top. With [A, B, C], closing A parks C and B
    // in _tempStack, and restore puts back B and then C, giving [B, C]. With a layer the screen is
    // not on, the search empties the stack, finds nothing and restores it whole.
    ViewRef found;
    while (!stack->empty()) {
        ViewRef top = stack->back();
        stack->pop_back();
        IView* view = AsView(top);
        if (view && view->ViewName() == viewName) {
            found = top;
            break;
        }
        _tempStack.push_back(top);
    }
    auto restore = [&] {
        while (!_tempStack.empty()) {
            stack->push_back(_tempStack.back());
            _tempStack.pop_back();
        }
    };
    IView* view = AsView(found);
    if (!view) {
        engine::Log::Error(std::string(UiLayerName(uiLayerEnum)) + "层没有可以关闭的界面");
        restore();
        return;
    }

    // Opened at 100.0 and closed at 112.5, a screen logs 12.5 s; without an opening record it logs
    // no parameter and 0.
    if (auto info = _viewOpenInfoDict.find(viewName); info != _viewOpenInfoDict.end())
        StartupHooks::ViewDataLog(CloseStr, viewName, UiViewParam::LogText(info->second.param),
                                  Now() - info->second.time);
    else
        StartupHooks::ViewDataLog(CloseStr, viewName, std::nullopt, 0.0);

    SetActive(view, false);
    _inStackViewDictionary.erase(viewName);
    if (destroyImmediately)
        view->DisposeMethod();
    else
        _outStackViewDictionary.insert_or_assign(viewName, found);
    // Must come before the events and the close action: these may call PopUi for another screen,
    // which clears the shared _tempStack and would lose the screens still parked there.
    restore();

    // A Base screen comes back only when no Normal screen is open. Closing a Normal screen shows
    // the next Normal one or, after the last, the Base top. Pop-ups and error screens hid nothing,
    // so nothing is revealed for them.
    if (uiLayerEnum == UiLayerEnum::Base) {
        if (!_baseUiStack.empty() && _normalUiStack.empty()) SetActive(Top(_baseUiStack), true);
    } else if (uiLayerEnum == UiLayerEnum::Normal) {
        if (!_normalUiStack.empty())
            SetActive(Top(_normalUiStack), true);
        else if (!_baseUiStack.empty())
            SetActive(Top(_baseUiStack), true);
    }
    PopupUiStackNum = PopupLayerViewCount();
    NormalUiStackNum = NormalLayerViewCount();

    std::string shown = NoViewName;
    if (IView* normal = Top(_normalUiStack))
        shown = normal->ViewName();
    else if (IView* base = Top(_baseUiStack))
        shown = base->ViewName();
    OpenViewNameEvent.Invoke(shown);
    ViewPoppedEvent.Invoke();

    if (auto it = _viewCloseActionDictionary.find(viewName); it != _viewCloseActionDictionary.end()) {
        // Taken out of the table first, so it runs once, and a close action that reopens this
        // screen with a new one does not have that one erased.
        CloseAction closeAction = std::move(it->second);
        _viewCloseActionDictionary.erase(it);
        if (closeAction) closeAction();
    }
    CheckNormalView();
}

void UiManager::CloseUi(const std::string& viewName) {
    if (IView* view = GetInStackUi(viewName)) view->CloseMethod();
}

void UiManager::ClearUi(UiLayerEnum uiLayerEnum) {
    Stack* stack = StackOf(uiLayerEnum);
    if (!stack) return;
    while (!stack->empty()) {
        const size_t before = stack->size();
        IView* top = Top(*stack);
        if (top) top->CloseMethod();
        // A screen whose close does not take it off its stack (or one already gone) is dropped here, so the
        // loop always ends.
        if (stack->size() == before) stack->pop_back();
    }
}

void UiManager::ClearAllNormalAndPopUpView() {
    ClearUi(UiLayerEnum::Popup);
    ClearUi(UiLayerEnum::Normal);
}

bool UiManager::CheckUiExistInStack(std::string_view viewName) const {
    return _inStackViewDictionary.contains(viewName);
}

IView* UiManager::GetInStackUi(std::string_view viewName) const {
    const ViewRef* ref = _inStackViewDictionary.get(viewName);
    // Null also when the name is listed but its screen is gone, a case CheckUiExistInStack still
    // answers with true.
    return ref ? AsView(*ref) : nullptr;
}

std::optional<std::string> UiManager::GetActiveViewName(UiLayerEnum uiLayerEnum) const {
    if (uiLayerEnum != UiLayerEnum::Popup && uiLayerEnum != UiLayerEnum::Normal && uiLayerEnum != UiLayerEnum::Base)
        return std::nullopt;
    IView* top = Top(*StackOf(uiLayerEnum));
    engine::Node* node = top ? top->ViewObject() : nullptr;
    if (!node || !node->ActiveSelf()) return std::nullopt;
    return top->ViewName();
}

void UiManager::CheckNormalView() {
    std::optional<std::string> name = GetActiveViewName(UiLayerEnum::Normal);
    IView* view = name ? GetInStackUi(*name) : nullptr;
    // Without an active Normal screen the argument is true, so the cameras stay on; otherwise the
    // top screen decides.
    SceneController::WhenNormalLayerViewChange(view ? view->DontCloseSceneCamera() : true);
}

// ---- back key

void UiManager::OnUpdate() {
    engine::Engine* engine = GetEngine();
    if (engine && engine->GetInput().GetKeyDown(engine::KeyCode::Back)) HandleBackKey();
}

void UiManager::HandleBackKey() {
    if (TutorialGuideHook::Guiding() || !AnyDataChangeListener::EnterGameBefore ||
        UserDataUpdateManager::DebugMenuIsOpen || !_errorStack.empty())
        return;
    IView* target = !_popUpUiStack.empty() ? Top(_popUpUiStack) : Top(_normalUiStack);
    // A non-empty stack ends the handling even if its top refuses or is gone: when a pop-up
    // refuses, neither the Normal screen below nor the scene's exit step gets the key.
    if (!_popUpUiStack.empty() || !_normalUiStack.empty()) {
        if (!target || !target->CanBeClosedByEscapeBtn()) return;
        if (std::function<void()> close = target->BeClosedByEscapeBtnEvent()) close();
        return;
    }
    engine::Engine* engine = GetEngine();
    // Reached only with no pop-up or Normal screen open; Base screens are not closed by the key.
    // Both names are lower-cased, so the match ignores case.
    const std::string scene = Lower(engine ? engine->ActiveSceneName() : std::string());
    if (scene == Lower(SceneController::SceneName(SceneEnum::Map)))
        QuitInMapSceneEvent.Invoke();
    else if (scene == Lower(SceneController::SceneName(SceneEnum::Battle)))
        QuitInBattleSceneEvent.Invoke();
    else if (scene == Lower(SceneController::SceneName(SceneEnum::City)))
        // The exit dialogue: the first button quits, the second only closes it.
        ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), I18N::GetString("exit_game_info"),
                                       I18N::GetString("ui_exit"), I18N::GetString("ui_cancel"), true, [] {
                                           if (engine::Engine* current = engine::Engine::Current())
                                               current->GetApplication().Quit();
                                       });
    // Loading, Gve and GVG do nothing.
}
