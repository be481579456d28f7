/*
 * Turns a monster id and a stage mode id into the size, sprites, skill level and attack of one
 * card. SetData stores both ids and raises the data change event; UpdateInternalData resolves them
 * against the design tables, and Refresh draws from the result. The tap handler reads the same
 * model when the tap comes, so it does nothing until an update has found the record.
 */
#include "features/campaign/cards/MonsterCardView.h"

#include "features/campaign/cards/CardTap.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsMonster.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

void MonsterCardModelView::SetData(const std::string& monsterId, const std::string& modesId) {
    Id = monsterId;
    modesDataId = modesId;
    // Cleared so that a miss on the new id is logged even when the previous id was missing too.
    _missingReported = false;
    InvokeDataChangeEvent();
}

void MonsterCardModelView::UpdateInternalData() {
    _monster = campaign_cards::Lookup(GdsManager::IdMonsterDictionary, Id, _missingReported);
    // The fields below keep their earlier values on a miss, so readers test Monster() first.
    if (!_monster) return;
    ElementEnum = _monster->Element;
    switch (_monster->Type) {
        case GdsEnumMonsterType::Boss:
        case GdsEnumMonsterType::BigBoss:
        case GdsEnumMonsterType::Titan:
        case GdsEnumMonsterType::RareTitan:
            IsBoss = true;
            break;
        default:
            IsBoss = false;
            break;
    }
    const GdsStageModesData* modes = OptionalRecord(GdsManager::IdStageModesDataDictionary, modesDataId);
    int32_t level = 0;
    SkillLevel = 0;
    if (modes) {
        SkillLevel = IsBoss ? modes->BossSkillLevel : modes->EnemySkillLevel;
        const std::vector<int32_t>& range = IsBoss ? modes->BossLevelRange : modes->EnemyLevelRange;
        // The last entry counts as the highest level: [10, 20] gives 20. An empty range leaves
        // level 0 but keeps the skill level taken from the mode.
        if (!range.empty()) level = range.back();
    }
    // Level 0 never reaches the formula, since one like "80 + level * 5" would give 80 there
    // instead of 0.
    CasterBaseAtk = modes && level > 0 ? _monster->GetAttack(level) : 0;
}

void MonsterCardModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty Id makes DataReady false, so a re-enabled card needs a new SetData.
    Id.clear();
    _monster = nullptr;
}

void MonsterCardView::SetData(const std::string& monsterId, const std::string& modesDataId) {
    ModelView().SetData(monsterId, modesDataId);
    campaign_cards::BindTap(*this, [this](FloatViewAlignmentType alignment, float disX, float disY) {
        const MonsterCardModelView& model = ModelView();
        if (!model.Monster()) return;
        // The window callback captures these copies, so rebinding the card cannot change what it
        // shows.
        const std::string id = model.Id;
        const int32_t skillLevel = model.SkillLevel;
        const int32_t attack = model.CasterBaseAtk;
        const engine::NodeRef place(GetNode());
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Monster, [=](FloatView* view) {
            if (view) view->MonsterSetData(place.Get(), id, skillLevel, attack, alignment, disX, disY);
        });
    });
}

void MonsterCardView::Refresh() {
    const MonsterCardModelView& model = ModelView();
    const GdsMonster* monster = model.Monster();
    if (!monster) {
        // A reused card would otherwise keep the art of its earlier monster.
        for (const auto* image : {&BorderImage, &ElementImage, &HeadImage})
            if (engine::Image* target = image->Get()) target->sprite = {};
        return;
    }
    GetSpriteUtil::GetTroopBorderSpriteAsync(model.ElementEnum, campaign_cards::IntoImage(BorderImage), this);
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(model.ElementEnum, campaign_cards::IntoImage(ElementImage), this);
    GetSpriteUtil::GetMonsterBossAvatarAsync(monster->Id, campaign_cards::IntoImage(HeadImage), this);
    if (engine::LayoutElement* layout = LayoutElement.Get()) {
        layout->preferredWidth = model.IsBoss ? BossWidth : NotBossWidth;
        layout->preferredHeight = model.IsBoss ? BossHeight : NotBossHeight;
    }
}
