#include "battle/presentation/MonsterView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/board/GdsColor.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"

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

void MonsterView::SetFillColor(const engine::Color& color, float fillPhase, ColorSpriteImageSkeleton& component) {
    component.Normal = std::fabs(fillPhase) < std::numeric_limits<float>::denorm_min();
    component.SetColor(color);
    component.Intensity = fillPhase;
}

void MonsterView::ChangeColor(engine::TweenPtr& sequence, const GdsColorChange& gdsColorChange,
                              ColorSpriteImageSkeleton& component) {
    if (sequence) sequence->Kill();
    auto made = engine::Tweens::NewSequence();
    sequence = made;
    engine::Ref<ColorSpriteImageSkeleton> target(&component);
    double start = 0;
    for (const auto& step : gdsColorChange.Colors) {
        if (!step) continue;
        const GdsColor* a = nullptr;
        const GdsColor* b = nullptr;
        if (!GdsManager::IdColorDictionary || !GdsManager::IdColorDictionary->TryGetValue(step->ColorA, a) ||
            !GdsManager::IdColorDictionary->TryGetValue(step->ColorB, b) || !a || !b) {
            // A step naming a colour the table lacks is left out; the unit's view goes on.
            engine::Log::Error("Colour change " + gdsColorChange.Id +
                               " names a colour the table lacks: " + step->ColorA + " or " + step->ColorB);
            continue;
        }
        const engine::Color colorA = ColorUtil::ParseHexToColor(a->Color);
        const engine::Color colorB = ColorUtil::ParseHexToColor(b->Color);
        const float startIntensity = a->ChangeIntensity ? 1.0f : 0.0f;
        const float endIntensity = b->ChangeIntensity ? 1.0f : 0.0f;
        const double duration = step->Duration / 60.0;
        auto t = std::make_shared<float>(0.0f);
        auto tween = engine::Tweens::To<float>(
            [t] { return *t; },
            [t, target, colorA, colorB, startIntensity, endIntensity](const float& value) {
                *t = value;
                ColorSpriteImageSkeleton* tint = target.Get();
                if (!tint) return;
                const float p = std::clamp(value, 0.0f, 1.0f);
                const engine::Color color{colorA.r + (colorB.r - colorA.r) * p, colorA.g + (colorB.g - colorA.g) * p,
                                          colorA.b + (colorB.b - colorA.b) * p, colorA.a + (colorB.a - colorA.a) * p};
                SetFillColor(color, startIntensity + p * (endIntensity - startIntensity), *tint);
            },
            1.0f, duration);
        made->Insert(start, tween);
        start += duration;
    }
}
