// The ranked defence team's formation in the running client: the sample's ranked season offers the formations
// of its formation setting, so the team editor opened on the ranked defence team shows the formation button,
// which opens the formation pop-up; the preset chosen there and saved is the formation the editor's save sends
// with the defence team.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace defender_formation_run_test {

namespace {

using startuptest::PathOf;
using startuptest::Ranked;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// The formation pop-up once it names the team's current formation; none before.
DefenderFormationSettingMainView* FormationPopup() {
    auto* view = ShownIn<DefenderFormationSettingMainView>(DefenderFormationSettingMainView::Name);
    return view && !TextOf(view->CurrentFormationName).empty() ? view : nullptr;
}

// The tap path of the pop-up's preset button `index`; empty while it does not show.
std::string PresetPath(size_t index) {
    DefenderFormationSettingMainView* view = FormationPopup();
    return view && index < view->PresetButtons.size() ? PathOf(view->PresetButtons[index].Get()) : std::string();
}

class DefenderFormationRunTest : public startuptest::SessionServerRun {};

TEST_F(DefenderFormationRunTest, TheRankedDefenceEditorsFormationButtonOpensThePopupWhoseSavedPresetTheTeamSends) {
    std::vector<std::string> sent, presets;
    std::string failed, current, tipBefore, tipAfter;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = startuptest::OpenArenaCard(city, &ArenaListView::SeniorArena, "the ranked card") &&
                    city.Until([] { return Ranked(); }) &&
                    city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                             "the participate button") &&
                    city.Until([] { return startuptest::Editor(); });
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name != "heart_beat") sent.push_back(name);
        });
        done = done &&
               city.Tap(
                   [] {
                       EditTeamPageView* editor = startuptest::Editor();
                       return editor ? PathOf(editor->ChangeFormationButton.Get()) : std::string();
                   },
                   "the editor's formation button") &&
               city.Until([] { return FormationPopup(); });
        if (done) {
            DefenderFormationSettingMainView& view = *FormationPopup();
            current = TextOf(view.CurrentFormationName);
            tipBefore = TextOf(view.ShowNameTip);
            for (size_t i = 0; i < view.PresetButtons.size(); ++i)
                if (Shown(view.PresetButtons[i].Get() ? view.PresetButtons[i]->GetNode() : nullptr))
                    presets.push_back(i < view.PresetTexts.size() ? TextOf(view.PresetTexts[i]) : "");
        }
        done = done && city.Tap([] { return PresetPath(1); }, "the second preset");
        done = done && city.UntilAnswered();
        if (done) tipAfter = TextOf(FormationPopup()->ShowNameTip);
        done = done &&
               city.Tap([] { return FormationPopup() ? PathOf(FormationPopup()->SaveButton.Get()) : std::string(); },
                        "the pop-up's save button") &&
               city.Until([] {
                   return !Shown(UiLayer::GetUiNode(DefenderFormationSettingMainView::Name)) && startuptest::Editor();
               }) &&
               startuptest::OpenHeroPanel(city) &&
               startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, nullptr, "1") &&
               city.Until([] { return Ranked(); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(presets, (std::vector<std::string>{"Front line", "Wide line"}));
    // A team without a formation names the first preset as its current one.
    EXPECT_EQ(current, "Front line");
    EXPECT_EQ(tipBefore, "Front line");
    EXPECT_EQ(tipAfter, "Wide line");
    // The pop-up sends nothing; the editor's save sends the team, and the ranked screen back asks for the standing.
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_arena_defence", "get_rank_arena_data"}));
    std::vector<std::string> formations;
    for (const testsupport::GameServer::Request& request : server.Requests())
        if (request.name == "refresh_arena_defence") {
            const nlohmann::ordered_json teams = request.parameters.value("teams", nlohmann::ordered_json::object());
            for (const auto& [key, team] : teams.items()) formations.push_back(team.value("formation", "-"));
        }
    EXPECT_EQ(formations, std::vector<std::string>{"formation_wide"});
}

}  // namespace

}  // namespace defender_formation_run_test
