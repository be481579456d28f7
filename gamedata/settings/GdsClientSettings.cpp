/*
 * Fills four kinds of client settings records from JSON rows. In each constructor the base class
 * takes the row first, then the body copies the named members into typed fields. Single values
 * come through the GdsRow readers, lists and nested records through json_rows. The JSON keys
 * appear only here, while the numbered layouts in the header describe the same fields by position,
 * so a new field needs an entry in both.
 */
#include "gamedata/settings/GdsClientSettings.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Float;
using GdsRow::Int32;

GdsHudSetting::GdsHudSetting(const Json& row) : GdsAbstractBase(row) {
    EventIconSetting = json_rows::ObjectEntries<HudButtonStyle>(row, "event_icon_setting");
    OpAreaList = json_rows::TextEntries(row, "op_area");
}

GdsChannelSetting::GdsChannelSetting(const Json& row) : GdsAbstractBase(row) {
    // The leading :: is needed because the member NoviceEvent hides the type of the same name
    // inside the class.
    NoviceEvent = json_rows::ObjectRecordIfPresent<::NoviceEvent>(row, "novice_event");
    PassSetting = json_rows::ObjectRecordIfPresent<::PassSetting>(row, "basic_pass");
    RarePass = GdsRow::Text(row, "rare_pass");
}

GdsObtainWay::GdsObtainWay(const Json& row) : GdsAbstractBase(row) {
    // Id can be copied here because the base constructor has finished before this body runs.
    ObtainId = Id;
    DisplayName = GdsRow::Text(row, "display_name");
    Description = GdsRow::Text(row, "desc");
    IconPath = GdsRow::Text(row, "icon");
    Order = Int32(row, "order");
    // The record is created even when the row has no "view", so after this constructor the pointer
    // is not null; a default-constructed GdsObtainWay does hold null.
    ViewJump = std::make_shared<::ViewJump>(GdsRow::Value(row, "view"));
}

GdsSoundSetting::GdsSoundSetting(const Json& row) : GdsAbstractBase(row) {
    BgmInitVolume = Float(row, "bgm_init_volume");
    SfxInitVolume = Float(row, "sfx_init_volume");
    BgmInitOpen = GdsRow::Flag(row, "bgm_init_open");
    SfxInitOpen = GdsRow::Flag(row, "sfx_init_open");
    SfxMaximumNumber = Int32(row, "sfx_max_playing_number");
    TheSameSfxPlayInterval = Float(row, "the_same_sfx_play_interval");
    MinDb = Float(row, "min_db");
    MaxDb = Float(row, "max_db");
    SceneFadeInTime = Float(row, "scene_fade_in_time");
    SceneFadeOutTime = Float(row, "scene_fade_out_time");
    CitySceneSplitId = GdsRow::Text(row, "default_city_scene_split");
    MapSceneSplitId = GdsRow::Text(row, "default_map_scene_split");
    QuestSceneSplitId = GdsRow::Text(row, "default_quest_scene_split");
    BattleSceneSplitId = GdsRow::Text(row, "default_battle_scene_split");
    ClearSoundResourceInterval = Float(row, "clear_sound_resource_interval");
    ClearSoundResourceDelayed = Float(row, "clear_sound_resource_delayed");
    WhenBattleNormalSfxVolume = Float(row, "when_battle_change_normal_sfx_volume");
    WhenBattleSceneVolume = Float(row, "when_battle_change_scene_bgm_volume");
    WhenWorkSceneSoundPlayVolume = Float(row, "when_work_change_scene_bgm_volume");
}
