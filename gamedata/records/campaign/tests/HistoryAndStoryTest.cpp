/*
 * Checks how history, board reward and story records are built from JSON rows and from their
 * binary form, and where the two differ. Row completes a JSON row with the base keys, CoinReward
 * writes a small reward, and Decode reads a record back and can report the cursor offset. Several
 * tests encode a record, decode it and encode it again, and expect equal bytes. Defaults for
 * missing keys, the order of properties and the refusal of wrong shapes are checked on the JSON
 * side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsStoryLine.h"
#include "gamedata/records/events/BoardRewards.h"

namespace history_and_story_test {

using Json = nlohmann::ordered_json;

namespace {

// The caller names the bare record type and the shared pointer is added here, so a nil value can
// come back as null. `end` is written after a successful read.
template <class T>
std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes, size_t* end = nullptr) {
    MessagePackReader reader(bytes);
    auto value = MessagePackSerializer::Deserialize<std::shared_ptr<T>>(reader);
    if (end) *end = reader.Offset();
    return value;
}

// A one-item reward in its binary form.
void CoinReward(TableWriter& w, int32_t coins) {
    // For 9 coins the text becomes [[0, 0, ["u", ["i-coin", 9]]]]. The reward is built from JSON
    // and then written, so the tests need not spell out its binary layout.
    w.Write(std::make_shared<Yield>(Json::parse(R"([[0, 0, ["u", ["i-coin", )" + std::to_string(coins) + "]]]]")));
}

// A row with the given keys and a base id and name.
Json Row(const char* keys) {
    // Keys already present win, so a test can set its own id or name and leave the rest to the
    // defaults.
    Json row = Json::parse(keys);
    if (!row.contains("id")) row["id"] = "x";
    if (!row.contains("name")) row["name"] = "n";
    return row;
}

}  // namespace

// A missing key has three outcomes here: an object that is made but empty, an optional without a
// value, or a plain zero. Callers may rely on the condition object being there without a null
// check.
TEST(HistoryRecords, JsonRowsLeaveMissingKeysNull) {
    GdsHistorySetting setting(Row(R"({"id": "1", "name": "book", "rewards_item": "i-ink"})"));
    ASSERT_TRUE(setting.OpenCondition) << "always made";
    EXPECT_TRUE(setting.OpenCondition->Items.empty());
    EXPECT_EQ(setting.RewardItemId, "i-ink");
    GdsHistorySetting open(Row(R"({"open_condition": [["b", ["p-level", 12, -1]]]})"));
    EXPECT_EQ(open.OpenCondition->Items.size(), 1u);

    GdsHistoryLetter letter(Row(R"({"id": "l1", "sender": "who", "appear_condition": "hs1",
        "answer_text": ["a1", 2]})"));
    EXPECT_FALSE(letter.ReplyChoiceList.has_value());
    // Elements of the list are turned into text, so the number 2 is kept as "2".
    EXPECT_EQ(letter.AnswerList, (std::vector<std::string>{"a1", "2"}));
    EXPECT_EQ(letter.AppearCondition, "hs1");
    GdsHistoryLetter empty(Row(R"({"reply_choices": []})"));
    // An empty list in the row is a value, while the missing key above left the optional unset.
    ASSERT_TRUE(empty.ReplyChoiceList.has_value());
    EXPECT_TRUE(empty.ReplyChoiceList->empty());
    // A single text is not taken as a list of one; the row is refused.
    EXPECT_ANY_THROW(GdsHistoryLetter{Row(R"({"reply_choices": "c1"})")});

    GdsRomance romance(Row(R"({"id": "r1", "chapter": "season_h", "hero_spine": "hero_x",
        "char_sound": ["v1"]})"));
    EXPECT_EQ(romance.Order, 0);
    EXPECT_EQ(romance.HeroSkeleton, "hero_x");
    EXPECT_EQ(romance.CharSoundList, std::vector<std::string>{"v1"});
    EXPECT_EQ(GdsRomance(Row(R"({"order": 4})")).Order, 4);
}

TEST(BoardRewards, MapFormReadsKeysInAnyOrderAndSkipsUnknownOnes) {
    TableWriter w;
    // Members are found by their index written as text: "0" is the star count and "1" the reward.
    // They are written in reverse here to show that the order is free.
    w.MapHeader(2).Str("1");
    CoinReward(w, 9);
    w.Str("0").Int(5);
    // One byte behind the record, which is why the cursor is expected at the size minus 1.
    w.Int(42);
    size_t end = 0;
    auto bytes = w.Take();
    auto step = Decode<StarRewardClass>(bytes, &end);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->StarCount, 5);
    EXPECT_EQ(step->StarReward->Items[0]->Value, 9);
    EXPECT_EQ(end, bytes.size() - 1);

    TableWriter tile;
    // Five keys, of which "3" and "2" are known. The values of the others differ in kind, among
    // them a nested list under "9", and must be skipped whole or the next key would be read from
    // the wrong place.
    tile.MapHeader(5).Str("03").Int(77).Str("3").Int(4).Str("").Str("x").Str("9").ArrayHeader(1).Int(1);
    tile.Str("2").Int(2);
    auto tileBytes = tile.Take();
    auto content = Decode<PlotYieldClass>(tileBytes, &end);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->PlotValue, 4) << "\"03\" is not the key \"3\"";
    EXPECT_EQ(content->PlotType, PlotType::StarPlot);
    EXPECT_TRUE(content->IconPath.empty());
    EXPECT_EQ(content->PlotYield, nullptr) << "a key that does not occur leaves its member unset";
    EXPECT_EQ(end, tileBytes.size());

    EXPECT_EQ(Decode<PlotYieldList>(TableWriter().Nil().Take()), nullptr);
    // The key is the integer 0, where the text "0" would be accepted.
    EXPECT_ANY_THROW(Decode<StarRewardClass>(TableWriter().MapHeader(1).Int(0).Int(5).Take()))
        << "a key that is not a string";

    // The JSON row and the map form give the same tile.
    PlotYieldList fromJson(Json::parse(R"({"plot_yield_list": [{"icon": "i", "plot_type": 1, "plot_value": 2,
        "plot_yield": [[0, 0, ["u", ["i-coin", 3]]]]}, {}]})"));
    auto encoded = TableWriter().Write(std::make_shared<PlotYieldList>(fromJson)).Take();
    auto decoded = Decode<PlotYieldList>(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TableWriter().Write(decoded).Take(), encoded);
    EXPECT_EQ(decoded->PlotYieldClasses[0]->PlotType, PlotType::FlopPlot);
    EXPECT_ANY_THROW(PlotYieldList{Json::object()});
}

TEST(StoryLine, JsonRowDefaultsAndPropertyOrder) {
    // The names are out of alphabetical order on purpose: screens come as z, a, m and scenes as b,
    // a, c. The ordered JSON type keeps that order, so the scenes read 7, 8, 9; sorted by name,
    // the first screen would have background "bg2".
    GdsStoryLine story(Row(R"({"id": "st1", "name": "n", "place": "city", "skip": true, "screens": {
        "z": {"background": "bg1", "transition": 2, "scenes": {
            "b": {"id": 7, "character": "hero_a", "speaker_name": "sn", "dialogues": [{"id": 1, "word": "w1"},
                                                                                    {"id": 2, "word": "w2"}]},
            "a": {"id": 8, "speaking_state": 1, "character_state": null, "speaker_position": "Right",
                  "auto_next": true, "auto_delay": 3, "dialogues": []},
            "c": {"id": 9, "character_state": 3, "speaker_position": "right", "dialogues": []}}},
        "a": {"background": "bg2", "scenes": {}},
        "m": {"transition": 1}}})"));
    EXPECT_EQ(story.Place, "city");
    EXPECT_TRUE(story.CanSkip);
    ASSERT_EQ(story.ScreenList.size(), 3u);
    EXPECT_EQ(story.ScreenList[0]->Background, "bg1") << "property order, not name order";
    EXPECT_TRUE(story.ScreenList[1]->SceneList.empty());
    EXPECT_TRUE(story.ScreenList[2]->SceneList.empty());
    const auto& scenes = story.ScreenList[0]->SceneList;
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0]->Id, 7);
    // The first scene gives no state and no position, so these are the JSON defaults. The second
    // scene gives speaking state 1, which is Thinking.
    EXPECT_EQ(scenes[0]->SpeakerState, SpeakerStateEnum::Speaking);
    EXPECT_EQ(scenes[0]->RoleState, RoleStateEnum::Normal);
    EXPECT_EQ(scenes[0]->SpeakerPosition, SpeakerPositionEnum::Left);
    EXPECT_EQ(scenes[0]->DialoguesList[1]->Word, "w2");
    EXPECT_EQ(scenes[1]->SpeakerState, SpeakerStateEnum::Thinking);
    EXPECT_EQ(scenes[1]->RoleState, RoleStateEnum::Normal) << "a null character_state";
    // "Right" matches no known position and falls back to Left without an error.
    EXPECT_EQ(scenes[1]->SpeakerPosition, SpeakerPositionEnum::Left) << "the position is case-sensitive";
    EXPECT_TRUE(scenes[1]->IsAutoNext);
    EXPECT_EQ(scenes[2]->RoleState, RoleStateEnum::Hide);
    EXPECT_EQ(scenes[2]->SpeakerPosition, SpeakerPositionEnum::Right);

    // The binary form keeps every field as stored: no JSON defaults.
    auto encoded = TableWriter().Write(std::make_shared<GdsStoryLine>(story)).Take();
    auto decoded = Decode<GdsStoryLine>(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TableWriter().Write(decoded).Take(), encoded);
    // The record announces a single value, its id. The states it lacks stay at zero here, because
    // the defaults belong to the JSON constructor.
    auto bare = Decode<StoryLineScene>(TableWriter().ArrayHeader(1).Int(4).Take());
    EXPECT_EQ(static_cast<int32_t>(bare->SpeakerState), 0);
    EXPECT_EQ(static_cast<int32_t>(bare->RoleState), 0);

    EXPECT_ANY_THROW(GdsStoryLine{Row(R"({"id": "s"})")}) << "no screens";
    EXPECT_ANY_THROW(GdsStoryLine{Row(R"({"screens": {"a": {"scenes": {"s": {"id": 1}}}}})")})
        << "a scene without dialogues";
    EXPECT_ANY_THROW(GdsStoryLine{Row(R"({"screens": []})")}) << "screens is an object";
    // A null screen or scene becomes a record with empty members, whereas a scene object that
    // lacks its dialogues is refused above.
    GdsStoryLine nullParts(Row(R"({"screens": {"a": null, "b": {"scenes": {"s": null}}}})"));
    EXPECT_TRUE(nullParts.ScreenList[0]->Background.empty());
    EXPECT_TRUE(nullParts.ScreenList[1]->SceneList[0]->DialoguesList.empty());
}

}  // namespace history_and_story_test
