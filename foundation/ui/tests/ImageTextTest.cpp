/*
 * Checks how a label turns text into a row of spawned image pieces, with the spawning, despawning
 * and name lookup replaced by the fixture's own functions. SetContent asks for pieces through
 * SpawnMethod, which only queues the callbacks; a test then hands over nodes through Deliver in an
 * order it picks. That makes late and shuffled arrivals repeatable without real loading. Returned
 * pieces are logged by name, and the children of RootTransform show what is on display.
 */
#include "foundation/ui/ImageText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"

namespace {

// Pieces "1", "2", "+" and "12" (words take precedence only when no shorter piece starts there) in
// language 10; "-" only in language 40. Spawns are held until Deliver, so their order can be shuffled.
struct ImageTextFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Damage");
    ImageText* label = nullptr;
    // Each entry holds the asset path asked for and the callback that waits for its node, in the
    // order of the requests.
    std::vector<std::pair<std::string, std::function<void(engine::Node*)>>> pending;
    std::vector<std::string> despawned;
    int spawned = 0;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        label = root->AddComponent<ImageText>();
        label->RootTransform = root->CreateChild("Pieces");
        // Stands in for the name lookup: it returns the asset path of a piece, or nullopt when the
        // piece is unknown in that language.
        ImageText::GetInfoFromStringMethod = [](std::string_view piece,
                                                int32_t language) -> std::optional<std::string> {
            static const std::map<std::string, std::string, std::less<>> pieces = {
                {"1", "Num1"}, {"2", "Num2"}, {"+", "NumPlus"}, {"12", "Num12"}, {"伤", "WordHurt"}};
            if (piece == "-") return language == 40 ? std::optional<std::string>("NumMinus") : std::nullopt;
            auto it = pieces.find(piece);
            return it == pieces.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        ImageText::SpawnMethod = [this](const std::string& path, std::function<void(engine::Node*)> callback,
                                        engine::Component* holder) {
            EXPECT_EQ(holder, label);
            pending.emplace_back(path, std::move(callback));
        };
        // The name is logged before the node is destroyed, and the node is detached first so that
        // it no longer counts among the label's children.
        ImageText::DespawnMethod = [this](engine::Node* node) {
            despawned.push_back(node->Name());
            node->SetParent(nullptr);
            h.Engine().DestroyImmediate(node);
        };
    }
    // The static functions capture this fixture, so they are cleared before it goes and can't be
    // called by a later test.
    void TearDown() override {
        ImageText::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // Delivers the held spawns in the given order (indices into the pending list), then clears the list.
    void Deliver(const std::vector<size_t>& order) {
        // The list is emptied before the callbacks run, so a spawn requested from inside one would
        // land in the fresh list and not disturb the indices in use here.
        auto held = std::exchange(pending, {});
        for (size_t i : order) {
            ++spawned;
            held[i].second(h.Engine().ActiveScene()->CreateRoot(held[i].first));
        }
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Node* n : label->RootTransform->Children()) names.push_back(n->Name());
        return names;
    }
};

TEST_F(ImageTextFixture, PiecesAreMatchedShortestFirstAndStopAtTheFirstUnknownCharacter) {
    // In "+12" the "1" matches before "12" is tried, so Num12 doesn't appear. "1x2" keeps Num1 and
    // drops the known "2" after the unknown "x". "伤" takes several bytes in UTF-8 and must still
    // be matched as one piece.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"+12", {"NumPlus", "Num1", "Num2"}}, {"1x2", {"Num1"}}, {"x12", {}}, {"", {}},
        {"伤1", {"WordHurt", "Num1"}},        {"-1", {}},
    };
    for (const auto& [text, paths] : cases) EXPECT_EQ(ImageText::SplitPieces(text, 10), paths) << text;
    EXPECT_EQ(ImageText::SplitPieces("-1", 40), (std::vector<std::string>{"NumMinus", "Num1"}));
}

TEST_F(ImageTextFixture, PiecesStandInTextOrderWhateverOrderTheyArriveIn) {
    label->SetContent("+12", 10, "");
    ASSERT_EQ(pending.size(), 3u);
    // The nodes arrive as Num2, NumPlus, Num1, so appending them on arrival would give the wrong
    // row.
    Deliver({2, 0, 1});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"NumPlus", "Num1", "Num2"}));
    for (engine::Node* n : label->RootTransform->Children())
        EXPECT_EQ(n->Rect().localScale, (engine::Vector3{1, 1, 1}));

    // The same text and language again spawn and despawn nothing.
    label->SetContent("+12", 10, "");
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(despawned.empty());

    // Another text gives every piece back first; so does another language with the same text.
    label->SetContent("21", 10, "");
    EXPECT_EQ(despawned, (std::vector<std::string>{"NumPlus", "Num1", "Num2"}));
    Deliver({0, 1});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Num2", "Num1"}));
    despawned.clear();
    // Both languages have the same pieces for "21", so this shows that the language alone is
    // enough to rebuild the row.
    label->SetContent("21", 40, "");
    EXPECT_EQ(despawned.size(), 2u);
    Deliver({0, 1});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Num2", "Num1"}));
}

TEST_F(ImageTextFixture, PiecesOfAnEarlierTextThatArriveLateAreGivenBack) {
    // The combo display sets its number twice in a row.
    label->SetContent("1", 10, "");
    // Taking the queued request out keeps its callback alive outside the list, so it can be
    // answered after the second text's piece has arrived.
    auto first = std::exchange(pending, {});
    label->SetContent("2", 10, "");
    Deliver({0});
    // The late node for "1" must go back through DespawnMethod and must not join the row or
    // replace Num2.
    first[0].second(h.Engine().ActiveScene()->CreateRoot(first[0].first));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Num2"}));
    EXPECT_EQ(despawned, (std::vector<std::string>{"Num1"}));
}

TEST_F(ImageTextFixture, TheBuffIconFollowsEveryCall) {
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put("Battle/Sprites/BuffAttack", "sprite");
    label->BuffIcon = root->CreateChild("Buff")->AddComponent<engine::Image>();
    label->SetContent("1", 10, "Battle/Sprites/BuffAttack");
    EXPECT_TRUE(label->BuffIcon->GetNode()->ActiveSelf());
    // The icon's node is active as soon as SetContent returns; its sprite is checked after a few
    // frames, which leave time for loading.
    h.StepFrames(3);
    EXPECT_EQ(label->BuffIcon->sprite.address, "Battle/Sprites/BuffAttack");
    label->SetContent("1", 10, "");  // the text is unchanged, the icon still goes
    EXPECT_FALSE(label->BuffIcon->GetNode()->ActiveSelf());
    // The one request is from the first call, so the second, with the same text and language,
    // asked for no new piece.
    EXPECT_EQ(pending.size(), 1u);
}

}  // namespace
