/*
 * Plays one lightning burst from templates that load asynchronously and nodes taken from the
 * object pool. SetData starts one load for the centre and one per end point; each completed load
 * places its own node and starts its own timer, so the order of arrival does not matter. The
 * callbacks of one call share a record of the nodes still out. The return functions empty that
 * record as they go, which lets several timers run over it without returning a node twice.
 */
#include "battle/board/GemTriggerEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/assets/AssetBundleManager.h"

// The format has to contain {0}: without it find gives npos and replace throws std::out_of_range.
std::string GemTriggerEffect::CenterTemplate(ElementEnum elementEnum) {
    std::string address = CenterTemplateFormat;
    address.replace(address.find("{0}"), 3, base::EnumName(elementEnum));
    return address;
}

// Gives the turn that carries (-1, 0) onto the direction to the end. Straight up, (0, 1), has
// cosine 0, so 90 degrees with sign -1: -90. Straight right, (1, 0), has cosine -1 and keeps sign
// 1: 180.
float GemTriggerEffect::BoltRotation(engine::Vector2 start, engine::Vector2 end) {
    const engine::Vector2 direction{end.x - start.x, end.y - start.y};
    const float length = direction.Magnitude();
    float angle = 0;
    if (length > 0) {
        // The angle to (-1, 0): acos of the cosine, clamped against rounding.
        const float cosine = std::clamp(-direction.x / length, -1.0f, 1.0f);
        angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    }
    return (end.y > start.y ? -1.0f : 1.0f) * angle;
}

void GemTriggerEffect::SetData(engine::Vector2 startPosition, ElementEnum elementEnum,
                               const std::vector<engine::Vector2>& endPositionList) {
    if (elementEnum < ElementEnum::Yellow || elementEnum > ElementEnum::Green) return;
    GemTriggerEffect* effect = Instance();
    if (!effect) return;
    // The loads can finish after the effect is gone, so the callbacks hold a reference they test
    // instead of a raw pointer.
    engine::Ref<GemTriggerEffect> self(effect);
    // A new record per call keeps overlapping bursts apart: a timer returns nodes of its own call
    // only.
    auto lightning = std::make_shared<Lightning>();
    using Manager = AssetBundleManager;
    Manager::LoadAsync<engine::Template>(
        CenterTemplate(elementEnum),
        Manager::LoadComplete<engine::Template>(
            [self, lightning, startPosition](const std::string&, const engine::Template* source) {
                if (GemTriggerEffect* live = self.Get(); live && source)
                    live->PlaceCenter(lightning, *source, startPosition);
            }),
        nullptr, Manager::UnloadEnum::NotAuto);
    for (const engine::Vector2& end : endPositionList) {
        Manager::LoadAsync<engine::Template>(
            BoltTemplate,
            Manager::LoadComplete<engine::Template>(
                [self, lightning, startPosition, end, elementEnum](const std::string&, const engine::Template* source) {
                    if (GemTriggerEffect* live = self.Get(); live && source)
                        live->PlaceBolt(lightning, *source, startPosition, end, elementEnum);
                }),
            nullptr, Manager::UnloadEnum::NotAuto);
    }
}

void GemTriggerEffect::PlaceCenter(const std::shared_ptr<Lightning>& lightning, const engine::Template& source,
                                   engine::Vector2 start) {
    engine::Node* center = GetEngine()->Pool().Take(source, Root.Get());
    if (!center) return;
    center->Rect().SetLocalPosition(engine::Vector3{start.x, start.y, 0});
    lightning->Center = center;

    // The centre keeps its own stay: a call with no bolt placed, or whose centre arrives after the last
    // bolt's timer, still hands it back.
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(DespawnInterval);
    // Captures the record but not the effect, so the timer does its work even when the effect no
    // longer exists.
    sequence->AppendCallback([lightning] { ReturnCenter(*lightning); });
}

void GemTriggerEffect::PlaceBolt(const std::shared_ptr<Lightning>& lightning, const engine::Template& source,
                                 engine::Vector2 start, engine::Vector2 end, ElementEnum elementEnum) {
    engine::Node* bolt = GetEngine()->Pool().Take(source, Root.Get());
    if (!bolt) return;
    lightning->Bolts.emplace_back(bolt);

    // Yellow, 1, maps to entry 0. With a shorter colour list the particles keep the start colour
    // they have.
    const size_t colour = static_cast<size_t>(elementEnum) - 1;
    if (colour < Colors.size()) {
        std::vector<engine::ParticleSystem*> systems;
        bolt->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
        for (engine::ParticleSystem* system : systems) system->startColor = Colors[colour];
    }
    // Stretches the bolt to its target: a distance of 4 with UnitScale 0.5 gives a length scale of
    // 2.
    const float distance = engine::Vector2{end.x - start.x, end.y - start.y}.Magnitude();
    std::vector<engine::ParticleSystemRenderer*> renderers;
    bolt->GetComponentsInChildren<engine::ParticleSystemRenderer>(renderers, true);
    for (engine::ParticleSystemRenderer* renderer : renderers) renderer->lengthScale = UnitScale * distance;

    bolt->Rect().SetLocalPosition(engine::Vector3{start.x, start.y, 0});
    bolt->Rect().localEulerAngles = engine::Vector3{0, 0, BoltRotation(start, end)};

    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(DespawnInterval);
    // With an interval of 1, bolts placed at 0 and 0.3 seconds both go back at 1, and the timer at
    // 1.3 finds an empty list. A bolt placed at 1.2 goes back at 2.2.
    sequence->AppendCallback([lightning] { Despawn(*lightning); });
}

void GemTriggerEffect::ReturnCenter(Lightning& lightning) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    if (engine::Node* center = lightning.Center.Get()) engine->Pool().Return(center);
    // Cleared so that the next timer of the same call skips the centre.
    lightning.Center = nullptr;
}

void GemTriggerEffect::Despawn(Lightning& lightning) {
    ReturnCenter(lightning);
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    for (const engine::NodeRef& bolt : lightning.Bolts)
        if (engine::Node* node = bolt.Get()) engine->Pool().Return(node);
    lightning.Bolts.clear();
}
