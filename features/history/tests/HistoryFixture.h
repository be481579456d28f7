/*
 * Lets tests watch a history command from both ends: what it reports locally and what the server
 * receives. SetUp clears static state, registers the commands, connects, and then starts recording
 * successes and failures. A test calls Design once, which loads the tables, and then Player, which
 * may be called again to swap the player while server, connection and recorded lists carry on.
 * ModeRow, Stage and Romance build rows for Design, while Record and Stages build JSON text for
 * Player. After executing commands a test waits with UntilAnswered and reads Sent, SuccessOf or
 * the failure list.
 */
#pragma once
// The history book's design data and a player connected to the loopback game server through the real command
// pipeline, with every command result recorded.
//
// Romance "r1" (chapter "21"): provinces p1 (a1, a2, a3), p2 (b1, b2), p3 (c1). Every stage has the three modes
// m0, m1 and m2 whose first clears give 1, 10 and 100 of the reward item "ink" (m0 after another item). "r2"
// (chapter "31", one province of one stage q1a) opens with a2, "r3" (chapter "41") with a1 and "r4" (chapter
// "51") with b1; "r6" (chapter "61": z1 (z1a), z2 (z2a, which has no modes)) has no later position
// once z1 is cleared. "r9" is in the table but never listed. Letters "1", "2", "9" and "10".

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/history/BookModelView.h"
#include "features/history/HistoryChooseHeroView.h"
#include "features/history/HistoryCommands.h"
#include "features/history/HistoryScreens.h"
#include "features/history/HistoryStageItemModelView.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace history_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// One entry per success event, so a command that is sent and answered leaves two, told apart by
// kind. The information is stored by value because the event hands it over by reference.
struct Success {
    std::string name;
    Kind kind;
    CommandChangeInfo info;
};
struct Failure {
    std::string name;
    Kind kind;
    int32_t code;
};

// A row for StageModesData in which the first-clear reward is the part that varies; name repeats
// the id, and the buffs, groups and stars stay empty.
inline Json ModeRow(const std::string& id, Json firstClear) {
    return Json{{"id", id},
                {"name", id},
                {"mode_name", "easy"},
                {"enemy_lv_range", Json::array({1, 1})},
                {"boss_lv_range", "[1, 1]"},
                {"first_finish_yield", std::move(firstClear)},
                {"monster_buff", Json::array()},
                {"elite_monster_buff", Json::array()},
                {"boss_buff", Json::array()},
                {"ab_group", Json::object()},
                {"stars_config", Json::array()}};
}

class HistoryFixture : public ::testing::Test {
protected:
    // The same 1000 is written out as update_time in Player and as "time" in the request texts the
    // tests expect, so a change here has to be made there too.
    static constexpr int64_t Now = 1000;

    HistoryFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // Static state is cleared before the test as well as after it, so that leftovers from
        // another test in the same process cannot leak in.
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        // Clearing comes before registering, so the catalogue holds just the history commands
        // during a test.
        CommandCatalogue::Clear();
        RegisterHistoryCommands();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        // A failed connect ends SetUp here, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(network->Connect(server));
        // Subscribed after the connect, so whatever is reported while connecting stays out of the
        // lists. Tests rely on exact counts and positions, such as failures[0]. A command without
        // a name is recorded under an empty one.
        heardSuccess = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                successes.push_back({c.Name().value_or(""), kind, info});
            });
        heardFailure = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
    }
    void TearDown() override {
        // The two listeners capture this fixture, so they are dropped first, before the statics
        // are reset and the fixture is destroyed.
        heardSuccess.Reset();
        heardFailure.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ResetAll();
        CommandCatalogue::Clear();
        ConnectionSettings::ResetStaticFields();
        // The loaded design tables are reset here and not in ResetAll, so SetUp does not clear
        // them.
        GdsManager::ResetStaticFields();
    }
    // The models keep picks in statics, for example BookModelView::SelectRomanceId and
    // HistoryStageItemModelView::SelectStageIndex, and the current player is static too. A class
    // with new static state that these tests touch needs its reset added here, since both SetUp
    // and TearDown go through this method.
    static void ResetAll() {
        BookModelView::ResetStaticFields();
        HistoryStageItemModelView::ResetStaticFields();
        ReplyLetterPopupModelView::ResetStaticFields();
        ReplyPopAnimListener::ResetStaticFields();
        HistoryCharItemView::ResetStaticFields();
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
    }

    // Adds a stage playable in three modes, worth 1 + 10 + 100 = 111 ink in total. The row takes
    // effect with the Load at the end of Design.
    void Stage(const std::string& id, const std::string& layout = "boss") {
        Json row = testsupport::StageRow(id, layout);
        row["modes_data"] = {"m0", "m1", "m2"};
        row["title"] = "title_" + id;
        data.Add("Stage", row);
    }
    // `unlock` names the stage that opens the romance, or is empty for none. The texts are keys
    // derived from the id: with no language loaded, hero_name of "r1" shows as "~name_r1", while
    // hero_spine comes back unmarked as the book's HeroId.
    void Romance(const std::string& id, const std::string& chapter, int32_t order, const std::string& unlock) {
        Json row = testsupport::RomanceRow(id, chapter, order);
        row["unlock_condition"] = unlock;
        row["hero_name"] = "name_" + id;
        row["hero_nickname"] = "nick_" + id;
        row["hero_spine"] = "hero_" + id;
        row["char_sound"] = {"voice_" + id};
        data.Add("Romance", row);
    }
    // The tables above; `defaultLetter` is the setting's first letter.
    void Design(const std::string& defaultLetter = "1") {
        // rewards_item names the item that the reward counts add up; rewards of another item, like
        // the gold in m0, do not count.
        data.Add(
            "HistorySetting",
            Json{{"id", "1"}, {"name", "book"}, {"rewards_item", "ink"}, {"default_history_letter", defaultLetter}});
        Json ink = testsupport::ItemRow("ink");
        ink["icon_path"] = "Icons/ink";
        data.Add("Item", ink);
        // The ink stands second, behind the gold, so a count that looked at the first reward alone
        // would give 0 instead of 1 for this mode. With 1, 10 and 100 as amounts, the digits of a
        // sum show which modes went into it: 101 is m0 and m2, 110 is m1 and m2.
        data.Add("StageModesData",
                 ModeRow("m0", Json::parse(R"([["r0", 0, ["u", ["i-gold", 7]]], ["r1", 0, ["u", ["i-ink", 1]]]])")));
        data.Add("StageModesData", ModeRow("m1", Json::parse(R"([["r0", 0, ["u", ["i-ink", 10]]]])")));
        data.Add("StageModesData", ModeRow("m2", Json::parse(R"([["r0", 0, ["u", ["i-ink", 100]]]])")));
        data.Add("BattleView", testsupport::BattleLayoutRow("boss", {}, {"b1"}));
        data.Add("Season", testsupport::SeasonRow("21", {"p1", "p2", "p3"}));
        data.Add("Season", testsupport::SeasonRow("31", {"q1"}));
        data.Add("Season", testsupport::SeasonRow("41", {"x3"}));
        data.Add("Season", testsupport::SeasonRow("51", {"x4"}));
        data.Add("Season", testsupport::SeasonRow("61", {"z1", "z2"}));
        data.Add("Season", testsupport::SeasonRow("91", {"x9"}));
        for (const auto& [province, stages] :
             std::vector<std::pair<std::string, testsupport::Texts>>{{"p1", {"a1", "a2", "a3"}},
                                                                     {"p2", {"b1", "b2"}},
                                                                     {"p3", {"c1"}},
                                                                     {"q1", {"q1a"}},
                                                                     {"x3", {"x3a"}},
                                                                     {"x4", {"x4a"}},
                                                                     {"z1", {"z1a"}},
                                                                     {"z2", {}},
                                                                     {"x9", {"x9a"}}}) {
            // "z2" has an empty stage list in the table above so that the loop below does not give
            // its stage the three modes. Its province row must still name "z2a", which is put in
            // here, and the stage itself is added separately with an empty modes_data.
            Json row = testsupport::ProvinceRow(province, province == "z2" ? testsupport::Texts{"z2a"} : stages);
            row["title"] = "title_" + province;
            row["display_name"] = "display_" + province;
            row["romance_chapter"] = "chapter_" + province;
            row["romance_chapter_button_text"] = "button_" + province;
            // The time-axis slot: the province's place in its season.
            row["romance_chapter_button"] = province == "p2" || province == "z2" ? 1 : province == "p3" ? 2 : 0;
            data.Add("Province", row);
            for (const std::string& stage : stages) Stage(stage);
        }
        // z2a cannot be played in Easy.
        data.Add("Stage", [] {
            Json row = testsupport::StageRow("z2a", "boss");
            row["modes_data"] = Json::array();
            return row;
        }());
        Romance("r1", "21", 1, "");
        Romance("r2", "31", 2, "a2");
        Romance("r3", "41", 3, "a1");
        Romance("r4", "51", 4, "b1");
        Romance("r6", "61", 6, "");
        Romance("r9", "91", 9, "");
        // The ids include "10" so that integer order and text order differ: as text "10" sorts
        // before "2". Choices and answers have two entries each, which makes 0 and 1 the valid
        // answer indexes.
        for (std::string id : {"1", "2", "9", "10"}) {
            data.Add("HistoryLetter", Json{{"id", id},
                                           {"name", id},
                                           {"icon", "Icons/letter" + id},
                                           {"title", "letter_title_" + id},
                                           {"content", "letter_content_" + id},
                                           {"sender", "letter_sender_" + id},
                                           {"appear_condition", "a1"},
                                           {"reply_choices", {"choice_a", "choice_b"}},
                                           {"answer_text", {"answer_a", "answer_b"}}});
        }
        // Comes last because the rows above are merely collected until then.
        data.Load();
    }

    // The player "p1" ("Me") at the clock Now with the JSON members (without braces) and the listed romances.
    std::shared_ptr<UserData> Player(const std::string& members = "",
                                     const std::vector<std::string>& romances = {"r1", "r2", "r3", "r4"}) {
        // `members` is spliced in behind a comma, so it must be non-empty JSON members without a
        // leading or trailing comma, or an empty string. Passing "select_romance_id": "r1" gives
        // an object ending in "update_time": 1000, "select_romance_id": "r1"}.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Me", "update_time": 1000)" +
                                             (members.empty() ? std::string() : ", " + members) + "}");
        user->InitRomance(&romances);
        // The models are not handed a player by the tests, so the new one has to be made the
        // current instance. The clock is put back to Now as well, which undoes a test's own change
        // to it.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        return user;
    }
    // A history stage record: its easy stars (none: no "easy" key) and its cleared modes.
    static std::string Record(const std::string& id, bool easy, int32_t defaulted) {
        // Record("a1", true, 1) gives "a1": {"id": "a1", "stars": {"easy": 3}, "defaulted": 1}.
        // With `easy` false the stars stand under "normal", so the stage has a record and yet does
        // not count as cleared in Easy.
        return "\"" + id + R"(": {"id": ")" + id + R"(", "stars": )" + (easy ? R"({"easy": 3})" : R"({"normal": 3})") +
               R"(, "defaulted": )" + std::to_string(defaulted) + "}";
    }
    // Joins records into one member for Player, with commas between them and none at the ends; an
    // empty list gives an empty object. Callers append further members with a leading comma.
    static std::string Stages(const std::vector<std::string>& records) {
        std::string joined;
        for (const std::string& r : records) joined += (joined.empty() ? "" : ", ") + r;
        return R"("history_stages": {)" + joined + "}";
    }

    // `n` is the total of answered requests since the test began, not the number since the last
    // wait. A failed wait is reported but returns just from this helper, so the calling test goes
    // on.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    // Gives the parameters of the requests with this name as JSON text, over the whole test.
    // Comparing text means that member order counts too.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> sent;
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters.dump());
        return sent;
    }
    // Searches from the newest entry back, so after repeated commands the latest match is found,
    // and null means none. The pointer leads into the vector and may dangle once another success
    // is recorded, so fetch it after the last wait.
    const Success* SuccessOf(const std::string& name, Kind kind) const {
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->kind == kind && it->name == name) return &*it;
        return nullptr;
    }

    // The order of these members matters: the server is built from the harness and the network
    // connects to both, so the harness must be constructed first and destroyed after them.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription heardSuccess;
    Event<AbstractCommand&, Kind, int32_t>::Subscription heardFailure;
};

}  // namespace history_test
