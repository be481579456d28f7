/*
 * Draws the event tower's main screen with its list of floors and chests, and sends the player on
 * to fights, chests, ranking and rules. SetData shows the waiting state and hands the tower id to
 * the model; Refresh draws the rest once the model has its data. The list asks a callback for its
 * rows, which picks a template by the row's state and gives the row a copy of its data, and the
 * row then handles its own clicks. Claiming a chest spans two steps: the click raises the common
 * mask and sends the request, and the reply event lowers it and shows the rewards.
 */
#include "features/eventtower/EventTowerView.h"

#include <utility>

#include "features/eventtower/EventTowerChestModelViews.h"
#include "features/eventtower/EventTowerPopupView.h"
#include "features/eventtower/TowerItemController.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/PlayerEnums.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "player/records/OfferRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiConstraintItem.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYieldWithSimpleIcon.h"

using PlinthUtils::Utility;
using Status = TimeRelatedFunctionStatus;

namespace {

// A std::any keeps the exact type it is given, so a caller must pass the very type the target
// screen looks for, in most cases a shared_ptr to its own parameter struct. Without a manager the
// call does nothing.
void OpenScreen(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void NoticeTip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void ButtonSound() { StartupHooks::PlayBaseSound("NormalButtonClick"); }

// The second argument is the smallest value that counts as real. With 1, a value of 0 gives "-"
// and 1 gives "1"; with 0, a value of 0 gives "0".
std::string CountOrDash(int32_t value, int32_t least) { return value < least ? "-" : std::to_string(value); }

// The package and SKU may be left out: the chest button names only the tower, while OfferPaidChest
// names the exact package to sell.
void OpenFloorChestOffer(const std::string& towerId, const std::string& packageId = "", const std::string& skuId = "") {
    auto ips = std::make_shared<FloorChestPopupViewIps>();
    ips->EventTowerId = towerId;
    ips->AchievementPackageId = packageId;
    ips->SkuId = skuId;
    OpenScreen(FloorChestPopupViewIps::ViewName, ips);
}

// After a claimed chest's reward pop-up: its paid companion is offered while it is held, on sale and not
// bought out.
void OfferPaidChest(const std::string& towerId, int32_t index) {
    // User data is read when the reward pop-up closes, not when the chest was claimed, so the
    // checks see the state of that moment. Whatever is lacking ends the method quietly.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->EventTowerDataDict) return;
    const EventTowerData* record = user->EventTowerDataDict->get(towerId);
    const EventFloorChest* chest = event_tower_chests::Chest(towerId, index);
    if (!record || !chest || chest->PayChest.empty()) return;
    // The status map is keyed by the index as decimal text, so chest 3 is looked up as "3". A
    // chest not yet collected gets no offer.
    const ScheduledTaskStatus* status = record->BoxStatus ? record->BoxStatus->get(std::to_string(index)) : nullptr;
    if (!status || *status != ScheduledTaskStatus::Collected) return;
    // Two records are needed: the player's own one holds the sale period and the purchases left,
    // the design record holds the SKU by which those purchases are counted.
    const AchievementPackage* held =
        user->AchievementPackages ? user->AchievementPackages->get(chest->PayChest) : nullptr;
    const GdsAchievementPackage* package = event_tower_chests::Package(chest->PayChest);
    if (!held || !package) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // Both ends belong to the sale period: at exactly StartTime or EndTime the offer is still
    // made. The time is the server's, so the device clock has no say.
    if (now < held->StartTime || now > held->EndTime) return;
    const std::string sku = package->Sku.value_or("");
    const int32_t* remain = held->SkuRemainPurchaseTimes ? held->SkuRemainPurchaseTimes->get(sku) : nullptr;
    // A SKU without a counter is treated like one that is bought out.
    if (!remain || *remain <= 0) return;
    OpenFloorChestOffer(towerId, chest->PayChest, sku);
}

// The sprite may arrive after the caller has returned, so the lambda keeps its own copy of the Ref
// instead of a reference to the caller's.
GetSpriteUtil::SpriteAction IntoImage(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

void ClearImage(const engine::Ref<engine::Image>& image) {
    if (engine::Image* target = image.Get()) target->sprite = engine::AssetRef();
}

}  // namespace

// ---- Screen --------------------------------------------------------------------------------------------------

void EventTowerView::SetData(const std::any& param) {
    std::shared_ptr<EventTowerViewIps> ips = UiViewParam::ParamAs<EventTowerViewIps>(param);
    // A parameter of another type changes nothing: the earlier parameter and whatever is on
    // display stay.
    if (!ips) return;
    _param = std::move(ips);
    // The waiting state is set before the model is asked. If the model can answer at once, the
    // redraw that follows is then not covered up again.
    Utility::SetNodeShow(InfoContent, false);
    Utility::SetNodeShow(WaitingContent, true);
    ModelView().SetData(_param->EventTowerId);
}

void EventTowerView::Refresh() {
    EventTowerModelView& model = ModelView();
    Utility::SetNodeShow(InfoContent, model.DataReceived);
    Utility::SetNodeShow(WaitingContent, !model.DataReceived);
    if (!model.DataReceived) return;
    // Only these two phases close the screen. In preview and in result it stays open for looking
    // around, and the unlocked row turns down the fight itself.
    if (model.Status == Status::End || model.Status == Status::NotBegin) {
        NoticeTip(model.Status == Status::End ? "tournament_ended" : "gve_not_idle_title");
        CloseMethod();
        return;
    }
    Utility::SetTextContent(LeftTimeLabel, model.LeftTimeInfo);
    // The countdown is given a callback that refreshes the model, so the tower's status is worked
    // out anew and not left as it was when the countdown was set.
    if (ShowTimeText* countdown = LeftTime.Get())
        countdown->SetTime(
            model.RemainTime, true, [this] { ModelView().Refresh(); }, false);
    if (engine::LoopListView* list = StageList.Get()) {
        const int32_t count = static_cast<int32_t>(model.ItemDataList.size());
        // The list takes its row callback once. Later draws only change the count and redraw the
        // rows on display; this works because the callback reads the model's current rows at call
        // time and captures no copy of them.
        if (!list->ListViewInited()) {
            list->InitListView(count, [this](engine::LoopListView& view, int index) -> engine::Node* {
                const auto& rows = ModelView().ItemDataList;
                // An index outside the current rows yields no row, which guards the access below
                // if the list asks with an outdated count.
                if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
                const EventTowerStageItemData& row = rows[static_cast<size_t>(index)];
                // The order of the tests decides. A chest uses its own template whatever its
                // state, and a finished floor counts as complete even if it is also unlocked:
                // IsComplete and Unlock both true give the complete row, both false the locked
                // one.
                const char* name = row.StageItemType == EventTowerStageItemType::Chest ? ChestItemTemplate
                                   : row.IsComplete                                    ? CompleteItemTemplate
                                   : row.Unlock                                        ? UnLockItemTemplate
                                                                                       : LockItemTemplate;
                engine::Node* node = view.NewListViewItem(name);
                if (!node) return nullptr;
                node->SetName(std::to_string(index));
                if (auto* item = node->GetComponent<EventTowerStageItemBase>()) item->SetData(row);
                return node;
            });
        } else {
            list->SetListItemCount(count, false);
            list->RefreshAllShownItem();
        }
        // This runs on each full redraw, not just the first, so the list goes back to the row the
        // model has chosen.
        list->MovePanelToItemIndex(model.MoveToIndex, 0);
    }
    if (UiConstraintItem* constraint = Constraint.Get())
        constraint->SetData(model.ConstraintItems.empty() ? nullptr : model.ConstraintItems.front());
    if (UiYieldWithSimpleIcon* reward = Reward.Get()) reward->SetData(model.MayGainReward);
    // Rank and level count from 1, so 0 means there is none yet. A score of 0 is a real result and
    // is printed, which is why its limit differs.
    Utility::SetTextContent(RankText, CountOrDash(model.MyRank, 1));
    Utility::SetTextContent(StageLevelText, CountOrDash(model.StageLevel, 1));
    Utility::SetTextContent(ScoreText, CountOrDash(model.MyScore, 0));
}

void EventTowerView::OnRuleButtonClick() {
    ButtonSound();
    OpenScreen(EventTowerRulePopupView::Name);
}

void EventTowerView::OnChestListButtonClick() {
    ButtonSound();
    auto ips = std::make_shared<EventTowerChestPopupViewIps>();
    ips->EventTowerId = ModelView().EventTowerId;
    OpenScreen(EventTowerChestPopupViewIps::ViewName, ips);
}

void EventTowerView::OnRankButtonClick() {
    ButtonSound();
    auto ips = std::make_shared<EventTowerRankPopupViewIps>();
    // Asks the pop-up to open on its leaderboard and not on its reward panel.
    ips->ShowRank = true;
    ips->EventTowerId = ModelView().EventTowerId;
    OpenScreen(EventTowerRankPopupViewIps::ViewName, ips);
}

void EventTowerView::OnChestButtonClick() {
    ButtonSound();
    EventTowerModelView& model = ModelView();
    // One button has two uses: with a chest ready it claims, otherwise it opens the paid offer for
    // the tower.
    if (model.CanGetChest) {
        // The mask goes up before the request is sent, so the player cannot press again while it
        // is pending; OnClaimReply takes it down.
        ViewHelper::ShowCommonMask(true);
        model.ClaimEventTowerReward();
    } else {
        OpenFloorChestOffer(model.EventTowerId);
    }
}

void EventTowerView::OnClaimReply(const std::shared_ptr<EventTowerRewardResponseData>& reply) {
    // The mask is lowered before the reply is tested, so an empty reply still gives the screen
    // back to the player.
    ViewHelper::ShowCommonMask(false);
    if (!reply) return;
    auto ips = std::make_shared<CommonReceiveIps>();
    ips->Yield = reply->RewardYield;
    // The closing action gets copies of the id and the index and does not capture this, so it
    // still works if the tower screen has gone by the time the reward pop-up closes.
    const std::string towerId = reply->EventTowerId;
    const int32_t index = reply->RewardProgressIndex;
    ips->AfterClosePopupAction = [towerId, index](const std::any&) { OfferPaidChest(towerId, index); };
    OpenScreen("CommonReceivePopupView", ips);
}

void EventTowerView::BeforeBaseOnEnable() {
    // As the tokens start and end at 0, these tests let a repeated enable pass without a second
    // listener, which would open a screen twice per click.
    if (ruleToken_ == 0) ruleToken_ = Utility::AddButtonClickListener(RuleButton, [this] { OnRuleButtonClick(); });
    if (chestListToken_ == 0)
        chestListToken_ = Utility::AddButtonClickListener(ChestListButton, [this] { OnChestListButtonClick(); });
    if (rankToken_ == 0) rankToken_ = Utility::AddButtonClickListener(RankButton, [this] { OnRankButtonClick(); });
    if (chestToken_ == 0) chestToken_ = Utility::AddButtonClickListener(ChestButton, [this] { OnChestButtonClick(); });
    // The handler does not ask who sent the claim: a reply published while this screen is enabled
    // is shown here, even if the request came from elsewhere.
    claim_ = ModelViewRespondListener::ClaimEventTowerRewardEvent.Subscribe(
        [this](const std::shared_ptr<EventTowerRewardResponseData>& reply) { OnClaimReply(reply); });
}

void EventTowerView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(RuleButton, ruleToken_);
    Utility::RemoveButtonClickListener(ChestListButton, chestListToken_);
    Utility::RemoveButtonClickListener(RankButton, rankToken_);
    Utility::RemoveButtonClickListener(ChestButton, chestToken_);
    // The enable step attaches a listener only where the token is 0, so the tokens must be cleared
    // along with the listeners.
    ruleToken_ = chestListToken_ = rankToken_ = chestToken_ = 0;
    claim_.Reset();
}

void EventTowerView::Register() {
    using engine::AddField;
    using V = EventTowerView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WaitingContent", &V::WaitingContent);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "LeftTimeLabel", &V::LeftTimeLabel);
    AddField(type, "LeftTime", &V::LeftTime);
    AddField(type, "StageList", &V::StageList);
    AddField(type, "Constraint", &V::Constraint);
    AddField(type, "Reward", &V::Reward);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "StageLevelText", &V::StageLevelText);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "RuleButton", &V::RuleButton);
    AddField(type, "ChestListButton", &V::ChestListButton);
    AddField(type, "RankButton", &V::RankButton);
    AddField(type, "ChestButton", &V::ChestButton);
}

// The pop-up has no fields to fill, so its name alone is enough.
void EventTowerRulePopupView::Register() { RegisterScreenType<EventTowerRulePopupView>("EventTowerRulePopupView"); }

// ---- Rows ----------------------------------------------------------------------------------------------------

void EventTowerStageItemBase::SetData(const EventTowerStageItemData& data) {
    // The copy is what OnClick works from later, so a row does not depend on the model's list
    // staying unchanged.
    _data = data;
    // Stage indices count from 0 and players from 1: index 0 is shown as 1.
    Utility::SetTextContent(StageText, data.StageIndex + 1);
}

void EventTowerStageItemBase::OnEnable() {
    // The listener calls OnClick, which reads the row's data at the time of the click. A row that
    // is reused for another stage therefore needs no new listener.
    if (clickToken_ == 0) clickToken_ = Utility::AddButtonClickListener(Button, [this] { OnClick(); });
}

void EventTowerStageItemBase::OnDisable() {
    Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

// Does not go through the base method, so a chest row writes no stage number. The flags give three
// looks: locked is a grey closed box, unlocked a coloured one with the effect, complete an opened
// one.
void EventTowerStageItemChest::SetData(const EventTowerStageItemData& data) {
    _data = data;
    const bool openable = data.Unlock && !data.IsComplete;
    Utility::SetNodeShow(ActiveBackground, openable);
    Utility::SetNodeShow(CanOpenEffect, openable);
    Utility::SetNodeShow(OpenedBox, data.IsComplete);
    if (engine::Image* closed = ClosedBox.Get()) {
        closed->GetNode()->SetActive(!data.IsComplete);
        // Grey is set or removed on each call, because a reused row may have shown a locked chest
        // before. For an opened chest the closed box is hidden, so its colour does not matter.
        if (!data.IsComplete) UiEffectHelper::SetImageGray(!data.Unlock, closed);
    }
}

void EventTowerStageItemChest::OnClick() {
    // The same condition as openable in SetData, so only a chest drawn as ready reacts. The click
    // does not claim; it opens the chest list.
    if (!_data.Unlock || _data.IsComplete) return;
    auto ips = std::make_shared<EventTowerChestPopupViewIps>();
    ips->EventTowerId = _data.EventTowerId;
    OpenScreen(EventTowerChestPopupViewIps::ViewName, ips);
}

// Used both for an id with no monster record and for places beyond the first wave.
void EventTowerMonsterItem::Clear() {
    ClearImage(Border);
    ClearImage(ElementImage);
    ClearImage(Avatar);
    Utility::SetNodeShow(TalentBadge, false);
}

void EventTowerMonsterItem::SetData(const std::string& monsterId, const std::string& talent) {
    const GdsMonster* monster = OptionalRecord(GdsManager::IdMonsterDictionary, monsterId);
    if (!monster) {
        Clear();
        return;
    }
    Utility::SetTextContent(NameText, I18N::GetString(monster->DisplayName));
    // The name is there at once, while the three pictures are requested and put in place by their
    // callbacks.
    GetSpriteUtil::GetSpriteAsync(monster->Avatar, IntoImage(Avatar), this);
    GetSpriteUtil::GetHeroImageBackgroundAsync(monster->Element, IntoImage(Border), this);
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(monster->Element, IntoImage(ElementImage), this);
    // An empty talent, as ShowMonsters passes for a monster without an entry, and the value "2"
    // both go without a badge.
    const bool badge = !talent.empty() && talent != "2";
    Utility::SetNodeShow(TalentBadge, badge);
    if (!badge || !monster->TalentTree) return;
    const GdsTalentTree* tree = OptionalRecord(GdsManager::IdTalentTreeDictionary, *monster->TalentTree);
    // The icon is found by way of the monster's tree, the first entry of that tree and its first
    // talent point. The emptiness tests must come before front(), which is undefined on an empty
    // vector; a gap on the way ends the search with no icon requested.
    if (!tree || tree->Tree.empty() || !tree->Tree.front() || tree->Tree.front()->TalentPoints.empty()) return;
    const GdsTalentPoint* point =
        OptionalRecord(GdsManager::IdTalentPointDictionary, tree->Tree.front()->TalentPoints.front());
    if (point) GetSpriteUtil::GetSpriteAsync(TalentIconRoot + point->Icon, IntoImage(TalentIcon), this);
}

void EventTowerStageItemUnLock::SetData(const EventTowerStageItemData& data) {
    // The base call has to come first, as both helpers read the tower id from the stored copy.
    EventTowerStageItemBase::SetData(data);
    ShowMonsters();
    ShowCost();
}

void EventTowerStageItemUnLock::ShowMonsters() {
    std::vector<std::string> ids;
    std::vector<std::string> talents;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The enemies come from the player's record of the tower and not from the row's stage index,
    // so the row shows whatever stage that record holds.
    const EventTowerData* record =
        user && user->EventTowerDataDict ? user->EventTowerDataDict->get(_data.EventTowerId) : nullptr;
    if (record && record->Stage && !record->Stage->StageEnemies.empty()) {
        // The enemies are stored as JSON text, and parsing throws on malformed input. Catching it
        // here costs only the monsters: both lists are still empty then, so the loop below clears
        // the items and the row stays usable.
        try {
            const StageEnemyInfo enemies(nlohmann::ordered_json::parse(record->Stage->StageEnemies));
            if (!enemies.WaveEnemyId.empty()) {
                // Only the first wave is shown. Its talents are matched to the monsters by
                // position, so the two lists must keep the same order.
                ids = enemies.WaveEnemyId.front();
                if (!enemies.WaveTalentInfo.empty()) talents = enemies.WaveTalentInfo.front();
            }
        } catch (const std::exception& error) {
            engine::Log::Warning("EventTowerStageItemUnLock: the enemies of tower \"" + _data.EventTowerId +
                                 "\" are unreadable (" + error.what() + "); no monsters shown");
        }
    }
    // Items beyond the first wave's monsters show an unknown monster.
    for (size_t i = 0; i < Monsters.size(); ++i) {
        EventTowerMonsterItem* item = Monsters[i].Get();
        if (!item) continue;
        // The talent list may be shorter than the id list. With 3 ids, 2 talents and 5 items,
        // items 0 and 1 get their talents, item 2 gets an empty one, and items 3 and 4 are
        // cleared.
        if (i < ids.size())
            item->SetData(ids[i], i < talents.size() ? talents[i] : std::string());
        else
            item->Clear();
    }
}

void EventTowerStageItemUnLock::ShowCost() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, _data.EventTowerId);
    const Cost* cost = tower ? tower->LoseCost.get() : nullptr;
    // Check returns 0 when the cost can be met. A tower without a cost passes, but without user
    // data nothing does.
    _costPassed = user && (!cost || cost->Check(user.get(), nullptr) == 0);
    const GdsTrainTowerSetting* setting = user ? TrainTowerSettingOf(*user) : nullptr;
    // The price list has one entry per purchase of the day, so its length is the daily limit: with
    // 3 prices, a player who has bought 2 may buy another and one who has bought 3 may not.
    _canBuyMore = !_costPassed && user && setting &&
                  user->TrainTowerTicketBuyTimes < static_cast<int32_t>(setting->DailyFightsPrice.size());
    if (engine::Text* text = CostText.Get()) {
        // Only the first item's amount is printed, though Check is given the whole cost. A tower
        // without a cost leaves the text empty.
        text->text = cost && !cost->Items.empty() && cost->Items.front()
                         ? std::to_string(cost->Items.front()->RequireValue)
                         : std::string();
        text->color = _costPassed ? EnoughColor : NotEnoughColor;
    }
}

void EventTowerStageItemUnLock::OnClick() {
    if (!_data.Unlock) return;
    ButtonSound();
    // The phase is tested before the cost, so nobody is sent to buy tickets for a tower where no
    // fight can start now.
    if (_data.EventTowerStatus == Status::InResult) {
        NoticeTip("ce_ended");
        return;
    }
    if (_data.EventTowerStatus == Status::InPreview) {
        NoticeTip("ce_in_preview");
        return;
    }
    // The rows were built before a purchase or a fight may have changed the tickets.
    ShowCost();
    // Both flags were renewed just above and exclude each other: enough tickets lead to team
    // editing, too few to the purchase screen, and with the daily purchases used up only a notice
    // is left.
    if (_costPassed) {
        OpenScreen(EditTeamView, std::make_shared<EditTeamPageParam>(
                                     EditTeamPageModeEnum::EventTower, std::nullopt, std::nullopt, _data.EventTowerId,
                                     GdsEnumArenaType::None, std::nullopt, _data.EventTowerId, false));
    } else if (_canBuyMore) {
        // This screen takes the bare enum value as its parameter, not a pointer to a struct like
        // the others.
        OpenScreen(BuyTicketsView, EnergyEnum::TrainTowerTicket);
    } else {
        NoticeTip("ui_loot_energy_not_enough");
    }
}

// ---- Registration ----------------------------------------------------------------------------------------------

namespace {

// Registers the two fields that the stage rows share and returns the type, so that a caller can
// add the fields of its own row class.
template <class V>
engine::ComponentType& RegisterStageItem(const char* name) {
    auto& type = engine::ComponentRegistry::Instance().Register<V>(name, engine::PhaseNone);
    engine::AddField(type, "StageText", &V::StageText);
    engine::AddField(type, "Button", &V::Button);
    return type;
}

}  // namespace

void RegisterEventTowerViewTypes() {
    EventTowerView::Register();
    TowerItemController::RegisterType();
    EventTowerPopupView::Register();
    EventTowerPopupItem::RegisterType();
    EventTowerRulePopupView::Register();
    auto& registry = engine::ComponentRegistry::Instance();
    // The row types are registered together, so the first one stands for all of them: if it is
    // found, a repeated call stops here and registers none twice.
    if (registry.Find("EventTowerStageItemComplete")) return;
    RegisterStageItem<EventTowerStageItemComplete>("EventTowerStageItemComplete");
    RegisterStageItem<EventTowerStageItemLock>("EventTowerStageItemLock");
    {
        using V = EventTowerStageItemChest;
        auto& type = RegisterStageItem<V>("EventTowerStageItemChest");
        engine::AddField(type, "ActiveBackground", &V::ActiveBackground);
        engine::AddField(type, "CanOpenEffect", &V::CanOpenEffect);
        engine::AddField(type, "OpenedBox", &V::OpenedBox);
        engine::AddField(type, "ClosedBox", &V::ClosedBox);
    }
    {
        using V = EventTowerStageItemUnLock;
        auto& type = RegisterStageItem<V>("EventTowerStageItemUnLock");
        engine::AddField(type, "Monsters", &V::Monsters);
        engine::AddField(type, "CostText", &V::CostText);
        engine::AddField(type, "EnoughColor", &V::EnoughColor);
        engine::AddField(type, "NotEnoughColor", &V::NotEnoughColor);
    }
    {
        using V = EventTowerMonsterItem;
        // A monster item sits inside a row and has neither stage number nor button, so it is
        // registered directly and not through the row helper.
        auto& type = registry.Register<V>("EventTowerMonsterItem", engine::PhaseNone);
        engine::AddField(type, "NameText", &V::NameText);
        engine::AddField(type, "Avatar", &V::Avatar);
        engine::AddField(type, "Border", &V::Border);
        engine::AddField(type, "ElementImage", &V::ElementImage);
        engine::AddField(type, "TalentBadge", &V::TalentBadge);
        engine::AddField(type, "TalentIcon", &V::TalentIcon);
    }
}
