#pragma once
// The arena list, the junior arena screen, its pop-ups and the result screen on the engine harness against the
// loopback game server, over the opponent screens' fixture (so the opponent pop-up, the records pop-up and the
// challenge screen they open are the real ones): these screens from the sample content, test screens for the
// tournament, ranked arena and team editor screens, the drop row of the result screen, and the server clock at
// 1500 like the player mirror. The junior season of the list runs from 1000 to 5000 with its fights until 4000.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/arena/junior/ArenaJuniorRegistration.h"
#include "features/arena/match/tests/ArenaMatchFixture.h"
#include "features/campaign/result/DropItemView.h"
#include "foundation/Utility.h"
#include "net/CommonData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TableView.h"

namespace arena_junior_test {

using arena_challenge_test::Json;
using arena_challenge_test::kReplyWait;
using arena_challenge_test::Names;

inline constexpr int64_t kNow = 1500;

class ArenaJuniorFixture : public arena_challenge_test::ArenaMatchFixture {
protected:
    void SetUp() override {
        ArenaMatchFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterArenaJunior();
        if (!engine::ComponentRegistry::Instance().Find("DropItemView")) DropItemView::Register();
        DropItemView::ResetStaticFields();
        TableView::ResetStaticFields();
        // The server clock on the manual clock, at the mirror's time.
        h.Clock().SetUnixMillis(kNow * 1000);
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        for (const char* screen :
             {"ArenaListView", "ArenaView", "ArenaRewardsPopup", "ArenaLastSeasonPopupView", "ArenaResultView"}) {
            const std::string address(ScreenRegistry::Find(screen)->path);
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        }
        for (const char* screen : {"TournamentView", "RankArenaView", "WinOrLose", "Hud"})
            ui->AddScreenTemplate(screen);
        h.Content().Put(DropItemView::Path, R"({"format": "template/1", "root": {"name": "DropItem",
            "components": [{"type": "DropItemView", "fields": {"NumberText": {"ref": "Number#engine::Text"}}}],
            "children": [{"name": "Number", "components": [{"type": "engine::Text"}], "children": []}]}})");
        for (const char* sprite : {"ResultWinBg", "ResultLoseBg", "ResultWinLootBg", "ResultLoseLootBg"})
            h.Content().Put(std::string("Arena/Sprites/") + sprite, "sprite");
        testsupport::LoadLanguage({"ui_arena_id=Arena {0}", "ui_going_to_change= (changing)", "union_a=Union A",
                                   "kingdom_k1=Kingdom One", "unlock_at_level=Level {0}", "ui_coming_soon=Soon",
                                   "count_down_signin_end=Sign-up ends", "ui_arena_processing_tip=Fights start",
                                   "ui_last_season_cd=Season ends", "ui_arena_processing=Settling",
                                   "arena_result_uploading=Uploading", "ui_loot_resource=Loot",
                                   "ui_tournament_top=Top {0}", "ui_tournament_bottom=Bottom {0}", "tier_gold=Gold"});
    }
    void TearDown() override {
        ArenaMatchFixture::TearDown();
        Foundation::Utility::SetClock(nullptr);
        Foundation::Utility::SetLocalServerDeltaTime(0);
        TableView::ResetStaticFields();
        DropItemView::ResetStaticFields();
    }

    // The player with a junior defence team of h1 and h2 (so the arena data sends no first defence team);
    // more members merged over it.
    void JuniorPlayer(const Json& more = Json::object()) {
        Json members = {{"kingdom_id", "k1"},
                        {"arena_energy", 10},
                        {"arena_teams", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}, {"1", "h2"}}}}}}}};
        members.merge_patch(more);
        Player(members);
    }
    static Json Brief(const std::string& id, int32_t rank, int32_t laurel) {
        return Json{{"player_id", id},     {"name", "name_" + id}, {"level", 9},
                    {"power", 300 + rank}, {"laurel", laurel},     {"rank", rank}};
    }
    // A full-data reply with three players ranked ahead, the player's own rank and the daily end given.
    static Json FullData(int32_t selfRank = 7, int64_t dailyEnd = 2000, bool history = true) {
        return Json{{"self_rank", selfRank},
                    {"self_laurel", 520},
                    {"rank_list", Json::array({Brief("t1", 0, 900), Brief("t2", 1, 800), Brief("t3", 2, 700)})},
                    {"arena_id", "0_7"},
                    {"season_end_time", 5000},
                    {"daily_end_time", dailyEnd},
                    {"season_result_time", 0},
                    {"has_history", history}};
    }

    std::vector<std::string> SentByServerOrder() const { return Sent(); }
    // The requests' parameters of one wire name, in order.
    std::vector<Json> RequestsOf(const std::string& name) const {
        std::vector<Json> found;
        for (const auto& request : server.Requests())
            if (request.name == name) found.push_back(request.parameters);
        return found;
    }
    // Runs until a request of the wire name beyond the count given has been answered and handled.
    bool RunUntilAnsweredBeyond(const std::string& name, size_t count) {
        return RunFrozen([this, name, count] {
            return RequestsOf(name).size() > count && network->Manager->PendingRequestCount() == 0;
        });
    }
    IView* InStack(const std::string& name) { return ui->Manager().GetInStackUi(name); }
    bool OpenNow(const std::string& name) {
        IView* view = InStack(name);
        return view && view->ViewObject() && view->ViewObject()->ActiveInHierarchy();
    }
    template <class T>
    T* ScreenAs(const std::string& name) {
        return dynamic_cast<T*>(InStack(name));
    }
    // Taps a path and steps the frames in which the tap takes effect.
    void TapPath(const std::string& path) {
        h.Tap(path);
        h.StepFrames(2, 0.0);
    }
    int64_t CountdownAt(const std::string& path) {
        engine::Node* node = At(path);
        ShowTimeText* countdown = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return countdown ? countdown->Seconds() : -1;
    }
};

}  // namespace arena_junior_test
