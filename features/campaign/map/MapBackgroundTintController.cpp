/*
 * Colours the map background for the season on display and toggles the road art. Refresh takes the
 * season from the first entry of ProvinceView::ProvinceViews, looks up the player's chosen mode
 * for it and hands the resulting colour to ChangeBgColor, which fades the sprites. Enabling the
 * component and a saved difficulty both lead to Refresh, whereas the road follows
 * ControlRoadEvent.
 */
#include "features/campaign/map/MapBackgroundTintController.h"

#include <memory>
#include <optional>
#include <string>

#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/map/ProvinceView.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"

void MapBackgroundTintController::OnEnable() {
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            OnCommandSuccess(command);
        });
    roadSubscription_ = ProvinceView::ControlRoadEvent.Subscribe([this] { ControlRoad(); });
    Refresh();
}

void MapBackgroundTintController::OnDisable() {
    // Both callbacks capture this, so they must not stay subscribed while the component is
    // disabled or gone.
    successSubscription_.Reset();
    roadSubscription_.Reset();
}

void MapBackgroundTintController::OnCommandSuccess(AbstractCommand& command) {
    // Both kinds: the local check and the server's reply.
    if (command.Name() == SaveSeasonDifficultyCommand::Command) Refresh();
}

void MapBackgroundTintController::Refresh() {
    // With no province view there is no season to look up, and the sprites keep their present
    // colour.
    if (ProvinceView::ProvinceViews.empty()) return;
    const ProvinceView* first = ProvinceView::ProvinceViews.front().Get();
    if (!first) return;
    const std::string season = std::to_string(first->Season);
    // Starting the fade to OriginColor first lets each early return below end in the untinted
    // state. When a tint is found, the second ChangeBgColor call kills this fade and replaces it.
    ChangeBgColor(OriginColor);

    const GdsSeason* record = campaign_tables::FindSeason(season);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!record || !user || !user->SelectedSeasonDifficulty) return;
    const GdsEnumStageMode* mode = user->SelectedSeasonDifficulty->get(season);
    if (!mode) return;
    const ExtraDifficulty* extra = record->GetExtraDifficulty(*mode);
    if (!extra) return;
    // MapTint is stored without the leading hash sign: FF0000 is parsed as #FF0000. Text that does
    // not parse leaves the fade to OriginColor running.
    if (std::optional<engine::Color> tint = ColorUtil::TryParseHtmlString("#" + extra->MapTint)) ChangeBgColor(*tint);
}

void MapBackgroundTintController::ChangeBgColor(engine::Color color) {
    for (engine::Node* child : GetNode()->Children()) {
        // Children without a sprite renderer are passed over, and grandchildren are not visited.
        auto* renderer = child->GetComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        // The newest colour wins over a fade still running.
        engine::Tweens::Kill(renderer);
        engine::TweenColor(*renderer, color, ColorTransDuration);
    }
}

void MapBackgroundTintController::ControlRoad() {
    if (engine::Node* road = RoadRoot.Get()) road->SetActive(!ProvinceModelView::HasProvinceFocused());
}
