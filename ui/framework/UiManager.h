#pragma once
// Opens and closes screens by name. A name is looked up in the screen registry for its template address and
// layer; an open or cached instance is reused, otherwise the template is instantiated asynchronously behind
// the waiting mask. Each layer keeps a stack of open screens; a full screen hides what lies below it and may
// switch the scene's cameras off; closed screens wait in a cache that is purged every 60 s of real time; the
// back key closes the top pop-up or full screen. One per UI scene.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/StringHash.h"
#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/framework/IView.h"
#include "ui/framework/UiLayerEnum.h"

class CommonMask;

struct PathAndLayer {
    std::string Path;
    UiLayerEnum Layer = UiLayerEnum::Base;
    PathAndLayer(std::string path, UiLayerEnum layer) : Path(std::move(path)), Layer(layer) {}
};

class UiManager : public SceneSingleton<UiManager> {
public:
    using CloseAction = std::function<void()>;
    using ShowAction = std::function<void(IView*)>;

    // The operation codes of the view-open log.
    static constexpr const char* OpenStr = "1";
    static constexpr const char* CloseStr = "0";
    // Real seconds between two passes of the cache purge.
    static constexpr double CachePurgeInterval = 60.0;
    // The OpenViewNameEvent name when neither a Normal nor a Base screen is open.
    static constexpr const char* NoViewName = "play";

    // Shown while a screen's template loads (set in the scene).
    engine::NodeRef AsynchronousWaitingMask;
    // The common mask (set in the scene); its type belongs to the masks.
    engine::Ref<engine::Component> CommonMaskTemplate;

    static inline Event<> QuitInBattleSceneEvent;
    static inline Event<> QuitInMapSceneEvent;
    static inline Event<> ViewPoppedEvent;
    static inline Event<const std::string&> OpenViewNameEvent;

    // Stack sizes as they were after the last close.
    int32_t NormalUiStackNum = 0;
    int32_t PopupUiStackNum = 0;

    void ShowUi(const std::string& viewName, const std::any& param = {}, bool active = true,
                bool needPopPreView = false, CloseAction closeAction = nullptr, ShowAction action = nullptr,
                bool loadFromResources = false);
    void PopUi(const std::string& viewName, UiLayerEnum uiLayerEnum, bool destroyImmediately = false);
    void CloseUi(const std::string& viewName);
    void ClearUi(UiLayerEnum uiLayerEnum);
    void ClearAllNormalAndPopUpView();
    bool CheckUiExistInStack(std::string_view viewName) const;
    IView* GetInStackUi(std::string_view viewName) const;
    // The top screen's name of the Popup, Normal or Base stack when its node is active; none otherwise.
    std::optional<std::string> GetActiveViewName(UiLayerEnum uiLayerEnum) const;
    int32_t NormalLayerViewCount() const { return static_cast<int32_t>(_normalUiStack.size()); }
    int32_t PopupLayerViewCount() const { return static_cast<int32_t>(_popUpUiStack.size()); }
    int32_t InLoadingViewCount() const { return static_cast<int32_t>(_inLoadingTemplateAndActionDic.size()); }
    // How often the screen was asked to show; a screen shown again while open (new rewards in the same
    // pop-up) counts anew, so a watcher can tell it from one that stayed.
    uint64_t ShownCount(std::string_view viewName) const {
        const auto count = _shownCounts.find(viewName);
        return count == _shownCounts.end() ? 0 : count->second;
    }
    // The common mask component; null when the scene set none or set another component.
    template <class M = ::CommonMask>
    M* CommonMask() const {
        return dynamic_cast<M*>(CommonMaskTemplate.Get());
    }

    // The registered template address; none for an unregistered name or before the registry exists.
    static std::optional<std::string> GetPathByName(std::string_view name);
    static const PathAndLayer* GetPathAndLayer(std::string_view name);
    // Adds a registry entry; a name registered already is an error.
    static void RegisterView(const std::string& viewName, const std::string& viewPath, UiLayerEnum layer);
    // Registers every screen of the registry table.
    static void InitViewSetting();
    // The number of registered screens (0 before the registry exists).
    static size_t RegisteredCount();

    // Turns the scene's cameras off behind a Normal screen that does not keep them on.
    void CheckNormalView();
    // Destroys every cached screen.
    void PurgeCache();

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnSingletonDestroy() override;

private:
    using ViewRef = engine::Ref<engine::Component>;
    using Stack = std::vector<ViewRef>;
    struct OpenInfo {
        std::any param;
        double time = 0.0;
    };

    static IView* AsView(const ViewRef& ref);
    static ViewRef RefOf(IView* view);
    Stack* StackOf(UiLayerEnum layer);
    const Stack* StackOf(UiLayerEnum layer) const;
    IView* Top(const Stack& stack) const;
    double Now() const;
    void SetWaitingMask(bool shown);
    IView* ProcessUiNode(engine::Node* node, UiLayerEnum layer);
    void ShowUi2(IView* view, const std::string& viewName, UiLayerEnum layer, const std::any& param, bool active);
    void ShowUi3(const std::string& viewName, IView* view, CloseAction closeAction, ShowAction action);
    void OnTemplateArrived(const std::string& viewName, const PathAndLayer& entry, engine::Node* node,
                           const std::any& param, bool active, CloseAction closeAction, ShowAction action);
    void OnTemplateFailed(const std::string& path);
    void HandleBackKey();
    engine::Routine PurgeRoutine();

    static std::optional<StringMap<PathAndLayer>>& Registry();

    Stack _normalUiStack;
    Stack _popUpUiStack;
    Stack _baseUiStack;
    Stack _tempStack;
    Stack _errorStack;
    OrderedMap<std::string, ViewRef> _inStackViewDictionary;
    OrderedMap<std::string, ViewRef> _outStackViewDictionary;
    StringMap<CloseAction> _viewCloseActionDictionary;
    // The screens whose template is loading: the follow-up of a call made meanwhile, and the first call's show
    // action, which hears null if the template fails to load.
    struct LoadingView {
        std::function<void()> followUp;
        ShowAction action;
    };
    StringMap<LoadingView> _inLoadingTemplateAndActionDic;
    Event<const std::string&>::Subscription loadFailed_;
    StringMap<OpenInfo> _viewOpenInfoDict;
    StringMap<uint64_t> _shownCounts;
    EventToken sceneChangeToken_ = 0;
};
