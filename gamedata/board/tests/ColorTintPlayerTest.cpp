/*
 * Plays colour changes on a component in a scene and checks the fill colour and intensity after a
 * counted number of frames. The fixture loads the colour tables from JSON; a test then fetches a
 * change by id, plays it, steps frames and compares the fill. One stepped frame plays one unit of
 * Duration, so a step of 6 is half done after 3 frames.
 */
#include <gtest/gtest.h>

#include "gamedata/board/ColorTintPlayer.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// A colour without alpha digits is opaque, while the 80 of blue is 128/255. The checks expect
// intensity 1 where change_intensity is true and 0 where it is false.
const Json kColors = Json::parse(R"({
    "red": {"id": "red", "name": "red", "color": "#FF0000", "change_intensity": true},
    "blue": {"id": "blue", "name": "blue", "color": "#0000FF80", "change_intensity": false},
    "green": {"id": "green", "name": "green", "color": "#00FF00", "change_intensity": true},
    "white": {"id": "white", "name": "white", "color": "#FFFFFF", "change_intensity": false},
    "black": {"id": "black", "name": "black", "color": "#000000", "change_intensity": true}
})");

// The step of "broken" names gold, which the colour table lacks. The change still loads, and the
// error comes only when it is played.
const Json kChanges = Json::parse(R"({
    "flash": {"id": "flash", "name": "flash", "colors": [{"ColorA": "red", "ColorB": "blue", "Duration": 6},
                                                         {"ColorA": "blue", "ColorB": "green", "Duration": 12}]},
    "fade": {"id": "fade", "name": "fade", "colors": [{"ColorA": "white", "ColorB": "black", "Duration": 6}]},
    "none": {"id": "none", "name": "none", "colors": []},
    "broken": {"id": "broken", "name": "broken", "colors": [{"ColorA": "red", "ColorB": "gold", "Duration": 6}]}
})");

// The colour tables loaded from JSON rows, and a tint player on a unit's view.
struct ColorTintPlayerTest : ::testing::Test {
    // Members are destroyed in reverse order, so the fetchers outlive the loader made from them.
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
    testsupport::EngineHarness h;
    ColorTintPlayer* player = h.Engine().CreateScene("Battle")->CreateRoot("Unit")->AddComponent<ColorTintPlayer>();

    ColorTintPlayerTest() {
        fetchers.SetJson("Color", kColors.dump());
        fetchers.SetJson("ColorChange", kChanges.dump());
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Json);
    }
    const GdsColorChange& Change(const char* id) { return *GdsManager::IdColorChangeDictionary->Item(id); }
    void ExpectFill(engine::Color color, float intensity, const char* when) {
        EXPECT_NEAR(player->FillColor.r, color.r, 1e-4) << when;
        EXPECT_NEAR(player->FillColor.g, color.g, 1e-4) << when;
        EXPECT_NEAR(player->FillColor.b, color.b, 1e-4) << when;
        EXPECT_NEAR(player->FillColor.a, color.a, 1e-4) << when;
        EXPECT_NEAR(player->FillIntensity, intensity, 1e-4) << when;
    }
};

TEST_F(ColorTintPlayerTest, StepsPlayEndToEndAndReachTheFinalColourAtTheTotalDuration) {
    player->Play(Change("flash"));
    h.StepFrames(3);
    // Half way from red to blue: red falls from 1 to 0.5, blue rises to 0.5, alpha is the mean of
    // 1 and 128/255, and intensity is between 1 and 0.
    ExpectFill({0.5f, 0, 0.5f, (1 + 128 / 255.0f) / 2}, 0.5f, "half way through the first step");
    h.StepFrames(3);
    ExpectFill({0, 0, 1, 128 / 255.0f}, 0, "end of the first step");
    h.StepFrames(6);
    // Twelve frames in all: 6 for the first step and 6 of the second step's 12.
    ExpectFill({0, 0.5f, 0.5f, (1 + 128 / 255.0f) / 2}, 0.5f, "half way through the second step");
    h.StepFrames(6);
    ExpectFill({0, 1, 0, 1}, 1, "0.3 s");
    h.StepFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    ExpectFill({0, 1, 0, 1}, 1, "after the end");
}

TEST_F(ColorTintPlayerTest, ANewTintStopsTheOneThatPlays) {
    player->Play(Change("flash"));
    h.StepFrames(6);
    player->Play(Change("fade"));
    h.StepFrames(3);
    ExpectFill({0.5f, 0.5f, 0.5f, 1}, 0.5f, "half way through the new tint");
    h.StepFrames(12);
    // 21 frames have passed since "flash" began, more than its 18, so had it kept running it would
    // have left the fill green.
    ExpectFill({0, 0, 0, 1}, 1, "0.35 s: the new tint's end, never the old one's");

    player->Play(Change("none"));
    EXPECT_FALSE(player->IsPlaying()) << "a tint with no steps plays nothing";
    h.StepFrames(3);
    ExpectFill({0, 0, 0, 1}, 1, "unchanged");
}

TEST_F(ColorTintPlayerTest, AMissingColourFailsWithTheTableErrorAndTheTintGoesOn) {
    player->Play(Change("fade"));
    h.StepFrames(3);
    try {
        // The colours must be looked up before the running tint is stopped; otherwise the failed
        // call would end "fade" and the checks below would not hold.
        player->Play(Change("broken"));
        FAIL() << "a missing colour must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:gold");
    }
    EXPECT_TRUE(player->IsPlaying());
    // With the 3 frames before the failed call this makes 6, the full length of "fade".
    h.StepFrames(3);
    ExpectFill({0, 0, 0, 1}, 1, "the first tint's end");
}

}  // namespace
