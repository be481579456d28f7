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
#include <ostream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/summon/SummonAdPopupView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonItemView.h"
#include "features/summon/SummonShowModelView.h"
#include "features/summon/SummonShowView.h"
#include "features/summon/SummonView.h"
#include "foundation/Utility.h"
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
constexpr const char* kSpQuestClose = "Game/Canvas/Popup/SpQuestPopupView/Content/SpQuestSetPopup (Copy)/Close";
constexpr const char* kBattleNoticeClose = "Game/Canvas/Popup/ChallengeBattleNoticePopupView/Close";
constexpr const char* kEventPreviewClose = "Game/Canvas/Popup/ChallengeEventPreviewPopup/Content/Close";
constexpr const char* kDicePopClose = "Game/Canvas/Popup/ContentAEventDrawPopView/Content/HopscotchPop/Close";
constexpr const char* kDrawPopClose = "Game/Canvas/Popup/ContentAEventDrawPopView/Content/EventDrawPopItem/Close";
constexpr const char* kSeasonPopClose = "Game/Canvas/Popup/SeasonEventPopupView/SeasonEventPopupItem (Copy)/Close";
constexpr const char* kBossClose = "Game/Canvas/Popup/WorldBossPopView/Panel/Close";
constexpr const char* kArenaClose = "Game/Canvas/Popup/RankingArenaPopupView/Panel/Close";
constexpr const char* kSummonButton = "Game/Canvas/Base/Hud/SummonHudView";
constexpr const char* kEntry = "Game/Canvas/Normal/SummonView/ScrollView/content/SummonItem (Copy)";
constexpr const char* kSinglePull = "Game/Canvas/Normal/SummonShowViewNew/Pulls/SingleTimesButton";
constexpr const char* kResultsClose = "Game/Canvas/Popup/SummonHeroReceive/CloseButton";
constexpr const char* kPageClose = "Game/Canvas/Normal/SummonShowViewNew/CloseButton";
constexpr const char* kScreenClose = "Game/Canvas/Normal/SummonView/CloseButton";
constexpr const char* kOpenBox = "Game/Canvas/Normal/SummonShowViewNew/AmBoxNode/OpenAmBoxButton";
constexpr const char* kRewards = "CommonReceivePopupView";
constexpr const char* kPool = "summon_hero";
constexpr const char* kSeasonPool = "summon_season";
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
        const startuptest::WaitBudget budget(kFrames);
        for (int i = 0; !done() && budget.More(i); ++i) Frame();
        return done();
    }
    // One tap, once a person could make it; the touch lands in the next frame.
    bool Tap(const std::string& path) {
        const startuptest::WaitBudget budget(kFrames);
        for (int i = 0; budget.More(i); ++i) {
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

// The seven-day login rewards, the special quest set's, the challenge battle season's announcement, the sample
// challenge event's preview, the dice board's and lucky draw's pop-ups, the season event's, the world boss's and
// the ranked arena's announcements, which the queue opens on the first entry into the city, closed in turn (the
// other entries, the tournament's announcement, the scheduled event's preview and the star growth notice among
// them, wait for the next pass).
bool CloseCityPopups(SummonRoad& road) {
    return road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "SevenDaysLoginRewardsView"); }) &&
           road.Tap(kLoginRewardClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "SpQuestPopupView"); }) &&
           road.Tap(kSpQuestClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ChallengeBattleNoticePopupView"); }) &&
           road.Tap(kBattleNoticeClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ChallengeEventPreviewPopup"); }) &&
           road.Tap(kEventPreviewClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "ContentAEventDrawPopView"); }) &&
           road.Tap(kDicePopClose) && road.Tap(kDrawPopClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "SeasonEventPopupView"); }) &&
           road.Tap(kSeasonPopClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "WorldBossPopView"); }) &&
           road.Tap(kBossClose) &&
           road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, "RankingArenaPopupView"); }) &&
           road.Tap(kArenaClose);
}

// The lines CloseCityPopups writes.
std::vector<std::string> CityPopupLines() {
    return {
        std::string("tap ") + kLoginRewardClose,
        "screen SpQuestPopupView",
        std::string("tap ") + kSpQuestClose,
        "screen ChallengeBattleNoticePopupView",
        std::string("tap ") + kBattleNoticeClose,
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
        // The pass's ten entries end here; the tournament's announcement waits for the next pass.
    };
}

// The lines from the city's pop-ups to the sample pool's page.
std::vector<std::string> PageOpenLines() {
    std::vector<std::string> lines = CityPopupLines();
    lines.insert(lines.end(), {std::string("tap ") + kSummonButton, "screen SummonView", std::string("tap ") + kEntry,
                               "screen SummonShowViewNew"});
    return lines;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// The lines of one single pull, from its tap to the results' close.
std::vector<std::string> PullLines() {
    return {std::string("tap ") + kSinglePull, "sent summon", "screen SummonShowViewNew",
            std::string("tap ") + kResultsClose};
}

// The lines of the page's and the summon screen's close.
std::vector<std::string> CloseLines() {
    return {std::string("tap ") + kPageClose, "screen SummonView", std::string("tap ") + kScreenClose};
}

// The reward pop-up's close once it can be tapped, found as a person finds it.
const engine::Node* RewardsClose() {
    const engine::Node* rewards = UiLayer::GetUiNode(kRewards);
    return rewards ? app::CloseControl(*rewards) : nullptr;
}

// Taps the HUD's summon button and waits for the summon screen's entries.
bool OpenSummonScreen(SummonRoad& road) {
    return road.Tap(kSummonButton) && road.Until([] {
        engine::Node* node = UiLayer::GetUiNode(SummonView::Name);
        SummonView* view = node && node->ActiveInHierarchy() ? node->GetComponent<SummonView>() : nullptr;
        return view && !view->Entries().empty() && view->Entries().front().Get();
    });
}

// The pull animation's, reveal's and results' screens follow one another as the reply's frame falls: the road
// is compared without them.
std::vector<std::string> WithoutPullScreens(const std::vector<std::string>& lines) {
    std::vector<std::string> road;
    for (const std::string& line : lines)
        if (line != "screen SummonShowEffectView" && line != "screen SummonHeroReceive" &&
            line != "screen CollectHeroTroopShowView")
            road.push_back(line);
    return road;
}

// One single pull, ended once the player holds `heroes` heroes and the results screen is closed.
bool PullOnce(SummonRoad& road, size_t heroes) {
    return road.Tap(kSinglePull) && road.Until([&] { return HeroCount() == heroes; }) && road.Tap(kResultsClose) &&
           road.Until([] {
               return SummonRoad::Open(UiLayerEnum::Normal, "SummonShowViewNew") &&
                      !SummonRoad::Open(UiLayerEnum::Popup, "SummonHeroReceive");
           });
}

SummonShowView* PoolPage() {
    engine::Node* node = UiLayer::GetUiNode("SummonShowViewNew");
    return node && node->ActiveInHierarchy() ? node->GetComponent<SummonShowView>() : nullptr;
}

bool Visible(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

// What the pool page shows of its box, guarantee and month hero.
struct PagePanels {
    bool box = false, boxReady = false, boxRed = false;
    std::string boxProgress, openable;
    bool guarantee = false;
    int32_t guaranteeCounted = -1;
    bool monthHero = false;
    int32_t monthHeroCounted = -1, monthHeroLimit = -1;
    bool monthHeroGained = false, seasonHero = false;

    bool operator==(const PagePanels&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PagePanels& p) {
    return out << "box " << p.box << " ready " << p.boxReady << " red " << p.boxRed << " progress " << p.boxProgress
               << " openable " << p.openable << " guarantee " << p.guarantee << " counted " << p.guaranteeCounted
               << " month hero " << p.monthHero << " counted " << p.monthHeroCounted << " of " << p.monthHeroLimit
               << " gained " << p.monthHeroGained << " season hero " << p.seasonHero;
}

PagePanels ReadPanels(SummonShowView& page) {
    const SummonShowModelView& m = page.ModelView();
    auto text = [](const engine::Ref<engine::Text>& t) { return t.Get() ? t->text : std::string(); };
    PagePanels p;
    p.box = Visible(page.AmBoxNode.Get());
    p.boxReady = Visible(page.AmBoxEffectNode.Get());
    p.boxRed = Visible(page.AmBoxRed.Get());
    p.boxProgress = text(page.AmBoxNum);
    p.openable = text(page.CanOpenNumberText);
    p.guarantee = Visible(page.EpicGuaranteeInfoNode.Get());
    p.guaranteeCounted = m.HaveSummonTimes;
    p.monthHero = Visible(page.GuaranteeInfo.Get());
    p.monthHeroCounted = m.HaveSummonMonthHeroTimes;
    p.monthHeroLimit = m.SummonTimesCanGetMonthHero;
    p.monthHeroGained = m.HaveGetMonthHero;
    p.seasonHero = Visible(page.SeasonHeroBar.Get());
    return p;
}

class SummonRunTest : public startuptest::SessionServerRun {};

TEST_F(SummonRunTest, TheHudOpensTheSamplePoolAndEachSinglePullGivesAHero) {
    std::vector<std::string> lines, entries, pulled;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        SummonRoad road(engine, step);
        const size_t heroes = HeroCount();
        auto pull = [&](size_t count) { return PullOnce(road, heroes + count); };
        bool done = CloseCityPopups(road) && OpenSummonScreen(road);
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
    std::vector<std::string> expected = PageOpenLines();
    for (int i = 0; i < 2; ++i) Append(expected, PullLines());
    Append(expected, CloseLines());
    EXPECT_EQ(WithoutPullScreens(lines), expected);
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

// The sample pool's box fills with every pull and opens once three have been made; its guarantee counts the
// pulls, and the month hero comes with the third, which is its upper limit.
TEST_F(SummonRunTest, ThreePullsFillTheBoxWhichOpensAndTheThirdGivesTheMonthHero) {
    std::vector<std::string> lines;
    std::vector<PagePanels> panels;
    int64_t scrolls = 0;
    std::string closePath;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        SummonRoad road(engine, step);
        const size_t heroes = HeroCount();
        auto read = [&] {
            if (SummonShowView* page = PoolPage()) panels.push_back(ReadPanels(*page));
            return PoolPage() != nullptr;
        };
        bool done = CloseCityPopups(road) && OpenSummonScreen(road) && road.Tap(kEntry) &&
                    road.Until([] { return PoolPage() && PoolPage()->ModelView().AmBoxTimes > 0; }) && read() &&
                    PullOnce(road, heroes + 1) && PullOnce(road, heroes + 2) && read() && PullOnce(road, heroes + 3) &&
                    road.Until([] { return PoolPage() && Visible(PoolPage()->AmBoxEffectNode.Get()); }) && read() &&
                    road.Tap(kOpenBox) && road.Until([] { return SummonRoad::Open(UiLayerEnum::Popup, kRewards); });
        done = done && road.Until([&] { return RewardsClose() != nullptr; }) &&
               road.Tap(closePath = RewardsClose()->Path()) && road.Until([] {
                   return !SummonRoad::Open(UiLayerEnum::Popup, kRewards) && PoolPage() &&
                          !Visible(PoolPage()->AmBoxRed.Get());
               }) &&
               read() && road.Tap(kPageClose) && road.Tap(kScreenClose);
        scrolls =
            UserDataUpdateManager::UserDataInstance
                ? UserDataUpdateManager::UserDataInstance->GetItemCountByItemId(testsupport::SummonAnswers::StarterItem)
                : -1;
        lines = road.lines;
        return done ? 0 : 1;
    };
    const int code = app::RunStartup(options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();

    std::vector<std::string> expected = PageOpenLines();
    for (int i = 0; i < 3; ++i) Append(expected, PullLines());
    Append(expected, {std::string("tap ") + kOpenBox, "sent open_summon_loot", std::string("screen ") + kRewards,
                      "tap " + closePath});
    Append(expected, CloseLines());
    EXPECT_EQ(WithoutPullScreens(lines), expected);
    EXPECT_NE(closePath.find(kRewards), std::string::npos) << closePath;

    // Before the pulls, after two, after the third and after the box opened. Three pulls fill a box; the third
    // pull reaches the month hero's limit of three, and the counter then reads one above it.
    const std::vector<PagePanels> shown = {
        {.box = true,
         .boxProgress = "0/3",
         .openable = "0",
         .guarantee = true,
         .guaranteeCounted = 0,
         .monthHero = true,
         .monthHeroCounted = 0,
         .monthHeroLimit = 3},
        {.box = true,
         .boxProgress = "2/3",
         .openable = "0",
         .guarantee = true,
         .guaranteeCounted = 2,
         .monthHero = true,
         .monthHeroCounted = 2,
         .monthHeroLimit = 3},
        {.box = true,
         .boxReady = true,
         .boxRed = true,
         .boxProgress = "0/3",
         .openable = "1",
         .guarantee = true,
         .guaranteeCounted = 3,
         .monthHero = true,
         .monthHeroCounted = 4,
         .monthHeroLimit = 3,
         .monthHeroGained = true},
        {.box = true,
         .boxProgress = "0/3",
         .openable = "0",
         .guarantee = true,
         .guaranteeCounted = 3,
         .monthHero = true,
         .monthHeroCounted = 4,
         .monthHeroLimit = 3,
         .monthHeroGained = true},
    };
    EXPECT_EQ(panels, shown);

    // The server kept the box opened once with its pulls used, the guarantee's count, the month hero given as
    // the third pull's hero, and the box's two scrolls paid on the two the pulls took.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["summon_am_boxes"]["ambox_hero"]["summon_times"], 0);
    EXPECT_EQ((*player)["summon_am_boxes"]["ambox_hero"]["open_box_times"], 1);
    EXPECT_EQ((*player)["summons"][kPool]["pool_guarantee"]["hero5"], 3);
    EXPECT_EQ((*player)["heroes"]["h8"]["base_id"], "hero_gale");
    EXPECT_EQ((*player)["month_hero_gained_times"], 1);
    EXPECT_EQ((*player)["items"][testsupport::SummonAnswers::StarterItem]["num"],
              testsupport::SummonAnswers::StarterItemCount - 2 + testsupport::SummonAnswers::BoxLoot);
    EXPECT_EQ(scrolls, testsupport::SummonAnswers::StarterItemCount - 2 + testsupport::SummonAnswers::BoxLoot);
}

// Once the season pool has opened with its promotion; the area's month-hero entry is the season hero with its
// extra loot by then.
class SeasonSummonRunTest : public startuptest::SessionServerRun {
protected:
    static constexpr int64_t kSeasonTime = 1'900'000'100;
    void SetUp() override {
        serverTime = kSeasonTime;
        SessionServerRun::SetUp();
    }
};

// The promotion of the season pool pops up among the city's pop-ups, and its go button opens the pool's page
// with the season hero's panel. On the sample pool the second pull completes the first extra-loot tier: the
// results screen plays the extra-loot panel, shows the tier's reward and then its repeat buttons.
TEST_F(SeasonSummonRunTest, ThePromotionOpensTheSeasonPoolAndTheSecondPullPaysTheFirstExtraLoot) {
    std::vector<std::string> lines;
    bool seasonPanel = false, monthPanel = true, extraLootShown = false, repeatShown = false;
    std::string promoted, goPath;
    int64_t scrolls = -1, extraLoot = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        SummonRoad road(engine, step);
        const size_t heroes = HeroCount();
        auto top = [] { return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup); };
        // The pop-ups before the promotion, closed by their close controls; their lines are not compared.
        bool done = road.Until([&] {
            if (top() == SummonAdPopupView::Name) return true;
            const engine::Node* screen = top() ? UiLayer::GetUiNode(*top()) : nullptr;
            if (const engine::Node* close = screen ? app::CloseControl(*screen) : nullptr)
                app::TryTap(engine, close->Path());
            return false;
        });
        road.lines.clear();
        if (done)
            if (const engine::Node* popup = UiLayer::GetUiNode(SummonAdPopupView::Name))
                if (auto* view = popup->GetComponent<SummonAdPopupView>()) promoted = view->ModelView().Id();
        // The promotion item's go button, found once its item has loaded.
        auto go = [] {
            engine::Node* popup = UiLayer::GetUiNode(SummonAdPopupView::Name);
            SummonAdPopupItem* item = popup ? popup->GetComponentInChildren<SummonAdPopupItem>() : nullptr;
            return item && item->GoBtn.Get() && Visible(item->GoBtn->GetNode()) ? item->GoBtn->GetNode() : nullptr;
        };
        done = done && road.Until([&] { return go() != nullptr; }) && road.Tap(goPath = go()->Path()) && road.Until([] {
            return PoolPage() && PoolPage()->ModelView().SummonId == kSeasonPool &&
                   !SummonRoad::Open(UiLayerEnum::Popup, SummonAdPopupView::Name);
        });
        if (done) {
            seasonPanel = Visible(PoolPage()->SeasonHeroBar.Get());
            monthPanel = Visible(PoolPage()->GuaranteeInfo.Get());
        }
        // Back in the city the queue's later pop-ups come: closed until none has come for a while, their lines
        // left out.
        done = done && road.Tap(kPageClose);
        const size_t back = road.lines.size();
        std::vector<std::string> queued;
        for (int quiet = 0; done && quiet < 90; ++quiet) {
            const engine::Node* screen = top() ? UiLayer::GetUiNode(*top()) : nullptr;
            if (const engine::Node* close = screen ? app::CloseControl(*screen) : nullptr;
                close && app::TryTap(engine, close->Path())) {
                queued.push_back("screen " + *top());
                quiet = 0;
            }
            road.Frame();
        }
        road.lines.resize(std::min(back, road.lines.size()));
        if (!road.lines.empty() && std::ranges::find(queued, road.lines.back()) != queued.end()) road.lines.pop_back();
        done = done && OpenSummonScreen(road) && road.Tap(kEntry) && PullOnce(road, heroes + 1) &&
               road.Tap(kSinglePull) &&
               road.Until([&] { return HeroCount() == heroes + 2 && SummonRoad::Open(UiLayerEnum::Popup, kRewards); });
        engine::Node* results = UiLayer::GetUiNode("SummonHeroReceive");
        SummonHeroReceive* receive = results ? results->GetComponent<SummonHeroReceive>() : nullptr;
        extraLootShown = receive && Visible(receive->ExtraLootNode.Get());
        done = done && receive && road.Until([&] { return RewardsClose() != nullptr; }) &&
               road.Tap(RewardsClose()->Path()) &&
               road.Until([&] { return Visible(receive->SummonButtonsNode.Get()); });
        repeatShown = done && !Visible(receive->ExtraLootNode.Get());
        done = done && road.Tap(kResultsClose) && road.Tap(kPageClose) && road.Tap(kScreenClose);
        if (const auto user = UserDataUpdateManager::UserDataInstance) {
            scrolls = user->GetItemCountByItemId(testsupport::SummonAnswers::StarterItem);
            extraLoot = user->SummonExtraLoot ? user->SummonExtraLoot->SummonNum : -1;
        }
        lines = road.lines;
        return done ? 0 : 1;
    };
    const int code = app::RunStartup(options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_EQ(promoted, kSeasonPool);
    EXPECT_TRUE(goPath.ends_with("/GoBtn")) << goPath;
    EXPECT_TRUE(seasonPanel) << "the season hero's panel";
    EXPECT_FALSE(monthPanel) << "the month hero's panel, with a season hero in force";
    EXPECT_TRUE(extraLootShown) << "the extra-loot panel while its reward shows";
    EXPECT_TRUE(repeatShown) << "the repeat buttons after the panel";

    // From the go button's tap on, with the summon's own requests (the city's pop-ups ask for theirs as they
    // come); the rewards' close is found on the screen and left out.
    std::vector<std::string> road;
    bool gone = false;
    for (const std::string& line : WithoutPullScreens(lines)) {
        gone = gone || line == "tap " + goPath;
        if (gone && line.rfind("tap " + std::string("Game/Canvas/Popup/") + kRewards, 0) != 0 &&
            (line.rfind("sent ", 0) != 0 || line == "sent summon"))
            road.push_back(line);
    }
    std::vector<std::string> expected = {"tap " + goPath,
                                         "screen SummonShowViewNew",
                                         std::string("tap ") + kPageClose,
                                         std::string("tap ") + kSummonButton,
                                         "screen SummonView",
                                         std::string("tap ") + kEntry,
                                         "screen SummonShowViewNew"};
    Append(expected, PullLines());
    // The second pull's results show the extra loot's reward before their close.
    Append(expected, {std::string("tap ") + kSinglePull, "sent summon", "screen SummonShowViewNew",
                      std::string("screen ") + kRewards, std::string("tap ") + kResultsClose});
    Append(expected, CloseLines());
    EXPECT_EQ(road, expected);

    // The first tier's loot, one summon scroll, paid on the one the second pull took; the counter kept.
    EXPECT_EQ(scrolls, testsupport::SummonAnswers::StarterItemCount);
    EXPECT_EQ(extraLoot, 2);
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["summon_extra_loot"]["num"], 2);
    EXPECT_EQ((*player)["items"][testsupport::SummonAnswers::StarterItem]["num"],
              testsupport::SummonAnswers::StarterItemCount);
}

// A server started a second before the season pool opens: once the client's clock has passed the opening, the
// summon page's arrow leads from the sample pool to the season pool, and its single pull is taken by the server
// at the request's time, paid with a summon scroll and bringing its hero.
class SeasonOpeningSummonRunTest : public startuptest::SessionServerRun {
protected:
    static constexpr int64_t kOpening = 1'893'501'000;
    void SetUp() override {
        serverTime = kOpening - 1;
        SessionServerRun::SetUp();
    }
};

TEST_F(SeasonOpeningSummonRunTest, APoolThatOpensWhileTheServerRunsTakesItsFirstPull) {
    std::vector<std::string> summons;
    std::string pool;
    int64_t scrollsBefore = -1, scrollsAfter = -1;
    size_t heroesBefore = 0, heroesAfter = 0;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        SummonRoad road(engine, step);
        bool done = road.Until([] { return Foundation::Utility::GetServerTimeStamp() > kOpening; }) &&
                    OpenSummonScreen(road) && road.Tap(kEntry) && road.Until([] { return PoolPage() != nullptr; });
        // The sample pool first, then the season pool, by their order.
        done = done && road.Tap("Game/Canvas/Normal/SummonShowViewNew/RightButton") &&
               road.Until([] { return PoolPage() && PoolPage()->ModelView().SummonId == kSeasonPool; });
        if (done) {
            pool = PoolPage()->ModelView().SummonId;
            heroesBefore = HeroCount();
            scrollsBefore =
                UserDataUpdateManager::UserDataInstance->GetItemCountByItemId(testsupport::SummonAnswers::StarterItem);
        }
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "summon") summons.push_back(name);
        });
        done = done && pool == kSeasonPool && road.Tap(kSinglePull) &&
               road.Until([&] { return HeroCount() == heroesBefore + 1; });
        if (done) {
            heroesAfter = HeroCount();
            scrollsAfter =
                UserDataUpdateManager::UserDataInstance->GetItemCountByItemId(testsupport::SummonAnswers::StarterItem);
        }
        failed = city.failed + testing::PrintToString(road.lines);
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(pool, kSeasonPool);
    EXPECT_EQ(summons, std::vector<std::string>{"summon"});
    EXPECT_EQ(heroesAfter, heroesBefore + 1);
    EXPECT_EQ(scrollsAfter, scrollsBefore - 1);
}

}  // namespace
