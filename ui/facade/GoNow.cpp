/*
 * Turns a jump description into action: it picks a routine by jump type, holds a mask over the
 * screen, and brings the player to the right scene, building, stage or view. GoNowJump opens the
 * mask, and GoNowJumpInstance stops the running jump and starts the new one inside Guarded. The
 * routines reach the rest of the UI through the JumpTargets hooks, which are tested before use
 * because a hook may be unset. They share the HUD reference, filled by OpenHud, and two camera
 * flags, which are raised before a camera move and waited on afterwards. Each way a routine
 * finishes goes through CloseMask, directly or by End or NoHud.
 */
#include "ui/facade/GoNow.h"

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/HeroParams.h"
#include "ui/params/MissionItemType.h"

namespace {

// Serves both as the season argument of FinishCurrentSeason and as the key into
// SelectedSeasonDifficulty, so the two uses must stay the same text.
constexpr std::string_view SeasonOne = "1";
constexpr const char* SeasonDifficultyCommand = "save_season_difficulty";

// Returns a reference to the shared pointer itself, so a later read through it sees a replaced
// player. A routine that needs one player across its waits copies the pointer, as JumpStage and
// JumpBuilding do.
const std::shared_ptr<UserData>& CurrentPlayer() { return UserDataUpdateManager::UserDataInstance; }

void Tip(const std::string& text) { CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false); }

void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param);
    else
        engine::Log::Error("GoNow: no UI manager; " + name + " is not opened");
}

// Missing data becomes an any without a value, which a view can tell apart from an any holding an
// empty string.
std::any DataParam(const std::optional<std::string>& data) { return data ? std::any(*data) : std::any(); }

// A cost that is present and fails for the player.
bool Fails(const std::shared_ptr<Cost>& cost, UserData* user) { return cost && cost->Check(user, nullptr) != 0; }

// May return null when neither the direct setting nor record "1" is there; callers test for it.
const GdsSetting* LoadedSetting() {
    return GdsManager::_gdsSetting ? GdsManager::_gdsSetting : OptionalRecord(GdsManager::IdSettingDictionary, "1");
}

// Without an engine both readings are 0, so the elapsed time is 0 and the pauses in the wait
// routines are skipped.
double RealNow() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

bool SeasonOneFinished(const UserData& user) {
    return UserData::FinishCurrentSeason(user, SeasonOne, GdsEnumStageMode::Easy);
}

// With withStage false the question is about the province as a whole; with true it is about the
// one stage. An unset hook counts as Locked, which sends JumpStage to the current province.
PvePlotOpenEnum PlotState(UserData& user, const SeasonProvinceStageInfo& info, bool withStage) {
    if (!JumpTargets::PvePlotOpenState) return PvePlotOpenEnum::Locked;
    return JumpTargets::PvePlotOpenState(&user, info.Season, info.Province,
                                         withStage ? std::optional<int32_t>(info.Stage) : std::nullopt,
                                         GdsEnumStageMode::Easy);
}

// The stage after the player's furthest campaign position in easy mode.
std::optional<SeasonProvinceStageInfo> NextEasyStage(UserData& user) {
    // Only the keys of the stage map are needed; a player without stages passes an empty list, not
    // null.
    std::vector<std::string> stageIds;
    if (user.Stages)
        for (const auto& [id, stage] : *user.Stages) stageIds.push_back(id);
    return GdsStage::GetNextSeasonProvinceStageInfo(user.SeasonProvinceStageInfo(), &stageIds,
                                                    static_cast<int32_t>(GdsEnumStageMode::Easy));
}

// The view jump's names that hand over to the building jump: building kind and function pressed.
struct BuildingTakeOver {
    std::string_view ViewId;
    // Kept as text because JumpBuilding parses it, just as it does the value of a building jump.
    const char* BuildingType;
    GdsEnumBuildingFunction Function;
};
// JumpView searches this table before ViewAction, so these names are never opened as views. For
// example, "CollectIronView" becomes JumpBuilding("5", CollectIron, false).
constexpr BuildingTakeOver BuildingTakeOvers[] = {
    {"WatchTowerCollectView", "1", GdsEnumBuildingFunction::Enter},
    {"CollectFoodView", "3", GdsEnumBuildingFunction::CollectFood},
    {"CollectIronView", "5", GdsEnumBuildingFunction::CollectIron},
    {"CollectHeroView", "8", GdsEnumBuildingFunction::TrainHero},
};

}  // namespace

void GoNow::OnCreate() { _instance = this; }

void GoNow::OnDestroy() {
    // Clears the pointer only if it still names this object: another instance may have registered
    // in OnCreate before this one is destroyed, and it must stay reachable.
    if (_instance.Get() == this) _instance = nullptr;
    // The handlers capture this, so the subscriptions must not outlive the object.
    _cityCameraSubscription.Reset();
    _mapCameraSubscription.Reset();
}

void GoNow::ResetStaticFields() { _instance = nullptr; }

void GoNow::GoNowJump(const ViewJump& viewJump) {
    GoNow* instance = _instance.Get();
    if (!instance) {
        engine::Log::Error("GoNow: no instance in the scene; the jump is not made");
        return;
    }
    // The mask has to open before the jump is dispatched. Null and Link jumps close it at once, so
    // in the reverse order it would stay up after them.
    instance->OpenMask();
    instance->GoNowJumpInstance(viewJump);
}

void GoNow::GoNowJumpInstance(const ViewJump& viewJump) {
    // A jump still running would otherwise go on moving the camera and could lift the mask in the
    // middle of the new one.
    StopAllRoutines();
    // An absent value becomes an empty string here. The stage jump passes the optional itself
    // instead, because JumpStage treats "no id" as a request for the map alone.
    const std::string value = viewJump.JumpValue.value_or("");
    switch (viewJump.JumpType) {
        case JumpType::Null:
            CloseMask();
            return;
        case JumpType::Link:
            CloseMask();
            // The address comes from design data, which downloaded content can carry: only web addresses leave
            // the client.
            if (!ViewHelper::IsWebAddress(value)) {
                engine::Log::Warning("GoNow: the link is not an http or https address; it is not opened");
                return;
            }
            if (engine::Engine* engine = GetEngine()) engine->GetApplication().OpenAddress(value);
            return;
        case JumpType::View:
            StartRoutine(Guarded(JumpView(value, viewJump.ViewData)));
            return;
        case JumpType::Stage:
            StartRoutine(Guarded(JumpStage(viewJump.JumpValue, std::nullopt)));
            return;
        case JumpType::Building:
            StartRoutine(Guarded(JumpBuilding(value, GdsEnumBuildingFunction::Upgrade, false)));
            return;
        case JumpType::Research:
            // Upgrade is only a placeholder here: with research set to true, JumpBuilding replaces
            // it by the result of ResearchFunction.
            StartRoutine(Guarded(JumpBuilding(value, GdsEnumBuildingFunction::Upgrade, true)));
            return;
        case JumpType::Quest:
            StartRoutine(Guarded(JumpQuest(std::nullopt)));
            return;
        case JumpType::Province:
            StartRoutine(Guarded(JumpProvince()));
            return;
        case JumpType::HistoryStage:
            StartRoutine(Guarded(JumpHistoryStage()));
            return;
        case JumpType::ChallengeEvent:
            // The string always fills the optional, even when it is empty, so this jump takes the
            // event branch of JumpQuest while the plain quest jump passes nullopt.
            StartRoutine(Guarded(JumpQuest(value)));
            return;
        case JumpType::City:
            StartRoutine(Guarded(JumpCity()));
            return;
    }
    // Each case above returns, so only a value without a case gets here.
    throw ArgumentOutOfRangeException(
        "The jump type " + std::to_string(static_cast<int32_t>(viewJump.JumpType)) + " is out of range.", "JumpType");
}

// Starts from a clean state: flags left raised by a stopped jump are lowered, and assigning the
// subscriptions replaces those of the earlier jump.
void GoNow::OpenMask() {
    _cityCameraIsMoving = false;
    _mapCameraIsMoving = false;
    _cityCameraSubscription = JumpTargets::CityCameraMoveFinishEvent.Subscribe([this] { CityCameraMoveFinish(); });
    _mapCameraSubscription = JumpTargets::MapCameraMoveFinishEvent.Subscribe([this] { MapCameraMoveFinish(); });
    if (engine::Node* mask = Mask.Get()) mask->SetActive(true);
}

// May run more than once in a jump, for example after a camera timeout and again in End. Lowering
// the flags also ends any wait on the camera, and from here on the finish events no longer reach
// this object.
void GoNow::CloseMask() {
    _cityCameraIsMoving = false;
    _mapCameraIsMoving = false;
    _cityCameraSubscription.Reset();
    _mapCameraSubscription.Reset();
    if (engine::Node* mask = Mask.Get()) mask->SetActive(false);
}

bool GoNow::CheckHistory() {
    const std::shared_ptr<UserData>& user = CurrentPlayer();
    const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
    // Check returns 0 when the condition is met. A setting without an OpenCondition counts as
    // closed, the opposite of Fails, where an absent cost never blocks.
    return user && setting && setting->OpenCondition && setting->OpenCondition->Check(user.get(), nullptr) == 0;
}

// Chooses which button a research jump presses on the building. Kinds without a function of their
// own get More.
GdsEnumBuildingFunction GoNow::ResearchFunction(BuildingEnum kind) {
    switch (kind) {
        case BuildingEnum::WatchTower:
            return GdsEnumBuildingFunction::Enter;
        case BuildingEnum::TrainingCamp:
            return GdsEnumBuildingFunction::TrainHero;
        case BuildingEnum::Forge:
            return GdsEnumBuildingFunction::Craft;
        case BuildingEnum::Barrack:
            return GdsEnumBuildingFunction::TrainTroop;
        case BuildingEnum::None:
        case BuildingEnum::Stronghold:
        case BuildingEnum::AdsTower:
        case BuildingEnum::Farm:
        case BuildingEnum::FoodStorage:
        case BuildingEnum::Mine:
        case BuildingEnum::IronStorage:
        case BuildingEnum::House:
        case BuildingEnum::Plain:
        case BuildingEnum::Ruin:
            return GdsEnumBuildingFunction::More;
    }
    // JumpBuilding casts a parsed number to the enum unchecked, so design data can bring a value
    // that has no case. The exception passes through Guarded, which closes the mask.
    throw ArgumentOutOfRangeException(
        "The building kind " + std::to_string(static_cast<int32_t>(kind)) + " is out of range.", "buildingEnum");
}

// ---- Common steps.

engine::Routine GoNow::Guarded(engine::Routine jump) {
    // JumpView awaits the stage and building jumps inside its own routine, so this one handler
    // also covers those nested routines.
    try {
        co_await std::move(jump);
    } catch (...) {
        // Broken design data: the engine logs the error; the player is not left behind the mask.
        CloseMask();
        throw;
    }
}

// Leaves _hud null when there is no manager or the callback delivers no view. Callers must
// therefore test NoHud before they use it.
engine::Routine GoNow::OpenHud() {
    _hud = nullptr;
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("GoNow: no UI manager; the HUD is not opened");
        co_return;
    }
    // Must be lowered before ShowUi: the callback can run inside that call, and a later reset
    // would wipe out its answer and leave the loop below waiting.
    _hudAnswered = false;
    // The callback may arrive after this object is gone, so it holds a Ref and checks it rather
    // than capturing this.
    engine::Ref<GoNow> self = this;
    manager->ShowUi("Hud", {}, true, false, nullptr, [self](IView* view) {
        GoNow* goNow = self.Get();
        if (!goNow) return;
        goNow->_hud = view ? view->ViewObject() : nullptr;
        goNow->_hudAnswered = true;
    });
    // The callback may have run already (an open HUD, or none registered); otherwise it arrives with the
    // HUD's template.
    while (!_hudAnswered || (_hud.Get() && !_hud.Get()->ActiveInHierarchy())) co_await engine::NextFrame();
}

// Presses the one button that leads from city to map and back, so the caller must check the
// current scene first. It does not wait; callers follow it with WaitForScene.
void GoNow::SwitchScene() {
    if (JumpTargets::CityMapButtonClick) JumpTargets::CityMapButtonClick(_hud.Get());
}

engine::Routine GoNow::ToMap() {
    co_await OpenHud();
    // Returns without closing the mask; the caller's NoHud test does that and ends the jump.
    if (!_hud.Get()) co_return;
    if (SceneController::CurrentSceneState == SceneEnum::City) SwitchScene();
    co_await WaitForScene(SceneWaitTime, SceneEnum::Map);
}

engine::Routine GoNow::WaitForScene(double time, SceneEnum sceneEnum) {
    const double start = RealNow();
    while (SceneController::CurrentSceneState != sceneEnum) co_await engine::NextFrame();
    // With a time of 1 second, a change that took 0.3 seconds is followed by another 0.3, while
    // one that took 1.2 gets no pause. If the scene was already right, the elapsed time is close
    // to 0 and so is the pause.
    const double elapsed = RealNow() - start;
    // A short change is followed by a pause of equal length.
    if (elapsed > 0 && elapsed < time) co_await engine::WaitForSeconds(elapsed);
}

engine::Routine GoNow::WaitForCamera(double time) {
    const double start = RealNow();
    while (_cityCameraIsMoving || _mapCameraIsMoving) {
        // A finish event that does not come must not hold the player behind the mask. CloseMask
        // lowers both flags, and the calling jump then carries on with its remaining steps.
        if (RealNow() - start >= CameraWaitLimit) {
            CloseMask();
            break;
        }
        co_await engine::NextFrame();
    }
    const double elapsed = RealNow() - start;
    if (elapsed > 0 && elapsed < time) co_await engine::WaitForSeconds(elapsed);
}

engine::Routine GoNow::End() {
    // Gives whatever the jump has just opened or pressed one frame before the mask comes off.
    co_await engine::NextFrame();
    CloseMask();
}

// True means that the jump must stop. The mask is already closed by then, so the caller only has
// to return.
bool GoNow::NoHud() {
    if (_hud.Get()) return false;
    CloseMask();
    return true;
}

// Jumps that need the city or the map are dropped in other scenes. As with NoHud, true means the
// mask is closed and the caller returns.
bool GoNow::LeaveOutsideCityAndMap() {
    const SceneEnum scene = SceneController::CurrentSceneState;
    if (scene == SceneEnum::City || scene == SceneEnum::Map) return false;
    CloseMask();
    return true;
}

// Expects a non-null user. JumpStage calls it only once season one is finished in easy mode.
void GoNow::MakeSureSeasonOneMode(const std::shared_ptr<UserData>& user, GdsEnumStageMode mode) {
    if (user->SelectedSeasonDifficulty) {
        const GdsEnumStageMode* stored = user->SelectedSeasonDifficulty->get(SeasonOne);
        // A season with no stored mode counts as different, so the command is sent for it too.
        if (stored && *stored == mode) return;
    }
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
            SeasonDifficultyCommand, user->UpdateTime, user, std::string(SeasonOne), mode);
    if (!command) {
        engine::Log::Error("GoNow: no builder for save_season_difficulty; the season's mode is not stored");
        return;
    }
    command->Execute();
}

// ---- View jump.

void GoNow::ViewAction(const std::string& viewId, const std::optional<std::string>& data) {
    // The player may be null here. Names that need an unlock check, a parameter or another target
    // have their own branch; any other name is opened as it stands.
    const std::shared_ptr<UserData>& user = CurrentPlayer();
    if (viewId == "HeroListPage") {
        Open("HeroListPage", HeroListPageType::Hero);
    } else if (viewId == "TroopListPageView") {
        Open("HeroListPage", HeroListPageType::Troop);
    } else if (viewId == "EquipView") {
        Open("HeroListPage", HeroListPageType::Equipment);
    } else if (viewId == "AllianceView" || viewId == "AllianceCreateViewView") {
        if (JumpTargets::AllianceButtonClick) JumpTargets::AllianceButtonClick();
    } else if (viewId == "AllianceTitansView") {
        // A player without an alliance has no titan page to see and is sent the same way as for
        // "AllianceView".
        if (!user || user->AllianceId.empty()) {
            if (JumpTargets::AllianceButtonClick) JumpTargets::AllianceButtonClick();
        } else {
            ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::TitanView,
                                         AllianceViewPageType::TiTansPanel);
        }
    } else if (viewId == "ArenaView") {
        // std::any matches only the exact stored type, so the parameter is stored as a pointer to
        // the base UiViewParam and not as one to ArenaViewParam.
        Open("ArenaView",
             std::shared_ptr<UiViewParam>(std::make_shared<ArenaViewParam>(GdsEnumArenaType::Junior, false)));
    } else if (viewId == "RankingArenaView") {
        const GdsRankingArena* arena = user && user->RankArenaId
                                           ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId)
                                           : nullptr;
        const std::shared_ptr<Cost> cost = arena ? arena->UnlockCost : nullptr;
        // The tip reads its level from the first item, so a cost without a usable first item
        // counts as no lock and the arena opens.
        if (cost && !cost->Items.empty() && cost->Items.front() && Fails(cost, user.get()))
            Tip(I18N::GetString("unlock_at_level", {cost->Items.front()->GetRequireValue(user.get())}));
        else
            Open("RankArenaView", true);
    } else if (viewId == "TournamentArenaView") {
        // Without a player or a tournament setting nothing opens and no tip appears; JumpView
        // still closes the mask.
        if (user && user->GdsTournamentSetting) {
            // Level is checked before the time window, and both ends of the window are open. With
            // a window from 100 to 200, times 99 and 201 bring the tip while 100 and 200 open the
            // view.
            if (user->Level < user->GdsTournamentSetting->UnlockLevel)
                Tip(I18N::GetString("unlock_at_level", {user->GdsTournamentSetting->UnlockLevel}));
            else if (user->UpdateTime < user->TournamentViewStartTime || user->UpdateTime > user->TournamentViewEndTime)
                Tip(I18N::GetString("huodongweikaifang"));
            else
                Open("TournamentView", true);
        }
    } else if (viewId == "TrainTowerDetailView") {
        std::vector<std::string> groups;
        if (user && user->PlayerGroup)
            for (const auto& [key, value] : *user->PlayerGroup) groups.push_back(key);
        // A player without groups passes null, which stays distinct from a list that is empty.
        const GdsTrainTowerSetting* setting =
            user ? GdsManager::GetDataByUserGroup(user->PlayerGroup ? &groups : nullptr,
                                                  GdsManager::IdTrainTowerSettingDictionary.get())
                 : nullptr;
        // When locked, the player gets the list view with the tip instead of the tower. Fails is
        // true only for a cost that exists, so UnlockCost can be read below.
        if (setting && Fails(setting->UnlockCost, user.get())) {
            Open("PveListView");
            Tip(I18N::GetString("unlock_at_level", {setting->UnlockCost->MinPlayerLevel}));
        } else {
            Open("TrainTowerDetailView");
        }
    } else if (viewId == "ChallengeBattleMainView") {
        const GdsChallengeBattleSetting* setting = OptionalRecord(GdsManager::IdChallengeBattleSettingDictionary, "1");
        if (setting && Fails(setting->UnlockCost, user.get())) {
            Tip(I18N::GetString("challenge_battle_go_info"));
        } else {
            // An unset hook counts as status 0 and shows the same tip. A status other than 0, 1 or
            // 2 does nothing.
            const int32_t status = JumpTargets::GetChallengeBattleStatus ? JumpTargets::GetChallengeBattleStatus() : 0;
            if (status == 0)
                Tip(I18N::GetString("zhanyi_zanwei_kaifang"));
            else if (status == 1)
                Open("ChallengeBattleMainView", DataParam(data));
            else if (status == 2)
                Tip(I18N::GetString("zhanyi_shangwei_kaishi"));
        }
    } else if (viewId == "ChatView") {
        const GdsSetting* setting = LoadedSetting();
        if (setting && setting->Chat && Fails(setting->Chat->UnlockCost, user.get()))
            Tip(I18N::GetString("ui_chat_locked_info"));
        else
            Open("ChatView", DataParam(data));
    } else if (viewId == "SummonShowView") {
        Open("SummonShowViewNew", DataParam(data));
    } else if (viewId == "ActivityTaskView") {
        Open("MissionTabView", MissionItemType::ActivityTask);
    } else {
        Open(viewId, DataParam(data));
    }
}

engine::Routine GoNow::JumpView(std::string viewId, std::optional<std::string> data) {
    // The two season names need the map scene and a difficulty mode, so they go through JumpStage
    // with a marker and no stage id.
    if (viewId == "SeasonOneStageView") {
        co_await JumpStage(std::nullopt, std::string("EasyMap"));
        co_return;
    }
    if (viewId == "SeasonTwoStageView") {
        co_await JumpStage(std::nullopt, std::string("Normal"));
        co_return;
    }
    for (const BuildingTakeOver& takeOver : BuildingTakeOvers)
        if (takeOver.ViewId == viewId) {
            co_await JumpBuilding(takeOver.BuildingType, takeOver.Function, false);
            co_return;
        }
    ViewAction(viewId, data);
    co_await End();
}

// ---- Stage jump.

engine::Routine GoNow::JumpStage(std::optional<std::string> stageId, std::optional<std::string> marker) {
    // The copy keeps this player object alive over the waits below, even if the current player is
    // replaced meanwhile.
    std::shared_ptr<UserData> user = CurrentPlayer();
    if (!user) {
        CloseMask();
        co_return;
    }
    if (LeaveOutsideCityAndMap()) co_return;
    const bool finished = SeasonOneFinished(*user);
    // Tested before ToMap, so that a refused jump leaves the player in the scene where they were.
    if (marker == "Normal" && !finished) {
        Tip(I18N::GetString("ui_locked"));
        CloseMask();
        co_return;
    }
    co_await ToMap();
    if (NoHud()) co_return;

    // Without a stage the jump ends at the map. The mode is stored only if season one is finished:
    // Easy for "EasyMap", Normal for any other marker and also for none, as in a stage jump
    // without a value.
    if (!stageId) {
        if (finished)
            MakeSureSeasonOneMode(user, marker == "EasyMap" ? GdsEnumStageMode::Easy : GdsEnumStageMode::Normal);
        co_await End();
        co_return;
    }
    const SeasonProvinceStageInfo* found = UserData::GetSeasonProvinceStageInfo(*stageId);
    if (!found) {
        CloseMask();
        co_return;
    }
    const SeasonProvinceStageInfo info = *found;
    // Decides the route: a province in progress is shown directly, any other state leads to the
    // player's current province.
    const bool provinceInProgress = PlotState(*user, info, false) == PvePlotOpenEnum::InProgress;
    engine::Ref<engine::Component> provinceView;
    if (provinceInProgress) {
        // Raised before the hook runs; if the finish event came during the call, raising the flag
        // afterwards would leave the loop below waiting for an event already past.
        _mapCameraIsMoving = true;
        if (JumpTargets::CameraMoveToProvince)
            provinceView = JumpTargets::CameraMoveToProvince(info.Season, info.Province, true);
    } else {
        if (finished) MakeSureSeasonOneMode(user, GdsEnumStageMode::Normal);
        _mapCameraIsMoving = true;
        if (JumpTargets::CameraMoveToCurrentProvince) provinceView = JumpTargets::CameraMoveToCurrentProvince(true);
    }
    if (!provinceView.Get()) {
        CloseMask();
        co_return;
    }
    if (JumpTargets::RefreshViewData) JumpTargets::RefreshViewData(provinceView.Get());
    while (_mapCameraIsMoving) co_await engine::NextFrame();

    // Province in progress: the requested stage if it too is in progress, otherwise the next easy
    // stage. Province not in progress: the player's position in normal mode if season one is
    // finished, otherwise the next easy stage.
    std::optional<SeasonProvinceStageInfo> target;
    if (provinceInProgress)
        target =
            PlotState(*user, info, true) == PvePlotOpenEnum::InProgress ? std::optional(info) : NextEasyStage(*user);
    else
        target = finished ? std::optional(UserData::GetSeasonProvinceStageInfo(*user, GdsEnumStageMode::Normal))
                          : NextEasyStage(*user);
    // Read again because the view may have been destroyed while the camera moved.
    engine::Component* view = provinceView.Get();
    // Stages count from 1 and plot views from 0: stage 3 presses index 2 and needs at least three
    // plot views. A stage outside the range presses nothing.
    if (target && view && target->Stage >= 1 && JumpTargets::PlotViewCount && JumpTargets::OnPlotViewClick &&
        target->Stage - 1 < JumpTargets::PlotViewCount(view))
        JumpTargets::OnPlotViewClick(view, target->Stage - 1);
    co_await End();
}

// ---- Building and research jumps.

engine::Routine GoNow::JumpBuilding(std::string buildingType, GdsEnumBuildingFunction function, bool research) {
    std::shared_ptr<UserData> user = CurrentPlayer();
    if (!user) {
        CloseMask();
        co_return;
    }
    if (LeaveOutsideCityAndMap()) co_return;
    // Parsed before any scene change, so bad data ends the jump without moving the player.
    const std::optional<int32_t> number = base::TryParseInt32(buildingType);
    if (!number) {
        engine::Log::Error("GoNow: the building kind \"" + buildingType + "\" is not a number; no jump");
        CloseMask();
        co_return;
    }
    // A research jump opens the HUD in the city as well; a building jump needs it only as the way
    // out of the map.
    if (research) {
        co_await OpenHud();
        if (NoHud()) co_return;
        if (SceneController::CurrentSceneState == SceneEnum::Map) SwitchScene();
    } else if (SceneController::CurrentSceneState == SceneEnum::Map) {
        co_await OpenHud();
        if (NoHud()) co_return;
        SwitchScene();
    }
    co_await WaitForScene(SceneWaitTime, SceneEnum::City);

    const auto kind = static_cast<BuildingEnum>(*number);
    BuildingData* data = user->GetHighestBuildingDataLevelByBuildingType(kind);
    _cityCameraIsMoving = true;
    auto viewOf = [](const std::string& id) -> engine::Component* {
        return JumpTargets::BuildingView ? JumpTargets::BuildingView(id) : nullptr;
    };
    // No building of this kind stands yet, so the search falls back to its base kind. If that is
    // missing too, the jump goes to the slot given for the base kind, clicks its tile and presses
    // no function.
    if (!data) {
        const BuildingEnum base = UserData::GetBaseBuildingEnumByBuildingEnum(kind);
        if (base == BuildingEnum::None) {
            CloseMask();
            co_return;
        }
        data = user->GetHighestBuildingDataLevelByBuildingType(base);
        if (!data) {
            const std::optional<std::string> slot = user->GetMinLevelBuildingByBuildingEnum(base);
            engine::Ref<engine::Component> tile = slot ? viewOf(*slot) : nullptr;
            if (!tile.Get()) {
                CloseMask();
                co_return;
            }
            // For an empty slot the camera moves first and the click follows; for a standing
            // building below, the click comes before the wait.
            if (JumpTargets::CityCameraClickEvent) JumpTargets::CityCameraClickEvent(tile.Get(), false);
            co_await WaitForCamera(CameraWaitTime);
            if (tile.Get() && JumpTargets::BuildingClick) JumpTargets::BuildingClick(tile.Get(), true);
            CloseMask();
            co_return;
        }
    }
    // The id is copied because data points into player data that can be replaced during the wait;
    // the view and the building are looked up by it.
    const std::string buildingId = data->Id;
    engine::Ref<engine::Component> view = viewOf(buildingId);
    if (!view.Get()) {
        CloseMask();
        co_return;
    }
    if (JumpTargets::BuildingClick) JumpTargets::BuildingClick(view.Get(), true);
    co_await WaitForCamera(CameraWaitTime);

    // Uses the requested kind, not the base kind the search may have fallen back to. A training
    // camp, for instance, gives TrainHero.
    if (research) function = ResearchFunction(kind);
    // The player data may have been replaced while the camera moved: read the building again.
    const std::shared_ptr<BuildingData>* current = user->Buildings ? user->Buildings->get(buildingId) : nullptr;
    // The button is pressed only on an idle building. In any other state, or if the view has gone,
    // the jump ends with the building merely clicked.
    if (current && *current && (*current)->BuildingState() == GdsEnumBuildingState::Idle && view.Get() &&
        JumpTargets::PressPopupButton)
        JumpTargets::PressPopupButton(view.Get(), function);
    co_await End();
}

// ---- Quest and challenge event jumps.

engine::Routine GoNow::JumpQuest(std::optional<std::string> eventId) {
    co_await OpenHud();
    if (NoHud()) co_return;
    // Unlike the building and stage jumps, this one is not refused elsewhere: outside the city and
    // the map it presses no quest button but still goes on.
    const SceneEnum scene = SceneController::CurrentSceneState;
    if (scene == SceneEnum::City) {
        if (JumpTargets::CityQuestButtonClick) JumpTargets::CityQuestButtonClick(_hud.Get());
    } else if (scene == SceneEnum::Map) {
        SwitchScene();
        co_await WaitForScene(SceneWaitTime, SceneEnum::City);
        if (JumpTargets::CityQuestButtonClick) JumpTargets::CityQuestButtonClick(_hud.Get());
    }
    // Fetched after the waits, so the level test uses the player as they are now.
    const std::shared_ptr<UserData>& user = CurrentPlayer();
    const GdsSetting* setting = LoadedSetting();
    // Below the required level the mask comes off here already; the later CloseMask calls then
    // change nothing.
    if (user && setting && user->Level < setting->QuestRequirement) CloseMask();
    if (!eventId) {
        co_await End();
        co_return;
    }
    // Gives the quest button's press a frame to take effect before the event entry is looked up.
    co_await engine::NextFrame();
    engine::Ref<engine::Component> entry =
        JumpTargets::GetChallengeEventItemById ? JumpTargets::GetChallengeEventItemById(*eventId) : nullptr;
    co_await engine::WaitForSeconds(ChallengeEventDelay);
    // The entry is held by a Ref and tested again, since it may have been destroyed during the
    // delay.
    if (entry.Get() && JumpTargets::TriggerEvent) JumpTargets::TriggerEvent(entry.Get());
    CloseMask();
}

// ---- Province, history and city jumps.

engine::Routine GoNow::JumpProvince() {
    // Goes no further than the map. ToMap opens the HUD even when the map is already showing, so a
    // missing HUD ends this jump too.
    if (LeaveOutsideCityAndMap()) co_return;
    co_await ToMap();
    if (NoHud()) co_return;
    CloseMask();
}

engine::Routine GoNow::JumpHistoryStage() {
    if (LeaveOutsideCityAndMap()) co_return;
    // Checked before ToMap, so a locked history leaves the scene alone. The tip names the stage
    // that unlocks it, or has an empty name if the romance or stage record is absent.
    if (!CheckHistory()) {
        const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, "1");
        const GdsStage* stage =
            romance ? OptionalRecord(GdsManager::IdStageDictionary, romance->UnlockCondition) : nullptr;
        const std::string name = stage ? I18N::GetString(stage->DisplayName) : std::string();
        Tip(I18N::GetString("history_stage_go_info", {name}));
        CloseMask();
        co_return;
    }
    co_await ToMap();
    if (NoHud()) co_return;
    if (JumpTargets::HistoryButtonClick) JumpTargets::HistoryButtonClick(_hud.Get());
    CloseMask();
}

engine::Routine GoNow::JumpCity() {
    if (LeaveOutsideCityAndMap()) co_return;
    // In the city already, the HUD is not opened and the wait below finishes almost at once.
    if (SceneController::CurrentSceneState == SceneEnum::Map) {
        co_await OpenHud();
        if (NoHud()) co_return;
        SwitchScene();
    }
    co_await WaitForScene(SceneWaitTime, SceneEnum::City);
    CloseMask();
}
