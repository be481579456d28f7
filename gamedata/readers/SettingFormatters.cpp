/*
 * Turns the global settings record and its embedded sections into objects and back, one
 * Deserialize and Serialize pair per type. GdsSettingFormatter drives the work: it walks the
 * record front to back and calls the section formatters as it reaches their values. Nothing in the
 * data names a member, so the order of the reads is the format, and each Serialize has to write in
 * the order its Deserialize reads. The pair-list helpers at the top and WritePairList further down
 * serve the maps that are stored as a count followed by loose keys and values.
 */
#include "gamedata/readers/SettingFormatters.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/settings/GdsSetting.h"

namespace {

// A pair list of K to values read by readValue; nil gives none.
template <class K, class V, class ReadValue>
std::optional<OrderedMap<K, V>> ReadPairList(MessagePackReader& reader, ReadValue&& readValue) {
    // Nil and a count of 0 stay distinct: nil gives nullopt, 0 gives an engaged, empty map.
    if (reader.TryReadNil()) return std::nullopt;
    uint32_t count = reader.ReadArrayHeader();
    OrderedMap<K, V> map;
    for (uint32_t i = 0; i < count; ++i) {
        // Key and value are read in separate statements because C++ does not fix the order in
        // which function arguments are evaluated. With a count of 2 the loop takes four values:
        // key, value, key, value.
        K key = formatter_detail::ReadKey<K>(reader);
        V value = readValue(reader);
        formatter_detail::AddUnique(map, std::move(key), std::move(value));
    }
    return map;
}

// The usual case, where the value type's own Formatter reads the values. The two-argument form
// above is for values that need another reader.
template <class K, class V>
std::optional<OrderedMap<K, V>> ReadPairList(MessagePackReader& reader) {
    return ReadPairList<K, V>(reader, [](MessagePackReader& r) { return Formatter<V>::Deserialize(r); });
}

// Returns the value instead of filling an existing one, so that list loops can push the result
// straight into a vector.
template <class M>
M ReadValue(MessagePackReader& reader) {
    return Formatter<M>::Deserialize(reader);
}

}  // namespace

std::shared_ptr<GdsSetting> GdsSettingFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    reader.ReadArrayHeader();  // the count is not consulted: the 34 values always follow
    // From here on the position in the stream alone decides which member gets a value. Adding,
    // dropping or moving one read shifts all the reads after it.
    auto s = std::make_shared<GdsSetting>();
    ReadInto(reader, s->Id);
    ReadInto(reader, s->Name);
    reader.Skip();  // the A/B group is stored but not kept
    ReadInto(reader, s->BattleSetting);
    ReadInto(reader, s->MonthHero);
    ReadInto(reader, s->Player);
    ReadInto(reader, s->Troop);
    ReadInto(reader, s->FoodIronExchangeToGemRate);
    ReadInto(reader, s->Chat);
    ReadInto(reader, s->Alliance);
    ReadInto(reader, s->BattlePaceSetting);
    ReadInto(reader, s->TutorialIds);
    ReadInto(reader, s->TutorialBattleIds);
    ReadInto(reader, s->Mail);
    ReadInto(reader, s->ElementalDuration);
    ReadInto(reader, s->ElementalPools);
    ReadInto(reader, s->GuideSummon);
    ReadInto(reader, s->ServerGuideSummon);
    ReadInto(reader, s->QuestRequirement);
    ReadInto(reader, s->ForcedPopupSetting);
    ReadInto(reader, s->MonthHeroRateForDisplay);
    ReadInto(reader, s->SpecialPriceItem);
    ReadInto(reader, s->ExceptionStages);
    ReadInto(reader, s->AreaMonthHeroes);
    // These three sections are read by their own formatters. Each must consume exactly its own
    // values, since no marker shows where one section ends and the next begins.
    s->Building = BuildingSettingFormatter::Deserialize(reader);
    s->Hero = HeroFormatter::Deserialize(reader);
    s->ElementSummonTimeLimits = ElementSummonTimeLimitsFormatter::Deserialize(reader);
    using TextLists = OrderedMap<std::string, std::vector<std::string>>;
    // These members are plain maps, not optionals, so a nil list becomes an empty map and the
    // difference between the two is lost here.
    s->TutorialBattleHeroDic = ReadPairList<std::string, std::vector<std::string>>(reader).value_or(TextLists{});
    s->TutorialBattleTroopDic = ReadPairList<std::string, std::vector<std::string>>(reader).value_or(TextLists{});
    s->CanSkipTutorial = ReadPairList<std::string, std::vector<int32_t>>(reader).value_or(
        OrderedMap<std::string, std::vector<int32_t>>{});
    ReadInto(reader, s->FirstChargeDouble);
    ReadInto(reader, s->DefaultOptions);
    ReadInto(reader, s->AreaElementalPools);
    ReadInto(reader, s->ShowMaxAfkDays);
    return s;
}

std::shared_ptr<Gds::Hero> HeroFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto hero = std::make_shared<Gds::Hero>();
    // Every member is assigned: one whose element was not stored is null or 0, not the constructor's value.
    hero->Power.reset();
    hero->TeamCost.reset();
    hero->_levelupData.reset();
    hero->_maxLevel.reset();
    // The count covers the keyed elements only; the four structures after the loop are read
    // whatever it is. With a count of 4, elements 0 to 3 are read, and then SkillLevelUpRate
    // follows at once.
    uint32_t count = reader.ReadArrayHeader();
    for (uint32_t i = 0; i < count; ++i) {
        switch (i) {
            case 0: ReadInto(reader, hero->AddExpRate); break;
            case 1: ReadInto(reader, hero->LevelupCostMaxHero); break;
            case 2: ReadInto(reader, hero->MaxAscension); break;
            case 3: ReadInto(reader, hero->Power); break;
            case 4: ReadInto(reader, hero->ExpHeroAdd); break;
            case 5: ReadInto(reader, hero->SkillLevelUpRateSameHero); break;
            case 6: ReadInto(reader, hero->SkillLevelUpRateMax); break;
            // One element by the count, yet it spans a header and two values per pair, so it needs
            // the pair-list reader and not ReadInto.
            case 7: hero->SkillBooks = ReadPairList<std::string, std::optional<std::vector<std::string>>>(reader); break;
            case 8: ReadInto(reader, hero->BreakSkillLevel); break;
            case 9: ReadInto(reader, hero->SkillCardExpAdd); break;
            // Passing over unknown elements keeps the reader in step: with a count of 12, elements
            // 10 and 11 are dropped and the lists below still start in the right place.
            default: reader.Skip(); break;
        }
    }
    uint32_t rates = reader.ReadArrayHeader();
    // Engages the optional before the loop, so push_back has a vector to work on and a count of 0
    // gives an empty list rather than none.
    hero->SkillLevelUpRate.emplace();
    for (uint32_t i = 0; i < rates; ++i)
        hero->SkillLevelUpRate->push_back(ReadValue<std::optional<Gds::StringIntMap>>(reader));
    hero->TeamCost = ReadPairList<std::string, std::optional<std::vector<int32_t>>>(reader);
    // The level tables are three-level arrays, so the lambda hands each value to Array3Formatter
    // in place of the default Formatter.
    hero->_levelupData = ReadPairList<std::string, std::optional<Gds::LevelupTable>>(
        reader, [](MessagePackReader& r) { return Array3Formatter<int32_t>::Deserialize(r); });
    hero->_maxLevel = ReadPairList<std::string, Gds::StringIntMap>(reader);
    return hero;
}

std::shared_ptr<Building> BuildingSettingFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto building = std::make_shared<Building>();
    uint32_t count = reader.ReadArrayHeader();
    // The count comes from the data, so the reservation goes through ReserveFor; the loop still
    // reads exactly count lists.
    building->AreaToTiles.reserve(formatter_detail::ReserveFor(reader, count));
    for (uint32_t i = 0; i < count; ++i) building->AreaToTiles.push_back(ReadValue<std::vector<int32_t>>(reader));
    return building;
}

std::shared_ptr<Chat> ChatFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto chat = std::make_shared<Chat>();
    // Assigned whether stored or not, so a short section gives 0 here, not the constructor's 20 and 3.
    chat->ChatCountLimit = 0;
    chat->ChatPreCountLimit = 0;
    // A count of 5 reads elements 0 to 4 and leaves ChatPreCountLimit at the 0 set above.
    uint32_t count = reader.ReadArrayHeader();
    for (uint32_t i = 0; i < count; ++i) {
        switch (i) {
            case 0: ReadInto(reader, chat->ChatCapacity); break;
            case 1: ReadInto(reader, chat->BlockCapacity); break;
            case 2: ReadInto(reader, chat->ContentCapacity); break;
            case 3: ReadInto(reader, chat->ChatLimit); break;
            case 4: ReadInto(reader, chat->ChatCountLimit); break;
            case 5: ReadInto(reader, chat->ChatPreCountLimit); break;
            case 6: ReadInto(reader, chat->ReportContextCount); break;
            case 7: ReadInto(reader, chat->UnlockCost); break;
            case 8: ReadInto(reader, chat->RoomTopicName); break;
            case 9: ReadInto(reader, chat->ChannelIcon); break;
            default: reader.Skip(); break;
        }
    }
    using Rooms = Chat::ListsBy<GdsEnumChatChannel, std::string>;
    using Topics = Chat::ListsBy<std::string, GdsEnumTopicType>;
    // Both maps lie outside the counted elements, so they are read even when the count is 0, rooms
    // first and topics second.
    chat->ChannelRoom = DictionaryListFormatterBase<GdsEnumChatChannel, std::string, Rooms>::Deserialize(reader);
    chat->RoomTopic = DictionaryListFormatterBase<std::string, GdsEnumTopicType, Topics>::Deserialize(reader);
    return chat;
}

// Never returns null: a count of 0 gives an object without windows.
std::shared_ptr<ElementSummonTimeLimits> ElementSummonTimeLimitsFormatter::Deserialize(MessagePackReader& reader) {
    uint32_t count = reader.ReadArrayHeader();
    std::vector<std::pair<int64_t, int64_t>> windows;
    windows.reserve(formatter_detail::ReserveFor(reader, count));
    for (uint32_t i = 0; i < count; ++i) {
        // The header counts windows, not values, so a count of 2 is followed by four integers:
        // start, end, start, end. Separate statements keep start ahead of end.
        int64_t start = reader.ReadInt64();
        int64_t end = reader.ReadInt64();
        windows.emplace_back(start, end);
    }
    return std::make_shared<ElementSummonTimeLimits>(std::move(windows));
}

namespace {

// A pair list, or nil for none.
template <class Map>
void WritePairList(TableWriter& writer, const std::optional<Map>& map) {
    // Mirrors ReadPairList: nullopt goes out as nil and an empty map as a list of no pairs, so
    // both come back as they were.
    if (map)
        writer.PairList(*map);
    else
        writer.Nil();
}

}  // namespace

void GdsSettingFormatter::Serialize(TableWriter& writer, const GdsSetting& s) {
    // The 34 is made up of these 3 values, the 23 in the next call, the time limits, 3 pair lists
    // and the last 4. It counts members, not MessagePack objects, as a Hero or Chat spans several.
    writer.ArrayHeader(34).WriteAll(s.Id, s.Name, s.ABGroup);
    writer.WriteAll(s.BattleSetting, s.MonthHero, s.Player, s.Troop, s.FoodIronExchangeToGemRate, s.Chat, s.Alliance,
                    s.BattlePaceSetting, s.TutorialIds, s.TutorialBattleIds, s.Mail, s.ElementalDuration,
                    s.ElementalPools, s.GuideSummon, s.ServerGuideSummon, s.QuestRequirement, s.ForcedPopupSetting,
                    s.MonthHeroRateForDisplay, s.SpecialPriceItem, s.ExceptionStages, s.AreaMonthHeroes, s.Building,
                    s.Hero);
    // This section has no nil form, so a null pointer is written as zero windows and reads back as
    // an empty object, not as null.
    if (s.ElementSummonTimeLimits)
        ElementSummonTimeLimitsFormatter::Serialize(writer, *s.ElementSummonTimeLimits);
    else
        writer.ArrayHeader(0);
    writer.PairList(s.TutorialBattleHeroDic).PairList(s.TutorialBattleTroopDic).PairList(s.CanSkipTutorial);
    writer.WriteAll(s.FirstChargeDouble, s.DefaultOptions, s.AreaElementalPools, s.ShowMaxAfkDays);
}

// Takes a reference, so the nil that stands for a missing hero has to be written by the caller.
// The same goes for Building and Chat below.
void HeroFormatter::Serialize(TableWriter& writer, const Gds::Hero& hero) {
    // The 10 covers the seven values here, SkillBooks as element 7, and the two values after it.
    // What follows those is outside the count.
    writer.ArrayHeader(10).WriteAll(hero.AddExpRate, hero.LevelupCostMaxHero, hero.MaxAscension, hero.Power,
                                    hero.ExpHeroAdd, hero.SkillLevelUpRateSameHero, hero.SkillLevelUpRateMax);
    WritePairList(writer, hero.SkillBooks);
    writer.WriteAll(hero.BreakSkillLevel, hero.SkillCardExpAdd);
    const auto noRates = std::vector<std::optional<Gds::StringIntMap>>{};
    // Deserialize expects an array header here and does not test for nil, so a missing list is
    // written as an empty one.
    writer.Write(hero.SkillLevelUpRate.value_or(noRates));
    WritePairList(writer, hero.TeamCost);
    WritePairList(writer, hero._levelupData);
    WritePairList(writer, hero._maxLevel);
}

void BuildingSettingFormatter::Serialize(TableWriter& writer, const Building& building) {
    writer.Write(building.AreaToTiles);
}

void ChatFormatter::Serialize(TableWriter& writer, const Chat& chat) {
    writer.ArrayHeader(10).WriteAll(chat.ChatCapacity, chat.BlockCapacity, chat.ContentCapacity, chat.ChatLimit,
                                    chat.ChatCountLimit, chat.ChatPreCountLimit, chat.ReportContextCount,
                                    chat.UnlockCost, chat.RoomTopicName, chat.ChannelIcon);
    // Written after the ten counted elements and in this order, because ChatFormatter::Deserialize
    // reads them right after its loop.
    WritePairList(writer, chat.ChannelRoom);
    WritePairList(writer, chat.RoomTopic);
}

void ElementSummonTimeLimitsFormatter::Serialize(TableWriter& writer, const ElementSummonTimeLimits& limits) {
    // The header holds the number of windows, while twice as many integers follow it: three
    // windows give a header of 3 and six values.
    writer.ArrayHeader(static_cast<uint32_t>(limits._timeLimits.size()));
    for (const auto& [start, end] : limits._timeLimits) writer.Int(start).Int(end);
}
