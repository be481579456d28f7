// Skill playbacks paced by their effect copies: effect templates built in code carry event posters with
// scripted times, their assets are served by the harness's content store, and the playbacks run under the
// manual clock. Results are watched through the view events, copies as root nodes of the battle scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnEffectTypes.h"
#include "battle/board/PawnSkillName.h"
#include "battle/board/PawnView.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/EventsPoster.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/skills/GdsSkillTemplate.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SkillRows.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;
using Json = battletest::Json;
using Events = std::vector<std::pair<EventEnum, float>>;

// One row of the SkillTemplate table. The defaults describe a single copy at the screen's centre
// for either side, so the list below spells out just what differs. The id also serves as the row's
// name.
struct TemplateSpec {
    const char* id;
    const char* path;
    GdsEnumSkillTemplateAlignment alignment = GdsEnumSkillTemplateAlignment::ScreenCenter;
    GdsEnumSkillCloneType clone = GdsEnumSkillCloneType::None;
    GdsEnumSkillReservation reservation = GdsEnumSkillReservation::All;
    float delay = 0;
    const char* targetColor = "";
    const char* casterColor = "";
};

class SkillEffectPlaybackTest : public PresentationFixture {
protected:
    using A = GdsEnumSkillTemplateAlignment;
    using C = GdsEnumSkillCloneType;

    // The rows are added in the constructor because gtest runs it before SetUp, so they are in
    // place when the base fixture sets itself up. The enum columns are written as the number's
    // text, as in "0".
    SkillEffectPlaybackTest() {
        for (const TemplateSpec& t : std::vector<TemplateSpec>{
                 {"t_hit", "Fx/Hit", A::ScreenCenter, C::Multiply},
                 {"t_finish", "Fx/Finish"},
                 {"t_finish_early", "Fx/FinishEarly"},
                 {"t_seq", "Fx/Seq", A::ScreenCenter, C::SequenceMultiply, GdsEnumSkillReservation::All, 0.2f},
                 {"t_hero_only", "Fx/Hit", A::ScreenCenter, C::None, GdsEnumSkillReservation::Hero},
                 {"t_all", "Fx/Finish"},
                 {"t_chain0", "Fx/Chain0"},
                 {"t_chain1", "Fx/Chain1"},
                 {"t_chain2", "Fx/Chain2"},
                 {"t_target", "Fx/Target", A::TargetCenter, C::Multiply},
                 {"t_missing", "Missing/Fx", A::ScreenCenter, C::Multiply},
                 {"t_broken", "Broken/Fx", A::ScreenCenter, C::Multiply},
                 {"t_plain", "Fx/Plain", A::ScreenCenter, C::Multiply},
                 {"t_bad_event", "Fx/BadEvent", A::ScreenCenter, C::Multiply},
                 {"t_quick", "Fx/Quick"},
                 {"t_slow", "Slow/Fx"},
                 {"t_a", "Fx/A"},
                 {"t_b", "Fx/B"},
                 {"t_events", "Fx/Events", A::ScreenCenter, C::Multiply, GdsEnumSkillReservation::All, 0, "11", "10"},
                 {"t_board", "Fx/Board", A::ScreenCenter, C::PawnMultiply},
             })
            Add("SkillTemplate", Json{{"id", t.id},
                                      {"name", t.id},
                                      {"template", t.path},
                                      {"alignment", std::to_string(static_cast<int>(t.alignment))},
                                      {"rotate", 0},
                                      {"reservation", std::to_string(static_cast<int>(t.reservation))},
                                      {"stretch_type", "0"},
                                      {"clone_type", std::to_string(static_cast<int>(t.clone))},
                                      {"sequence_delay", t.delay},
                                      {"relatively_rotate", 0},
                                      {"caster_color_change", t.casterColor},
                                      {"target_color_change", t.targetColor},
                                      {"multiply_target_scale", 1.0}});
        // The outer list holds the phases, the inner one the templates that start together in a
        // phase. "whole" thus has two phases of one template, while "reserved" and "race" have one
        // phase of two.
        Visual("whole", {{"t_hit"}, {"t_finish"}});
        Visual("early", {{"t_hit"}, {"t_finish_early"}});
        Visual("seq", {{"t_seq"}});
        Visual("reserved", {{"t_hero_only", "t_all"}});
        Visual("chain0", {{"t_chain0"}});
        Visual("chain1", {{"t_chain1"}});
        Visual("chain2", {{"t_chain2"}});
        Visual("target", {{"t_target"}});
        Visual("missing", {{"t_missing"}, {"t_finish"}});
        Visual("broken", {{"t_broken"}, {"t_finish"}});
        Visual("plain", {{"t_plain"}});
        Visual("bad_event", {{"t_bad_event"}});
        Visual("race", {{"t_quick", "t_slow"}});
        Visual("a", {{"t_a"}});
        Visual("b", {{"t_b"}});
        Visual("events", {{"t_events"}});
        Visual("board", {{"t_board"}});
    }
    // The component types are registered before any asset is used, since the assets name
    // "EventsPoster" as text and that name has to be resolved when a copy is made.
    void SetUp() override {
        PresentationFixture::SetUp();
        RegisterFoundationComponentTypes();
        // Phase 0 of "whole": each copy asks for the next phase at 0.1 s and checks out at 0.3 s.
        Asset("Fx/Hit", {{EventEnum::PlayNextPhase, 0.1f}, {EventEnum::CheckOutEffect, 0.3f}});
        // Phase 1 starts about 0.1 s in, so this End falls near 0.5 s, after the checkouts at 0.3
        // s. FinishEarly posts its End near 0.2 s and so comes before them.
        Asset("Fx/Finish", {{EventEnum::End, 0.4f}});
        Asset("Fx/FinishEarly", {{EventEnum::End, 0.1f}});
        // Posts nothing, so a playback made of it can't end by itself and has to be ended with
        // ForceEnd.
        Asset("Fx/Seq", {});
        // The second PlayNextEffect at 0.15 s is there to be ignored. Chain1 repeats the event in
        // the same way, and Chain2 posts one although no effect follows it.
        Asset("Fx/Chain0", {{EventEnum::PlayNextEffect, 0.1f},
                            {EventEnum::PlayNextEffect, 0.15f},
                            {EventEnum::CheckOutEffect, 0.2f},
                            {EventEnum::End, 0.3f}});
        Asset("Fx/Chain1", {{EventEnum::PlayNextEffect, 0.05f},
                            {EventEnum::PlayNextEffect, 0.1f},
                            {EventEnum::CheckOutEffect, 0.2f},
                            {EventEnum::End, 0.3f}});
        Asset("Fx/Chain2",
              {{EventEnum::PlayNextEffect, 0.05f}, {EventEnum::CheckOutEffect, 0.1f}, {EventEnum::End, 0.2f}});
        Asset("Fx/Target", {{EventEnum::CheckOutEffect, 0.1f}, {EventEnum::End, 0.2f}});
        // The content is valid. The loading failure comes from the test that makes everything
        // under "Broken/" fail, whereas "Missing/Fx" is not stored at all.
        Asset("Broken/Fx", {});
        Asset("Fx/Plain", {{EventEnum::CheckOutEffect, 0.1f}, {EventEnum::End, 0.2f}});
        // A number the playback's event handling is expected to reject. It is posted from a real
        // copy, so the error arises while the effect plays and not while it starts.
        Asset("Fx/BadEvent", {{static_cast<EventEnum>(15), 0.1f}});
        Asset("Fx/Quick", {{EventEnum::CheckOutEffect, 0.05f}, {EventEnum::End, 0.1f}});
        Asset("Slow/Fx", {});
        // A is over at 0.15 s, well before B checks out at 0.4 s. At 0.3 s one of two playbacks
        // started together is therefore finished and the other has applied nothing yet.
        Asset("Fx/A", {{EventEnum::CheckOutEffect, 0.1f}, {EventEnum::End, 0.15f}});
        Asset("Fx/B", {{EventEnum::CheckOutEffect, 0.4f}, {EventEnum::End, 0.45f}});
        // Six events share one time, so the order in which they are listed is the order the test
        // expects them to be carried out in. No End and no CheckOutEffect follows, just the copy's
        // own removal.
        Asset("Fx/Events", {{EventEnum::PlayTargetClip, 0.05f},
                            {EventEnum::PlayCasterClip, 0.05f},
                            {EventEnum::CasterForward, 0.05f},
                            {EventEnum::TargetBackward, 0.05f},
                            {EventEnum::Shake1, 0.05f},
                            {EventEnum::Shake2, 0.05f},
                            {EventEnum::DeleteSelf, 0.1f}});
        Asset("Fx/Board", {{EventEnum::CheckOutEffect, 0.1f}, {EventEnum::End, 0.2f}});
    }
    // The running playbacks and the playback's static events outlive a test object. They are reset
    // before the base fixture takes down the rest.
    void TearDown() override {
        BattleViewEventListener::ResetStaticFields();
        SkillPlayProgress::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // Adds two linked rows: "ve_" plus the name holds the phases, and "e_" plus the name is the
    // effect item that points to it. Skills in the tests refer to the second, as in "e_whole".
    void Visual(const std::string& name, const std::vector<std::vector<std::string>>& phases) {
        Add("SkillVisualEffect", Json{{"id", "ve_" + name}, {"name", "ve_" + name}, {"templates", phases}});
        // The attribute change in the row is just a valid filling. The health changes seen in the
        // tests are those that Skill puts into the results.
        auto row = testsupport::skillrows::EffectRow({.id = "e_" + name,
                                                      .data = testsupport::skillrows::ChangeAttr(1, "health", "10"),
                                                      .target = SkillEffectObject::OpponentAll});
        row["visual_effect"] = "ve_" + name;
        Add("SkillEffectItem", row);
    }
    // An effect asset whose root (named after the path's last part) posts the events at their times.
    void Asset(const std::string& path, const Events& events) {
        Json infos = Json::array();
        for (const auto& [event, time] : events)
            infos.push_back(Json{{"EventEnum", static_cast<int>(event)}, {"EventParams", ""}, {"Time", time}});
        // "Fx/Hit" gives the root name "Hit", by which the tests find the copies. Without a slash,
        // rfind returns npos, and adding 1 wraps it to 0, so the whole path becomes the name.
        Json root{{"name", path.substr(path.rfind('/') + 1)},
                  {"components", Json::array({Json{{"type", "EventsPoster"}, {"fields", {{"EventInfos", infos}}}}})}};
        h.Content().Put(path, Json{{"format", "template/1"}, {"root", root}}.dump());
    }

    // shown runs in parallel with enemies and may be shorter. Targets beyond its end count as
    // shown, so most tests leave it out.
    struct EffectSpec {
        std::string id;
        std::vector<int32_t> enemies;  // target slots
        std::vector<bool> shown = {};
    };
    // A skill of the caster whose effects hit their targets for 10 × (slot + 1) each.
    static std::shared_ptr<NewAttackResult> Skill(const std::vector<EffectSpec>& effects,
                                                  std::shared_ptr<BattleUnit> caster = HeroAt(0)) {
        auto result = std::make_shared<NewAttackResult>();
        result->Attacker = std::move(caster);
        result->TargetEffectResult.emplace();
        for (const EffectSpec& spec : effects) {
            // Each effect is given the attack result it belongs to, so the result has to exist
            // before its effects are built.
            auto effect = std::make_shared<TargetEffectResult>(result);
            effect->TargetEffectItemId = spec.id;
            effect->Targets = std::make_shared<SkillTargets>();
            ActionResultList results;
            for (size_t k = 0; k < spec.enemies.size(); ++k) {
                auto enemy = EnemyAt(spec.enemies[k]);
                effect->Targets->AllTargets.push_back(enemy);
                effect->Targets->IsShowEffect.push_back(k < spec.shown.size() ? spec.shown[k] : true);
                // Slot 0 loses 10, slot 1 loses 20 and slot 2 loses 30, so a health line tells
                // which target it belongs to even without the name.
                const int32_t change = -10 * (spec.enemies[k] + 1);
                results.push_back(std::make_shared<ActionResult>(
                    enemy, HealthChange{AttackResultEnum::Hit, 100, 100 + change, change, ElementEnum::None},
                    ActionResultType::Health, true));
            }
            effect->ActionResults = std::move(results);
            result->TargetEffectResult->push_back(effect);
        }
        return result;
    }
    // The copies of the asset whose root has that name: root nodes of the battle scene.
    std::vector<engine::Node*> CopyNodes(const std::string& name) const {
        // Collected afresh from the scene on each call and in the order of its root nodes. The
        // pointers are good until the copies are destroyed, so they shouldn't be kept across
        // steps.
        std::vector<engine::Node*> nodes;
        for (engine::Node* root : scene->RootNodes())
            if (root->Name() == name + " (Copy)") nodes.push_back(root);
        return nodes;
    }
    size_t Copies(const std::string& name) const { return CopyNodes(name).size(); }
    // The health lines recorded since the last call.
    static Lines Health(ViewEventRecorder& recorder) {
        // Take empties the recorder, so lines of other kinds are dropped here as well. A test that
        // needs those must filter the taken lines itself instead of calling this.
        Lines health;
        for (const std::string& line : recorder.Take())
            if (line.rfind("Hp ", 0) == 0) health.push_back(line);
        return health;
    }
    // Casts away const to change a design record in place, where playbacks will read it. The
    // record is shared by all who look it up, so the caller has to put the old value back.
    static GdsSkillTemplate& Record(const char* id) {
        return const_cast<GdsSkillTemplate&>(RequiredRecord(GdsManager::IdSkillTemplateDictionary, std::string(id)));
    }
    static bool Registered(const SkillPlayProgress& playback) {
        return BattleViewEventListener::SkillPlayProgresses().contains(playback.Id);
    }
};

// The full damage of an effect on slots 0 to 2, in target order. Comparing with the whole list
// also catches results that are applied twice.
const Lines kAllThree{"Hp enemy0 -10", "Hp enemy1 -20", "Hp enemy2 -30"};

// Follows one timeline twice and changes just when phase 1 ends. The rule shown is that a playback
// needs both the checkouts and the End: whichever comes last finishes it.
TEST_F(SkillEffectPlaybackTest, PhasesFollowTheCopiesEventsAndTheResultsWaitForTheLastCheckout) {
    // The phase-1 copy posts End after the three checkouts (whole) or before them (early).
    struct Case {
        const char* effect;
        const char* finish;
        bool endBeforeCheckout;
    };
    for (const Case& c : {Case{"e_whole", "Finish", false}, Case{"e_early", "FinishEarly", true}}) {
        SCOPED_TRACE(c.effect);
        ViewEventRecorder recorder(UnitNames());
        auto playback = std::make_shared<SkillPlayProgress>(Skill({{c.effect, {0, 1, 2}}}), nullptr);
        playback->Start(false);
        // The playback has to enter itself into the registry on starting, before any copy exists,
        // since the copies' events are delivered through it.
        EXPECT_TRUE(Registered(*playback));
        // One frame is enough for the loads to complete and the copies to appear.
        h.Step();
        EXPECT_EQ(Copies("Hit"), 3u) << "phase 0: one copy per shown target";
        EXPECT_EQ(Copies(c.finish), 0u);

        h.StepSeconds(0.2);  // the copies' PlayNextPhase: the first one starts phase 1, the others are ignored
        // Three copies post PlayNextPhase, yet one Finish copy exists. Starting the phase once per
        // post would make three.
        EXPECT_EQ(Copies(c.finish), 1u);
        EXPECT_TRUE(Health(recorder).empty());
        if (c.endBeforeCheckout) {
            // FinishEarly posts its End about 0.2 s into the playback, so by now the copy is gone
            // while the checkouts at 0.3 s are still to come.
            h.StepSeconds(0.05);
            EXPECT_EQ(Copies(c.finish), 0u) << "its End took it away";
            EXPECT_FALSE(playback->IsFinish) << "the effect ends at its checkout";
        }
        h.StepSeconds(0.15);  // the three checkouts
        EXPECT_EQ(Health(recorder), kAllThree) << "applied once";
        // In the early case the End is already behind, so the last checkout finishes the playback.
        // In the whole case Finish still runs until about 0.5 s.
        EXPECT_EQ(playback->IsFinish, c.endBeforeCheckout);
        h.StepSeconds(0.4);
        EXPECT_TRUE(playback->IsFinish);
        EXPECT_FALSE(Registered(*playback));
        EXPECT_TRUE(Health(recorder).empty());
        // The copies leave the scene one frame after the playback has ended, so they are counted
        // only after another step.
        h.Step();
        EXPECT_EQ(Copies("Hit") + Copies(c.finish), 0u) << "the ended playback's copies are destroyed";
        // Each path is listed once, although phase 0 made three copies of the same asset.
        EXPECT_EQ(playback->PlayedEffectPathList(), (Lines{"Fx/Hit", "Fx/" + std::string(c.finish)}));
    }
}

// Shows two rules together: the delay runs in game time, and a hidden target gets no copy but
// still takes up its index.
TEST_F(SkillEffectPlaybackTest, ASequenceMakesEachShownTargetsCopyItsIndexOfDelaysLater) {
    h.SetTimeScale(2);  // game time runs twice as fast as the frames' real time
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_seq", {0, 1, 2}, {true, false, true}}}), nullptr);
    playback->Start(false);
    std::vector<double> made;  // game time at which each copy was there first
    // Ids already met are remembered, so a copy that stays in the scene for many frames is timed
    // once, at the frame in which it was first seen.
    std::set<uint64_t> seen;
    const double frame = 1.0 / 60;
    for (int i = 1; i <= 40; ++i) {
        h.Step(frame);
        for (engine::Node* node : CopyNodes("Seq"))
            if (seen.insert(node->Id()).second) made.push_back(2 * frame * i);
    }
    ASSERT_EQ(made.size(), 2u) << "the hidden target gets no copy";
    // Placed at 0 and 0.4 s of game time (target index 2 × 0.2 s), then one frame to load.
    EXPECT_NEAR(made[0], 2 * 2 * frame, 1e-9);
    // The second copy belongs to target index 2 and so waits 2 × 0.2 s. Had the hidden target been
    // left out of the counting, it would have come at 0.2 s.
    EXPECT_GE(made[1], 0.4);
    EXPECT_LE(made[1], 0.4 + 3 * 2 * frame);
    // The asset posts no events, so the playback would otherwise stay registered.
    playback->ForceEnd();
}

// A template reserved for heroes stands before one for all. For an enemy caster the first one
// doesn't just drop out but stops the phase's list there, so the second isn't played either.
TEST_F(SkillEffectPlaybackTest, ATemplateReservedForTheOtherSideEndsItsPhasesList) {
    struct Case {
        const char* caster;
        std::shared_ptr<BattleUnit> unit;
        Lines paths;
    };
    const Case cases[] = {{"hero", HeroAt(0), {"Fx/Hit", "Fx/Finish"}}, {"enemy", EnemyAt(0), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caster);
        auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_reserved", {1}}}, c.unit), nullptr);
        playback->Start(false);
        h.StepFrames(2);
        EXPECT_EQ(playback->PlayedEffectPathList(), c.paths)
            << "a Hero template before an All template: an enemy caster plays neither";
        // Ends the case's playback and lets a frame pass to destroy its copies, so the next caster
        // starts with a clear scene.
        playback->ForceEnd();
        h.Step();
    }
}

// Effects 0 and 1 each post PlayNextEffect twice, and the last effect posts it once with nothing
// to start. One copy per effect over a full second proves that the extra events are ignored.
TEST_F(SkillEffectPlaybackTest, APlayNextEffectStartsTheNextEffectOnceAndTheLastEffectsDoesNothing) {
    ViewEventRecorder recorder(UnitNames());
    auto playback =
        std::make_shared<SkillPlayProgress>(Skill({{"e_chain0", {0}}, {"e_chain1", {1}}, {"e_chain2", {2}}}), nullptr);
    playback->Start(false);
    // Counting distinct node ids over all frames would reveal a second copy even if it appeared
    // after the first was gone. Counting the copies at a single moment could miss it.
    std::set<uint64_t> chain1, chain2;
    double firstChain1 = -1;
    for (int i = 1; i <= 60; ++i) {
        h.Step(1.0 / 60);
        for (engine::Node* node : CopyNodes("Chain1"))
            if (chain1.insert(node->Id()).second && firstChain1 < 0) firstChain1 = i / 60.0;
        for (engine::Node* node : CopyNodes("Chain2")) chain2.insert(node->Id());
    }
    EXPECT_EQ(chain1.size(), 1u) << "effect 0's second PlayNextEffect starts nothing more";
    EXPECT_EQ(chain2.size(), 1u) << "effect 1's second PlayNextEffect starts nothing more";
    EXPECT_GE(firstChain1, 0.1) << "effect 1 starts at effect 0's PlayNextEffect";
    EXPECT_TRUE(playback->IsFinish);
    EXPECT_EQ(Health(recorder), kAllThree);
}

// This fixture registers no monster views, so TargetCenter finds no place for the copies. They are
// made invisible instead of being left out, because the checkout count depends on their events.
TEST_F(SkillEffectPlaybackTest, ACopyAimedAtAnEnemyWithoutAViewIsMadeAtZeroScaleAndStillCounts) {
    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_target", {0, 1, 2}}}), nullptr);
    playback->Start(false);
    h.Step();
    const std::vector<engine::Node*> copies = CopyNodes("Target");
    ASSERT_EQ(copies.size(), 3u);
    for (engine::Node* copy : copies) EXPECT_EQ(copy->Rect().localScale, (engine::Vector3{0, 0, 0}));
    // Long enough for the checkouts at 0.1 s and the Ends at 0.2 s, which the zero-scaled copies
    // still post.
    h.StepSeconds(0.3);
    EXPECT_EQ(Health(recorder), kAllThree);
    EXPECT_TRUE(playback->IsFinish);
}

// A copy that can't be made can't post either, and waiting for it would hold the skill up for
// good. Its events are therefore taken as having happened, and the playback goes on with the next
// phase.
TEST_F(SkillEffectPlaybackTest, ACopyWhoseAssetDoesNotLoadCountsAsPostedAtOnce) {
    h.Fail("Broken/", "bundle lost");
    struct Case {
        const char* effect;
        const char* why;
    };
    for (const Case& c : {Case{"e_missing", "no asset at the path"}, Case{"e_broken", "the load fails"}}) {
        SCOPED_TRACE(c.why);
        testsupport::LogCapture log;
        ViewEventRecorder recorder(UnitNames());
        auto playback = std::make_shared<SkillPlayProgress>(Skill({{c.effect, {0, 1, 2}}}), nullptr);
        playback->Start(false);
        // Three frames are far less than the 0.3 s a loaded Hit copy would take to check out, so
        // results seen here come from the failed loads.
        h.StepFrames(3);
        // Phase 0's three copies count as posted: phase 1 started, the results applied once.
        EXPECT_EQ(Copies("Finish"), 1u);
        EXPECT_EQ(Health(recorder), kAllThree);
        EXPECT_FALSE(playback->IsFinish) << "the phase-1 copy still plays";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "counts as posted"));
        // The Finish copy did load and plays normally, so the playback lasts until its End at 0.4
        // s.
        h.StepSeconds(0.5);
        EXPECT_TRUE(playback->IsFinish);
        EXPECT_FALSE(Registered(*playback));
        EXPECT_TRUE(Health(recorder).empty());
    }
}

// Each case breaks one value and expects the same outcome: an error naming the parameter, the full
// damage once, and a playback that ends and leaves no copies. Bad data may cost the visuals but
// not the results.
TEST_F(SkillEffectPlaybackTest, AnOutOfRangeDesignValueIsLoggedAndItsEffectCheckedOutAndEnded) {
    struct Case {
        const char* name;  // the value's parameter name in the log
        const char* effect;
        void (*spoil)(GdsSkillTemplate&);
    };
    // The first four values are wrong in the template record itself. The last one leaves the
    // record alone and uses an asset that posts an unknown event instead.
    const Case cases[] = {
        {"reservation", "e_plain",
         [](GdsSkillTemplate& t) { t.Reservation = static_cast<GdsEnumSkillReservation>(5); }},
        {"cloneType", "e_plain", [](GdsSkillTemplate& t) { t.CloneType = static_cast<GdsEnumSkillCloneType>(9); }},
        {"alignment", "e_plain",
         [](GdsSkillTemplate& t) { t.Alignment = static_cast<GdsEnumSkillTemplateAlignment>(12); }},
        {"stretchType", "e_plain",
         [](GdsSkillTemplate& t) { t.StretchType = static_cast<GdsEnumSkillStretchType>(8); }},
        {"eventEnum", "e_bad_event", [](GdsSkillTemplate&) {}},
    };
    // A reference to the shared record, so each spoil takes effect for the playback started after
    // it. The copy kept next to it restores the record at the end of every round.
    GdsSkillTemplate& plain = Record("t_plain");
    const GdsSkillTemplate kept = plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(plain);
        testsupport::LogCapture log;
        ViewEventRecorder recorder(UnitNames());
        auto playback = std::make_shared<SkillPlayProgress>(Skill({{c.effect, {0, 1, 2}}}), nullptr);
        playback->Start(false);
        h.StepSeconds(0.3);
        // The parameter's name is expected in brackets, as in "(cloneType)", so another error in
        // the log can't satisfy the check.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("(") + c.name + ")"));
        EXPECT_EQ(Health(recorder), kAllThree) << "checked out once";
        EXPECT_TRUE(playback->IsFinish);
        EXPECT_FALSE(Registered(*playback));
        h.Step();
        EXPECT_EQ(Copies("Plain") + Copies("BadEvent"), 0u);
        plain = kept;
    }
}

// Two templates start in the same phase, and one of them is held back while loading. The other
// ends the effect, so the late load has to find its playback over and do nothing.
TEST_F(SkillEffectPlaybackTest, ALoadThatCompletesAfterThePlaybackEndedMakesNoCopy) {
    h.Hold("Slow/");
    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_race", {0}}}), nullptr);
    playback->Start(false);
    h.StepSeconds(0.2);
    EXPECT_TRUE(playback->IsFinish) << "the quick copy checked out and ended the only effect";
    EXPECT_EQ(Health(recorder), (Lines{"Hp enemy0 -10"}));
    // Released only after the playback has finished. The following frames let the load complete.
    h.Unhold("Slow/");
    h.StepFrames(3);
    EXPECT_EQ(Copies("Fx"), 0u);
    // The path of the held asset is missing from the list, so a path is noted when its copy is
    // made and not when its load is requested.
    EXPECT_EQ(playback->PlayedEffectPathList(), (Lines{"Fx/Quick"}));
}

// Both playbacks share the static listener, so their events pass through the same place. Different
// targets and times show that an event reaches just the playback whose copy posted it.
TEST_F(SkillEffectPlaybackTest, PlaybacksRunningAtOnceReactOnlyToTheirOwnCopies) {
    ViewEventRecorder recorder(UnitNames());
    auto first = std::make_shared<SkillPlayProgress>(Skill({{"e_a", {0}}}), nullptr);
    auto second = std::make_shared<SkillPlayProgress>(Skill({{"e_b", {1}}}), nullptr);
    first->Start(false);
    second->Start(false);
    // A has been over since 0.15 s, and B checks out at 0.4 s. If A's End or checkout reached the
    // second playback, B would be finished or have dealt its damage by now.
    h.StepSeconds(0.3);
    EXPECT_TRUE(first->IsFinish);
    EXPECT_FALSE(second->IsFinish) << "the first playback's events are not the second's";
    EXPECT_EQ(Health(recorder), (Lines{"Hp enemy0 -10"}));
    EXPECT_EQ(Copies("B"), 1u);
    h.StepSeconds(0.3);
    EXPECT_TRUE(second->IsFinish);
    EXPECT_EQ(Health(recorder), (Lines{"Hp enemy1 -20"}));
    EXPECT_TRUE(BattleViewEventListener::SkillPlayProgresses().empty());
}

// The two colours come from the template row: the target's change is "11" and the caster's "10",
// so the recorded lines show which side each clip was played on.
TEST_F(SkillEffectPlaybackTest, ACopysEventsFlashMoveAndShakeAndDeleteSelfTakesOnlyTheCopy) {
    Lines shakes;
    auto shaking =
        SkillPlayProgress::ShakeCameraAction.Subscribe([&](const std::string& name) { shakes.push_back(name); });
    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_events", {0}}}), nullptr);
    playback->Start(false);
    h.Step();
    ASSERT_EQ(Copies("Events"), 1u);
    h.StepSeconds(0.2);
    Lines shown;
    // Other events are recorded as well, so the lines are filtered. The recorder is emptied by
    // this one call.
    for (const std::string& line : recorder.Take())
        if (line.rfind("Color", 0) == 0 || line.rfind("TargetMove", 0) == 0) shown.push_back(line);
    // The flag of TargetMove is the direction: true for the caster going forward, false for the
    // target going back. The lines follow the order in which the asset lists its events.
    EXPECT_EQ(shown, (Lines{"Color enemy0 11", "Color hero0 10", "TargetMove hero0 true", "TargetMove enemy0 false"}));
    EXPECT_EQ(shakes, (Lines{"Shake1", "Shake2"}));
    h.Step();
    EXPECT_EQ(Copies("Events"), 0u);
    EXPECT_EQ(playback->LiveCopyCount(), 0u);
    // DeleteSelf removes the copy but is no End for the effect. With no further event to come, the
    // playback has to be ended by force.
    EXPECT_FALSE(playback->IsFinish) << "a deleted copy ends nothing";
    playback->ForceEnd();
}

// For a board effect the copies stand on cells and not on targets, so the number of checkouts to
// wait for is the number of cells, here 2, and not the 3 shown enemies.
TEST_F(SkillEffectPlaybackTest, BoardCellCopiesStandOnTheirCellsAndTheirCountChecksTheEffectOut) {
    GateView* gate = AddGateView();
    // Moved off the origin, so the expected positions fail unless the gate's own position is added
    // to that of the cell.
    gate->GetNode()->Rect().SetLocalPosition({1, 2, 0});
    auto result = Skill({{"e_board", {0, 1, 2}}});
    TargetEffectResult& effect = *result->TargetEffectResult->front();
    effect.Targets->IsUseToBoard = true;
    // The cells are given by this result as board indices. It refreshes pawns and has no unit,
    // hence the null target.
    effect.ActionResults->push_back(
        std::make_shared<ActionResult>(nullptr, std::vector<int32_t>{3, 10}, ActionResultType::RefreshPawnState, true));
    ViewEventRecorder recorder(UnitNames());
    auto playback = std::make_shared<SkillPlayProgress>(result, nullptr);
    playback->Start(false);
    // Known right after Start, before any copy exists: effect 0 waits for two checkouts.
    EXPECT_EQ(playback->PawnCheckEffectTotalDic, (std::map<int32_t, int32_t>{{0, 2}}));
    h.Step();
    const std::vector<engine::Node*> cells = CopyNodes("Board");
    ASSERT_EQ(cells.size(), 2u);
    const engine::Vector3 gateAt{1, 2, 0};
    // An index counts along rows of seven: 3 is column 3 in row 0, and 10 = 7 + 3 is column 3 in
    // row 1.
    EXPECT_EQ(cells[0]->Rect().LocalPosition(), PawnView::GetLocalPosition(3, 0) + gateAt);
    EXPECT_EQ(cells[1]->Rect().LocalPosition(), PawnView::GetLocalPosition(3, 1) + gateAt);
    EXPECT_EQ(cells[0]->Rect().localScale, (engine::Vector3{0.3f, 0.3f, 1}));
    // Two board copies check out a board effect of three shown targets.
    h.StepSeconds(0.15);
    Lines applied;
    for (const std::string& line : recorder.Take())
        if (line.rfind("Hp ", 0) == 0 || line.rfind("RefreshPawn", 0) == 0) applied.push_back(line);
    // All results of the effect are applied together at the second checkout, the health changes
    // and then the refreshed cells, in the order of the result list.
    EXPECT_EQ(applied, (Lines{"Hp enemy0 -10", "Hp enemy1 -20", "Hp enemy2 -30", "RefreshPawn 3", "RefreshPawn 10"}));
    h.StepSeconds(0.1);
    EXPECT_TRUE(playback->IsFinish) << "a board effect ends at its first End";
}

TEST_F(SkillEffectPlaybackTest, ASpecialPawnsPlaybackShowsItsSkillNameOverItsCell) {
    // The component registry is shared by the whole process, so the types are registered only if
    // an earlier test hasn't done it already.
    if (!engine::ComponentRegistry::Instance().Find(typeid(PawnSkillName))) RegisterPawnEffectTypes();
    GateView* gate = AddGateView();
    gate->GetNode()->Rect().SetLocalPosition({0, 1, 0});
    auto source = engine::Template::Parse(
        R"({"format": "template/1", "root": {"name": "SkillName", "components": [{"type": "PawnSkillName"}]}})",
        "BattleEffect/Prefabs/PawnSkillName");
    GateView::PawnSkillName = std::make_shared<GateView::TemplateUnit>("BattleEffect/Prefabs/PawnSkillName", nullptr,
                                                                       AssetBundleManager::UnloadEnum::NotAuto);
    // Points to the parsed template without owning it, so source has to outlive every use.
    // Together with Loaded this stands in for a finished load.
    GateView::PawnSkillName->Resource = source.get();
    GateView::PawnSkillName->Loaded = true;
    // The first two numbers are the cell, column 2 and row 3, over which the label is expected.
    // Passing this info instead of null is what makes the playback show a name.
    auto info = std::make_shared<PawnEliminateInfo>(
        2, 3, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal),
        std::vector<PawnTriggerCause>{}, std::vector<Coordinate>{}, nullptr);
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_plain", {0}}}), info);
    playback->Start(false);
    std::vector<engine::Node*> labels;
    for (engine::Node* root : scene->RootNodes())
        if (root->GetComponent<PawnSkillName>() && root->ActiveSelf()) labels.push_back(root);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->Rect().LocalPosition(), (PawnView::GetLocalPosition(2, 3) + engine::Vector3{0, 1, 0}));
    playback->ForceEnd();
    // The static unit still refers to the local template, so it is dropped before that goes out of
    // scope.
    GateView::PawnSkillName = nullptr;
}

// Copies placed in a scene seen by an orthographic battle camera of half-height 10 on a 1080 by 1920 screen;
// the enemies 0 and 1 have views at (0, 0) and (3, -1), their centre anchors 2 above.
class SkillEffectPlacementTest : public SkillEffectPlaybackTest {
protected:
    // The numbers are chosen for easy geometry: with a half-height of 10, the visible world is 20
    // units high, running from -10 to 10.
    void SetUp() override {
        SkillEffectPlaybackTest::SetUp();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        engine::Node* cameraNode = scene->CreateRoot("BattleCamera");
        cameraNode->Rect().SetLocalPosition({0, 0, -10});
        auto* camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        for (auto [slot, x, y] : {std::tuple{0, 0.0f, 0.0f}, std::tuple{1, 3.0f, -1.0f}}) {
            engine::Node* node = scene->CreateRoot("Monster" + std::to_string(slot));
            node->Rect().SetLocalPosition({x, y, 0});
            auto* view = node->AddComponent<MonsterView>();
            // Center stands 2 above the monster's node, which puts the centre anchors of enemies 0
            // and 1 at (0, 2) and (3, 1). The placement tests calculate with these points.
            for (auto [name, height, anchor] : {std::tuple{"Top", 4.0f, &view->NormalMonsterTop},
                                                std::tuple{"Center", 2.0f, &view->NormalMonsterCenter},
                                                std::tuple{"Bottom", 0.0f, &view->NormalMonsterBottom}}) {
                engine::Node* child = node->CreateChild(name);
                child->Rect().SetLocalPosition({0, height, 0});
                *anchor = child;
            }
            // The playback finds a monster's view by the unit's Guid in this static table. Enemy 2
            // gets no entry.
            MonsterView::MonsterViewDictionary[EnemyAt(slot)->Guid] = view;
        }
        // Has no components, so its copies post no events and stay until the playback is forced to
        // end.
        asset = engine::Template::Parse(R"({"format": "template/1", "root": {"name": "Placed"}})", "Fx/Placed");
    }
    std::unique_ptr<engine::Template> asset;
};

// The 20 world units cover 32 grid rows, so a row is 0.625 high and row 16 lies at 0. Row 24 gives
// 8 × 0.625 = 5, and row 3 gives -13 × 0.625 = -8.125. EnemiesCenter and HeroesCenter swap rows
// when an enemy casts.
TEST_F(SkillEffectPlacementTest, ScreenAlignmentsUseTheGridPointsOfTheCastersSide) {
    using A = GdsEnumSkillTemplateAlignment;
    struct Case {
        A alignment;
        bool enemyCaster;
        bool rotate;
        float y;  // world y of the grid point (9, 16), (9, 24) or (9, 3)
        float turn;
    };
    const Case cases[] = {
        {A::ScreenCenter, false, true, 0, 0},        {A::ScreenCenter, true, true, 0, 180},
        {A::EnemiesCenter, false, false, 5, 0},      {A::EnemiesCenter, true, false, -8.125f, 0},
        {A::HeroesCenter, false, false, -8.125f, 0}, {A::HeroesCenter, true, false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.alignment) << (c.enemyCaster ? " enemy" : " hero"));
        GdsSkillTemplate record;
        record.Template = "Fx/Placed";
        record.Alignment = c.alignment;
        record.Rotate = c.rotate;
        auto playback = std::make_shared<SkillPlayProgress>(
            Skill({{"e_plain", {1}}}, c.enemyCaster ? EnemyAt(0) : HeroAt(0)), nullptr);
        // Called directly and without Start, so just the placing is tested: no row is looked up
        // for it and nothing is loaded. The last argument is the scale checked below.
        engine::Node* copy = playback->InstantiateEffectAndSetPosition(*asset, record, nullptr, 0, 0, nullptr, 2);
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->Rect().Position().x, 0, 1e-4f);
        EXPECT_NEAR(copy->Rect().Position().y, c.y, 1e-4f);
        EXPECT_NEAR(copy->Rect().Position().z, 0, 1e-4f);
        // Compared without its sign, since 180 and -180 degrees are the same turn.
        EXPECT_NEAR(std::fabs(copy->Rect().localEulerAngles.z), c.turn, 1e-3f) << "turned only for an enemy caster";
        EXPECT_EQ(copy->Rect().localScale, (engine::Vector3{2, 2, 2}));
        EXPECT_EQ(playback->LiveCopyCount(), 1u);
        playback->ForceEnd();
    }
}

// The line from (0, 2) to (3, 1) goes 3 across and 1 down, so its length is the square root of 10,
// about 3.162. Its cosine against straight down is 1 / 3.162, which gives about 71.57 degrees.
TEST_F(SkillEffectPlacementTest, AStretchedCopyTurnsTowardItsEndAndLengthensByTheCosine) {
    using A = GdsEnumSkillTemplateAlignment;
    GdsSkillTemplate record;
    record.Template = "Fx/Placed";
    record.Alignment = A::CasterCenter;
    record.StretchType = GdsEnumSkillStretchType::ToTargetCenter;
    // Enemy 0 casts at enemy 1: from (0, 2) to (3, 1).
    auto playback = std::make_shared<SkillPlayProgress>(Skill({{"e_plain", {1}}}, EnemyAt(0)), nullptr);
    engine::Node* copy = playback->InstantiateEffectAndSetPosition(*asset, record, EnemyAt(1), 0, 0, nullptr, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rect().Position(), (engine::Vector3{0, 2, 0}));
    const float degrees = std::acos(1 / std::sqrt(10.0f)) * 180 / 3.14159265f;
    EXPECT_NEAR(copy->Rect().localEulerAngles.z, degrees, 1e-3f);
    EXPECT_NEAR(copy->Rect().localScale.x, 1, 1e-5f) << "the stretch replaces the given scale";
    // The height becomes 1 divided by the cosine, about 3.162, while the width stays 1. The scale
    // of 2 passed in has no effect on a stretched copy.
    EXPECT_NEAR(copy->Rect().localScale.y, std::sqrt(10.0f), 1e-3f);
    // Turned relatively: from the caster's centre toward the target's, the stretch's scale untouched.
    GdsSkillTemplate relative;
    relative.Template = "Fx/Placed";
    relative.Alignment = A::ScreenCenter;
    relative.RelativelyRotate = true;
    // Placed at the screen's centre, yet turned by the same angle, because a relative turn is
    // measured between caster and target and not from where the copy stands.
    engine::Node* turned = playback->InstantiateEffectAndSetPosition(*asset, relative, EnemyAt(1), 0, 0, nullptr, 1);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->Rect().localEulerAngles.z, degrees, 1e-3f);
    EXPECT_EQ(turned->Rect().localScale, (engine::Vector3{1, 1, 1}));
    // A target whose view is gone: made at zero scale where it was made.
    MonsterView::MonsterViewDictionary.erase(EnemyAt(1)->Guid);
    record.Alignment = A::TargetCenter;
    engine::Node* unseen = playback->InstantiateEffectAndSetPosition(*asset, record, EnemyAt(1), 0, 0, nullptr, 2);
    ASSERT_NE(unseen, nullptr);
    EXPECT_EQ(unseen->Rect().localScale, (engine::Vector3{0, 0, 0}));
    // The invisible copy is counted with the others, so ForceEnd takes care of it too.
    EXPECT_EQ(playback->LiveCopyCount(), 3u);
    playback->ForceEnd();
}

// Straight down counts as 0 degrees, and a turn toward positive x is positive. For (1, -1) this
// gives 45 and for (-1, 0) it gives -90.
TEST(SkillRotateAngleTest, TheAngleFromStraightDownIsSignedByTheTurnAgainstTheForwardAxis) {
    testsupport::EngineHarness h;
    engine::Node* node = h.Engine().CreateScene("Battle")->CreateRoot("Copy");
    struct Case {
        engine::Vector3 end;
        float degrees;
    };
    // Depth is left out of the angle: (3, 0, 5) gives 90 just as (3, 0, 0) would. An end that
    // differs in depth alone has no direction in the plane and gives 0.
    for (const Case& c : {Case{{0, -2, 0}, 0}, Case{{3, 0, 5}, 90}, Case{{-1, 0, 0}, -90}, Case{{0, 1, 0}, 180},
                          Case{{1, -1, 0}, 45}, Case{{0, 0, 4}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y);
        EXPECT_NEAR(SkillPlayProgress::GetSkillRotateAngle({0, 0, 0}, c.end, *node), c.degrees, 1e-3f);
    }
    // Turned over, the copy's forward axis points the other way: the sign flips.
    node->Rect().localEulerAngles = {0, 180, 0};
    EXPECT_NEAR(SkillPlayProgress::GetSkillRotateAngle({0, 0, 0}, {3, 0, 0}, *node), -90, 1e-3f);
}

}  // namespace
