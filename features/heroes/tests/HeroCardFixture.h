#pragma once
// Hero cards bound in a recycling grid under a canvas, on a card template built in code with every part,
// over design rows and a signed-in player made in the test. A recorder hears the cards' static and instance
// events, the button sound and the notice tip, so a test taps a card by path and asserts the exact sequence.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/heroes/cards/HeroCardView.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"

class HeroCardFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    static constexpr int kSteps = 4;
    static constexpr int kStars = 6;
    static constexpr int kQualityFrames = 6;

    void SetUp() override;
    void TearDown() override;

    // Adds a hero design of a star, hero type, element and realm (before LoadData).
    void Design(const std::string& id, int32_t star, const std::string& heroType, int32_t element = 2,
                int32_t realm = 2, const std::string& avatar = "Avatars/hero");
    // Loads the design rows; the common heroes are added by SetUp.
    void LoadData();
    // Signs the player in with the heroes (instance id -> record fields) and the rest of the player object.
    void SignIn(const Json& heroes, Json player = Json::object());

    // Binds the grid's cells to the ids (reusing the cells it has) and steps until the art has loaded.
    void Bind(std::vector<std::string> ids, HeroCardType type,
              std::shared_ptr<const std::vector<std::string>> selection = nullptr);
    // The card bound to the id; fails the test when there is none.
    HeroCardView* Card(const std::string& id);
    static std::string CardPath(const std::string& id) { return "Canvas/Grid/Content/HeroCardStandard" + id; }
    // Taps the shown card of the id (or its part at the path below it) where it stands on the screen, then
    // steps a frame. Recycled cells keep the name of their last hero, so a shown card is found by its binding
    // rather than by its node's path.
    void TapCard(const std::string& id, const std::string& part = {});
    // The recorded events since the last call.
    std::vector<std::string> Take();
    // The indexes of the shown nodes.
    static std::vector<int> Shown(const std::vector<engine::NodeRef>& nodes);

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    engine::LoopGridView* grid = nullptr;
    engine::Node* cardTemplate = nullptr;
    std::vector<std::string> events;

private:
    void BuildGrid();

    std::vector<std::string> ids_;
    HeroCardType type_ = HeroCardType::NoType;
    std::shared_ptr<const std::vector<std::string>> selection_;
    std::vector<Event<HeroCardView*>::Subscription> clickSubscriptions_;
    std::vector<Event<const std::string&>::Subscription> idSubscriptions_;
    Event<const std::string&, bool>::Subscription tipSubscription_;
    std::function<void()> previousSound_;
};
