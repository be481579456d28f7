#include "battle/presentation/MonsterView.h"

#include "base/Exceptions.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"

std::vector<MonsterView::ViewRef> MonsterView::MonsterViews;
StringMap<MonsterView::ViewRef> MonsterView::MonsterViewDictionary;
std::vector<std::vector<MonsterView::ViewRef>> MonsterView::PreSpawnMonsterViews;

MonsterView* MonsterView::GetMonsterView(std::string_view guid) {
    auto found = MonsterViewDictionary.find(guid);
    return found == MonsterViewDictionary.end() ? nullptr : found->second.Get();
}

std::optional<engine::Vector3> MonsterView::GetPosition(std::string_view guid) {
    const MonsterView* view = GetMonsterView(guid);
    if (!view) return std::nullopt;
    const engine::Node* anchor = view->GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment::TargetCenter);
    if (!anchor) anchor = view->GetNode();
    return anchor->Rect().Position();
}

int32_t MonsterView::GetMonsterViewCount() { return static_cast<int32_t>(MonsterViews.size()); }

void MonsterView::ResetStaticFields() {
    PlayDeathEffectEvent.Clear();
    EnemyDeadEvent.Clear();
    MonsterViews.clear();
    MonsterViewDictionary.clear();
    PreSpawnMonsterViews.clear();
}

engine::Node* MonsterView::GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment alignment) const {
    auto pick = [](const engine::NodeRef& special, const engine::NodeRef& normal) {
        engine::Node* node = special.Get();
        return node ? node : normal.Get();
    };
    switch (alignment) {
        case GdsEnumSkillTemplateAlignment::CasterCenter:
        case GdsEnumSkillTemplateAlignment::TargetCenter:
            return pick(_specialMonsterCenter, NormalMonsterCenter);
        case GdsEnumSkillTemplateAlignment::CasterTop:
        case GdsEnumSkillTemplateAlignment::TargetTop:
            return pick(_specialMonsterTop, NormalMonsterTop);
        case GdsEnumSkillTemplateAlignment::CasterBottom:
        case GdsEnumSkillTemplateAlignment::TargetBottom:
            return pick(_specialMonsterBottom, NormalMonsterBottom);
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "alignment");
    }
}

void MonsterView::RefreshMonsters() {
    engine::Engine* engine = engine::Engine::Current();
    for (const ViewRef& view : MonsterViews)
        if (MonsterView* shown = view.Get()) {
            shown->GetNode()->SetActive(false);
            if (engine) engine->Pool().Return(shown);
        }
    MonsterViews.clear();
    const int32_t wave = AbstractBattleViewEvent::CurrentWave;
    if (wave < 0 || static_cast<size_t>(wave) >= PreSpawnMonsterViews.size()) return;
    for (const ViewRef& prepared : PreSpawnMonsterViews[wave]) {
        MonsterView* view = prepared.Get();
        if (!view || !view->BattleUnitMVO || view->BattleUnitMVO->Health <= 0) continue;
        view->GetNode()->SetActive(true);
        MonsterViews.emplace_back(view);
    }
}
