/*
 * Tests the HUD, channel, obtain-way and sound settings, first as single records and then through
 * the store. The record tests build from a JSON row, check the members, and pass the record
 * through its binary form to see that nested parts survive. The last test registers whole tables,
 * loads them in JSON mode and reads the records back through GdsManager, whose state is static and
 * therefore filled by the loader first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

// op_area mixes a text and a number on purpose; the record must hold both as text, "1" and "2".
Json HudRow(const std::string& id) {
    return Json{{"id", id},
                {"name", "n"},
                {"event_icon_setting",
                 Json::parse(R"([{"button_type": 2, "default_icon": "Icon", "default_key": "ui_event", "judge": true,
                                  "time_control_icon_list": []}])")},
                {"op_area", Json::parse(R"(["1", 2])")}};
}

// The two login reward lists differ only in their amount, 10 and 20, so the test can tell which
// one it reads.
Json ChannelRow() {
    return Json::parse(R"({"id": "0", "name": "n", "rare_pass": "pass_fast",
        "basic_pass": {"basic_card_list": ["p1", "p2"], "pet_position_card": "pet", "expire_reminder_cd": 86400},
        "novice_event": {"login_rewards": [[[0, 0, ["u", ["p-gem", 10]]]], [[0, 0, ["u", ["p-gem", 20]]]]]}})");
}

// The two switches hold 2 and 1 to separate "equals one" from "not zero". There is no key for the
// quest scene, whose member must then stay empty.
Json SoundRow() {
    return Json::parse(R"({"id": "1", "name": "n", "bgm_init_volume": 0.8, "sfx_init_volume": 0.5,
        "bgm_init_open": 2, "sfx_init_open": 1, "sfx_max_playing_number": 12, "min_db": -80, "max_db": 0,
        "default_city_scene_split": "city", "default_map_scene_split": "map", "default_battle_scene_split": "battle",
        "when_battle_change_scene_bgm_volume": 0.6, "when_work_change_scene_bgm_volume": 0.3})");
}

}  // namespace

TEST(GdsHudSetting, JsonRowBinaryRecordAndRequiredKeys) {
    const GdsHudSetting hud(HudRow("1"));
    EXPECT_EQ(hud.OpAreaList, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(hud.EventIconSetting.size(), 1u);
    EXPECT_EQ(hud.EventIconSetting[0]->DefaultKey, "ui_event");
    // The round trip covers members of the nested icon objects, not just those of the outer
    // record.
    const auto decoded = ThroughBinary(hud);
    EXPECT_EQ(decoded->EventIconSetting[0]->DefaultIconPath, "Icon");
    EXPECT_TRUE(decoded->EventIconSetting[0]->Judge);

    for (const char* key : {"event_icon_setting", "op_area"}) {
        Json row = HudRow("1");
        row.erase(key);
        EXPECT_THROW(GdsHudSetting{row}, KeyNotFoundException) << key;
    }
    Json notObject = HudRow("1");
    // The list itself is valid but its element is text, so the failure comes from reading the
    // element as an object, with a different exception than a missing key.
    notObject["event_icon_setting"] = Json::array({"Icon"});
    EXPECT_THROW(GdsHudSetting{notObject}, InvalidOperationException);
}

TEST(GdsChannelSetting, PassSettingsAndLoginRewards) {
    const GdsChannelSetting channel(ChannelRow());
    EXPECT_EQ(channel.RarePass, "pass_fast");
    ASSERT_NE(channel.PassSetting, nullptr);
    EXPECT_EQ(channel.PassSetting->BasicCardList, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(channel.PassSetting->ExpireReminderCd, 86400);
    ASSERT_NE(channel.NoviceEvent, nullptr);
    ASSERT_EQ(channel.NoviceEvent->LoginReward.size(), 2u);
    EXPECT_EQ(channel.NoviceEvent->LoginReward[1]->Items[0]->Value, 20);
    const auto decoded = ThroughBinary(channel);
    EXPECT_EQ(decoded->PassSetting->PetPositionCard, "pet");
    EXPECT_EQ(decoded->NoviceEvent->LoginReward.size(), 2u);

    // Both sections are optional as a whole and leave a null pointer, so code that uses them must
    // check first.
    const GdsChannelSetting bare(Json::parse(R"({"id": "0", "name": "n"})"));
    EXPECT_EQ(bare.PassSetting, nullptr);
    EXPECT_EQ(bare.NoviceEvent, nullptr);
    Json noRewards = ChannelRow();
    // Once novice_event is present its login_rewards key is required; an empty object is not the
    // same as no section.
    noRewards["novice_event"] = Json::object();
    EXPECT_THROW(GdsChannelSetting{noRewards}, KeyNotFoundException);
}

TEST(GdsObtainWay, IdCopyAndJump) {
    // The view is a pair of jump type name and arguments: "Stage" selects the type, and the stage
    // argument "st_1" becomes the jump value.
    const GdsObtainWay way(Json::parse(R"({"id": "w1", "name": "n", "display_name": "ui_way", "desc": "ui_desc",
        "icon": "Icon", "order": 3, "view": ["Stage", {"stage": "st_1"}]})"));
    EXPECT_EQ(way.ObtainId, "w1");
    EXPECT_EQ(way.TypeName, "");
    ASSERT_NE(way.ViewJump, nullptr);
    EXPECT_EQ(way.ViewJump->JumpType, JumpType::Stage);
    EXPECT_EQ(way.ViewJump->JumpValue, "st_1");
    // The JSON row leaves TypeName empty, so a copy is given one to show that the binary form
    // carries it.
    GdsObtainWay stored = way;
    stored.TypeName = "summon";
    const auto decoded = ThroughBinary(stored);
    EXPECT_EQ(decoded->TypeName, "summon");
    EXPECT_EQ(decoded->ViewJump->JumpType, way.ViewJump->JumpType);
    EXPECT_EQ(decoded->ViewJump->JumpValue, way.ViewJump->JumpValue);
    // Without a view the record still owns a jump object, of type Null, rather than a null
    // pointer.
    EXPECT_EQ(GdsObtainWay(Json::parse(R"({"id": "w2", "name": "n"})")).ViewJump->JumpType, JumpType::Null);
}

TEST(GdsSoundSetting, SwitchesAreOnOnlyForOne) {
    const GdsSoundSetting sound(SoundRow());
    EXPECT_FLOAT_EQ(sound.BgmInitVolume, 0.8f);
    EXPECT_FALSE(sound.BgmInitOpen) << "2 is not on";
    EXPECT_TRUE(sound.SfxInitOpen);
    EXPECT_FLOAT_EQ(sound.MinDb, -80.0f);
    EXPECT_EQ(sound.MapSceneSplitId, "map");
    EXPECT_EQ(sound.QuestSceneSplitId, "");
    const auto decoded = ThroughBinary(sound);
    EXPECT_FLOAT_EQ(decoded->WhenWorkSceneSoundPlayVolume, 0.3f);
    EXPECT_TRUE(decoded->SfxInitOpen);
}

TEST(ClientSettings, StorePropertiesReturnTheLoadedRecords) {
    testsupport::TableFetchers fetchers;
    Json hud = Json::object();
    // Row "2" goes in first and the ordered JSON keeps it first in the dump, so a lookup that took
    // the first row would return the wrong area list.
    hud["2"] = HudRow("2");
    hud["1"] = HudRow("1");
    // Sets row "1" apart from row "2", which keeps the list "1", "2".
    hud["1"]["op_area"] = Json::array({"9"});
    fetchers.SetJson("HudSetting", hud.dump());
    fetchers.SetJson("SoundSetting", Json{{"1", SoundRow()}}.dump());
    fetchers.SetJson("ChannelSetting", Json{{"0", ChannelRow()}}.dump());
    testsupport::GameDataLoader loader(fetchers);
    // The tables must be registered before this call, since the lookups below depend on what it
    // loads.
    loader.Load(testsupport::GameDataMode::Json);

    ASSERT_NE(GdsManager::GdsHudSetting(), nullptr);
    EXPECT_EQ(GdsManager::GdsHudSetting()->OpAreaList, std::vector<std::string>{"9"}) << "row \"1\", not the first";
    EXPECT_TRUE(GdsManager::GdsSoundSetting()->SfxInitOpen);
    EXPECT_EQ(GdsManager::GdsChannelSetting()->RarePass, "pass_fast");
    // Compares pointers, not contents: repeated lookups must return the same record.
    EXPECT_EQ(GdsManager::GdsChannelSetting(), GdsManager::GdsChannelSetting()) << "kept after the first lookup";
}
