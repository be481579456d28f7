#pragma once
// The reveal screen on a template built in code over a UI on the engine harness, with the design data of a
// few heroes and troops, the flash and glow templates, and recorders of the reveal's callbacks and the hero
// voices.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"

class CollectHeroTroopShowView;
class UserData;

namespace revealtest {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// Designs: heroes "h3" (3 stars, Red, realm 2), "h3b" (3 stars, Blue), "h4" (4 stars, Green, realm 5), "h2"
// (2 stars) and "h2b" (2 stars); the troop "t1" (2 stars, Red, avatar "Avatars/troop").
struct RevealFixture {
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    int closes = 0, skips = 0;
    Texts voices;

    RevealFixture();
    ~RevealFixture();

    // Signs in a player owning the heroes and troops (instance id -> design id) at that level and grow star.
    void SignIn(const std::vector<std::pair<std::string, std::string>>& heroes,
                const std::vector<std::pair<std::string, std::string>>& troops = {}, int32_t level = 1,
                int32_t growStar = 0);
    // The reveal screen when it is open, else null.
    CollectHeroTroopShowView* Reveal();
    bool RevealOpen();
    engine::Node* RevealPart(const std::string& path);
    bool RevealShown(const std::string& path);
    // The node names under a holder of the reveal.
    Texts Children(const std::string& holder);
};

}  // namespace revealtest
