// The history book's model: the reward counts and where they stop, the book's romance and newest page, the
// pages' turn-on mark, the chooser's list, the letters' order and their "new" marks.

#include <chrono>

#include "features/history/BookPageModelView.h"
#include "features/history/HistoryChooseHeroModelView.h"
#include "features/history/HistoryLetterModelViews.h"
#include "features/history/HistoryStageItemModelView.h"
#include "features/history/UploadSelectRomanceCommand.h"
#include "features/history/tests/HistoryFixture.h"
#include "gamedata/records/campaign/GdsHistory.h"

namespace {

using namespace history_test;

// Loads the design tables for each test on top of the base set-up, so a test here starts with its
// call to Player.
class HistoryModelViewsTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        Design();
    }
    struct Page {
        bool hasNext;
        bool redPoint;
    };
    // Builds a fresh page model per index, as if the book had been opened anew, and keeps the two
    // flags. Index and romance are set before the update that derives the flags from them.
    std::vector<Page> Pages(const std::string& romance, int32_t count) {
        std::vector<Page> pages;
        for (int32_t i = 0; i < count; ++i) {
            BookPageModelView page;
            page.ChapterIndex = i;
            page.SetRomanceId(romance);
            page.UpdateInternalData();
            pages.push_back({page.HasNextPage, page.ShowRedPoint});
        }
        return pages;
    }
    // Writes two characters and a space per page: "n" for a next page and "R" for the red point,
    // with "-" where one is missing. "nR -- " is a first page with both and a second with neither;
    // the trailing space belongs to the expected text.
    static std::string Flags(const std::vector<Page>& pages) {
        std::string text;
        for (const Page& p : pages) text += std::string(p.hasNext ? "n" : "-") + (p.redPoint ? "R" : "-") + " ";
        return text;
    }
};

TEST_F(HistoryModelViewsTest, AStageCountsTheFirstClearRewardsOfTheModesItsRecordMarks) {
    // The sums show which modes each mark covers: 1 gives 1 + 100, 2 gives 10 + 100, and 3 gives 1
    // + 10 + 100. The mark is therefore not a number of cleared modes.
    for (const auto& [defaulted, gained] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 101}, {2, 110}, {3, 111}}) {
        SCOPED_TRACE(defaulted);
        Player(Stages({Record("a1", true, defaulted)}));
        EXPECT_EQ(BookModelView::GetHistoryStageGainRewardsCount("a1"), gained);
    }
    EXPECT_EQ(BookModelView::GetHistoryStageRewardItemValue("ink", "m0"), 1) << "after another item";
    EXPECT_EQ(BookModelView::GetHistoryStageRewardItemValue("ink", "nope"), 0);
    EXPECT_EQ(BookModelView::GetHistoryStageAllRewardCount("a1"), 111);
    EXPECT_EQ(BookModelView::GetHistoryStageAllRewardCount("nope"), 0);
    // p2 has two stages of 111, making 222; r1 has six stages over its three provinces, making
    // 666. These totals do not depend on the player's records.
    EXPECT_EQ(BookModelView::GetHistoryProvinceAllRewardsCount("p2"), 222);
    EXPECT_EQ(BookModelView::GetRomanceAllRewardsCount("r1"), 666);
    EXPECT_EQ(BookModelView::GetRomanceAllRewardsCount("r9"), 0) << "a romance that is not listed";
    EXPECT_EQ(BookModelView::GetHistoryRomanceGainRewardsCount("r9"), 0);
}

TEST_F(HistoryModelViewsTest, GainCountsStopAtTheFirstLockedStageAndProvince) {
    // a1 is cleared in Easy; a3, b1 and b2 hold records of other modes only, so they stay locked in Easy.
    Player(Stages({Record("a1", true, 1), Record("a3", false, 2), Record("b1", false, 2), Record("b2", false, 3)}));
    // a1 brings 1 + 100. a2 has no record and adds 0, and counting stops at a3, so the 110 its
    // record would bring is left out. In the same way the records of b1 and b2 add nothing while
    // p2 is locked.
    EXPECT_EQ(BookModelView::GetHistoryProvinceGainRewardsCount("r1", 0), 101) << "a2 open, a3 locked";
    EXPECT_EQ(BookModelView::GetHistoryProvinceGainRewardsCount("r1", 1), 0) << "p2 locked";
    // r1 has the province indexes 0 to 2, so 3 is the first one outside and counts as 0.
    EXPECT_EQ(BookModelView::GetHistoryProvinceGainRewardsCount("r1", 3), 0) << "outside the provinces";
    EXPECT_EQ(BookModelView::GetHistoryRomanceGainRewardsCount("r1"), 101);

    // Once a1 to a3 are cleared in Easy, the stop moves on to the next province's locked stage.
    Player(Stages({Record("a1", true, 1), Record("a2", true, 1), Record("a3", true, 1), Record("b2", false, 3)}));
    // Three stages at 101 each. The romance total stays at 303 because b1 has no record and the
    // 111 of b2 lies behind it.
    EXPECT_EQ(BookModelView::GetHistoryProvinceGainRewardsCount("r1", 0), 303);
    EXPECT_EQ(BookModelView::GetHistoryRomanceGainRewardsCount("r1"), 303) << "b2 lies after b1, which is open";
}

TEST_F(HistoryModelViewsTest, AFinishedRomanceEndsOnItsLastPageAndNoPageTurnsOn) {
    Player(Stages({Record("a1", true, 1), Record("a2", true, 1), Record("a3", true, 1), Record("b1", true, 1),
                   Record("b2", true, 1), Record("c1", true, 1)}) +
           R"(, "select_romance_id": "r1")");
    BookModelView book;
    // With c1 cleared there is no later position, so the book opens on its last page, index 2 of
    // three.
    book.UpdateInternalData();
    EXPECT_EQ(book.RomanceId, "r1");
    EXPECT_EQ(book.PageIndex, 2);
    EXPECT_TRUE(book.IsPassed) << "finished in Easy";
    EXPECT_EQ(book.HeroName, "~name_r1") << "no language loaded: the marked key";
    EXPECT_EQ(book.HeroId, "hero_r1");
    EXPECT_EQ(book.HeroSoundList, std::vector<std::string>{"voice_r1"});
    EXPECT_EQ(Flags(Pages("r1", 3)), "n- n- -- ");
}

TEST_F(HistoryModelViewsTest, OnlyThePageBeforeTheNewestTurnsOnWhileItsFirstStageIsOpenAndUntilItIsReached) {
    const std::string p1Cleared = Record("a1", true, 1) + ", " + Record("a2", true, 1) + ", " + Record("a3", true, 1);
    struct Case {
        const char* title;
        std::string stages;
        int32_t reached;  // -1: never stored
        std::string pages;
    };
    // With p1 cleared the newest page has index 1, and page 0 carries the mark while the stored
    // index is below that: -1 and 0 show it, 1 does not. A record for b1 in another mode removes
    // the mark but not the next page. With a1 alone cleared, page 0 is itself the newest.
    const std::vector<Case> cases = {
        {"the newest page's first stage not played", p1Cleared, -1, "nR -- -- "},
        {"reached before", p1Cleared, 0, "nR -- -- "},
        {"the newest page reached once", p1Cleared, 1, "n- -- -- "},
        {"its first stage already cleared in another mode", p1Cleared + ", " + Record("b1", false, 2), -1, "n- -- -- "},
        {"inside the first page", Record("a1", true, 1), -1, "-- -- -- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Player(R"("history_stages": {)" + c.stages + "}");
        // The stored index outlives a case, so it is deleted first; otherwise the cases with -1
        // would read the value saved by the one before.
        PlayerPrefsUtil::DeleteKey("r1_next_page_red_point");
        if (c.reached >= 0) BookPageModelView::SaveReadNewestPageFlag("r1", c.reached);
        EXPECT_EQ(Flags(Pages("r1", 3)), c.pages);
    }
    // The last case deletes the key and stores nothing, so getting the default back shows that
    // updating the pages merely reads the index.
    EXPECT_EQ(PlayerPrefsUtil::GetInt("r1_next_page_red_point", -1), -1);
}

TEST_F(HistoryModelViewsTest, WithoutALaterPositionTheFurthestPageIsTheNewestWithNoMark) {
    // r6 is not in the default list of romances, so it is passed explicitly. Clearing z1a would
    // normally lead on to z2.
    Player(Stages({Record("z1a", true, 1)}) + R"(, "select_romance_id": "r6")", {"r6"});
    BookModelView book;
    book.UpdateInternalData();
    EXPECT_EQ(book.PageIndex, 0) << "z2a has no Easy mode, and no season follows";
    EXPECT_FALSE(book.IsPassed);
    EXPECT_EQ(Flags(Pages("r6", 2)), "-- -- ");
}

TEST_F(HistoryModelViewsTest, TheBookChoosesTheFirstListedRomanceWhenNoneIsChosenAndMarksItSeen) {
    Player();
    // These keys hold the ids not yet seen by the player. They are set before the update because
    // the book reads them and removes its own romance from the first one in the same step.
    PlayerPrefsUtil::SetString(HistoryModelView::NewRomanceCacheKey, "r1");
    PlayerPrefsUtil::SetString(HistoryModelView::NewLetterCacheKey, "2");
    BookModelView book;
    book.UpdateInternalData();
    EXPECT_EQ(book.RomanceId, "r1");
    EXPECT_EQ(BookModelView::SelectRomanceId, "r1");
    EXPECT_EQ(user->SelectedRomance, "r1");
    // The player holds no letters here, so this flag comes from the stored key.
    EXPECT_TRUE(book.HasNewLetter);
    EXPECT_TRUE(book.HasNewRomance) << "read before the book marks the romance seen";
    EXPECT_FALSE(PlayerPrefsUtil::HasKey(HistoryModelView::NewRomanceCacheKey)) << "the last id deletes the key";
    EXPECT_EQ(book.PageIndex, 0);
    UntilAnswered(1);
    EXPECT_EQ(Sent("upload_select_romance"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","romance_id":"r1"})"});

    // A choice that is no longer listed is replaced too.
    Player(R"("select_romance_id": "r9")");
    // The same book is updated again with a new player, so a romance it already shows does not
    // keep it from replacing the unlisted choice. The wait below is for 2 because the first upload
    // still counts.
    book.UpdateInternalData();
    EXPECT_EQ(book.RomanceId, "r1");
    UntilAnswered(2);
}

TEST_F(HistoryModelViewsTest, ASuccessfulChoiceOfAnotherRomanceSwitchesTheHeroOnce) {
    Player(R"("select_romance_id": "r1")");
    BookModelView book;
    book.Activate();
    book.UpdateInternalData();
    book.ReadyToRefresh();
    int switched = 0;
    int changed = 0;
    // The counters are attached after the first update, so notices from activating and filling the
    // book are not counted.
    book.SwitchHeroEvent.Add([&] { ++switched; });
    book.DataChangeEvent.Add([&] { ++changed; });
    std::make_shared<UploadSelectRomanceCommand>(Now, user, "r1")->Execute();
    // Waiting for the answer before checking ensures that both reports, local and reply, have
    // passed through the book. Checked earlier, a second switch caused by the reply would go
    // unnoticed.
    UntilAnswered(1);
    EXPECT_EQ(switched, 0) << "the romance shown";
    std::make_shared<UploadSelectRomanceCommand>(Now, user, "r2")->Execute();
    UntilAnswered(2);
    EXPECT_EQ(switched, 1) << "the local success only; the reply carries no change information";
    EXPECT_EQ(changed, 1);
    // A picked page does not survive closing: Deactivate puts the index back to -1, and it also
    // ends the listening that the next command tests.
    book.SelectPageIndex = 2;
    book.Deactivate();
    EXPECT_EQ(book.SelectPageIndex, -1);
    std::make_shared<UploadSelectRomanceCommand>(Now, user, "r3")->Execute();
    UntilAnswered(3);
    EXPECT_EQ(switched, 1) << "not listening once disabled";
}

TEST_F(HistoryModelViewsTest, TheChooserListsReleasedRomancesAndOnlyGrows) {
    // At the clock 1000, r2 with 1500 is still to come and r3 with 900 is released; r1 and r4 have
    // no entry and count as released.
    Player(R"("romance_time_setting": {"r2": 1500, "r3": 900})");
    HistoryChooseHeroModelView chooser;
    chooser.UpdateInternalData();
    auto ids = [&] {
        std::vector<std::string> list;
        for (const GdsRomance* romance : *chooser.GdsHistoryRomanceList) list.push_back(romance->Id);
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"r1", "r3", "r4"})) << "r2 is announced for later";
    EXPECT_EQ(BookModelView::GetRomanceAllRewardsCount("r2"), 111) << "still listed for the book";
    EXPECT_EQ(chooser.SelectedRomanceId, "r1") << "none chosen: the first listed";
    EXPECT_EQ(user->SelectedRomance, "r1");
    UntilAnswered(1);

    // The clock now equals the release time of r2, which is enough for it to be released. It still
    // stays out at first because the visible list names r4 alone.
    UserDataUpdateManager::Time = 1500;
    user->VisibleHistoryList = {"r4"};
    chooser.UpdateInternalData();
    EXPECT_EQ(ids(), (std::vector<std::string>{"r1", "r3", "r4"})) << "nothing leaves the list";
    // Once visible, r2 is added at the end, behind r4, although its order in the tables is 2. r3
    // and r4 stay without being named, so the list is extended and not rebuilt.
    user->VisibleHistoryList = {"r1", "r2"};
    chooser.UpdateInternalData();
    EXPECT_EQ(ids(), (std::vector<std::string>{"r1", "r3", "r4", "r2"})) << "released at its time";
    EXPECT_EQ(Sent("upload_select_romance").size(), 1u) << "a choice is held";
}

TEST_F(HistoryModelViewsTest, LettersAreListedNewestFirstAndOpeningOneClearsItsNewMark) {
    // Times and ids run differently on purpose: by time "2" would come first, and as text "9"
    // would. The expected order 10, 9, 2 fits neither, so it shows that the ids are compared as
    // numbers.
    Player(R"("history_letters": {"9": {"id": "9", "time": 5, "is_reply": false},
                                  "10": {"id": "10", "time": 6, "is_reply": true},
                                  "2": {"id": "2", "time": 7, "is_reply": false}})");
    PlayerPrefsUtil::SetString(HistoryModelView::NewLetterCacheKey, "10,9");
    LetterModelView letters;
    letters.UpdateInternalData();
    std::vector<std::string> ids;
    for (const HistoryLetter* letter : letters.HistoryLetterList) ids.push_back(letter->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "9", "2"})) << "compared as integers";

    HistoryLetterItemModelView first;
    // An entry finds its letter by its index in the sorted list, so 0 is letter "10" here, 1 is
    // "9" and 2 is "2".
    first.SetData(0);
    first.UpdateInternalData();
    EXPECT_EQ(first.Title, "~letter_title_10");
    EXPECT_TRUE(first.IsReply);
    EXPECT_TRUE(first.IsNew);
    // Showing the letter takes its id out of the stored list "10,9" and leaves "9". Showing the
    // last remaining id, further down, removes the key altogether.
    first.Shown();
    EXPECT_FALSE(first.IsNew);
    EXPECT_EQ(PlayerPrefsUtil::GetString(HistoryModelView::NewLetterCacheKey), "9");

    HistoryLetterItemModelView third;
    third.SetData(2);
    third.UpdateInternalData();
    EXPECT_FALSE(third.IsNew);
    third.Shown();
    EXPECT_EQ(PlayerPrefsUtil::GetString(HistoryModelView::NewLetterCacheKey), "9") << "not listed: kept";

    HistoryLetterItemModelView second;
    second.SetData(1);
    second.UpdateInternalData();
    second.Shown();
    EXPECT_FALSE(PlayerPrefsUtil::HasKey(HistoryModelView::NewLetterCacheKey));
    HistoryModelView hub;
    hub.UpdateInternalData();
    // Letters "9" and "2" still have IsReply false at this point, so this flag does not simply
    // report unanswered letters.
    EXPECT_FALSE(hub.HasUnReplyLetter);

    HistoryLetterItemModelView outside;
    // With four letters the last valid index is 3, so 4 is the first one outside and leaves the
    // entry without a letter.
    outside.SetData(4);  // the hub added the default letter "1" as the fourth
    EXPECT_FALSE(outside.HistoryLetter);
}

TEST_F(HistoryModelViewsTest, TheReplyStartsEachNewLetterAtItsFirstChoiceAndNeverReadsPastTheAnswers) {
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    ReplyLetterPopupModelView reply;
    reply.SetLetterId("2");
    reply.UpdateInternalData();
    EXPECT_EQ(reply.SelectAnswerIndex, 0);
    EXPECT_EQ(reply.SenderName, "~letter_sender_2");
    EXPECT_EQ(reply.PlayerName, "Me");
    EXPECT_EQ(reply.SelectedAnswer(), "answer_a");
    reply.SelectAnswerIndex = 1;
    // Setting the id resets the choice when the id changes. Repeating "2" keeps index 1, whereas
    // "9" below starts again at 0.
    reply.SetLetterId("2");
    EXPECT_EQ(reply.SelectAnswerIndex, 1) << "the same letter keeps the choice";
    // The letter has two answers, so 5 lies outside them and gives an empty optional instead of
    // reading past the list.
    reply.SelectAnswerIndex = 5;
    EXPECT_EQ(reply.SelectedAnswer(), std::nullopt);
    reply.SetLetterId("9");
    EXPECT_EQ(reply.SelectAnswerIndex, 0);

    std::vector<std::string> confirmed;
    ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Add([&](const std::string& id) { confirmed.push_back(id); });
    // Confirming announces the id of the letter being answered; an opened letter uses it to tell
    // its own confirmation from that of another.
    reply.OnConfirm();
    EXPECT_EQ(confirmed, std::vector<std::string>{"9"});
}

TEST_F(HistoryModelViewsTest, TheOpenedLetterRefreshesOnItsOwnConfirmationWhileEnabled) {
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    HistoryLetterPopUpModelView letter;
    letter.SetLetterId("2");
    letter.UpdateInternalData();
    EXPECT_EQ(letter.ReceiveTime, 5);
    EXPECT_FALSE(letter.IsReplied);
    int changed = 0;
    letter.DataChangeEvent.Add([&] { ++changed; });
    letter.Activate();
    changed = 0;  // the activation's own notice
    // The event is raised directly, without sending a reply, so the count depends on nothing but
    // whether the popup listens and compares the id.
    ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Invoke("9");
    EXPECT_EQ(changed, 0) << "another letter";
    ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Invoke("2");
    EXPECT_EQ(changed, 1);
    letter.Deactivate();
    ReplyLetterPopupModelView::ReplyLetterConfirmEvent.Invoke("2");
    EXPECT_EQ(changed, 1) << "not listening once disabled";

    HistoryLetterPopUpModelView unknown;
    // Letter "9" has a design row, so what leaves the popup empty is that the player does not hold
    // it.
    unknown.SetLetterId("9");
    unknown.UpdateInternalData();
    EXPECT_FALSE(unknown.HistoryLetter) << "a letter the player does not hold shows nothing";
}

TEST_F(HistoryModelViewsTest, AStageEntryReadsItsStageAndItsPickIsStoredForTheFight) {
    Player(Stages({Record("a1", true, 1)}));
    HistoryStageItemModelView entry;
    // Both indexes start at 0, so this is a2 in p1. It comes right after the cleared a1 and has no
    // record of its own, hence InProgress and 0 of 111 rewards.
    entry.ProvinceIndex = 0;
    entry.StageIndex = 1;
    entry.SetRomanceId("r1");
    entry.UpdateInternalData();
    EXPECT_EQ(entry.Season, "21");
    EXPECT_EQ(entry.StageOpenEnum, PvePlotOpenEnum::InProgress);
    EXPECT_EQ(entry.StageTitle, "~title_a2");
    EXPECT_EQ(entry.MaxRewardItemCount, 111);
    EXPECT_EQ(entry.CurRewardItemCount, 0);
    EXPECT_EQ(entry.RewardItemIcon, "Icons/ink");
    // Select copies the entry's position into static fields, where it can be read without the
    // entry. The season changes from the text "21" to the number 21 on the way.
    entry.Select();
    EXPECT_EQ(HistoryStageItemModelView::SelectRomanceId, "r1");
    EXPECT_EQ(HistoryStageItemModelView::SelectSeason, 21);
    EXPECT_EQ(HistoryStageItemModelView::SelectProvinceIndex, 0);
    EXPECT_EQ(HistoryStageItemModelView::SelectStageIndex, 1);

    // The whole text has to be a number. A conversion that stopped at the first other character
    // would give 21 here instead of -1.
    entry.Season = "21a";
    entry.Select();
    EXPECT_EQ(HistoryStageItemModelView::SelectSeason, -1) << "a season that is no decimal number";

    HistoryStageItemModelView outside;
    outside.ProvinceIndex = 0;
    // p1 has the stage indexes 0 to 2. The update fills in the season before it looks for the
    // stage, so a missing stage leaves the entry partly filled: season "21" but no title.
    outside.StageIndex = 7;
    outside.SetRomanceId("r1");
    outside.UpdateInternalData();
    EXPECT_EQ(outside.Season, "21") << "kept what was set before the missing stage";
    EXPECT_TRUE(outside.StageTitle.empty());
}

}  // namespace
