/*
 * Checks that the shared design values survive their binary table form and that their JSON form is
 * strict about keys and types. Some tests write the array elements by hand to pin which position
 * fills which member; others build a value from JSON, write it with TableWriter, decode it and
 * compare. Encoded and ThroughTableForm carry that second path for the plain value records. The
 * trigger events get their own test because their tag and id do not simply follow the stored
 * positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"

using Json = nlohmann::ordered_json;

TEST(DesignValueLayoutsTest, SharedStructuresDecodeByTheirElementOrder) {
    TableWriter window;
    // Only two elements are stored. The second, 200, lands in FightTimeStart, and the members
    // behind it keep their defaults.
    window.ArrayHeader(2).Int(100).Int(200);
    auto schedule = MessagePackSerializer::Deserialize<EventTimeSchedule>(window.Bytes());
    EXPECT_EQ(schedule.FightTimeStart, 200);
    EXPECT_EQ(schedule.ViewTimeEnd, 0) << "missing elements stay zero";
    TableWriter nilEntry;
    // The list holds its schedules by value, so there is no null to stand for a nil entry and
    // decoding throws.
    nilEntry.ArrayHeader(1).Nil();
    EXPECT_THROW(MessagePackSerializer::Deserialize<std::vector<EventTimeSchedule>>(nilEntry.Bytes()),
                 MessagePackSerializationException);

    TableWriter jump;
    // Element 0 is the jump type, and 2 is Stage. The two optional members after it are not stored
    // and stay without a value.
    jump.ArrayHeader(1).Int(2);
    auto target = MessagePackSerializer::Deserialize<std::shared_ptr<ViewJump>>(jump.Bytes());
    EXPECT_EQ(target->JumpType, JumpType::Stage);
    EXPECT_EQ(target->JumpValue, std::nullopt);
    EXPECT_EQ(target->ViewData, std::nullopt);

    TableWriter summon;
    summon.ArrayHeader(3).Int(1000).Int(2000).Str("pool");
    auto scheduled = MessagePackSerializer::Deserialize<std::shared_ptr<ScheduledSummon>>(summon.Bytes());
    EXPECT_EQ(scheduled->Summon, "pool");
    // 1999 is one below the stored end of 2000, so it lies inside the window.
    EXPECT_TRUE(scheduled->InSchedule(1999));

    // JSON and binary forms of the same values agree.
    auto display = std::make_shared<TournamentRewardDisplay>(Json::parse(R"([
        {"type_key": "A", "yield_item": [[["u", ["i-gold", 100]], 50], [["u", ["i-gold", 0]], 50]]}])"));
    TableWriter writer;
    writer.Write(display);
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<TournamentRewardDisplay>>(writer.Bytes());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->MinDropCount, 0);
    // The JSON item is "i-gold", but the lookup key is "gold" without its prefix. The innermost
    // map goes from an amount to its chance: 100 has 50.
    EXPECT_EQ(decoded->DropTypeItemsDic.at("A")->Dic.at("gold")->Dic.at(100), 50);

    auto modes = std::make_shared<ChallengeModes>(Json::parse(R"({"province": "p", "ranking_reward": [
        {"ranking_begin": 1, "ranking_end": 3, "rewards": []}], "hero_constraint": [["hs", {"star": 4}]],
        "troop_constraint": [["tr", {}]], "item_constraint": []})"));
    TableWriter modeBytes;
    modeBytes.Write(modes);
    auto modesBack = MessagePackSerializer::Deserialize<std::shared_ptr<ChallengeModes>>(modeBytes.Bytes());
    ASSERT_EQ(modesBack->HeroConstraint->Items->size(), 1u);
    EXPECT_EQ((*modesBack->HeroConstraint->Items)[0]->Type, "hs");
    // The cast on a reference throws std::bad_cast if the tag "hs" was decoded into another
    // constraint type, so this checks the concrete type as well as the star count.
    EXPECT_EQ(dynamic_cast<HeroStarConstraintItem&>(*(*modesBack->HeroConstraint->Items)[0])._star, 4);
    EXPECT_EQ((*modesBack->TroopConstraint->Items)[0]->Type, "tr");
    EXPECT_EQ(modesBack->RankingReward[0]->RankingEnd, 3);

    auto trigger = std::make_shared<PlayerTriggerEvent>(Json::parse(
        R"([["pve_fight", {"difficulty": "hard", "result": 1, "stage_id": "s1", "appoint_stage": 1}], ["evaluate"]])"));
    TableWriter triggerBytes;
    triggerBytes.Write(trigger);
    auto triggerBack = MessagePackSerializer::Deserialize<std::shared_ptr<PlayerTriggerEvent>>(triggerBytes.Bytes());
    EXPECT_EQ(triggerBack->EventTypes, trigger->EventTypes);
    // The same fight is tried with both difficulties: the stored "hard" has to match Hard and
    // reject Easy, which shows that the parameters came back and not just the tag.
    EXPECT_TRUE(triggerBack->CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Hard, true, "s1")));
    EXPECT_FALSE(triggerBack->CheckTriggerEvent(PveFightTriggerEventItem(GdsEnumStageMode::Easy, true, "s1")));
}

// The four trigger kinds built by constructor always carry their own tag; the product or package id is element
// 1 when stored, else element 0, else null. A stored purchase trigger therefore matches the game's event.
TEST(DesignValueLayoutsTest, ConstructedTriggerKindsTakeTheirTagAndTheLastId) {
    // One trigger kind: the number that selects it in the stored union, the tag it must report,
    // and a reader for its id, which sits in a different member depending on the class.
    struct Case {
        int32_t unionKey;
        const char* tag;
        std::function<std::optional<std::string>(const BaseTriggerEventItem&)> id;
    };
    const std::vector<Case> cases = {
        {3, "charge", [](const auto& i) { return dynamic_cast<const ChargeTriggerEventItem&>(i).Sku; }},
        {14, "open_otp",
         [](const auto& i) { return dynamic_cast<const OpenOneTimePackageTriggerEventItem&>(i).PackageId; }},
        {18, "purchase_check_out",
         [](const auto& i) { return dynamic_cast<const PurchaseCheckOutTriggerEventItem&>(i).Sku; }},
        {20, "purchase", [](const auto& i) { return dynamic_cast<const PurchaseTriggerEventItem&>(i).Sku; }},
    };
    // Stores a trigger as a union, an array of two holding the kind's number and then the array of
    // its elements. The number of elements varies so that short records can be tried.
    auto decode = [](int32_t key, std::vector<std::string> elements) {
        TableWriter writer;
        writer.ArrayHeader(2).Int(key).ArrayHeader(static_cast<uint32_t>(elements.size()));
        for (const auto& element : elements) writer.Str(element);
        return MessagePackSerializer::Deserialize<std::shared_ptr<BaseTriggerEventItem>>(writer.Bytes());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Element 0 is deliberately not the real tag: it must be ignored, while element 1 becomes
        // the id.
        auto two = decode(c.unionKey, {"stored_type", "SKU2"});
        EXPECT_EQ(two->Type, c.tag);
        EXPECT_EQ(c.id(*two), "SKU2");
        // With a single element, position 0 is taken as the id, although it holds the tag in the
        // two-element form.
        auto one = decode(c.unionKey, {"SKU1"});
        EXPECT_EQ(one->Type, c.tag);
        EXPECT_EQ(c.id(*one), "SKU1");
        auto none = decode(c.unionKey, {});
        EXPECT_EQ(none->Type, c.tag);
        EXPECT_EQ(c.id(*none), std::nullopt);
    }

    TableWriter stored;
    // From the outside in: the event record with one element, its list of one trigger, then the
    // union of 20 with the elements "purchase" and "p1".
    stored.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Int(20).ArrayHeader(2).Str("purchase").Str("p1");
    auto event = MessagePackSerializer::Deserialize<std::shared_ptr<PlayerTriggerEvent>>(stored.Bytes());
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->CheckTriggerEvent(PurchaseTriggerEventItem(std::optional<std::string>("p1"))));
    EXPECT_FALSE(event->CheckTriggerEvent(PurchaseTriggerEventItem(std::optional<std::string>("p2"))));
}

namespace {

// Gives the table bytes of a value from a fresh writer, so two results can be compared directly.
template <class T>
std::vector<uint8_t> Encoded(const std::shared_ptr<T>& value) {
    return TableWriter().Write(value).Take();
}

// The JSON form of a value record, written and decoded again, writes the same bytes: every member sits at
// the element its layout gives it.
template <class T>
std::shared_ptr<T> ThroughTableForm(const char* json) {
    auto built = std::make_shared<T>(Json::parse(json));
    auto bytes = Encoded(built);
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
    // A fatal assertion needs a function returning void, and this one returns the record. The null
    // case is therefore recorded here and the comparison below is skipped.
    EXPECT_NE(decoded, nullptr) << json;
    if (decoded) {
        // Comparing bytes covers the whole record without needing an equality operator on its
        // type.
        EXPECT_EQ(Encoded(decoded), bytes) << json;
    }
    return decoded;
}

}  // namespace

TEST(DesignValueLayoutsTest, ValueRecordsKeepEveryMemberThroughTheTableForm) {
    auto rank = ThroughTableForm<RankReward>(R"({"rewards": [[0, 0, ["u", ["p-gem", 5]]]], "min": 100, "max": 199})");
    // Both ends belong to the range: 100 and 199 are inside, 99 and 200 outside.
    for (int32_t value : {100, 199}) EXPECT_TRUE(rank->InRange(value)) << value;
    for (int32_t value : {99, 200}) EXPECT_FALSE(rank->InRange(value)) << value;
    EXPECT_EQ(rank->Rewards->Items.size(), 1u);

    auto band = ThroughTableForm<ChallengeRankingReward>(R"({"ranking_begin": 4, "ranking_end": 10, "rewards": []})");
    EXPECT_EQ(band->RankingBegin, 4);

    auto limit =
        ThroughTableForm<ItemLimit>(R"({"item": "ticket", "num": 3, "CD": 60, "show_limit": true, "desc": "d"})");
    EXPECT_EQ(limit->CD, 60);
    EXPECT_TRUE(limit->ShowLimit);

    auto laurel = ThroughTableForm<LaurelStage>(R"({"stage": "gold", "min": 100, "max": 199})");
    EXPECT_EQ(laurel->_max, 199);

    auto rule = ThroughTableForm<ChallengeRule>(R"({"special_rule": "r1", "min": 1, "max": 3})");
    EXPECT_EQ(rule->SpecialRule, "r1");

    auto attr = ThroughTableForm<TalentPointAttr>(R"({"attr": "b-attack_bonus", "num": 250})");
    EXPECT_EQ(attr->Attr->UnifiedKey, "b-attack_bonus");
    EXPECT_EQ(attr->Num, 250);

    // This record's JSON keys are written in the members' own spelling, unlike the lower-case keys
    // of the other records here. LevelType 1 is Select.
    auto level = ThroughTableForm<TalentTreeLevel>(
        R"({"TalentPoints": ["tp1", "tp2"], "LevelType": 1, "UnlockCost": [["c", ["p-gem", 10]]]})");
    EXPECT_EQ(level->TalentPoints, (std::vector<std::string>{"tp1", "tp2"}));
    EXPECT_EQ(level->LevelType, GdsTalentTreeLevelType::Select);
    EXPECT_EQ(level->UnlockCost->Items.size(), 1u);

    auto text = ThroughTableForm<GdsI18NText>(R"({"language": "de", "content": "Hallo"})");
    EXPECT_EQ(text->Content, "Hallo");
    // Null and the empty text are different values, and the table form has to keep them apart.
    EXPECT_EQ(ThroughTableForm<GdsI18NText>(R"({"language": "de", "content": null})")->Content, std::nullopt);
    EXPECT_EQ(ThroughTableForm<GdsI18NText>(R"({"language": "de", "content": ""})")->Content, "");
}

TEST(DesignValueLayoutsTest, ValueRecordJsonRequiresItsKeysAndTextsFallBack) {
    // Pairs a JSON text with the constructor that must refuse it. The function hides the record
    // type, so that different records fit in one array.
    struct Case {
        const char* json;
        std::function<void(const Json&)> build;
    };
    // Each entry breaks one thing: "max" is missing; "min" is a text; "show_limit" is a number
    // instead of a boolean; the talent level's keys are in the wrong spelling; the attribute is
    // unknown; the constraint tag "xx" is unknown.
    const Case failing[] = {
        {R"({"rewards": [], "min": 1})", [](const Json& j) { RankReward{j}; }},
        {R"({"stage": "gold", "min": "lots", "max": 199})", [](const Json& j) { LaurelStage{j}; }},
        {R"({"item": "t", "num": 1, "CD": 0, "show_limit": 1, "desc": ""})", [](const Json& j) { ItemLimit{j}; }},
        {R"({"talent_points": [], "level_type": 0, "unlock_cost": []})", [](const Json& j) { TalentTreeLevel{j}; }},
        {R"({"attr": "nowhere", "num": 1})", [](const Json& j) { TalentPointAttr{j}; }},
        {R"({"province": "p", "ranking_reward": [], "hero_constraint": [["xx", {}]], "troop_constraint": [],
             "item_constraint": []})",
         [](const Json& j) { ChallengeModes{j}; }},
    };
    // Any exception type counts, since the causes range from a missing key to an unknown name.
    for (const auto& c : failing) EXPECT_ANY_THROW(c.build(Json::parse(c.json))) << c.json;

    EXPECT_EQ(GdsI18NText(Json::parse(R"({"language": "en", "content": null})")).Content, std::nullopt)
        << "null stays none";
    EXPECT_EQ(GdsI18NText(Json::parse(R"({"language": "en", "content": ""})")).Content, "") << "empty stays empty";

    auto entry = [](const char* language, const char* content) {
        auto text = std::make_shared<GdsI18NText>();
        text->Language = language;
        text->Content = content;
        return text;
    };
    // The null entry comes first to show that Pick steps over it. Language "999" serves as the
    // fallback and appears twice, so the order of the entries matters.
    std::vector<std::shared_ptr<GdsI18NText>> texts{nullptr, entry("999", "any"), entry("en", "hello"),
                                                    entry("999", "later")};
    // The exact language wins even though a fallback entry stands before it.
    EXPECT_EQ(GdsI18NText::Pick(texts, "en"), "hello");
    EXPECT_EQ(GdsI18NText::Pick(texts, "fr"), "any") << "the first fallback entry";
    // With neither the language nor a fallback in the list, the result is an empty text.
    EXPECT_EQ(GdsI18NText::Pick({entry("en", "hello")}, "fr"), "");
}
