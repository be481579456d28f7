#pragma once
// The presenter of the battle board: one scene component of the Battle scene. It keeps the presentation state
// that gates player input (the board state, the board mask, the selected battle item), the registry of the
// 35 pawn views and the set of those still moving, the colour in which the pawns are drawn, the pacing values
// of the board animations and the short-lived effects it takes from the object pool. It is the one road by
// which scene and touch input reach the battle model. The statics are read by the pawn views, the HUD and the
// presentation events without a reference to the instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "foundation/ResourceUnit.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/params/StageResultParams.h"

class AbstractBattleCommand;
class BattlePaceSetting;
class EventsPoster;
class MonsterView;
class PawnElement;
class PawnView;
template <class T>
class AsyncLoadResourceList;
enum class BattleEndType : int32_t;
enum class BattleEventResponseEnum : int32_t;
enum class ElementEnum : int32_t;
enum class EventEnum : int32_t;
enum class GdsEnumMonsterType : int32_t;
enum class SceneEnum : int32_t;
namespace engine {
class Renderer;
class SpriteRenderer;
class Template;
struct Sprite;
}  // namespace engine

enum class PawnBoardStateEnum : int32_t {
    Generate = 0,
    Idle = 1,
    Rearrange = 2,
    Exchange = 3,
    Fill = 4,
    EliminateOrTrigger = 5,
    Null = 6,
};

class GateView : public engine::Component {
public:
    // ---- Scene settings (seconds, or board-local units for distances and heights), with the defaults where a
    // scene sets none.
    static constexpr float DefaultPawnDistance = 1;
    static constexpr float DefaultEnterInterval = 1;
    static constexpr float DefaultRearrangeInterval = 1;
    static constexpr float DefaultGemTriggerInterval = 1;
    static constexpr float DefaultReExchangeDelayInterval = 0.2f;
    static constexpr float DefaultSoldierMoveUpMaxY = 7;
    static constexpr float DefaultBeAttackedEffectShowDelay = 0.165f;

    // Parent of every pawn view.
    engine::NodeRef RootTransform;
    // The board's background picture, faded in when a battle starts.
    engine::Ref<engine::SpriteRenderer> PawnBoardSpriteRenderer;
    // The road behind the monsters; its main texture offset scrolls at each wave.
    engine::Ref<engine::Renderer> RollRoadRenderer;
    // Distance between the centres of neighbouring cells.
    float PawnDistanceField = DefaultPawnDistance;
    // Duration of a pawn's rise into its cell when the board enters.
    float EnterIntervalField = DefaultEnterInterval;
    // Duration of a pawn's move when the board is rearranged.
    float RearrangeIntervalField = DefaultRearrangeInterval;
    // Delay between chained gem and bomb triggers.
    float GemTriggerIntervalField = DefaultGemTriggerInterval;
    // Pause before a swap that forms no line moves back.
    float ReExchangeDelayIntervalField = DefaultReExchangeDelayInterval;
    // Highest y a soldier climbs to on its way to a target.
    float SoldierMoveUpMaxYField = DefaultSoldierMoveUpMaxY;
    // Delay before the hit effect shows on an attacked unit.
    float BeAttackedEffectShowDelayField = DefaultBeAttackedEffectShowDelay;
    // Time the win/lose pop-up stays up at least.
    float ShowWinOrLoseMinInterval = 2;
    // Delay between the end of the battle and the win/lose pop-up.
    float ShowWinOrLoseDelay = 3.5f;

    // The scene's gate view from its creation on; null outside the battle scene.
    static GateView* Instance() { return _instance.Get(); }

    // ---- Pacing values, read at the moment of use: the scene's instance's settings (the defaults without
    // one), and the battle pace record's column delay and swap time (0 while the settings carry none).
    static float PawnDistance();
    static float EnterInterval();
    static float RearrangeInterval();
    static float GemTriggerInterval();
    static float ReExchangeDelayInterval();
    static float SoldierMoveUpMaxY();
    static float BeAttackedEffectShowDelay();
    // Extra delay per column of distance from the middle column when the board enters.
    static float ColEnterDelayInterval();
    // Duration of a swap move.
    static float ExchangeInterval();
    // The battle pace record of the global settings; null while the settings carry none.
    static const BattlePaceSetting* Pace();

    // ---- Board state.
    // What the board is doing; player input is accepted only in Idle.
    static inline ::PawnBoardStateEnum PawnBoardStateEnum = ::PawnBoardStateEnum::Null;
    // The battle has been decided.
    static inline bool IsWinOrLose = false;
    // A round settlement is being shown.
    static inline bool InRoundSettlementProcessing = false;
    // A wave change is running.
    static inline bool GotoNextWave = false;
    // Which result page a stage battle leads to; set by the screen that starts the fight, kept by the reset.
    static inline ::StageWinPageEnum StageWinPageEnum = ::StageWinPageEnum::AutoWin;
    // Pawn views whose animation is still running (the views add and remove themselves).
    static inline std::unordered_set<const PawnView*> BusyPawnViews;

    // The board mask is raised: the player can do nothing on the board or with heroes, items or lord skills.
    static bool ActivePawnBoardMask() { return _activePawnBoardMask; }
    static void SetActivePawnBoardMask(bool value) { _activePawnBoardMask = value; }
    // The picked battle item slot, -1 for none. Writing the stored value does nothing; another value is stored
    // and raises SelectItemChangeAction.
    static int32_t SelectItemIndex() { return _selectItemIndex; }
    static void SetSelectItemIndex(int32_t value);

    // ---- Static events (cleared by the soft reload).
    // Pawn and monster views return themselves to the pool.
    static inline Event<> DespawnPawnsOrMonsterEvent;
    static inline Event<> RoundSettlementCompleteEvent;
    static inline Event<> EnterNextWaveCompleteEvent;
    // The pawn colour after each step of TweenPawnsColor.
    static inline Event<const engine::Color&> PawnChangeColorEvent;
    // wave number, wave count.
    static inline Event<int32_t, int32_t> ShowWaveInfoEvent;
    static inline Event<> ShowCurrentWaveEvent;
    static inline Event<> SelectItemChangeAction;
    // Raised before a battle is replayed; the enabled gate view resets.
    static inline Event<> BattleResetEvent;
    // Raised by UpdateState for every command it hands to the model, with the model's response, accepted or
    // not (the model's log keeps only the accepted ones). Nothing in the game listens: it lets a test see what
    // input asked for.
    static inline Event<const AbstractBattleCommand&, BattleEventResponseEnum> UpdateStateEvent;

    // ---- Pawn colour.
    // The colour in which every pawn is drawn.
    static engine::Color PawnColor() { return _pawnColor; }
    // Darkened pawns: grey of 1 - BoardDarkenPercent, opaque; computed on first use and kept for the process.
    static engine::Color PawnDarkColor();
    // Tweens the pawn colour to endColor over the battle pace's BoardDarkenDuration, raising
    // PawnChangeColorEvent after every step. Not recorded: a second call starts a second tween on the colour.
    static void TweenPawnsColor(engine::Color endColor);
    // Fades the board picture in after BoardShowDelay over BoardShowDuration, then starts the countdown;
    // recorded, so that a reset kills it.
    void PawnBoardColorFade();

    // ---- Pawn view registry.
    // Registers a view under its board index: replaces the entry inside the list, or appends it when the
    // index is the list's end. A missing view is ignored; an index past the end is an ArgumentOutOfRange error.
    void AddPawnView(PawnView* pawnView);
    // The registered view at the index; null for a negative index or one at or past the list's end.
    PawnView* GetPawnViewFromIndex(int32_t index) const;
    // A pawn view from the pool under RootTransform, scale 1, bound to (x, y) and the pawn, then handed to
    // action; null when the pawn view template is not loaded.
    PawnView* SpawnPawnView(int32_t x, int32_t y, const std::shared_ptr<PawnElement>& pawnElement, bool refreshPosition,
                            const std::function<void(PawnView*)>& action = {});
    // Waits on the instance, one check per frame and the first at once, until BusyPawnViews is empty, then
    // turns EliminateOrTrigger into Fill and every other state into Idle. Nothing without an instance.
    static void StartWaitToCompleteRoutine();

    // ---- The road to the battle model.
    // Hands the command to the battle model and returns its response unchanged.
    static BattleEventResponseEnum UpdateState(AbstractBattleCommand* command);
    // Tells the tutorial that the player's turn begins, then raises RoundSettlementCompleteEvent.
    static void ResetRoundSettlementProcess();

    // ---- Effects, taken from the pool and tracked until their poster reports DeleteSelf.
    void PlayMonsterDieEffect(GdsEnumMonsterType monsterType, engine::Vector3 position, engine::Vector3 scale);
    void PlayPawnHitEmptyEffect(engine::Vector3 position);
    void EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string& data);
    // Tracked effects still alive (tests and the benchmark).
    size_t TrackedEffectCount() const { return _effectHashSet ? _effectHashSet->size() : 0; }

    // ---- Items, waves and the battle's end (GateViewBattleEnd.cpp).
    // Starts on the instance one use of the item in the slot on the target (a hero's or monster's index, -1
    // for an item without target): the server's approval in a live battle, then the record and the model.
    static void CheckAndUseItem(int32_t selectItemIndex, int32_t targetIndex);
    // Brings in the current wave: the road scrolls, then the wave's enemies walk in.
    void RollRoadAndRefreshMonsters(bool firstRoll);
    // The end of the battle: the mode's fight-end command, the win/lose pop-up, the mode's result page; a
    // replay shows the pop-up and leaves the replay. The caller starts the routine.
    engine::Routine ProcessBattleResult(BattleEndType battleEndType);
    // Builds and sends the fight-end command of the fight's mode.
    static void ProcessFightResultCheck(BattleEndType battleEndType);
    // Opens the win/lose pop-up with the end type.
    void ShowWinOrLose(BattleEndType battleEndType);
    // The end of a replayed battle: the pop-up, then the replay is left.
    engine::Routine ProcessQuitFromBattleReplayRoutine(BattleEndType battleEndType);

    // ---- Lifecycle.
    // Clears one battle's presentation: tweens, board picture, state, pawn and monster views, soldiers,
    // presentation counters and queue, then the battle's resources.
    void ResetStates();
    // Any scene but Battle resets the board.
    void BeforeSceneChangeEvent(SceneEnum sceneEnum);
    // The command results and the challenge-event give-up that end a battle.
    void ExecuteSuccessEvent(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                             const CommandChangeInfo& info);
    void ChallengeEventGiveUp();

    // ---- Battle resources (GateViewResources.cpp).
    // Four groups by lifetime: the permanent templates and sprites (owned by the gate view, loaded at its
    // first LoadBattleResource), the two result backgrounds (owned by NeedClearDelegator), the skill effect
    // templates and the unit templates and sprites (the last two released by the reset between battles).
    using TemplateUnit = ResourceUnit<engine::Template>;
    using SpriteUnit = ResourceUnit<engine::Sprite>;
    using TemplateHandle = std::shared_ptr<TemplateUnit>;
    using SpriteHandle = std::shared_ptr<SpriteUnit>;

    // Starts the loads of a battle: the permanent group (once per gate view), the result backgrounds, the skill
    // effects of the fighters, the stage and the challenge battle, and the units' bodies. Returns at once;
    // poll AllResourceLoaded. An absent list counts as empty; an enemy id without a monster record is skipped
    // with a logged error.
    void LoadBattleResource(const std::optional<std::vector<std::string>>& monsters,
                            const std::optional<std::vector<std::string>>& heroes, const std::string& stageId,
                            const std::string& challengeBattleId,
                            const std::optional<std::vector<std::string>>& pvpEnemies);
    // Every awaited handle has loaded or failed (a failure is logged by the loader); the result backgrounds
    // are not awaited. False before the first LoadBattleResource.
    static bool AllResourceLoaded();
    // Fills the object pool for the first round: the permanent effects, the text effects of every used
    // language, the number glyphs.
    static void PreSpawn();
    // Loads the template at path; once loaded takes count instances from the pool (each keeping the template
    // loaded while it exists), collecting them in list, then returns them all and empties the list.
    static void PreSpawnDespawn(const std::string& path, std::shared_ptr<std::vector<engine::NodeRef>> list,
                                int32_t count);
    // Destroys NeedClearDelegator (releasing the result backgrounds), then unloads and empties the unit
    // dictionaries.
    void UnloadAutoUnloadResource();
    // The sprite of a pawn by type, colour and status; null for an unknown type or a colour outside 1 to 5, or
    // while the sprite has not loaded.
    static const engine::Sprite* GetPawnSprite(const PawnElement& pawnElement);
    // The frame and background of a hero of the element; null outside Yellow to Green or while not loaded.
    static const engine::Sprite* GetHeroFrameSprite(ElementEnum elementEnum);
    static const engine::Sprite* GetHeroBgSprite(ElementEnum elementEnum);
    // The pawn view and monster view components of the loaded pawn and monster templates, found at first use
    // and kept; null while the template has not loaded.
    PawnView* PawnViewResource();
    MonsterView* MonsterViewResource();

    // Permanent templates of the instance.
    TemplateHandle PawnNodeResource;
    TemplateHandle MonsterObjectResource;
    // Permanent templates, families of five in the order Yellow, Purple, Red, Blue, Green.
    static inline TemplateHandle MonsterCircleYellow, MonsterCirclePurple, MonsterCircleRed, MonsterCircleBlue,
        MonsterCircleGreen;
    static inline TemplateHandle MonsterCircleDead;
    static inline TemplateHandle NormalMonsterDieEffect;
    static inline TemplateHandle BossDieEffect;
    static inline TemplateHandle TitanDieEffect;
    static inline TemplateHandle PawnYellowHitEffect, PawnPurpleHitEffect, PawnRedHitEffect, PawnBlueHitEffect,
        PawnGreenHitEffect;
    static inline TemplateHandle HeroManaFullEffect;
    static inline TemplateHandle HeroBeAttackedByNormalAttack;
    static inline TemplateHandle NormalAttackYellow, NormalAttackPurple, NormalAttackRed, NormalAttackBlue,
        NormalAttackGreen;
    static inline TemplateHandle NormalMonsterHpManaInfo;
    static inline TemplateHandle BossMonsterHpManaInfo;
    static inline TemplateHandle BigBossMonsterHpManaInfo;
    static inline TemplateHandle WorldBossHpManaInfo;
    static inline TemplateHandle PawnSkillName;
    static inline TemplateHandle TitanMonsterHpManaInfo;
    static inline TemplateHandle HeroMissTextResource;
    static inline TemplateHandle MissTextResource;
    static inline TemplateHandle WildCardTextResource;
    static inline TemplateHandle GuardedTextResource;
    static inline TemplateHandle DodgeTextResource;
    static inline TemplateHandle WeakTextResource;
    static inline TemplateHandle StrongTextResource;
    static inline TemplateHandle ResistTextResource;
    static inline TemplateHandle HarmNumberTextResource;
    static inline TemplateHandle CriticalTextResource;
    static inline TemplateHandle WeakPointTextResource;
    static inline TemplateHandle ReflectTextResource;
    static inline TemplateHandle PierceTextResource;
    static inline TemplateHandle PawnYellowCrossResource, PawnPurpleCrossResource, PawnRedCrossResource,
        PawnBlueCrossResource, PawnGreenCrossResource;
    static inline TemplateHandle SoldierResource;
    static inline TemplateHandle BombFireResource;
    static inline TemplateHandle BattleHeroViewResource;
    static inline TemplateHandle PawnHitEmptyEffectResource;
    // Permanent sprites, families of five in the order Yellow, Purple, Red, Blue, Green.
    static inline SpriteHandle PawnNormalYellow, PawnNormalPurple, PawnNormalRed, PawnNormalBlue, PawnNormalGreen;
    static inline SpriteHandle PawnDumplingYellow, PawnDumplingPurple, PawnDumplingRed, PawnDumplingBlue,
        PawnDumplingGreen;
    static inline SpriteHandle PawnCakeYellow, PawnCakePurple, PawnCakeRed, PawnCakeBlue, PawnCakeGreen;
    static inline SpriteHandle PawnBombYellow, PawnBombPurple, PawnBombRed, PawnBombBlue, PawnBombGreen;
    static inline SpriteHandle PawnGemYellow, PawnGemPurple, PawnGemRed, PawnGemBlue, PawnGemGreen;
    static inline SpriteHandle BattleOnlyHeroFrameYellow, BattleOnlyHeroFramePurple, BattleOnlyHeroFrameRed,
        BattleOnlyHeroFrameBlue, BattleOnlyHeroFrameGreen;
    static inline SpriteHandle BattleOnlyHeroBgYellow, BattleOnlyHeroBgPurple, BattleOnlyHeroBgRed,
        BattleOnlyHeroBgBlue, BattleOnlyHeroBgGreen;

    // The permanent template handles in table order; null until the first LoadBattleResource.
    static inline std::shared_ptr<std::vector<TemplateHandle>> PreloadResources;
    static inline std::shared_ptr<AsyncLoadResourceList<engine::Sprite>> PreloadSpriteResource;
    // The skill effect templates of the current battle.
    static inline std::shared_ptr<AsyncLoadResourceList<engine::Template>> SkillResourceList;
    // The units' bodies of the current battle, by monster or hero id; null before the first battle.
    static inline std::unique_ptr<StringMap<TemplateHandle>> MonsterSkeletonResourceDic;
    static inline std::unique_ptr<StringMap<SpriteHandle>> MonsterSpriteResourceDic;
    static inline std::unique_ptr<StringMap<TemplateHandle>> HeroSkeletonResourceDic;
    // Owner of the result backgrounds; made at every LoadBattleResource, destroyed at the reset.
    engine::NodeRef NeedClearDelegator;

    // Forgets every resource static (the soft reload destroys the gate view and with it what they point at).
    static void ResetResourceStaticFields();

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitToCompleteRoutine();
    // One use of an item (CheckAndUseItem) and one wave change (RollRoadAndRefreshMonsters).
    engine::Routine UseItemRoutine(int32_t selectItemIndex, int32_t targetIndex);
    engine::Routine RollRoadAndRefreshMonstersRoutine(bool firstRoll);
    // While the give-up page waits for a decision: opens it again whenever it has been closed without one
    // (the shop's way out of the gem-shortage dialogue closes every pop-up) and no Normal or Popup screen is
    // open or loading.
    engine::Routine KeepGiveUpPageRoutine();
    // Waits ShowWinOrLoseDelay, opens the pop-up and waits until it is open, then ShowWinOrLoseMinInterval.
    engine::Routine WinOrLoseForItsTime(BattleEndType battleEndType);
    // The fight's result page or screen, once the pop-up has closed.
    void ShowFightResult(BattleEndType battleEndType);
    // Takes an effect from the pool at the world position and tracks it; null when the template is missing.
    engine::Node* SpawnTrackedEffect(const engine::Template* source, engine::Vector3 position);
    // The death effect template of a monster type; null for a type without one or while it is not loaded.
    static const engine::Template* DieEffectTemplate(GdsEnumMonsterType monsterType);
    void DespawnTrackedEffects();

    // The pawn view of each cell, at the cell's index x + 7y.
    std::vector<engine::Ref<PawnView>> _pawnViews;
    // Tweens a reset kills (board fade, road scroll).
    std::vector<engine::TweenPtr> _tweens;
    // Effects from the pool still alive, by node id; made on first use.
    std::optional<std::unordered_map<uint64_t, engine::NodeRef>> _effectHashSet;
    // The player confirmed giving up a challenge-event fight.
    bool _challengeEventRealGiveUp = false;
    // The give-up page has been opened and neither a give-up nor a revive has followed.
    bool _awaitingGiveUpDecision = false;
    // The handlers added while enabled; dropping one removes it.
    std::vector<std::shared_ptr<void>> _subscriptions;

    static inline engine::Ref<GateView> _instance;
    static inline engine::Color _pawnColor{1, 1, 1, 1};
    static inline std::optional<engine::Color> _pawnDarkColor;
    static inline int32_t _selectItemIndex = -1;
    static inline bool _activePawnBoardMask = false;
    static inline bool _checkUseItemSuccess = false;

    // ---- Battle resources.
    // Addresses whose load failed; such a handle counts as done for AllResourceLoaded.
    static inline StringSet _failedResourcePaths;
    static inline Event<const std::string&>::Subscription _loadFailedSubscription;
    static bool IsDone(const std::string& path, bool loaded);
    static void WatchFailedLoads();
    void LoadPermanentResources();
    void LoadAutoUnloadResources();
    static void LoadSkillResources(const std::vector<std::string>& monsters,
                                   const std::optional<std::vector<std::string>>& heroes, const std::string& stageId,
                                   const std::string& challengeBattleId);
    static void LoadUnitResources(const std::vector<std::string>& monsters, const std::vector<std::string>& pvpEnemies);
    engine::Ref<PawnView> _pawnViewResource;
    engine::Ref<MonsterView> _monsterViewResource;
};
