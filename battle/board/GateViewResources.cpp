// The gate view's battle resources: the four lifetime groups, the sprite look-ups and the pool warm-up.

#include <array>
#include <memory>
#include <string_view>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/board/PawnElement.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/AsyncLoadResourceList.h"

namespace {

using Rule = AssetBundleManager::UnloadEnum;
using TemplateHandle = GateView::TemplateHandle;
using SpriteHandle = GateView::SpriteHandle;

// Element colours in the order of the families, Yellow (1) to Green (5).
constexpr std::array<std::string_view, 5> kColourWords{"Yellow", "Purple", "Red", "Blue", "Green"};

// A family of five static handles, Yellow to Green.
template <typename H>
using Family = std::array<H*, 5>;

// A family holds the addresses of static handle fields, not the handles themselves, so a read
// through it sees what the field holds at that moment: a unit once LoadPermanentResources has run,
// nothing after ResetResourceStaticFields. The order must match kColourWords and the element
// numbers, because one index picks both the address word at load time and the handle at look-up.
// Red, for example, is element 3 and so index 2.
const Family<TemplateHandle> kMonsterCircles{&GateView::MonsterCircleYellow, &GateView::MonsterCirclePurple,
                                             &GateView::MonsterCircleRed, &GateView::MonsterCircleBlue,
                                             &GateView::MonsterCircleGreen};
const Family<TemplateHandle> kPawnHitEffects{&GateView::PawnYellowHitEffect, &GateView::PawnPurpleHitEffect,
                                             &GateView::PawnRedHitEffect, &GateView::PawnBlueHitEffect,
                                             &GateView::PawnGreenHitEffect};
const Family<TemplateHandle> kNormalAttacks{&GateView::NormalAttackYellow, &GateView::NormalAttackPurple,
                                            &GateView::NormalAttackRed, &GateView::NormalAttackBlue,
                                            &GateView::NormalAttackGreen};
const Family<TemplateHandle> kPawnCrosses{&GateView::PawnYellowCrossResource, &GateView::PawnPurpleCrossResource,
                                          &GateView::PawnRedCrossResource, &GateView::PawnBlueCrossResource,
                                          &GateView::PawnGreenCrossResource};

const Family<SpriteHandle> kPawnNormals{&GateView::PawnNormalYellow, &GateView::PawnNormalPurple,
                                        &GateView::PawnNormalRed, &GateView::PawnNormalBlue,
                                        &GateView::PawnNormalGreen};
// The dumplings and cakes are the food forms of the bombs and gems; GetPawnSprite picks between
// the two families by the pawn's status.
const Family<SpriteHandle> kPawnDumplings{&GateView::PawnDumplingYellow, &GateView::PawnDumplingPurple,
                                          &GateView::PawnDumplingRed, &GateView::PawnDumplingBlue,
                                          &GateView::PawnDumplingGreen};
const Family<SpriteHandle> kPawnCakes{&GateView::PawnCakeYellow, &GateView::PawnCakePurple, &GateView::PawnCakeRed,
                                      &GateView::PawnCakeBlue, &GateView::PawnCakeGreen};
const Family<SpriteHandle> kPawnBombs{&GateView::PawnBombYellow, &GateView::PawnBombPurple, &GateView::PawnBombRed,
                                      &GateView::PawnBombBlue, &GateView::PawnBombGreen};
const Family<SpriteHandle> kPawnGems{&GateView::PawnGemYellow, &GateView::PawnGemPurple, &GateView::PawnGemRed,
                                     &GateView::PawnGemBlue, &GateView::PawnGemGreen};
const Family<SpriteHandle> kHeroFrames{&GateView::BattleOnlyHeroFrameYellow, &GateView::BattleOnlyHeroFramePurple,
                                       &GateView::BattleOnlyHeroFrameRed, &GateView::BattleOnlyHeroFrameBlue,
                                       &GateView::BattleOnlyHeroFrameGreen};
const Family<SpriteHandle> kHeroBgs{&GateView::BattleOnlyHeroBgYellow, &GateView::BattleOnlyHeroBgPurple,
                                    &GateView::BattleOnlyHeroBgRed, &GateView::BattleOnlyHeroBgBlue,
                                    &GateView::BattleOnlyHeroBgGreen};

// One permanent template: its field and its address.
struct TemplateEntry {
    // Points at the static field, so the same entry serves to fill it in LoadPermanentResources
    // and to empty it in ResetResourceStaticFields.
    TemplateHandle* field;
    std::string address;
};

// The address with the colour word in place of "Yellow".
std::string ColourAddress(std::string_view address, size_t colour) {
    // Only the first "Yellow" is replaced, and 6 is that word's length.
    // "BattleEffect/Prefabs/PawnYellowHit" with colour 1 becomes
    // "BattleEffect/Prefabs/PawnPurpleHit"; an address without the word comes back unchanged. The
    // colour must be 0 to 4, as it indexes kColourWords unchecked.
    std::string out(address);
    size_t at = out.find("Yellow");
    if (at != std::string::npos) out.replace(at, 6, kColourWords[colour]);
    return out;
}

// The static permanent templates in table order, families expanded.
const std::vector<TemplateEntry>& StaticTemplates() {
    // Built once, on the first call, and kept for the life of the program. It stores field
    // pointers and addresses but no handles, so it keeps no resource loaded and stays valid after
    // the fields are reset. A static template missing from this table would be neither loaded nor
    // reset along with the others.
    static const std::vector<TemplateEntry> entries = [] {
        std::vector<TemplateEntry> e;
        // Turns one "Yellow" address into five entries, pairing each member with the address of
        // its own colour.
        auto family = [&e](const Family<TemplateHandle>& members, std::string_view address) {
            for (size_t colour = 0; colour < members.size(); ++colour)
                e.push_back({members[colour], ColourAddress(address, colour)});
        };
        auto one = [&e](TemplateHandle& field, std::string_view address) {
            e.push_back({&field, std::string(address)});
        };
        family(kMonsterCircles, "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotYellow");
        one(GateView::MonsterCircleDead, "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotDie");
        one(GateView::NormalMonsterDieEffect, "BattleEffect/Prefabs/UiNormalDeath");
        one(GateView::BossDieEffect, "BattleEffect/Prefabs/UiBossDeath");
        one(GateView::TitanDieEffect, "BattleEffect/Prefabs/TitanDeath");
        family(kPawnHitEffects, "BattleEffect/Prefabs/PawnYellowHit");
        one(GateView::HeroManaFullEffect, "BattleEffect/Prefabs/UiManaFullCast");
        one(GateView::HeroBeAttackedByNormalAttack, "BattleEffect/Prefabs/EnemyBattleHit");
        family(kNormalAttacks, "BattleCommon/Prefabs/NormalAttackEffect/PawnYellowAttack");
        one(GateView::NormalMonsterHpManaInfo, "BattleCommon/Prefabs/MonsterManaHpInfos");
        one(GateView::BossMonsterHpManaInfo, "BattleCommon/Prefabs/MonsterBossManaHpInfos");
        one(GateView::BigBossMonsterHpManaInfo, "BattleCommon/Prefabs/MonsterBigBossManaHpInfos");
        one(GateView::WorldBossHpManaInfo, "BattleCommon/Prefabs/MonsterWorldBossManaHpInfos");
        one(GateView::PawnSkillName, "BattleEffect/Prefabs/PawnSkillName");
        one(GateView::TitanMonsterHpManaInfo, "BattleCommon/Prefabs/MonsterTitanManaHpInfos");
        // These thirteen share one folder, so the table names just the last part of each address
        // and the loop below puts the folder in front.
        const std::array<std::pair<TemplateHandle*, std::string_view>, 13> harmTexts{{
            {&GateView::HeroMissTextResource, "HeroMissingText"},
            {&GateView::MissTextResource, "MissText"},
            {&GateView::WildCardTextResource, "WildCardText"},
            {&GateView::GuardedTextResource, "GuardedText"},
            {&GateView::DodgeTextResource, "DodgeText"},
            {&GateView::WeakTextResource, "WeakText"},
            {&GateView::StrongTextResource, "StrongText"},
            {&GateView::ResistTextResource, "ResistText"},
            {&GateView::HarmNumberTextResource, "NumberText"},
            {&GateView::CriticalTextResource, "CriticalText"},
            {&GateView::WeakPointTextResource, "TitanWeakPointText"},
            {&GateView::ReflectTextResource, "ReflectText"},
            {&GateView::PierceTextResource, "PierceText"},
        }};
        for (const auto& [field, name] : harmTexts)
            e.push_back({field, "BattleCommon/Prefabs/RestraintHarmEffect/" + std::string(name)});
        family(kPawnCrosses, "BattleCommon/Prefabs/Pawn/PawnYellowBombCross");
        one(GateView::SoldierResource, "BattleCommon/Prefabs/Soldier");
        one(GateView::BombFireResource, "BattleCommon/Prefabs/Pawn/PawnPublicBombFire");
        one(GateView::BattleHeroViewResource, "BattleCommon/Prefabs/BattleHero");
        one(GateView::PawnHitEmptyEffectResource, "BattleEffect/Prefabs/UiBattleMaskParticle");
        return e;
    }();
    return entries;
}

// The sprite families in the order they are added to the list, with the first member's address; the hero
// families number their members 1 to 5 instead of naming the colour.
struct SpriteFamily {
    // Points at one of the arrays above rather than copying it; those arrays live as long as this
    // table does.
    const Family<SpriteHandle>* members;
    std::string_view address;
    // Chooses how SpriteAddress varies the address: by a final digit when true, by the colour word
    // when false.
    bool numbered;
};
const std::array<SpriteFamily, 7> kSpriteFamilies{{
    {&kPawnNormals, "BattleCommon/Sprites/NormalYellow", false},
    {&kPawnDumplings, "BattleCommon/SingleSprites/DumplingYellow", false},
    {&kPawnCakes, "BattleCommon/SingleSprites/CakeYellow", false},
    {&kPawnBombs, "BattleCommon/Sprites/BombYellow", false},
    {&kPawnGems, "BattleCommon/Sprites/GemYellow", false},
    {&kHeroFrames, "BattleCommon/Sprites/BattleOnlyHeroFrame1", true},
    {&kHeroBgs, "BattleCommon/Sprites/BattleOnlyHeroBg1", true},
}};

// Gives the address of one member of a family. For a numbered family the last character is
// overwritten, so the stored address has to end in its digit: colour 3 turns
// "BattleOnlyHeroFrame1" into "BattleOnlyHeroFrame4". This works for one digit only, which is
// enough for colours 0 to 4.
std::string SpriteAddress(const SpriteFamily& family, size_t colour) {
    if (!family.numbered) return ColourAddress(family.address, colour);
    std::string out(family.address);
    out.back() = static_cast<char>('1' + colour);
    return out;
}

// Builds the unit without starting its load; the caller follows with Load() or adds it to a list
// and calls BeginLoad(). In this code WithDelegator goes with an owner object that the resource is
// tied to, and NotAuto goes with a null owner.
template <typename T>
std::shared_ptr<ResourceUnit<T>> MakeUnit(std::string address, engine::Object* owner, Rule rule) {
    return std::make_shared<ResourceUnit<T>>(std::move(address), owner, rule);
}

// Look-up shared by the pawn, hero frame and hero background sprites. Callers must expect null: it
// is returned for an element outside the five colours, for a field not yet filled and for a unit
// that has not loaded or has failed to.
template <typename H>
const engine::Sprite* LoadedSprite(const Family<H>& family, ElementEnum element) {
    int32_t colour = static_cast<int32_t>(element);
    // Elements count from 1 and the array from 0, so element 5 reads index 4. Without this check a
    // value of 0 would wrap to a huge index once cast to size_t.
    if (colour < 1 || colour > 5) return nullptr;
    const H& handle = *family[static_cast<size_t>(colour - 1)];
    return handle && handle->Loaded ? handle->Resource : nullptr;
}

// Gives null until the unit reports itself loaded, so callers can use it before loading is over
// and simply get nothing.
const engine::Template* LoadedTemplate(const TemplateHandle& handle) {
    return handle && handle->Loaded ? handle->Resource : nullptr;
}

// The ids of a list once each, in order, without the empty ones.
std::vector<std::string> DistinctIds(const std::optional<std::vector<std::string>>& ids) {
    std::vector<std::string> out;
    if (!ids) return out;
    // The set is there to spot repeats, while the vector keeps the order: "a", "", "b", "a" gives
    // "a", "b". An absent list gives an empty result, the same as an empty one.
    StringSet seen;
    for (const std::string& id : *ids)
        if (!id.empty() && seen.insert(id).second) out.push_back(id);
    return out;
}

// The ids among `ids` that name a record of `table`; the others are logged and left out (they come from the
// server's begin reply, which the client cannot mend).
template <typename T>
std::vector<std::string> KnownIds(const std::vector<std::string>& ids, const GdsDataDictionary<T>* table,
                                  std::string_view what) {
    // A null table makes every id unknown, so the result is empty. The load methods rely on this:
    // they call Item() on the table for each id that is left, with no check of their own, and with
    // an empty list they never touch the table.
    std::vector<std::string> out;
    for (const std::string& id : ids) {
        const T* record = nullptr;
        if (table && table->TryGetValue(id, record) && record) {
            out.push_back(id);
            continue;
        }
        engine::Log::Error("Battle resources: no " + std::string(what) + " record with id " + id + "; skipped.");
    }
    return out;
}

// Addresses in first-seen order, each once.
struct AddressSet {
    // The vector fixes the order in which the units are created, and the set answers whether an
    // address is already in it. Adding {A, B} and then {B, C} leaves A, B, C, so an address needed
    // by several units gets one resource unit.
    std::vector<std::string> ordered;
    StringSet seen;
    void Add(const StringSet& paths) {
        for (const std::string& path : paths)
            if (seen.insert(path).second) ordered.push_back(path);
    }
};

// Handles the three lists of stage skills in the same way: an absent list, a null entry or an
// entry without a skill record adds nothing. The set of taken effects belongs to the caller and is
// passed on to every skill, so it carries over from one list to the next.
void AddStageSkills(AddressSet& addresses, StringSet& takenEffects,
                    const std::optional<std::vector<std::shared_ptr<GdsStageSkill>>>& skills) {
    if (!skills) return;
    for (const auto& stageSkill : *skills)
        if (const GdsSkill* skill = stageSkill ? stageSkill->SkillEffect() : nullptr)
            addresses.Add(skill->GetSkillTemplatePaths(takenEffects));
}

// The view helper makes bars, soldiers, bomb fires and crosses from the gate view's templates.
void ShareTemplatesWithViewHelper() {
    // The slots take raw pointers, which keep nothing alive; the GateView fields stay the owners.
    // They therefore have to be set again whenever those fields get new units, and
    // ResetResourceStaticFields clears them when the units are let go.
    GateViewTemplateSlots& slots = ViewHelper::GateViewTemplates;
    slots.NormalMonsterHpManaInfo = GateView::NormalMonsterHpManaInfo.get();
    slots.BossMonsterHpManaInfo = GateView::BossMonsterHpManaInfo.get();
    slots.BigBossMonsterHpManaInfo = GateView::BigBossMonsterHpManaInfo.get();
    slots.WorldBossHpManaInfo = GateView::WorldBossHpManaInfo.get();
    slots.TitanMonsterHpManaInfo = GateView::TitanMonsterHpManaInfo.get();
    slots.SoldierResource = GateView::SoldierResource.get();
    slots.BombFireResource = GateView::BombFireResource.get();
    slots.PawnYellowCrossResource = GateView::PawnYellowCrossResource.get();
    slots.PawnPurpleCrossResource = GateView::PawnPurpleCrossResource.get();
    slots.PawnRedCrossResource = GateView::PawnRedCrossResource.get();
    slots.PawnBlueCrossResource = GateView::PawnBlueCrossResource.get();
    slots.PawnGreenCrossResource = GateView::PawnGreenCrossResource.get();
}

// Owns one warm-up's reference to its template: the load is bound to it, and it lives while any instance of
// that warm-up does.
class WarmUpReference : public engine::Object {};

// On an instance warmed from the pool: its share of the warm-ups that made or took it. The last instance of a
// warm-up to be destroyed ends that warm-up's reference.
class WarmUpShare : public engine::Component {
public:
    // A list rather than a single pointer, because the pool may hand an instance that already went
    // through one warm-up to a later one; it then counts for both.
    std::vector<std::shared_ptr<WarmUpReference>> References;

protected:
    // Dropping the pointers here ties the count to the destruction of the instance. With three
    // instances from one warm-up, the first two destroyed leave the reference alive and the third
    // ends it. Returning an instance to the pool does not destroy it, so idle instances still
    // count.
    void OnDestroy() override { References.clear(); }
};

}  // namespace

// ---- Loading.

void GateView::LoadBattleResource(const std::optional<std::vector<std::string>>& monsters,
                                  const std::optional<std::vector<std::string>>& heroes, const std::string& stageId,
                                  const std::string& challengeBattleId,
                                  const std::optional<std::vector<std::string>>& pvpEnemies) {
    // Comes first so that no load below can fail unnoticed; a failure missed here would leave
    // AllResourceLoaded false for good.
    WatchFailedLoads();
    // The permanent group is made once and then kept over later battles. PreloadResources doubles
    // as the marker for that, and after ResetResourceStaticFields has cleared it the next battle
    // loads the group afresh.
    if (!PreloadResources) LoadPermanentResources();
    LoadAutoUnloadResources();
    // Filtered once and passed to both methods below, which need every id to be known and, for the
    // dictionaries, to appear once.
    const std::vector<std::string> knownMonsters =
        KnownIds(DistinctIds(monsters), GdsManager::IdMonsterDictionary.get(), "monster");
    const std::vector<std::string> knownEnemies =
        KnownIds(DistinctIds(pvpEnemies), GdsManager::IdHeroDictionary.get(), "hero");
    LoadSkillResources(knownMonsters, heroes, stageId, challengeBattleId);
    LoadUnitResources(knownMonsters, knownEnemies);
}

void GateView::WatchFailedLoads() {
    // The subscription outlives a single battle, so a second call must not add another.
    // ResetResourceStaticFields drops it, and the next battle then subscribes again.
    if (_loadFailedSubscription.Active()) return;
    // The loader logs the failure (naming the address); here it only ends the wait for it.
    _loadFailedSubscription = AssetBundleManager::LoadFailedEvent.Subscribe(
        [](const std::string& path) { _failedResourcePaths.insert(path); });
}

// Creates the units of the permanent group and starts their loading without waiting for it. All
// are tied to this view as their owner, and AllResourceLoaded tells when they have arrived.
void GateView::LoadPermanentResources() {
    PreloadResources = std::make_shared<std::vector<TemplateHandle>>();
    // Puts the same unit in the field and in the list: the field is for use by name, the list for
    // starting the loads and for the check in AllResourceLoaded.
    auto add = [this](TemplateHandle& field, std::string address) {
        field = MakeUnit<engine::Template>(std::move(address), this, Rule::WithDelegator);
        PreloadResources->push_back(field);
    };
    // These two are not in StaticTemplates(), so they are added by hand; with the 49 entries of
    // that table the list comes to 51 units.
    add(PawnNodeResource, "BattleCommon/Prefabs/Pawn");
    add(MonsterObjectResource, "BattleCommon/Prefabs/Monster");
    const std::vector<TemplateEntry>& statics = StaticTemplates();
    for (const TemplateEntry& entry : statics) add(*entry.field, entry.address);
    for (const TemplateHandle& handle : *PreloadResources) handle->Load();
    // Has to follow the loop that fills the fields, since it copies the pointers they hold. The
    // templates need not have loaded by then, because the slots point at the units and not at the
    // loaded resource.
    ShareTemplatesWithViewHelper();

    // Seven families of five colours give 35 sprites. Each unit is also stored in its static
    // field, where LoadedSprite finds it.
    PreloadSpriteResource = std::make_shared<AsyncLoadResourceList<engine::Sprite>>();
    for (const SpriteFamily& family : kSpriteFamilies)
        for (size_t colour = 0; colour < 5; ++colour) {
            SpriteHandle& field = *(*family.members)[colour];
            field = MakeUnit<engine::Sprite>(SpriteAddress(family, colour), this, Rule::WithDelegator);
            PreloadSpriteResource->Add(field);
        }
    PreloadSpriteResource->BeginLoad();
}

// Makes a node whose only task is to own the resources that should go when the battle ends.
// Without a scene there is no node to own them, so nothing is requested here.
void GateView::LoadAutoUnloadResources() {
    engine::Scene* scene = GetNode() ? GetNode()->GetScene() : nullptr;
    if (!scene) return;
    engine::Node* delegator = scene->CreateRoot("Delegator");
    // Remembered so that UnloadAutoUnloadResource can destroy the node later.
    NeedClearDelegator = delegator;
    // Brought in ahead of the result pages; the handles are not kept, the delegator holds the pictures.
    for (const std::string& background : {BattleFeatureHooks::WinBgPath(), BattleFeatureHooks::DefeatBgPath()})
        if (!background.empty()) MakeUnit<engine::Sprite>(background, delegator, Rule::WithDelegator)->Load();
}

// Collects the addresses of all skill templates first and creates units afterwards, so a template
// shared by several monsters, heroes or stage skills gets one unit. The monster ids must already
// have passed KnownIds, whereas the hero ids are taken as given.
void GateView::LoadSkillResources(const std::vector<std::string>& monsters,
                                  const std::optional<std::vector<std::string>>& heroes, const std::string& stageId,
                                  const std::string& challengeBattleId) {
    SkillResourceList = std::make_shared<AsyncLoadResourceList<engine::Template>>();
    AddressSet addresses;
    // One set runs through every call below, so each unit or skill sees the effects recorded by
    // those handled before it. The order of monsters, heroes, stage and challenge therefore
    // matters.
    StringSet takenEffects;
    for (const std::string& id : monsters)
        addresses.Add(GdsManager::IdMonsterDictionary->Item(id)->GetSkillTemplatePaths(takenEffects));
    // Repeated hero ids need no filter, as AddressSet drops the repeated addresses. Empty ids are
    // skipped. The table is checked inside the loop, so a missing hero table is an error only when
    // there is a hero to look up.
    if (heroes)
        for (const std::string& id : *heroes) {
            if (id.empty()) continue;
            if (!GdsManager::IdHeroDictionary) throw InvalidOperationException("The hero table is not loaded.");
            // An unknown team hero is the calling screen's error: the table's not-found error.
            if (const GdsHero* hero = GdsManager::IdHeroDictionary->Item(id))
                addresses.Add(hero->GetSkillTemplatePaths(takenEffects));
        }
    // An empty id means that there is no stage, which is normal and adds nothing. A non-empty id
    // goes to Item(), so it is expected to be in the table.
    const GdsStage* stage =
        stageId.empty() || !GdsManager::IdStageDictionary ? nullptr : GdsManager::IdStageDictionary->Item(stageId);
    if (stage) {
        AddStageSkills(addresses, takenEffects, stage->StageSkills);
        AddStageSkills(addresses, takenEffects, stage->LordSkills);
    }
    const GdsChallengeBattle* challenge = challengeBattleId.empty() || !GdsManager::IdChallengeBattleDictionary
                                              ? nullptr
                                              : GdsManager::IdChallengeBattleDictionary->Item(challengeBattleId);
    if (challenge) AddStageSkills(addresses, takenEffects, challenge->StageSkills);
    for (const std::string& address : addresses.ordered) {
        // A failure left from an earlier battle would make IsDone report this address as finished
        // before the new attempt has ended. It must be erased before the load begins, since a new
        // failure puts it back.
        _failedResourcePaths.erase(address);
        SkillResourceList->Add(MakeUnit<engine::Template>(address, nullptr, Rule::NotAuto));
    }
    SkillResourceList->BeginLoad();
}

// Starts one load per unit id and files it under that id. A monster goes into exactly one of two
// dictionaries: the skeleton one if its record names a skeleton, otherwise the sprite one with its
// battle image. The dictionaries are replaced without an Unload call on what they held, so
// UnloadAutoUnloadResource should run between two battles.
void GateView::LoadUnitResources(const std::vector<std::string>& monsters, const std::vector<std::string>& pvpEnemies) {
    MonsterSkeletonResourceDic = std::make_unique<StringMap<TemplateHandle>>();
    HeroSkeletonResourceDic = std::make_unique<StringMap<TemplateHandle>>();
    MonsterSpriteResourceDic = std::make_unique<StringMap<SpriteHandle>>();
    // The old failure is erased before Load() for the same reason as with the skill templates. The
    // move into the dictionary comes last because the unit is still used above it. emplace keeps
    // an existing entry, so ids have to be distinct, which DistinctIds has seen to.
    auto start = [](auto& dictionary, const std::string& id, auto unit) {
        _failedResourcePaths.erase(unit->ResourcePath);
        unit->Load();
        dictionary.emplace(id, std::move(unit));
    };
    for (const std::string& id : monsters) {
        const GdsMonster* monster = GdsManager::IdMonsterDictionary->Item(id);
        const std::string skeleton = monster->BattleSkeleton.value_or("");
        if (skeleton.empty())
            start(*MonsterSpriteResourceDic, id, MakeUnit<engine::Sprite>(monster->BattleImg, nullptr, Rule::NotAuto));
        else
            start(*MonsterSkeletonResourceDic, id, MakeUnit<engine::Template>(skeleton, nullptr, Rule::NotAuto));
    }
    for (const std::string& id : pvpEnemies) {
        const GdsHero* hero = GdsManager::IdHeroDictionary->Item(id);
        const std::string skeleton = hero->BattleSkeleton.value_or("");
        if (skeleton.empty()) continue;  // nothing to draw it with; its view shows no body
        start(*HeroSkeletonResourceDic, id, MakeUnit<engine::Template>(skeleton, nullptr, Rule::NotAuto));
    }
}

// Here "done" means that there is nothing left to wait for, not that the resource can be used. A
// failed load counts, so one missing asset cannot hold up the battle; the look-ups then return
// null for it.
bool GateView::IsDone(const std::string& path, bool loaded) { return loaded || _failedResourcePaths.contains(path); }

// Meant to be asked repeatedly until it turns true. It covers the permanent templates and sprites,
// the skill templates and the unit dictionaries, but not the result page pictures or the pool
// warm-up.
bool GateView::AllResourceLoaded() {
    // Before LoadBattleResource has made these lists there is nothing to check, and an empty
    // answer must not pass for a finished load.
    if (!PreloadResources || !PreloadSpriteResource || !SkillResourceList) return false;
    // A null unit counts as not done, unlike a missing dictionary below, which has nothing to wait
    // for.
    auto done = [](const auto& unit) { return unit && IsDone(unit->ResourcePath, unit->Loaded); };
    auto dictionaryDone = [&done](const auto& dictionary) {
        if (!dictionary) return true;
        for (const auto& [id, unit] : *dictionary)
            if (!done(unit)) return false;
        return true;
    };
    for (const TemplateHandle& unit : *PreloadResources)
        if (!done(unit)) return false;
    for (const auto& unit : SkillResourceList->ResourceUnits)
        if (!done(unit)) return false;
    for (const auto& unit : PreloadSpriteResource->ResourceUnits)
        if (!done(unit)) return false;
    return dictionaryDone(HeroSkeletonResourceDic) && dictionaryDone(MonsterSkeletonResourceDic) &&
           dictionaryDone(MonsterSpriteResourceDic);
}

// ---- Release.

void GateView::UnloadAutoUnloadResource() {
    // The result page pictures are tied to this node and have no handles of their own, so
    // destroying it is how they are let go.
    if (engine::Node* delegator = NeedClearDelegator.Get()) engine::Engine::Current()->Destroy(delegator);
    // With the reference cleared here and the dictionaries emptied below, a second call finds
    // nothing left to release.
    NeedClearDelegator = nullptr;
    // These units were made with NotAuto and no owner, so their release has to be asked for by
    // hand. The dictionary is cleared but not removed, and an empty one counts as done in
    // AllResourceLoaded.
    auto unload = [](auto& dictionary) {
        if (!dictionary) return;
        for (auto& [id, unit] : *dictionary)
            if (unit) unit->Unload();
        dictionary->clear();
    };
    unload(MonsterSkeletonResourceDic);
    unload(MonsterSpriteResourceDic);
    unload(HeroSkeletonResourceDic);
}

// Puts the shared state back to how it was before the first battle, so the next LoadBattleResource
// loads everything again. It calls no Unload itself: units still in the three dictionaries have to
// be released through UnloadAutoUnloadResource beforehand, as their handles are dropped here.
void GateView::ResetResourceStaticFields() {
    for (const TemplateEntry& entry : StaticTemplates()) entry.field->reset();
    for (const SpriteFamily& family : kSpriteFamilies)
        for (SpriteHandle* member : *family.members) member->reset();
    PreloadResources.reset();
    PreloadSpriteResource.reset();
    SkillResourceList.reset();
    MonsterSkeletonResourceDic.reset();
    MonsterSpriteResourceDic.reset();
    HeroSkeletonResourceDic.reset();
    _failedResourcePaths.clear();
    _loadFailedSubscription.Reset();
    // The slots hold raw pointers to units whose fields were emptied above, so they must not
    // outlast this method.
    ViewHelper::GateViewTemplates = {};
}

// ---- Look-ups.

const engine::Sprite* GateView::GetPawnSprite(const PawnElement& pawnElement) {
    // Matters for bombs and gems only. A red bomb with the Food status gets the red dumpling and a
    // red gem the red cake, while a normal pawn keeps its sprite whatever its status.
    const bool food = pawnElement.GdsEnumPawnStatus == GdsEnumPawnStatus::Food;
    switch (pawnElement.GdsEnumPawnType) {
        case GdsEnumPawnType::Normal:
            return LoadedSprite(kPawnNormals, pawnElement.ElementEnum);
        case GdsEnumPawnType::Bomb:
            return LoadedSprite(food ? kPawnDumplings : kPawnBombs, pawnElement.ElementEnum);
        case GdsEnumPawnType::Gem:
            return LoadedSprite(food ? kPawnCakes : kPawnGems, pawnElement.ElementEnum);
    }
    // Reached for a pawn type other than the three above, so the caller gets null as it does for a
    // sprite not yet loaded.
    return nullptr;
}

const engine::Sprite* GateView::GetHeroFrameSprite(ElementEnum elementEnum) {
    return LoadedSprite(kHeroFrames, elementEnum);
}

const engine::Sprite* GateView::GetHeroBgSprite(ElementEnum elementEnum) { return LoadedSprite(kHeroBgs, elementEnum); }

// Gives the component on the template's own root node, not on an instance. A failed look-up is not
// final: the cache stays null while the template is loading, and the next call tries again.
PawnView* GateView::PawnViewResource() {
    if (PawnView* cached = _pawnViewResource.Get()) return cached;
    const engine::Template* pawn = LoadedTemplate(PawnNodeResource);
    engine::Node* root = pawn ? pawn->Root() : nullptr;
    _pawnViewResource = root ? root->GetComponent<PawnView>() : nullptr;
    return _pawnViewResource.Get();
}

// Works like PawnViewResource, with the monster template and its own cache.
MonsterView* GateView::MonsterViewResource() {
    if (MonsterView* cached = _monsterViewResource.Get()) return cached;
    const engine::Template* monster = LoadedTemplate(MonsterObjectResource);
    engine::Node* root = monster ? monster->Root() : nullptr;
    _monsterViewResource = root ? root->GetComponent<MonsterView>() : nullptr;
    return _monsterViewResource.Get();
}

// ---- Pool warm-up.

void GateView::PreSpawn() {
    // One list for all warm-ups, including those whose loads finish after this method has
    // returned; being static, it is still there for them. Each user returns its instances and
    // clears the list before it ends, so the next one starts with an empty list.
    static const auto scratch = std::make_shared<std::vector<engine::NodeRef>>();
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    engine::ObjectPool& pool = current->Pool();

    // Effects of the permanent group, by how many the first rounds show at once.
    auto warm = [&](const TemplateHandle& handle, int32_t count) {
        // A template that has not loaded is passed over without a word, so PreSpawn has its full
        // effect only once AllResourceLoaded is true.
        const engine::Template* source = LoadedTemplate(handle);
        if (!source) return;
        // All instances are taken before the first is returned. Taking and returning one at a time
        // would let the pool hand out the same instance again: three rounds could leave one spare
        // instance instead of three.
        for (int32_t i = 0; i < count; ++i) scratch->push_back(pool.Take(*source));
        for (const engine::NodeRef& instance : *scratch) pool.Return(instance.Get());
        scratch->clear();
    };
    for (TemplateHandle* circle : kMonsterCircles) warm(*circle, 3);
    warm(MonsterCircleDead, 3);
    warm(NormalMonsterDieEffect, 3);
    warm(BossDieEffect, 1);
    warm(TitanDieEffect, 1);
    for (TemplateHandle* hit : kPawnHitEffects) warm(*hit, 10);
    warm(HeroManaFullEffect, 10);
    warm(HeroBeAttackedByNormalAttack, 10);
    for (TemplateHandle* attack : kNormalAttacks) warm(*attack, 3);

    // Text effects drawn per language.
    constexpr std::array<std::string_view, 13> kTextEffects{
        "AttackMultiple", "Combo",   "CounterAttack", "Critical", "Dodge",  "Heal", "HeroMiss",
        "Miss",           "Protect", "Reflect",       "Revive",   "Strong", "Weak"};
    // Without the language table these texts are skipped, but the glyphs below are still warmed.
    // The language appears twice in the path, as folder and as ending: for a language X, "Combo"
    // gives "BattleImageCharacter/X/Prefabs/BattleOnlyComboX". Each language adds 13 loads of
    // three instances each.
    if (GdsManager::GdsLanguage)
        for (std::string_view name : kTextEffects)
            for (const std::string& language : GdsManager::GdsLanguage->GetAllUsedLanguages())
                PreSpawnDespawn(
                    "BattleImageCharacter/" + language + "/Prefabs/BattleOnly" + std::string(name) + language, scratch,
                    3);

    // Number glyphs, drawn the same in every language.
    constexpr std::string_view kInternational = "BattleImageCharacter/International/Prefabs/BattleOnly";
    // Six kinds with ten digits each make 60 loads, with names from "BattleOnlyNumAM0" to
    // "BattleOnlyNumWeak9". Five instances of each let a number repeat a digit without a new one
    // being made.
    constexpr std::array<std::string_view, 6> kNumberKinds{"AM", "Combo", "Heal", "Normal", "Strong", "Weak"};
    for (std::string_view kind : kNumberKinds)
        for (char digit = '0'; digit <= '9'; ++digit)
            PreSpawnDespawn(std::string(kInternational) + "Num" + std::string(kind) + digit, scratch, 5);
    for (std::string_view glyph : {"NumAMDot", "NumAMExclamation", "NumAMSlash", "NumComboX"})
        PreSpawnDespawn(std::string(kInternational) + std::string(glyph), scratch, 1);
}

// Loads a template by path and, when it arrives, puts the given number of instances into the pool.
// It returns before that has happened, so everything the callback needs is captured by value, and
// the shared pointer keeps the list alive until then.
void GateView::PreSpawnDespawn(const std::string& path, std::shared_ptr<std::vector<engine::NodeRef>> list,
                               int32_t count) {
    // A caller without a list of its own may pass null and gets a fresh one for this warm-up.
    if (!list) list = std::make_shared<std::vector<engine::NodeRef>>();
    AssetBundleManager::LoadAsync<engine::Template>(
        path, AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
                  [list, count](const std::string&, const engine::Template* source,
                                const AssetBundleManager::AddDelegatorAction& addDelegator) {
                      // Looked up again here, not captured, because the engine may have gone by
                      // the time the load finishes. A null source means there is no template to
                      // copy, so nothing is warmed.
                      engine::Engine* current = engine::Engine::Current();
                      if (!current || !source) return;
                      engine::ObjectPool& pool = current->Pool();
                      // The load holds one reference: tying it to every instance would give it back once
                      // per destroyed instance, and tying it to one would unload the template under the
                      // others. Every instance shares one owner, which goes with the last of them.
                      std::shared_ptr<WarmUpReference> reference;
                      for (int32_t i = 0; i < count; ++i) {
                          engine::Node* instance = pool.Take(*source);
                          if (!instance) continue;
                          // Created with the first instance that the pool really gives. If it
                          // gives none, no owner is ever bound to the load.
                          if (!reference) {
                              reference = std::make_shared<WarmUpReference>();
                              addDelegator(reference.get());
                          }
                          // An instance reused from the pool may already carry the component;
                          // adding a second one would split its references between two components.
                          WarmUpShare* share = instance->GetComponent<WarmUpShare>();
                          if (!share) share = instance->AddComponent<WarmUpShare>();
                          share->References.push_back(reference);
                          list->push_back(instance);
                      }
                      // As in PreSpawn, the instances go back only after all have been taken. The
                      // local reference ends with this callback, and from then on the shares on
                      // the instances alone keep the template's owner alive.
                      for (const engine::NodeRef& instance : *list) pool.Return(instance.Get());
                      list->clear();
                  }));
}
