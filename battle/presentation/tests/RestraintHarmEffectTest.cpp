#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "startup/assets/AssetBundleManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "battle/board/GateView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "startup/boot/StartupHooks.h"

namespace {

TEST(RestraintHarmEffectTest, WholeNumbersAreWrittenDigitByDigitMostSignificantFirst) {
    struct Case {
        int32_t number;
        const char* text;
    };
    for (const Case& c :
         {Case{125, "NumCritical1NumCritical2NumCritical5"}, Case{0, "NumCritical0"}, Case{7, "NumCritical7"},
          Case{1000, "NumCritical1NumCritical0NumCritical0NumCritical0"}, Case{-42, "NumCritical4NumCritical2"}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(RestraintHarmEffect::FormatNumber(c.number, "NumCritical{0}"), c.text);
    }
    EXPECT_EQ(RestraintHarmEffect::FormatNumber(INT_MIN, "{0}"), "2147483648");
}

TEST(RestraintHarmEffectTest, DecimalsAreRoundedHalfToEvenAndLoseTheirTrailingZeros) {
    struct Case {
        float number;
        int32_t places;
        const char* text;
    };
    const Case cases[] = {
        {2.50f, 2, "<2>.<5>"},
        {1.05f, 2, "<1>.<0><5>"},
        {1.1f, 1, "<1>.<1>"},
        {1.3f, 1, "<1>.<3>"},
        {2.0f, 2, "<2>"},
        // Exact binary halves go to the even neighbour.
        {0.125f, 2, "<0>.<1><2>"},
        {0.375f, 2, "<0>.<3><8>"},
        {1.5f, 0, "<1>"},
        {2.5f, 0, "<2>"},
        // A fraction that rounds up to a whole one carries into the integer part.
        {1.996f, 2, "<2>"},
        {1.7f, 0, "<2>"},
        {0.04f, 1, "<0>"},
        {-1.25f, 1, "<1>.<2>"},
        // Beyond the 32-bit range the whole part is still exact; what has no number reads 0.
        {1e10f, 2, "<1><0><0><0><0><0><0><0><0><0><0>"},
        {-3e9f, 1, "<3><0><0><0><0><0><0><0><0><0>"},
        {std::numeric_limits<float>::quiet_NaN(), 2, "<0>"},
        {std::numeric_limits<float>::infinity(), 2, "<0>"},
        {-std::numeric_limits<float>::infinity(), 2, "<0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.places);
        EXPECT_EQ(RestraintHarmEffect::FormatNumber(c.number, "<{0}>", c.places, "."), c.text);
    }
}

class RestraintHarmSoundTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        PresentationFixture::TearDown();
    }
    // A monster view holding the unit's mirror.
    void AddMonsterView(const std::shared_ptr<BattleUnit>& unit) {
        auto* view = scene->CreateRoot("Monster" + unit->Guid)->AddComponent<MonsterView>();
        view->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*unit);
        MonsterView::MonsterViewDictionary[unit->Guid] = view;
    }

    std::vector<std::string> sounds;
};

TEST_F(RestraintHarmSoundTest, AHitOutcomePlaysTheSoundOfItsAttackerAndWordKind) {
    // The heroes are Red and Blue; Red beats the Green enemy 0, Blue yields to the Yellow enemy 1.
    ASSERT_EQ(EnemyAt(0)->Element(), ElementEnum::Green);
    ASSERT_EQ(EnemyAt(1)->Element(), ElementEnum::Yellow);
    AddMonsterView(EnemyAt(0));
    AddMonsterView(EnemyAt(1));
    const std::string guid = EnemyAt(0)->Guid;
    const std::string yellow = EnemyAt(1)->Guid;
    struct Case {
        const char* name;
        std::string guid;
        ElementEnum element;
        int32_t harm;
        AttackEnum attack;
        AttackResultEnum kind;
        std::vector<std::string> sounds;
    };
    using A = AttackEnum;
    using R = AttackResultEnum;
    const Case cases[] = {
        {"a plain pawn hit", guid, ElementEnum::None, -5, A::Pawn, R::Hit, {"CommonAttack"}},
        {"no colour and no harm", guid, ElementEnum::None, 0, A::Pawn, R::Hit, {}},
        // None of the fight's heroes is Yellow: a miss word even without harm.
        {"a colour no hero has", guid, ElementEnum::Yellow, 0, A::Pawn, R::Hit, {"CommonAttack"}},
        {"a critical attack", guid, ElementEnum::None, -5, A::MonsterAttack, R::Critical, {"EnemyAttackGrunt"}},
        {"a plain attack", guid, ElementEnum::None, -5, A::MonsterAttack, R::Hit, {"EnemyAttackNormal"}},
        {"a dodged attack", guid, ElementEnum::None, 0, A::MonsterAttack, R::Dodged, {"EnemyAttackNormal"}},
        {"a held colour strong on the unit", guid, ElementEnum::Red, 0, A::MonsterAttack, R::Hit, {"EnemyAttackThump"}},
        {"a held colour weak on the unit",
         yellow,
         ElementEnum::Blue,
         0,
         A::MonsterAttack,
         R::Hit,
         {"EnemyAttackNormal"}},
        {"a skill has no sound", guid, ElementEnum::None, -5, A::HeroSkill, R::Critical, {}},
        {"no view for the guid", "nobody", ElementEnum::None, -5, A::Pawn, R::Hit, {}},
    };
    for (const Case& c : cases) {
        sounds.clear();
        RestraintHarmEffect::ShowHarm(c.guid, c.element, c.harm, c.attack, c.kind, std::nullopt);
        EXPECT_EQ(sounds, c.sounds) << c.name;
    }
    EXPECT_THROW(RestraintHarmEffect::ShowHarm(guid, ElementEnum::None, -5, A::Pawn, static_cast<R>(15), std::nullopt),
                 ArgumentOutOfRangeException);
}

TEST_F(RestraintHarmSoundTest, NumbersOnOneUnitAreSpacedInTimeAndSpreadOverItsGrid) {
    auto* effect = scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
    AddMonsterView(EnemyAt(0));
    AddMonsterView(EnemyAt(1));
    BattleUnitModelViewObject* wide = RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(0)->Guid);
    BattleUnitModelViewObject* narrow = RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(1)->Guid);
    wide->StartX = 0;
    wide->EndX = 3;
    narrow->StartX = narrow->EndX = 2;
    const float now = static_cast<float>(h.Engine().RealtimeSinceStartup());
    for (int32_t i = 0; i < 3; ++i)
        for (BattleUnitModelViewObject* unit : {wide, narrow})
            RestraintHarmEffect::ShowHarm(unit->Guid, ElementEnum::None, -10 - i, AttackEnum::Pawn,
                                          AttackResultEnum::Hit, std::nullopt);
    auto& timings = RestraintHarmEffect::MonsterLastShowHarmTimeDictionary;
    ASSERT_EQ(timings.size(), 2u);
    MonsterShowHarmInfo& spread = timings.at(wide);
    EXPECT_FLOAT_EQ(spread.LastShowHarmTime, now + 2 * effect->MinMonsterShowHarmInterval)
        << "the third number waits two intervals";
    EXPECT_EQ(spread.MinX(), -2);
    EXPECT_EQ(spread.MaxY(), 2);
    std::vector<int32_t> places = spread.UsedShowHarmPositions();
    ASSERT_EQ(places.size(), 3u);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "three different grid places";
    EXPECT_EQ(timings.at(narrow).UsedShowHarmPositions(), (std::vector<int32_t>{0, 0, 0}))
        << "a one-cell-wide enemy has an empty grid";
    // Every number goes after its delay and the text time, and gives its place back.
    h.StepSeconds(effect->GenerateMaxDelayInterval + 2 * effect->MinMonsterShowHarmInterval +
                  effect->TextDisappearTime + 0.1f);
    EXPECT_TRUE(timings.at(wide).UsedShowHarmPositions().empty());
    EXPECT_TRUE(timings.at(narrow).UsedShowHarmPositions().empty());
    // Disabling the singleton forgets the timings, not the shown words.
    RestraintHarmEffect::MonsterTextEnumDictionary[wide].insert(RestraintHarmEffect::TextEnum::Critical);
    effect->GetNode()->SetActive(false);
    EXPECT_TRUE(timings.empty());
    EXPECT_EQ(RestraintHarmEffect::MonsterTextEnumDictionary.at(wide).size(), 1u);
    RestraintHarmEffect::ResetStaticFields();
}

class RestraintHarmTextTest : public RestraintHarmSoundTest {
protected:
    void SetUp() override {
        RestraintHarmSoundTest::SetUp();
        RestraintHarmEffect::ResetStaticFields();
        scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
        for (auto [handle, name] : std::vector<std::pair<GateView::TemplateHandle*, std::string>>{
                 {&GateView::HarmNumberTextResource, "NumberText"}, {&GateView::CriticalTextResource, "CriticalText"},
                 {&GateView::StrongTextResource, "StrongText"}, {&GateView::HeroMissTextResource, "HeroMissingText"},
                 {&GateView::MissTextResource, "MissText"}, {&GateView::ResistTextResource, "ResistText"}}) {
            sources.push_back(engine::Template::Parse(
                R"({"format": "template/1", "root": {"name": ")" + name + R"("}})", "Harm/" + name));
            *handle = std::make_shared<GateView::TemplateUnit>("Harm/" + name, nullptr,
                                                               AssetBundleManager::UnloadEnum::WithDelegator);
            (*handle)->Resource = sources.back().get();
            (*handle)->Loaded = true;
        }
        AddMonsterView(EnemyAt(0));
    }
    void TearDown() override {
        for (GateView::TemplateHandle* handle :
             {&GateView::HarmNumberTextResource, &GateView::CriticalTextResource, &GateView::StrongTextResource,
              &GateView::HeroMissTextResource, &GateView::MissTextResource, &GateView::ResistTextResource})
            *handle = nullptr;
        RestraintHarmEffect::ResetStaticFields();
        RestraintHarmSoundTest::TearDown();
    }
    // The names of the texts shown now, in the order they were taken.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (engine::Node* node : scene->RootNodes())
            if (node->Name().ends_with("Text") && node->ActiveSelf()) shown.push_back(node->Name());
        return shown;
    }

    std::vector<std::unique_ptr<engine::Template>> sources;
};

TEST_F(RestraintHarmTextTest, EachOutcomeShowsItsWordAndNumberTemplates) {
    struct Hit {
        ElementEnum element;
        int32_t harm;
        AttackResultEnum kind;
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        std::vector<std::string> shown;
    };
    using R = AttackResultEnum;
    const ElementEnum none = ElementEnum::None;
    const Case cases[] = {
        {"a critical hit", {{none, -125, R::Critical}}, {"CriticalText", "NumberText"}},
        {"a second critical while the word shows", {{none, -5, R::Critical}, {none, -6, R::Critical}},
         {"CriticalText", "NumberText", "NumberText"}},
        {"a plain hit of no colour", {{none, -5, R::Hit}}, {"NumberText"}},
        {"a heal of 0", {{none, 0, R::Heal}}, {"NumberText"}},
        {"a hit of 0", {{none, 0, R::Hit}}, {}},
        // None of the fight's heroes is Yellow.
        {"a colour no hero has", {{ElementEnum::Yellow, -5, R::Hit}}, {"HeroMissingText", "NumberText"}},
        {"a cut of the maximum", {{none, -300, R::ChangeMaxHpLimit}}, {"NumberText"}},
        {"a miss", {{none, 0, R::Miss}}, {"MissText"}},
        {"a resisted hit", {{none, 0, R::Resist}}, {"ResistText"}},
    };
    for (const Case& c : cases) {
        for (const Hit& hit : c.hits)
            RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, hit.element, hit.harm, AttackEnum::Pawn, hit.kind,
                                          std::nullopt);
        h.StepSeconds(0.25);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        h.StepSeconds(2.5);
        EXPECT_TRUE(Shown().empty()) << c.name;
        EXPECT_TRUE(RestraintHarmEffect::MonsterTextEnumDictionary[RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(0)->Guid)].empty()) << c.name;
    }
}

}  // namespace
