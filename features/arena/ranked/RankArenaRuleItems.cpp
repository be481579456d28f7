/*
 * Fills two kinds of rows from the game data: a band with its score requirement and rewards, and a
 * special rule with texts and icon. Both take an id, look the records up on each SetData call and
 * tolerate missing ones, though differently: the reward row falls back to defaults, while the rule
 * row stops where its chain of records breaks.
 */
#include "features/arena/ranked/RankArenaRuleItems.h"

#include "features/arena/ranked/RankArenaBands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// Merges the season's special reward for this band with the regular reward, special items first.
// They go into a new Yield, so neither source list is changed.
void RankRewardItem::SetData(const std::string& arenaRankId, const std::shared_ptr<Yield>& reward) {
    // 1.
    std::shared_ptr<Yield> rewards = std::make_shared<Yield>();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsRankingArena* arena =
        user && user->RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId) : nullptr;
    // The index is tested for being negative before the cast to an unsigned type. With three
    // seasons configured, 0 to 2 are valid and 3 adds no special items.
    if (arena && user->RankArenaSeasonIndex >= 0 &&
        static_cast<size_t>(user->RankArenaSeasonIndex) < arena->SeasonSpecialRewards.size()) {
        const std::shared_ptr<SeasonRewardConfig>& special =
            arena->SeasonSpecialRewards[static_cast<size_t>(user->RankArenaSeasonIndex)];
        // Each season entry names one band, so the other bands' rows show just their regular
        // reward.
        if (special && special->Rank == arenaRankId && special->Reward)
            for (const auto& item : special->Reward->Items) rewards->Items.push_back(item);
    }
    if (reward)
        for (const auto& item : reward->Items) rewards->Items.push_back(item);
    // 2.
    const GdsArenaRank* tier = rank_arena_bands::Band(arenaRankId);
    rank_arena_bands::LoadSprite(RankIcon, rank_arena_bands::IconPath(tier));
    Utility::SetTextContent(RankName, rank_arena_bands::DisplayName(tier));
    // The top band has its own wording; both texts receive the band's minimum score, or 0 if the
    // id has no band.
    const char* key = arenaRankId == TopTierId ? "ui_arena_rank_require_great_general" : "ui_arena_rank_require";
    Utility::SetTextContent(ScoreRequirement, I18N::GetString(key, {tier ? tier->RankScoreMin : 0}));
    // 3.
    Utility::SetTextContent(SpecialRequirement, std::string_view());
    // The global qualifier is needed because the member UiYield hides the type of the same name.
    if (::UiYield* yield = UiYield.Get()) yield->Init(rewards, false, nullptr, true);
}

void RankRewardItem::RegisterType() {
    using engine::AddField;
    using V = RankRewardItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: the type and its fields are registered once.
    if (registry.Find("RankRewardItem")) return;
    auto& type = registry.Register<V>("RankRewardItem");
    AddField(type, "RankIcon", &V::RankIcon);
    AddField(type, "RankName", &V::RankName);
    AddField(type, "ScoreRequirement", &V::ScoreRequirement);
    AddField(type, "SpecialRequirement", &V::SpecialRequirement);
    AddField(type, "UiYield", &V::UiYield);
}

// An unknown id leaves the row as it is. Otherwise the texts are set first, so they appear even if
// no icon can be found.
void SpecialRuleInfoItem::SetData(const std::string& id) {
    const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, id);
    if (!rule) return;
    Utility::SetTextContent(SkillName, I18N::GetString(rule->DisplayName));
    Utility::SetTextContent(SkillDesc, I18N::GetString(rule->Desc));
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, rule->Stage);
    // The icon comes from the first skill of the rule's stage, so an absent stage, an absent or
    // empty skill list or a null first entry ends the search and leaves the icon untouched.
    if (!stage || !stage->StageSkills || stage->StageSkills->empty() || !stage->StageSkills->front()) return;
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, stage->StageSkills->front()->_skillId);
    if (skill && !skill->Icon.empty())
        if (AsynchronousLoadSpriteComponent* icon = SkillIcon.Get()) icon->LoadSpriteByPath(skill->Icon);
}

void SpecialRuleInfoItem::RegisterType() {
    using engine::AddField;
    using V = SpecialRuleInfoItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // Same guard as for the reward row, against a second registration under this name.
    if (registry.Find("SpecialRuleInfoItem")) return;
    auto& type = registry.Register<V>("SpecialRuleInfoItem");
    AddField(type, "SkillIcon", &V::SkillIcon);
    AddField(type, "SkillName", &V::SkillName);
    AddField(type, "SkillDesc", &V::SkillDesc);
}
