#pragma once
// What the arena run tests read and tap on the way from the HUD into an arena: the HUD's arena button, the
// arena list's cards once they show the server's answer, the ranked screen on the standing, the texts of the
// screens, the team editor's hero panel opened from a team's first position, and an arena fight played to its end.

#include <functional>
#include <string>
#include <vector>

#include "app/tests/CityDriver.h"
#include "battle/board/PawnView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/arena/junior/ArenaCardView.h"
#include "features/arena/junior/ArenaListView.h"
#include "features/arena/ranked/RankArenaView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/hud/HudView.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/widgets/TableView.h"

namespace startuptest {

// The HUD's arena button while a person could tap it; empty otherwise.
inline std::string ArenaButtonPath() {
    HudView* hud = ShownIn<HudView>("Hud");
    const RedPointButton* pvp = hud ? hud->PvpBtn.Get() : nullptr;
    return pvp ? PathOf(pvp->Btn.Get()) : std::string();
}

// One of the arena list's cards once the list shows the server's answer; none before.
inline ArenaCardView* ArenaListCard(engine::Ref<ArenaCardView> ArenaListView::*which) {
    ArenaListView* list = ShownIn<ArenaListView>("ArenaListView");
    ArenaCardView* card = list && Shown(list->Content.Get()) ? (list->*which).Get() : nullptr;
    return card && Shown(card->GetNode()) && card->ModelView().DataReady() ? card : nullptr;
}

// The tap path of one of the arena list's cards once the list shows the server's answer; empty before.
inline std::string ArenaCardPath(engine::Ref<ArenaCardView> ArenaListView::*which) {
    ArenaCardView* card = ArenaListCard(which);
    return card ? PathOf(card->ClickBtn.Get()) : std::string();
}

// Taps the HUD's arena button, then that card of the arena list once it shows the server's answer.
inline bool OpenArenaCard(CityDriver& city, engine::Ref<ArenaCardView> ArenaListView::*which, const std::string& what) {
    return city.Tap(ArenaButtonPath, "the HUD's arena button") &&
           city.Tap([which] { return ArenaCardPath(which); }, what);
}

// The ranked arena screen once it shows the standing; none while it waits.
inline RankArenaView* Ranked() {
    RankArenaView* view = ShownIn<RankArenaView>(RankArenaView::Name);
    return view && Shown(view->InfoContent.Get()) && !Shown(view->WaitContent.Get()) ? view : nullptr;
}

// The team editor while it shows.
inline EditTeamPageView* Editor() { return ShownIn<EditTeamPageView>(EditTeamPageView::Name); }

// The tap path of the editor's fight button; empty while it cannot be tapped.
inline std::string EditorFightPath() {
    EditTeamPageView* editor = Editor();
    return editor ? PathOf(editor->FightButton.Get()) : std::string();
}

// Taps the editor's fight button and waits for the battle page.
inline bool FightFromTheEditor(CityDriver& city) {
    return city.Tap(EditorFightPath, "the editor's fight button") &&
           city.Until([] { return ShownIn<BattleUiView>(BattleUiView::Name) != nullptr; });
}

// The tap path of the first position of the editor's shown team group; empty while none shows.
inline std::string FirstTeamPositionPath() {
    EditTeamPageView* editor = Editor();
    engine::Node* table = editor && editor->TeamGroupTableView ? editor->TeamGroupTableView->GetNode() : nullptr;
    std::vector<TeamGroupView*> groups;
    if (table) table->GetComponentsInChildren<TeamGroupView>(groups);
    for (TeamGroupView* group : groups)
        if (Shown(group->GetNode()) && !group->TeamItemViews().empty())
            if (const TeamItemView* item = group->TeamItemViews().front().Get()) return PathOf(item->EmptyBtn.Get());
    return {};
}

// The editor's hero panel once its grid shows the player's heroes; none before.
inline EditTeamHeroPanelView* HeroPanel() {
    EditTeamPageView* editor = Editor();
    EditTeamHeroPanelView* panel = editor ? editor->HeroPanel.Get() : nullptr;
    return panel && Shown(panel->GetNode()) && !panel->HeroIdList().empty() ? panel : nullptr;
}

// Taps the first position of the editor's team group, which opens the hero panel, and waits for its grid.
inline bool OpenHeroPanel(CityDriver& city) {
    return city.Tap(FirstTeamPositionPath, "the team's first position") && city.Until([] { return HeroPanel(); });
}

// The tap path of the hero panel's grid card of `id`; empty while the grid does not show it.
inline std::string GridCardPath(const std::string& id) {
    EditTeamHeroPanelView* panel = HeroPanel();
    engine::LoopGridView* grid = panel ? panel->HeroLoopGrid.Get() : nullptr;
    if (!grid) return {};
    for (const auto& [index, cell] : grid->ShownItems())
        if (auto* card = cell->GetComponent<HeroCardView>(); card && card->Id() == id && Shown(card->GetNode()))
            return card->GetNode()->Path();
    return {};
}

// The heroes of the editor's working copy of team `teamId`, by position.
inline std::vector<std::string> TeamHeroes(const std::string& teamId) {
    std::vector<std::string> heroes;
    const auto* teams = EditTeamPageModelView::Teams();
    if (!teams || !teams->contains(teamId)) return heroes;
    for (const auto& [pos, hero] : teams->at(teamId).Heroes)
        if (!hero.empty()) heroes.push_back(hero);
    return heroes;
}

// With the hero panel open, taps the grid cards of `heroes` in turn, then the apply button twice: the first
// leaves the hero panel for the team groups, the second saves.
inline bool PlaceHeroesAndSave(CityDriver& city, const std::function<void()>& step,
                               const std::vector<std::string>& heroes, std::vector<std::string>* placed,
                               const std::string& teamId) {
    bool done = true;
    for (const std::string& id : heroes) done = done && city.Tap([id] { return GridCardPath(id); }, "the card of " + id);
    for (int i = 0; done && i < 5; ++i) step();
    if (placed) *placed = TeamHeroes(teamId);
    const auto apply = [] {
        EditTeamPageView* editor = Editor();
        return editor ? PathOf(editor->ApplyButton.Get()) : std::string();
    };
    done = done && city.Tap(apply, "the editor's apply button");
    for (int i = 0; done && i < 5; ++i) step();
    return done && city.Tap(apply, "the editor's save button");
}

// Fights the running battle to its end on the board's own auto-fight, one move whenever the board waits for the
// player and its presentation has caught up, until `done` holds (the mode's result screen shows).
inline bool FightUntil(CityDriver& city, const std::function<void()>& step, const std::function<bool()>& done) {
    for (int i = 0; i < 60 * 60 * 5 && !done(); ++i) {
        const bool idle = !AbstractBattleCommand::FightData().GetUserWin().has_value() && PawnView::CanOperate() &&
                          !BattleViewEventListener::IsProcessing() &&
                          BattleViewEventListener::BattleViewEventQueue().empty();
        if (idle && BattleViewEventListener::BattleHasStart) BattleState::AutoFightOnce(true);
        step();
    }
    if (!done()) city.failed += " (the battle did not reach its end)";
    return done();
}

}  // namespace startuptest
