// The arena records on the engine harness against the loopback game server: the record row's age, flags,
// change and kind variants filled from the sample row template, the records pop-up's newest twenty with the
// limit text, and the revenge and fight again from a row through the lookup into the real challenge screen and
// its fight begin, with the energy shortage and the lookup's refusal.

#include "features/arena/match/ArenaRecordPopupView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/arena/match/ArenaRecordItem.h"
#include "features/arena/match/tests/ArenaMatchFixture.h"
#include "foundation/Utility.h"
#include "net/CommonData.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/reload/ReloadManager.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/IView.h"

namespace arena_challenge_test {
namespace arena_record_popup_view_test {

namespace {

// The record times count back from this value, so kNow - 60 makes a record 60 seconds old. The age
// texts hold only while the client's clock in these tests stands at the same second.
constexpr int64_t kNow = 1500;
constexpr const char* kPopup = "UiCanvas/Popup/ArenaRecordPopup/Panel/";

// A record of the junior arena "0_1" against "o1": lost, seen, with strike-backs left, attacked by attacker.
Json Record(const std::string& id, int64_t time, const std::string& attacker = "o1") {
    // The target stays "o1" whoever attacked. With the default attacker the row reads as a defence
    // by the player; passing "p1" turns the same record into the player's own attack.
    return Json{{"target", "o1"},
                {"name", "Them"},
                {"avatar", ""},
                {"level", 9},
                {"time", time},
                {"win", false},
                {"flag", 1},
                {"id", id},
                {"arena_id", "0_1"},
                {"laurel_change", -7},
                {"attacker_id", attacker},
                {"is_revenge", false},
                {"revenge_times", 2}};
}
Json TargetReply() {
    Json detail = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4}, "alliance_name": "Others",
        "teams": {"0": {"id": "0", "heroes": {"0": {"id": "oh1", "base_id": "red", "level": 7,
                   "ascension_level": 1, "skill_level": 1, "grow_star": 42}}}}})");
    return Json{{"detail_info", detail}, {"win_laurel", 21}, {"lose_laurel", -13}, {"last_client_version", "0"}};
}

class ArenaRecordRowTest : public ArenaMatchFixture {
protected:
    // Loads the row template on the first call, stepping up to 60 frames for it, and hands out the
    // same node afterwards. It returns null when the template does not arrive, and Fill
    // dereferences the result unchecked, so a test asserts Row() before its first Fill.
    ArenaRecordItem* Row() {
        if (!row_) {
            const engine::Template* source = nullptr;
            ArenaRecordItem::ArenaRecordItemTemplateAsync(
                [&source](const engine::Template* loaded) { source = loaded; });
            h.RunUntil([&source] { return source != nullptr; }, 60);
            if (!source) return nullptr;
            engine::Node* node = h.Engine().Pool().Take(*source, ui->Layer(UiLayerEnum::Popup));
            node->SetActive(true);
            row_ = node->GetComponent<ArenaRecordItem>();
        }
        return row_;
    }
    // Builds a new record from the JSON but writes it into the same row each time. A case
    // therefore also checks that SetData undoes what the case before it left shown.
    void Fill(const Json& record, GdsEnumArenaType kind) {
        Row()->SetData(std::make_shared<ArenaRecord>(record.get<ArenaRecord>()), kind);
    }
    // Reads the node's own active flag, not its parents', so the answer is the row's own choice.
    // An unset reference counts as not shown.
    static bool Shown(const engine::NodeRef& node) { return node && node->ActiveSelf(); }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button && button->GetNode()->ActiveSelf(); }
    ArenaRecordItem* row_ = nullptr;
};

// The cases sit on both sides of each limit: 60 seconds is still "ui_now" and 61 is relative,
// 86400 is still relative and 86401 is the first age shown as a date.
TEST_F(ArenaRecordRowTest, TheAgeIsNowUnder61SecondsRelativeUpToADayAndThenTheDateAndTime) {
    Player();
    ASSERT_TRUE(Row());
    struct Case {
        int64_t age;
        std::string text;
    };
    const Case cases[] = {
        {60, "ui_now"},
        {61, Foundation::Utility::SecondsFormat(61, 1) + "ui_ago"},
        {86400, Foundation::Utility::SecondsFormat(86400, 1) + "ui_ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        Fill(Record("r", kNow - c.age), GdsEnumArenaType::Junior);
        EXPECT_EQ(Row()->TimeText->text, c.text);
    }
    // 1500 - 86401 is -84901, a moment before the epoch (1969-12-31 00:24:59 in UTC), so the date
    // formatting has to cope with negative times here.
    Fill(Record("r", kNow - 86401), GdsEnumArenaType::Junior);
    // "yyyy-MM-dd HH:mm:ss" of the local date and time.
    const std::string shown = Row()->TimeText->text;
    // The date depends on the time zone of the machine running the test, so each digit becomes 9
    // and just the layout is compared.
    std::string shape = shown;
    for (char& c : shape)
        if (c >= '0' && c <= '9') c = '9';
    EXPECT_EQ(shape, "9999-99-99 99:99:99") << shown;
}

// The button needs three things together: the fight lost, flag not 0 and revenge_times above 0.
// Each case changes the default lost defence just enough to break or keep one of them.
TEST_F(ArenaRecordRowTest, AJuniorRecordOffersTheStrikeBackOnlyWhenLostSeenAndWithStrikeBacksLeft) {
    Player();
    ASSERT_TRUE(Row());
    struct Case {
        const char* what;
        Json changes;
        bool button;
        const char* caption;
        bool loseTip;
        bool attackerFlag;
        bool defenderFlag;
    };
    // The caption is expected even where the button is hidden, since the row fills it regardless.
    // It follows the attacker: the target "o1" gives the revenge caption, while "p1" or an empty
    // id gives fight again. The lose tip stands in for the button when the strike-backs are used
    // up, but not when flag is 0.
    const Case cases[] = {
        {"a lost defence", Json::object(), true, "ui_arena_revenge", false, false, true},
        {"a lost defence without strike-backs", {{"revenge_times", 0}}, false, "ui_arena_revenge", true, false, true},
        {"a lost defence no longer answerable", {{"flag", 0}}, false, "ui_arena_revenge", false, false, true},
        {"a lost attack", {{"attacker_id", "p1"}}, true, "ui_arena_fight_again", false, true, false},
        {"a won defence", {{"win", true}, {"laurel_change", 4}}, false, "ui_arena_revenge", false, false, true},
        {"no attacker", {{"attacker_id", ""}}, true, "ui_arena_fight_again", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json record = Record("r", kNow - 100);
        // A merge patch replaces just the keys it names, so the empty object of the first case
        // leaves the default record as it is.
        record.merge_patch(c.changes);
        Fill(record, GdsEnumArenaType::Junior);
        EXPECT_EQ(Shown(Row()->RevengeButton), c.button);
        EXPECT_EQ(Row()->RevengeButtonText->text, c.caption);
        EXPECT_EQ(Shown(Row()->LoseTip), c.loseTip);
        EXPECT_EQ(Shown(Row()->WinTip), record["win"].get<bool>());
        EXPECT_EQ(Shown(Row()->AttackerFlag), c.attackerFlag);
        EXPECT_EQ(Shown(Row()->DefenderFlag), c.defenderFlag);
    }
    Fill(Record("r", kNow - 100), GdsEnumArenaType::Junior);
    // The 2 is the record's revenge_times; the 3 does not come from the record.
    EXPECT_EQ(Row()->FightBackTimesText->text, "2/3");
    EXPECT_EQ(Row()->LaurelChangeText->text, "-7");
    EXPECT_EQ(Row()->LaurelChangeText->color, Row()->LoseColor);
    // Both flag texts are filled whichever flag is visible; for this defence the attacker flag is
    // hidden, yet its text is still checked.
    EXPECT_EQ(Row()->AttackerFlagText->text + " " + Row()->DefenderFlagText->text,
              "ui_arena_record_challenger ui_arena_record_challenged");
    Json revenge = Record("r", kNow - 100);
    revenge["is_revenge"] = true;
    revenge["laurel_change"] = 0;
    Fill(revenge, GdsEnumArenaType::Junior);
    EXPECT_EQ(Row()->AttackerFlagText->text + " " + Row()->DefenderFlagText->text,
              "ui_arena_record_revenged ui_arena_record_revenged");
    // A junior change of 0 counts as a gain, with a plus sign and the win colour, unlike the
    // ranked 0 in the next test.
    EXPECT_EQ(Row()->LaurelChangeText->text, "+0");
    EXPECT_EQ(Row()->LaurelChangeText->color, Row()->WinColor);
}

// These kinds offer no button here even though the record is lost, has flag 1 and 2 strike-backs
// left. The lose tip simply follows the defeat instead of waiting for the strike-backs to run out.
TEST_F(ArenaRecordRowTest, TheTournamentAndRankedVariantsShowTheLoseTipAndColourTheCaption) {
    Player();
    ASSERT_TRUE(Row());
    // A marker text, so that the test can tell a caption SetData clears from one it leaves alone.
    Row()->LaurelChangeKeyText->text = "caption";
    Json zero = Record("r", kNow - 100);
    zero["laurel_change"] = 0;
    Fill(zero, GdsEnumArenaType::Tournament);
    EXPECT_EQ(Row()->LaurelChangeText->text, "") << "a tournament change of 0 shows nothing";
    EXPECT_EQ(Row()->LaurelChangeKeyText->text, "");
    EXPECT_TRUE(Shown(Row()->LoseTip));
    EXPECT_FALSE(Shown(Row()->RevengeButton));

    // The tournament 0 above emptied the caption and SetData does not write it back, so the marker
    // is set again before the next fill.
    Row()->LaurelChangeKeyText->text = "caption";
    Fill(Record("r", kNow - 100), GdsEnumArenaType::Tournament);
    EXPECT_EQ(Row()->LaurelChangeText->text, "-7");
    EXPECT_EQ(Row()->LaurelChangeKeyText->text, "caption");
    EXPECT_EQ(Row()->LaurelChangeKeyText->color, Row()->LoseColor);

    // The same zero record that showed nothing as a tournament shows "+0" as a ranked one, with
    // the caption in the lose colour.
    Fill(zero, GdsEnumArenaType::Senior);
    EXPECT_EQ(Row()->LaurelChangeText->text, "+0");
    EXPECT_EQ(Row()->LaurelChangeKeyText->color, Row()->LoseColor) << "a ranked change of 0 is no gain";
    Json won = Record("r", kNow - 100);
    won["win"] = true;
    won["laurel_change"] = 9;
    Fill(won, GdsEnumArenaType::Senior);
    EXPECT_EQ(Row()->LaurelChangeKeyText->color, Row()->WinColor);
    EXPECT_FALSE(Shown(Row()->LoseTip));
    EXPECT_FALSE(Shown(Row()->RevengeButton));
}

TEST_F(ArenaRecordRowTest, ASoftReloadClearsTheRevengeEventAndTheCachedRowTemplate) {
    Player();
    ASSERT_TRUE(Row());
    // Row() has just loaded the template. Without this check the expectation after the reset would
    // also pass if nothing had ever been cached.
    ASSERT_TRUE(ArenaRecordItem::CachedTemplate());
    int32_t raised = 0;
    ArenaRecordItem::RevengeAction.Add([&raised](const std::string&, bool, const std::string&) { ++raised; });
    ReloadManager::ResetStaticFields();
    EXPECT_FALSE(ArenaRecordItem::CachedTemplate());
    // Raised after the reset on purpose: a handler that survived it would bring the count to 1.
    ArenaRecordItem::RevengeAction.Invoke("o1", true, "r");
    EXPECT_EQ(raised, 0);
}

class ArenaRecordPopupViewTest : public ArenaMatchFixture {
protected:
    // The player with the arena energy given and the records given.
    void RecordPlayer(const Json& records, int32_t energy = 10) {
        Player({{"arena_energy", energy}, {"arena_records", records}});
        // Grouped by arena as the player's loading groups them.
        user->InitArenaRecords();
        CommonData::CurrentArenaId = "0_1";
    }
    // Opens the pop-up for arena "0_1" and returns null if it is not on the stack within 60
    // frames. The rows may arrive later than the pop-up itself, so tests that need them wait for
    // Rows() to reach its size.
    ArenaRecordPopupView* OpenPopup() {
        ui->Manager().ShowUi(ArenaRecordPopupView::Name, std::string("0_1"));
        h.RunUntil([this] { return Popup() != nullptr; }, 60);
        h.StepFrames(4);
        return Popup();
    }
    // Looked up afresh on each call rather than kept, because the tests also use a null result as
    // the sign that the pop-up has closed.
    ArenaRecordPopupView* Popup() {
        return dynamic_cast<ArenaRecordPopupView*>(ui->Manager().GetInStackUi(ArenaRecordPopupView::Name));
    }
    // Taps the button's place on the screen instead of raising the event directly, so the button
    // must be visible and reachable. A failed assertion here leaves just this helper, and the
    // calling test goes on.
    void TapRevenge(size_t index) {
        ArenaRecordItem* row = Popup()->Rows().at(index).Get();
        ASSERT_TRUE(row);
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*row->RevengeButton->GetNode()));
        h.StepFrames(2);
    }
};

TEST_F(ArenaRecordPopupViewTest, TwentyFiveRecordsShowTheTwentyNewestAndTheLimitTextCountsThem) {
    Json records = Json::object();
    // The times run from 1000 for r0 to 1240 for r24. The JSON object sorts its keys as text,
    // "r10" before "r2", so the expected order can come only from the times.
    for (int i = 0; i < 25; ++i) records["r" + std::to_string(i)] = Record("r" + std::to_string(i), 1000 + i * 10);
    // At 1490 this record is newer than the 25 others and would head the list if the pop-up did
    // not keep to its own arena.
    Json other = Record("x", 1490);
    other["arena_id"] = "0_2";
    records["x"] = other;
    RecordPlayer(records);
    ASSERT_TRUE(OpenPopup());
    ASSERT_TRUE(h.RunUntil([this] { return Popup()->Rows().size() == 20; }, 60));
    std::vector<std::string> ids;
    for (const auto& row : Popup()->Rows()) ids.push_back(row->Record()->Id);
    std::vector<std::string> newest;
    // r24 down to r5 makes twenty; the five oldest, r0 to r4, drop out.
    for (int i = 24; i >= 5; --i) newest.push_back("r" + std::to_string(i));
    EXPECT_EQ(ids, newest);
    // The first number counts the rows shown, not the 25 records held.
    EXPECT_EQ(TextOf(std::string(kPopup) + "LimitText"), "20/20");
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "EmptyText"));
    EXPECT_EQ(Popup()->Rows()[0]->GetNode()->Parent(), Popup()->ArenaRecordItemContent.Get());
}

TEST_F(ArenaRecordPopupViewTest, AnArenaWithoutRecordsShowsTheEmptyText) {
    RecordPlayer(Json::object());
    ASSERT_TRUE(OpenPopup());
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "EmptyText"));
    EXPECT_EQ(TextOf(std::string(kPopup) + "LimitText"), "0/20");
    EXPECT_TRUE(Popup()->Rows().empty());
}

TEST_F(ArenaRecordPopupViewTest, ARevengeHandsTheFlagAndTheRecordToTheChallengeWhoseFightBeginCarriesThem) {
    RecordPlayer({{"r1", Record("r1", kNow - 100)}});
    ASSERT_TRUE(OpenPopup());
    ASSERT_TRUE(h.RunUntil([this] { return Popup()->Rows().size() == 1; }, 60));
    server.Reply("get_arena_target_info", TargetReply());
    server.Reply("arena_fight_begin", Json{{"seed", 7}});
    // Holding the reply keeps the lookup open long enough to see the mask; an immediate answer
    // could lift it before the check.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_target_info"});
    TapRevenge(0);
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([this] { return IsOpen(ArenaChallengeView::Name) && !Popup(); }, kReplyWait));
    // Read before the fight button is tapped, while the lookup is still the latest request.
    EXPECT_EQ(server.Requests().back().parameters["target_id"], "o1");
    EXPECT_FALSE(MaskShown());
    h.StepFrames(4);
    h.Tap("UiCanvas/Normal/ArenaChallengeView/FightButton");
    ASSERT_TRUE(h.RunUntilExternal(
        [this] { return !server.Requests().empty() && server.Requests().back().name == "arena_fight_begin"; },
        kReplyWait));
    const Json begin = server.Requests().back().parameters;
    EXPECT_EQ(begin["is_revenge"], true);
    EXPECT_EQ(begin["record_id"], "r1");
    EXPECT_EQ(begin["target_player_id"], "o1");
    EXPECT_EQ(CommonData::RevengeRecordId, "r1");
}

// The attacker "p1" is the player, so there is nothing to avenge: is_revenge goes out false, while
// the record id still travels with the fight.
TEST_F(ArenaRecordPopupViewTest, AFightAgainAfterALostAttackIsNoRevengeButKeepsTheRecord) {
    RecordPlayer({{"r2", Record("r2", kNow - 100, "p1")}});
    ASSERT_TRUE(OpenPopup());
    ASSERT_TRUE(h.RunUntil([this] { return Popup()->Rows().size() == 1; }, 60));
    EXPECT_EQ(Popup()->Rows()[0]->RevengeButtonText->text, "ui_arena_fight_again");
    server.Reply("get_arena_target_info", TargetReply());
    server.Reply("arena_fight_begin", Json{{"seed", 7}});
    TapRevenge(0);
    ASSERT_TRUE(h.RunUntilExternal([this] { return IsOpen(ArenaChallengeView::Name) && !Popup(); }, kReplyWait));
    h.StepFrames(4);
    h.Tap("UiCanvas/Normal/ArenaChallengeView/FightButton");
    ASSERT_TRUE(h.RunUntilExternal(
        [this] { return !server.Requests().empty() && server.Requests().back().name == "arena_fight_begin"; },
        kReplyWait));
    EXPECT_EQ(server.Requests().back().parameters["is_revenge"], false);
    EXPECT_EQ(server.Requests().back().parameters["record_id"], "r2");
}

// One pop-up goes through both refusals in turn: first the client's own energy check, then the
// server's status.
TEST_F(ArenaRecordPopupViewTest, ARevengeShortOfEnergyOrRefusedWith10702EndsWithItsFlow) {
    RecordPlayer({{"r1", Record("r1", kNow - 100)}}, kFightEnergy - 1);
    ASSERT_TRUE(OpenPopup());
    ASSERT_TRUE(h.RunUntil([this] { return Popup()->Rows().size() == 1; }, 60));
    TapRevenge(0);
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "ui_arena_energy_not_enough");
    EXPECT_FALSE(MaskShown());
    // The shortage is found before the lookup, so nothing has gone to the server.
    EXPECT_TRUE(SentByClient().empty());
    // The second tap goes by screen position, so the dialogue is closed first to keep it from
    // covering the row.
    ui->Manager().CloseUi("CommonDialogue");
    h.StepFrames(2);

    user->ArenaEnergy = kFightEnergy;
    server.Reply("get_arena_target_info", Json{{"status", 10702}});
    TapRevenge(0);
    ASSERT_TRUE(h.RunUntilExternal([this] { return !Tips().empty(); }, kReplyWait));
    h.StepFrames(2);
    EXPECT_EQ(Tips(), (Names{"tip error_10702"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Popup()) << "the pop-up stays";
    // The list covers both taps, so a single lookup shows that the first sent nothing and that no
    // fight begin followed the refusal.
    EXPECT_EQ(SentByClient(), (Names{"get_arena_target_info"}));
}

}  // namespace

}  // namespace arena_record_popup_view_test

}  // namespace arena_challenge_test
