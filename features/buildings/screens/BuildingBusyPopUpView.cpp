/*
 * Handles the moment when no builder is free, by letting the player pay gems to end a running
 * upgrade or buy a pass. EveryBuilderBusyOffer is a static check made beforehand, and its result
 * tells the caller which building to name here. SetData puts that building into the model view and
 * keeps the continuation with its argument. While the screen is enabled, OnUpdate moves the
 * model's time on and Refresh draws the price the model then gives. A press on the skip button
 * leads to a gem confirmation or straight to the skip command, depending on that price.
 */
#include "features/buildings/screens/BuildingBusyPopUpView.h"

#include <memory>
#include <vector>

#include "base/Wrapping.h"

#include "features/buildings/commands/BuildingWorkSkipCommand.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"

std::string BuildingBusyPopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingBusyPopUpView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void BuildingBusyPopUpView::SetData(const std::any& param) {
    // std::any_cast matches the exact stored type, so the caller must have wrapped a
    // shared_ptr<UiViewParam>. A shared_ptr to the derived class would give null here and leave
    // the view as it was.
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&param);
    const auto record = base ? std::dynamic_pointer_cast<BuildingBusyPopViewParam>(*base) : nullptr;
    if (!record) return;
    BuildingConfirmCostGemModelView& model = ModelView();
    model.BuildingId = record->UpgradingId;
    model.SetTime(Foundation::Utility::GetServerTimeStamp());
    model.SetUseView(::UseView::Building);
    _afterSkipAction = record->AfterSkipAction;
    _needData = record->NeedData;
    _isVip = record->IsVip;
    PlinthUtils::Utility::SetNodeShow(NotVipBlock, !_isVip);
}

std::optional<BusyBuilderOffer> BuildingBusyPopUpView::EveryBuilderBusyOffer(const UserData& user) {
    const std::optional<std::string> upgrading = user.GetUpgradingBuilding();
    // The limit is the first builder plus the extra slots. With one extra slot it is 2, so one
    // running upgrade returns no offer and two return one.
    if (!upgrading || user.UpgradingBuildingCount < base::WrapAdd(user.ExtraBuildSlot, 1)) return std::nullopt;
    BusyBuilderOffer offer{*upgrading, false};
    if (user.ExtraBuildSlot < 1) return offer;
    offer.IsVip = true;
    const std::vector<std::optional<std::string>> firstAndLast = user.VipGetUpgradingBuilding();
    // Without two usable entries there is nothing to compare, so the building from
    // GetUpgradingBuilding stays, already marked as a VIP offer.
    if (firstAndLast.size() < 2 || !firstAndLast[0] || !firstAndLast[1]) return offer;
    // Both prices are worked out for the same moment, so time passing between them cannot tip the
    // comparison. At 30 gems for the first and 20 for the last, the last is offered; at 20 each,
    // the first.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    offer.BuildingId = *firstAndLast[0];
    // The last only when strictly cheaper to finish now; the first on a tie.
    if (UserData::GetSkipBuildingWorkGemNumber(user, *firstAndLast[1], now) <
        UserData::GetSkipBuildingWorkGemNumber(user, *firstAndLast[0], now))
        offer.BuildingId = *firstAndLast[1];
    return offer;
}

void BuildingBusyPopUpView::BeforeBaseOnEnable() {
    // A token of 0 means not subscribed. Testing it keeps a repeated enable from adding a second
    // handler, which would handle one press twice.
    if (::CostButton* skip = SkipBtn.Get(); skip && !_skipToken)
        _skipToken = skip->CostAction.Add([this](CostResult result, int32_t number, PlayerResourceEnum resource) {
            CostButtonClick(result, number, resource);
        });
    if (!_vipToken)
        _vipToken = PlinthUtils::Utility::AddButtonClickListener(BecomeVipBtn, [this] { BecomeVipButtonClick(); });
    // This event is static and outlives the view, while the handler holds a bare this. It must
    // therefore be removed in BeforeBaseOnDisable.
    if (!_sendOutToken)
        _sendOutToken = AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { SkipSuccessEvent(c); });
}

void BuildingBusyPopUpView::BeforeBaseOnDisable() {
    if (::CostButton* skip = SkipBtn.Get(); skip && _skipToken) skip->CostAction.Remove(_skipToken);
    _skipToken = 0;
    if (_vipToken) PlinthUtils::Utility::RemoveButtonClickListener(BecomeVipBtn, _vipToken);
    _vipToken = 0;
    if (_sendOutToken) AbstractCommand::RequestSendOutEvent.Remove(_sendOutToken);
    _sendOutToken = 0;
}

void BuildingBusyPopUpView::OnUpdate() { ModelView().SetTime(Foundation::Utility::GetServerTimeStamp()); }

void BuildingBusyPopUpView::Refresh() {
    const BuildingConfirmCostGemModelView& model = ModelView();
    // No building has been set yet, so this must not be taken for a finished upgrade and close the
    // screen.
    if (model.BuildingId.empty()) return;
    // The upgrade finished meanwhile: there is nothing left to skip.
    if (!model.BuildingData || model.BuildingData->BuildingState() != GdsEnumBuildingState::Upgrading) {
        CloseMethod();
        return;
    }
    PlinthUtils::Utility::SetNodeShow(FreeMarker, model.CostGem == 0);
    if (::CostButton* skip = SkipBtn.Get()) skip->SetData(PlayerResourceEnum::Gem, model.CostGem);
}

void BuildingBusyPopUpView::CostButtonClick(CostResult result, int32_t, PlayerResourceEnum) {
    const BuildingConfirmCostGemModelView& model = ModelView();
    // Three outcomes: a failed payment check shows the gem shortage, a price above 0 asks for
    // confirmation and hands the continuation on, and a free skip is sent at once.
    if (result != CostResult::Success) {
        ViewHelper::ShowGemNotEnoughResourceView();
    } else if (model.CostGem > 0) {
        ViewHelper::ShowBuildingConfirmCostGemView(::UseView::Building, model.BuildingId, ::WantedType::None,
                                                   model.CostGem, _afterSkipAction, _needData, 0);
    } else if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
        // Execute comes before CloseMethod because the send-out listener that runs the
        // continuation is dropped once the view is disabled.
        std::make_shared<BuildingWorkSkipCommand>(Foundation::Utility::GetServerTimeStamp(), user, model.BuildingId)
            ->Execute();
    }
    CloseMethod();
}

void BuildingBusyPopUpView::SkipSuccessEvent(AbstractCommand& command) {
    const std::optional<std::string> name = command.Name();
    // The event reports commands of other kinds too, so the name is compared before the
    // continuation runs.
    if (!name || *name != BuildingWorkSkipCommand::Command || !_afterSkipAction) return;
    _afterSkipAction(_needData);
}

void BuildingBusyPopUpView::BecomeVipButtonClick() {
    CloseMethod();
    // A pass record or product missing from the design data is a data fault: logged, and nothing is bought.
    const GdsPass* pass = nullptr;
    // The order of the tests matters: the dictionary is checked before the lookup, and the record
    // before its Sku is read.
    if (!GdsManager::IdPassDictionary || !GdsManager::IdPassDictionary->TryGetValue(VipPassId, pass) || !pass ||
        !pass->Sku || pass->Sku->empty()) {
        engine::Log::Error(std::string("BuildingBusyPopUpView: no product for the pass ") + VipPassId +
                           "; nothing is bought");
        return;
    }
    if (!ChargeManager::Instance) {
        engine::Log::Error("BuildingBusyPopUpView: no purchase manager; nothing is bought");
        return;
    }
    ChargeManager::Instance->Purchase(*pass->Sku, std::nullopt);
}

void BuildingBusyPopUpView::RegisterType() {
    auto& type = RegisterScreenType<BuildingBusyPopUpView>(Name);
    // OnUpdate depends on the update phase; the flag is added to the phases the screen
    // registration already set.
    type.phases |= engine::PhaseUpdate;
    engine::AddField(type, "SkipBtn", &BuildingBusyPopUpView::SkipBtn);
    engine::AddField(type, "BecomeVipBtn", &BuildingBusyPopUpView::BecomeVipBtn);
    engine::AddField(type, "NotVipBlock", &BuildingBusyPopUpView::NotVipBlock);
    engine::AddField(type, "FreeMarker", &BuildingBusyPopUpView::FreeMarker);
}
