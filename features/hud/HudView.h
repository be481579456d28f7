#pragma once
// The main screen "Hud" on the Base layer over the City and Map scenes: the entry buttons to the features'
// screens with their red points, the time-limited event icons, the maintenance countdown and the update
// notice, and the frame that hosts the HUD widgets. Widgets of later features join through EntrySlots, which
// their registration functions fill, so the HUD never includes them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"

#include "features/hud/HudModelView.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/TimeSchedules.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"

class MapStarProgressPanel;
class RedPointButton;
class HudDropList;
class LoginRewardHudView;
class SummonHudView;
class AllianceHudView;
class ChatHudView;
class ShowTimeText;
class AsynchronousLoadSpriteComponent;
namespace engine {
class VerticalLayoutGroup;
}

class HudView : public AbstractUiViewBase<HudModelView> {
public:
    static constexpr const char* Name = "Hud";
    static constexpr const char* OnlineTreasureEntryPath = "Hud/Prefabs/HudOnlineTreasureEntry";

    // Entry buttons.
    engine::Ref<engine::Button> HeroButton;
    engine::Ref<engine::Button> BagButton;
    engine::Ref<engine::Button> StoreButton;
    engine::Ref<engine::Button> QuestsButton;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> InviteButton;
    engine::Ref<engine::Button> InboxButton;
    engine::Ref<engine::Button> HistoryButton;
    engine::Ref<engine::Button> PlayerInfoButton;
    engine::Ref<engine::Button> TaskButton;
    engine::Ref<engine::Button> UpdateNoticeButton;
    engine::Ref<engine::Button> MainteinanceCountDownBtn;
    engine::Ref<engine::Button> AdsTowerButton;
    engine::Ref<engine::Button> AdsPveButton;
    engine::Ref<::RedPointButton> PvpBtn;
    // Red points.
    engine::Ref<::RedPointButton> QuestRedPointButton;
    engine::Ref<::RedPointButton> BagRedPointButton;
    engine::Ref<::RedPointButton> HeroRedPointButton;
    engine::Ref<::RedPointButton> RenameRedPoint;
    engine::Ref<::RedPointButton> InboxRedPointButton;
    engine::Ref<::RedPointButton> StoreRedPointButton;
    engine::Ref<::RedPointButton> RankRedButton;
    engine::Ref<::RedPointButton> TaskRedButton;
    engine::NodeRef InviteRedButton;
    engine::Ref<engine::Text> CityButtonText;
    engine::Ref<engine::Text> MapButtonText;
    engine::Ref<::ShowTimeText> MainteinanceCountDownText;
    engine::NodeRef MultiDifficultyPanel;
    engine::NodeRef GemDealContent;
    // Hosted widgets.
    engine::Ref<::HudDropList> HudDropList;
    engine::Ref<::LoginRewardHudView> LoginRewardHudView;
    engine::Ref<::SummonHudView> SummonHudView;
    engine::Ref<::AllianceHudView> AllianceHudView;
    engine::Ref<::ChatHudView> ChatHudView;
    // The titan button's icon, loaded from the model's TitanHudIconPath while the button shows.
    engine::Ref<::AsynchronousLoadSpriteComponent> TitanSpriteComponent;
    engine::NodeRef ArenaEnergy;
    // The store entry's holder and the column below it, whose top padding follows the store entry.
    engine::NodeRef MallHideRoot;
    engine::Ref<engine::VerticalLayoutGroup> MallBehindLayoutGroup;
    int32_t MallShowLayoutTopPixel = 90;
    int32_t MallHideLayoutTopPixel = -15;
    engine::NodeRef QuestHideRoot;

    // The online-chest entry template, loaded as this view's preload; cleared with the preloads.
    static inline std::shared_ptr<TemplateUnit> OnlineTreasureEntryResourceUnit;

    // The widgets of later features, refreshed in this order by refresh steps 20 to 23; an empty slot is
    // skipped. The store badge adds GemDealRedPointNumber.
    struct EntrySlots {
        std::function<void(HudView&)> GemDealHudEntryShow;
        std::function<void(HudView&)> GuideMissionHudView;
        std::function<void(HudView&)> WelfareHudView;
        std::function<void(HudView&)> EventEntryHudView;
        std::function<void(HudView&)> ExchangeShopHudView;
        std::function<void(HudView&)> ChoicePackageHudView;
        std::function<void(HudView&)> OnlineBoxStartCollect;
        // Given the loaded online-chest entry template.
        std::function<void(HudView&, const engine::Template&)> OnlineBoxHudEntries;
        std::function<int32_t()> GemDealRedPointNumber;
    };
    static inline EntrySlots Slots;

    // The PVE hub's red point, filled by the quest feature's registration: the update (it recomputes only on
    // its first call), the flag, and clearing it. Empty slots read as no red point.
    static inline std::function<void()> PveRedPointUpdate;
    static inline std::function<bool()> PveRedPointShown;
    static inline std::function<void()> PveRedPointClear;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Base); }

    // The 27 refresh steps; nothing without the player mirror.
    void Refresh() override;

    void HeroButtonClick();
    void BagButtonClick();
    // The store button: the click sound, then the mall on its cycle-package page. Also pressed from elsewhere.
    static void StoreButtonClick();
    // Opens the PVE hub and clears its red point at once.
    void CityQuestButtonClick();
    // "ArenaListView", or the locked tip while the arena is closed.
    void PvpBtnClick();
    void RankButtonClick();
    void TaskButtonClick();
    void InboxButtonClick();
    void HistoryButtonClick();
    void InviteButtonClick();
    void PlayerInfoButtonClick();
    // The update dialogue: its button opens the store address in the browser.
    void UpdateNoticeButtonClick();
    // The maintenance tip for the device-clock server time.
    void MaintenanceCountDownBtnClick();
    // The tip text at `now`: minutes left before the start, the start-anytime text until the end, else empty.
    static std::string MaintenanceTipText(int64_t now);

    void UpdateQuestRedPoint();
    void UpdateInviteRedPoint();
    void RefreshInboxRedPoint();
    void RefreshTaskRedNum();
    void RefreshEventIcon();
    void SetEventIcon(GdsEnumHudButtonType buttonType, const std::string& iconPath, const std::string& textKey);
    void GemDealCheck();
    void RefreshMaintenanceInfo();
    // Shows the update notice only when this client is not the latest version.
    void UpdateNoticeCheck(bool isLatest);
    // The first-day reward: the notification prompt, unless the notification state answers.
    void FirstDayLoginRewardCollectEvent();
    // The login-reward refresh bound of step 22: the sign-in record "0"'s oldest version without its dots.
    static int32_t LoginRewardVersionBound();

    bool ShowMaintenance() const { return _showMaintenance; }

    static void Register();

    // The map's mode switch: true when the HUD enters the province mode, false when it leaves it.
    static inline Event<bool> HudModeChangeEvent;
    // The titan button asks the map camera to move onto the titan marker.
    static inline Event<> TitanFocusEvent;
    // The return-to-map button hides the glow of the map's current plots.
    static inline Event<> CloseMapGlow;
    static void ResetStaticFields();

protected:
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void RefreshPvpRedPoint();
    // Step 24: the titan icon, while the titan button shows and the model knows the titan's icon.
    void RefreshTitanIcon();
    void Subscribe();
    void Unsubscribe();

    bool _showMaintenance = false;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> clickTokens_;
    std::vector<std::function<void()>> unsubscribes_;

    // Modes and scene switching
public:
    // Values of the animator integer "State": the look of the HUD.
    static constexpr int32_t City = 0;
    static constexpr int32_t Map = 1;
    static constexpr int32_t Province = 2;
    static constexpr int32_t MovingBuilding = 3;
    static constexpr int32_t Quest = 4;
    static constexpr int32_t QuestStage = 5;
    static constexpr int32_t StateHash = engine::Animator::StringToHash("State");

    engine::Ref<engine::Button> MapButton;
    engine::Ref<engine::Button> CityButton;
    engine::Ref<engine::Button> ReturnToMapButton;
    engine::Ref<engine::Button> TitanAppearButton;
    engine::Ref<engine::Animator> Animator;
    engine::NodeRef ProvinceContent;
    engine::Ref<::MapStarProgressPanel> MapStarProgressPanel;

    // A scene the player returns to, from the error handling, battle failures and the season-event pop-up.
    static inline Event<::SceneEnum> HudChangeSceneEvent;

    // Sets "State" and remembers it as the last look.
    void SetAnimatorState(int32_t state);
    // The model's scene, then the Map look for any scene but City and the City look for City.
    void SwitchToCityOrMap(::SceneEnum scene);
    // Called by the animator's City/Map transition: the scene controller follows the model's scene.
    void SwitchToScene(int32_t unused);
    // The City and Map buttons.
    void CityMapButtonClick();
    // Entering (true) or leaving (false) the focused province.
    void SetHudMode(bool toProvince);
    void SeasonProvinceFocusEvent(int32_t season, int32_t province, engine::Vector2 centre);
    void ReturnToMapButtonClick();
    void TitanAppearButtonClick();
    // A scene request from outside; throws ArgumentOutOfRangeException for a scene the HUD does not handle.
    void HudChangeScene(::SceneEnum scene);
    // The back key on the map.
    void QuitInMapScene();
    void ProvinceSwitchToCity();
    // Goes to the city and, once its building views exist, looks at the building and clicks it.
    void ProvinceJumpToCityAndClickBuilding(const std::string& buildingId);
    void JumpToBuildingAndClick(const std::string& buildingId);
    void ProvinceBackToCityDirect();
    void OtherToCity();
    void CitySwitchToProvince();
    void CitySwitchToProvinceFocus(const std::string& stageId);
    void IntoMovingBuilding(const std::string& buildingId);
    void CancelMovingBuilding();
    // Shows the titan button on the map once the titan's marker exists and the titan can be attacked.
    void RefreshTitanView();
    void RefreshMapStarProgress();

    int32_t LastState() const { return _lastState; }
    engine::Node* ProvinceInfoView() const { return _provinceInfoView.Get(); }
    const std::string& ProvinceInfoViewPath() const { return _provinceInfoViewPath; }

private:
    static void RegisterModeFields(engine::ComponentType& type);
    static void ResetModeStaticFields();
    void ModesOnEnable();
    void ModesOnDisable();
    engine::Routine RefreshTitanViewRoutine();
    engine::Routine ProvinceJumpToCityAndClickBuildingRoutine(std::string buildingId);

    int32_t _lastState = City;
    // Set by no operation yet; when set the province focus uses the quest looks.
    bool _isInQuest = false;
    engine::NodeRef _provinceInfoView;
    std::string _provinceInfoViewPath;
    // Tells a late title template that a newer focus (or none) took over.
    uint64_t _provinceInfoTicket = 0;
    engine::RoutineHandle _refreshTitanBtnCor;
    engine::RoutineHandle _jumpToBuildingCor;
    // Undo the mode subscriptions and button handlers made on enabling.
    std::vector<std::function<void()>> _modeRemovers;
};

// Registers the HUD's screen types.
void RegisterHudTypes();
// Fills the lower layers' slots with the HUD's mode operations.
void RegisterHudModeHooks();
