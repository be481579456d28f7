// The sample content's summon road against the loopback server answering as the development server does: from
// the city the HUD's summon button opens the summon screen, which lists the sample pool from its own entry
// template; a tap on the entry opens the pool's page, whose single pull (the free one, then, with the free
// pull waiting, a summon scroll of the new player's) is answered by the server with a hero it keeps; the
// results, the page and the screen close back to the city's HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/StartupRunFixture.h"
#include "features/summon/SummonItemView.h"
#include "features/summon/SummonView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/SummonAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* kLoginRewardClose = "Game/Canvas/Popup/SevenDaysLoginRewardsView/Close";
constexpr const char* kEventPreviewClose = "Game/Canvas/Popup/ChallengeEventPreviewPopup/Content/Close";
constexpr const char* kDicePopClose = "Game/Canvas/Popup/ContentAEventDrawPopView/Content/HopscotchPop/Close";
constexpr const char* kDrawPopClose = "Game/Canvas/Popup/ContentAEventDrawPopView/Content/EventDrawPopItem/Close";
constexpr const char* kSeasonPopClose = "Game/Canvas/Popup/SeasonEventPopupView/SeasonEventPopupItem (Copy)/Close";
constexpr const char* kBossClose = "Game/Canvas/Popup/WorldBossPopView/Panel/Close";
constexpr const char* kArenaClose = "Game/Canvas/Popup/RankingArenaPopupView/Panel/Close";
constexpr const char* kTournamentClose = "Game/Canvas/Popup/TournamentPopupView/Panel/Close";
constexpr const char* kPreviewClose = "Game/Canvas/Popup/ScheduledTaskPopupView/ScheduledTaskPopItem/Close";
constexpr const char* kNoticeClose = "Game/Canvas/Popup/HeroBreakThroughPopView/CloseButton";
constexpr const char* kSummonButton = "Game/Canvas/Base/Hud/SummonHudView";
constexpr const char* kEntry = "Game/Canvas/Normal/SummonView/ScrollView/content/SummonItem (Copy)";
constexpr const char* kSinglePull = "Game/Canvas/Normal/SummonShowViewNew/Pulls/SingleTimesButton";
constexpr const char* kResultsClose = "Game/Canvas/Popup/SummonHeroReceive/CloseButton";
constexpr const char* kPageClose = "Game/Canvas/Normal/SummonShowViewNew/CloseButton";
constexpr const char* kScreenClose = "Game/Canvas/Normal/SummonView/CloseButton";
constexpr const char* kPool = "summon_hero";
constexpr int kFrames = 60 * 30;

// Steps the run's frames and writes a line for each tap, each screen shown on the Normal and Popup layers and
// each request written to the connection (the heartbeat left out).
class SummonRoad {
public:
    SummonRoad(engine::Engine& engine, const std::function<void()>& step) : engine_(engine), step_(step) {
        sent_ = ConnectWebSocket::RequestSentEvent.Subscribe([this](const std::string& name) {
            if (name != "heart_beat") lines.push_back("sent " + name);
        });
    }
    void Frame() {
        step_();
        UiManager* ui = UiManager::Instance();
        for (UiLayerEnum layer : {UiLayerEnum::Normal, UiLayerEnum::Popup}) {
            const std::optional<std::string> name = ui ? ui->GetActiveViewName(layer) : std::nullopt;
            if (name != shown_[layer] && name) lines.push_back("screen " + *name);
            shown_[layer] = name;
        }
    }
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < kFrames && !done(); ++i) Frame();
        return done();
    }
    // One tap, once a person could make it; the touch lands in the next frame.
    bool Tap(const std::string& path) {
        for (int i = 0; i < kFrames; ++i) {
            const bool tapped = app::TryTap(engine_, path);
            if (tapped) lines.push_back("tap " + path);
            Frame();
            if (tapped) return true;
        }
        lines.push_back("could not tap " + path);
        return false;
    }
    static bool Open(UiLayerEnum layer, const std::string& name) {
        UiManager* ui = UiManager::Instance();
        return ui && ui->GetActiveViewName(layer) == name;
    }

    std::vector<std::string> lines;

private:
    engine::Engine& engine_;
    const std::function<void()>& step_;
    Event<const std::string&>::Subscription sent_;
    std::map<UiLayerEnum, std::optional<std::string>> shown_;
};

size_t HeroCount() {
    const auto user = UserDataUpdateManager::UserDataInstance;
    return user && user->HeroDictionary ? user->HeroDictionary->size() : 0;
}

class SummonRunTest : public startuptest::SessionServerRun {};

TEST_F(SummonRunTest, TheHudOpensTheSamplePoolAndEachSinglePullGivesAHero) {
    std::vector<std::string> lines, entries, pulled;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        SummonRoad road(engine, step);
        const size_t heroes = HeroCount();
        // A pull ends once its hero has come and the results screen can be closed.
        auto pull = [&](size_t count) {
            return road.Tap(kSinglePull) && road.Until([&] { return HeroCount() == heroes + count; }) &&
                   road.Tap(kResultsClose) && road.Until([] {
                       return SummonRoad::Open(UiLayerEnum::Normal, "SummonShowViewNew") &&
                              !SummonRoad::Open(UiLayerEnum::Popup, "SummonHeroReceive");
                   });
        };
        // The seven-day login rewards, the sample challenge event's preview, the dice board's and lucky draw's
        // pop-ups, the season event's, the world boss's, the ranked arena's and the tournament's announcements,
        // the scheduled event's preview and the star growth notice, which the queue opens on the first entry
        // into the city, closed first.
        bool done = road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "SevenDaysLoginRewardsView"); }) &&
                    road.Tap(kLoginRewardClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ChallengeEventPreviewPopup"); }) &&
                    road.Tap(kEventPreviewClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ContentAEventDrawPopView"); }) &&
                    road.Tap(kDicePopClose) && road.Tap(kDrawPopClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "SeasonEventPopupView"); }) &&
                    road.Tap(kSeasonPopClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "WorldBossPopView"); }) &&
                    road.Tap(kBossClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "RankingArenaPopupView"); }) &&
                    road.Tap(kArenaClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "TournamentPopupView"); }) &&
                    road.Tap(kTournamentClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ScheduledTaskPopupView"); }) &&
                    road.Tap(kPreviewClose) &&
                    road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "HeroBreakThroughPopView"); }) &&
                    road.Tap(kNoticeClose) && road.Tap(kSummonButton) && road.Until([] {
                        engine::Node* node = UiLayer::GetUiNode(SummonView::Name);
                        SummonView* view =
                            node && node->ActiveInHierarchy() ? node->GetComponent<SummonView>() : nullptr;
                        return view && !view->Entries().empty() && view->Entries().front().Get();
                    });
        if (done)
            for (const auto& entry : UiLayer::GetUiNode(SummonView::Name)->GetComponent<SummonView>()->Entries())
                if (SummonItemView* item = entry.Get()) entries.push_back(item->ModelView().Id());
        done = done && road.Tap(kEntry) && pull(1) && pull(2) && road.Tap(kPageClose) && road.Tap(kScreenClose) &&
               road.Until([] { return !UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal); });
        if (const auto user = UserDataUpdateManager::UserDataInstance; user && user->HeroDictionary)
            for (const char* id : {"h6", "h7"})
                if (const auto* hero = user->HeroDictionary->get(id); hero && *hero) pulled.push_back((*hero)->BaseId);
        lines = road.lines;
        return done ? 0 : 1;
    };
    const int code = app::RunStartup(options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_EQ(entries, std::vector<std::string>{kPool});
    const std::vector<std::string> expected = {
        // The road's lines start with the first tap; each later pop-up's screen comes before its close.
        std::string("tap ") + kLoginRewardClose,
        "screen ChallengeEventPreviewPopup",
        std::string("tap ") + kEventPreviewClose,
        // Each event pop-up comes in a container of its own, under the same name: one screen line for both.
        "screen ContentAEventDrawPopView",
        std::string("tap ") + kDicePopClose,
        std::string("tap ") + kDrawPopClose,
        "screen SeasonEventPopupView",
        std::string("tap ") + kSeasonPopClose,
        "screen WorldBossPopView",
        std::string("tap ") + kBossClose,
        "screen RankingArenaPopupView",
        std::string("tap ") + kArenaClose,
        "screen TournamentPopupView",
        std::string("tap ") + kTournamentClose,
        "screen ScheduledTaskPopupView",
        std::string("tap ") + kPreviewClose,
        "screen HeroBreakThroughPopView",
        std::string("tap ") + kNoticeClose,
        std::string("tap ") + kSummonButton,
        "screen SummonView",
        std::string("tap ") + kEntry,
        "screen SummonShowViewNew",
        std::string("tap ") + kSinglePull,
        "sent summon",
        "screen SummonShowViewNew",
        std::string("tap ") + kResultsClose,
        std::string("tap ") + kSinglePull,
        "sent summon",
        "screen SummonShowViewNew",
        std::string("tap ") + kResultsClose,
        std::string("tap ") + kPageClose,
        "screen SummonView",
        std::string("tap ") + kScreenClose,
    };
    // The pull's animation, reveal and results screens follow one another as the reply's frame falls; the
    // road is compared without them.
    std::vector<std::string> road;
    for (const std::string& line : lines)
        if (line != "screen SummonShowEffectView" && line != "screen SummonHeroReceive" &&
            line != "screen CollectHeroTroopShowView")
            road.push_back(line);
    EXPECT_EQ(road, expected);
    EXPECT_NE(std::ranges::find(lines, "screen SummonHeroReceive"), lines.end()) << "the results were shown";
    // The featured heroes drawn with the new player's first two summon seeds, under the first ids the player
    // did not hold.
    EXPECT_EQ(pulled, (std::vector<std::string>{"hero_ember", "hero_dawn"}));

    // The server kept both pulls: the heroes, the pool's pull count, the free pull's time and the scroll paid.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["heroes"]["h6"]["base_id"], "hero_ember");
    EXPECT_EQ((*player)["heroes"]["h7"]["base_id"], "hero_dawn");
    EXPECT_EQ((*player)["summon_times"][kPool], 2);
    EXPECT_EQ((*player)["free_summon_time"], kServerTime);
    EXPECT_EQ((*player)["items"][testsupport::SummonAnswers::StarterItem]["num"],
              testsupport::SummonAnswers::StarterItemCount - 1);
}

}  // namespace
