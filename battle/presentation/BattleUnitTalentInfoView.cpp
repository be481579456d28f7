/*
 * Fills a talent box from a unit's design records and its talent text. SetData goes from the hero
 * or monster record to its talent tree and takes the first point of the first level for icon and
 * name, then asks HeroDetailPageModelView for the learned point whose extra skill supplies the
 * description. Sprites arrive asynchronously through LoadInto, while the texts are set at once.
 */
#include "battle/presentation/BattleUnitTalentInfoView.h"

#include <optional>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/HeroData.h"
#include "ui/cards/HeroDetailPageModelView.h"
#include "ui/cards/HeroUtil.h"

namespace {

void LoadInto(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner) {
    engine::Ref<engine::Image> target = image;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [target](const engine::AssetRef& sprite, engine::Object* alive) {
            // The sprite may arrive after the box or its image is gone, so both are checked before
            // the assignment.
            if (engine::Image* live = target.Get(); alive && live) live->sprite = sprite;
        },
        owner);
}

}  // namespace

void BattleUnitTalentInfoView::SetData(const std::string& heroBaseId, const std::string& talent, bool hero) {
    // Returns before any lookup, so a unit without a learned talent needs no valid tree; the box
    // keeps its contents.
    if (HeroData::GetTalentLevel(talent) < 1) return;
    // The background is the same for every unit, so it is requested only while the image has no
    // sprite address.
    if (engine::Image* back = TalentBack.Get(); back && back->sprite.address.empty())
        LoadInto(TalentBack, TalentBackSprite, this);

    const std::optional<std::string>& treeId =
        hero ? RequiredRecord(GdsManager::IdHeroDictionary, heroBaseId).TalentTree
             : RequiredRecord(GdsManager::IdMonsterDictionary, heroBaseId).TalentTree;
    const GdsTalentTree& tree = RequiredRecord(GdsManager::IdTalentTreeDictionary, treeId ? *treeId : std::string());
    // Tested left to right, so each index and dereference is covered by the test before it; a null
    // first level is rejected like an empty tree.
    if (tree.Tree.empty() || !tree.Tree[0] || tree.Tree[0]->TalentPoints.empty()) throw IndexOutOfRangeException();
    const GdsTalentPoint& point = RequiredRecord(GdsManager::IdTalentPointDictionary, tree.Tree[0]->TalentPoints[0]);

    LoadInto(IconImage, TalentIconRoot + point.Icon, this);
    PlinthUtils::Utility::SetTextContent(TalentNameText, I18N::GetString(point.DisplayName));
    const GdsTalentPoint* learned = HeroDetailPageModelView::GdsTalentPoint(talent, tree, point);
    // Icon and name are already set by now, so a talent whose learned point has no extra skill
    // still shows them.
    if (!learned || learned->ExtraSkill.empty()) return;
    const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, learned->ExtraSkill);
    PlinthUtils::Utility::SetTextContent(TalentDescriptionText, HeroUtil::GetSkillDescription(skill, 0, 0, 0));
}

void BattleUnitTalentInfoView::RegisterType() {
    // Registered without a phase: the component does its work only when SetData is called.
    auto& type = engine::ComponentRegistry::Instance().Register<BattleUnitTalentInfoView>("BattleUnitTalentInfoView",
                                                                                          engine::PhaseNone);
    engine::AddField(type, "TalentBack", &BattleUnitTalentInfoView::TalentBack);
    engine::AddField(type, "IconImage", &BattleUnitTalentInfoView::IconImage);
    engine::AddField(type, "TalentNameText", &BattleUnitTalentInfoView::TalentNameText);
    engine::AddField(type, "TalentDescriptionText", &BattleUnitTalentInfoView::TalentDescriptionText);
}
