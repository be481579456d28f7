// The member list in the hall and in the alliance info pop-up, and the info pop-up itself, on templates built
// in code against the loopback game server: the ordinal position order and ranks, the last-seen texts, which
// buttons each origin and position shows, a flag index the settings lack, the pending application's countdown,
// the full alliance, the free join, and the protected-kingdom refusal.

#include "features/alliance/screens/AllianceInfoView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "foundation/Utility.h"
#include "platform/engine/Node.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

// The trailing slash lets node names be appended directly, as in kInfo + "Members/Join". Checks on
// the pop-up's own node spell out its path without the slash.
constexpr const char* kInfo = "Popup/AllianceInfoPopupView/";

// Each test starts a session first, either through InHall or by calling Start itself, and then
// drives one of two hosts of the same member panel: the hall or the info pop-up. Both hosts name
// the panel node "Members", so the paths differ only in their root.
class MembersTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because everything below works on its harness h and its ui.
        ScreensFixture::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(AllianceInfoView::Name)->path), InfoPopupTemplate().dump());
        // The hall's member panel alone, under a template of its own.
        h.Content().Put(
            std::string(ScreenRegistry::Find(AllianceView::Name)->path),
            Template(Node("AllianceView", 0, 0,
                          Json::array({{{"type", "AllianceView"},
                                        {"fields", {{"MembersPanel", Ref("Members", "AllianceMembersView")}}}}}),
                          Json::array({MembersPanelNode("Members", "")})))
                .dump());
        for (const char* name : {"CommonDialogue", AllianceView::CreateViewName, AllianceInfoView::RequestViewName,
                                 "AllianceErrorPopupView"})
            ui->AddScreenTemplate(name);
    }

    // The player "p1" in "a7" at the position, the alliance holding the members given beside him.
    void InHall(const std::string& position, Json members = Json::object(), Json positions = Json::object(),
                Json fields = Json::object()) {
        Start({{"alliance_id", "a7"}, {"read_alliance_statement", true}});
        // p1 is written after the caller's entries, so an entry for p1 passed in is overwritten.
        // The maps are taken by value, which leaves the caller's own untouched.
        members["p1"] = Member("p1");
        positions["p1"] = position;
        // The alliance is fetched before the hall opens, so the panel has members to draw from the
        // start.
        Fetch(ShowReply(members, positions, std::move(fields)));
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
        // Row 0 is a sound signal that the list is built, since p1 makes the list at least one
        // long. A failed ASSERT in this helper leaves only the helper; the calling test continues.
        ASSERT_TRUE(h.RunUntil([&] { return Find("Normal/AllianceView/Members/Rows/playerItemCard0") != nullptr; }));
        SettleAll();
        // Discards the requests made while opening, so a later TakeRequests reports only what the
        // test itself caused.
        TakeRequests();
    }
    // The info pop-up of alliance "a9" as the reply describes it.
    void ShowInfo(const Json& reply, bool warEnergy = false) {
        // The reply has to be in place before the pop-up opens, because opening it sends
        // show_alliance. Unlike InHall, this helper keeps the recorded requests, so a test that
        // wants only later ones calls TakeRequests itself.
        server->Reply("show_alliance", reply);
        // The id is fixed to "a9", so the reply should describe that alliance too. The 12 is the
        // amount the WarEnergy text shows when warEnergy is true.
        ViewHelper::ShowAllianceInfoPopupView("a9", false, warEnergy, 12);
        ASSERT_TRUE(h.RunUntil([&] { return Active(std::string(kInfo) + "Members"); }));
        SettleAll();
    }
    static Json OtherAlliance(Json fields = Json::object()) {
        Json reply = ShowReply({{"q1", Member("q1")}}, {{"q1", "0"}}, std::move(fields));
        // The id and leader are set after ShowReply has taken the fields, so a caller cannot
        // change them through the fields argument.
        reply["alliance"]["id"] = "a9";
        reply["alliance"]["leader_id"] = "q1";
        return reply;
    }
    // The root must end with a slash and belong to a screen that is already open; otherwise the
    // result is null, and the tests use it without a check.
    AllianceMembersView* Panel(const std::string& root) {
        engine::Node* node = Find(root + "Members");
        return node ? node->GetComponent<AllianceMembersView>() : nullptr;
    }
    // Rows count from 0 and ranks from 1, so Row(3) holds rank 4. Hidden rows keep their index.
    std::string Row(int i) { return "Normal/AllianceView/Members/Rows/playerItemCard" + std::to_string(i) + "/"; }
};

// Positions compare as text, character by character: "-1" comes first because '-' sorts before the
// digits, and "10" falls between "1" and "2". A numeric sort would put p5 last instead.
TEST_F(MembersTest, MembersAreRankedByTheirPositionTextInOrdinalOrder) {
    InHall("0",
           {{"p2", Member("p2")},
            {"p3", Member("p3")},
            {"p4", Member("p4")},
            {"p5", Member("p5")},
            {"p6", Member("p6")},
            {"p7", Member("p7")}},
           {{"p2", "5"}, {"p3", "1"}, {"p4", "1"}, {"p5", "10"}, {"p6", "2"}, {"p7", "-1"}});
    std::vector<std::string> positions;
    for (const auto& member : Panel("Normal/AllianceView/")->Members()) {
        positions.push_back(member->PlayerPosId);
        EXPECT_TRUE(member->IsMyself) << "every record in the hall";
    }
    // Only the positions are compared, so the order of p3 and p4, which share "1", is left open.
    EXPECT_EQ(positions, (std::vector<std::string>{"-1", "0", "1", "1", "10", "2", "5"}));
    EXPECT_FALSE(Active(Row(0))) << "a hidden position shows no row";
    EXPECT_EQ(TextAt(Row(1) + "Position"), "~pos_0");
    EXPECT_EQ(TextAt(Row(1) + "Name"), "n-p1");
    // Ranks 1 to 3 wear the medal (the hidden row holds rank 1), from 4 the number.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(Active(Row(i) + "Medal")) << i;
        EXPECT_FALSE(Active(Row(i) + "Rank")) << i;
    }
    EXPECT_FALSE(Active(Row(3) + "Medal"));
    EXPECT_EQ(TextAt(Row(3) + "Rank"), "4");
    EXPECT_EQ(TextAt(Row(6) + "Position"), "~pos_5");
    // The seven are p1 and the six given beside him, including the one whose row is hidden.
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/MemberCount"), "7/30");
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/Trophies"), "100");
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/JoinType"), "~join_free");
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/Score"), "55");
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/Oath"), "~alliance_oath_placeholder");
}

// The star count is the key of the first table entry that lists the titan's level. Level 6 stands
// under both "2" and "3" and gives 2; a level in no list gives 0.
TEST_F(MembersTest, TheHeaderShowsTheStarsOfTheTitanOnShow) {
    // Star counts in table order; an empty level list is passed over, and level 6 is listed twice.
    data.Add("TitanSetting", {{"id", "1"}, {"titan_star_level", {{"1", Json::array()}, {"2", {5, 6}}, {"3", {6, 7}}}}});
    // With this entry loaded the text reads "2 stars". Texts without a loaded entry appear as
    // their key behind a "~", which is what the other tests compare.
    testsupport::LoadLanguage({"ui_n_stars={0} stars\n"});
    const Json titan = {{"modes_data_id", "m1"},
                        {"stage_id", "s1"},
                        {"old_stage_id", "s0"},
                        {"hp", 10},
                        {"old_hp", 0},
                        {"level", 6},
                        {"old_level", 5},
                        {"state", 0},
                        {"end_time", 0},
                        {"pos", 0},
                        {"damages", Json::object()},
                        {"cycle_begin_time", 0}};
    Start({{"alliance_id", "a7"}, {"read_alliance_statement", true}});
    Json reply = ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}});
    reply["titan"] = titan;
    Fetch(reply);
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
    ASSERT_TRUE(h.RunUntil([&] { return Find("Normal/AllianceView/Members/Rows/playerItemCard0") != nullptr; }));
    // This first check takes the titan through the server reply; the cases below replace the
    // model's titan directly.
    ASSERT_NE(alliance->Titan, nullptr);
    const std::string stars = "Normal/AllianceView/Members/TitanStars";
    EXPECT_EQ(TextAt(stars), "2 stars");

    struct Case {
        bool titan;
        int32_t level;
        int32_t oldLevel;
        TitanState state;
        const char* text;
    };
    // The two levels differ in each titan case so that reading the wrong one shows. WaitingNext
    // with levels 5 and 7 must give 3 stars from the old level, where the current one would give
    // 2. Available with 9 and 5 must give 0, where the old level would give 2.
    const Case cases[] = {{true, 7, 0, TitanState::Processing, "3 stars"},
                          // The titan just finished is the one on show.
                          {true, 5, 7, TitanState::WaitingNext, "3 stars"},
                          {true, 9, 5, TitanState::Available, "0 stars"},
                          {false, 0, 0, TitanState::None, "0 stars"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.level));
        alliance->Titan = nullptr;
        if (c.titan) {
            alliance->Titan = std::make_shared<Titan>();
            alliance->Titan->Level = c.level;
            alliance->Titan->OldLevel = c.oldLevel;
            alliance->Titan->State = c.state;
        }
        // The panel redraws within this call, so the text can be read without stepping a frame.
        Panel("Normal/AllianceView/")->AllianceViewSetData(alliance, nullptr);
        EXPECT_EQ(TextAt(stars), c.text);
    }
}

// The cases sit on the edges: 60 seconds still reads as now, 61 is the first to show a duration,
// and one second over three days (259201) shows the fixed text. p5 logged in after the last logout
// and so counts as online.
TEST_F(MembersTest, TheLastSeenTextFollowsTheTimeSinceTheLogout) {
    InHall("0", {{"p2", Member("p2")}, {"p3", Member("p3")}, {"p4", Member("p4")}, {"p5", Member("p5")}},
           {{"p2", "2"}, {"p3", "3"}, {"p4", "4"}, {"p5", "5"}});
    // Dated from this moment and drawn at once, so no frame moves the clock in between.
    const int64_t now = Now();
    // Changes the record inside the alliance model through a reference, so the id must be one that
    // InHall was given.
    const auto set = [&](const char* id, int64_t login, int64_t logout) {
        MemberData& member = **alliance->AllianceMemberData.get(id);
        member.LastLoginTime = login;
        member.LastLogoutTime = logout;
    };
    set("p2", 0, now - 60);
    set("p3", 0, now - 61);
    set("p4", 0, now - 3 * 86400 - 1);
    set("p5", now - 5, now - 100);
    Panel("Normal/AllianceView/")->AllianceViewSetData(alliance, nullptr);
    EXPECT_EQ(TextAt(Row(1) + "Time/Text"), "~ui_now");
    // The expectation uses the same formatter as a reference, so it pins the threshold and the
    // suffix, not the wording of the duration.
    EXPECT_EQ(TextAt(Row(2) + "Time/Text"), Foundation::Utility::SecondsFormat(61, 1) + "~ui_ago");
    EXPECT_EQ(TextAt(Row(3) + "Time/Text"), "~ui_more_than_n_days");
    EXPECT_TRUE(Active(Row(4) + "Time/Online"));
    EXPECT_FALSE(Active(Row(4) + "Time/Text"));
}

// Positions 4 and 5 are the two sides of the boundary: 4 is the last that sees the setting button,
// 5 the first that does not.
TEST_F(MembersTest, TheHallShowsLeaveAlwaysAndSettingBelowPositionFive) {
    for (const auto& [position, setting] : {std::pair{"4", true}, std::pair{"5", false}}) {
        SCOPED_TRACE(position);
        InHall(position);
        EXPECT_TRUE(Active("Normal/AllianceView/Members/Leave"));
        EXPECT_EQ(Active("Normal/AllianceView/Members/Setting"), setting);
        EXPECT_FALSE(Active("Normal/AllianceView/Members/Join"));
        // The hall must be gone before the next pass; otherwise InHall's wait for row 0 would be
        // met at once by the old screen.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(MembersTest, AFlagIndexTheSettingsLackDrawsNoSpriteAndIsLogged) {
    // Only the icon's sprite is provided, so the test also shows that a missing flag does not keep
    // the icon from being drawn.
    h.Content().Put("Alliance/Sprites/Icon0", "sprite");
    InHall("0", Json::object(), Json::object(), {{"flag", "5"}, {"language", "xx"}});
    h.StepFrames(3);
    EXPECT_EQ(Find("Normal/AllianceView/Members/Flag")->GetComponent<engine::Image>()->sprite.address, "");
    EXPECT_EQ(Find("Normal/AllianceView/Members/Icon")->GetComponent<engine::Image>()->sprite.address,
              "Alliance/Sprites/Icon0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no flag for \"5\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no language for \"xx\""));
    EXPECT_EQ(TextAt("Normal/AllianceView/Members/Language"), "");
}

TEST_F(MembersTest, TheOwnAllianceSeenFromTheInfoPopUpShowsNoLeaveSettingOrJoin) {
    InHall("0");
    Json own = ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}});
    own["alliance"]["id"] = "a9";
    // ShowInfo asks for "a9", so the viewer is moved into that alliance to make the pop-up show
    // his own.
    user->AllianceId = "a9";
    ShowInfo(own);
    for (const char* button : {"Leave", "Setting", "Join"})
        EXPECT_FALSE(Active(std::string(kInfo) + "Members/" + button)) << button;
    EXPECT_FALSE(Active(std::string(kInfo) + "Members/Rows/playerItemCard0/Time")) << "no last-seen in the pop-up";
}

// An application blocks the join button for 3600 seconds from its time stamp. One made 10 seconds
// ago leaves 3590, and the button returns to its join label when the count reaches zero.
TEST_F(MembersTest, APendingApplicationCountsDownAndReturnsToJoin) {
    Start({{"alliance_id", ""}});
    Json pending = OtherAlliance({{"join_type", "1"}});
    // Applications are keyed by player id; the entry for p1, the viewer, is what puts the button
    // in its waiting state.
    pending["applications"] = {{"p1", Now() - 10}};
    ShowInfo(pending, true);
    const Trace sent = TakeRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), R"(show_alliance {"player_id":"p1","alliance_id":"a9"})");
    EXPECT_FALSE(Active(std::string(kInfo) + "Cover"));
    EXPECT_EQ(TextAt(std::string(kInfo) + "WarEnergy/Text"), "12");
    const std::string join = std::string(kInfo) + "Members/Join";
    ASSERT_TRUE(Active(join));
    EXPECT_EQ(TextAt(join + "/Label"), "~ui_applying");
    EXPECT_FALSE(Clickable(join));
    ShowTimeText* countDown = Find(join + "/CountDown")->GetComponent<ShowTimeText>();
    // The lower bound allows for one second passing between stamping the application and reading
    // the count.
    EXPECT_GE(countDown->Seconds(), 3589);
    EXPECT_LE(countDown->Seconds(), 3590);
    EXPECT_TRUE(Active(join + "/WaitText"));
    while (countDown->Seconds() > 0) {
        // The harness clock is moved a second per frame, so the hour passes without real waiting.
        h.Clock().SetUnixMillis(h.Clock().UnixMillis() + 1000);
        h.Step();
    }
    // One more frame after zero lets the button change back before it is checked.
    h.Step();
    EXPECT_EQ(TextAt(join + "/Label"), "~ui_join");
    EXPECT_TRUE(Clickable(join));
    EXPECT_FALSE(Active(join + "/CountDown"));
}

TEST_F(MembersTest, AFullAllianceGreysItsJoinButton) {
    Start({{"alliance_id", ""}});
    Json full = OtherAlliance();
    // 30 is the member limit, as in the "7/30" the hall shows, so this alliance has no place left.
    full["alliance"]["cur_members_num"] = 30;
    ShowInfo(full);
    const std::string join = std::string(kInfo) + "Members/Join";
    ASSERT_TRUE(Active(join));
    EXPECT_EQ(TextAt(join + "/Label"), "~ui_join");
    EXPECT_FALSE(Clickable(join));
}

TEST_F(MembersTest, AFreeJoinSendsAnEmptyTextAndTheJoinOpensTheHall) {
    Start({{"alliance_id", ""}});
    // The create screen is opened beforehand so that the test can see the successful join close
    // it.
    ui->Open(AllianceView::CreateViewName);
    ShowInfo(OtherAlliance());
    TakeRequests();
    server->Reply("show_alliance", OtherAlliance());
    server->Reply("join_alliance", OtherAlliance());
    // The reply waits until the waiting state has been seen: a loaded machine may otherwise answer within the frame.
    {
        // The fault is addressed by the ordinal of the join_alliance request. Earlier ones are
        // counted and one added, so the hold falls on the next: with none sent so far, sent is 1.
        int32_t sent = 1;
        for (const auto& request : server->Requests()) sent += request.name == "join_alliance" ? 1 : 0;
        server->AddFault({testsupport::GameServer::FaultKind::Hold, sent, "join_alliance"});
    }
    Tap(std::string(kInfo) + "Members/Join");
    EXPECT_TRUE(Active(std::string(kInfo) + "Members/Join/Wait"));
    // The request must have reached the server before ReleaseHeld is called, or there would be
    // nothing to release. The server runs outside the frame loop, hence the limit in real time.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() > 0; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    SettleAll();
    const Trace sent = TakeRequests();
    ASSERT_FALSE(sent.empty());
    // Only the first request is compared, since others may follow once the hall opens.
    EXPECT_EQ(sent[0], R"(join_alliance {"player_id":"p1","alliance_id":"a9","apply_content":""})");
    EXPECT_TRUE(h.RunUntil([&] { return Active("Normal/AllianceView"); }));
    EXPECT_FALSE(Open(AllianceView::CreateViewName));
    EXPECT_FALSE(Active("Popup/AllianceInfoPopupView"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_alliance_joined_info"}));
}

// With join_type "1" the tap opens the request pop-up and joins nothing yet. The text is then
// passed straight to the info view, and the full comparison of the trace proves that exactly one
// request went out.
TEST_F(MembersTest, AnApplicationOpensTheRequestPopUpAndSendsItsText) {
    Start({{"alliance_id", ""}});
    ShowInfo(OtherAlliance({{"join_type", "1"}}));
    TakeRequests();
    Tap(std::string(kInfo) + "Members/Join");
    ASSERT_TRUE(Open(AllianceInfoView::RequestViewName));
    AllianceInfoView* info = Screen<AllianceInfoView>(UiLayerEnum::Popup, AllianceInfoView::Name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->ApplicationForAccession("let me in"));
    SettleAll();
    EXPECT_EQ(TakeRequests(),
              (Trace{R"(join_alliance {"player_id":"p1","alliance_id":"a9","apply_content":"let me in"})"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"~application_sent_tip"}));
    EXPECT_FALSE(Active(std::string(kInfo) + "Members/Join"));
    EXPECT_FALSE(Active("Normal/AllianceView")) << "an application joins nothing";
}

// The status 30006 selects the text "error_30006", whose {0} takes the alliance's count_down. That
// value came with the earlier show_alliance reply, as the refusal itself carries only a status.
TEST_F(MembersTest, TheProtectedKingdomRefusalShowsTheProtectionTimeLeft) {
    testsupport::LoadLanguage({"error_30006=Protected for {0}"});
    Start({{"alliance_id", ""}});
    ShowInfo(OtherAlliance({{"count_down", 7200}}));
    server->Reply("join_alliance", Json{{"status", 30006}});
    Tap(std::string(kInfo) + "Members/Join");
    SettleAll();
    testsupport::TestScreen* dialogue = ui->Screen("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    const auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Contents, "Protected for " + Foundation::Utility::SecondsFormat(7200, 3));
    EXPECT_EQ(param->Button0Contents, "~ui_claim");
    ASSERT_TRUE(param->Button0CallBack);
    // The callback is run from the dialogue's parameter, because the dialogue here is a test
    // screen.
    param->Button0CallBack();
    h.StepFrames(2);
    EXPECT_FALSE(Active("Popup/AllianceInfoPopupView")) << "the dialogue's button closes the pop-up";
}

}  // namespace
}  // namespace alliance_screens_test
