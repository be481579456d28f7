#pragma once
// Hand-written readers of the global settings record and of the sections it embeds in forms of their own.
//
// GdsSetting: nil is no record; else an array header (its count is not consulted) and 34 values in a fixed
//   order: Id, Name, the A/B group (read and dropped), BattleSetting, MonthHero, Player, Troop,
//   FoodIronExchangeToGemRate, Chat, Alliance, BattlePaceSetting, TutorialIds, TutorialBattleIds, Mail,
//   ElementalDuration, ElementalPools, GuideSummon, ServerGuideSummon, QuestRequirement, ForcedPopupSetting,
//   MonthHeroRateForDisplay, SpecialPriceItem, ExceptionStages, AreaMonthHeroes, Building, Hero,
//   ElementSummonTimeLimits, TutorialBattleHeroDic, TutorialBattleTroopDic, CanSkipTutorial (the last three
//   pair lists), FirstChargeDouble, DefaultOptions, AreaElementalPools, ShowMaxAfkDays. ShopRequirement is
//   not stored.
// Gds::Hero: nil is no record; else an array header c and c keyed elements (0 to 9; 7 is a pair list; from 10
//   on skipped), then SkillLevelUpRate (header m, m maps), TeamCost, _levelupData (three-level arrays) and
//   _maxLevel as pair lists. Members whose element lies beyond c are null or 0.
// Building: nil is no record; else a list of lists of int.
// Chat: nil is no record; else an array header c and c keyed elements (0 to 9; from 10 on skipped), then
//   ChannelRoom and RoomTopic as pair lists of lists.
// ElementSummonTimeLimits: no nil form; an array header n counting windows, then 2n int64 values.
//
// A pair list is an array header counting pairs, then key and value of each pair; a nil or repeated key fails.

#include <memory>

#include "gamedata/readers/MessagePackReader.h"

class TableWriter;

class GdsSetting;
class Building;
class Chat;
class ElementSummonTimeLimits;
namespace Gds {
class Hero;
}

struct GdsSettingFormatter {
    static std::shared_ptr<GdsSetting> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsSetting& record);
};

struct HeroFormatter {
    static std::shared_ptr<Gds::Hero> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const Gds::Hero& record);
};

struct BuildingSettingFormatter {
    static std::shared_ptr<Building> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const Building& record);
};

struct ChatFormatter {
    static std::shared_ptr<Chat> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const Chat& record);
};

struct ElementSummonTimeLimitsFormatter {
    static std::shared_ptr<ElementSummonTimeLimits> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const ElementSummonTimeLimits& record);
};
