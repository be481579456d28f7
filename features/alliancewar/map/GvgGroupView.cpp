/*
 * Draws one alliance's cities from the current scene data and works out which kill or revive each
 * city still has to show. While enabled, the view answers new scene data with a refresh at the end
 * of the frame. Refresh takes its side's group, fills up the city views from the template and
 * pairs view, team and map position by index. GvgSceneManager collects changes per player, and
 * DeriveKeptDisplays folds one player's list into the displays that Refresh passes to the city.
 */
#include "features/alliancewar/map/GvgGroupView.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "ui/respond/ModelViewRespondListener.h"

// Walks the list in order of arrival and lets a later change overwrite an earlier one, separately
// for kill and revive. Fighting2Reviving followed by Reviving2NormalByTime leaves the first change
// as KillInfo and a revive of {false, false}. A null list or null entry adds nothing.
KeptDisplays DeriveKeptDisplays(const std::vector<std::shared_ptr<const TeamStatusChange>>* changes) {
    KeptDisplays displays;
    if (!changes) return displays;
    auto revive = [](bool allKillLastTarget, bool byKill) {
        return std::make_shared<const AllianceWarReviveInfo>(AllianceWarReviveInfo{allKillLastTarget, byKill});
    };
    for (const std::shared_ptr<const TeamStatusChange>& change : *changes) {
        if (!change) continue;
        switch (change->TeamStatus) {
            // These states leave the displays gathered so far as they are; they do not clear them.
            case TeamStatusEnum::Normal:
            case TeamStatusEnum::Targeted:
            case TeamStatusEnum::Fighting:
            case TeamStatusEnum::Reviving:
            case TeamStatusEnum::Normal2Targeted:
            case TeamStatusEnum::Targeted2Normal:
            case TeamStatusEnum::Targeted2Fighting:
                break;
            case TeamStatusEnum::Fighting2Normal:
            case TeamStatusEnum::Fighting2Reviving:
                displays.KillInfo = change;
                break;
            case TeamStatusEnum::Reviving2NormalByTime:
                displays.ReviveInfo = revive(false, false);
                break;
            case TeamStatusEnum::Reviving2NormalByAllKilled:
                displays.ReviveInfo = revive(false, true);
                break;
            // One change stands for both the kill and the revive, so it sets both. Only here is
            // the revive's first flag true.
            case TeamStatusEnum::Fighting2Reviving2Normal:
                displays.ReviveInfo = revive(true, true);
                displays.KillInfo = change;
                break;
            // A status without a case throws, and Refresh does not catch it, so a new enum value
            // needs its case here.
            default:
                throw ArgumentOutOfRangeException("TeamStatusEnum out of range: " +
                                                  std::to_string(static_cast<int32_t>(change->TeamStatus)));
        }
    }
    return displays;
}

void GvgGroupView::OnEnable() {
    ViewBase<GvgGroupModelView>::OnEnable();
    // A token of 0 means not subscribed. The test keeps a repeated enable from adding a second
    // handler.
    if (!sceneDataToken_)
        sceneDataToken_ = ModelViewRespondListener::GetGvgSceneDataEvent.Add([this] { RefreshOnFrameEnd(); });
}

void GvgGroupView::OnDisable() {
    // The handler holds a bare this, so it must not outlive the enabled time.
    if (sceneDataToken_) ModelViewRespondListener::GetGvgSceneDataEvent.Remove(sceneDataToken_);
    sceneDataToken_ = 0;
    ViewBase<GvgGroupModelView>::OnDisable();
}

void GvgGroupView::Refresh() {
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    // Returning here also leaves the manager's keeping flag untouched, so changes go on being kept
    // until scene data is there.
    if (!alliance || !alliance->AllianceWarSceneData) return;
    GvgSceneManager* manager = GvgSceneManager::Instance();
    // From here on PushAllianceWarPlayerEvent ignores new changes. The lists already kept are read
    // below but not emptied, so the other group's view can still read them.
    if (manager) manager->CachePushAllianceWarPlayerEventData = false;
    const AllianceWarSceneData& scene = *alliance->AllianceWarSceneData;
    ModelView().SetGvgGroupData(GroupIndex == 0 ? scene.GvgGroupDataSelf : scene.GvgGroupDataTarget);
    const std::shared_ptr<::GvgGroupData>& group = ModelView().GvgGroupData();
    // Gives the reference below something lasting to bind to. A null group thus counts as zero
    // teams, and the loop hides the views made earlier.
    static const std::vector<std::shared_ptr<GvgTeamData>> none;
    const std::vector<std::shared_ptr<GvgTeamData>>& teams = group ? group->GvgTeamDataList : none;
    // A team needs a position of the map; those beyond the last one are not shown.
    const size_t shown = std::min(teams.size(), TeamRoots.size());
    // With 12 teams and 10 roots, shown is 10 and the last two teams get no view.
    if (shown < teams.size())
        engine::Log::Error("GvgGroupView: " + std::to_string(teams.size()) + " teams for " +
                           std::to_string(TeamRoots.size()) + " positions of group " + std::to_string(GroupIndex));
    engine::Engine* engine = GetEngine();
    GvgTeamView* source = GvgTeamViewTemplate.Get();
    // Adds only what is missing: with 3 views and 5 teams to show, two are made. Without an engine
    // or template the loop does not run.
    while (_gvgTeamViewList.size() < shown && engine && source) {
        engine::Node* node = engine->Instantiate(*source->GetNode(), GetNode());
        _gvgTeamViewList.emplace_back(node->GetComponent<GvgTeamView>());
    }
    // Runs over the kept views rather than the teams, so cities left from a larger group are
    // switched off.
    for (size_t i = 0; i < _gvgTeamViewList.size(); ++i) {
        GvgTeamView* view = _gvgTeamViewList[i].Get();
        if (!view) continue;
        engine::Node* node = view->GetNode();
        // The index test must come first, because TeamRoots[i] may not exist for a surplus view.
        if (i >= shown || !TeamRoots[i]) {
            node->SetActive(false);
            continue;
        }
        const std::shared_ptr<GvgTeamData>& team = teams[i];
        const std::vector<std::shared_ptr<const TeamStatusChange>>* kept = nullptr;
        if (manager && team)
            if (auto it = manager->PushInfoWhenDeActiveDictionary.find(team->PlayerId);
                it != manager->PushInfoWhenDeActiveDictionary.end())
                kept = &it->second;
        // Derived anew on each refresh; a player without kept changes gets two nulls.
        KeptDisplays displays = DeriveKeptDisplays(kept);
        view->SetData(static_cast<int32_t>(i), team, std::move(displays.KillInfo), std::move(displays.ReviveInfo));
        // Position and scale are relative to the parent, so they are set after the move to the
        // root. The city is switched on last, once its data and place are set.
        node->SetParent(TeamRoots[i].Get(), false);
        node->Rect().SetLocalPosition({0, 0, 0});
        node->Rect().localScale = {1, 1, 1};
        node->SetActive(true);
    }
}

void GvgGroupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgGroupView")) return;
    using C = GvgGroupView;
    auto& type = registry.Register<C>("GvgGroupView");
    engine::AddField(type, "TeamRoots", &C::TeamRoots);
    engine::AddField(type, "GroupIndex", &C::GroupIndex);
    engine::AddField(type, "GvgTeamViewTemplate", &C::GvgTeamViewTemplate);
}
