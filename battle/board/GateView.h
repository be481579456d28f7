#pragma once
// The presenter of the battle board: one scene component of the Battle scene. It keeps the presentation state
// that gates player input (the board state, the board mask), the set of pawn views still moving, the colour
// in which the pawns are drawn and the pacing values of the board animations. The statics are read by the
// pawn views, the HUD and the presentation events without a reference to the instance.
//
// So far: the instance, the pacing values the presentation events read, the board statics and the pawn
// colour, the battle resources and pool warm-up; the pawn view registry, items, waves and the battle result come
// with the board presenter.
// Not yet: SetActivePawnBoardMask raises no board status event, and the reset of states before a scene change
// (which zeroes AbstractBattleViewEvent::PlayingSkillEffectCount, left raised when a reset stops a skill
// routine) comes with the board presenter.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "foundation/ResourceUnit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattlePaceSetting;
class MonsterView;
class PawnElement;
class PawnView;
template <class T>
class AsyncLoadResourceList;
enum class ElementEnum : int32_t;
namespace engine {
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
    // ---- Scene settings (seconds, or scene units for the heights), with the defaults where a scene sets none.
    static constexpr float DefaultGemTriggerInterval = 1;
    static constexpr float DefaultSoldierMoveUpMaxY = 7;
    static constexpr float DefaultBeAttackedEffectShowDelay = 0.165f;
    // Delay between chained gem and bomb triggers.
    float GemTriggerIntervalField = DefaultGemTriggerInterval;
    // Highest y a soldier climbs to on its way to a target.
    float SoldierMoveUpMaxYField = DefaultSoldierMoveUpMaxY;
    // Delay before the hit effect shows on an attacked unit.
    float BeAttackedEffectShowDelayField = DefaultBeAttackedEffectShowDelay;

    // The scene's gate view from its creation on; null outside the battle scene.
    static GateView* Instance() { return _instance.Get(); }

    // The pacing values of the scene's instance, read at the moment of use; the defaults without one.
    static float GemTriggerInterval();
    static float SoldierMoveUpMaxY();
    static float BeAttackedEffectShowDelay();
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
    // Pawn views whose animation is still running (the views add and remove themselves).
    static inline std::unordered_set<const PawnView*> BusyPawnViews;

    // The board mask is raised: the player can do nothing on the board or with heroes, items or lord skills.
    static bool ActivePawnBoardMask() { return _activePawnBoardMask; }
    static void SetActivePawnBoardMask(bool value) { _activePawnBoardMask = value; }

    // ---- Pawn colour.
    // The colour in which every pawn is drawn.
    static engine::Color PawnColor() { return _pawnColor; }
    // Darkened pawns: grey of 1 - BoardDarkenPercent, opaque; computed on first use and kept for the process.
    static engine::Color PawnDarkColor();
    // Tweens the pawn colour to endColor over the battle pace's BoardDarkenDuration, raising
    // PawnChangeColorEvent after every step. A second call starts a second tween on the same colour.
    static void TweenPawnsColor(engine::Color endColor);
    // The pawn colour after each step of TweenPawnsColor.
    static inline Event<const engine::Color&> PawnChangeColorEvent;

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
    void OnCreate() override { _instance = this; }

private:
    static inline engine::Ref<GateView> _instance;
    static inline engine::Color _pawnColor{1, 1, 1, 1};
    static inline std::optional<engine::Color> _pawnDarkColor;
    static inline bool _activePawnBoardMask = false;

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
