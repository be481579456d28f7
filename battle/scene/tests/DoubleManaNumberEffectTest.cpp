/*
 * Checks how column requests made within a few frames become floating labels. Show marks a column
 * and starts a burst; when the burst ends, neighbouring columns are merged into runs, and a run
 * gets one label at its centre unless a column it needs is still taken. Labels come from a pool,
 * and their columns are freed when their sequence ends or is killed. The tests request columns,
 * call Gather to let the burst and the template load finish, then compare the visible labels and
 * the taken columns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/DoubleManaNumberEffect.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Both placeholders take the language number, so language 10 gives Lang10/DoubleMana10, the key
// under which SetUp stores that template.
constexpr const char* kFormat = "BattleCommon/Prefabs/DoubleMana/Lang{0}/DoubleMana{1}";

// Equality compares x exactly, which works because Shown rounds positions to hundredths first.
struct Label {
    std::string name;
    float x;
    friend bool operator==(const Label&, const Label&) = default;
};

// Lets the test framework print a mismatch as name@x rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const Label& l) { return os << l.name << "@" << l.x; }

class DoubleManaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The gathered columns are process-wide; start each case with none.
        DoubleManaNumberEffect::ToShowX.fill(false);
        // Only languages 10 and 22 get a template, each with a root named after its number, so a
        // label's name tells which template was loaded. Other languages have to fall back.
        for (int language : {10, 22}) {
            const std::string name = "Label" + std::to_string(language);
            h.Content().Put("BattleCommon/Prefabs/DoubleMana/Lang" + std::to_string(language) + "/DoubleMana" +
                                std::to_string(language),
                            R"({"format": "template/1", "root": {"name": ")" + name +
                                R"(", "components": [{"type": "engine::CanvasGroup"}]}})");
        }
        h.Engine().GetSettings().SetInt("SystemLanguage", 10);
        scene = h.Engine().CreateScene("Battle");
        engine::Node* camera = scene->CreateRoot("BattleCamera");
        // Set back along z, so that the labels' world points at z = 0 are not at the camera's own
        // position.
        camera->Rect().SetLocalPosition({0, 0, -10});
        auto* battleCamera = camera->AddComponent<engine::Camera>();
        engine::Node* canvas = scene->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        labels = canvas->CreateChild("Labels");
        engine::Node* node = scene->CreateRoot("DoubleManaEffect");
        effect = node->AddComponent<DoubleManaNumberEffect>();
        effect->doubleManaTransform = labels;
        effect->doubleManaFormatString = kFormat;
        h.Step();
        // Column c stands at world x = c; positions are read back in world units.
        unit = PlinthUtils::Utility::World2Ui(*battleCamera, nullptr, {1, 0, 0}, *labels).x;
        // Shown divides by this, so a zero would make its positions meaningless.
        ASSERT_GT(unit, 0);
    }
    void TearDown() override {
        ViewHelper::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // The column and the world position are separate arguments, so a test can place a column's
    // label away from its usual x, as with column 2 at x = 4.
    static void Request(int32_t x, float worldX) { DoubleManaNumberEffect::Show(x, {worldX, 0, 0}); }
    // The burst's three end-of-frame waits, then the label template's load.
    void Gather() { h.StepFrames(DoubleManaNumberEffect::BurstFrames + 2); }
    // Converts UI positions back to world units and rounds them to two decimals, which absorbs
    // projection error. Labels are listed in child order, so expected lists must follow the order
    // in which they were added.
    std::vector<Label> Shown() const {
        std::vector<Label> shown;
        for (engine::Node* child : labels->Children())
            if (child->ActiveSelf())
                shown.push_back({child->Name(), std::round(child->Rect().LocalPosition().x / unit * 100) / 100});
        return shown;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Node* labels = nullptr;
    DoubleManaNumberEffect* effect = nullptr;
    float unit = 0;
};

// A label takes only the middle of its run: one column when the length is odd, two when it is
// even. Columns 0 to 3 are centred at 1.5 and take 1 and 2; columns 1 to 3 are centred at 2 and
// take just 2.
TEST_F(DoubleManaTest, NeighbouringColumnsShareOneLabelAtTheCentreOfTheirRun) {
    struct Case {
        const char* name;
        std::vector<int32_t> columns;
        std::vector<float> at;  // label x in world units, in column order
        std::set<int32_t> keys;
    };
    const Case cases[] = {
        {"two columns", {2, 3}, {2.5f}, {2, 3}},
        {"three columns", {1, 2, 3}, {2}, {2}},
        {"four columns", {0, 1, 2, 3}, {1.5f}, {1, 2}},
        {"the last two columns", {5, 6}, {5.5f}, {5, 6}},
        {"the two edges", {0, 6}, {0, 6}, {0, 6}},
        {"two runs and a single column", {0, 1, 3, 5, 6}, {0.5f, 3, 5.5f}, {0, 1, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t x : c.columns) Request(x, static_cast<float>(x));
        EXPECT_TRUE(effect->IsEnumeratorOn());
        Gather();
        EXPECT_FALSE(effect->IsEnumeratorOn());
        std::vector<Label> expected;
        for (float x : c.at) expected.push_back({"Label10", x});
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(effect->ShownX(), c.keys);
        // Longer than a label's life. The cases share one effect, so a column still taken here
        // would suppress labels of the next case.
        h.StepSeconds(1.0);
        EXPECT_TRUE(Shown().empty()) << "the labels go back to the pool after their 0.8 s";
        EXPECT_TRUE(effect->ShownX().empty());
    }
    // Returned labels leave this parent altogether; they are not merely deactivated under it.
    EXPECT_TRUE(labels->Children().empty());
}

// Within a burst the last position of a column wins, so column 2 moves from x = 2 to x = 4. Once
// its label is on screen, the column is taken until the label ends.
TEST_F(DoubleManaTest, ALaterRequestOfAColumnMovesItsLabelAndACoveredColumnIsNotShownAgain) {
    Request(2, 2);
    h.Step();
    Request(2, 4);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 4}}));

    // Column 2 is still on screen: a label over it, or over a run that needs it, is dropped.
    Request(2, 2);
    Gather();
    // Columns 1 and 2 form a run that needs both, and 2 is taken, so the whole run is dropped and
    // 1 stays free. Column 5 is a run of its own and is shown.
    Request(1, 1);
    Request(2, 2);
    Request(5, 5);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 4}, {"Label10", 5}}));
    EXPECT_EQ(effect->ShownX(), (std::set<int32_t>{2, 5})) << "the dropped run takes no column";

    h.StepSeconds(1.0);
    Request(2, 2);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 2}}));
}

// The language changes between bursts on the same effect, so it must be looked up again for later
// labels. Languages 50 and 6 have no template and get Label10.
TEST_F(DoubleManaTest, TheLabelIsTheOneOfTheClientsLanguageAndEnglishForALanguageWithoutOne) {
    struct Case {
        int32_t language;
        const char* label;
    };
    for (const Case& c : {Case{22, "Label22"}, Case{10, "Label10"}, Case{50, "Label10"}, Case{6, "Label10"}}) {
        SCOPED_TRACE(c.language);
        h.Engine().GetSettings().SetInt("SystemLanguage", c.language);
        Request(3, 3);
        Gather();
        EXPECT_EQ(Shown(), (std::vector<Label>{{c.label, 3}}));
        // Column 3 is used in every case, so its label must be gone before the next request.
        h.StepSeconds(1.0);
    }
}

TEST_F(DoubleManaTest, ABurstCutShortByHidingTheEffectDoesNotBlockTheNextOne) {
    Request(4, 4);
    h.Step();
    effect->GetNode()->SetActive(false);
    // More frames than a burst waits, so the burst would have finished by now had it kept running
    // while hidden.
    h.StepFrames(5);
    effect->GetNode()->SetActive(true);
    EXPECT_FALSE(effect->IsEnumeratorOn());
    Request(1, 1);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 1}})) << "the cut burst's request is not carried over";
}

// Unlike a burst that is cut short, this request arrives when the effect is already hidden, so it
// must neither start a burst nor leave its column marked for the next one.
TEST_F(DoubleManaTest, ARequestWhileTheEffectIsInactiveIsDropped) {
    // A first burst while active, so that the effect is the scene's known instance when it is hidden.
    Request(5, 5);
    Gather();
    h.StepSeconds(1.0);
    ASSERT_TRUE(Shown().empty());
    effect->GetNode()->SetActive(false);
    Request(3, 3);
    EXPECT_FALSE(effect->IsEnumeratorOn());
    h.Step();
    effect->GetNode()->SetActive(true);
    Request(1, 1);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 1}})) << "column 3 is not shown from the inactive request";
    EXPECT_EQ(effect->ShownX(), (std::set<int32_t>{1}));
}

TEST_F(DoubleManaTest, AKilledLabelSequenceReturnsTheLabelAndFreesItsColumns) {
    Request(2, 2);
    Request(3, 3);
    Gather();
    ASSERT_EQ(Shown(), (std::vector<Label>{{"Label10", 2.5f}}));
    engine::Node* label = labels->Children().front();
    // Well inside the label's 0.8 s, so its sequence is still running when it is killed.
    h.StepSeconds(0.2);
    engine::Tweens::KillAll();
    // Checked without stepping a frame: the label is returned and its columns are freed during the
    // kill itself.
    EXPECT_TRUE(labels->Children().empty()) << "the label is back in the pool";
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_TRUE(effect->ShownX().empty());

    Request(2, 2);
    Gather();
    EXPECT_EQ(Shown(), (std::vector<Label>{{"Label10", 2}}));
    // The pool hands back the same node, now at x = 2 instead of 2.5, so a reused label is
    // positioned anew.
    EXPECT_EQ(labels->Children().front(), label) << "the returned label is taken again";
    h.StepSeconds(1.0);
    EXPECT_TRUE(labels->Children().empty());
    EXPECT_TRUE(effect->ShownX().empty());
}

}  // namespace
