/*
 * Follows a harm text from its digits, through the choice of sound, word and number, to the moment
 * and place its node appears. The tests call the static ShowHarm with a unit's guid, a colour, the
 * harm, the attack and the outcome kind, then read the result from recorded sounds, from the
 * static timing and word tables, or from the nodes in the scene. The fixtures build on one
 * another: sounds and monster views, then a live effect with text templates, then cameras and an
 * interface root. The tables are static, so they are reset between tests, and texts come and go
 * only as the harness steps time.
 */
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
#include "foundation/game/FoundationComponentTypes.h"
#include "startup/assets/AssetBundleManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "battle/board/GateView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/ui/ImageText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "startup/boot/StartupHooks.h"

namespace {

// The pattern is filled once per digit and the pieces are joined, so 125 gives three names in a
// row. The sign is dropped (-42 gives 4 and 2), and 0 still gives one digit.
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
    // The magnitude of INT_MIN does not fit in an int32_t, so a plain negation before splitting
    // the digits would overflow. The expected text is the full 2147483648.
    EXPECT_EQ(RestraintHarmEffect::FormatNumber(INT_MIN, "{0}"), "2147483648");
}

TEST(RestraintHarmEffectTest, DecimalsAreRoundedHalfToEvenAndLoseTheirTrailingZeros) {
    struct Case {
        float number;
        int32_t places;
        const char* text;
    };
    // The pattern wraps the digits only; the separator is passed on its own and stands bare, so
    // 1.05 at two places gives <1>.<0><5>. When no fraction digit is left the separator goes too,
    // as with 2.0, and the sign is dropped here as well.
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

// Collects the keys of the requested sounds in a list instead of playing them, and gives units a
// view through which ShowHarm can find them.
class RestraintHarmSoundTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The effect's tables are keyed by unit views; an earlier test's entries could meet a new view at a
        // freed one's address.
        RestraintHarmEffect::ResetStaticFields();
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        // The hook's lambda captured this fixture. Left in place, a later sound would be written
        // to a list that no longer exists.
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        PresentationFixture::TearDown();
    }
    // A monster view holding the unit's mirror.
    void AddMonsterView(const std::shared_ptr<BattleUnit>& unit) {
        auto* view = scene->CreateRoot("Monster" + unit->Guid)->AddComponent<MonsterView>();
        // The mirror is what GetBattleUnitMVO later returns for the guid, and its address is the
        // key of the effect's timing and word tables.
        view->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*unit);
        MonsterView::MonsterViewDictionary[unit->Guid] = view;
    }

    std::vector<std::string> sounds;
};

TEST_F(RestraintHarmSoundTest, AHitOutcomePlaysTheSoundOfItsAttackerAndWordKind) {
    // The heroes are Red and Blue; Red beats the Green enemy 0, Blue yields to the Yellow enemy 1.
    ASSERT_EQ(EnemyAt(0)->Element(), ElementEnum::Green);
    // The colour cases below rest on these two elements, so a change in the fight's data stops the
    // test here and not with a puzzling sound.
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
    // Harm is negative for a loss. A pawn hit sounds when there is a number or a word to show, so
    // -5 without colour sounds and 0 without colour is silent. A monster attack sounds even when
    // dodged with 0 harm, and its key changes for a critical hit or a strong colour.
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
        // The list grows with each sound, so it is emptied to compare this case's sounds alone.
        sounds.clear();
        RestraintHarmEffect::ShowHarm(c.guid, c.element, c.harm, c.attack, c.kind, std::nullopt);
        EXPECT_EQ(sounds, c.sounds) << c.name;
    }
    // An outcome kind the effect does not handle throws, unlike an unknown guid, which is passed
    // over in silence.
    EXPECT_THROW(RestraintHarmEffect::ShowHarm(guid, ElementEnum::None, -5, A::Pawn, static_cast<R>(15), std::nullopt),
                 ArgumentOutOfRangeException);
}

TEST_F(RestraintHarmSoundTest, NumbersOnOneUnitAreSpacedInTimeAndSpreadOverItsGrid) {
    auto* effect = scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
    AddMonsterView(EnemyAt(0));
    AddMonsterView(EnemyAt(1));
    // These pointers serve twice: the grid width is set through them, and the tables are looked up
    // with them as keys.
    BattleUnitModelViewObject* wide = RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(0)->Guid);
    BattleUnitModelViewObject* narrow = RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(1)->Guid);
    // The wide unit covers columns 0 to 3 and so has places to spread numbers over; the narrow one
    // starts and ends on column 2.
    wide->StartX = 0;
    wide->EndX = 3;
    narrow->StartX = narrow->EndX = 2;
    // Read before the hits, with no step in between, so all six calls happen at this same time.
    const float now = static_cast<float>(h.Engine().RealtimeSinceStartup());
    // The units take turns to show that the spacing is kept per unit. With one shared clock the
    // wide unit's third number, the fifth call, would wait four intervals instead of two.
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
    // A copy, so sorting it leaves the effect's own list in its order. The sort is needed because
    // std::unique finds only neighbouring duplicates.
    std::vector<int32_t> places = spread.UsedShowHarmPositions();
    ASSERT_EQ(places.size(), 3u);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "three different grid places";
    // Place 0 is listed once per number, not merged into one entry, so each number has its own
    // entry to give back.
    EXPECT_EQ(timings.at(narrow).UsedShowHarmPositions(), (std::vector<int32_t>{0, 0, 0}))
        << "a one-cell-wide enemy has an empty grid";
    // Every number goes after its delay and the text time, and gives its place back.
    h.StepSeconds(effect->GenerateMaxDelayInterval + 2 * effect->MinMonsterShowHarmInterval +
                  effect->TextDisappearTime + 0.1f);
    // The step spans the life of the last number: the base delay, two intervals of spacing, the
    // text time and a margin of 0.1 s.
    EXPECT_TRUE(timings.at(wide).UsedShowHarmPositions().empty());
    EXPECT_TRUE(timings.at(narrow).UsedShowHarmPositions().empty());
    // Disabling the singleton forgets the timings, not the shown words.
    RestraintHarmEffect::MonsterTextEnumDictionary[wide].insert(RestraintHarmEffect::TextEnum::Critical);
    // A word was entered by hand just before, so the check below can tell a table that was kept
    // from one that was empty all along.
    effect->GetNode()->SetActive(false);
    EXPECT_TRUE(timings.empty());
    EXPECT_EQ(RestraintHarmEffect::MonsterTextEnumDictionary.at(wide).size(), 1u);
    // Drops the word entered by hand, whose key is the address of a mirror that goes away with
    // this test's views.
    RestraintHarmEffect::ResetStaticFields();
}

// Adds a live effect and six text templates marked as loaded. Each template is a bare named root,
// so a text can be told in the scene by its node's name.
class RestraintHarmTextTest : public RestraintHarmSoundTest {
protected:
    void SetUp() override {
        RestraintHarmSoundTest::SetUp();
        RestraintHarmEffect::ResetStaticFields();
        scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
        // The number template comes first in this list and therefore first in sources; the derived
        // fixture relies on that when it adds a component to the front one.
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
        // The handles are static and point to templates that this fixture owns. They are cleared
        // here, before sources is destroyed, so no later test meets a dangling pointer.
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
        // Looks at root nodes only, which suits a scene without an interface root. An inactive
        // node is not counted, so a text that was merely switched off is taken as gone.
        for (engine::Node* node : scene->RootNodes())
            if (node->Name().ends_with("Text") && node->ActiveSelf()) shown.push_back(node->Name());
        return shown;
    }

    // Owns the parsed templates. The handles keep raw pointers to them, so the templates must live
    // until TearDown has cleared the handles.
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
    // A word is shown once at a time per unit: the second critical finds its word still up and
    // adds a number only. A harm of 0 gives a number for a heal but not for a hit, and a miss or a
    // resisted hit gives its word alone.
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
        // Long enough for both numbers of the longest case to appear, the second due one interval
        // after the first, and short enough that none has gone yet.
        h.StepSeconds(0.25);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Lets every text run out before the next case. A word still showing would keep the same
        // word of a later case from appearing.
        h.StepSeconds(2.5);
        EXPECT_TRUE(Shown().empty()) << c.name;
        // The entry must go together with the text; if it stayed, that word would never be shown
        // on this unit again.
        EXPECT_TRUE(RestraintHarmEffect::MonsterTextEnumDictionary[RestraintHarmEffect::GetBattleUnitMVO(EnemyAt(0)->Guid)].empty()) << c.name;
    }
}

// The texts placed as on the field: the battle and interface cameras see the same height, so a world offset is
// the same offset under the top world-interface root, which stands at the interface camera's centre.
class RestraintHarmPlacedTextTest : public RestraintHarmTextTest {
protected:
    void SetUp() override {
        RestraintHarmTextTest::SetUp();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        // Both cameras use the same orthographic size, and only their centres differ. A point at x
        // 1 before the battle camera therefore matches x 101 before the interface camera, which is
        // x 1 relative to the root at 100.
        auto camera = [&](const char* name, engine::Vector3 at) {
            engine::Node* node = scene->CreateRoot(name);
            node->Rect().SetLocalPosition(at);
            auto* c = node->AddComponent<engine::Camera>();
            c->orthographic = true;
            c->orthographicSize = 5;
        };
        camera("UICamera", {100, 0, -10});
        camera("BattleCamera", {0, 0, -10});
        uiRoot = scene->CreateRoot("TopWorldUiRoot");
        uiRoot->Rect().SetLocalPosition({100, 0, 0});
        // Numbers show their digits through an image text.
        if (!engine::ComponentRegistry::Instance().Find(typeid(ImageText))) RegisterFoundationComponentTypes();
        // The front source is the number template. It gets the component before any number is made
        // from it, so every number node carries an image text whose content can be read.
        sources.front()->Root()->AddComponent<ImageText>();
    }
    // The texts under the interface root that are shown now.
    std::vector<engine::Node*> ShownUnderRoot(const std::string& name) {
        std::vector<engine::Node*> shown;
        // Searches the direct children of the interface root, where the texts hang once that root
        // exists; the root-node search of the base fixture would miss them.
        for (engine::Node* node : uiRoot->Children())
            if (node->Name() == name && node->ActiveSelf()) shown.push_back(node);
        return shown;
    }

    engine::Node* uiRoot = nullptr;
};

TEST_F(RestraintHarmPlacedTextTest, ThreeHitsInOneFrameAppearOneIntervalApartAfterTheBaseDelay) {
    RestraintHarmEffect* effect = RestraintHarmEffect::Instance();
    ASSERT_NE(effect, nullptr);
    // No time is stepped between the three hits, so any gap between their numbers comes from the
    // effect and not from the calls.
    for (int32_t i = 0; i < 3; ++i)
        RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, ElementEnum::None, -10 - i, AttackEnum::Pawn,
                                      AttackResultEnum::Hit, std::nullopt);
    // Fine steps: note when each number node first shows.
    constexpr double dt = 0.002;
    // Pairs a node's id with the time it was first seen. The three nodes share one name, so only
    // the id tells them apart.
    std::vector<std::pair<uint64_t, double>> appeared;
    // The last number is due at 0.03 + 2/15, about 0.163 s, well inside the 0.3 s watched. The
    // time starts at one step because each look follows a step.
    for (double t = dt; t < 0.3; t += dt) {
        h.Step(dt);
        for (engine::Node* node : ShownUnderRoot("NumberText"))
            if (std::none_of(appeared.begin(), appeared.end(), [&](const auto& a) { return a.first == node->Id(); }))
                appeared.emplace_back(node->Id(), t);
    }
    ASSERT_EQ(appeared.size(), 3u);
    const double base = effect->GenerateMaxDelayInterval;
    const double gap = effect->MinMonsterShowHarmInterval;
    // Pins the two settings, so the expected times are about 0.030, 0.097 and 0.163 s.
    EXPECT_FLOAT_EQ(static_cast<float>(base), 0.03f);
    EXPECT_FLOAT_EQ(static_cast<float>(gap), 1.0f / 15.0f);
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        // A number may be noticed up to one step after it is due, never before. The second is due
        // at 0.0967 and is first seen at 0.098. The 1e-6 absorbs the rounding of the summed steps.
        EXPECT_GE(appeared[j].second, base + gap * j - 1e-6);
        EXPECT_LT(appeared[j].second, base + gap * j + dt + 1e-6);
    }
}

TEST_F(RestraintHarmPlacedTextTest, AWordUnderAShownWordSitsHalfAUnitLower) {
    // Red is strong on the Green enemy 0.
    ASSERT_EQ(EnemyAt(0)->Element(), ElementEnum::Green);
    // Two different words are asked for on one unit within the same frame: the critical one by the
    // outcome kind, the strong one by the colour of a plain hit.
    RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, ElementEnum::None, -5, AttackEnum::Pawn,
                                  AttackResultEnum::Critical, std::nullopt);
    RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, ElementEnum::Red, -5, AttackEnum::Pawn, AttackResultEnum::Hit,
                                  std::nullopt);
    // One step is enough for words, whereas a number first has to wait out its delay.
    h.Step();
    const std::vector<engine::Node*> critical = ShownUnderRoot("CriticalText");
    const std::vector<engine::Node*> strong = ShownUnderRoot("StrongText");
    ASSERT_EQ(critical.size(), 1u);
    ASSERT_EQ(strong.size(), 1u);
    // Copied by value, because this height is compared again after the first word has vanished.
    const engine::Vector3 first = critical[0]->Rect().LocalPosition();
    const engine::Vector3 second = strong[0]->Rect().LocalPosition();
    EXPECT_NEAR(second.x, first.x, 1e-4f);
    EXPECT_NEAR(second.y, first.y - 0.5f, 1e-4f);
    // Once both are gone a new word stands at the first place again.
    h.StepSeconds(2.5);
    RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, ElementEnum::Red, -5, AttackEnum::Pawn, AttackResultEnum::Hit,
                                  std::nullopt);
    h.Step();
    // The same word now stands alone, so it is the presence of another word that lowers it, not
    // its own kind.
    const std::vector<engine::Node*> alone = ShownUnderRoot("StrongText");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(alone[0]->Rect().LocalPosition().y, first.y, 1e-4f);
}

TEST_F(RestraintHarmPlacedTextTest, NumbersCarryTheDigitsOfTheirOutcomesStyle) {
    struct Case {
        int32_t harm;
        AttackResultEnum kind;
        ElementEnum element;
        const char* content;
    };
    // The outcome picks the image set and, for a changed maximum, the sign does too: -300 takes
    // the minus set and 40 the add set. The digits never carry the sign. A hit in a colour that no
    // hero has takes the weak set.
    const Case cases[] = {
        {-300, AttackResultEnum::ChangeMaxHpLimit, ElementEnum::None, "NumMinusMaxHp3NumMinusMaxHp0NumMinusMaxHp0"},
        {40, AttackResultEnum::ChangeMaxHpLimit, ElementEnum::None, "NumAddMaxHp4NumAddMaxHp0"},
        {-12, AttackResultEnum::Hit, ElementEnum::None, "NumNormal1NumNormal2"},
        {0, AttackResultEnum::Heal, ElementEnum::None, "NumHeal0"},
        // None of the fight's heroes is Yellow.
        {-7, AttackResultEnum::Hit, ElementEnum::Yellow, "NumWeak7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        RestraintHarmEffect::ShowHarm(EnemyAt(0)->Guid, c.element, c.harm, AttackEnum::Pawn, c.kind, std::nullopt);
        h.StepSeconds(0.25);
        const std::vector<engine::Node*> numbers = ShownUnderRoot("NumberText");
        // Exactly one number may be up; a leftover from the case before would make the check of
        // the content ambiguous.
        ASSERT_EQ(numbers.size(), 1u);
        ImageText* text = numbers[0]->GetComponent<ImageText>();
        ASSERT_NE(text, nullptr);
        // The content is optional, so comparing it with a filled optional also fails when no text
        // was ever set.
        EXPECT_EQ(text->Content(), std::optional<std::string>(c.content));
        h.StepSeconds(2.5);
    }
    EXPECT_TRUE(ShownUnderRoot("NumberText").empty());
}

}  // namespace
