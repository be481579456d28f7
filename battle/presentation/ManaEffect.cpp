/*
 * Turns one mana gain into a chain of timed steps. SetData starts a routine on the singleton,
 * which makes the orbs with short pauses and gives each a flight tween plus a separate delayed
 * call. That call removes the orb and asks ExplodeManaEffect for a burst, which a second delayed
 * call removes again. HeroColorManaDict is shared by all gains in flight, so the burst limit holds
 * across overlapping routines. Delayed steps keep Refs and check them again when they run, since
 * an orb, a burst or the singleton may be gone by then.
 */
#include "battle/presentation/ManaEffect.h"

#include "base/EnumNames.h"
#include "battle/model/units/Hero.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

void ManaEffect::SetData(ElementEnum element, engine::Vector2 startPoint, const std::shared_ptr<Fight::Hero>& hero,
                         bool isDouble) {
    if (element == ElementEnum::None || !hero) return;
    ManaEffect* effect = Instance();
    if (!effect) return;
    // Only the hero's guid goes into the routine, so the flight does not keep the hero object
    // alive.
    effect->StartRoutine(effect->DelayCreateTemplates(element, startPoint, hero->Guid, isDouble));
}

// A null result, from an unlisted colour or an unset template, makes the routine skip that orb but
// still take its pause.
engine::Node* ManaEffect::OrbTemplate(ElementEnum element) const {
    switch (element) {
        case ElementEnum::Yellow:
            return TemplateYellow.Get();
        case ElementEnum::Purple:
            return TemplatePurple.Get();
        case ElementEnum::Red:
            return TemplateRed.Get();
        case ElementEnum::Blue:
            return TemplateBlue.Get();
        case ElementEnum::Green:
            return TemplateGreen.Get();
        default:
            return nullptr;
    }
}

engine::Node* ManaEffect::BurstTemplate(ElementEnum element) const {
    switch (element) {
        case ElementEnum::Yellow:
            return TemplateYellowExpo.Get();
        case ElementEnum::Purple:
            return TemplatePurpleExpo.Get();
        case ElementEnum::Red:
            return TemplateRedExpo.Get();
        case ElementEnum::Blue:
            return TemplateBlueExpo.Get();
        case ElementEnum::Green:
            return TemplateGreenExpo.Get();
        default:
            return nullptr;
    }
}

// The guid is taken by value because the routine outlives the call in SetData; a reference could
// dangle after the first co_await.
engine::Routine ManaEffect::DelayCreateTemplates(ElementEnum element, engine::Vector2 startPoint, std::string heroGuid,
                                                 bool isDouble) {
    StartupHooks::PlayBaseSound("ManaReceived");
    // The portrait is looked up once, so all orbs of one gain share a target even if the portrait
    // moves meanwhile. Its z is dropped to 0, the depth at which the orbs also start.
    std::optional<engine::Vector3> portrait = HeroViewPosition ? HeroViewPosition(heroGuid) : std::nullopt;
    const engine::Vector3 target = portrait ? engine::Vector3{portrait->x, portrait->y, 0} : engine::Vector3{};
    // With the default settings this gives 3 orbs, or 3 + 2 = 5 for a doubled gain.
    const int32_t count = Number + (isDouble ? DoubleManaAddNumber : 0);
    engine::Engine* engine = engine::Engine::Current();
    for (int32_t j = 0; j < count && engine; ++j) {
        engine::Node* prototype = OrbTemplate(element);
        engine::Node* orb = prototype ? ViewHelper::InstantiateTemplate(*prototype) : nullptr;
        if (orb) {
            engine::Random& random = engine->GetRandom();
            const float r1 = random.Range(-GenerateRange, GenerateRange);
            const float r2 = random.Range(-GenerateRange, GenerateRange);
            orb->Rect().SetPosition({startPoint.x + r1, startPoint.y + r2, 0});
            // This delay counts from the orb's own creation and comes on top of the random pauses,
            // so later orbs trail further behind: by default 0, 0.05 and 0.1 seconds.
            const double start = IntervalBetweenMana * static_cast<double>(j);
            engine::SequencePtr fly = engine::Tweens::NewSequence();
            fly->AppendInterval(start);
            engine::TweenPtr move = engine::Tweens::To<engine::Vector3>(
                [ref = engine::NodeRef(orb)] { return ref.Get() ? ref.Get()->Rect().Position() : engine::Vector3{}; },
                [ref = engine::NodeRef(orb)](const engine::Vector3& p) {
                    if (engine::Node* node = ref.Get()) node->Rect().SetPosition(p);
                },
                target, MinFlyInterval);
            move->SetEase(ManaMovingEase);
            fly->Append(move);
            fly->SetTarget(orb);
            // The orb goes a little before it arrives, and its burst takes its place.
            engine::Ref<ManaEffect> self = this;
            // With the defaults the third orb (j = 2) waits 0.1 and flies 0.5 seconds, so it is
            // removed 0.1 + 0.5 - 0.05 = 0.55 seconds after its creation.
            engine::Tweens::DelayedCall(start + MinFlyInterval - KillManaBeforeArrivedTime,
                                        [self, ref = engine::NodeRef(orb), heroGuid, target, element] {
                                            if (engine::Node* node = ref.Get()) ViewHelper::Despawn(node);
                                            if (ManaEffect* effect = self.Get())
                                                effect->ExplodeManaEffect(effect->BurstTemplate(element), heroGuid,
                                                                          target, element);
                                        });
        }
        co_await engine::WaitForSeconds(
            engine->GetRandom().Range(CreateParticleWaitTimeMin, CreateParticleWaitTimeMax));
    }
}

void ManaEffect::ExplodeManaEffect(engine::Node* burstTemplate, const std::string& heroGuid, engine::Vector3 position,
                                   ElementEnum element) {
    engine::Engine* engine = engine::Engine::Current();
    if (!burstTemplate || !engine) return;
    const std::string key = heroGuid + std::string(base::EnumName(element));
    // The lookup inserts a count of 0 for a new key. Bursts over the limit are dropped, not
    // queued: by default the third orb of a gain arrives while the first two bursts still stand,
    // and ends without one.
    int32_t& alive = HeroColorManaDict[key];
    if (alive >= SameColorPosManaMaxCount) return;
    engine::Node* burst = ViewHelper::InstantiateTemplate(*burstTemplate);
    if (!burst) return;
    // Counted only once the burst exists, so a failed instantiation does not use up a place.
    ++alive;
    burst->Rect().SetPosition(position);
    engine::Ref<ManaEffect> self = this;
    // Gives the place back when the burst's time is over. The key is captured by value and looked
    // up afresh, as the entry may have gone in between.
    engine::Tweens::DelayedCall(ExploadEffectTime, [self, ref = engine::NodeRef(burst), key] {
        if (engine::Node* node = ref.Get()) ViewHelper::Despawn(node);
        if (ManaEffect* effect = self.Get()) {
            auto found = effect->HeroColorManaDict.find(key);
            if (found != effect->HeroColorManaDict.end() && found->second > 0) --found->second;
        }
    });
}
