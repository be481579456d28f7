#include "features/campaign/CampaignRegistration.h"

#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"
#include "features/campaign/commands/GetStageModeUnlockYieldCommand.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/CampaignMapTypes.h"
#include "features/campaign/map/MapSceneTypes.h"
#include "features/campaign/map/PlotModelView.h"
#include "features/campaign/map/PlotView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/preview/StagePreviewRegistration.h"
#include "features/campaign/story/StoryLineRegistration.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/rules/StageValueRecords.h"
#include "net/CommandCatalogue.h"
#include "net/StashParameters.h"
#include "player/records/StageRecords.h"
#include "ui/facade/JumpTargets.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace {

using Json = nlohmann::ordered_json;

using stash_parameters::Int;
using stash_parameters::Text;

// The stage mode of a request's "stage_mode", its lower-case name; none for any other value.
std::optional<GdsEnumStageMode> ModeMember(const Json& parameters) {
    std::optional<std::string> name = Text(parameters, "stage_mode");
    if (!name) return std::nullopt;
    for (GdsEnumStageMode mode :
         {GdsEnumStageMode::Easy, GdsEnumStageMode::Normal, GdsEnumStageMode::Hard, GdsEnumStageMode::Titan})
        if (*name == Stage::ModeKey(mode)) return mode;
    return std::nullopt;
}

// The position of the chest of that star count among the province's star rewards of the mode; -1 when the
// tables have no such chest (the replayed claim is still granted; its reply then marks nothing).
int32_t BoxIndexOf(const std::string& provinceId, GdsEnumStageMode mode, int32_t stars) {
    const GdsProvince* province = campaign_tables::FindProvince(provinceId);
    if (!province || !province->StarReward) return -1;
    const auto* rewards = province->StarReward->get(mode);
    if (!rewards) return -1;
    for (size_t i = 0; i < rewards->size(); ++i)
        if ((*rewards)[i] && (*rewards)[i]->StarCount == stars) return static_cast<int32_t>(i);
    return -1;
}

// The season commands, stashed until answered and rebuilt from their "season_id" and "stage_mode".
template <class Command>
void AddSeasonCommand() {
    CommandCatalogue::Add(
        {std::string(Command::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> season = Text(parameters, "season_id");
             std::optional<GdsEnumStageMode> mode = ModeMember(parameters);
             if (!season || !mode) return nullptr;
             return std::make_shared<Command>(time, std::move(data), std::move(*season), *mode);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode>(
        std::string(Command::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string season,
           GdsEnumStageMode mode) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(season), mode);
        });
}

void RegisterCampaignCommands() {
    // The deep links, the difficulty panel and the stage preview send the choice; the response routing claims
    // the unlock after login and after each campaign fight.
    AddSeasonCommand<SaveSeasonDifficultyCommand>();
    AddSeasonCommand<GetStageModeUnlockYieldCommand>();
    // The star chest item claims a chest; a stashed claim finds its box index again from the tables.
    CommandCatalogue::Add(
        {std::string(CollectProvinceStarRewardCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<std::string> province = Text(parameters, "province_id");
             std::optional<GdsEnumStageMode> mode = ModeMember(parameters);
             std::optional<int32_t> stars = Int(parameters, "star");
             if (!province || !mode || !stars) return nullptr;
             const int32_t box = BoxIndexOf(*province, *mode, *stars);
             return std::make_shared<CollectProvinceStarRewardCommand>(time, std::move(data), std::move(*province),
                                                                       *mode, *stars, box);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, GdsEnumStageMode, int32_t, int32_t>(
        std::string(CollectProvinceStarRewardCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string province, GdsEnumStageMode mode, int32_t stars,
           int32_t box) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CollectProvinceStarRewardCommand>(time, std::move(data), std::move(province), mode,
                                                                      stars, box);
        });
}

void RegisterCampaignResets() {
    StaticResetRegistry::Add("PlotModelView", &PlotModelView::ResetStaticFields);
    StaticResetRegistry::Add("ProvinceModelView", &ProvinceModelView::ResetStaticFields);
    StaticResetRegistry::Add("ProvinceView", &ProvinceView::ResetStaticFields);
}

void InstallCampaignHooks() {
    // The fight flow and the raid pop-up read the plot the map selected; none until a plot is selected.
    BattleFeatureHooks::CampaignMapSelection = []() -> std::optional<SeasonProvinceStageInfo> {
        if (PlotModelView::SelectedSeason == 0 && PlotModelView::SelectedProvince == 0 &&
            PlotModelView::SelectedStage == 0)
            return std::nullopt;
        return SeasonProvinceStageInfo{PlotModelView::SelectedSeason, PlotModelView::SelectedProvince,
                                       PlotModelView::SelectedStage};
    };

    // The response routing's season shown: the first registered province view's; none before the map has any.
    RespondFeatureHooks::FirstProvinceViewSeason = []() -> std::optional<int32_t> {
        if (ProvinceView::ProvinceViews.empty()) return std::nullopt;
        ProvinceView* first = ProvinceView::ProvinceViews.front().Get();
        if (!first) return std::nullopt;
        return first->Season;
    };

    // The deep links' map targets.
    JumpTargets::CameraMoveToProvince = [](int32_t season, int32_t province, bool byGoNow) -> JumpTargets::View {
        return ProvinceView::CameraMoveToProvince(season, province, byGoNow);
    };
    JumpTargets::CameraMoveToCurrentProvince = [](bool byGoNow) -> JumpTargets::View {
        return ProvinceView::CameraMoveToCurrentProvince(byGoNow);
    };
    JumpTargets::RefreshViewData = [](JumpTargets::View view) {
        if (auto* province = dynamic_cast<ProvinceView*>(view)) province->RefreshViewData();
    };
    JumpTargets::PlotViewCount = [](JumpTargets::View view) -> int32_t {
        auto* province = dynamic_cast<ProvinceView*>(view);
        return province ? static_cast<int32_t>(province->PlotViewList.size()) : 0;
    };
    JumpTargets::OnPlotViewClick = [](JumpTargets::View view, int32_t index) {
        auto* province = dynamic_cast<ProvinceView*>(view);
        if (!province || index < 0 || static_cast<size_t>(index) >= province->PlotViewList.size()) return;
        if (PlotView* plot = province->PlotViewList[static_cast<size_t>(index)].Get()) plot->OnPlotViewClick();
    };
}

}  // namespace

void RegisterCampaign() {
    RegisterCampaignCommands();
    RegisterCampaignResets();
    RegisterCampaignMapTypes();
    InstallCampaignHooks();
    // The story scenes: the "Drama" screen, its components, the stage story listener and the model's reset.
    RegisterStoryLine();
    // The map camera, cloud, background tint and stage resources, and the result-page backgrounds.
    RegisterMapSceneTypes();
    // The stage preview, the star rating pop-up and the win model's flags.
    RegisterStagePreview();
}
