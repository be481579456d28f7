/*
 * Runs the pop-up that sweeps a stage several times at once for tickets and world energy. SetData
 * finds the selected stage and starts at one sweep; ApplyUi compares the cost of the chosen count
 * with what the player holds, writes the texts and sets the flags the buttons go by. The count
 * buttons change the number and call ApplyUi again, as do a successful raid and a change of world
 * energy. The raid button then either executes the raid command or leads the player to the
 * resource that is short.
 */
#include "battle/scene/RaidPopupView.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveRaidCommand.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/MallViewIps.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

constexpr const char* kCostButtonSound = "CostButtonClick";

// Null means that the mode has no entry, which ApplyUi treats differently from an empty cost list.
// The negative test must precede the cast, which would turn -1 into a huge index. The result
// points into the given vector and is valid only as long as that is unchanged.
const GdsStage::CostItemList* CostAt(const std::vector<GdsStage::CostItemList>& costs, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < costs.size() ? &costs[index] : nullptr;
}

std::shared_ptr<UserData> CurrentPlayer() { return UserDataUpdateManager::UserDataInstance; }

}  // namespace

std::string RaidPopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum RaidPopupView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void RaidPopupView::BeforeBaseOnEnable() {
    // The handlers capture a bare `this`, so BeforeBaseOnDisable has to detach them before the
    // view goes away.
    if (RepeatButton* add = AddButton.Get()) {
        add->Press.Add([this] { AddRaidTimesButtonClick(); });
        add->Release.Add([this] { AddRaidTimesButtonClick(); });
    }
    if (RepeatButton* reduce = RedueceButton.Get()) {
        reduce->Press.Add([this] { ReduceRaidTimesButtonClick(); });
        reduce->Release.Add([this] { ReduceRaidTimesButtonClick(); });
    }
    // A token of 0 stands for "not attached"; testing it, like Active() below, keeps a repeated
    // enable from attaching a second handler.
    if (engine::Button* button = RaidButton.Get(); button && !_raidToken)
        _raidToken = button->onClick.AddListener([this] { RaidButtonClick(); });
    if (!_raided.Active()) _raided = ViewRespondListener::BattleRaidSuccessEvent.Subscribe([this] { ApplyUi(); });
    if (!_energyChanged.Active()) _energyChanged = UserData::WorldEnergyChangeEvent.Subscribe([this] { ApplyUi(); });
}

void RaidPopupView::BeforeBaseOnDisable() {
    if (RepeatButton* add = AddButton.Get()) add->RemoveAddListener();
    if (RepeatButton* reduce = RedueceButton.Get()) reduce->RemoveAddListener();
    if (engine::Button* button = RaidButton.Get(); button && _raidToken) button->onClick.RemoveListener(_raidToken);
    // The token is cleared even if the button is already gone, so the next enable attaches afresh.
    _raidToken = 0;
    _raided.Reset();
    _energyChanged.Reset();
}

void RaidPopupView::SetData(const std::any& param) {
    int32_t index = 0;
    // The mode index may arrive as either integer width. Any other type returns before a field is
    // touched.
    if (param.type() == typeid(int32_t))
        index = std::any_cast<int32_t>(param);
    else if (param.type() == typeid(int64_t))
        index = static_cast<int32_t>(std::any_cast<int64_t>(param));
    else
        return;
    _raidTimes = 1;
    std::optional<SeasonProvinceStageInfo> position;
    if (BattleFeatureHooks::TeamEditorMode() == EditTeamPageModeEnum::HistoryTeam) {
        // The history book counts its province and stage from 0.
        if (BattleFeatureHooks::HistoryBookSelection) position = BattleFeatureHooks::HistoryBookSelection();
        // The stage lookup counts from 1, so book province 0, stage 4 becomes province 1, stage 5.
        // The campaign map's selection is used as it comes.
        if (position) {
            ++position->Province;
            ++position->Stage;
        }
    } else if (BattleFeatureHooks::CampaignMapSelection) {
        position = BattleFeatureHooks::CampaignMapSelection();
    }
    // Without a selection a default position is looked up. If no stage is found the view still
    // opens, and ApplyUi switches raiding off.
    const SeasonProvinceStageInfo at = position.value_or(SeasonProvinceStageInfo{});
    _season = at.Season;
    _province = at.Province;
    _stage = at.Stage;
    _gdsStage = GdsStage::GetGdsStage(_season, _province, _stage);
    if (!_gdsStage)
        engine::Log::Error("The raid finds no stage at season " + std::to_string(_season) + ", province " +
                           std::to_string(_province) + ", stage " + std::to_string(_stage));
    _selectStageModeIndex = index;
    // The count starts at its minimum of 1, so there is nothing to reduce until one sweep is
    // added.
    _canReduceButtonClick = false;
    _stageMode = GdsEnumStageMode::Easy;
    ModelView().SetData();
}

// Everything is worked out anew from the current holdings, so it can be called at any time. It
// does not lower the count when holdings shrink: the cost turns to NotEnoughColor and the raid
// button takes one of its shortage paths.
void RaidPopupView::ApplyUi() {
    const std::shared_ptr<UserData> player = CurrentPlayer();
    if (!_gdsStage || !player) {
        // Nothing to raid: neither count button nor the raid button acts.
        _canAddButtonClick = false;
        _costsKnown = false;
        _energyIsEnough = _ticketIsEnough = false;
        return;
    }
    const GdsStage::CostItemList none;
    const GdsStage::CostItemList* loot = CostAt(_gdsStage->LootCost, _selectStageModeIndex);
    const GdsStage::CostItemList* fight = CostAt(_gdsStage->FightCost, _selectStageModeIndex);
    // Without the mode's costs the sweeps would look free: nothing acts.
    _costsKnown = loot && fight;
    if (!_costsKnown) {
        engine::Log::Error("The raid of the stage " + _gdsStage->Id + " has no costs at the mode " +
                           std::to_string(_selectStageModeIndex));
        _canAddButtonClick = false;
        _energyIsEnough = _ticketIsEnough = false;
        return;
    }
    const int64_t ticketsPerRaid =
        CostItem::GetRequireValueByItemId(loot ? *loot : none, PveRaidCommand::RaidTicketItemId);
    // Tickets come from the loot cost and energy from the fight cost. The table's energy passes
    // through the player's season event calculation first, so the price shown can differ from the
    // table.
    const int64_t energyPerRaid = player->GetSeasonEventStageEnergyCost(
        _gdsStage->Id,
        CostItem::GetRequireValueByPlayerResourceEnum(fight ? *fight : none, PlayerResourceEnum::WorldEnergy));

    // The products are computed in 64 bits because the price per sweep is an int64_t. Three sweeps
    // at 6 energy need 18.
    const int64_t energyNeeded = _raidTimes * energyPerRaid;
    const int64_t ticketsNeeded = _raidTimes * ticketsPerRaid;
    const int64_t ticketsHeld = player->GetItemCountByItemId(PveRaidCommand::RaidTicketItemId);
    const int64_t energyHeld = player->WorldEnergy;

    // Holding exactly the needed amount is enough, here as in the flags below.
    if (engine::Text* text = RaidUsedEnergyNumberText.Get())
        text->color = energyHeld < energyNeeded ? NotEnoughColor : EnoughColor;
    if (engine::Text* text = RaidUsedItemNumberText.Get())
        text->color = ticketsHeld < ticketsNeeded ? NotEnoughColor : EnoughColor;

    if (engine::Text* text = RaidItemNumberText.Get()) text->text = std::to_string(ticketsHeld);
    if (engine::Text* text = RaidTimesText.Get()) text->text = std::to_string(_raidTimes);
    if (engine::Text* text = RaidUsedItemNumberText.Get()) text->text = std::to_string(ticketsNeeded);
    if (engine::Text* text = RaidUsedEnergyNumberText.Get()) text->text = std::to_string(energyNeeded);

    // Adding is judged by the next count, not the present one. With 20 energy and 3 sweeps at 6
    // each, the 18 needed are covered, but a fourth would need 24, so adding stops and the tip
    // appears. A shortage of tickets alone also stops adding but does not show the tip.
    const bool energyForOneMore = energyHeld >= (_raidTimes + 1) * energyPerRaid;
    const bool ticketsForOneMore = ticketsHeld >= (_raidTimes + 1) * ticketsPerRaid;
    _canAddButtonClick = energyForOneMore && ticketsForOneMore;
    if (engine::Node* tip = NotEnoughEnergyTip.Get()) tip->SetActive(!energyForOneMore);

    _energyIsEnough = energyHeld >= energyNeeded;
    _ticketIsEnough = ticketsHeld >= ticketsNeeded;
}

void RaidPopupView::AddRaidTimesButtonClick() {
    // The flag comes from the last ApplyUi, and the call at the end renews it, so repeated presses
    // stop at the last affordable count.
    if (!_canAddButtonClick) return;
    ++_raidTimes;
    if (RepeatButton* reduce = RedueceButton.Get()) reduce->GetNode()->SetActive(true);
    _canReduceButtonClick = true;
    StartupHooks::PlayBaseSound(kCostButtonSound);
    ApplyUi();
}

void RaidPopupView::ReduceRaidTimesButtonClick() {
    if (!_canReduceButtonClick) return;
    // From 3 the count drops to 2 and reducing stays possible; from 2 it drops to 1 and reducing
    // is switched off. The lower bound of 1 holds whatever the flag says.
    const int32_t reduced = _raidTimes - 1;
    _raidTimes = std::max(1, reduced);
    _canReduceButtonClick = reduced > 1;
    StartupHooks::PlayBaseSound(kCostButtonSound);
    ApplyUi();
}

// The order of the cases matters: both resources suffice, then only energy is short, then tickets
// are short. A player short of both is therefore told about tickets first.
void RaidPopupView::RaidButtonClick() {
    if (!_gdsStage) {
        engine::Log::Error("The raid button finds no stage at season " + std::to_string(_season) + ", province " +
                           std::to_string(_province) + ", stage " + std::to_string(_stage));
        return;
    }
    const std::shared_ptr<UserData> player = CurrentPlayer();
    if (!player || !_costsKnown) return;
    // Dialogue buttons may be pressed after this view is gone, so their callbacks close it through
    // a reference that can read null.
    engine::Ref<RaidPopupView> self(this);
    auto closeSelf = [self] {
        if (RaidPopupView* view = self.Get()) view->CloseMethod();
    };
    if (_ticketIsEnough && _energyIsEnough) {
        BattleFeatureHooks::StageWinIsNotShowSlider(false);
        StartupHooks::PlayBaseSound(kCostButtonSound);
        ViewHelper::ShowCommonMask(true);
        // The same index picks the cost entry and names the stage mode. _costsKnown has already
        // shown that it lies within both cost lists.
        _stageMode = static_cast<GdsEnumStageMode>(_selectStageModeIndex);
        std::make_shared<PveRaidCommand>(UserDataUpdateManager::Time, player, _gdsStage->Id, _stageMode, _raidTimes)
            ->Execute();
        CloseMethod();
        return;
    }
    if (_ticketIsEnough) {
        // With at least one refill item in the bag the use view opens and this pop-up stays; only
        // without one is the store offered.
        if (player->GetItemCountByItemId(_energyItemId) >= 1) {
            ViewHelper::ShowUseEnergyGoodsView(_energyItemId);
            return;
        }
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_loot_energy_not_enough"),
                                       I18N::GetString("ui_out_of_world_energy_info"), I18N::GetString("ui_use_refill"),
                                       I18N::GetString("ui_cancel"), true, [closeSelf] {
                                           closeSelf();
                                           ViewHelper::ShowStorePage(MallPage::CyclePackage);
                                       });
        return;
    }
    // Reset on each click so that a pass that has run out since the last one no longer counts. One
    // pass ending strictly later than the current time is enough.
    _isVip = false;
    if (player->Passes)
        for (const auto& [id, pass] : *player->Passes)
            if (pass && pass->EndTime > UserDataUpdateManager::Time) _isVip = true;
    if (_isVip) {
        // A pass holder gets a plain notice with one button and no offer to buy a pass.
        CloseMethod();
        ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"),
                                       I18N::GetString("out_of_loot_ticket_info_0"),
                                       I18N::GetString("common_dialogue_button"), std::nullopt, false);
        return;
    }
    // Confirming closes this view first and then opens the pass page; no action is given for
    // cancelling.
    ViewHelper::ShowCommonDialogue(
        I18N::GetString("error_popup_title"), I18N::GetString("out_of_loot_ticket_info_1"), I18N::GetString("ui_go"),
        I18N::GetString("ui_cancel"), true, [closeSelf] {
            closeSelf();
            // std::any hands back only the exact type it stores, so the parameter is converted to
            // a pointer to the base UiViewParam before it is passed.
            if (UiManager* manager = UiManager::Instance())
                manager->ShowUi(WharfViewIps::ViewName,
                                std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Pass)));
        });
}

// The strings are binding names for scene data; "RedueceButton" has to keep its spelling to match.
void RaidPopupView::RegisterType() {
    auto& type = RegisterScreenType<RaidPopupView>(Name);
    engine::AddField(type, "RaidTimesText", &RaidPopupView::RaidTimesText);
    engine::AddField(type, "RaidItemNumberText", &RaidPopupView::RaidItemNumberText);
    engine::AddField(type, "RaidUsedItemNumberText", &RaidPopupView::RaidUsedItemNumberText);
    engine::AddField(type, "RaidUsedEnergyNumberText", &RaidPopupView::RaidUsedEnergyNumberText);
    engine::AddField(type, "AddButton", &RaidPopupView::AddButton);
    engine::AddField(type, "RedueceButton", &RaidPopupView::RedueceButton);
    engine::AddField(type, "EnoughColor", &RaidPopupView::EnoughColor);
    engine::AddField(type, "NotEnoughColor", &RaidPopupView::NotEnoughColor);
    engine::AddField(type, "RaidButton", &RaidPopupView::RaidButton);
    engine::AddField(type, "NotEnoughEnergyTip", &RaidPopupView::NotEnoughEnergyTip);
}
