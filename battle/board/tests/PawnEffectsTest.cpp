// The effects that go with the pawns: the column trails that rise with the soldiers, the skill-name labels
// kept within the board, and the special pawn entries of the pawn rules pop-up, over the installed fixture
// battle with the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnEffectTypes.h"
#include "battle/board/PawnSkillName.h"
#include "battle/board/PawnTrailEffect.h"
#include "battle/board/PawnView.h"
#include "battle/board/PawnRulesItem.h"
#include "battle/board/TrailInfo.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

std::shared_ptr<PawnEliminateInfo> Eliminated(int32_t x, int32_t y, ElementEnum colour,
                                              const GdsSkill* skill = nullptr) {
    auto pawn = std::make_shared<PawnElement>(GdsEnumPawnType::Normal, colour, GdsEnumPawnStatus::Normal);
    // Eliminated directly: no chain of special pawns and no blast of its own.
    std::optional<std::vector<PawnTriggerCause>> triggers;
    std::optional<std::vector<Coordinate>> affects;
    return std::make_shared<PawnEliminateInfo>(x, y, std::move(pawn), std::move(triggers), std::move(affects), skill);
}

// ---- Trails.

// The battle scene's trail effect with a trail template of one picture, a pawn distance of 0.5 and a trail
// picture 0.8 long. The soldiers start at speed 2 and accelerate by 10 to a top speed of 12 (the column, count
// and combo terms are 0 unless a test sets them), 0.3 s after their batch.
class TrailTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        UseSoldierPace();
        gate = AddGateView();
        gate->PawnDistanceField = 0.5f;
        gate->SoldierMoveUpMaxYField = 7;

        engine::Node* board = scene->CreateRoot("Board");
        root = board->CreateChild("Trails");
        prototype = scene->CreateRoot("TrailTemplate");
        prototype->CreateChild("Picture")->AddComponent<engine::SpriteRenderer>();
        prototype->SetActive(false);
        effect = scene->CreateRoot("TrailEffect")->AddComponent<PawnTrailEffect>();
        effect->Template = prototype;
        effect->Root = root;
        effect->Rate = 0.8f;
        for (float shade : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) effect->Colors.push_back({shade, 0.5f, 1 - shade, 1});
        h.Step();
    }

    // The trails under the root.
    std::vector<engine::Node*> Trails() const {
        std::vector<engine::Node*> shown;
        for (engine::Node* child : root->Children())
            if (child->ActiveSelf()) shown.push_back(child);
        return shown;
    }
    // One frame of the only trail: its x, its upper end, its scale and its picture's colour.
    struct Look {
        double time = 0;
        float x = 0;
        float top = 0;
        float scale = 0;
        engine::Color colour;
    };
    Look LookOf(const engine::Node& trail, double time) const {
        const float scale = trail.Rect().localScale.y;
        const engine::Vector3 position = trail.Rect().LocalPosition();
        return {time, position.x, position.y + scale * effect->Rate / 2, scale,
                trail.GetComponentInChildren<engine::SpriteRenderer>(true)->color};
    }
    // Steps frames until the trail has gone back to the pool (at most seconds), a look per frame it showed;
    // time counts from the first frame stepped.
    std::vector<Look> Follow(double seconds) {
        std::vector<Look> looks;
        for (double time = 0; time < seconds; time += testsupport::EngineHarness::kFrame) {
            h.Step();
            const std::vector<engine::Node*> trails = Trails();
            EXPECT_LE(trails.size(), 1u) << "at " << time;
            if (!trails.empty())
                looks.push_back(LookOf(*trails.front(), time + testsupport::EngineHarness::kFrame));
            else if (!looks.empty())
                break;
        }
        return looks;
    }

    GateView* gate = nullptr;
    engine::Node* root = nullptr;
    engine::Node* prototype = nullptr;
    PawnTrailEffect* effect = nullptr;
};

TEST_F(TrailTest, ThreePawnsOfAColumnGiveOneTrailOfScaleThreeFromRowTwoThatGrowsByOnePerRowUpToFive) {
    // Rows 2 to 4 of column 2 in one batch without a target: row 2 is at height 0, row 4 at -1, row 0 at 1.
    AbstractBattleViewEvent::ProcessPawnEliminateEvent(
        {Eliminated(2, 3, ElementEnum::Red), Eliminated(2, 2, ElementEnum::Red), Eliminated(2, 4, ElementEnum::Red)},
        1);
    h.StepSeconds(0.28);
    EXPECT_TRUE(Trails().empty()) << "the trail waits for the soldiers' flight";

    const std::vector<Look> looks = Follow(3);
    ASSERT_GT(looks.size(), 10u);
    EXPECT_TRUE(Trails().empty());
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 1u) << "back in the pool at the end";
    const Look& first = looks.front();
    EXPECT_NEAR(first.scale, 3, 1e-4);
    EXPECT_NEAR(first.top, 0, 1e-4) << "its upper end starts at row 2";
    EXPECT_EQ(first.colour, effect->Colors[2]) << "Red";

    const float bottom = -1;
    float highestScale = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        const Look& look = looks[i];
        SCOPED_TRACE(testing::Message() << "frame " << i << " top " << look.top);
        if (i > 0) {
            EXPECT_GE(look.top, looks[i - 1].top);
        }
        EXPECT_NEAR(look.x, -0.5f, 1e-5) << "column 2";
        EXPECT_LE(look.scale, PawnTrailEffect::MaxScale);
        EXPECT_NEAR(look.scale, std::min((look.top - bottom) / 0.5f + 1, 5.0f), 1e-4) << "one per pawn distance";
        highestScale = std::max(highestScale, look.scale);
        // No target: opaque until the head passes the top row, then fading out.
        if (look.top < 1 - 1e-3) {
            EXPECT_EQ(look.colour.a, 1);
        } else if (look.top > 1.3f) {
            EXPECT_LT(look.colour.a, 1);
        }
    }
    EXPECT_EQ(highestScale, 5);
    EXPECT_NEAR(looks.back().top, 7, 0.3f) << "it rises to the soldiers' top height";
    EXPECT_LT(looks.back().colour.a, 0.1f);
}

TEST_F(TrailTest, ATrailWithATargetStopsThereStaysWhileTheTopSpeedCoversItsRowsAndFadesInATenth) {
    BattlePaceSetting& pace = *setting.BattlePaceSetting;
    pace.TroopColumnAcc = 0.5f;
    pace.TroopComboAcc = 1;
    pace.TroopNumberAcc = 2;
    // Rows 1 to 4 of column 5 (heights 0.5 to -1), 4 pawns in the batch, combo 2: acceleration
    // 10 + 2 x 3 + 1 x 1 + 0.5 x 2 = 18, top speed 12 + 1 x 2 = 14.
    const TrailInfo info{ElementEnum::Blue, 5, 1, 4, 0.2f, true, 1.5f};
    AbstractBattleViewEvent::PawnsTrailEvent.Invoke(info, 4, 2);
    h.StepSeconds(0.48);
    EXPECT_TRUE(Trails().empty()) << "batch delay and the soldiers' 0.3 s";
    const double rise = PawnView::GetMoveTime(2, 1, 18, 14);
    const double stay = 1.5 / 14;

    const std::vector<Look> looks = Follow(3);
    ASSERT_GT(looks.size(), 5u);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 1u);
    EXPECT_NEAR(looks.front().scale, 4, 1e-4);
    EXPECT_NEAR(looks.front().top, 0.5f, 1e-4);
    EXPECT_NEAR(looks.front().x, 1, 1e-5) << "column 5";
    EXPECT_EQ(looks.front().colour, effect->Colors[3]) << "Blue";
    // Seconds since the trail was placed; its rise starts with the next frame.
    const double frame = testsupport::EngineHarness::kFrame;
    for (const Look& look : looks) {
        const double since = look.time - looks.front().time;
        SCOPED_TRACE(testing::Message() << "at " << since);
        EXPECT_LE(look.top, 1.5f + 1e-4) << "never past its target";
        EXPECT_LE(look.scale, PawnTrailEffect::MaxScale);
        if (since > rise + 2 * frame) {
            EXPECT_NEAR(look.top, 1.5f, 1e-4) << "held at the target";
            EXPECT_NEAR(look.scale, 5, 1e-4) << "with the scale of the rise's end";
        }
        if (since < rise + stay - frame) {
            EXPECT_EQ(look.colour.a, 1) << "no fade before the stay ends";
        }
    }
    EXPECT_NEAR(looks.back().time - looks.front().time, rise + stay + PawnTrailEffect::TargetFadeDuration, 1.5 * frame);
    EXPECT_LT(looks.back().colour.a, 0.5f);
}

TEST_F(TrailTest, ADisabledEffectDrawsNoTrailAndDrawsAgainOnceEnabled) {
    const TrailInfo info{ElementEnum::Green, 3, 1, 1, 0, false, 7};
    effect->GetNode()->SetActive(false);
    AbstractBattleViewEvent::PawnsTrailEvent.Invoke(info, 1, 1);
    h.StepSeconds(2);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 0u) << "no trail taken";

    effect->GetNode()->SetActive(true);
    AbstractBattleViewEvent::PawnsTrailEvent.Invoke(info, 1, 1);
    h.StepSeconds(0.35);
    ASSERT_EQ(Trails().size(), 1u);
    EXPECT_EQ(Trails().front()->GetComponentInChildren<engine::SpriteRenderer>(true)->color, effect->Colors[4]);
}

// ---- Skill names.

// A skill-name label taken from the pool: its icon 0.5 left of the label, its text 0.2 right of it in a font
// of size 1 (half a unit a character), beside a gate view at world x 1, so the board reaches from -2.3 to 4.3.
class SkillNameTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        RegisterPawnEffectTypes();
        AddGateView()->GetNode()->Rect().SetPosition({1, 4, 0});
        prototype = scene->CreateRoot("SkillNameTemplate");
        auto* label = prototype->AddComponent<PawnSkillName>();
        engine::Node* icon = prototype->CreateChild("Icon");
        icon->Rect().SetLocalPosition({-0.5f, 0, 0});
        label->Icon = icon->AddComponent<engine::SpriteRenderer>();
        engine::Node* text = prototype->CreateChild("Text");
        text->Rect().SetLocalPosition({0.2f, 0, 0});
        label->Text = text->AddComponent<engine::TextMesh>();
        label->Text->fontSize = 1;
        prototype->SetActive(false);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Icons/skill_fire", "sprite");
        skill.DisplayName = "skill_fire";
        skill.Icon = "Icons/skill_fire";
    }
    void TearDown() override {
        I18N::ResetStaticFields();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }
    // A label on the cell's world position, as the presentation places it.
    PawnSkillName* Take(engine::Vector3 position) {
        engine::Node* node = h.Engine().Pool().Take(*prototype);
        node->Rect().SetPosition(position);
        return node->GetComponent<PawnSkillName>();
    }

    engine::Node* prototype = nullptr;
    GdsSkill skill;
};

TEST_F(SkillNameTest, ANameIsKeptWithinTheBoardByOneCorrectionOnly) {
    struct Case {
        const char* name;
        float x;
        const char* text;  // half a unit a character: 1.7 x width is 0.85 a character
        float expectedX;
    };
    const Case cases[] = {
        // left end -2.0 - 0.5 - 0.25 = -2.75, 0.45 past the edge
        {"an icon past the left edge moves right until its edge meets it", -2.0f, "Ab", -1.55f},
        // its right end (-2.0 + 0.2 + 8.5) passes the right edge too, but only the left correction applies
        {"a long name at the left edge moves right only", -2.0f, "Abcdefghij", -1.55f},
        // right end 2.0 + 0.2 + 3.4 = 5.6, 1.3 past the edge
        {"a name past the right edge moves left", 2.0f, "Abcd", 0.7f},
        {"an icon exactly on the left edge stays", -1.55f, "Ab", -1.55f},
        {"a label within the board stays", 0.0f, "Abcd", 0.0f},
    };
    for (const Case& k : cases) {
        I18N::Dictionary()["skill_fire"] = k.text;
        PawnSkillName* label = Take({k.x, -1.5f, 0.25f});
        label->Init(*Eliminated(1, 3, ElementEnum::Red, &skill));
        const engine::Vector3 position = label->GetNode()->Rect().Position();
        EXPECT_NEAR(position.x, k.expectedX, 1e-4) << k.name;
        EXPECT_EQ(position.y, -1.5f) << k.name;
        EXPECT_EQ(position.z, 0.25f) << k.name;
        EXPECT_EQ(label->Text->text, k.text) << k.name;
        h.Engine().Pool().Return(label->GetNode());
    }
}

TEST_F(SkillNameTest, TheNameTakesItsPawnsColourAndTheIconArrivesLater) {
    struct Case {
        ElementEnum colour;
        const char* html;
    };
    const Case cases[] = {{ElementEnum::Yellow, "#ffdf4aff"}, {ElementEnum::Purple, "#c957ffff"},
                          {ElementEnum::Red, "#ff3044ff"},    {ElementEnum::Blue, "#28acffff"},
                          {ElementEnum::Green, "#7cff3bff"},  {ElementEnum::None, "#ffffffff"}};
    I18N::Dictionary()["skill_fire"] = "Fire";
    for (const Case& k : cases) {
        PawnSkillName* label = Take({0, 0, 0});
        label->Icon->sprite = {};
        label->Init(*Eliminated(3, 2, k.colour, &skill));
        EXPECT_EQ(label->Text->color, ColorUtil::ParseHexToColor(k.html)) << k.html;
        EXPECT_EQ(label->color, label->Text->color) << k.html;
        if (&k == cases) {
            EXPECT_TRUE(label->Icon->sprite.address.empty()) << "its first load completes on a later frame";
        }
        h.StepFrames(2);
        EXPECT_EQ(label->Icon->sprite.address, "Icons/skill_fire") << k.html;
        h.Engine().Pool().Return(label->GetNode());
    }
}

TEST_F(SkillNameTest, TheTextFollowsTheFadingIconDownToZeroNeverToReturnAndTheLabelGoesBackToThePool) {
    I18N::Dictionary()["skill_fire"] = "Fire";
    PawnSkillName* label = Take({0, 0, 0});
    label->Init(*Eliminated(3, 2, ElementEnum::Blue, &skill));
    engine::SpriteRenderer& icon = *label->Icon;
    const engine::Color blue = ColorUtil::ParseHexToColor("#28acffff");

    label->OnFadeOutEvent("");
    h.Step();
    EXPECT_EQ(label->Text->color, blue) << "visible until the icon fades";
    struct Step {
        float iconAlpha;
        float textAlpha;
    };
    for (const Step& step : {Step{0.6f, 0.6f}, Step{0.2f, 0.2f}, Step{0, 0}, Step{1, 0}}) {
        icon.color.a = step.iconAlpha;
        h.Step();
        EXPECT_EQ(label->Text->color.a, step.textAlpha) << "icon at " << step.iconAlpha;
        EXPECT_EQ(label->Text->color.r, blue.r);
    }

    label->OnPlayEnd("");
    EXPECT_FALSE(label->GetNode()->ActiveSelf());
    EXPECT_EQ(h.Engine().Pool().PooledCount(*prototype), 1u);
}

TEST_F(SkillNameTest, AnIconArrivingAfterItsLabelIsGoneIsDropped) {
    I18N::Dictionary()["skill_fire"] = "Fire";
    PawnSkillName* gone = Take({0, 0, 0});
    gone->Init(*Eliminated(3, 2, ElementEnum::Blue, &skill));
    engine::NodeRef goneNode(gone->GetNode());
    h.Engine().Destroy(gone->GetNode());
    PawnSkillName* kept = Take({0, 0, 0});
    kept->Init(*Eliminated(3, 2, ElementEnum::Blue, &skill));
    h.StepFrames(3);
    EXPECT_EQ(goneNode.Get(), nullptr);
    EXPECT_EQ(kept->Icon->sprite.address, "Icons/skill_fire");
}

// ---- The special pawn entry.

class SpecialPawnItemTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        Add("PawnParameter", battletest::Json{{"id", "pawn_bomb_red"},
                                              {"name", "pawn_bomb_red"},
                                              {"pawn_color", 3},
                                              {"pawn_type", 1},
                                              {"idle_template", "i"},
                                              {"delete_template", "d"},
                                              {"pawn_extra_effect", ""},
                                              {"icon", "Icons/pawn_bomb_red"},
                                              {"description", "pawn_bomb_desc"}});
        PresentationFixture::SetUp();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Icons/pawn_bomb_red", "sprite");
        I18N::Dictionary()["pawn_bomb_desc"] = "Blasts its neighbours";
        engine::Node* node = scene->CreateRoot("Entry");
        item = node->AddComponent<SpecialPawnItem>();
        item->PawnIcon = node->CreateChild("Icon")->AddComponent<engine::Image>();
        item->PawnDesc = node->CreateChild("Desc")->AddComponent<engine::Text>();
    }
    void TearDown() override {
        I18N::ResetStaticFields();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }
    SpecialPawnItem* item = nullptr;
};

TEST_F(SpecialPawnItemTest, TheEntryShowsItsRecordsIconAndTextAndAnUnknownIdRaisesTheNotFoundError) {
    item->SetData("pawn_bomb_red");
    EXPECT_EQ(item->PawnDesc->text, "Blasts its neighbours");
    h.StepFrames(2);
    EXPECT_EQ(item->PawnIcon->sprite.address, "Icons/pawn_bomb_red");

    try {
        item->SetData("pawn_missing");
        ADD_FAILURE() << "no error";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "not found data with Id:pawn_missing");
    }
    EXPECT_EQ(item->PawnDesc->text, "Blasts its neighbours") << "left as it was";
}

}  // namespace
