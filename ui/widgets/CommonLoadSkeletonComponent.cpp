/*
 * Shows one skeleton at a time under SkeletonContent, with a vague picture in its place while the
 * template loads. The hero and titan functions turn a record into paths for LoadSkeletonByPath,
 * which clears the display, finds or creates the load units for those paths and starts
 * LoadRoutine. The routine polls the units once per frame and places the instance. Units stay in
 * the two dictionaries until OnDestroy, which keeps the raw pointers held by the routine valid.
 */
#include "ui/widgets/CommonLoadSkeletonComponent.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

// A unit found in a dictionary may already be loading for an earlier call whose routine was
// stopped; the new routine then just waits for that load.
template <typename Unit>
void CommonLoadSkeletonComponent::StartLoad(Unit& unit) {
    if (!unit.Requested) unit.Load();
}

void CommonLoadSkeletonComponent::LoadSkeletonByPath(const std::optional<std::string>& skeletonPath,
                                                     const std::optional<std::string>& vaguePath) {
    // Must come first: it stops the previous routine, which could otherwise still place its own
    // skeleton after this call.
    DisplayAll();
    TemplateUnit* skeleton = nullptr;
    if (skeletonPath && !skeletonPath->empty()) {
        auto& unit = _skeletonDic[*skeletonPath];
        if (!unit)
            unit = std::make_unique<TemplateUnit>(*skeletonPath, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        skeleton = unit.get();
    }
    SpriteUnit* vague = nullptr;
    // A null or empty path leaves the unit null, and the routine then skips the picture.
    if (vaguePath && !vaguePath->empty()) {
        auto& unit = _vagueDic[*vaguePath];
        if (!unit) unit = std::make_unique<SpriteUnit>(*vaguePath, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        vague = unit.get();
    }
    _loadRoutine = StartRoutine(LoadRoutine(skeleton, vague));
}

engine::Routine CommonLoadSkeletonComponent::LoadRoutine(TemplateUnit* skeleton, SpriteUnit* vague) {
    // The picture is only worth showing while the skeleton is still to be loaded. Its own load is
    // awaited first, so the skeleton's request starts after the picture has loaded or failed.
    if (vague && skeleton && !skeleton->Loaded) {
        StartLoad(*vague);
        while (!vague->Loaded) co_await engine::NextFrame();
        // Loaded can be true with no Resource, which means the load failed; the routine then goes
        // on to the skeleton without a picture.
        if (vague->Resource) {
            const engine::AssetRef picture{vague->ResourcePath};
            if (engine::Image* image = VagueSkeletonImage.Get()) {
                image->sprite = picture;
                image->GetNode()->SetActive(true);
            } else if (engine::SpriteRenderer* renderer = VagueSkeletonSpriteRenderer.Get()) {
                renderer->sprite = picture;
                renderer->GetNode()->SetActive(true);
            }
        }
    }
    if (!skeleton) co_return;
    if (!skeleton->Loaded) {
        StartLoad(*skeleton);
        while (!skeleton->Loaded) co_await engine::NextFrame();
    }
    // Done before the resource check, so that a failed skeleton load does not leave the picture
    // standing.
    HideVague();
    if (!skeleton->Resource) {
        // A template the catalogue does not deliver places nothing rather than an empty instance.
        engine::Log::Error("CommonLoadSkeletonComponent: the skeleton did not load: " + skeleton->ResourcePath);
        co_return;
    }
    engine::Node* content = SkeletonContent.Get();
    if (content) content->SetActive(true);
    engine::Engine* engine = GetNode()->GetEngine() ? GetNode()->GetEngine() : engine::Engine::Current();
    engine::Node* instance = engine->Instantiate(*skeleton->Resource, content);
    SkeletonObj = instance;
    PlinthUtils::Utility::SetParentAndInitialize(*instance, content, {0.0f, 0.0f, 0.0f});
    // Reached only once the instance is placed; a missing path or a failed load returns earlier
    // without this call.
    if (FinishLoad) FinishLoad();
}

// Prefers the image over the sprite renderer, in the same order as LoadRoutine, so it clears the
// target that was filled.
void CommonLoadSkeletonComponent::HideVague() {
    if (engine::Image* image = VagueSkeletonImage.Get()) {
        image->sprite = {};
        image->GetNode()->SetActive(false);
    } else if (engine::SpriteRenderer* renderer = VagueSkeletonSpriteRenderer.Get()) {
        renderer->sprite = {};
        renderer->GetNode()->SetActive(false);
    }
}

void CommonLoadSkeletonComponent::DisplayAll() {
    _loadRoutine.Stop();
    _loadRoutine = {};
    HideVague();
    if (SkeletonContent.Get()) {
        if (engine::Node* instance = SkeletonObj.Get()) {
            engine::Engine* engine = instance->GetEngine() ? instance->GetEngine() : engine::Engine::Current();
            engine->Destroy(instance);
        }
    }
}

void CommonLoadSkeletonComponent::LoadHeroUiSkeleton(std::string_view heroBaseId, bool showVague) {
    const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, heroBaseId);
    std::optional<std::string> vague;
    if (showVague) vague = GetSpriteUtil::GetHeroVagueSkeletonPath(heroBaseId);
    LoadSkeletonByPath(hero.UiSkeleton, vague);
}

// isBattle picks both the skeleton and the matching vague picture.
void CommonLoadSkeletonComponent::LoadTitanUiSkeleton(std::string_view monsterBaseId, bool showVague, bool isBattle) {
    const GdsMonster& monster = RequiredRecord(GdsManager::IdMonsterDictionary, monsterBaseId);
    std::optional<std::string> skeleton = isBattle ? monster.BattleSkeleton : std::optional<std::string>(monster.UiSkeleton);
    std::optional<std::string> vague;
    if (showVague) vague = GetSpriteUtil::GetMonsterVagueSkeletonPath(monsterBaseId, isBattle);
    LoadSkeletonByPath(skeleton, vague);
}

void CommonLoadSkeletonComponent::OnDestroy() {
    // The routine holds raw pointers into the dictionaries, so it has to stop before they are
    // cleared.
    _loadRoutine.Stop();
    for (auto& [address, unit] : _skeletonDic)
        if (unit->Requested) unit->Unload();
    for (auto& [address, unit] : _vagueDic)
        if (unit->Requested) unit->Unload();
    _skeletonDic.clear();
    _vagueDic.clear();
}
