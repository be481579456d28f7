// The world boss in the running client: the HUD's quests button opens the PVE hub, whose world boss entry opens
// the boss screen on the development server's standings; its rewards pop-up claims a reached damage reward, its
// rules pop-up shows the boss's ranking rewards, and closing the screen tells the server and returns to the hub;
// a challenge fights until the sample boss's battle time runs out and ends on the attack result, whose back leads
// to the boss screen, all over the real socket. The login's announcement pops up the boss and leads to its
// screen, whose damage ranking shows the top three and the player's own row and opens the top attackers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/coop/coop/CommonRankingItemView.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/worldboss/WorldBossAttackResultView.h"
#include "features/coop/worldboss/WorldBossPopView.h"
#include "features/coop/worldboss/WorldBossRewardViews.h"
#include "features/coop/worldboss/WorldBossView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/WorldBossAnswers.h"
#include "ui/dialogues/BuyChanceCommonDialogue.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/RankingRewardsCardView.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

// The boss screen once it shows the server's standings.
WorldBossView* Boss() {
    WorldBossView* view = ShownIn<WorldBossView>(WorldBossView::Name);
    return view && view->ModelView().IsDataReady && !Shown(view->WaitPanel.Get()) ? view : nullptr;
}

WorldBossSelfRewardsView* Rewards() { return ShownIn<WorldBossSelfRewardsView>(WorldBossSelfRewardsView::Name); }

// The reward rows as "threshold:state" (C collectable, N not reached, D collected, W waiting), in list order.
std::vector<std::string> RewardRows() {
    std::vector<std::string> rows;
    WorldBossSelfRewardsView* view = Rewards();
    engine::LoopListView* list = view ? view->RewardList.Get() : nullptr;
    for (int i = 0; list && i < list->ItemTotalCount(); ++i) {
        engine::Node* node = list->ShownItemByIndex(i);
        WorldBossRewardItem* row = node ? node->GetComponent<WorldBossRewardItem>() : nullptr;
        if (!row) continue;
        const std::string state = Shown(row->WaitCollect.Get())            ? "W"
                                  : Shown(row->HasCollected.Get())         ? "D"
                                  : Shown(row->CannotCollected.Get())      ? "N"
                                  : PathOf(row->CollectButton.Get()) != "" ? "C"
                                                                           : "?";
        rows.push_back(std::to_string(row->ModelView().Data.first) + ":" + state);
    }
    return rows;
}

// The collect button of the row of that threshold, while it can be tapped.
std::string CollectOf(int32_t threshold) {
    WorldBossSelfRewardsView* view = Rewards();
    engine::LoopListView* list = view ? view->RewardList.Get() : nullptr;
    for (int i = 0; list && i < list->ItemTotalCount(); ++i) {
        engine::Node* node = list->ShownItemByIndex(i);
        WorldBossRewardItem* row = node ? node->GetComponent<WorldBossRewardItem>() : nullptr;
        if (row && row->ModelView().Data.first == threshold) return PathOf(row->CollectButton.Get());
    }
    return {};
}

// The attack result once it shows the fight-end reply.
WorldBossAttackResultView* BossResult() {
    WorldBossAttackResultView* view = ShownIn<WorldBossAttackResultView>(WorldBossAttackResultView::Name);
    return view && view->ModelView().IsDataReady ? view : nullptr;
}

// The hub's world boss entry while it can be tapped.
std::string HubEntry() {
    PveListView* hub = ShownIn<PveListView>(PveListView::Name);
    engine::Node* boss = hub ? hub->WorldBossObject.Get() : nullptr;
    auto* item = Shown(boss) ? boss->GetComponent<PveListItemView>() : nullptr;
    return item ? PathOf(item->ItemButton.Get()) : std::string();
}

// The HUD's quests button, the hub's world boss entry, until the boss screen shows.
bool OpenBoss(startuptest::CityDriver& city) {
    return city.TapQuests() && city.Tap(HubEntry, "the world boss entry") && city.Until([] { return Boss(); });
}

class WorldBossRunTest : public startuptest::SessionServerRun {};

TEST_F(WorldBossRunTest, TheHubsEntryOpensTheBossWhoseRewardIsClaimedAndWhoseRulesShowTheRankingRewards) {
    std::vector<std::string> sent, rowsBefore, rowsAfter;
    std::string failed, bossName, kingdom, challenges;
    size_t cards = 0;
    int32_t gemsBefore = -1, gemsAfter = -1;
    bool hubAfterClose = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "kingdom_boss");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenBoss(city);
        if (done) {
            bossName = Boss()->BossNameText.Get()->text;
            kingdom = Boss()->KingdomTotalDamageText.Get()->text;
            challenges = Boss()->ChallengeTimesText.Get()->text;
        }
        done = done &&
               city.Tap([] { return Boss() ? PathOf(Boss()->MissionRewardButton.Get()) : std::string(); },
                        "the rewards button") &&
               city.Until([] { return RewardRows().size() == 3; });
        if (done) {
            rowsBefore = RewardRows();
            gemsBefore = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
        }
        done = done && city.Tap([] { return CollectOf(1000); }, "the 1000 damage reward") &&
               city.Until([] { return !RewardRows().empty() && RewardRows()[0] == "1000:D"; });
        if (done) {
            rowsAfter = RewardRows();
            gemsAfter = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
        }
        // The reward pop-up and the rewards list close; the rules open over the boss.
        city.ClosePopups();
        done = done &&
               city.Tap([] { return Boss() ? PathOf(Boss()->RewardInfoButton.Get()) : std::string(); },
                        "the rules button") &&
               city.Until([&] {
                   auto* rules = ShownIn<WorldBossRankingRewardInfoView>(WorldBossRankingRewardInfoView::Name);
                   cards = rules ? rules->Cards().size() : 0;
                   return cards > 0;
               });
        city.ClosePopups();
        done = done &&
               city.Tap([] { return Boss() ? PathOf(Boss()->CloseButton.Get()) : std::string(); },
                        "the boss screen's close") &&
               city.Until([] {
                   return !Shown(UiLayer::GetUiNode(WorldBossView::Name)) && ShownIn<PveListView>(PveListView::Name);
               });
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 10; ++i) step();
        hubAfterClose = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(bossName, "Storm Golem");
    EXPECT_EQ(kingdom, "1234567");
    EXPECT_EQ(challenges, "<color=#98FD79>3</color>");
    // 6000 damage of thresholds 1000, 5000 and 20000: two reached, none claimed.
    EXPECT_EQ(rowsBefore, (std::vector<std::string>{"1000:C", "5000:C", "20000:N"}));
    EXPECT_EQ(rowsAfter, (std::vector<std::string>{"1000:D", "5000:C", "20000:N"})) << "turned in place";
    EXPECT_EQ(gemsAfter - gemsBefore, 10);
    EXPECT_EQ(cards, 3u) << "one card per ranking range of the boss";
    EXPECT_TRUE(hubAfterClose);
    EXPECT_EQ(sent, (std::vector<std::string>{"kingdom_boss_challenge_info", "kingdom_boss_total_damage_reward",
                                              "kingdom_boss_client_close"}));
}

TEST_F(WorldBossRunTest, AChallengeFromTheBossScreenEndsWhenTheBattleTimeRunsOutOnTheAttackResultAndLeadsBack) {
    std::vector<std::string> sent;
    std::string failed, rank, challengesBefore, challengesAfter;
    bool backOnBoss = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "kingdom_boss");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenBoss(city);
        if (done) challengesBefore = Boss()->ChallengeTimesText.Get()->text;
        done =
            done &&
            city.Tap([] { return Boss() ? PathOf(Boss()->FightButton.Get()) : std::string(); }, "the boss's fight") &&
            city.Tap(startuptest::EditorFightPath, "the editor's fight") && city.UntilScene("Battle") &&
            // The boss's battle time runs out with no move made, which ends the fight.
            city.Until([] { return BossResult(); });
        if (done) {
            rank = BossResult()->PlayerRankText.Get()->text;
            challengesAfter = BossResult()->ChallengeTimesText.Get()->text;
        }
        done = done &&
               city.Tap([] { return BossResult() ? PathOf(BossResult()->BackButton.Get()) : std::string(); },
                        "the result's back") &&
               city.Until([] { return Boss() && !Shown(UiLayer::GetUiNode(WorldBossAttackResultView::Name)); });
        backOnBoss = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(challengesBefore, "<color=#98FD79>3</color>");
    EXPECT_EQ(challengesAfter, "2") << "the fight took one of three challenges";
    EXPECT_EQ(rank, std::to_string(testsupport::WorldBossAnswers::StartRank + 1)) << "no damage, no rise";
    EXPECT_TRUE(backOnBoss);
    // The battle clears the screens, which closes the boss screen (telling the server); back, it asks again.
    EXPECT_EQ(sent, (std::vector<std::string>{"kingdom_boss_challenge_info", "kingdom_boss_fight_begin",
                                              "kingdom_boss_challenge_info", "kingdom_boss_client_close",
                                              "kingdom_boss_fight_end", "kingdom_boss_challenge_info"}));
}

// The announcement pop-up once it names its boss.
WorldBossPopView* Announcement() {
    WorldBossPopView* view = ShownIn<WorldBossPopView>(WorldBossPopView::Name);
    return view && view->BossNameText && !view->BossNameText->text.empty() ? view : nullptr;
}

// The boss screen's damage ranking.
TitanDamageRankingView* Ranking() {
    return Boss() ? Boss()->GetNode()->GetComponentInChildren<TitanDamageRankingView>() : nullptr;
}

// A ranking row as "rank name damage".
std::string RowText(const CommonRankingItemView* row) {
    if (!row || !Shown(row->GetNode())) return "-";
    return startuptest::TextOf(row->OrderText) + " " + startuptest::TextOf(row->NickNameText) + " " +
           startuptest::TextOf(row->DamageText);
}

TopAttackersPopupView* BossTopAttackers() {
    TopAttackersPopupView* view = ShownIn<TopAttackersPopupView>(TopAttackersPopupView::Name);
    return view && view->ModelView().IsDataReady ? view : nullptr;
}

TEST_F(WorldBossRunTest, TheLoginsAnnouncementLeadsToTheBossWhoseRankingOpensTheTopAttackersOfTheBoss) {
    std::vector<std::string> sent, rows, attackers;
    std::string failed, name, content, title, listTitle, mine, nickname;
    TopAttackersEnum mode = TopAttackersEnum::None;
    bool announcedAgain = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "kingdom_boss");
        startuptest::CityDriver city{engine, step};
        // The forced pop-ups before the announcement are closed as they come; the announcement shows its boss once
        // its model view has been drawn.
        std::vector<std::string> before;
        bool done = city.CloseUntil([] { return startuptest::ShownScreen(WorldBossPopView::Name) != nullptr; }, before) &&
                    city.Until([] { return Announcement(); });
        if (done) {
            name = startuptest::TextOf(Announcement()->BossNameText);
            content = startuptest::TextOf(Announcement()->ContentText);
        }
        done = done &&
               city.Tap([] { return Announcement() ? PathOf(Announcement()->ConfirmButton.Get()) : std::string(); },
                        "the announcement's confirm") &&
               city.Until([] { return Ranking() && !RowText(Ranking()->RankingItems[0].Get()).starts_with("-"); });
        if (done) {
            title = startuptest::TextOf(Ranking()->TitleText);
            for (const auto& row : Ranking()->RankingItems) rows.push_back(RowText(row.Get()));
            mine = RowText(Ranking()->MyRankingItem.Get());
        }
        done = done &&
               city.Tap([] { return Ranking() ? PathOf(Ranking()->MoreButton.Get()) : std::string(); },
                        "the ranking's more") &&
               city.Until([] { return BossTopAttackers(); });
        if (done) {
            mode = BossTopAttackers()->ModelView().TopAttackersEnum;
            listTitle = startuptest::TextOf(BossTopAttackers()->TitleText);
            const auto& model = BossTopAttackers()->ModelView();
            for (size_t i = 0; i < model.PlayerSummaryList.size(); ++i)
                attackers.push_back((model.PlayerSummaryList[i] ? model.PlayerSummaryList[i]->PlayerName : "?") + " " +
                                    std::to_string(i < model.PlayerDamages.size() ? model.PlayerDamages[i] : -1));
        }
        // The announcement was queued once: closing everything shows no second one.
        city.ClosePopups();
        announcedAgain = Announcement() != nullptr;
        nickname = UserDataUpdateManager::UserDataInstance->Nickname;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(name, "Storm Golem");
    EXPECT_NE(content.find("Storm Golem"), std::string::npos) << content;
    // The standings' top three and the player's best hit in fifth place.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Astra 90000", "2 Borin 52000", "3 Cyra 18000"}));
    EXPECT_EQ(mine, "5 " + nickname + " 4000");
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(mode, TopAttackersEnum::WorldBoss);
    EXPECT_EQ(listTitle, title) << "both show the single highest damage ranking";
    EXPECT_EQ(attackers, (std::vector<std::string>{"Astra 90000", "Borin 52000", "Cyra 18000"}));
    EXPECT_FALSE(announcedAgain);
    EXPECT_EQ(sent, (std::vector<std::string>{"kingdom_boss_challenge_info", "kingdom_boss_rank_list"}));
}

// The boss screen's purchase button offers one more challenge in the buy-chance dialogue, at the day's first
// price with both purchases left; its buy sends the purchase, and the challenge and the price reach the player.
TEST_F(WorldBossRunTest, TheBossScreensPurchaseButtonBuysAChallengeThroughTheBuyChanceDialogue) {
    std::vector<std::string> sent;
    std::string failed, left, challengesBefore, challengesAfter;
    int64_t gemsBefore = -1, gemsAfter = -1;
    bool closed = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "kingdom_boss");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto dialogue = [] { return ShownIn<BuyChanceCommonDialogue>(BuyChanceCommonDialogue::Name); };
        bool done = OpenBoss(city);
        if (done) challengesBefore = Boss()->ChallengeTimesText.Get()->text;
        done = done &&
               city.Tap([] { return Boss() ? PathOf(Boss()->AddChallengeTimesButton.Get()) : std::string(); },
                        "the purchase button") &&
               city.Until([&] { return dialogue() != nullptr; });
        if (done) {
            left = dialogue()->LeftTimesInfoText.Get()->text;
            gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
        }
        done =
            done &&
            city.Tap([&] { return dialogue() ? PathOf(dialogue()->Button0.Get()) : std::string(); }, "the buy") &&
            city.Until(
                [&] { return !dialogue() && UserDataUpdateManager::UserDataInstance->GetGem() != gemsBefore; }) &&
            city.Until([] { return Boss() && Boss()->ChallengeTimesText.Get()->text != "<color=#98FD79>3</color>"; });
        if (done) {
            closed = true;
            gemsAfter = UserDataUpdateManager::UserDataInstance->GetGem();
            challengesAfter = Boss()->ChallengeTimesText.Get()->text;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(challengesBefore, "<color=#98FD79>3</color>");
    EXPECT_EQ(left, "2/2");
    EXPECT_TRUE(closed);
    EXPECT_EQ(gemsAfter, gemsBefore - 10) << "the first purchase's price";
    EXPECT_EQ(challengesAfter, "<color=#98FD79>4</color>");
    EXPECT_EQ(sent, (std::vector<std::string>{"kingdom_boss_challenge_info", "kingdom_boss_buy_challenge_times"}));
}

}  // namespace
