// The mana orbs: how many fly, when each starts, and the cap on bursts per hero and colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/units/Hero.h"
#include "battle/presentation/ManaEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/boot/StartupHooks.h"

namespace {

class ManaEffectTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        engine::Node* prototypes = scene->CreateRoot("Prototypes");
        orb = prototypes->CreateChild("Orb");
        burst = prototypes->CreateChild("Burst");
        prototypes->SetActive(false);
        effect = scene->CreateRoot("ManaEffect")->AddComponent<ManaEffect>();
        effect->TemplateRed = orb;
        effect->TemplateRedExpo = burst;
        effect->Number = 3;
        effect->DoubleManaAddNumber = 2;
        effect->GenerateRange = 0;
        effect->MinFlyInterval = 0.5f;
        effect->IntervalBetweenMana = 0.2f;
        effect->CreateParticleWaitTimeMin = 0;
        effect->CreateParticleWaitTimeMax = 0;
        effect->ManaMovingEase = engine::Ease::Linear;
        effect->KillManaBeforeArrivedTime = 0.1f;
        effect->ExploadEffectTime = 1;
        effect->SameColorPosManaMaxCount = 2;
        ManaEffect::HeroViewPosition = [](std::string_view guid) -> std::optional<engine::Vector3> {
            if (guid != HeroAt(1)->Guid) return std::nullopt;
            return engine::Vector3{4, 6, 9};
        };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        ManaEffect::HeroViewPosition = nullptr;
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        PresentationFixture::TearDown();
    }
    std::shared_ptr<Fight::Hero> Hero1() { return std::dynamic_pointer_cast<Fight::Hero>(HeroAt(1)); }
    // The live copies of a prototype, in the order they were taken.
    std::vector<engine::Node*> Shown(const char* name) {
        std::vector<engine::Node*> shown;
        for (engine::Node* node : scene->RootNodes())
            if (node->Name() == name && node->ActiveSelf()) shown.push_back(node);
        return shown;
    }

    engine::Node* orb = nullptr;
    engine::Node* burst = nullptr;
    ManaEffect* effect = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(ManaEffectTest, ADoubledGainSendsItsExtraOrbsOneIntervalApartToTheHerosPortrait) {
    ManaEffect::SetData(ElementEnum::Red, {1, -2}, Hero1(), true);
    h.StepFrames(6);  // one orb a frame
    std::vector<engine::Node*> orbs = Shown("Orb");
    ASSERT_EQ(orbs.size(), 5u);
    EXPECT_EQ(sounds, std::vector<std::string>{"ManaReceived"});
    // Each waits its index's interval at the start point; the first is on its way.
    EXPECT_NE(orbs[0]->Rect().Position(), (engine::Vector3{1, -2, 0}));
    for (size_t j = 1; j < orbs.size(); ++j) EXPECT_EQ(orbs[j]->Rect().Position(), (engine::Vector3{1, -2, 0}));

    // After 0.5 s: orb 0 has flown its whole 0.5 s path less the 0.1 s before arrival (gone), orb 1 is about
    // 0.3 s into its flight (made a frame later), orb 3 has not started.
    h.StepSeconds(0.5 - 6 * h.kFrame);
    EXPECT_FALSE(orbs[0]->ActiveSelf()) << "removed before its arrival";
    EXPECT_NEAR(orbs[1]->Rect().Position().x, 1 + 3 * 0.6f, 0.25);
    EXPECT_NEAR(orbs[1]->Rect().Position().y, -2 + 8 * 0.6f, 0.6);
    EXPECT_EQ(orbs[3]->Rect().Position(), (engine::Vector3{1, -2, 0}));

    // Bursts at 0.4, 0.6, 0.8, 1.0 and 1.2 s, each staying 1 s: only two are alive at once, at the portrait
    // with depth 0.
    h.StepSeconds(0.8);
    std::vector<engine::Node*> bursts = Shown("Burst");
    ASSERT_EQ(bursts.size(), 2u);
    for (engine::Node* node : bursts) EXPECT_EQ(node->Rect().Position(), (engine::Vector3{4, 6, 0}));
    EXPECT_TRUE(Shown("Orb").empty()) << "every orb is removed, with or without its burst";
    h.StepSeconds(1);
    EXPECT_TRUE(Shown("Burst").empty());
    EXPECT_EQ(effect->HeroColorManaDict.at(Hero1()->Guid + "Red"), 0);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*orb), 5u);
}

TEST_F(ManaEffectTest, NoColourOrNoSingletonShowsNothing) {
    ManaEffect::SetData(ElementEnum::None, {1, -2}, Hero1(), false);
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Orb").empty());
    EXPECT_TRUE(sounds.empty());

    h.Engine().Destroy(effect->GetNode());
    h.Step();
    ManaEffect::SetData(ElementEnum::Red, {1, -2}, Hero1(), false);
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Orb").empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ManaEffectTest, EachOrbLeavesItsStartItsIndexTimesTheIntervalAfterItWasMade) {
    ManaEffect::SetData(ElementEnum::Red, {1, -2}, Hero1(), true);
    const engine::Vector3 start{1, -2, 0};
    struct Seen {
        engine::Node* orb;
        double made;
        double left = -1;
    };
    std::vector<Seen> seen;
    double t = 0;
    for (int frame = 0; frame < 90; ++frame) {
        h.Step();
        t += h.kFrame;
        for (engine::Node* node : Shown("Orb"))
            if (std::none_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.orb == node; }))
                seen.push_back({node, t});
        for (Seen& s : seen)
            if (s.left < 0 && s.orb->Rect().Position() != start) s.left = t;
    }
    ASSERT_EQ(seen.size(), 5u);
    for (size_t j = 0; j < seen.size(); ++j) {
        SCOPED_TRACE(j);
        ASSERT_GE(seen[j].left, 0) << "never left";
        const double waited = seen[j].left - seen[j].made;
        EXPECT_GT(waited, effect->IntervalBetweenMana * j - 1e-6);
        EXPECT_LE(waited, effect->IntervalBetweenMana * j + 2 * h.kFrame + 1e-6);
    }
    // The cap of two bursts refuses the other three for good: only two were ever made.
    h.StepSeconds(2);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*burst), 2u);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*orb), 5u) << "every orb is given back, the refused ones too";
}

}  // namespace
