/*
 * Drives the combo banner through its static SetData and Hide, and reads the outcome back from the
 * node tree: names of the spawned pieces, the multiplier's x, the count's scale and both alphas.
 * The fixture loads battle settings with a low combo maximum, swaps the sound, piece lookup and
 * spawn hooks for in-memory ones, and only then activates the banner. The tests alternate calls
 * with stepped time, because the texts change inside SetData while the slide, the pop and the fade
 * take time. Static state and hooks outlive a case, so each TearDown resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/units/Attacker.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "foundation/ui/ImageText.h"
#include "gamedata/settings/BattleSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/TableFetchers.h"

namespace {

// The banner with its two numbers, each an image text on a canvas group. Digits are the pieces "C0".."C9"
// of the count and "A0".."A9" of the multiplier; "Hit", "X" and "Dot" are the rest of the texts.
class ComboBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BattleSetting settings;
        testsupport::SetBasicBattleSettings(settings);
        // Low enough to be reached: combos 2 to 4 give 1.1 to 1.3, below the maximum, while combo
        // 12 runs into it.
        settings.ComboMax = 2;
        fetchers.SetRecords("Setting", {{"1", testsupport::SettingRecordWithBattleSetting(settings)}});
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Binary);
        ASSERT_TRUE(loader->Completed());

        StartupHooks::SoundManagerPlayComboSound = [this](int32_t combo) { sounds.push_back(combo); };
        // Returns the piece's own name as its path. The spawn hook names the node after that path,
        // so Pieces can compare node names with the expected text; an unknown piece yields
        // nullopt.
        ImageText::GetInfoFromStringMethod = [](std::string_view piece, int32_t) -> std::optional<std::string> {
            const bool digit =
                piece.size() == 2 && (piece[0] == 'C' || piece[0] == 'A') && piece[1] >= '0' && piece[1] <= '9';
            if (digit || piece == "Hit" || piece == "X" || piece == "Dot") return std::string(piece);
            return std::nullopt;
        };
        // Calls done before returning, so the pieces already exist when SetData returns and can be
        // checked without stepping a frame.
        ImageText::SpawnMethod = [this](const std::string& path, std::function<void(engine::Node*)> done,
                                        engine::Component*) { done(scene->CreateRoot(path)); };
        // Detaching first takes the piece out of its text's children at once, so a Pieces call
        // right after a text change doesn't depend on when Destroy removes the node.
        ImageText::DespawnMethod = [this](engine::Node* node) {
            node->SetParent(nullptr, true);
            h.Engine().Destroy(node);
        };

        scene = h.Engine().CreateScene("Battle");
        // Built inactive and then shown, as an instantiated template is.
        engine::Node* bannerNode = scene->CreateRoot("ComboAttackEffect");
        bannerNode->SetActive(false);
        banner = bannerNode->AddComponent<ComboAttackNumberEffect>();
        root = bannerNode->CreateChild("Root");
        // The canvas group sits on the text's own node, where Alpha looks for it, and the pieces
        // get a child of their own, so Pieces lists nothing else.
        auto number = [&](const char* name) {
            engine::Node* node = root->CreateChild(name);
            auto* text = node->AddComponent<ImageText>();
            text->RootTransform = node->CreateChild("Pieces");
            node->AddComponent<engine::CanvasGroup>();
            return text;
        };
        combo = number("Combo");
        attack = number("Attack");
        banner->Root = root;
        banner->ComboNumberTextField = combo;
        banner->AttackNumberTextField = attack;
        // The multiplier enters from -200, rests at 0 and leaves to 300, so its x tells which
        // phase it is in.
        banner->AttackNumberTextStartX = -200;
        banner->AttackNumberTextEndX = 300;
        banner->ComboNumberFormatString = "{0}Hit";
        banner->ComboSingleNumberFormatString = "C{0}";
        banner->AttackNumberFormatString = "X{0}";
        banner->AttackSingleNumberFormatString = "A{0}";
        // With one decimal, 1.1 is spelled A1, Dot, A1, while a whole 2 is just A2.
        banner->MaxDecimalDigitNumber = 1;
        banner->DotString = "Dot";
        // Activated only after every field above is assigned, so the component is not enabled with
        // its root or texts unset.
        bannerNode->SetActive(true);
        h.Step();
    }
    // The hooks hold lambdas that capture this fixture, so they must be gone before its members
    // are destroyed.
    void TearDown() override {
        ComboAttackNumberEffect::ResetStaticFields();
        ImageText::ResetStaticFields();
        StartupHooks::Clear();
        Attacker::ResetStaticFields();
        loader.reset();
    }

    static std::vector<std::string> Pieces(const ImageText* text) {
        std::vector<std::string> names;
        for (engine::Node* piece : text->RootTransform.Get()->Children()) names.push_back(piece->Name());
        return names;
    }
    float AttackX() const { return attack->GetNode()->Rect().LocalPosition().x; }
    float ComboScale() const { return combo->GetNode()->Rect().localScale.x; }
    float Alpha(const ImageText* text) const { return text->GetNode()->GetComponent<engine::CanvasGroup>()->alpha; }

    // Declared first and so destroyed last: the raw pointers below refer to nodes and components
    // living in its engine.
    testsupport::EngineHarness h;
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
    engine::Scene* scene = nullptr;
    ComboAttackNumberEffect* banner = nullptr;
    engine::Node* root = nullptr;
    ImageText* combo = nullptr;
    ImageText* attack = nullptr;
    std::vector<int32_t> sounds;
};

// Each combo is given time to settle before the next, so every step starts from a resting banner,
// with the multiplier at 0 and the count at scale 1.
TEST_F(ComboBannerTest, AChainPlaysEverySoundShowsFromTheSecondComboSlidesTheMultiplierInOnceAndPopsTheCountEachTime) {
    ASSERT_FALSE(root->ActiveSelf()) << "hidden once enabled";
    ComboAttackNumberEffect::SetData(1);
    h.StepSeconds(0.5);
    EXPECT_FALSE(root->ActiveSelf()) << "a single elimination shows no banner";
    EXPECT_TRUE(ComboAttackNumberEffect::NeedAppear());

    struct Step {
        int32_t combo;
        std::vector<std::string> count;
        std::vector<std::string> multiplier;
        float xAtOnce;  // the multiplier's x right after the call
    };
    const Step chain[] = {
        {2, {"C2", "Hit"}, {"X", "A1", "Dot", "A1"}, -200},
        {3, {"C3", "Hit"}, {"X", "A1", "Dot", "A2"}, 0},
        {4, {"C4", "Hit"}, {"X", "A1", "Dot", "A3"}, 0},
        // 1 + 1.1 is above the battle's combo maximum of 2: the multiplier is 2, without decimals.
        {12, {"C1", "C2", "Hit"}, {"X", "A2"}, 0},
    };
    for (const Step& step : chain) {
        SCOPED_TRACE(step.combo);
        ComboAttackNumberEffect::SetData(step.combo);
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_FALSE(ComboAttackNumberEffect::NeedAppear());
        EXPECT_EQ(Pieces(combo), step.count);
        EXPECT_EQ(Pieces(attack), step.multiplier);
        // Only combo 2 finds the banner hidden and starts at -200. For 3, 4 and 12 a restarted
        // slide would show here as -200 instead of 0.
        EXPECT_FLOAT_EQ(AttackX(), step.xAtOnce);
        EXPECT_FLOAT_EQ(ComboScale(), 1);
        h.StepFrames(2);
        EXPECT_NEAR(ComboScale(), 1.2f, 0.01f) << "the count pops after a frame";
        h.StepSeconds(0.4);
        EXPECT_FLOAT_EQ(AttackX(), 0);
        EXPECT_GT(ComboScale(), 1.0f) << "and shrinks back over a second";
        // Together with the 0.4 s above this passes the one-second shrink, so the scale is back at
        // exactly 1.
        h.StepSeconds(0.7);
        EXPECT_FLOAT_EQ(ComboScale(), 1);
    }
    // The leading 1 shows that the sound is played even for the combo that leaves the banner
    // hidden.
    EXPECT_EQ(sounds, (std::vector<int32_t>{1, 2, 3, 4, 12}));
}

// The second combo must change the multiplier's text without stopping its slide short or
// restarting it.
TEST_F(ComboBannerTest, AComboDuringTheMultipliersSlideInLeavesItAtItsEnd) {
    struct Case {
        const char* name;
        double gap;  // seconds from combo 2 to combo 3
    };
    for (const Case& c : {Case{"early in the slide", 0.1}, Case{"late in the slide", 0.25}}) {
        SCOPED_TRACE(c.name);
        ComboAttackNumberEffect::SetData(2);
        h.StepSeconds(c.gap);
        ASSERT_LT(AttackX(), 0) << "still sliding";
        ComboAttackNumberEffect::SetData(3);
        h.StepSeconds(0.4);
        EXPECT_FLOAT_EQ(AttackX(), 0);
        EXPECT_EQ(Pieces(attack), (std::vector<std::string>{"X", "A1", "Dot", "A2"}));
        // Without this hide the second case would find the multiplier resting at 0, and the check
        // for a slide in progress would fail.
        ComboAttackNumberEffect::Hide();
        h.StepSeconds(0.5);
    }
}

TEST_F(ComboBannerTest, AfterAHideTheNextChainSlidesInAgainAndIsNotFadedOutByTheHidesTween) {
    ComboAttackNumberEffect::SetData(2);
    h.StepSeconds(0.5);
    ComboAttackNumberEffect::Hide();
    EXPECT_TRUE(ComboAttackNumberEffect::NeedAppear());
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(AttackX(), 300);
    EXPECT_FLOAT_EQ(Alpha(combo), 0);
    EXPECT_FLOAT_EQ(Alpha(attack), 0);

    // A new chain while the banner is fading out: it shows at full alpha and slides in from the start.
    ComboAttackNumberEffect::SetData(3);
    h.StepSeconds(0.5);
    ComboAttackNumberEffect::Hide();
    h.StepSeconds(0.1);
    ComboAttackNumberEffect::SetData(2);
    EXPECT_FLOAT_EQ(AttackX(), -200);
    // The first half of this test shows that a hide finishes within 0.5 s. A fade left running
    // would therefore have reached alpha 0 and x 300 by now.
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(combo), 1);
    EXPECT_FLOAT_EQ(Alpha(attack), 1);
    EXPECT_FLOAT_EQ(AttackX(), 0);
    EXPECT_EQ(Pieces(combo), (std::vector<std::string>{"C2", "Hit"}));
}

}  // namespace
