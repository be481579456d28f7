// The gate view's battle resources over design tables built in the test and the engine's asset catalogue on
// the manual clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/board/PawnElement.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FighterRows.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/SkillRows.h"
#include "testsupport/StageRows.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/AsyncLoadResourceList.h"

namespace {

using Json = nlohmann::ordered_json;
using Ids = std::vector<std::string>;
using engine::AssetKind;
using testsupport::PlayerDesignData;

// The components text goes into the array unescaped, so it has to be valid JSON objects separated
// by commas; the default empty string gives a bare root node with "components": [].
std::string TemplateJson(const std::string& name, const std::string& components = "") {
    return R"({"format": "template/1", "root": {"name": ")" + name + R"(", "components": [)" + components + "]}}";
}

// The order is part of the contract. The address lists built from it are compared element by
// element with what the gate view preloads, and the numbered hero sprites follow it too: Yellow is
// 1 and Green is 5.
const char* const kColours[] = {"Yellow", "Purple", "Red", "Blue", "Green"};

// The addresses a battle asks for, as the asset catalogue serves them.
std::vector<std::string> PermanentTemplateAddresses() {
    // Order matters here, because the first test compares this whole vector with the preload list.
    // The groups add up to 2 + 5 + 4 + 5 + 2 + 5 + 4 + 2 + 13 + 5 + 4 = 51 addresses, the size
    // that test asserts, so a template added to the gate view needs its address at the matching
    // place and a new count there.
    std::vector<std::string> out{"BattleCommon/Prefabs/Pawn", "BattleCommon/Prefabs/Monster"};
    // Adds one address per colour, with the colour between the two parts:
    // "BattleEffect/Prefabs/Pawn" and "Hit" give PawnYellowHit first and PawnGreenHit last.
    auto family = [&out](const std::string& before, const std::string& after) {
        for (const char* colour : kColours) out.push_back(before + colour + after);
    };
    family("BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpot", "");
    for (const char* a :
         {"BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotDie", "BattleEffect/Prefabs/UiNormalDeath",
          "BattleEffect/Prefabs/UiBossDeath", "BattleEffect/Prefabs/TitanDeath"})
        out.push_back(a);
    family("BattleEffect/Prefabs/Pawn", "Hit");
    out.push_back("BattleEffect/Prefabs/UiManaFullCast");
    out.push_back("BattleEffect/Prefabs/EnemyBattleHit");
    family("BattleCommon/Prefabs/NormalAttackEffect/Pawn", "Attack");
    for (const char* a :
         {"MonsterManaHpInfos", "MonsterBossManaHpInfos", "MonsterBigBossManaHpInfos", "MonsterWorldBossManaHpInfos"})
        out.push_back(std::string("BattleCommon/Prefabs/") + a);
    out.push_back("BattleEffect/Prefabs/PawnSkillName");
    out.push_back("BattleCommon/Prefabs/MonsterTitanManaHpInfos");
    for (const char* a :
         {"HeroMissingText", "MissText", "WildCardText", "GuardedText", "DodgeText", "WeakText", "StrongText",
          "ResistText", "NumberText", "CriticalText", "TitanWeakPointText", "ReflectText", "PierceText"})
        out.push_back(std::string("BattleCommon/Prefabs/RestraintHarmEffect/") + a);
    family("BattleCommon/Prefabs/Pawn/Pawn", "BombCross");
    for (const char* a : {"BattleCommon/Prefabs/Soldier", "BattleCommon/Prefabs/Pawn/PawnPublicBombFire",
                          "BattleCommon/Prefabs/BattleHero", "BattleEffect/Prefabs/UiBattleMaskParticle"})
        out.push_back(a);
    return out;
}

// Five prefixes times five colours and two prefixes times five numbers make 35 addresses, again in
// the order in which the preload list must hold them.
std::vector<std::string> PermanentSpriteAddresses() {
    std::vector<std::string> out;
    for (const char* prefix :
         {"BattleCommon/Sprites/Normal", "BattleCommon/SingleSprites/Dumpling", "BattleCommon/SingleSprites/Cake",
          "BattleCommon/Sprites/Bomb", "BattleCommon/Sprites/Gem"})
        for (const char* colour : kColours) out.push_back(std::string(prefix) + colour);
    for (const char* prefix : {"BattleCommon/Sprites/BattleOnlyHeroFrame", "BattleCommon/Sprites/BattleOnlyHeroBg"})
        for (int n = 1; n <= 5; ++n) out.push_back(prefix + std::to_string(n));
    return out;
}

// A one-level skill with a single effect, so the visual that the effect names is the only one the
// skill can lead to. The id doubles as name and display name.
Json SkillRow(const std::string& id, const std::string& effect) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"icon_path", ""},
                {"description", ""},
                {"variable_count", 0},
                {"variable_formula", Json::array()},
                {"max_level", 1},
                {"skill_effects", Json::array({Json{{"weight", 1}, {"skill_effect", {effect}}}})}};
}

// The visual argument is the link to the SkillVisualEffect row; the other values only fill the
// record and no test here checks them.
Json EffectRow(const std::string& id, const std::string& visual) {
    return Json{{"id", id},
                {"name", id},
                {"target_counts", "1"},
                {"target_condition", "0"},
                {"skill_effect_item", Json::parse(R"(["3", ["1"]])")},
                {"skill_check_condition", Json::array()},
                {"accuracy_correction", 0},
                {"visual_effect", visual},
                {"related_skill_effects", Json::array()}};
}

// One entry list serves the stage's battle_skill, its lord_skill and the challenge battle alike,
// since all three take the same shape.
Json StageSkills(const std::string& skill) { return Json::array({Json{{"stage_skill", skill}, {"turns", 2}}}); }

class GateViewResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handles and bundle state are static and outlive a fixture, so each test starts by
        // clearing them. Without this, a permanent group left by an earlier test would count as
        // loaded and the checks made before the first load would fail.
        AssetBundleManager::ResetStaticFields();
        GateView::ResetStaticFields();
        // Skills: "s_slash" shows Fx/Slash; the stage's, the lord's and the challenge battle's their own.
        for (const char* name : {"slash", "stage", "lord", "challenge"}) {
            // Each name makes a chain of four rows. For "slash", skill s_slash has effect e_slash,
            // which shows visual v_slash, whose template is Fx/slash. A distinct address per
            // source lets a test tell which source asked for it.
            const std::string n = name;
            data.Add("Skill", SkillRow("s_" + n, "e_" + n));
            data.Add("SkillEffectItem", EffectRow("e_" + n, "v_" + n));
            data.Add("SkillVisualEffect", testsupport::skillrows::VisualEffectRow("v_" + n));
            data.Add("SkillTemplate", testsupport::skillrows::SkillTemplateRow("v_" + n, "Fx/" + n));
        }
        // Both monsters get a battle_img, but only the one with an empty skeleton should be drawn
        // from it. Img/m_spine is deliberately absent from the catalogue below, so asking for it
        // would show up as a logged error.
        auto monster = [&](const char* id, const char* skeleton) {
            Json row = testsupport::FighterRow(id, "attr_hero");
            row["active_skill"] = "s_slash";
            row["battle_skeleton"] = skeleton;
            row["battle_img"] = std::string("Img/") + id;
            data.Add("Monster", row);
        };
        monster("m_spine", "Spine/m_spine");
        monster("m_img", "");
        data.AddHeroBasics();
        // A null skeleton leaves battle_spine as HeroRow made it, while a string overrides it.
        // Only h_enemy needs a body in these tests, because the team hero's skeleton is not part
        // of what the gate view loads.
        auto hero = [&](const char* id, const char* skeleton) {
            Json row = PlayerDesignData::HeroRow(id, 1, "0");
            row["active_skill"] = "s_slash";
            if (skeleton) row["battle_spine"] = skeleton;
            data.Add("Hero", row);
        };
        hero("h_team", nullptr);
        hero("h_enemy", "Spine/h_enemy");
        Json stage = testsupport::StageRow("stage1", "");
        stage["battle_skill"] = StageSkills("s_stage");
        stage["lord_skill"] = StageSkills("s_lord");
        data.Add("Stage", stage);
        data.Add("ChallengeBattle", testsupport::ChallengeBattleRow("cb1", StageSkills("s_challenge")));
        data.Load();

        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Each root node is named after the last part of its address, such as "Pawn" for
        // BattleCommon/Prefabs/Pawn. None of them is called "Glyph" or "Zero", the names by which
        // the warm-up test counts its own instances in the pool.
        for (const std::string& address : PermanentTemplateAddresses())
            h.Content().Put(address, TemplateJson(address.substr(address.rfind('/') + 1)));
        for (const std::string& address : PermanentSpriteAddresses()) h.Content().Put(address, "sprite");
        for (const char* address :
             {"Fx/slash", "Fx/stage", "Fx/lord", "Fx/challenge", "Spine/m_spine", "Spine/h_enemy"})
            h.Content().Put(address, TemplateJson("Body"));
        h.Content().Put("Img/m_img", "sprite");

        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        gate = scene->CreateRoot("GateView")->AddComponent<GateView>();
    }
    void TearDown() override {
        // The hooks are static too. Left set, they would make a later test's battle ask for
        // backgrounds that its own catalogue does not hold.
        BattleFeatureHooks::StageWinBgPath = nullptr;
        BattleFeatureHooks::StageDefeatBgPath = nullptr;
        GateView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        // The warm-up test installs its own language table here; dropping it keeps those languages
        // out of the next test.
        GdsManager::GdsLanguage.reset();
        GdsManager::ResetStaticFields();
    }

    // Loads a stage battle of the two monsters (one twice) with the team hero and the enemy hero.
    void LoadBattle(const std::string& stage = "", const std::string& challenge = "") {
        // The lists are the monsters, the team heroes and, last, the enemy heroes. An empty stage
        // or challenge id means the battle has none, so a bare LoadBattle() brings in the
        // fighters' skills only.
        gate->LoadBattleResource(Ids{"m_spine", "m_img", "m_spine"}, Ids{"h_team"}, stage, challenge, Ids{"h_enemy"});
    }
    // The bound of 20 turns a load that never finishes into a failed assertion instead of an
    // endless wait.
    bool RunUntilLoaded() {
        return h.RunUntil([] { return GateView::AllResourceLoaded(); }, 20);
    }
    // Needs a LoadBattle first, since the list is dereferenced unchecked. The result is a set, so
    // comparisons depend neither on the order of the units nor on repeats.
    static std::set<std::string> SkillAddresses() {
        std::set<std::string> out;
        for (const auto& unit : GateView::SkillResourceList->ResourceUnits) out.insert(unit->ResourcePath);
        return out;
    }
    // References are counted per address and kind, so a sprite has to be asked for with
    // AssetKind::Sprite; the default looks at templates.
    int Refs(const std::string& address, AssetKind kind = AssetKind::Template) {
        return h.Assets().RefCount(address, kind);
    }
    // The pooled instances of a loaded template.
    size_t Pooled(const std::string& address) {
        // The pool is keyed by template, so the template must be fetched first. Load takes a
        // reference of its own, and the Release below gives it back, which keeps the Refs checks
        // around a Pooled call exact. An address that is not loaded yet is not done within this
        // call and counts as 0.
        engine::AssetHandle handle = h.Assets().Load(address, AssetKind::Template);
        size_t n = handle.IsDone() && handle.Status() == engine::LoadStatus::Succeeded
                       ? h.Engine().Pool().PooledCount(handle.GetTemplate())
                       : 0;
        h.Assets().Release(handle);
        return n;
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    // Both pointers are borrowed: the scene and the gate component belong to the engine inside h
    // and are valid only as long as it is.
    engine::Scene* scene = nullptr;
    GateView* gate = nullptr;
};

TEST_F(GateViewResourcesTest, TheFourGroupsLoadAndOnlyThePermanentOneIsKeptForTheNextBattle) {
    testsupport::LogCapture log;
    BattleFeatureHooks::StageWinBgPath = [] { return std::string("Bg/Win"); };
    BattleFeatureHooks::StageDefeatBgPath = [] { return std::string("Bg/Defeat"); };
    h.Content().Put("Bg/Win", "sprite");
    h.Content().Put("Bg/Defeat", "sprite");
    // Hold works on a prefix, so "Bg/" stops both backgrounds. With them stuck, reaching the
    // loaded state proves that the battle does not wait for them.
    h.Hold("Bg/");
    LoadBattle("stage1");
    EXPECT_FALSE(GateView::AllResourceLoaded()) << "loads complete on a later frame";
    ASSERT_TRUE(RunUntilLoaded()) << "the backgrounds are not waited for";
    h.Unhold("Bg/");
    // The released loads need frames to finish before their reference counts can be read.
    h.StepFrames(2);
    EXPECT_EQ(Refs("Bg/Win", AssetKind::Sprite), 1);
    EXPECT_EQ(Refs("Bg/Defeat", AssetKind::Sprite), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "every address the battle asks for is served";

    // Permanent: the two instance templates first, then the static ones, every one loaded and owned by the gate.
    ASSERT_EQ(GateView::PreloadResources->size(), 51u);
    std::vector<std::string> templates;
    for (const auto& unit : *GateView::PreloadResources) {
        templates.push_back(unit->ResourcePath);
        EXPECT_TRUE(unit->Loaded) << unit->ResourcePath;
        // The delegator is the owner whose life the reference is tied to. Here it is the gate
        // itself, not the per-battle "Delegator" node, which is why this group survives the reset
        // between battles.
        EXPECT_EQ(unit->Delegator.Get(), gate);
    }
    EXPECT_EQ(templates, PermanentTemplateAddresses());
    EXPECT_EQ(GateView::PreloadResources->at(0), gate->PawnNodeResource);
    EXPECT_EQ(GateView::SoldierResource->ResourcePath, "BattleCommon/Prefabs/Soldier");
    // The view helper keeps plain pointers to the same handles, so they must match the gate's now
    // and be cleared when the gate forgets its own.
    EXPECT_EQ(ViewHelper::GateViewTemplates.SoldierResource, GateView::SoldierResource.get());
    EXPECT_EQ(ViewHelper::GateViewTemplates.PawnGreenCrossResource, GateView::PawnGreenCrossResource.get());
    std::vector<std::string> sprites;
    for (const auto& unit : GateView::PreloadSpriteResource->ResourceUnits) sprites.push_back(unit->ResourcePath);
    EXPECT_EQ(sprites, PermanentSpriteAddresses());

    // Skill effects: the fighters' shared skill once, then the stage's and the lord's.
    EXPECT_EQ(SkillAddresses(), (std::set<std::string>{"Fx/slash", "Fx/stage", "Fx/lord"}));
    // Units: the repeated monster once, the sprite-drawn one as a sprite only, the enemy hero's skeleton.
    ASSERT_EQ(GateView::MonsterSkeletonResourceDic->size(), 1u);
    // The dictionary is keyed by monster id, not by address, so the second "m_spine" in the list
    // finds its entry already there.
    EXPECT_EQ(GateView::MonsterSkeletonResourceDic->at("m_spine")->ResourcePath, "Spine/m_spine");
    ASSERT_EQ(GateView::MonsterSpriteResourceDic->size(), 1u);
    EXPECT_EQ(GateView::MonsterSpriteResourceDic->at("m_img")->ResourcePath, "Img/m_img");
    EXPECT_EQ(Refs("Img/m_img", AssetKind::Sprite), 1);
    // The single entry is h_enemy; h_team took part in the battle but adds no skeleton.
    ASSERT_EQ(GateView::HeroSkeletonResourceDic->size(), 1u);
    EXPECT_EQ(GateView::HeroSkeletonResourceDic->at("h_enemy")->ResourcePath, "Spine/h_enemy");
    engine::Node* delegator = gate->NeedClearDelegator.Get();
    ASSERT_NE(delegator, nullptr);
    EXPECT_EQ(delegator->Name(), "Delegator");
    // Compared by id: the next battle's delegator may take the freed one's memory.
    const uint64_t delegatorId = delegator->Id();

    // The reset between battles releases the unit bodies and the delegator.
    const auto permanent = GateView::PreloadResources;
    const auto pawn = gate->PawnNodeResource;
    // Kept so that the next battle's handle for the same monster can be shown to be a different
    // one.
    const auto spineHandle = GateView::MonsterSkeletonResourceDic->at("m_spine");
    GateView::SkillResourceList->Unload();
    gate->UnloadAutoUnloadResource();
    // The checks that follow describe the state after a frame has passed and unused bundles have
    // been swept: by then the delegator node is gone and the counts it held have dropped. Read
    // straight after the unload call, they could still show the old values.
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(gate->NeedClearDelegator.Get(), nullptr);
    EXPECT_EQ(Refs("Bg/Win", AssetKind::Sprite), 0) << "released with the delegator";
    EXPECT_EQ(Refs("Bg/Defeat", AssetKind::Sprite), 0);
    EXPECT_TRUE(GateView::MonsterSkeletonResourceDic->empty());
    EXPECT_TRUE(GateView::MonsterSpriteResourceDic->empty());
    EXPECT_TRUE(GateView::HeroSkeletonResourceDic->empty());
    EXPECT_EQ(Refs("Spine/m_spine"), 0);
    EXPECT_EQ(Refs("Fx/slash"), 0);
    EXPECT_EQ(Refs("Spine/h_enemy"), 0);
    EXPECT_EQ(Refs("BattleCommon/Prefabs/Pawn"), 1) << "the permanent group stays with the gate view";

    // The next battle makes new skill, unit and background handles but no permanent ones.
    LoadBattle();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(GateView::PreloadResources, permanent);
    EXPECT_EQ(gate->PawnNodeResource, pawn);
    // A count of 2 here would mean that the second battle had loaded the permanent group again on
    // top of the first.
    EXPECT_EQ(Refs("BattleCommon/Prefabs/Pawn"), 1);
    EXPECT_NE(GateView::MonsterSkeletonResourceDic->at("m_spine"), spineHandle);
    EXPECT_EQ(Refs("Spine/m_spine"), 1);
    EXPECT_EQ(SkillAddresses(), (std::set<std::string>{"Fx/slash"})) << "no stage: the fighters' skills only";
    ASSERT_NE(gate->NeedClearDelegator.Get(), nullptr);
    EXPECT_NE(gate->NeedClearDelegator.Get()->Id(), delegatorId);

    // The soft reload forgets the handles, and the view helper's view of them.
    GateView::ResetStaticFields();
    EXPECT_EQ(GateView::PreloadResources, nullptr);
    EXPECT_EQ(GateView::SoldierResource, nullptr);
    EXPECT_EQ(ViewHelper::GateViewTemplates.SoldierResource, nullptr);
    // With no handles at all the answer is "not loaded", not an empty success, just as before the
    // first battle.
    EXPECT_FALSE(GateView::AllResourceLoaded());
}

TEST_F(GateViewResourcesTest, TheSkillEffectsComeFromTheFightersTheStageAndTheChallengeBattle) {
    struct Case {
        const char* what;
        std::string stage, challenge;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"neither", "", "", {"Fx/slash"}},
        {"stage and lord skills", "stage1", "", {"Fx/slash", "Fx/stage", "Fx/lord"}},
        {"challenge battle", "", "cb1", {"Fx/slash", "Fx/challenge"}},
    };
    for (const Case& c : cases) {
        LoadBattle(c.stage, c.challenge);
        // Checked before any frame runs: the list of skill effects is complete when
        // LoadBattleResource returns, and only the loading itself takes frames.
        EXPECT_EQ(SkillAddresses(), c.expected) << c.what;
        ASSERT_TRUE(RunUntilLoaded()) << c.what;
        // Both unloads are needed between cases, as the skill list is not part of the gate's
        // automatic unload and is cleared by its own call.
        GateView::SkillResourceList->Unload();
        gate->UnloadAutoUnloadResource();
    }

    // Absent lists are empty ones.
    gate->LoadBattleResource(std::nullopt, Ids{}, "", "", std::nullopt);
    // Nothing to load is a valid battle: the groups exist but are empty, and the wait below still
    // ends.
    EXPECT_TRUE(GateView::SkillResourceList->ResourceUnits.empty());
    EXPECT_TRUE(GateView::MonsterSkeletonResourceDic->empty());
    EXPECT_TRUE(RunUntilLoaded());
}

TEST_F(GateViewResourcesTest, AFailedLoadIsLoggedOnceAndDoesNotHoldTheBattle) {
    EXPECT_FALSE(GateView::AllResourceLoaded()) << "nothing asked for yet";
    testsupport::LogCapture log;
    // One failure is in the per-battle units and one in the permanent group, so both kinds are
    // shown not to block. The held Fx/slash is the load that keeps the battle waiting meanwhile.
    h.Fail("Spine/m_spine");
    h.Fail("BattleEffect/Prefabs/TitanDeath");
    h.Hold("Fx/slash");
    LoadBattle();
    h.StepFrames(5);
    EXPECT_FALSE(GateView::AllResourceLoaded()) << "a load still running holds it";
    h.Unhold("Fx/slash");
    ASSERT_TRUE(RunUntilLoaded());
    // Being ready means that every awaited load has ended, not that it succeeded. Code that uses a
    // resource after AllResourceLoaded() still has to look at its Loaded flag.
    EXPECT_FALSE(GateView::MonsterSkeletonResourceDic->at("m_spine")->Loaded);
    EXPECT_FALSE(GateView::TitanDieEffect->Loaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spine/m_spine"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BattleEffect/Prefabs/TitanDeath"));

    // The next battle waits for the unit again: it may load now.
    GateView::SkillResourceList->Unload();
    gate->UnloadAutoUnloadResource();
    // Clears the failures set above, so Spine/m_spine can succeed this time. The new Hold has to
    // come after it, or it would be cleared as well.
    h.Assets().ClearControls();
    h.Hold("Spine/m_spine");
    LoadBattle();
    h.StepFrames(3);
    // The permanent group is already in from the first battle, so only the held monster skeleton
    // can keep this false. It shows that readiness is worked out anew and not remembered from the
    // earlier battle.
    EXPECT_FALSE(GateView::AllResourceLoaded());
    h.Unhold("Spine/m_spine");
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(GateView::MonsterSkeletonResourceDic->at("m_spine")->Loaded);
}

TEST_F(GateViewResourcesTest, AnEnemyIdWithoutARecordIsSkippedWithALoggedError) {
    testsupport::LogCapture log;
    // Each list mixes good and bad ids. "ghost" and "phantom" log one error each, "" is passed
    // over silently, m_img still yields its sprite and h_enemy its skeleton, so one bad id does
    // not stop the rest of its list.
    gate->LoadBattleResource(Ids{"ghost", "m_img", ""}, Ids{"h_team"}, "", "", Ids{"phantom", "h_enemy"});
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(GateView::MonsterSpriteResourceDic->size(), 1u);
    EXPECT_TRUE(GateView::MonsterSkeletonResourceDic->empty());
    EXPECT_EQ(GateView::HeroSkeletonResourceDic->size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one error per unknown id, none for an empty slot";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ghost"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "phantom"));
}

TEST_F(GateViewResourcesTest, PawnAndHeroSpritesByTypeColourAndStatus) {
    using T = GdsEnumPawnType;
    using S = GdsEnumPawnStatus;
    EXPECT_EQ(GateView::GetPawnSprite(PawnElement(T::Normal, ElementEnum::Red, S::Normal)), nullptr)
        << "nothing before the sprites have loaded";
    LoadBattle();
    ASSERT_TRUE(RunUntilLoaded());

    struct Case {
        T type;
        ElementEnum element;
        S status;
        const char* address;  // null: no sprite
    };
    // Food changes bombs to Dumpling and gems to Cake but leaves normal pawns as they are, and
    // Blur keeps the bomb's own sprite. The last three rows step outside the valid ranges: no
    // colour, a value just past the five colours, and a type without sprites.
    const Case cases[] = {
        {T::Normal, ElementEnum::Yellow, S::Normal, "BattleCommon/Sprites/NormalYellow"},
        {T::Normal, ElementEnum::Green, S::Food, "BattleCommon/Sprites/NormalGreen"},
        {T::Bomb, ElementEnum::Red, S::Food, "BattleCommon/SingleSprites/DumplingRed"},
        {T::Bomb, ElementEnum::Blue, S::Blur, "BattleCommon/Sprites/BombBlue"},
        {T::Gem, ElementEnum::Purple, S::Food, "BattleCommon/SingleSprites/CakePurple"},
        {T::Gem, ElementEnum::Purple, S::Normal, "BattleCommon/Sprites/GemPurple"},
        {T::Normal, ElementEnum::None, S::Normal, nullptr},
        {T::Bomb, static_cast<ElementEnum>(6), S::Normal, nullptr},
        {static_cast<T>(3), ElementEnum::Red, S::Normal, nullptr},
    };
    for (const Case& c : cases) {
        const engine::Sprite* sprite = GateView::GetPawnSprite(PawnElement(c.type, c.element, c.status));
        if (!c.address) {
            EXPECT_EQ(sprite, nullptr) << static_cast<int>(c.type) << "/" << static_cast<int>(c.element);
            continue;
        }
        ASSERT_NE(sprite, nullptr) << c.address;
        // The sheet carries the address the sprite was loaded from, which makes a pick from the
        // wrong group or the wrong colour visible.
        EXPECT_EQ(sprite->sheet, c.address);
    }

    const engine::Sprite* frame = GateView::GetHeroFrameSprite(ElementEnum::Green);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sheet, "BattleCommon/Sprites/BattleOnlyHeroFrame5");
    const engine::Sprite* bg = GateView::GetHeroBgSprite(ElementEnum::Yellow);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->sheet, "BattleCommon/Sprites/BattleOnlyHeroBg1");
    // These are the values on either side of the five colours. The lookup has to answer null for
    // them instead of indexing past its ten hero sprites.
    for (ElementEnum outside : {ElementEnum::None, static_cast<ElementEnum>(6)}) {
        EXPECT_EQ(GateView::GetHeroFrameSprite(outside), nullptr);
        EXPECT_EQ(GateView::GetHeroBgSprite(outside), nullptr);
    }
}

TEST_F(GateViewResourcesTest, ThePawnAndMonsterViewsOfTheirTemplatesAreFoundOnceLoaded) {
    // The templates name their components by string, so the types must be registered before the
    // load builds them. The registry is a singleton and nothing here removes the entries again.
    engine::ComponentRegistry::Instance().Register<MonsterView>("MonsterView");
    engine::ComponentRegistry::Instance().Register<PawnView>("PawnView");
    // Replaces the component-less template that SetUp stored under the same address; this has to
    // happen before LoadBattle reads it.
    h.Content().Put("BattleCommon/Prefabs/Monster", TemplateJson("Monster", R"({"type": "MonsterView"})"));
    h.Content().Put("BattleCommon/Prefabs/Pawn", TemplateJson("Pawn", R"({"type": "PawnView"})"));
    EXPECT_EQ(gate->MonsterViewResource(), nullptr) << "no template yet";
    EXPECT_EQ(gate->PawnViewResource(), nullptr);
    LoadBattle();
    ASSERT_TRUE(RunUntilLoaded());
    MonsterView* monster = gate->MonsterViewResource();
    ASSERT_NE(monster, nullptr);
    // The view returned is the one on the loaded template's own root, not on a spawned copy, so
    // changing it would change what later instances are made from.
    EXPECT_EQ(monster->GetNode(), gate->MonsterObjectResource->Resource->Root());
    EXPECT_EQ(gate->MonsterViewResource(), monster);
    PawnView* pawn = gate->PawnViewResource();
    ASSERT_NE(pawn, nullptr);
    EXPECT_EQ(pawn->GetNode(), gate->PawnNodeResource->Resource->Root());
    EXPECT_EQ(gate->PawnViewResource(), pawn);
}

TEST_F(GateViewResourcesTest, TheWarmUpFillsThePoolPerTemplateAndLanguage) {
    // In the list, the outer key is the language code used in addresses, and the inner "id" is a
    // separate number; the last key, "id", is itself a language code. "fr" has used 0 and must not
    // be warmed, so no French address is served.
    GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(Json::parse(R"({"default_language": "en",
        "language_list": {"en": {"id": "10", "used": 1}, "fr": {"id": "11", "used": 0},
                          "id": {"id": "20", "used": 1}}})"));
    const std::vector<std::string> texts{"AttackMultiple", "Combo",    "CounterAttack", "Critical", "Dodge",
                                         "Heal",           "HeroMiss", "Miss",          "Protect",  "Reflect",
                                         "Revive",         "Strong",   "Weak"};
    std::vector<std::string> textAddresses;
    // The code appears twice in each address, as folder and as suffix: Combo in "en" is
    // BattleImageCharacter/en/Prefabs/BattleOnlyComboen. Thirteen texts in two languages give 26
    // addresses.
    for (const std::string& name : texts)
        for (const char* language : {"en", "id"})
            textAddresses.push_back(std::string("BattleImageCharacter/") + language + "/Prefabs/BattleOnly" + name +
                                    language);
    std::vector<std::string> glyphs;
    // Six kinds of ten digits make 60 addresses, shared by all languages.
    for (const char* kind : {"AM", "Combo", "Heal", "Normal", "Strong", "Weak"})
        for (int digit = 0; digit <= 9; ++digit)
            glyphs.push_back(std::string("BattleImageCharacter/International/Prefabs/BattleOnlyNum") + kind +
                             std::to_string(digit));
    // ComboX has to stay last: it is the one made to fail below, and the later checks reach it
    // through back() and leave it out by stopping one short of the end.
    const std::vector<std::string> singles{"BattleImageCharacter/International/Prefabs/BattleOnlyNumAMDot",
                                           "BattleImageCharacter/International/Prefabs/BattleOnlyNumAMExclamation",
                                           "BattleImageCharacter/International/Prefabs/BattleOnlyNumAMSlash",
                                           "BattleImageCharacter/International/Prefabs/BattleOnlyNumComboX"};
    // as_const gives all three pointers the same type, which the braced list needs because singles
    // is already const.
    for (const std::vector<std::string>* list : {&std::as_const(textAddresses), &std::as_const(glyphs), &singles})
        for (const std::string& address : *list) h.Content().Put(address, TemplateJson("Glyph"));
    // One glyph told apart from the others, to follow its instances in the pool.
    const std::string zero = glyphs.front();
    // Must follow the loop above, which stored this address under the name "Glyph" like the rest.
    h.Content().Put(zero, TemplateJson("Zero"));
    h.Fail("BattleImageCharacter/International/Prefabs/BattleOnlyNumComboX");  // a missing glyph warms nothing

    LoadBattle();
    ASSERT_TRUE(RunUntilLoaded());
    GateView::PreSpawn();
    // The glyph templates are not among the battle's preloaded resources, so PreSpawn still has to
    // load them and needs frames before the pool is full.
    h.StepFrames(3);

    size_t textInstances = 0;
    for (const std::string& address : textAddresses) {
        EXPECT_EQ(Pooled(address), 3u) << address;
        textInstances += Pooled(address);
        EXPECT_EQ(Refs(address), 1) << "the warmed instances keep their template loaded: " << address;
    }
    EXPECT_EQ(textAddresses.size(), 26u);
    EXPECT_EQ(textInstances, 78u);
    for (const std::string& address : glyphs) EXPECT_EQ(Pooled(address), 5u) << address;
    for (size_t i = 0; i + 1 < singles.size(); ++i) EXPECT_EQ(Pooled(singles[i]), 1u) << singles[i];
    // The failed glyph took no instance and holds no reference: the pool holds the others' glyphs only.
    EXPECT_EQ(Refs(singles.back()), 0);
    size_t pooledGlyphs = 0;
    for (engine::Node* pooled : h.Engine().Pool().Container()->Children())
        if (pooled->Name() == "Glyph" || pooled->Name() == "Zero") ++pooledGlyphs;
    // With the numbers filled in, this is 78 text instances, 60 × 5 = 300 digits and 4 − 1 = 3
    // single glyphs, 381 in all. One instance made from the failed glyph, or one too many
    // anywhere, breaks the sum.
    EXPECT_EQ(pooledGlyphs, textInstances + glyphs.size() * 5 + singles.size() - 1);

    // A sample from the permanent group, with a different depth per kind of effect. Soldier is
    // loaded but not warmed, hence its 0.
    const std::map<std::string, size_t> permanent{
        {"BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotBlue", 3},
        {"BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotDie", 3},
        {"BattleEffect/Prefabs/UiNormalDeath", 3},
        {"BattleEffect/Prefabs/UiBossDeath", 1},
        {"BattleEffect/Prefabs/TitanDeath", 1},
        {"BattleEffect/Prefabs/PawnGreenHit", 10},
        {"BattleEffect/Prefabs/UiManaFullCast", 10},
        {"BattleEffect/Prefabs/EnemyBattleHit", 10},
        {"BattleCommon/Prefabs/NormalAttackEffect/PawnRedAttack", 3},
        {"BattleCommon/Prefabs/Soldier", 0},
    };
    for (const auto& [address, count] : permanent) EXPECT_EQ(Pooled(address), count) << address;
    for (engine::Node* root : scene->RootNodes())
        EXPECT_NE(root->Name(), "Glyph") << "every warmed instance went back to the pool";

    // A second warm-up takes the pooled instances again and makes no more.
    GateView::PreSpawn();
    h.StepFrames(3);
    // Still 3 and not 6: instances are taken from the pool and returned to it, so repeated
    // warm-ups do not make it grow.
    EXPECT_EQ(Pooled(textAddresses.front()), 3u);
    EXPECT_EQ(Pooled("BattleEffect/Prefabs/PawnGreenHit"), 10u);

    // The template stays loaded while any instance of a warm-up is left, whichever goes first.
    std::vector<engine::Node*> zeros;
    // The nodes are collected first because destroying them in this loop would change the child
    // list being walked.
    for (engine::Node* pooled : h.Engine().Pool().Container()->Children())
        if (pooled->Name() == "Zero") zeros.push_back(pooled);
    ASSERT_EQ(zeros.size(), 5u);
    const int zeroRefs = Refs(zero);
    for (size_t i = 0; i < zeros.size(); ++i) {
        h.Engine().Destroy(zeros[i]);
        h.Step();
        AssetBundleManager::UnloadNotUsedBundles();
        // For the first four the count stays as it was. After the fifth, i + 1 equals the size,
        // and the references of both warm-ups go together, hence the 2.
        EXPECT_EQ(Refs(zero), i + 1 < zeros.size() ? zeroRefs : zeroRefs - 2) << "after " << i + 1 << " destroyed";
    }

    // When the pooled instances go, the warm-up gives back what it took and no more: another holder of the
    // template keeps it.
    engine::AssetHandle other = h.Assets().Load(textAddresses.front(), AssetKind::Template);
    // This count includes the test's own handle: one reference for each of the two warm-ups plus
    // one for other makes 3, which falls to 1 below.
    const int before = Refs(textAddresses.front());
    // Destroying the container takes its children along, so all remaining pooled instances go at
    // once.
    h.Engine().Destroy(h.Engine().Pool().Container());
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs(textAddresses.front()), before - 2) << "one reference per warm-up";
    EXPECT_TRUE(other.IsValid());
    h.Assets().Release(other);
}

}  // namespace
