// The damage ranking widget and the top attackers list on the engine harness: the widget on a template built in
// code under the UI canvas, the titan pushed by the loopback game server, the lists fetched from it over the
// websocket transport, and "more" tapped by path.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/coop/titan/TitanCommands.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/titan/tests/TitanScreensFixture.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "player/records/EventRecords.h"
#include "player/records/ForcePopRecords.h"
#include "testsupport/UiFixture.h"
#include "ui/params/PlayerInfoPopupViewParam.h"
#include "ui/widgets/TableView.h"

namespace alliance_screens_test {
namespace {

// Paths start with the UI layer: the widget's host is on Normal and the list opens on Popup.
// "Host" and "Ranking" must match the names used in PlaceWidget().
constexpr const char* kWidget = "Normal/Host/Ranking/";
constexpr const char* kList = "Popup/TopAttackersPopupView/";

// Builds the list screen. References are paths from the screen's root, so the row's own fields
// carry the "Table/Cell/" prefix although the row is built apart from the table. The CellName
// "Rank" is the prefix of the cell names, so the first cell is found as "Rank0".
Json ListTemplate() {
    const std::string cell = "Table/Cell/";
    Json row =
        Typed("Cell", "TitanDamageRankItem",
              {{"RankText", Ref(cell + "Rank", "engine::Text")},
               {"NameText", Ref(cell + "Name", "engine::Text")},
               {"DamageText", Ref(cell + "Damage", "engine::Text")},
               {"LevelText", Ref(cell + "Level", "engine::Text")},
               {"ExtraLootNode", Ref(cell + "Extra")}},
              Json::array({TextNode("Rank"), TextNode("Name"), TextNode("Damage"), TextNode("Level"), Node("Extra")}));
    Json table = Node(
        "Table", 0, 0,
        Json::array(
            {{{"type", "engine::Image"}},
             {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("Table/Content")}, {"horizontal", false}}}},
             {{"type", "TableView"}, {"fields", {{"MCell", Ref("Table/Cell")}, {"CellName", "Rank"}}}}}),
        Json::array({Node("Content"), row}));
    table["rect"] = {{"sizeDelta", {600, 1200}}};
    // "Wait" and "Info" are separate nodes, so a test can tell the waiting look from the filled
    // one by which of them is active.
    return Typed("TopAttackersPopupView", "TopAttackersPopupView",
                 {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                  {"WaitingMask", Ref("Wait")},
                  {"InfoNode", Ref("Info")},
                  {"TableView", Ref("Table", "TableView")},
                  {"TitleText", Ref("Title", "engine::Text")}},
                 Json::array({ButtonNode("Close", 450, 850), Node("Wait"), Node("Info"), table, TextNode("Title")}));
}

class TitanRankingViewsTest : public TitanScreensFixture {
protected:
    void SetUp() override {
        TitanScreensFixture::SetUp();
        PutScreen(TopAttackersPopupView::Name, ListTemplate());
    }

    // The mode goes into the template as a number, so the widget has it from its first frame.
    // Place the widget after pushing the data it should start from. Returns null when the host
    // could not be placed, which the callers assert on.
    TitanDamageRankingView* PlaceWidget(RankTypeEnum type) {
        engine::Node* host = Place(
            Node("Host", 0, 0, Json::array(), Json::array({RankingWidget("Ranking", "", static_cast<int32_t>(type))})));
        return host ? host->Find("Ranking")->GetComponent<TitanDamageRankingView>() : nullptr;
    }
    // "place|name|damage" of a widget row.
    std::string Row(const std::string& row) {
        const std::string p = kWidget + row + "/";
        return TextAt(p + "Order") + "|" + TextAt(p + "Name") + "|" + TextAt(p + "Damage");
    }
    std::vector<std::string> TopRows() { return {Row("Info/Row1"), Row("Info/Row2"), Row("Info/Row3")}; }

    // The list, opened as the widget and the result screens open it.
    void OpenList(std::any param = {}) {
        // An empty parameter opens the list in its default mode, the current titan.
        ui->Manager().ShowUi(TopAttackersPopupView::Name, param);
        h.StepFrames(3);
    }
    // "place|name|damage|extra" of each cell of the list, in index order.
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        engine::Node* node = Find(std::string(kList) + "Table");
        TableView* table = node ? node->GetComponent<TableView>() : nullptr;
        // A marker entry instead of an empty vector, so a missing table cannot pass for a list
        // without rows.
        if (!table) return {"(no table)"};
        for (const auto& [index, ref] : table->_mCells) {
            engine::Node* cell = ref.Get();
            const auto text = [cell](const char* child) {
                engine::Node* n = cell->Find(child);
                // A missing child reads as "?", so the comparison fails with the place visible
                // instead of crashing on a null node.
                return n ? n->GetComponent<engine::Text>()->text : std::string("?");
            };
            // The extra mark is read from the node's own flag, so a hidden parent does not change
            // the result.
            out.push_back(text("Rank") + "|" + text("Name") + "|" + text("Damage") + "|" +
                          (cell->Find("Extra")->ActiveSelf() ? "extra" : "-"));
        }
        return out;
    }
    // Opens the list with its damage list's reply held, so its waiting look is read before the answer ends it;
    // returns whether the look showed, once the request is held (the reply is then released).
    bool OpensWaiting(std::any param = {}) {
        // Faults are addressed by the running number of the request, so the ones already sent are
        // counted first. With one earlier fetch in the log, the fault is set on number 2.
        size_t sent = 0;
        for (const auto& request : server->Requests()) sent += request.name == "get_titan_damage_list";
        // The hold must be in place before the list opens, because opening it sends the request.
        server->AddFault(
            {testsupport::GameServer::FaultKind::Hold, static_cast<int32_t>(sent + 1), "get_titan_damage_list"});
        OpenList(std::move(param));
        // The waiting look is read right after opening, and only then does the code wait for the
        // server to hold the request, for at most ten seconds.
        const bool waiting = Active(std::string(kList) + "Wait");
        const bool held = h.RunUntilExternal([this] { return server->HeldCount() == 1; }, std::chrono::seconds(10));
        // Released whether or not the request was held in time, so the caller's Settle() can still
        // get its answer.
        server->ReleaseHeld();
        return waiting && held;
    }
    // The nickname is derived from the id, so a row reading "n-p2" stands for player p2.
    static Json Summary(const std::string& id) {
        return Json{{"id", id}, {"alliance_id", "a7"}, {"nickname", "n-" + id}, {"level", 4}};
    }
};

TEST_F(TitanRankingViewsTest, ATitanNobodyAttackedShowsDefaultRowsAndTheMoreButtonOnlyToasts) {
    JoinAlliance();
    // The titan has no damages, so the three rows get the default look instead of the template's
    // sample texts.
    PushTitan(TitanWith(500));
    ASSERT_NE(PlaceWidget(RankTypeEnum::AllianceTitan), nullptr);
    EXPECT_EQ(TopRows(), (std::vector<std::string>{"|No one|0", "|No one|0", "|No one|0"}));
    EXPECT_EQ(Row("Mine"), "Unranked|Me|Not challenged");
    EXPECT_EQ(TextAt(std::string(kWidget) + "Title"), "") << "the titan mode keeps the template's title";

    // Clears the request log first, so the empty trace below speaks of the tap alone.
    TakeRequests();
    Tap(std::string(kWidget) + "More");
    EXPECT_EQ(tips, (std::vector<std::string>{"Nobody attacked"}));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(TopAttackersPopupView::Name));
    EXPECT_EQ(TakeRequests(), Trace{});

    // A push of the attacked titan refreshes the widget at once.
    PushTitan(TitanWith(400, {{"p2", 100}}));
    EXPECT_EQ(Row("Info/Row1"), "1|n-p2|100");
    EXPECT_EQ(Row("Mine"), "Unranked|Me|Not challenged");
}

// Damages are ranked from highest to lowest. With p1 at 100 and p2 at 300, p2 takes row 1 and p1
// row 2, and the own row repeats place 2. The third row keeps "sample 3" because a titan with some
// attackers leaves the unused rows alone, unlike one with none. In the second case the ids
// starting with x have no member record and show as former members, and p1 is 7th: outside the
// three rows, but still ranked in the own row.
TEST_F(TitanRankingViewsTest, TheTopThreeAndTheOwnRowFollowTheTitansDamages) {
    const struct {
        const char* what;
        Json damages;
        std::vector<std::string> rows;
        std::string mine;
    } cases[] = {
        {"two attackers leave the third row as it was",
         {{"p1", 100}, {"p2", 300}},
         {"1|n-p2|300", "2|n-p1|100", "|sample 3|"},
         "2|Me|100"},
        {"the player ranked 7th, with attackers who left",
         {{"x1", 900}, {"x2", 800}, {"p2", 700}, {"x4", 600}, {"x5", 500}, {"x6", 400}, {"p1", 300}},
         {"1|Former member|900", "2|Former member|800", "3|n-p2|700"},
         "7|Me|300"},
    };
    JoinAlliance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PushTitan(TitanWith(400, c.damages));
        // Removes the widget of the previous case and lets a frame pass, so the path finds the new
        // one and the sample texts are back. In the first case there is no host yet.
        engine::Node* host = Find("Normal/Host");
        if (host) host->GetEngine()->Destroy(host);
        h.StepFrames(1);
        ASSERT_NE(PlaceWidget(RankTypeEnum::AllianceTitan), nullptr);
        EXPECT_EQ(TopRows(), c.rows);
        EXPECT_EQ(Row("Mine"), c.mine);
    }
}

TEST_F(TitanRankingViewsTest, AFinishedTitansResultShowsItsOwnTopThreeAndMoreAsksForTheOldList) {
    JoinAlliance();
    // The running titan has an attacker, p2, who must not appear in the finished titan's result.
    PushTitan(TitanWith(400, {{"p2", 100}}));
    TitanDamageRankingView* widget = PlaceWidget(RankTypeEnum::ForcePopTitan);
    ASSERT_NE(widget, nullptr);
    auto result = std::make_shared<ForcePopTitan>();
    // The record list is optional. This makes it present but empty, which is the case that shows
    // the "Empty" node.
    result->PlayerRecordList.emplace();
    widget->SetData(result);
    h.StepFrames(2);
    EXPECT_EQ(TextAt(std::string(kWidget) + "Title"), "Top damage");
    EXPECT_TRUE(Active(std::string(kWidget) + "Empty"));
    EXPECT_FALSE(Active(std::string(kWidget) + "Info"));
    EXPECT_TRUE(Active(std::string(kWidget) + "More")) << "the player is in an alliance";

    TakeRequests();
    Tap(std::string(kWidget) + "More");
    // Waits until one request more than those already seen has been handled.
    Settle(seenRequests + 1);
    // The finished titan's mode asks with is_old true; the current titan's list sends false.
    EXPECT_EQ(TakeRequests(), Trace{R"(get_titan_damage_list {"player_id":"p1","is_old":true})"});
    EXPECT_TRUE(Active(std::string(kList) + "Wait")) << "waiting for the list";

    // A second result on the same widget must switch back from the empty look to the rows.
    auto filled = std::make_shared<ForcePopTitan>();
    filled->PlayerRecordList = {{"Ann", 5000, "a-1", 30}, {"Bo", 4000, "a-2", 20}};
    widget->SetData(filled);
    h.StepFrames(2);
    EXPECT_FALSE(Active(std::string(kWidget) + "Empty"));
    EXPECT_TRUE(Active(std::string(kWidget) + "Info"));
    // The third row was reset when the info node was hidden; no record fills it.
    EXPECT_EQ(TopRows(), (std::vector<std::string>{"1|Ann|5000", "2|Bo|4000", "|No one|0"}));
}

TEST_F(TitanRankingViewsTest, TheWorldBossModeReadsTheStandingsAndFollowsTheirReply) {
    // The standings exist but are empty, and the player has no damage yet, so the widget starts
    // with default rows and an unranked own row.
    JoinAlliance({{"world_boss_data",
                   {{"boss_stage_id", "wb1"},
                    {"player_total_damage", 0},
                    {"damage_list", Json::array()},
                    {"damage_player_summaries", Json::array()}}}});
    ASSERT_NE(user->WorldBossData, nullptr);
    ASSERT_NE(PlaceWidget(RankTypeEnum::WorldBoss), nullptr);
    EXPECT_EQ(TextAt(std::string(kWidget) + "Title"), "Best single damage");
    EXPECT_EQ(Row("Mine"), "Unranked|Me|Not challenged");
    EXPECT_EQ(TopRows(), (std::vector<std::string>{"|No one|0", "|No one|0", "|No one|0"}));

    // Standings whose lists differ in length fill only the positions both hold.
    server->Reply("kingdom_boss_challenge_info", Json{{"boss_stage_id", "wb1"},
                                                      {"player_total_damage", 900},
                                                      {"max_damage", 600},
                                                      {"rank_index", 1},
                                                      {"damage_list", {800, 600, 50}},
                                                      {"damage_player_summaries", {Summary("w1"), Summary("p1")}}});
    // The widget stays in place while the standings are fetched; the reply alone must refresh it.
    std::make_shared<GetWorldBossInfoCommand>(Now(), user, false)->Execute();
    SettleAll();
    EXPECT_EQ(TopRows(), (std::vector<std::string>{"1|n-w1|800", "2|n-p1|600", "|No one|0"}))
        << "the third row keeps the default look of the empty standings";
    EXPECT_EQ(Row("Mine"), "2|Me|600");

    TakeRequests();
    Tap(std::string(kWidget) + "More");
    Settle(seenRequests + 1);
    // In this mode "more" asks for the boss ranking and sends no titan list request.
    EXPECT_EQ(TakeRequests(), Trace{"kingdom_boss_rank_list {\"player_id\":\"p1\"}"});
}

TEST_F(TitanRankingViewsTest, TheListOpenedWithoutAParameterShowsTheCurrentTitanAndFetchesAgainOnEachOpening) {
    JoinAlliance();
    PushTitan(TitanWith(400, {{"p2", 700}, {"p1", 300}}));
    TakeRequests();
    // Player p3 is among the extra prize players but has no damage at its position, so it gets no
    // row. Player p1 has both and is marked "extra".
    server->Reply("get_titan_damage_list", Json{{"player_summaries", {Summary("p2"), Summary("p1"), Summary("p3")}},
                                                {"damages", {700, 300}},
                                                {"extra_prize_players", {"p1", "p3"}}});
    OpenList();
    Settle(seenRequests + 1);
    EXPECT_EQ(TakeRequests(), Trace{R"(get_titan_damage_list {"player_id":"p1","is_old":false})"});
    EXPECT_EQ(TextAt(std::string(kList) + "Title"), "Top damage");
    EXPECT_FALSE(Active(std::string(kList) + "Wait"));
    EXPECT_TRUE(Active(std::string(kList) + "Info"));
    // The third summary has no damage beside it: only the common positions are listed.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1|n-p2|700|-", "2|n-p1|300|extra"}));

    Tap(std::string(kList) + "Close");
    h.StepFrames(2);
    // Had the old rows been kept, the second opening would show them at once and the waiting look
    // would not appear.
    EXPECT_TRUE(OpensWaiting()) << "the lists were emptied on closing";
    Settle(seenRequests + 1);
    EXPECT_EQ(TakeRequests(), Trace{R"(get_titan_damage_list {"player_id":"p1","is_old":false})"});
    // The second fetch must give two rows again, not add to the first two.
    EXPECT_EQ(Cells().size(), 2u);
}

TEST_F(TitanRankingViewsTest, InWorldBossModeTheListTakesOnlyTheStandingsAndMarksNoExtraLoot) {
    // The standings are set before the list opens but carry no ranking yet; the rows come from the
    // list's own request.
    JoinAlliance({{"world_boss_data", {{"boss_stage_id", "wb1"}}}});
    TakeRequests();
    server->Reply("kingdom_boss_rank_list", Json{{"damage_player_summaries", {Summary("w1"), Summary("p1")}},
                                                 {"damage_list", {800, 600}},
                                                 {"max_damage", 600},
                                                 {"rank_index", 1}});
    // This reply names p1 as an extra prize player and would rank p2. Neither may show in the boss
    // list, where p1's row ends in "-".
    server->Reply(
        "get_titan_damage_list",
        Json{{"player_summaries", {Summary("p2")}}, {"damages", {700}}, {"extra_prize_players", {"p2", "p1"}}});
    OpenList(TopAttackersEnum::WorldBoss);
    Settle(seenRequests + 1);
    EXPECT_EQ(TakeRequests(), Trace{"kingdom_boss_rank_list {\"player_id\":\"p1\"}"});
    EXPECT_EQ(TextAt(std::string(kList) + "Title"), "Best single damage");
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1|n-w1|800|-", "2|n-p1|600|-"}));

    // A titan list answered meanwhile (the final result screen fetches one) changes nothing here.
    std::make_shared<GetTitanDamageListCommand>(Now(), alliance, "p1", false)->Execute();
    Settle(seenRequests + 1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1|n-w1|800|-", "2|n-p1|600|-"}));
    auto* list = Screen<TopAttackersPopupView>(UiLayerEnum::Popup, TopAttackersPopupView::Name);
    ASSERT_NE(list, nullptr);
    // The model keeps the zero-based rank of the reply; the cell above shows the same place as 2.
    EXPECT_EQ(list->ModelView().MyRankIndex, 1);
    EXPECT_EQ(list->ModelView().MyMaxDamage, 600);
}

TEST_F(TitanRankingViewsTest, RowsShowTheirValuesAndTheSimpleRowResets) {
    // A row on its own, outside any ranking widget, with just its three text fields wired.
    engine::Node* host =
        Place(Node("Rows", 0, 0, Json::array(),
                   Json::array({Typed("Simple", "TitanRankingItemView",
                                      {{"OrderText", Ref("Simple/Order", "engine::Text")},
                                       {"NameText", Ref("Simple/Name", "engine::Text")},
                                       {"DamageText", Ref("Simple/Damage", "engine::Text")}},
                                      Json::array({TextNode("Order"), TextNode("Name"), TextNode("Damage")}))})));
    ASSERT_NE(host, nullptr);
    auto* simple = host->Find("Simple")->GetComponent<TitanRankingItemView>();
    simple->SetData("4", "Dee", "1200", "", 3);
    EXPECT_EQ(TextAt("Normal/Rows/Simple/Order") + "|" + TextAt("Normal/Rows/Simple/Name") + "|" +
                  TextAt("Normal/Rows/Simple/Damage"),
              "4|Dee|1200");
    // The reset replaces the name and damage with the defaults; the place is not checked here.
    simple->ResetItem();
    EXPECT_EQ(TextAt("Normal/Rows/Simple/Name") + "|" + TextAt("Normal/Rows/Simple/Damage"), "No one|0");
    simple->SetData("4", "Dee", "1200", "", 3);
    // Hiding the row is enough to reset it, without a ResetItem() call. The finished titan's third
    // row relies on the same behaviour when its info node is hidden. The texts can still be read
    // while the row is inactive.
    host->Find("Simple")->SetActive(false);
    EXPECT_EQ(TextAt("Normal/Rows/Simple/Name") + "|" + TextAt("Normal/Rows/Simple/Damage"), "No one|0")
        << "a hidden row forgets its player";
}

TEST_F(TitanRankingViewsTest, TheSampleListShowsTheRankedPlayers) {
    // Puts the sample screen under the same name as the list built in SetUp(), so the same paths
    // must also exist in the sample.
    PutSampleScreen(TopAttackersPopupView::Name);
    JoinAlliance();
    PushTitan(TitanWith(400, {{"p2", 700}}));
    TakeRequests();
    // Set before the opening, since the held request is answered with this reply once it is
    // released.
    server->Reply("get_titan_damage_list",
                  Json{{"player_summaries", {Summary("p2")}}, {"damages", {700}}, {"extra_prize_players", {"p2"}}});
    EXPECT_TRUE(OpensWaiting());
    // OpensWaiting() has just released the reply; the rows are there only after it has arrived.
    Settle(seenRequests + 1);
    EXPECT_FALSE(Active(std::string(kList) + "Wait"));
    EXPECT_EQ(TextAt(std::string(kList) + "Title"), "Top damage");
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1|n-p2|700|extra"}));

    // A row's tap opens the player's information.
    ui->AddScreenTemplate("PlayerInfoPopupView");
    // The first cell: the cell name "Rank" followed by its index, placed under the table's content
    // node.
    Tap(std::string(kList) + "Table/Content/Rank0");
    h.StepFrames(2);
    ASSERT_TRUE(Open("PlayerInfoPopupView"));
    // The pointer form of any_cast gives null on another type instead of throwing, and so does the
    // dynamic_cast after it. A wrong parameter therefore ends in the assertion below.
    const auto* param = std::any_cast<std::shared_ptr<UiViewParam>>(&ui->Screen("PlayerInfoPopupView")->LastParam);
    const auto* info = param ? dynamic_cast<const PlayerInfoPopupViewParam*>(param->get()) : nullptr;
    ASSERT_NE(info, nullptr);
    // The arena id is empty for a titan attacker, so the joined text ends in a slash.
    EXPECT_EQ(info->PlayerId + "/" + info->PlayerName + "/" + info->ArenaId, "p2/n-p2/");
    EXPECT_EQ(info->SpecialTeamType, GdsEnumSpecialTeamType::None);
}

}  // namespace
}  // namespace alliance_screens_test
