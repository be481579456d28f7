#pragma once
// The view of one building in the city: it floats its widgets over the building (the pop-up menu while
// selected, the work progress bar while working, the collect button while something can be collected, the
// question-tower bubble over the ads tower), highlights it while it is selected or about to be, and turns taps
// and long presses into the city's actions. The city's components talk through the static events below and
// the registry of views by building id; every handler first checks that the event names its own building.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "features/buildings/model/BuildingModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class BuildingCollectButtonView;
class BuildingPopupUiView;
class BuildingUpgradeLevelView;
class BuildingWorkProgressView;
class Clickable;
class UserData;

class BuildingView : public ViewBase<BuildingModelView> {
public:
    static constexpr const char* CollectButtonTemplate = "BuildingUI/Prefabs/BuildingCollectButton";
    static constexpr const char* WorkProgressTemplate = "BuildingUI/Prefabs/BuildingWorkProgress";
    static constexpr const char* PopUpTemplate = "BuildingUI/Prefabs/BuildingPopUp";
    static constexpr const char* QuestionTowerBubbleTemplate = "QuestionTower/Prefabs/QuestionTowerBubble";
    // The collect button's fade when a collection has emptied the building.
    static constexpr double CollectFadeDelay = 0.3;
    static constexpr double CollectFadeInterval = 0.5;
    static constexpr double CollectNumberInterval = 0.8;

    // (view, selectWhenMoveFinish): the city camera brings the building into view, then selects it.
    static inline Event<BuildingView*, bool> ClickEvent;
    // A building was selected, or an empty plain or ruin was tapped.
    static inline Event<const std::string&> SelectEvent;
    static inline Event<const std::string&> IntoMovingBuildingEvent;
    // The id of the building being moved; none outside the moving mode.
    static inline std::optional<std::string> MovingModeSelectBuildingPos;
    // (id, code): a collect of that building was accepted locally (code 0).
    static inline Event<const std::string&, int32_t> _collectButtonClickEvent;
    // Set whenever the selected or will-be-selected building changes; handed to the next pop-up and cleared.
    static inline bool _selectedOrWillSelectedChanged = false;

    static bool IsInMovingMode() { return MovingModeSelectBuildingPos.has_value(); }
    // The registry of views by building id, made on first use.
    static std::unordered_map<std::string, engine::Ref<BuildingView>>& BuildingViewDictionary();
    static void ResetStaticFields();

    // Set in the building's template.
    engine::NodeRef UpgradeFinishEffectTransform;
    engine::Ref<::Clickable> Clickable;
    engine::NodeRef PopupTransform;
    engine::NodeRef UpgradeProgressTransform;
    engine::NodeRef CollectButtonTransform;
    engine::Ref<::BuildingUpgradeLevelView> BuildingUpgradeLevelView;
    std::vector<engine::Ref<engine::Renderer>> RendererArray;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;

    engine::Ref<BuildingPopupUiView> PopupUiView;

    ::BuildingEnum BuildingEnum() { return ModelView().BuildingEnum(); }
    const std::string& BuildingId() { return ModelView().Id(); }

    void SetData(const std::string& id);
    void Select();
    void LookedAt();
    void Click(bool selectWhenMoveFinish);

    void OnClickEvent(::Clickable* clickable);
    void OnLongPressEvent(::Clickable* clickable);
    void IntoMovingBuildingMode(const std::string& pos);
    void CancelMovingBuilding();
    void CommandExecuteEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                             const CommandChangeInfo& info);
    void ProcessCollectButtonClickEvent(const std::string& pos, int32_t code);
    void PlayCollectFlyEffect();

    static void TryShowQuestionTowerMainView(const std::string& code);
    static bool CheckQuestionTowerMainView(bool popTips);
    // The collect entry point of the dispatcher, the collect button and the building screens.
    static void CollectButtonClickProcess(const std::shared_ptr<UserData>& userData, const std::string& id);

    // The spawned widgets (tests and the dispatcher read them).
    BuildingWorkProgressView* WorkProgressView() const;
    BuildingCollectButtonView* CollectButtonView() const;
    engine::Node* QuestionTowerBubble() const { return _questionTowerBubble.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;

private:
    using TemplateHandle = std::shared_ptr<ResourceUnit<engine::Template>>;

    void RefreshCollectButton(bool collecting);
    // Places every present widget over its anchor again.
    void ReplaceWidgets();
    void Place(engine::Node* widget, const engine::NodeRef& anchor);
    // An instance of the loaded template under the bottom world UI root; null before it loaded.
    engine::Node* Spawn(const TemplateHandle& handle);
    // Empties the slot at once; with fadeOut the widget follows the anchor and fades before it goes back to
    // the pool.
    void Despawn(engine::NodeRef& slot, bool fadeOut, double startFadeDelay, double fadeInterval,
                 const engine::NodeRef& anchor);
    engine::Routine FadingCollectButtonFollowRoutine(engine::NodeRef widget, engine::NodeRef anchor, double seconds);
    void DespawnAll();

    // Materials: every drawn part takes the material when it arrives, unless a later request came first.
    enum class Look { Default, HighLight, Blink };
    void SetLook(Look look);
    void ApplyMaterial(const engine::MaterialPtr& material, uint64_t request);

    engine::NodeRef _popupUiRectTransform;
    engine::Ref<BuildingWorkProgressView> _buildingWorkProgressView;
    engine::NodeRef _buildingWorkProgressRectTransform;
    engine::Ref<BuildingCollectButtonView> _buildingCollectButtonView;
    engine::NodeRef _questionTowerBubble;
    engine::NodeRef _buildingCollectButtonRectTransform;
    std::vector<engine::MaterialPtr> _defaultRendererMaterialDictionary;
    engine::NodeRef _buildingLevel;
    bool _firstRefreshAfterEnable = false;
    std::shared_ptr<UserData> _userData;
    TemplateHandle _collectBtnResource, _workProgressResource, _buildingPopResource, _questionTowerBubbleBtnResource;

    uint64_t materialRequest_ = 0;
    std::vector<std::shared_ptr<void>> subscriptions_;
};
