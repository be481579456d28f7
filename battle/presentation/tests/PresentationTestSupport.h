/*
 * Gives presentation tests a ready battle and a readable trace of what the views are told.
 * PresentationFixture clears static state, loads the design data, installs a battle and opens a
 * scene; a test then builds a ViewEventRecorder from UnitNames, runs presentation code and
 * compares the recorded lines. The view events, the queue, the monster dictionary and the fight
 * data are reached through statics, so tests share them within a process and the fixture resets
 * the view side both before and after each test.
 */
#pragma once
// What the presentation tests share: the whole battle of the battle fixture installed under an engine harness
// with a component that stands where the presentation queue runs its routines, the battle pace the players
// read, and a recorder of every view event as one line of text each, units named by their side and slot
// ("hero1", "enemy0").

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/board/TrailInfo.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/SkillRows.h"

namespace presentationtest {

// The table is indexed by the enum's number, so its order must follow the enum. A value outside it
// prints as a number: 0 gives "Hit", 14 gives "Pierce" and 15 gives "15". A negative value turns
// into a huge index and takes the same way out.
inline std::string KindName(AttackResultEnum kind) {
    static const char* names[] = {
        "Hit",     "Miss",  "Dodged", "HealthChange",     "Resist",           "Critical", "WeakPoint",
        "Reflect", "Taunt", "Heal",   "ProtectedByTaunt", "ChangeMaxHpLimit", "Ghost",    "HealthExceedBaseHealth",
        "Pierce"};
    auto i = static_cast<size_t>(kind);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int32_t>(kind));
}

// The same lookup as KindName with six entries: 3 gives "Red" and 6 gives "6".
inline std::string ElementName(ElementEnum element) {
    static const char* names[] = {"None", "Yellow", "Purple", "Red", "Blue", "Green"};
    auto i = static_cast<size_t>(element);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int32_t>(element));
}

// Every view event (and the pawn view's mana event) while it lives, one line each, in raising order.
class ViewEventRecorder {
public:
    // Each handler captures this, so the recorder has to stay at the address where it was built;
    // handlers of a moved or copied recorder would still write to the first object. The name map
    // is taken by value, and units that join later are not in it.
    explicit ViewEventRecorder(std::map<std::string, std::string> names) : names_(std::move(names)) {
        using E = AbstractBattleViewEvent;
        Keep(PawnView::WarriorManaChangeEvent.Subscribe(
            [this](const std::string& g, int32_t d) { Line("Mana " + Who(g) + " " + std::to_string(d)); }));
        Keep(
            E::RefreshManaFullLoopEffectAction.Subscribe([this](const std::string& g) { Line("ManaFull " + Who(g)); }));
        // The result object itself is not printed; only its absence shows, as in "Hp enemy0 40 no
        // result".
        Keep(E::WarriorHpChangeEvent.Subscribe([this](const std::string& g, int32_t c, const auto& r) {
            Line("Hp " + Who(g) + " " + std::to_string(c) + (r ? "" : " no result"));
        }));
        Keep(E::WarriorMaxHpChangeEvent.Subscribe(
            [this](const std::string& g, int32_t c) { Line("MaxHp " + Who(g) + " " + std::to_string(c)); }));
        // The icon is appended only when it is present, so a plain hit reads "Harm enemy0 40 Red
        // Hit" and one with an icon has a sixth word.
        Keep(E::ShowHarmEffectEvent.Subscribe([this](const std::string& g, int32_t n, ElementEnum e, AttackResultEnum k,
                                                     const std::optional<std::string>& icon) {
            Line("Harm " + Who(g) + " " + std::to_string(n) + " " + ElementName(e) + " " + KindName(k) +
                 (icon ? " " + *icon : ""));
        }));
        Keep(E::BuffedEvent.Subscribe(
            [this](const std::string& g, const auto& data) { Line("Buffed " + Who(g) + (data ? "" : " none")); }));
        Keep(E::BattleUnitTurnChangeEvent.Subscribe(
            [this](const std::string& g, int32_t t) { Line("Turns " + Who(g) + " " + std::to_string(t)); }));
        Keep(E::RefreshWeakPointEvent.Subscribe(
            [this](const std::string& g, int32_t i) { Line("WeakPoint " + Who(g) + " " + std::to_string(i)); }));
        Keep(E::RefreshStunnedStateEvent.Subscribe(
            [this](const std::string& g, bool s) { Line("Stunned " + Who(g) + (s ? " true" : " false")); }));
        // The null test guards the Guid access. UnitNames covers heroes and enemies only, so a
        // minion with a guid of its own prints as "?" and that guid unless the test adds it to the
        // map.
        Keep(E::AddMinionEvent.Subscribe([this](const auto& m) { Line("AddMinion " + (m ? Who(m->Guid) : "none")); }));
        Keep(E::RemoveMinionEvent.Subscribe(
            [this](const auto& m) { Line("RemoveMinion " + (m ? Who(m->Guid) : "none")); }));
        // The turns are joined in the order given: 2 and 0 make "LordSkill 2 0", and an empty list
        // leaves the bare word.
        Keep(E::RefreshLordSkillEvent.Subscribe([this](const std::vector<int32_t>& turns) {
            std::string text = "LordSkill";
            for (int32_t t : turns) text += " " + std::to_string(t);
            Line(text);
        }));
        Keep(E::RefreshPawnEvent.Subscribe([this](int32_t i) { Line("RefreshPawn " + std::to_string(i)); }));
        Keep(E::PlayColorChangeEvent.Subscribe(
            [this](const std::string& g, const std::string& code) { Line("Color " + Who(g) + " " + code); }));
        Keep(E::PlayTargetMoveEvent.Subscribe(
            [this](const std::string& g, bool b) { Line("TargetMove " + Who(g) + (b ? " true" : " false")); }));
        Keep(E::TriggerTalentSkillEvent.Subscribe(
            [this](const std::string& g, const std::string& text) { Line("Talent " + Who(g) + " " + text); }));
        Keep(E::AttackEvent.Subscribe([this](const auto& r) { Line("Attack " + (r ? AttackerName(*r) : "none")); }));
        Keep(E::AttackedEvent.Subscribe([this](const std::string& g, bool skill, ElementEnum e) {
            Line("Attacked " + Who(g) + (skill ? " skill " : " normal ") + ElementName(e));
        }));
        // The info must not be null here, as its cell is read without a test. Cell 2,3 with times
        // 0.4 and 0.5, count 3 and combo 1 reads "Eliminate 2,3 0.40 0.50 3 1".
        Keep(E::PawnEliminateEvent.Subscribe(
            [this](const std::shared_ptr<PawnEliminateInfo>& p, float own, float longest, int32_t n, int32_t combo) {
                Line("Eliminate " + std::to_string(p->X) + "," + std::to_string(p->Y) + " " + Seconds(own) + " " +
                     Seconds(longest) + " " + std::to_string(n) + " " + std::to_string(combo));
            }));
        Keep(E::PawnsTrailEvent.Subscribe([this](const TrailInfo& t, int32_t n, int32_t combo) {
            // The whole trail is stored besides its line, so a test can check fields that the text
            // leaves out.
            trails.push_back(t);
            Line("Trail " + std::to_string(t.X) + " " + std::to_string(t.StartY) + "-" + std::to_string(t.EndY) + " " +
                 ElementName(t.ElementEnum) + " " + Seconds(t.Delay) + (t.AttackMonster ? " attack" : " idle") + " " +
                 std::to_string(n) + " " + std::to_string(combo));
        }));
    }

    std::vector<std::string> lines;
    // Take does not clear this list: it grows for the recorder's whole life, so its indexes do not
    // restart with the lines.
    std::vector<TrailInfo> trails;

    // The lines recorded since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // The swap empties the member in the same step, so a second call with nothing raised in
        // between returns an empty list.
        taken.swap(lines);
        return taken;
    }

private:
    template <typename S>
    void Keep(S subscription) {
        // Each event signature has its own subscription type. Holding them as shared_ptr<void>
        // puts them in one vector, while make_shared still remembers how to destroy the real type.
        keep_.push_back(std::make_shared<S>(std::move(subscription)));
    }
    void Line(std::string text) { lines.push_back(std::move(text)); }
    std::string Who(const std::string& guid) const {
        auto it = names_.find(guid);
        // An unknown guid stays visible behind a question mark, so an unexpected unit fails a
        // comparison instead of passing as a known one.
        return it == names_.end() ? "?" + guid : it->second;
    }
    std::string AttackerName(const NewAttackResult& r) const {
        // A null attacker and one that is not a BattleUnit both fail the cast and print as
        // "other".
        auto unit = std::dynamic_pointer_cast<BattleUnit>(r.Attacker);
        return unit ? Who(unit->Guid) : "other";
    }
    static std::string Seconds(float s) {
        char text[16];
        // Two decimals hide float rounding, so 0.1f + 0.2f prints "0.30" and expected lines can be
        // written by hand.
        std::snprintf(text, sizeof text, "%.2f", s);
        return text;
    }

    std::map<std::string, std::string> names_;
    // Declared last and therefore destroyed first: the subscriptions go while the names and lines
    // that their handlers use still exist.
    std::vector<std::shared_ptr<void>> keep_;
};

// The installed battle (Red hero in slot 1, Blue hero in slot 2, one wave of three monsters) under a harness,
// a battle pace of bomb 0.4 s, pawn skill 0.7 s and pawn darkening 0.2 s, and a talent text for Jinx.
class PresentationFixture : public battletest::BattleSetupFixture {
protected:
    void SetUp() override {
        // Static state left by an earlier test is cleared before anything new is put in place.
        ResetStatics();
        auto pace = std::make_shared<BattlePaceSetting>();
        pace->BombReact = 0.4f;
        pace->PawnSkillDuration = 0.7f;
        pace->BoardDarkenDuration = 0.2f;
        pace->BoardDarkenPercent = 0.4f;
        setting.BattlePaceSetting = pace;
        // Rows that a test or a derived fixture adds must be in place before this call, which is
        // why AddHeroSkillEffects runs before SetUp.
        Load();
        talents.SkillToTalent.insert_or_assign(GdsTalentSkillType::Jinx, "talent_jinx");
        // The manager receives the address of a fixture member, so TearDown has to clear it before
        // the fixture is destroyed.
        GdsManager::_gdsTalentSetting = &talents;
        // The fixed seed gives every test the same starting battle. A test that needs another
        // board installs again with its own seed, after this set-up.
        Install(Param(12345));
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        queue = scene->CreateRoot("Queue")->AddComponent<engine::Component>();
        // The callback reads the queue member each time it is called, so a test that replaces the
        // component is followed. It captures the fixture and must not outlive it.
        AbstractBattleViewEvent::Queue.Component = [this] { return queue; };
    }
    void TearDown() override {
        ResetStatics();
        // This drops the callback that captured the fixture, which would otherwise be left
        // pointing at a destroyed object.
        AbstractBattleViewEvent::Queue = {};
        GdsManager::_gdsTalentSetting = nullptr;
    }
    // Called from both ends of a test. The talent pointer is not among these resets, so TearDown
    // clears it separately.
    static void ResetStatics() {
        AbstractBattleViewEvent::ResetStaticFields();
        GateView::ResetStaticFields();
        PawnView::ResetStaticFields();
        MonsterView::ResetStaticFields();
        BattleViewEventListener::ResetStaticFields();
    }

    // The effects of the heroes' skills: the Red hero's hits every enemy for 40; the Blue hero's does the same
    // with a visual effect of one phase, whose copies pace it. Called before SetUp.
    void AddHeroSkillEffects() {
        Add("SkillEffectItem",
            testsupport::skillrows::EffectRow({.id = "effect_hero_red",
                                               .data = testsupport::skillrows::ChangeAttr(1, "health", "40"),
                                               .target = SkillEffectObject::OpponentAll}));
        auto shown = testsupport::skillrows::EffectRow({.id = "effect_hero_blue",
                                                        .data = testsupport::skillrows::ChangeAttr(1, "health", "40"),
                                                        .target = SkillEffectObject::OpponentAll});
        // This one key is the difference from the red effect. The rows are joined by id: the
        // effect names ve_blue, and ve_blue lists tpl_blue as its only template, so renaming one
        // id means changing the row that refers to it.
        shown["visual_effect"] = "ve_blue";
        Add("SkillEffectItem", shown);
        Add("SkillVisualEffect",
            battletest::Json{
                {"id", "ve_blue"}, {"name", "ve_blue"}, {"templates", battletest::Json::array({{"tpl_blue"}})}});
        Add("SkillTemplate", battletest::Json{{"id", "tpl_blue"},
                                              {"name", "tpl_blue"},
                                              {"template", "BattleEffect/Prefabs/Blue"},
                                              {"alignment", "1"},
                                              {"rotate", 0},
                                              {"reservation", "0"},
                                              {"stretch_type", "0"},
                                              {"clone_type", "1"},
                                              {"sequence_delay", 0.0},
                                              {"relatively_rotate", 0},
                                              {"caster_color_change", ""},
                                              {"target_color_change", ""},
                                              {"multiply_target_scale", 1.0}});
    }

    // The skill result the model announces when the hero of the slot casts at full mana.
    static std::shared_ptr<NewAttackResult> Cast(int32_t slot) {
        auto hero = HeroAt(slot);
        // Mana is filled first so that the cast does not depend on what the battle has played so
        // far. The cast then runs on the installed battle, and its changes remain for the rest of
        // the test.
        hero->SetMana(hero->MaxMana());
        // The recorder has to exist before the command runs, or the announcement would pass
        // unheard.
        battletest::EventRecorder events;
        HeroSkillCommand command(slot, -1);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        EXPECT_EQ(BattleState::UpdateState(&command), BattleEventResponseEnum::Success);
        // Names and payloads run in parallel, so an index found in one fits the other; the first
        // match wins. The any_cast needs exactly this shared_ptr type and throws on a different
        // one.
        for (size_t i = 0; i < events.names.size(); ++i)
            if (events.names[i] == "S") return std::any_cast<std::shared_ptr<NewAttackResult>>(events.payloads[i]);
        // The failure is recorded but the test goes on, so a caller receives null here and should
        // check it before use.
        ADD_FAILURE() << "no skill announced";
        return nullptr;
    }

    // A slot beyond the list throws, while a slot inside it may be empty and give null, a case
    // UnitNames tests for.
    static std::shared_ptr<BattleUnit> HeroAt(int32_t slot) {
        return AbstractBattleCommand::FightData().Heroes.at(slot);
    }
    // Looks only in the first wave, which is the only one the installed battle has.
    static std::shared_ptr<BattleUnit> EnemyAt(int32_t slot) {
        return AbstractBattleCommand::FightData().Enemies.at(0).at(slot);
    }
    // Unit guids to "hero<slot>" and "enemy<slot>".
    static std::map<std::string, std::string> UnitNames() {
        // The map is a snapshot of the battle installed now, so it is built after Install and
        // again after another one. Empty slots are skipped without renumbering: heroes in slots 1
        // and 2 stay "hero1" and "hero2".
        std::map<std::string, std::string> names;
        const FightData& fight = AbstractBattleCommand::FightData();
        for (size_t i = 0; i < fight.Heroes.size(); ++i)
            if (fight.Heroes[i]) names[fight.Heroes[i]->Guid] = "hero" + std::to_string(i);
        for (size_t i = 0; i < fight.Enemies.at(0).size(); ++i)
            if (fight.Enemies[0][i]) names[fight.Enemies[0][i]->Guid] = "enemy" + std::to_string(i);
        return names;
    }
    // The soldiers' motion: start speed 2, accelerating by 10 up to a top speed of 12 (no column, count or combo
    // terms), 0.1 s to appear and 0.2 s more before they fly.
    void UseSoldierPace() {
        // The pace object made in SetUp is changed in place, so this call must come after SetUp;
        // before it the pointer has not been set by this fixture.
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        pace.TroopSpeed0 = 2;
        // From 2 to 12 at 10 per second takes 1 s and covers 7 units; anything farther goes at 12.
        // With both delays, flight begins 0.3 s after the start.
        pace.SpeedA = 10;
        pace.SpeedMax = 12;
        pace.TroopAppearDelay = 0.1f;
        pace.TroopMoveDelay = 0.2f;
    }
    // A gate view in the battle scene.
    GateView* AddGateView() {
        auto* node = scene->CreateRoot("GateView");
        // The component lives on its node in the scene; the caller gets a plain pointer and must
        // not delete it.
        return node->AddComponent<GateView>();
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Component* queue = nullptr;
    GdsTalentSetting talents;
};

}  // namespace presentationtest
