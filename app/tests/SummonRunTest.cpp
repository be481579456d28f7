// The sample content's summon road against the loopback server answering as the development server does: from
// the city the HUD's summon button opens the summon screen, which lists the sample pool from its own entry
// template; a tap on the entry opens the pool's page, and its single pull, the free one, answered by the
// server, gives the player a hero that the server keeps.

#include <gtest/gtest.h>

#include <functional>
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
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/SummonAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::TrafficWait;

constexpr const char* kSummonButton = "Game/Canvas/Base/Hud/SummonHudView";
constexpr const char* kEntry = "Game/Canvas/Normal/SummonView/ScrollView/content/SummonItem (Copy)";
constexpr const char* kSinglePull = "Game/Canvas/Normal/SummonShowViewNew/Pulls/SingleTimesButton";
constexpr const char* kPool = "summon_hero";
constexpr int kFrames = 60 * 30;

class SummonRunTest : public startuptest::DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, kServerTime);
        options.guest = options.agree = true;
        options.betweenFrames = [this](engine::Engine& engine) { wait(engine); };
    }

    // Steps until the condition holds; false when the frames run out.
    static bool Until(const std::function<void()>& step, const std::function<bool()>& done) {
        for (int i = 0; i < kFrames && !done(); ++i) step();
        return done();
    }
    // One tap, once a person could make it; the touch lands in the next frame.
    static bool Tap(engine::Engine& engine, const std::function<void()>& step, const std::string& path) {
        for (int i = 0; i < kFrames; ++i) {
            if (app::TryTap(engine, path)) {
                step();
                return true;
            }
            step();
        }
        return false;
    }
    static bool ScreenOpen(const std::string& name) {
        UiManager* ui = UiManager::Instance();
        return ui && ui->GetActiveViewName(UiLayerEnum::Normal) == name;
    }
    static size_t HeroCount() {
        const auto user = UserDataUpdateManager::UserDataInstance;
        return user && user->HeroDictionary ? user->HeroDictionary->size() : 0;
    }

    TrafficWait wait;
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
};

TEST_F(SummonRunTest, TheHudOpensTheSamplePoolAndASinglePullGivesAHero) {
    std::vector<std::string> sent, entries;
    std::optional<std::string> pulled;
    size_t heroesBefore = 0, heroesAfter = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        const auto sentToken = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name != "heart_beat") sent.push_back(name);
        });
        if (!Tap(engine, step, kSummonButton)) return 10;
        if (!Until(step, [] { return ScreenOpen(SummonView::Name); })) return 11;
        engine::Node* screen = UiLayer::GetUiNode(SummonView::Name);
        SummonView* view = screen ? screen->GetComponent<SummonView>() : nullptr;
        if (!view) return 12;
        if (!Until(step, [&] { return !view->Entries().empty() && view->Entries().front().Get(); })) return 13;
        for (const auto& entry : view->Entries())
            if (SummonItemView* item = entry.Get()) entries.push_back(item->ModelView().Id());
        heroesBefore = HeroCount();
        if (!Tap(engine, step, kEntry)) return 14;
        if (!Until(step, [] { return ScreenOpen("SummonShowViewNew"); })) return 15;
        if (!Tap(engine, step, kSinglePull)) return 16;
        if (!Until(step, [&] { return HeroCount() > heroesBefore; })) return 17;
        heroesAfter = HeroCount();
        const auto user = UserDataUpdateManager::UserDataInstance;
        for (const auto& [id, hero] : *user->HeroDictionary)
            if (id == "h5" && hero) pulled = hero->BaseId;
        return 0;
    };
    const int code = app::RunStartup(options, out, err);
    ASSERT_EQ(code, 0) << out.str() << err.str();
    EXPECT_EQ(entries, std::vector<std::string>{kPool});
    EXPECT_EQ(sent, std::vector<std::string>{"summon"});
    EXPECT_EQ(heroesAfter, heroesBefore + 1);
    // The first featured hero of the pool, under the first id the player did not hold.
    EXPECT_EQ(pulled, std::optional<std::string>("hero_ember"));

    // The server kept the pull: the hero, the pool's pull count and the time of the free pull it took.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["heroes"]["h5"]["base_id"], "hero_ember");
    EXPECT_EQ((*player)["summon_times"][kPool], 1);
    EXPECT_EQ((*player)["free_summon_time"], kServerTime);
}

}  // namespace
