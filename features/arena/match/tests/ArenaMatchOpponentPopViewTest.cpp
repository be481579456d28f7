// The junior arena's opponent pop-up on the engine harness against the loopback game server: the free search
// on opening only without an offer, the waiting and empty states, the paid rematch and its purchase screen, the
// challenge's season, energy and version checks before the real challenge screen, the lookup's refusal, and
// the player rows with the soft reload of their statics.

#include "features/arena/match/ArenaMatchOpponentPopView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/match/tests/ArenaMatchFixture.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/reload/ReloadManager.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/IView.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/ItemDetailsViewParam.h"
#include "ui/params/PlayerInfoPopupViewParam.h"

namespace arena_challenge_test {
namespace {

// Ends in a slash so that a child's name can be appended directly. It is a plain character
// pointer, so each use wraps it in std::string before adding the name.
constexpr const char* kPopup = "UiCanvas/Popup/ArenaMatchOpponentPopup/Panel/";

// Builds one player as the server describes it. The rank counts from zero and the row shows it
// plus one, so a rank of 5 reads "6". The name is derived from the id, which lets a test recognise
// a row by either.
Json Brief(const std::string& id, int32_t rank) {
    return Json{{"player_id", id}, {"name", "name_" + id}, {"level", 9},
                {"power", 300},    {"laurel", 450},        {"rank", rank}};
}
// The three arrays run in parallel: entry i of the wins and losses belongs to player i of the
// list. A count of 3 gives o1 to o3 with ranks 5, 6, 7, wins 10, 11, 12 and losses -5, -6, -7. A
// count of 0 still sends all three keys, each with an empty array.
Json SearchReply(int32_t count) {
    Json list = Json::array();
    Json wins = Json::array();
    Json losses = Json::array();
    for (int32_t i = 0; i < count; ++i) {
        list.push_back(Brief("o" + std::to_string(i + 1), i + 5));
        wins.push_back(10 + i);
        losses.push_back(-5 - i);
    }
    return Json{{"challenge_list", list}, {"win_changes", wins}, {"lose_changes", losses}};
}
// The lookup's reply for "o1" with its junior defence team and the client version given.
Json TargetReply(const std::string& version) {
    Json detail = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4}, "alliance_name": "Others",
        "teams": {"0": {"id": "0", "heroes": {"0": {"id": "oh1", "base_id": "red", "level": 7,
                   "ascension_level": 1, "skill_level": 1, "grow_star": 42}}}}})");
    // The stakes and the version sit beside detail_info, not inside it. 21 and -13 differ from
    // every stake SearchReply gives, so a test can tell the lookup's values from the offer's.
    return Json{{"detail_info", detail}, {"win_laurel", 21}, {"lose_laurel", -13}, {"last_client_version", version}};
}

// Each test sets up the player first, then the server's reply, and only then opens the pop-up,
// because opening it without an offer already sends a search. Popup() is asked for afresh in every
// wait, since the screen may close while frames run.
class ArenaMatchOpponentPopViewTest : public ArenaMatchFixture {
protected:
    // The player with the arena energy and gems given, and items when given.
    void JuniorPlayer(int32_t energy, int32_t gems = 20, const Json& items = Json::object()) {
        Player({{"arena_energy", energy}, {"channel_gem", {{"free", gems}}}, {"items", items}});
        // The same arena id that OpenPopup passes to the screen, so the current arena and the
        // opened one agree.
        CommonData::CurrentArenaId = "0_1";
    }
    // Waits only for the screen to reach the stack, not for any server reply, so the search may
    // still be on its way on return. The wait's own result is dropped: a pop-up that never opened
    // comes back as null, which the callers assert on.
    ArenaMatchOpponentPopView* OpenPopup() {
        ui->Manager().ShowUi(ArenaMatchOpponentPopView::Name, std::string("0_1"));
        h.RunUntil([this] { return Popup() != nullptr; }, 60);
        h.StepFrames(3);
        return Popup();
    }
    // Null when the screen is not in the stack, which is how the tests also recognise that it has
    // closed.
    ArenaMatchOpponentPopView* Popup() {
        return dynamic_cast<ArenaMatchOpponentPopView*>(ui->Manager().GetInStackUi(ArenaMatchOpponentPopView::Name));
    }
    // Opens the pop-up on an offer of three and runs until its rows are placed.
    ArenaMatchOpponentPopView* OpenOnAnOffer() {
        // The reply has to be in place before the opening below, which sends the search.
        server.Reply("arena_search", SearchReply(3));
        ArenaMatchOpponentPopView* popup = OpenPopup();
        // A timeout is recorded as a failure but does not stop the helper. The pointer it returns
        // proves only that the pop-up opened, not that three rows arrived.
        EXPECT_TRUE(h.RunUntilExternal([this] { return Popup() && Popup()->Rows().size() == 3; }, kReplyWait));
        h.StepFrames(2);
        return popup;
    }
    // Reads what the server received and keeps only the searches, in order. The is_first_time flag
    // separates the free search made on opening from a rematch that costs gems.
    std::vector<std::string> SearchRequests() const {
        std::vector<std::string> searches;
        for (const auto& request : server.Requests())
            if (request.name == "arena_search")
                searches.push_back(request.parameters["is_first_time"].get<bool>() ? "first" : "paid");
        return searches;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A missing row therefore ends only
    // this helper with a failure, and the calling test carries on.
    void TapRow(size_t index, const std::string& button) {
        // The rows share their name, so the tap goes to the button's place on the screen.
        ArenaPlayerBriefInfoItem* row = Popup()->Rows().at(index).Get();
        ASSERT_TRUE(row);
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*row->GetNode()->Find(button)));
        h.StepFrames(2);
    }
    // Null both when the screen is not open and when it was opened with a parameter of another
    // type, so one ASSERT_TRUE at the caller covers both.
    template <class T>
    std::shared_ptr<T> ParamOf(const std::string& screen) {
        testsupport::TestScreen* open = Screen(screen);
        return open ? UiViewParam::ParamAs<T>(open->LastParam) : nullptr;
    }
};

TEST_F(ArenaMatchOpponentPopViewTest, OpeningWithoutAnOfferSearchesOnceAndShowsTheRowsAndReopeningSearchesNoMore) {
    JuniorPlayer(10);
    server.Reply("arena_search", SearchReply(3));
    // Holding the reply keeps the pop-up in its waiting state until ReleaseHeld, so that state can
    // be checked without racing the server.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "arena_search"});
    ASSERT_TRUE(OpenPopup());
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    h.StepFrames(2);
    // Waiting for the reply.
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "WaitContent"));
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "InfoContent"));
    // The rematch button stays locked while a search is unanswered, so a second search cannot be
    // started on top of it.
    EXPECT_FALSE(Popup()->RefreshButton->BuyBtn->interactable);
    // The player has 10 arena energy and the fight costs 2, so there is no shortage to offer
    // energy for.
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "AddArenaEnergyBtn")) << "enough energy";
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([this] { return Popup()->Rows().size() == 3; }, kReplyWait));
    h.StepFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "WaitContent"));
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "InfoContent"));
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "NoEnemy"));
    EXPECT_TRUE(Popup()->RefreshButton->BuyBtn->interactable);
    EXPECT_EQ(TextOf(std::string(kPopup) + "RefreshButton/Label"), "ui_refresh");
    // The price comes from refresh_cost in the fixture's arena row, 5 gems.
    EXPECT_EQ(Popup()->RefreshButton->NeedNumber(), 5);
    std::vector<std::string> rows;
    for (const auto& row : Popup()->Rows())
        rows.push_back(row->Brief().PlayerId + " " + row->PlayerName->text + " " + row->WinLaurel->text + "/" +
                       row->LoseLaurel->text + " " + row->RankText->text);
    // Each entry reads id, name, win/lose stakes and shown position. For o3, index 2 gives 10 + 2
    // = 12, -5 - 2 = -7 and rank 5 + 2 = 7, shown as 8.
    EXPECT_EQ(rows, (std::vector<std::string>{"o1 name_o1 10/-5 6", "o2 name_o2 11/-6 7", "o3 name_o3 12/-7 8"}));
    EXPECT_EQ(Popup()->Rows()[0]->GetNode()->Parent(), Popup()->ChallengeList.Get());
    EXPECT_EQ(SearchRequests(), (std::vector<std::string>{"first"}));

    // Closed and opened again on the offer in place: the same rows, no search.
    ui->Manager().CloseUi(ArenaMatchOpponentPopView::Name);
    h.StepFrames(3);
    ASSERT_TRUE(OpenPopup());
    // An engine-only wait is enough here, because the rows come from the offer already held and
    // not from a reply.
    ASSERT_TRUE(h.RunUntil([this] { return Popup()->Rows().size() == 3; }, 30));
    h.StepFrames(5);
    EXPECT_EQ(SearchRequests(), (std::vector<std::string>{"first"}));
    // The client's own record is checked as well, because a second search could have been sent
    // without having reached the server yet.
    EXPECT_EQ(SentByClient(), (Names{"arena_search"}));
}

TEST_F(ArenaMatchOpponentPopViewTest, AReplyOfferingNobodyShowsNoEnemy) {
    JuniorPlayer(10);
    server.Reply("arena_search", SearchReply(0));
    ASSERT_TRUE(OpenPopup());
    // The row count is zero both before and after an empty offer, so the wait is on the answered
    // request instead of on the rows.
    ASSERT_TRUE(network->UntilAnswered(server, server.Requests().size()));
    h.StepFrames(3);
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "NoEnemy"));
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "WaitContent"));
    EXPECT_TRUE(Popup()->Rows().empty());
}

TEST_F(ArenaMatchOpponentPopViewTest, ARematchThatCannotBePaidOpensThePurchaseScreenWhichRunsItAfterBuying) {
    JuniorPlayer(10, 3);
    ASSERT_TRUE(OpenOnAnOffer());
    h.Tap(std::string(kPopup) + "RefreshButton");
    h.StepFrames(3);
    auto purchase = ParamOf<NotEnoughResourceViewParam>("NotEnoughResourcesView");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->ResourceEnum, PlayerResourceEnum::Gem);
    // The shortfall, not the price: the rematch costs 5 gems and the player has 3, which leaves 2
    // to buy.
    EXPECT_EQ(purchase->NeedValue, 2);
    EXPECT_EQ(purchase->TaskType, GdsEnumTaskType::ArenaSearchRefresh);
    EXPECT_EQ(SearchRequests(), (std::vector<std::string>{"first"})) << "nothing sent before the purchase";

    // The purchase brings the gems; its action runs the rematch, paid when the reply arrives.
    user->ChannelGem->Free = 10;
    // Two opponents instead of three, so the change in row count shows that the new offer has
    // replaced the old one.
    server.Reply("arena_search", SearchReply(2));
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 2, "arena_search"});
    // Runs the purchase screen's follow-up directly. The rematch has to start from this alone,
    // with no second tap on the refresh button.
    purchase->AfterBuyAction(std::any());
    h.StepFrames(1);
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "WaitContent"));
    EXPECT_FALSE(Popup()->RefreshButton->BuyBtn->interactable);
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([this] { return Popup()->Rows().size() == 2; }, kReplyWait));
    EXPECT_EQ(SearchRequests(), (std::vector<std::string>{"first", "paid"}));
    // 10 gems less one rematch at 5 leaves 5; a second charge would leave 0.
    EXPECT_EQ(user->ChannelGem->Free, 5);
}

// The boundary case: energy equal to the cost of 2 is enough. One less is covered by the shortage
// test.
TEST_F(ArenaMatchOpponentPopViewTest, AChallengeWithExactlyTheFightsEnergyLooksUpTheOpponentBehindTheMask) {
    JuniorPlayer(kFightEnergy);
    ASSERT_TRUE(OpenOnAnOffer());
    server.Reply("get_arena_target_info", TargetReply("0"));
    // With the lookup's reply held, the mask can be seen while the request is open, before the
    // challenge screen takes over.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_target_info"});
    TapRow(0, "ChallengeBtn");
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    EXPECT_EQ(server.Requests().back().parameters["target_id"], "o1");
    server.ReleaseHeld();
    // Without the version check the challenge screen opens and the pop-up closes with the mask gone.
    ASSERT_TRUE(h.RunUntilExternal([this] { return IsOpen(ArenaChallengeView::Name) && !Popup(); }, kReplyWait));
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    auto* challenge = dynamic_cast<ArenaChallengeView*>(ui->Manager().GetInStackUi(ArenaChallengeView::Name));
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->ModelView().ArenaType, GdsEnumArenaType::Junior);
    // The challenge carries the lookup's stakes, 21 and -13; the offer's for o1 were 10 and -5.
    EXPECT_EQ(challenge->ModelView().WinLaurel, 21);
    EXPECT_EQ(challenge->ModelView().LoseLaurel, -13);
    EXPECT_EQ(challenge->ModelView().PlayerDetailInfo->PlayerBriefInfo->PlayerId, "o1");
}

// Goes through both shortage branches with 1 energy against a cost of 2. Which screen opens
// depends on whether the player holds the energy item.
TEST_F(ArenaMatchOpponentPopViewTest, AChallengeShortOfEnergySendsNothingAndRunsTheShortageFlow) {
    // With an energy item held: the use-energy-goods screen.
    JuniorPlayer(kFightEnergy - 1, 20, {{"1076", {{"id", "1076"}, {"num", 1}}}});
    ASSERT_TRUE(OpenOnAnOffer());
    EXPECT_TRUE(ShownAt(std::string(kPopup) + "AddArenaEnergyBtn"));
    TapRow(0, "ChallengeBtn");
    testsupport::TestScreen* goods = Screen("UseEnergyGoodsView");
    ASSERT_TRUE(goods);
    EXPECT_EQ(*std::any_cast<std::string>(&goods->LastParam), "1076");
    EXPECT_FALSE(MaskShown());
    // The first screen is closed so that the next tap starts again from the pop-up.
    ui->Manager().CloseUi("UseEnergyGoodsView");
    h.StepFrames(2);

    // Without one: the dialogue, whose refill button opens the refill offer.
    user->ItemDictionary->erase("1076");
    TapRow(1, "ChallengeBtn");
    auto dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title + " / " + dialogue->Contents + " / " + dialogue->Button0Contents + " / " +
                  dialogue->Button1Contents.value_or(""),
              "ui_arena_energy_not_enough / ui_out_of_arena_energy_info / ui_use_refill / ui_cancel");
    EXPECT_TRUE(dialogue->ShowCloseBtn);
    dialogue->Button0CallBack();
    h.StepFrames(3);
    auto offer = ParamOf<ItemDetailsViewParam>("NormalItemDetailsView");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Type, ShopItemType::Resources);
    EXPECT_EQ(offer->Data, "307");
    // The search made on opening is still the only command sent, after two taps on challenge
    // buttons.
    EXPECT_EQ(SentByClient(), (Names{"arena_search"})) << "no lookup";

    // Energy arriving shows through the energy change: the energy button goes.
    user->ArenaEnergy = kFightEnergy;
    // The test raises the change event itself after setting the energy. The amount is now exactly
    // the fight's cost, so the shortage button has to go.
    UserData::ArenaEnergyChangeEvent.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kPopup) + "AddArenaEnergyBtn"));
}

TEST_F(ArenaMatchOpponentPopViewTest, WhileTheSeasonSettlesAChallengeOnlyShowsItsToast) {
    JuniorPlayer(10);
    ASSERT_TRUE(OpenOnAnOffer());
    // A result time just behind the current time puts the arena in its settling state. With 10
    // energy the shortage flow cannot be what stops the challenge.
    CommonData::ArenaSeasonResultTime = UserDataUpdateManager::Time - 1;
    TapRow(0, "ChallengeBtn");
    EXPECT_EQ(Tips(), (Names{"tip ui_arena_processing_tip"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(SentByClient(), (Names{"arena_search"}));
}

TEST_F(ArenaMatchOpponentPopViewTest, WithTheVersionCheckOnANewerOpponentOpensTheVersionDialogueAndNoChallenge) {
    JuniorPlayer(10);
    // Calling emplace on the optional map starts it empty, so "16", the entry that turns the
    // version check on, is the only one set.
    user->FunctionStarted.emplace().insert_or_assign("16", true);
    ASSERT_TRUE(OpenOnAnOffer());
    server.Reply("get_arena_target_info", TargetReply("0.1"));
    TapRow(0, "ChallengeBtn");
    ASSERT_TRUE(h.RunUntilExternal([this] { return Screen("ClientNotMatchDialog") != nullptr; }, kReplyWait));
    // Extra frames give a challenge screen that opened wrongly behind the dialogue time to show up
    // in the checks below.
    h.StepFrames(5);
    EXPECT_EQ(*std::any_cast<std::string>(&Screen("ClientNotMatchDialog")->LastParam), "0.1");
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
    // Unlike a successful lookup, which closes the pop-up, a version mismatch leaves the offer on
    // screen.
    EXPECT_TRUE(Popup()) << "the pop-up stays";
}

TEST_F(ArenaMatchOpponentPopViewTest, WithTheVersionCheckOnAnEqualVersionProceedsToTheChallenge) {
    JuniorPlayer(10);
    user->FunctionStarted.emplace().insert_or_assign("16", true);
    ASSERT_TRUE(OpenOnAnOffer());
    server.Reply("get_arena_target_info", TargetReply("0"));
    // The third row this time, so the target id checked at the end has to be o3 and shows that the
    // tapped row decides who is looked up.
    TapRow(2, "ChallengeBtn");
    ASSERT_TRUE(h.RunUntilExternal([this] { return IsOpen(ArenaChallengeView::Name) && !Popup(); }, kReplyWait));
    EXPECT_FALSE(Screen("ClientNotMatchDialog"));
    EXPECT_EQ(server.Requests().back().parameters["target_id"], "o3");
}

TEST_F(ArenaMatchOpponentPopViewTest, ALookupRefusedWith10702HidesTheMaskAndShowsItsToast) {
    JuniorPlayer(10);
    ASSERT_TRUE(OpenOnAnOffer());
    server.Reply("get_arena_target_info", Json{{"status", 10702}});
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_target_info"});
    TapRow(0, "ChallengeBtn");
    // Seeing the mask up first gives the later check its meaning: the refusal took it down, and it
    // was not simply never shown.
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([this] { return !Tips().empty(); }, kReplyWait));
    h.StepFrames(2);
    EXPECT_EQ(Tips(), (Names{"tip error_10702"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
}

// The player rows, filled directly from the row template of the sample content.
class ArenaPlayerRowTest : public ArenaMatchFixture {
protected:
    // Loads the template and takes one row from the engine's pool on the first call, then returns
    // the same row for the rest of the test. Null if the template does not load within the wait,
    // so the tests assert on it first.
    ArenaPlayerBriefInfoItem* Row() {
        if (!row_) {
            const engine::Template* source = nullptr;
            ArenaPlayerBriefInfoItem::ArenaMatchOpponentItemTemplateAsync(
                [&source](const engine::Template* loaded) { source = loaded; });
            h.RunUntil([&source] { return source != nullptr; }, 60);
            if (!source) return nullptr;
            engine::Node* node = h.Engine().Pool().Take(*source, ui->Layer(UiLayerEnum::Popup));
            node->SetActive(true);
            row_ = node->GetComponent<ArenaPlayerBriefInfoItem>();
        }
        return row_;
    }
    // Not owned: the node belongs to the engine. googletest builds a new fixture object for each
    // test, so a row is not carried from one test to the next.
    ArenaPlayerBriefInfoItem* row_ = nullptr;
};

// The arena id decides which rank counts: "0_1" reads rank and "3_7" reads tournament_rank. The
// other field holds a different value, so reading the wrong one fails. For example, tournament
// rank 1 is second place and shows the ArenaRanking2 sprite, while -1 gives the text "0".
TEST_F(ArenaPlayerRowTest, ThePositionShowsFromOneWithTheTopThreeAsSpritesAndAnUnrankedPlayerAs0) {
    Player();
    struct Case {
        int32_t rank;
        int32_t tournamentRank;
        const char* arenaId;
        bool image;
        const char* sprite;
        const char* text;
    };
    const Case cases[] = {
        {2, 50, "0_1", true, "Arena/Sprites/ArenaRanking3", ""},
        {0, 50, "0_1", true, "Arena/Sprites/ArenaRanking1", ""},
        {3, 50, "0_1", false, "", "4"},
        {-1, 50, "0_1", false, "", "0"},
        {50, 1, "3_7", true, "Arena/Sprites/ArenaRanking2", ""},
        {1, 8, "3_7", false, "", "9"},
    };
    ASSERT_TRUE(Row());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " " + c.arenaId);
        Json brief = Brief("p9", c.rank);
        brief["tournament_rank"] = c.tournamentRank;
        // The row is reused from case to case, so the sprite is cleared first. Otherwise
        // ArenaRanking1 from the second case could remain for the third, which expects none.
        Row()->TopThreeRankingImg->sprite = {};
        Row()->SetData(brief.get<ArenaPlayerBriefInfo>(), c.arenaId, false);
        h.StepFrames(3);
        EXPECT_EQ(Row()->TopThreeRankingImg->GetNode()->ActiveSelf(), c.image);
        EXPECT_EQ(Row()->TopThreeRankingImg->sprite.address, c.sprite);
        EXPECT_EQ(Row()->RankText->text, c.text);
    }
}

TEST_F(ArenaPlayerRowTest, TheStakesShowTheOffersEntriesOrUnknownAndOnlyInChallengeMode) {
    Player();
    // The stakes are looked up by player id. Only o1 gets an entry in the two maps, which leaves
    // o2 as the player with unknown stakes.
    CommonData::TempArenaWinLaurelChangeDic.emplace().insert_or_assign("o1", 14);
    CommonData::TempArenaLoseLaurelChangeDic.emplace().insert_or_assign("o1", -9);
    ASSERT_TRUE(Row());
    const ArenaPlayerBriefInfo known = Brief("o1", 4).get<ArenaPlayerBriefInfo>();
    const ArenaPlayerBriefInfo unknown = Brief("o2", 4).get<ArenaPlayerBriefInfo>();
    Row()->SetData(known, "0_1", true);
    EXPECT_TRUE(Row()->LaurelChangeEstimate->ActiveSelf());
    EXPECT_EQ(Row()->WinLaurel->text + " " + Row()->LoseLaurel->text, "14 -9");
    Row()->SetData(unknown, "0_1", true);
    // Filled into the row that just showed 14 and -9, so this also proves that the old stakes are
    // overwritten.
    EXPECT_EQ(Row()->WinLaurel->text + " " + Row()->LoseLaurel->text, "?? ??");
    Row()->SetData(known, "0_1", false);
    EXPECT_FALSE(Row()->LaurelChangeEstimate->ActiveSelf());
    EXPECT_EQ(Row()->PlayerName->text + " " + Row()->PlayerPower->text + " " + Row()->PlayerLaurel->text,
              "name_o1 300 450");
}

TEST_F(ArenaPlayerRowTest, TheButtonsRaiseTheChallengeAndOpenThePlayersInformation) {
    Player();
    ASSERT_TRUE(Row());
    Row()->SetData(Brief("o7", 4).get<ArenaPlayerBriefInfo>(), "0_1", true);
    std::vector<std::string> challenged;
    auto token = ArenaPlayerBriefInfoItem::ChallengePlayerAction.Subscribe(
        [&challenged](const std::string& id) { challenged.push_back(id); });
    // There is only one row here, so its path is unique and can be tapped by name, unlike the rows
    // of the pop-up.
    h.Tap(Row()->ChallengeBtn->GetNode()->Path());
    h.StepFrames(2);
    EXPECT_EQ(challenged, (std::vector<std::string>{"o7"}));
    h.Tap(Row()->PlayerDetailInfoBtn->GetNode()->Path());
    h.StepFrames(3);
    auto info = UiViewParam::ParamAs<PlayerInfoPopupViewParam>(Screen("PlayerInfoPopupView")->LastParam);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->PlayerId + " " + info->PlayerName + " " + info->ArenaId, "o7 name_o7 0_1");
    EXPECT_EQ(info->SpecialTeamType, GdsEnumSpecialTeamType::None);
}

TEST_F(ArenaPlayerRowTest, ASoftReloadClearsTheChallengeEventAndTheCachedRowTemplate) {
    Player();
    ASSERT_TRUE(Row());
    // Row() has just loaded the template through the cache, so the empty cache after the reload is
    // a real change.
    ASSERT_TRUE(ArenaPlayerBriefInfoItem::CachedOpponentItemTemplate());
    int32_t raised = 0;
    ArenaPlayerBriefInfoItem::ChallengePlayerAction.Add([&raised](const std::string&) { ++raised; });
    // The reset goes through the manager and not through the row's own ResetStaticFields, so the
    // test also covers the row's hook-up to the reload.
    ReloadManager::ResetStaticFields();
    EXPECT_FALSE(ArenaPlayerBriefInfoItem::CachedOpponentItemTemplate());
    // Raised after the reload with the handler never removed by the test, so a count of 0 means
    // the reload itself dropped it.
    ArenaPlayerBriefInfoItem::ChallengePlayerAction.Invoke("o1");
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace arena_challenge_test
