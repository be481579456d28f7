#pragma once
// Settings of the client's presentation: the HUD's event icon styles (table "HudSetting"), the channel
// settings with the pass settings and the new-player login rewards (table "ChannelSetting", row "0"), the ways
// to obtain a hero that the handbook links to (table "ObtainWay") and the sound settings (table
// "SoundSetting", row "1").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/NoviceEvent.h"
#include "gamedata/records/events/PassSetting.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsHudSetting : public GdsAbstractBase {
public:
    GdsHudSetting() = default;
    // "event_icon_setting" (objects) and "op_area" are required.
    explicit GdsHudSetting(const nlohmann::ordered_json& row);

    std::vector<std::shared_ptr<HudButtonStyle>> EventIconSetting;  // 3: in display order
    std::vector<std::string> OpAreaList;                            // 4: operating areas the row applies to
};

class GdsChannelSetting : public GdsAbstractBase {
public:
    GdsChannelSetting() = default;
    // "novice_event" and "basic_pass" are objects; a missing one leaves its record null.
    explicit GdsChannelSetting(const nlohmann::ordered_json& row);

    std::shared_ptr<::NoviceEvent> NoviceEvent;  // 3
    std::shared_ptr<::PassSetting> PassSetting;  // 4
    std::string RarePass;                        // 5: the pass offered for faster battles
};

class GdsObtainWay : public GdsAbstractBase {
public:
    GdsObtainWay() = default;
    // "view" is a [kind, target] array (missing: no jump); TypeName stays empty.
    explicit GdsObtainWay(const nlohmann::ordered_json& row);

    std::string ObtainId;                  // 3: copy of the row id
    std::string DisplayName;               // 4
    std::string TypeName;                  // 5: binary form only
    std::string Description;               // 6
    std::string IconPath;                  // 7
    int32_t Order = 0;                     // 8
    std::shared_ptr<::ViewJump> ViewJump;  // 9: the screen the way's button opens
};

class GdsSoundSetting : public GdsAbstractBase {
public:
    GdsSoundSetting() = default;
    // Absent keys give 0, false or empty; the two switches are on exactly when their integer is 1.
    explicit GdsSoundSetting(const nlohmann::ordered_json& row);

    float BgmInitVolume = 0;                 // 3: stored on the first start
    float SfxInitVolume = 0;                 // 4
    bool BgmInitOpen = false;                // 5: default of the music switch
    bool SfxInitOpen = false;                // 6: default of the sound switch
    int32_t SfxMaximumNumber = 0;            // 7
    float TheSameSfxPlayInterval = 0;        // 8
    float MinDb = 0;                         // 9
    float MaxDb = 0;                         // 10
    float SceneFadeInTime = 0;               // 11
    float SceneFadeOutTime = 0;              // 12
    std::string CitySceneSplitId;            // 13
    std::string MapSceneSplitId;             // 14: map and co-op scenes
    std::string QuestSceneSplitId;           // 15
    std::string BattleSceneSplitId;          // 16: a battle that names no music
    float ClearSoundResourceInterval = 0;    // 17
    float ClearSoundResourceDelayed = 0;     // 18
    float WhenBattleNormalSfxVolume = 0;     // 19
    float WhenBattleSceneVolume = 0;         // 20: music factor while the battle scene is current
    float WhenWorkSceneSoundPlayVolume = 0;  // 21: music volume while a split sound plays
};

template <>
struct RecordLayout<GdsHudSetting> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsHudSetting::EventIconSetting>, Field<4, &GdsHudSetting::OpAreaList>>;
};

template <>
struct RecordLayout<GdsChannelSetting> {
    using R = GdsChannelSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::NoviceEvent>, Field<4, &R::PassSetting>, Field<5, &R::RarePass>>;
};

template <>
struct RecordLayout<GdsObtainWay> {
    using R = GdsObtainWay;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::ObtainId>, Field<4, &R::DisplayName>, Field<5, &R::TypeName>, Field<6, &R::Description>,
                  Field<7, &R::IconPath>, Field<8, &R::Order>, Field<9, &R::ViewJump>>;
};

template <>
struct RecordLayout<GdsSoundSetting> {
    using R = GdsSoundSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::BgmInitVolume>, Field<4, &R::SfxInitVolume>, Field<5, &R::BgmInitOpen>,
                  Field<6, &R::SfxInitOpen>, Field<7, &R::SfxMaximumNumber>, Field<8, &R::TheSameSfxPlayInterval>,
                  Field<9, &R::MinDb>, Field<10, &R::MaxDb>, Field<11, &R::SceneFadeInTime>,
                  Field<12, &R::SceneFadeOutTime>, Field<13, &R::CitySceneSplitId>, Field<14, &R::MapSceneSplitId>,
                  Field<15, &R::QuestSceneSplitId>, Field<16, &R::BattleSceneSplitId>,
                  Field<17, &R::ClearSoundResourceInterval>, Field<18, &R::ClearSoundResourceDelayed>,
                  Field<19, &R::WhenBattleNormalSfxVolume>, Field<20, &R::WhenBattleSceneVolume>,
                  Field<21, &R::WhenWorkSceneSoundPlayVolume>>;
};
