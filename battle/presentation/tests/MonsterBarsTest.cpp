// The monster side of the bar blocks: the world boss's damage meter in layers of BattleBlood, and the buff
// icon row that follows its unit's buff changes, on templates built in code under the engine harness.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroManaHpProgress.h"
#include "battle/presentation/MonsterManaHpInfosView.h"
#include "battle/presentation/MonsterWorldBossManaHpInfosView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SkillRows.h"

namespace monster_bars_test {

namespace {

using Json = nlohmann::json;

// Drives a boss meter by calling OnWarriorHpChange directly and reading back its layer index, fill
// value, colours and text. The meter finds its layer size through a static pointer to this
// fixture's boss record, so a test has to set boss.BattleBlood before it calls SetWarrior.
class WorldBossMeterTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The reset runs in both SetUp and TearDown, so static slider state neither arrives from
        // an earlier test nor leaks into a later one.
        ShowChangingUiBase::ResetStaticFields();
        I18N::Dictionary()["ui_damage_in_fight"] = "Damage: ";
        // This stores the address of a member, not a copy, so a value a test later writes to
        // boss.BattleBlood is what the meter reads.
        GdsManager::_gdsWorldBoss = &boss;
    }
    void TearDown() override {
        // The record is a member of the fixture and dies with it, so the static pointer has to be
        // cleared here or it would dangle into the next test.
        GdsManager::_gdsWorldBoss = nullptr;
        I18N::Dictionary().clear();
        ShowChangingUiBase::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // A meter whose health bar slides over 0.5 s, with three layer colours.
    MonsterWorldBossManaHpInfosView* MakeMeter() {
        engine::Node* root = scene->CreateRoot("Boss");
        // The root stays inactive while the sliders, text and images are wired up and is activated
        // at the end, so the components first become active with all their references in place.
        root->SetActive(false);
        auto* meter = root->AddComponent<MonsterWorldBossManaHpInfosView>();
        engine::Node* hp = root->CreateChild("Hp");
        auto* progress = hp->AddComponent<ShowChangingProgress>();
        progress->Slider0 = engine::Ref<engine::Slider>(hp->CreateChild("Slider0")->AddComponent<engine::Slider>());
        progress->Slider1 = engine::Ref<engine::Slider>(hp->CreateChild("Slider1")->AddComponent<engine::Slider>());
        progress->ChangingInterval = 0.5f;
        progress->NotChangingIntervalAfterJustEnable = false;
        meter->HpProgress = engine::Ref<ShowChangingProgress>(progress);
        meter->HpText = engine::Ref<engine::Text>(root->CreateChild("Text")->AddComponent<engine::Text>());
        auto* fill = root->CreateChild("Fill")->AddComponent<engine::Image>();
        // The fill gets a named sprite and the area behind it gets none, so a test can tell that
        // the area took its sprite from the fill.
        fill->sprite = {"layer_fill"};
        meter->HpSliderFill = engine::Ref<engine::Image>(fill);
        meter->HpSliderFillArea = engine::Ref<engine::Image>(root->CreateChild("Area")->AddComponent<engine::Image>());
        meter->HpColorList = {kColours[0], kColours[1], kColours[2]};
        root->SetActive(true);
        return meter;
    }
    // Reads the slider as drawn, which moves toward its target over ChangingInterval, whereas
    // HpProgress's own Value() gives the target at once.
    static float Slider0(MonsterWorldBossManaHpInfosView& meter) {
        return meter.HpProgress.Get()->Slider0.Get()->Value();
    }

    // Three distinct colours, so a colour check identifies the layer: layer n is drawn in colour n
    // modulo 3.
    static constexpr engine::Color kColours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    GdsWorldBoss boss;
};

// The layer index behaves as (total damage - 1) / BattleBlood in whole numbers, and the fill as
// the damage inside that layer divided by BattleBlood. Subtracting one keeps a total that is an
// exact multiple on the full layer instead of opening an empty next one.
TEST_F(WorldBossMeterTest, DamageFillsOneLayerOfBattleBloodAfterAnotherInTheNextColour) {
    boss.BattleBlood = 1000;
    auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    auto* meter = MakeMeter();
    meter->SetWarrior(unit);
    EXPECT_EQ(meter->HpText.Get()->text, "Damage: 0");
    // The maximum comes from the boss record's BattleBlood, not from the unit's own health.
    EXPECT_EQ(meter->MaxHp, 1000);
    EXPECT_FLOAT_EQ(Slider0(*meter), 0);

    meter->OnWarriorHpChange(unit->Guid, -1000);
    // 0.6 s is longer than the 0.5 s slide, so the drawn slider has reached its target before it
    // is checked.
    h.StepSeconds(0.6);
    EXPECT_EQ(meter->BloodIndex(), 0);
    EXPECT_FLOAT_EQ(meter->HpProgress.Get()->Value(), 1) << "exactly one layer is layer 0 full";
    EXPECT_FLOAT_EQ(Slider0(*meter), 1);

    meter->OnWarriorHpChange(unit->Guid, -1);
    // The total is now 1001: (1001 - 1) / 1000 gives layer 1, holding 1 of 1000, hence the value
    // 0.001. No time is stepped here, so the slider must drop from 1 to 0 immediately on the layer
    // change, not slide back.
    EXPECT_EQ(meter->BloodIndex(), 1);
    EXPECT_FLOAT_EQ(Slider0(*meter), 0) << "layer 1 starts from empty";
    EXPECT_FLOAT_EQ(meter->HpProgress.Get()->Value(), 0.001f);
    EXPECT_EQ(meter->HpSliderFill.Get()->color, kColours[1]);
    // The area behind the fill takes the colour of the layer just completed, so the finished layer
    // stays visible beneath the new one.
    EXPECT_EQ(meter->HpSliderFillArea.Get()->color, kColours[0]);
    EXPECT_EQ(meter->HpSliderFillArea.Get()->sprite.address, "layer_fill");
    EXPECT_EQ(meter->HpText.Get()->text, "Damage: 1001");

    // A heal counts as damage dealt too; another unit's change counts nothing.
    meter->OnWarriorHpChange(EnemyAt(1)->Guid, -5000);
    meter->OnWarriorHpChange(unit->Guid, 1499);
    // 1001 + 1499 = 2500, since the size of the change is added whatever its sign. (2500 - 1) /
    // 1000 gives layer 2, and the remaining 500 of 1000 fills half of it.
    EXPECT_EQ(meter->TotalDamage(), 2500);
    EXPECT_EQ(meter->BloodIndex(), 2);
    EXPECT_FLOAT_EQ(meter->HpProgress.Get()->Value(), 0.5f);
    EXPECT_EQ(meter->HpSliderFill.Get()->color, kColours[2]);
    EXPECT_EQ(meter->HpSliderFillArea.Get()->color, kColours[1]);

    // The fourth layer wraps round to the first colour, over the last one.
    meter->OnWarriorHpChange(unit->Guid, -1000);
    EXPECT_EQ(meter->BloodIndex(), 3);
    // At 3500 the index is 3, and 3 modulo 3 selects colour 0, while the completed layer 2 behind
    // it keeps colour 2.
    EXPECT_EQ(meter->HpSliderFill.Get()->color, kColours[0]);
    EXPECT_EQ(meter->HpSliderFillArea.Get()->color, kColours[2]);
}

// With no usable layer size there is nothing to divide by: the index and the fill stay at 0, while
// the total and the text keep counting.
TEST_F(WorldBossMeterTest, ALayerSizeOfZeroOrLessCountsOneEndlessLayerAndLogsIt) {
    for (int32_t blood : {0, -10}) {
        SCOPED_TRACE(blood);
        boss.BattleBlood = blood;
        // The capture starts before the meter is created, so the message is caught whichever step
        // logs it.
        testsupport::LogCapture log;
        auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
        auto* meter = MakeMeter();
        meter->SetWarrior(unit);
        meter->OnWarriorHpChange(unit->Guid, -700);
        EXPECT_EQ(meter->BloodIndex(), 0);
        EXPECT_EQ(meter->TotalDamage(), 700);
        EXPECT_FLOAT_EQ(meter->HpProgress.Get()->Value(), 0);
        EXPECT_EQ(meter->HpText.Get()->text, "Damage: 700");
        EXPECT_TRUE(log.Contains("BattleBlood is " + std::to_string(blood)));
        // Each pass builds a new meter for the same enemy, so the old one is switched off before
        // the next is made.
        meter->GetNode()->SetActive(false);
    }
}

// Looking up the base name ManaHpProgress must return the derived component itself, for the boss
// meter and the hero bar alike.
TEST_F(WorldBossMeterTest, TheDerivedBarsAnswerToTheBarNameTheGateLooksTheirTemplatesUpBy) {
    RegisterBattleHudWidgetTypes();
    engine::Node* node = scene->CreateRoot("Bars");
    auto* meter = node->AddComponent<MonsterWorldBossManaHpInfosView>();
    EXPECT_EQ(node->GetComponentByName("ManaHpProgress"), meter);
    engine::Node* hero = scene->CreateRoot("HeroBar");
    auto* heroBar = hero->AddComponent<HeroManaHpProgress>();
    EXPECT_EQ(hero->GetComponentByName("ManaHpProgress"), heroBar);
}

// Runs a buff row end to end: a buff is added to the model unit, a BuffedEvent carries the change
// to the view object, and the row then loads icons from a template registered here as JSON.
class BuffRowTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        // The rows are added ahead of the base SetUp so that they are present when it runs; a new
        // row belongs above that call too. The buffs share one effect and differ in id, cover and
        // the hidden flag.
        Add("SkillEffectItem", battletest::AttributeEffectRow("fx_mark", "defence", "1", SkillEffectObject::Caster));
        Add("BattleBuff", testsupport::skillrows::BuffRow({.id = "buff_a", .effects = {"fx_mark"}, .cover = "a"}));
        Add("BattleBuff", testsupport::skillrows::BuffRow(
                              {.id = "buff_hidden", .effects = {"fx_mark"}, .cover = "h", .hidden = true}));
        Add("BattleBuff", testsupport::skillrows::BuffRow({.id = "buff_c", .effects = {"fx_mark"}, .cover = "c"}));
        PresentationFixture::SetUp();
        RegisterBattleHudWidgetTypes();
        BattleBuffItemRenderer::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The hidden buff gets a sprite as well, so an empty sprite on its icon comes from the
        // hidden flag and not from a lacking asset.
        for (const char* id : {"buff_a", "buff_hidden", "buff_c"})
            h.Content().Put(std::string("Icons/") + id, "sprite");
        // The refs name a child and a component type, and the renderer's two fields are filled
        // from them. The Show parameter must exist for the appearance trigger that Icons looks
        // for.
        Json root = Json::parse(R"({
            "name": "BattleBuffItemRenderer",
            "components": [{"type": "BattleBuffItemRenderer",
                            "fields": {"BuffIcon": {"ref": "Icon#engine::Image"},
                                       "Animator": {"ref": "Anim#engine::Animator"}}}],
            "children": [
                {"name": "Icon", "components": [{"type": "engine::Image"}]},
                {"name": "Anim", "components": [{"type": "engine::Animator", "fields": {"controller": {
                    "parameters": [{"name": "Show", "type": 9}],
                    "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]}}}]}]})");
        h.Content().Put(BattleBuffItemRenderer::Path, Json{{"format", "template/1"}, {"root", root}}.dump());
    }
    void TearDown() override {
        BattleBuffItemRenderer::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }
    // Changes the model unit alone; a test has to invoke BuffedEvent afterwards for the row to
    // follow.
    static std::shared_ptr<BattleBuff> GiveBuff(BattleUnit& unit, const char* id) {
        auto buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, id, 3, nullptr);
        buff->TotalTurns = 3;
        unit.AddBuff(std::make_shared<NewAttackResult>(), buff);
        return buff;
    }
    MonsterManaHpInfosView* MakeRow(const std::shared_ptr<BattleUnitModelViewObject>& unit) {
        engine::Node* root = scene->CreateRoot("Row");
        auto* row = root->AddComponent<MonsterManaHpInfosView>();
        row->BuffContent = engine::NodeRef(root->CreateChild("Buffs"));
        // SetData comes last, once the row has the parent node for its icons.
        row->SetData(unit);
        return row;
    }
    // A plain snapshot of one icon; the defaulted comparison lets whole rows be compared in a
    // single expectation.
    struct Icon {
        bool shown;
        std::string sprite;
        bool showTrigger;
        friend bool operator==(const Icon&, const Icon&) = default;
    };
    static std::vector<Icon> Icons(const MonsterManaHpInfosView& row) {
        std::vector<Icon> icons;
        for (const auto& ref : row.BuffIcons()) {
            BattleBuffItemRenderer* icon = ref.Get();
            // A reference that no longer resolves to a live icon is skipped, so the result can be
            // shorter than BuffIcons().
            if (!icon) continue;
            const auto& triggers = icon->Animator.Get()->TriggerHistory();
            icons.push_back({icon->GetNode()->ActiveSelf(), icon->BuffIcon.Get()->sprite.address,
                             std::find(triggers.begin(), triggers.end(), "Show") != triggers.end()});
        }
        return icons;
    }
};

TEST_F(BuffRowTest, TheRowShowsOneIconPerVisibleBuffOfItsUnitAndEmptiesWhenDisabled) {
    std::shared_ptr<BattleUnit> enemy = EnemyAt(0);
    auto unit = std::make_shared<BattleUnitModelViewObject>(*enemy);
    auto* row = MakeRow(unit);
    GiveBuff(*enemy, "buff_a");
    GiveBuff(*enemy, "buff_hidden");
    // A change for another unit's guid goes first and must add nothing to this row.
    AbstractBattleViewEvent::BuffedEvent.Invoke(EnemyAt(1)->Guid, std::make_shared<BuffChangeData>(EnemyAt(1)));
    AbstractBattleViewEvent::BuffedEvent.Invoke(enemy->Guid, std::make_shared<BuffChangeData>(enemy));
    h.StepFrames(4);  // the icon template and the sprites load
    EXPECT_EQ(unit->BuffList.size(), 2u) << "the change reached the mirror";
    // A hidden buff still takes a slot, but its icon is inactive, with no sprite and no trigger.
    // Positions therefore match the unit's buff list, and buff_c lands at index 2 later.
    EXPECT_EQ(Icons(*row), (std::vector<Icon>{{true, "Icons/buff_a", true}, {false, "", false}}));

    // A later change: the survivor is no longer new, the new buff plays its appearance.
    GiveBuff(*enemy, "buff_c");
    AbstractBattleViewEvent::BuffedEvent.Invoke(enemy->Guid, std::make_shared<BuffChangeData>(enemy));
    h.StepFrames(4);
    std::vector<Icon> icons = Icons(*row);
    // ASSERT stops the test here on a wrong size, which keeps the indexing below within bounds.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[2], (Icon{true, "Icons/buff_c", true}));
    EXPECT_FALSE(icons[1].shown);

    row->GetNode()->SetActive(false);
    // One frame passes before the checks so that node removal deferred within the frame has taken
    // effect.
    h.StepFrames(1);
    EXPECT_TRUE(row->BuffIcons().empty());
    EXPECT_EQ(row->BuffContent.Get()->ChildCount(), 0u);
}

}  // namespace

}  // namespace monster_bars_test
