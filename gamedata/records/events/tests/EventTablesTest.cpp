/*
 * Runs one set of sample rows through the game data store twice, once as JSON text and once as
 * binary records, and checks that both give the same records. The fixture hands the rows to the
 * fetchers, loads the store through a loader and reads the records back from the static GdsManager
 * dictionaries. Records are compared by encoding them again, so a difference in any encoded field
 * shows up as different bytes. A table of codecs keyed by table name joins the steps, and its
 * names must match those of the sample.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsStoryLine.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/records/events/GdsQuestionTower.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;
using testsupport::GameDataMode;

namespace {

// One row per table, keyed by table name and row id.
Json SampleRows() {
    // Each inner key is the id under which the store is asked for the row, and it repeats the id
    // inside the row except for QuestionTower, whose row has none. HistoryLetter has two rows, l1
    // with reply choices and l2 without, so an absent list is covered too. A new table here also
    // needs an entry in Codecs.
    return Json::parse(R"({
      "EventDraw": {"d1": {"id": "d1", "name": "n", "item_unique": 1, "manually_refresh": 1,
        "daily_refresh_prices": [[["c", ["p-gem", 10]]]], "purchase_price": [[[["c", ["p-gem", 100]]]]],
        "purchase_ten_price": [], "purchase_discount": [90], "op_area": ["eu"], "show_end_time": true,
        "event_time": [{"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 8, "view_time_end": 9}]}},
      "Hopscotch": {"h1": {"id": "h1", "name": "n", "time_schedule": {"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 8, "view_time_end": 9},
        "normal_dice_cost": [[["c", ["p-gem", 10]]]], "dice_purchase_limit": 3,
        "plot_yield": [{"plot_yield_list": [{"plot_type": 2, "plot_value": 3}]}],
        "star_yield": [[{"star_count": 10, "star_reward": [[0, 0, ["u", ["i-coin", 1]]]]}]]}},
      "LuckyBag": {"b1": {"id": "b1", "name": "n", "time_schedule": {"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 8, "view_time_end": 9},
        "progress_reward": [{"star_count": 2}], "type_bag": [1, 2], "refresh_duration": 86400}},
      "JackPot": {"j1": {"id": "j1", "name": "n", "key_item_index": [1],
        "jackpot_item": [[["u", ["i-coin", 5]]], [["u", ["p-gem", 1]]]]}},
      "OnlineTreasure": {"o1": {"id": "o1", "name": "n", "online_list": [60],
        "reward_list": [[[0, 0, ["u", ["i-coin", 1]]]]], "accumulated": true}},
      "ArmsRace": {"a1": {"id": "a1", "name": "n", "point_yield": [{"star_count": 5}],
        "time_schedule": [{"view_time_start": 1, "view_time_end": 9, "fight_time_start": 2, "fight_time_end": 8}],
        "rank_rewards_display": [{"ranking_begin": 1, "ranking_end": 2, "rewards": []}], "popup_cd": 60}},
      "Wanted": {"w1": {"id": "w1", "name": "n", "cooldown_duration": 600,
        "finish_cost": [["b", [["el", [4]], 20]]], "skip_cost": [["c", ["p-gem", 30]]]}},
      "QuestionTower": {"0": {"unlock_cost": [["b", ["p-level", 3, -1]]]}},
      "Sign": {"s1": {"id": "s1", "name": "n", "start_time": 100, "daily_rewards": [[[0, 0, ["u", ["i-coin", 1]]]]],
        "import_rewards_index": [0], "accumulate_rewards": {"3": []}, "is_newbie_sign": 1}},
      "HistorySetting": {"1": {"id": "1", "name": "n", "rewards_item": "i-ink", "default_history_letter": "l1",
        "open_condition": [["b", ["p-level", 8, -1]]]}},
      "HistoryLetter": {"l1": {"id": "l1", "name": "n", "appear_condition": "hs1", "reply_choices": ["c1", "c2"]},
                        "l2": {"id": "l2", "name": "n"}},
      "Romance": {"r1": {"id": "r1", "name": "n", "chapter": "sh1", "order": 2, "char_sound": []}},
      "StoryLine": {"st": {"id": "st", "name": "n", "skip": true, "screens": {"x": {"background": "bg",
        "scenes": {"1": {"id": 1, "dialogues": [{"id": 5, "word": "w"}]}}}}}},
      "Tutorial": {"t1": {"id": "t1", "name": "n", "TriggerInterface": "city",
        "conditions": {"default": {"game": {"heroIds": ["h1"]}}}}}
    })");
}

template <class T>
std::vector<uint8_t> Encode(const T& record) {
    // The record is copied into a shared_ptr because that form writes the whole record. For event
    // draws it includes the price grids after the keyed array, which Keyed alone leaves out.
    return TableWriter().Write(std::make_shared<T>(record)).Take();
}

// Table name -> the binary form of a row built from its JSON, and of a loaded record by id.
struct TableCodec {
    // Builds the record straight from its row and does not touch the store, so it can be used
    // before loading.
    std::function<std::vector<uint8_t>(const Json&)> FromRow;
    // Needs a loaded store and an id that is in the table, since the looked-up record is
    // dereferenced at once.
    std::function<std::vector<uint8_t>(const std::string&)> Loaded;
};

template <class T>
TableCodec Codec(std::unique_ptr<GdsDataDictionary<T>>& table) {
    // The second function holds a reference to the dictionary pointer, not its present value. The
    // codec can therefore be made before loading, or kept across a reload, and still reads
    // whatever dictionary is in place when it is called. This relies on the argument outliving the
    // codec, as the static GdsManager members do.
    return {[](const Json& row) { return Encode(T(row)); },
            [&table](const std::string& id) { return Encode(*table->Item(id)); }};
}

// Both Load in binary mode and Fingerprint look names up with at, so a sample table without an
// entry here throws instead of being skipped.
std::map<std::string, TableCodec> Codecs() {
    return {{"EventDraw", Codec(GdsManager::IdEventDrawDictionary)},
            {"Hopscotch", Codec(GdsManager::IdHopscotchDictionary)},
            {"LuckyBag", Codec(GdsManager::IdLuckyBagDictionary)},
            {"JackPot", Codec(GdsManager::IdJackPotDictionary)},
            {"OnlineTreasure", Codec(GdsManager::IdOnlineTreasureDictionary)},
            {"ArmsRace", Codec(GdsManager::IdArmsRaceDictionary)},
            {"Wanted", Codec(GdsManager::IdWantedDictionary)},
            {"QuestionTower", Codec(GdsManager::IdGdsQuestionTowerDictionary)},
            {"Sign", Codec(GdsManager::IdSignDictionary)},
            {"HistorySetting", Codec(GdsManager::IdHistorySettingDictionary)},
            {"HistoryLetter", Codec(GdsManager::IdHistoryLetterDictionary)},
            {"Romance", Codec(GdsManager::IdRomanceDictionary)},
            {"StoryLine", Codec(GdsManager::IdStoryLineDictionary)},
            {"Tutorial", Codec(GdsManager::IdTutorialDictionary)}};
}

// Load must run before Fingerprint or any dictionary lookup in a test.
class EventTables : public ::testing::Test {
protected:
    // Runs after the test body even when an ASSERT has ended it early, so the loader is dropped on
    // that path too.
    void TearDown() override { loader_.reset(); }

    void Load(GameDataMode mode) {
        auto codecs = Codecs();
        const Json sample = SampleRows();
        for (const auto& [table, rows] : sample.items()) {
            if (mode == GameDataMode::Json) {
                // JSON mode passes a table as one text holding all its rows, while binary mode
                // below passes a list of separately encoded records paired with their ids.
                fetchers_.SetJson(table, rows.dump());
                continue;
            }
            std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
            // The binary records come from the same JSON constructors, so the later comparison
            // tests the encoding and decoding and not a second set of hand-written data.
            for (const auto& [id, row] : rows.items()) records.emplace_back(id, codecs.at(table).FromRow(row));
            fetchers_.SetRecords(table, records);
        }
        // The fetchers must be filled by now, as the load below draws on them.
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(mode);
        // The store's other tables are empty here, so only the sample tables must have loaded cleanly.
        for (const auto& failure : GdsManager::LoadFailures())
            EXPECT_FALSE(sample.contains(failure.TableName)) << failure.TableName << ": " << failure.Message;
    }

    // Every sample record as the store gives it, by its binary form.
    static std::map<std::string, std::vector<uint8_t>> Fingerprint() {
        // Keys join table and id, as in Hopscotch/h1, so equal ids in different tables cannot
        // collide.
        std::map<std::string, std::vector<uint8_t>> print;
        auto codecs = Codecs();
        const Json sample = SampleRows();
        for (const auto& [table, rows] : sample.items())
            for (const auto& [id, row] : rows.items()) print[table + "/" + id] = codecs.at(table).Loaded(id);
        return print;
    }

    testsupport::TableFetchers fetchers_;
    // Declared after fetchers_, so it is destroyed before them.
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

}  // namespace

TEST_F(EventTables, JsonRowsAndTheirBinaryEncodingsGiveEqualRecords) {
    Load(GameDataMode::Json);
    auto fromJson = Fingerprint();
    // Load assigns a new loader, and that assignment would build the new one while the old one
    // still lives. Resetting first ends the JSON loader before the binary one starts.
    loader_.reset();
    Load(GameDataMode::Binary);
    auto fromBinary = Fingerprint();
    ASSERT_EQ(fromBinary.size(), fromJson.size());
    // Indexing fromBinary with a missing name yields empty bytes, which is reported as a mismatch
    // under that name.
    for (const auto& [name, bytes] : fromJson) EXPECT_EQ(fromBinary[name], bytes) << name;

    // A few members through the store's binary path, the hand-read trailing arrays among them.
    const auto* draw = GdsManager::IdEventDrawDictionary->Item("d1");
    EXPECT_TRUE(draw->ShowEndTime && draw->ManualRefresh);
    ASSERT_EQ(draw->PurchasePrice.size(), 1u);
    // The indexes go from price step to alternative to cost item, so this is the 100 gems of the
    // only alternative of the only step.
    EXPECT_EQ(draw->PurchasePrice[0][0]->Items[0]->RequireValue, 100);
    const auto* board = GdsManager::IdHopscotchDictionary->Item("h1");
    EXPECT_EQ(board->PlotYield[0]->PlotYieldClasses[0]->PlotType, PlotType::StarPlot);
    EXPECT_EQ(board->StarYield[0][0]->StarReward->Items.size(), 1u);
    // The row holds [["el", [4]], 20], and element 4 is Blue.
    EXPECT_EQ(GdsManager::IdWantedDictionary->Item("w1")->FinishCost->ElementEnum, ElementEnum::Blue);
    // The row keys its screens and scenes by name, x and 1, while the record holds them as lists.
    EXPECT_EQ(GdsManager::IdStoryLineDictionary->Item("st")->ScreenList[0]->SceneList[0]->DialoguesList[0]->Id, 5);
    // An absent reply_choices stays absent through the binary form and does not turn into an empty
    // list.
    EXPECT_FALSE(GdsManager::IdHistoryLetterDictionary->Item("l2")->ReplyChoiceList.has_value());
}

TEST_F(EventTables, HistorySettingIsTheRealRecordOne) {
    Load(GameDataMode::Json);
    const auto* setting = GdsManager::GdsHistorySetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->RewardItemId, "i-ink");
    EXPECT_EQ(setting->DefaultHistoryLetter, "l1");
    EXPECT_EQ(setting->OpenCondition->Items.size(), 1u);
    // Pointer equality shows that the second call returns the same object, not an equal copy.
    EXPECT_EQ(GdsManager::GdsHistorySetting(), setting) << "kept for later calls";
    // The row has no id of its own, so the table key 0 is the only way to find it.
    EXPECT_EQ(GdsManager::IdGdsQuestionTowerDictionary->Item("0")->UnLockCost->Items.size(), 1u);
}
