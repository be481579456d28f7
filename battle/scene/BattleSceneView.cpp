/*
 * Runs the battle scene from its enabling to its disabling. Enabling subscribes to the board's
 * events and starts one of three routines: tutorial, live battle or battle from a log. The live
 * routine waits for SetFightData to deliver the stage and begin reply, fills the team slots,
 * rebuilds the map and hands a GateInitCommand to the gate view, which opens the fight. Disabling
 * drops the subscriptions, the map top and the stage id, so the next enabling waits for new data.
 * The scene reactions at the end answer events while the fight is shown.
 */
#include "battle/scene/BattleSceneView.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/BattleMapTop.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ResourceUnit.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/EquipmentInfo.h"
#include "net/records/GveStageData.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Top and bottom fall back independently, so a map can mix the view's own top with this bottom or
// the reverse.
constexpr const char* kFallbackTop = "BattleMap/Prefabs/BattleMapTop15";
constexpr const char* kFallbackBottom = "BattleMap/Sprites/BattleMapBottom15";
// Real time the map assets get before their fallbacks are used.
constexpr double kMapLoadTimeout = 3.0;
constexpr const char* kCheckerboardAppear = "CheckerboardAppear";
constexpr const char* kBattleShakeSetting = "battle_shake";

using TemplateUnit = ResourceUnit<engine::Template>;
using SpriteUnit = ResourceUnit<engine::Sprite>;

// Wall-clock seconds from the running engine, or 0 without one; used for the map timeout and the
// fight's start time.
double RealTime() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

// A slot key read as a decimal integer; a key that is not one sorts after every numbered key.
int64_t SlotOrder(const std::string& key) {
    int64_t value = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, value);
    // The whole key has to be consumed: "12" gives 12, while "3a", an empty key and an overflowing
    // number give INT64_MAX and so go last.
    return ec == std::errc() && ptr == end ? value : INT64_MAX;
}

// Null for an empty or unknown id; ResetBattleScene takes null as the order to use the fallback
// map.
const GdsBattleView* FindBattleView(const std::string& id) {
    return id.empty() ? nullptr : OptionalRecord(GdsManager::IdBattleViewDictionary, id);
}

// The fight types in which the dead-enemy circles are shown; EnemyDead ignores all others.
bool IsVersusFight(FightType type) {
    return type == FightType::Arena || type == FightType::RankingArena || type == FightType::Tournament ||
           type == FightType::Gvg;
}

// The enum's number as text, for the error messages.
std::string FightTypeText(FightType type) { return std::to_string(static_cast<int32_t>(type)); }

// Enemy waves from their JSON array text.
std::shared_ptr<StageEnemyInfo> WavesFromText(const std::string& text) {
    // parse throws on malformed text instead of giving null, so a returned pointer is always set.
    return std::make_shared<StageEnemyInfo>(nlohmann::ordered_json::parse(text));
}

}  // namespace

// What a live battle takes from the begin reply of its fight type.
struct BattleSceneView::BeginData {
    // Handed to the init command unchanged; the battle's random draws start from it.
    int32_t Seed = 0;
    // Shared and const: for several fight types this is the reply's own object and not a copy.
    std::shared_ptr<const StageEnemyInfo> Enemies;
    std::optional<std::string> ModesDataId;  // none keeps the team editor's
    // Set for challenge battles and left empty for the other fight types.
    std::optional<SpecialRuleConfig> SpecialRule;
    // Stays empty except for event tower fights.
    std::string EventTowerId;
};

// Null when no player data is loaded, so callers test it. The method hides the type of the same
// name, hence the leading :: wherever the type is meant.
std::shared_ptr<::UserData> BattleSceneView::UserData() { return UserDataUpdateManager::UserDataInstance; }

// Subscribers and replay state are static and outlive the component, so they need this explicit
// reset.
void BattleSceneView::ResetStaticFields() {
    SetFightDataAction.Clear();
    BattleLogUrl.clear();
    ReplayBattleLog.clear();
    EnableEvent.Clear();
    ReplayBattleEvent.Clear();
    BattleReplayResourceReady = false;
    InBattleReplay = false;
    BeforeQuitFromBattleReplayEvent.Clear();
    QuitFromReplayEvent.Clear();
}

// ---- Lifecycle.

void BattleSceneView::OnEnable() {
    // Subscriptions to different events have different types; behind shared_ptr<void> they fit in
    // one list, and each is still destroyed as its own type. Clearing the list therefore ends them
    // all.
    auto keep = [](std::vector<std::shared_ptr<void>>& list, auto subscription) {
        list.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    keep(_subscriptions, GateView::RoundSettlementCompleteEvent.Subscribe([this] { OnRoundOver(); }));
    keep(_subscriptions, AbstractBattleViewEvent::GenerateArenaEnemyDeadCircleEvent.Subscribe(
                             [this] { GenerateArenaDeadEnemyCircles(); }));
    keep(_subscriptions,
         SkillPlayProgress::ShakeCameraAction.Subscribe([this](const std::string& name) { ShakeCamera(name); }));
    keep(_subscriptions, MonsterView::EnemyDeadEvent.Subscribe([this](int32_t index) { EnemyDead(index); }));
    keep(_subscriptions,
         ReplayBattleEvent.Subscribe([this](const std::string& log, const std::function<void()>& quitAction) {
             ReplayBattle(log, quitAction);
         }));
    _canDoRoundOperate = true;
    // The first enabling happens while the scenes load at start-up: no battle is shown yet.
    if (_firstLoadOnEnable) {
        // The subscriptions made above stay in force after this return; just the click, the fight
        // data and the start of a battle wait for a later enabling.
        _firstLoadOnEnable = false;
        return;
    }
    // A silent server must not suspend the connection while a battle is shown.
    if (NetworkManager* network = NetworkManager::Instance()) network->SetCanSuspend(false);
    // Cleared before SetFightData can be called through its event, so StartBattle waits for this
    // battle's stage and does not take the last one's.
    _stageId.reset();
    keep(_laterSubscriptions, Clickable::ClickEvent.Subscribe([this](Clickable* clickable) { RootClick(clickable); }));
    keep(_laterSubscriptions,
         SetFightDataAction.Subscribe(
             [this](const std::string& stageId, FightType fightType, const CommandChangeInfo& response,
                    const std::string& battleViewId) { SetFightData(stageId, fightType, response, battleViewId); }));
    // The tutorial flag wins over a battle log, and a live battle starts only when neither is set.
    if (BattleFeatureHooks::TutorialBattle())
        StartRoutine(StartTutorialBattle());
    else if (IsBattleLogUrlNullOrEmpty())
        _startFightRoutine = StartRoutine(StartBattle());
    else
        _startFightRoutine = StartRoutine(StartLogBattleRoutine());
}

void BattleSceneView::OnDisable() {
    // Sent ahead of the first-time return, so listeners hear of the start-up disabling as well.
    EnableEvent.Invoke(false);
    // OnEnable fills this list even on its first call, so it has to be emptied before the
    // first-time return, or the handlers would run twice after the next enabling.
    _subscriptions.clear();
    if (_firstLoadOnDisable) {
        _firstLoadOnDisable = false;
        return;
    }
    _laterSubscriptions.clear();
    ClearTopInstance();
    // Undoes a tutorial's scripted board.
    AbstractBattleCommand::PawnsData().SetDefaultGenerator();
    BattleFeatureHooks::TutorialBattle(false);
    // Stops a routine that may still be waiting for fight data or for the map; otherwise it could
    // open a battle in a scene no longer shown.
    _startFightRoutine.Stop();
    _startFightRoutine = {};
    if (_arenaEnemyDeadCircleList) ViewHelper::DespawnAll(&*_arenaEnemyDeadCircleList);
    _stageId.reset();
}

void BattleSceneView::ClearTopInstance() {
    if (engine::Node* top = _topInstance.Get())
        if (engine::Engine* engine = GetEngine() ? GetEngine() : engine::Engine::Current()) engine->Destroy(top);
    // With the reference dropped, a second call does nothing; both a map reset and the disabling
    // come through here.
    _topInstance = nullptr;
}

// ---- Fight data.

void BattleSceneView::SetFightData(const std::string& stageId, FightType fightType, const CommandChangeInfo& response,
                                   const std::string& battleViewId) {
    _fightType = fightType;
    // Setting the id is what ends StartBattle's wait. The routine looks at it once a frame, and
    // this method runs through without suspending, so the reply stored below is in place by then.
    _stageId = stageId;
    _battleViewId = battleViewId;
    // Just the reply belonging to this fight type is replaced. Replies of earlier fights may
    // remain in the other fields, which is harmless to TakeBeginData because it chooses by the
    // current type.
    switch (fightType) {
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament:
            // Three modes share one reply type and one field.
            _arenaFightBeginResponseData = response.As<ArenaFightBeginResponseData>();
            break;
        case FightType::ChallengeBattle:
            _challengeBattleFightBeginResponseData = response.As<ChallengeBattleFightBeginResponseData>();
            break;
        case FightType::TrainTower:
            _trainTowerFightBeginResponseData = response.As<CommonFightBeginResponseData>();
            break;
        case FightType::Gve:
            _gveFightBeginResponseData = response.As<GveFightBeginCommand::ResponseData>();
            // Without a reply of the expected type the previous id stays.
            if (_gveFightBeginResponseData) _gveId = _gveFightBeginResponseData->GveId;
            break;
        case FightType::Gvg:
            _gvgFightBeginResponseData = response.As<GvgFightBeginCommand::ResponseData>();
            break;
        case FightType::EventTower:
            _eventTowerFightBeginResponseData = response.As<CommonFightBeginResponseData>();
            break;
        // The remaining types keep their begin data outside this class; TakeBeginData reads it
        // from the commands and the feature hooks.
        default:
            break;
    }
}

// ---- Map reset.

engine::Object* BattleSceneView::MapAssetOwner() {
    // The gate view's clean-up owner releases the map with the battle's other short-lived assets; before the
    // gate view has made one the scene component holds them.
    GateView* gate = GateView::Instance();
    if (engine::Node* delegator = gate ? gate->NeedClearDelegator.Get() : nullptr) return delegator;
    return this;
}

engine::Routine BattleSceneView::ResetBattleScene(const GdsBattleView* battleView) {
    using Rule = AssetBundleManager::UnloadEnum;
    engine::Object* owner = MapAssetOwner();
    std::shared_ptr<TemplateUnit> top;
    std::shared_ptr<SpriteUnit> bottom;
    if (battleView) {
        // Both loads are started before the wait, so they share a single timeout and do not add up
        // to two.
        top = std::make_shared<TemplateUnit>(battleView->BgTop, owner, Rule::WithDelegator);
        bottom = std::make_shared<SpriteUnit>(battleView->BgBottom, owner, Rule::WithDelegator);
        top->Load();
        bottom->Load();
        const double start = RealTime();
        while ((!top->Loaded || !bottom->Loaded) && RealTime() - start <= kMapLoadTimeout) co_await engine::NextFrame{};
    } else {
        // Both units are still null here, which sends each of the two checks below to its
        // fallback.
        engine::Log::Error("BattleSceneView: the fight has no battle view; the map falls back to its default.");
    }
    // Asked for each asset alone: if the bottom arrives after 1 second and the top is not there
    // after 3, just the top is replaced. The wait for a fallback has no time limit.
    if (!top || !top->Loaded) {
        top = std::make_shared<TemplateUnit>(kFallbackTop, owner, Rule::WithDelegator);
        top->Load();
        while (!top->Loaded) co_await engine::NextFrame{};
    }
    if (!bottom || !bottom->Loaded) {
        bottom = std::make_shared<SpriteUnit>(kFallbackBottom, owner, Rule::WithDelegator);
        bottom->Load();
        while (!bottom->Loaded) co_await engine::NextFrame{};
    }

    // A reset over a battle still on screen (a replay from its result) replaces the top shown.
    ClearTopInstance();
    // Loaded says that loading has finished and not that an asset came of it, so the resource is
    // tested by itself.
    if (top->Resource) {
        engine::Node* instance = GetEngine()->Instantiate(*top->Resource, Top.Get());
        _topInstance = instance;
        // The map top component may sit below the instance's root. It gets the view even when the
        // fallback top was used, so the view's image and effect still appear.
        if (BattleMapTop* mapTop = instance ? instance->GetComponentInChildren<BattleMapTop>(true) : nullptr)
            mapTop->SetData(battleView);
    }
    if (battleView)
        if (engine::SpriteRenderer* backdrop = PawnBoardSpriteRenderer.Get()) {
            // The record stores the colour without the leading #. Alpha is forced to 0, so the
            // tint is in place but the backdrop starts out invisible.
            engine::Color tint = ColorUtil::ParseHexToColor("#" + battleView->BgTint);
            tint.a = 0;
            backdrop->color = tint;
        }
    if (engine::Renderer* renderer = BottomRenderer.Get()) {
        // The texture is set on the shared material, so a renderer that has none needs one first.
        if (!renderer->SharedMaterial()) renderer->SetSharedMaterial(std::make_shared<engine::Material>());
        // A renderer's texture is named by the sprite's sheet; an empty name is set when the
        // bottom has no resource.
        renderer->SharedMaterial()->mainTexture = bottom->Resource ? bottom->Resource->sheet : std::string();
    }
    // The gem and item counts cover one battle, so they restart with each map reset.
    BattleData& battle = AbstractBattleCommand::BattleData();
    battle.UserUseGemsNumberInLatestBattle = 0;
    // An existing dictionary is emptied in place, so whoever shares the pointer sees it empty too.
    if (battle.IdConsumeItemDic)
        battle.IdConsumeItemDic->clear();
    else
        battle.IdConsumeItemDic = std::make_shared<OrderedMap<std::string, int32_t>>();
}

// ---- Live battle.

std::optional<std::vector<std::pair<std::string, std::string>>> BattleSceneView::GvgEmptyTeamJudge() {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // No team at all gives no value, which the caller turns into an empty list of pairs.
    const std::shared_ptr<TeamData> team = CommonData::InBattleTeam;
    if (!team) return std::nullopt;
    auto pairsOf = [](const TeamData& source) {
        Pairs pairs;
        for (const auto& [slot, heroId] : source.Heroes) pairs.emplace_back(slot, heroId);
        return pairs;
    };
    Pairs pairs = pairsOf(*team);
    // Just an alliance war team that does not have exactly five heroes goes on to the backup; a
    // team of 5 or any other fight type uses the team as it stands.
    if (_fightType != FightType::Gvg || team->Heroes.size() == 5) return pairs;
    const std::shared_ptr<TeamData> backUp = CommonData::GvgBackUpTeam;
    // Without a backup the incomplete team is still used, and the report below is sent all the
    // same.
    if (backUp) pairs = pairsOf(*backUp);
    GvgTeamEmptyDataLog log;
    // The stored attack team is copied, so the report keeps its state of this moment.
    if (const std::shared_ptr<::UserData> user = UserData())
        if (const TeamData* attack = user->GvgTeams().get(user->GvgAttackTeamId))
            log.UserTeam = std::make_shared<TeamData>(*attack);
    log.InBattleTeam = team;
    log.BackUpTeam = backUp;
    StartupHooks::UpdateGvgEmptyTeamLog(log);
    return pairs;
}

// Const and without lasting effect, so StartBattle can call it once as a check and again for the
// data. It gives no value and fills the error when something the fight type needs is absent.
std::optional<BattleSceneView::BeginData> BattleSceneView::TakeBeginData(std::string& error) const {
    BeginData data;
    const std::shared_ptr<::UserData> user = UserData();
    // Writes the reason and returns nullopt, so a case can refuse in a single statement.
    auto missing = [&error, this](const std::string& what) {
        error = "no " + what + " for a fight of type " + FightTypeText(_fightType);
        return std::nullopt;
    };
    switch (_fightType) {
        case FightType::Titan: {
            if (!TitanFightBeginCommand::ResponseData) return missing("titan begin reply");
            data.Seed = TitanFightBeginCommand::ResponseData->Seed;
            data.Enemies = TitanFightBeginCommand::StageEnemies;
            break;
        }
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament: {
            if (!_arenaFightBeginResponseData) return missing("arena begin reply");
            data.Seed = _arenaFightBeginResponseData->Seed;
            data.Enemies = _arenaFightBeginResponseData->StageEnemies;
            // An empty id is different from none: it overrides the team editor's id, while nullopt
            // would let that id through.
            data.ModesDataId = std::string();
            break;
        }
        case FightType::ChallengeBattle: {
            const auto& reply = _challengeBattleFightBeginResponseData;
            if (!reply) return missing("challenge battle begin reply");
            if (!user || !user->ChallengeBattle) return missing("challenge battle of the player");
            data.Seed = reply->Seed;
            data.Enemies = reply->StageEnemies;
            data.ModesDataId = user->ChallengeBattle->ChallengeBattleId;
            // The reply was tested above, and ChallengeSpecialRule reads it without testing again.
            data.SpecialRule = ChallengeSpecialRule(*data.ModesDataId);
            break;
        }
        case FightType::TrainTower: {
            if (!_trainTowerFightBeginResponseData) return missing("trial tower begin reply");
            if (!user || !user->TrainTower || !user->TrainTower->Stage()) return missing("trial tower floor");
            data.Seed = _trainTowerFightBeginResponseData->Seed;
            // The seed comes from the reply but the waves come from the player's own record of the
            // floor, so both are needed.
            data.Enemies = WavesFromText(user->TrainTower->Stage()->StageEnemies);
            data.ModesDataId = user->TrainTower->ChallengeBattleId();
            break;
        }
        case FightType::WorldBoss: {
            // The optional seed serves as the sign that a begin reply has arrived.
            const std::optional<int32_t> seed = BattleFeatureHooks::WorldBossSeed();
            if (!seed) return missing("world boss begin reply");
            data.Seed = *seed;
            data.Enemies = BattleFeatureHooks::WorldBossEnemies();
            break;
        }
        case FightType::Gve: {
            const auto& reply = _gveFightBeginResponseData;
            if (!reply || !reply->StageData) return missing("co-op stage begin reply");
            data.Seed = reply->Seed;
            data.Enemies = reply->StageData->StageEnemyInfo();
            // The stage id can be dereferenced because StartBattle has waited for it before
            // calling here.
            const GdsGveStage* stage = OptionalRecord(GdsManager::IdGveStageDictionary, *_stageId);
            if (!stage) return missing("co-op stage record " + *_stageId);
            data.ModesDataId = stage->ChallengeBattleId;
            break;
        }
        case FightType::Gvg: {
            const auto& reply = _gvgFightBeginResponseData;
            if (!reply || !reply->ArenaPlayerDetailInfo) return missing("alliance war begin reply");
            data.Seed = reply->Seed;
            // The opponent is another player's line-up, from which the enemy waves are built.
            data.Enemies = std::make_shared<StageEnemyInfo>(*_stageId, *reply->ArenaPlayerDetailInfo);
            break;
        }
        case FightType::EventTower: {
            const auto& reply = _eventTowerFightBeginResponseData;
            // The reply names the tower, and the player's entry for that tower holds the floor
            // with its enemies.
            if (!reply || !reply->SomeId) return missing("event tower begin reply");
            const EventTowerData* tower =
                user && user->EventTowerDataDict ? user->EventTowerDataDict->get(*reply->SomeId) : nullptr;
            if (!tower || !tower->Stage) return missing("event tower floor of " + *reply->SomeId);
            data.Seed = reply->Seed;
            data.Enemies = WavesFromText(tower->Stage->StageEnemies);
            // Here the stage id itself serves as the modes data id.
            data.ModesDataId = *_stageId;
            data.EventTowerId = *reply->SomeId;
            break;
        }
        default:
            // The ordinary campaign fight and any type without a case of its own. Nothing is
            // tested here, so this branch cannot refuse the start.
            data.Seed = PveFightCommand::BattleRandomSeed;
            data.Enemies = PveFightCommand::StageEnemies;
            break;
    }
    return data;
}

SpecialRuleConfig BattleSceneView::ChallengeSpecialRule(const std::string& challengeBattleId) const {
    // Requires a challenge battle reply to be set; the caller has tested it.
    const auto& reply = *_challengeBattleFightBeginResponseData;
    const GdsChallengeBattle* record = OptionalRecord(GdsManager::IdChallengeBattleDictionary, challengeBattleId);
    SpecialRuleConfig config;
    // The two values come straight from the reply, so they are filled even if the record lookup
    // fails.
    config.SpecialElementValue = reply.SpecialElementValue;
    config.SpecialRealmValue = reply.SpecialRealmValue;
    // The sign is tested before the cast, because -1 as an unsigned size would be a huge number.
    // With a list of 3 entries the indices 0 to 2 pass.
    auto inRange = [](int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; };
    if (!record) {
        engine::Log::Error("BattleSceneView: no challenge battle record " + challengeBattleId +
                           "; the fight has no special rule values.");
        return config;
    }
    // Each index is checked on its own, so one out of range leaves just its own setting at the
    // default.
    if (inRange(reply.SpecialRuleIndex, record->SpecialRules.size()) && record->SpecialRules[reply.SpecialRuleIndex])
        config.SpecialRule = record->SpecialRules[reply.SpecialRuleIndex]->SpecialRule;
    if (inRange(reply.SpecialElementIndex, record->SpecialElement.size()))
        config.SpecialElement = record->SpecialElement[reply.SpecialElementIndex];
    if (inRange(reply.SpecialRealmIndex, record->SpecialRealm.size()))
        config.SpecialRealm = record->SpecialRealm[reply.SpecialRealmIndex];
    return config;
}

void BattleSceneView::FillTeamSlots(std::vector<std::shared_ptr<HeroInfo>>& heroes,
                                    std::vector<std::shared_ptr<TroopInfo>>& troops,
                                    std::vector<std::shared_ptr<ItemInfo>>& items) {
    // The lists get their full size before anything can return, so the init command always sees
    // the fixed number of slots, with null for an empty one.
    heroes.assign(GateInitCommand::HeroSlotCount, nullptr);
    troops.assign(GateInitCommand::TroopSlotCount, nullptr);
    items.assign(GateInitCommand::ItemSlotCount, nullptr);
    const std::shared_ptr<TeamData> team = CommonData::InBattleTeam;
    const std::shared_ptr<::UserData> user = UserData();
    if (!team || !user) {
        engine::Log::Error("BattleSceneView: the fight has no team; every slot stays empty.");
        return;
    }
    std::vector<std::pair<std::string, std::string>> pairs =
        GvgEmptyTeamJudge().value_or(std::vector<std::pair<std::string, std::string>>{});
    // Sorted by number and not by text: keys "10", "2", "x" become "2", "10", "x". Stable, so keys
    // that are not numbers keep their order among themselves.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return SlotOrder(a.first) < SlotOrder(b.first); });
    size_t position = 0;
    for (const auto& [slot, heroId] : pairs) {
        // Heroes beyond the number of slots are dropped.
        if (position >= heroes.size()) break;
        HeroData* hero = user->GetHeroDataByGuid(heroId);
        if (hero) {
            std::optional<std::vector<EquipmentInfo>> equipment;
            // No equipment record leaves the list unset, while a record without pieces gives an
            // empty list.
            if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(hero->Id)) {
                equipment.emplace();
                for (const auto& [part, piece] : *worn)
                    if (piece) equipment->push_back(EquipmentInfo::Of(*piece));
            }
            heroes[position] =
                std::make_shared<HeroInfo>(hero->BaseId, hero->AscensionLevel, hero->Level, hero->SkillLevel,
                                           hero->GrowStar, std::move(equipment), -1, hero->Talent());
            // A hero without a troop under its slot fights without one.
            const std::string* troopId = team->Troops.get(slot);
            // The troop is looked up under the slot key but stored at the hero's position, so the
            // pair stays together even when the keys have gaps.
            if (const TroopData* troop = troopId ? user->GetTroopDataById(*troopId) : nullptr)
                troops[position] = std::make_shared<TroopInfo>(troop->BaseId, troop->Level);
        }
        // Advances for an unknown hero too, which leaves that slot empty instead of moving the
        // later heroes up. Gaps in the keys do close: slots 0, 2 and 4 fill positions 0, 1 and 2.
        ++position;
    }
    for (int32_t i = 0; i < GateInitCommand::ItemSlotCount; ++i) {
        const std::string key = std::to_string(i);
        const std::string* itemId = team->Items.get(key);
        const int32_t* stored = team->ItemNum.get(key);
        int32_t count = stored ? *stored : 0;
        if (itemId && !itemId->empty()) {
            // Never more than the player holds; an item the player does not hold at all brings none.
            const std::shared_ptr<ItemData>* held = user->ItemDictionary ? user->ItemDictionary->get(*itemId) : nullptr;
            // With 5 stored and 3 held the count is 3; with none held it is 0.
            count = std::min(count, held && *held ? (*held)->itemNum : 0);
            items[i] = std::make_shared<ItemInfo>(*itemId, count);
        } else {
            // The model's item record takes no count without an id; the slot keeps the stored one.
            items[i] = std::make_shared<ItemInfo>(std::string(), 0);
            // Set afterwards because the constructor drops a count that comes without an id.
            items[i]->Count = count;
        }
    }
}

engine::Routine BattleSceneView::StartBattle() {
    // The mode screen hands the fight data over right after the scene switch.
    while (!_stageId) co_await engine::NextFrame{};
    // The data is taken here just as a check, so that a fight that cannot start ends before any
    // sound, spawning or map loading.
    std::string error;
    if (!TakeBeginData(error)) {
        engine::Log::Error("BattleSceneView: the battle does not start: " + error + ".");
        co_return;
    }
    CommonData::InReplayBattleLog = nullptr;
    GateView::PreSpawn();
    StartupHooks::PlayBaseSound(kCheckerboardAppear);

    GateInitCommand::GateInitCommandParam param;
    // Team and modes id are read before the map is awaited, so changes made while it loads do not
    // reach this battle.
    FillTeamSlots(param.HeroInfoList, param.TroopInfoList, param.ItemInfoList);
    std::string modesDataId = BattleFeatureHooks::ModesDataId();

    co_await ResetBattleScene(FindBattleView(_battleViewId));

    // Taken again because frames have passed during the map load and the stored reply may have
    // changed or gone since the check.
    std::optional<BeginData> begin = TakeBeginData(error);
    if (!begin) {
        engine::Log::Error("BattleSceneView: the battle does not start: " + error + ".");
        co_return;
    }
    // The fight type's own id replaces the team editor's, even when it is empty.
    if (begin->ModesDataId) modesDataId = *begin->ModesDataId;
    param.Seed = begin->Seed;
    param.StageId = *_stageId;
    param.BattleViewId = _battleViewId;
    param.GveId = _gveId;
    param.ModesDataId = modesDataId;
    param.EventTowerId = begin->EventTowerId;
    param.EnemyInfo = begin->Enemies;
    param.FightType = _fightType;
    param.StartFightTime = static_cast<float>(RealTime());
    param.SpecialRuleConfig = begin->SpecialRule;
    const std::string defaultBoard = BattleFeatureHooks::DefaultBoard();
    // The default board counts only while a guide is running; otherwise the id is empty.
    param.SpecialPawnId = TutorialGuideHook::Guiding() && !defaultBoard.empty() ? defaultBoard : std::string();
    if (const std::shared_ptr<::UserData> user = UserData(); user && user->PlayerGroup && !user->PlayerGroup->empty()) {
        // The group list stays unset for a player without groups. Just the keys are passed on, not
        // their values.
        param.AbGroup.emplace();
        for (const auto& [group, value] : *user->PlayerGroup) param.AbGroup->push_back(group);
    }
    // The parameters are moved away here and must not be read afterwards. The command lives on
    // this routine's frame, so it is valid throughout the UpdateState call.
    GateInitCommand command(std::move(param));
    GateView::UpdateState(&command);
    // Used up by this battle, so the next one does not start on the same board.
    BattleFeatureHooks::DefaultBoard(std::string());
}

// ---- Tutorial battle.

engine::Routine BattleSceneView::StartTutorialBattle() {
    StartupHooks::PlayBaseSound(kCheckerboardAppear);
    // The ids are read once at the start, so the waits below cannot mix two tutorials.
    const std::string tutorialId = BattleFeatureHooks::TutorialId();
    const std::string stageId = BattleFeatureHooks::TutorialStage();

    GateInitCommand::GateInitCommandParam param;
    // Full-size lists with null slots, as the live battle's FillTeamSlots makes them.
    param.HeroInfoList.assign(GateInitCommand::HeroSlotCount, nullptr);
    param.TroopInfoList.assign(GateInitCommand::TroopSlotCount, nullptr);
    param.ItemInfoList.assign(GateInitCommand::ItemSlotCount, nullptr);

    const GdsSetting* setting = GdsManager::GdsSetting();
    const std::vector<std::string>* heroes = setting ? setting->TutorialBattleHeroDic.get(tutorialId) : nullptr;
    const std::vector<std::string>* troops = setting ? setting->TutorialBattleTroopDic.get(tutorialId) : nullptr;
    const GdsStage* stage = GdsStage::GetGdsStage(stageId);
    // Heroes and stage are required; a missing troop list is accepted and the heroes then fight
    // without troops.
    if (!heroes || !stage) {
        engine::Log::Error("BattleSceneView: the tutorial battle does not start: no team for tutorial \"" + tutorialId +
                           "\" or no stage \"" + stageId + "\".");
        co_return;
    }
    // Stops at the shorter of the configured list and the available slots, so surplus heroes are
    // ignored.
    for (size_t i = 0; i < heroes->size() && i < param.HeroInfoList.size(); ++i) {
        param.HeroInfoList[i] = std::make_shared<HeroInfo>((*heroes)[i], 1, 1, 1, 0, std::nullopt, -1, std::string());
        // Troops match heroes by index, and the troop list may be shorter.
        if (troops && i < troops->size()) param.TroopInfoList[i] = std::make_shared<TroopInfo>((*troops)[i], 1);
    }
    auto enemies = WavesFromText(CommandsRecorder::GenerateEnemiesInfo(stageId, 0));
    const GdsBattleView* battleView = FindBattleView(stage->BattleView);

    // All waves in one flat list, so the monsters of later waves are loaded before the battle
    // starts as well.
    std::vector<std::string> monsters;
    for (const std::vector<std::string>& wave : enemies->WaveEnemyId)
        monsters.insert(monsters.end(), wave.begin(), wave.end());
    // Without a gate view there is nothing to load into, and the routine goes straight to the map.
    if (GateView* gate = GateView::Instance()) {
        gate->LoadBattleResource(monsters, *heroes, stageId, std::string(), std::nullopt);
        while (!GateView::AllResourceLoaded()) co_await engine::NextFrame{};
    }
    co_await ResetBattleScene(battleView);

    // A fixed seed, as no server reply supplies one for the tutorial.
    param.Seed = 0;
    param.StageId = stageId;
    // Just the first entry is used; front() on an empty list would be undefined, hence the test.
    param.ModesDataId = stage->ModesData.empty() ? std::string() : stage->ModesData.front();
    param.FightType = FightType::Pve;
    param.EnemyInfo = enemies;
    param.StartFightTime = static_cast<float>(RealTime());
    // The tutorial's scripted board is named after its stage.
    param.SpecialPawnId = stageId;
    // Leaves one frame between the finished map and the start of the battle.
    co_await engine::NextFrame{};
    GateInitCommand command(std::move(param));
    GateView::UpdateState(&command);
}

// ---- Scene reactions.

void BattleSceneView::ShakeCamera(const std::string& triggerName) {
    const std::shared_ptr<::UserData> user = UserData();
    // Without a player or with the setting off, the trigger is dropped.
    if (!user || !user->GetPlayerSetting(kBattleShakeSetting)) return;
    if (engine::Animator* animator = CameraAnimator.Get()) animator->SetTrigger(triggerName);
}

void BattleSceneView::RootClick(::Clickable* clickable) {
    if (!Clickable::NotPointerOverUi() || !clickable || clickable != MonsterClickable.Get()) return;
    // A selected item takes the first click: it is put down and the target stays. Just a click
    // with no item selected clears the target below.
    if (GateView::SelectItemIndex() != -1) {
        GateView::SetSelectItemIndex(-1);
        return;
    }
    // The choice is held in the battle state as an index and in the views as a selected model, so
    // both are cleared together.
    BattleState::SelectEnemyIndex = -1;
    MonsterModelView::SetSelectMonsterModelView(nullptr);
}

void BattleSceneView::GenerateArenaDeadEnemyCircles() {
    // Made on first need; until then EnemyDead finds no list and does nothing.
    if (!_arenaEnemyDeadCircleList) _arenaEnemyDeadCircleList.emplace();
    const engine::Template* circle = GateView::MonsterCircleDead && GateView::MonsterCircleDead->Loaded
                                         ? GateView::MonsterCircleDead->Resource
                                         : nullptr;
    // The loop still runs without the template and adds one empty entry for each anchor.
    if (!circle) engine::Log::Error("BattleSceneView: the dead-enemy circle is not loaded; no circles are shown.");
    for (const engine::NodeRef& anchor : ArenaDeadEnemyCircleContents) {
        engine::Node* made = circle ? ViewHelper::InstantiateTemplate(*circle, anchor.Get()) : nullptr;
        if (made) {
            PlinthUtils::Utility::SetParentAndInitialize(*made, anchor.Get(), {0, 0, 0});
            // Hidden until EnemyDead shows the circle at this enemy's index.
            made->SetActive(false);
        }
        // Kept in anchor order even when missing, so that an enemy index finds its own circle.
        _arenaEnemyDeadCircleList->push_back(made);
    }
}

void BattleSceneView::EnemyDead(int32_t index) {
    // The event comes for every fight type, but the circles belong to fights against another
    // player's team.
    if (!IsVersusFight(AbstractBattleCommand::FightData().FightType)) return;
    if (!_arenaEnemyDeadCircleList || index < 0 || static_cast<size_t>(index) >= _arenaEnemyDeadCircleList->size())
        return;
    // The entry may be null, either because no circle was made for the anchor or because the node
    // is gone.
    if (engine::Node* circle = (*_arenaEnemyDeadCircleList)[index].Get()) circle->SetActive(true);
}
