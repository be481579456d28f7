/*
 * Shows the outcome of a world boss fight and offers the ways on: fight again, buy chances, see
 * the top attackers or go back. The model listens for finished commands, copies the static
 * settlement of the fight end command into its own fields and signals the view. Full results pass
 * through UpdateInternalData to Refresh, while a purchase or a reset of the chances takes the
 * shorter path of ChangeUpdateEvent and OnChangeUpdate. The view draws nothing but a mask until
 * IsDataReady is set. Both halves subscribe when they start and must unsubscribe when they stop,
 * since their handlers capture this.
 */
#include "features/coop/worldboss/WorldBossAttackResultView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/flow/FightSettlement.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossPurchase.h"
#include "features/coop/worldboss/WorldBossRules.h"
#include "features/coop/worldboss/WorldBossView.h"
#include "features/hud/HudView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/ShowChangingNumberText.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

// Returns a shared pointer, so the user data stays alive while a caller works with it even if the
// static is replaced. It can be null, and callers test for that.
std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }

// Gives null when the HUD has no node in the UI layer at the moment.
HudView* Hud() {
    engine::Node* node = UiLayer::GetUiNode(HudView::Name);
    return node ? node->GetComponent<HudView>() : nullptr;
}

}  // namespace

int32_t WorldBossAttackResultModelView::BuyTimes() const { return world_boss::HeldBuyTimes(); }

void WorldBossAttackResultModelView::BuyChallengeTimes() { world_boss::BuyChallengeTimes(); }

// A null list means the fight cannot be paid for, but an empty list passes, as does a null entry
// within a list. Otherwise every item must pass its own check against the user.
bool WorldBossAttackResultModelView::FightCheck(const GdsStage::CostItemList* costItems) {
    if (!costItems) return false;
    const std::shared_ptr<UserData> user = User();
    return std::all_of(costItems->begin(), costItems->end(),
                       [&](const auto& item) { return !item || item->Check(user.get(), nullptr); });
}

// Subscribes before the base activates, and Deactivate unsubscribes after the base has stopped, so
// the handler covers the whole active time.
void WorldBossAttackResultModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo&) {
            const std::string name = command.Name().value_or(std::string());
            if (stage == AbstractCommand::CommandExecuteEnum::Response) {
                // The command has stored the settlement's lists in the standings already.
                if (name == WorldBossFightEndCommand::WireName) {
                    // Only an existing settlement makes the data ready, but the change event is
                    // sent either way.
                    if (WorldBossFightEndCommand::FightSettlement) IsDataReady = true;
                    InvokeDataChangeEvent();
                } else if (name == WorldBossBuyChallengeTimesCommand::WireName) {
                    // The grant fields are renewed before the event, because listeners run at once
                    // and read them from the model. The price follows, so that the next offer does
                    // not use the cost and text from before this purchase.
                    RefreshGrant();
                    ChangeUpdateEvent.Invoke(true);
                    RefreshPrice();
                }
            } else if (stage == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                       name == WorldBossChallengeTimesResetCommand::WireName) {
                // The reset is acted on once its local check succeeds, without waiting for a
                // response. False tells the view to redraw the grant timer and not to report a
                // purchase.
                RefreshGrant();
                ChangeUpdateEvent.Invoke(false);
            }
        });
    ModelViewBase::Activate();
}

void WorldBossAttackResultModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _success.Reset();
    // Makes the next activation start as not ready, so old results are not taken for new ones.
    IsDataReady = false;
}

void WorldBossAttackResultModelView::RefreshGrant() {
    const std::shared_ptr<UserData> user = User();
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    // Cleared first, so that each early return leaves the timer hidden. The time and count then
    // keep their former values, which matter only while it is shown.
    ShowChallengeRefresh = false;
    if (!user || !user->WorldBossStateData || !boss) return;
    int32_t count = 0;
    int64_t interval = 0;
    // Only the first pair is read, as count and interval. With no pair both stay 0.
    if (boss->RewardChallengeTime && !boss->RewardChallengeTime->empty())
        std::tie(count, interval) = *boss->RewardChallengeTime->begin();
    const std::optional<int64_t> next =
        world_boss::NextGrantIn(*user->WorldBossStateData, Foundation::Utility::GetServerTimeStamp(), interval);
    // No value means no grant is due: the timer is hidden and its time set to 0.
    ShowChallengeRefresh = next.has_value();
    ChallengeRefreshTime = next.value_or(0);
    ChallengeRefreshCount = count;
}

void WorldBossAttackResultModelView::RefreshPrice() { world_boss::RefreshPrice(BuyChanceCost, BuyChanceContent); }

void WorldBossAttackResultModelView::UpdateInternalData() {
    const std::shared_ptr<WorldBossFightSettlement> settlement = WorldBossFightEndCommand::FightSettlement;
    // Without a settlement all fields stay as they were, and so does the ready flag.
    if (!settlement) return;
    IsDataReady = true;
    MyDamage = settlement->Damage;
    // Matching the record is not a new one. With a record of 500, damage of 700 sets the flag and
    // a highest of 700, while damage of 500 leaves the flag off and the highest at 500.
    IsNewRecord = settlement->MaxRecordDamage < settlement->Damage;
    HighestDamage = std::max(settlement->MaxRecordDamage, settlement->Damage);
    OldRank = settlement->OldRank;
    NewRank = settlement->NewRank;
    // The begin command's statics still hold the stage and team of the fight just ended; they are
    // kept here for another attack. The stage may be null, which AttackAgainClick checks.
    BossStage = OptionalRecord(GdsManager::IdStageDictionary, WorldBossFightBeginCommand::BossStageId);
    TeamId = WorldBossFightBeginCommand::TeamId;
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    MaxBuyChanceTimes = boss ? boss->MaxBuyTimes : 0;
    RefreshPrice();
    const std::shared_ptr<UserData> user = User();
    // Both ends are excluded: for a window of 100 to 200, an update time of 150 allows a fight,
    // 100 and 200 do not. The time compared is the user data's last update, not the server clock
    // that RefreshGrant uses.
    CanFight = user && user->WorldBossStateData && user->WorldBossStateData->FightStartTime < user->UpdateTime &&
               user->UpdateTime < user->WorldBossStateData->FightEndTime;
    RefreshGrant();
}

void WorldBossAttackResultView::Refresh() {
    const WorldBossAttackResultModelView& model = ModelView();
    // The mask goes up or down on every refresh, before the early return, so it is lifted by the
    // first refresh that finds the data ready.
    ViewHelper::ShowCommonMask(!model.IsDataReady);
    if (!model.IsDataReady) return;
    Utility::SetActive(NewRecordObject, model.IsNewRecord);
    Utility::SetTextContent(PlayerHighestDamageText, model.HighestDamage);
    if (ShowChangingNumberText* damage = CurStageDamage.Get()) damage->SetValue(static_cast<float>(model.MyDamage));
    RefreshChallengeTimes();
    RefreshGrant();
    Utility::SetActive(ChallengeInfoPanel, model.CanFight);
    // Ranks count from 0, so 4 is shown as 5. The value is widened before the addition to keep it
    // from overflowing.
    Utility::SetTextContent(PlayerRankText, static_cast<int64_t>(model.NewRank) + 1);
    // A smaller rank is better, and -1 stands for no earlier rank, from which no rise can be
    // counted. Going from 9 to 4 shows a rise of 5; an equal or worse rank hides the object and
    // leaves its text alone.
    const bool rose = model.OldRank != -1 && model.NewRank < model.OldRank;
    Utility::SetActive(RankUpObject, rose);
    if (rose) Utility::SetTextContent(RankUpText, static_cast<int64_t>(model.OldRank) - model.NewRank);
}

void WorldBossAttackResultView::RefreshChallengeTimes() {
    const std::shared_ptr<UserData> user = User();
    Utility::SetTextContent(ChallengeTimesText, static_cast<int64_t>(user ? user->WorldBossEnergy : 0));
}

void WorldBossAttackResultView::RefreshGrant() {
    const WorldBossAttackResultModelView& model = ModelView();
    if (ShowTimeText* timer = ChallengeTimesRefreshTipText.Get()) {
        // The timer's parent is switched, so whatever sits beside the timer under that node
        // disappears with it.
        if (engine::Node* parent = timer->GetNode()->Parent()) parent->SetActive(model.ShowChallengeRefresh);
        timer->SetTime(model.ChallengeRefreshTime, true, nullptr, false);
    }
    Utility::SetTextContent(ChallengeTimesRefreshCountText, world_boss::ChancesInfo(model.ChallengeRefreshCount));
}

// Runs for ChangeUpdateEvent, after the model has renewed its grant fields. Only a purchase shows
// the success tip.
void WorldBossAttackResultView::OnChangeUpdate(bool isBuyTimes) {
    if (isBuyTimes)
        world_boss::ShowTip("ui_world_boss_buy_chances_success");
    else
        RefreshGrant();
    RefreshChallengeTimes();
    const std::shared_ptr<UserData> user = User();
    // One chance is enough to enable the button; an energy of 0 or a missing user disables it.
    Utility::SetInteractable(AttackAgainButton, user && user->WorldBossEnergy > 0);
}

// The fight window is checked first, so outside it the player gets a tip and never a purchase
// offer. Inside it, a payable cost leads to the team page; an unpayable cost or a missing stage
// leads to a purchase, or to a tip when none is offered.
void WorldBossAttackResultView::AttackAgainClick() {
    const WorldBossAttackResultModelView& model = ModelView();
    if (!model.CanFight) {
        world_boss::ShowTip("ui_world_boss_cannot_fight");
        return;
    }
    const GdsStage* stage = model.BossStage;
    // Only the first cost list counts. A stage with no cost list passes null, which FightCheck
    // refuses.
    if (stage &&
        WorldBossAttackResultModelView::FightCheck(stage->FightCost.empty() ? nullptr : &stage->FightCost.front())) {
        // The battle UI is closed and the city scene requested before the team page is shown, so
        // the page is opened for the city and not over the battle.
        ViewHelper::CloseBattleUiView();
        SceneController::SwitchToScene(SceneEnum::City);
        // Only the first mode is handed on; a stage without modes passes an empty optional.
        const std::optional<std::string> modes =
            stage->ModesData.empty() ? std::nullopt : std::optional<std::string>(stage->ModesData.front());
        auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::WorldBossTeam, stage->Id, modes,
                                                         model.TeamId, GdsEnumArenaType::None, 0, std::nullopt, false);
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(WorldBossView::EditTeamPageName, param);
        return;
    }
    if (world_boss::PurchaseOffered(model.BuyTimes(), model.MaxBuyChanceTimes))
        BuyClick();
    else
        world_boss::ShowTip("ui_world_boss_buy_chances_none");
}

// Also reached from AttackAgainClick. The price and its text come from the model's last
// RefreshPrice, so they must be current before this is called.
void WorldBossAttackResultView::BuyClick() {
    const WorldBossAttackResultModelView& model = ModelView();
    world_boss::OfferPurchase(model.CanFight, model.BuyChanceContent, model.BuyChanceCost, model.MaxBuyChanceTimes);
}

void WorldBossAttackResultView::MoreClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(TopAttackersPopupView::Name, TopAttackersEnum::WorldBoss);
}

// Leaves the battle, brings the HUD to the city and opens the boss screen, then closes this one
// last, so nothing here runs on a closed view. A missing HUD or manager skips just its own step.
void WorldBossAttackResultView::BackClick() {
    ViewHelper::CloseBattleUiView();
    SceneController::SwitchToScene(SceneEnum::City);
    if (HudView* hud = Hud()) hud->SwitchToCityOrMap(SceneEnum::City);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(WorldBossView::Name);
    CloseMethod();
}

std::function<void()> WorldBossAttackResultView::BeClosedByEscapeBtnEvent() {
    // The callback can outlive the view, so it holds a Ref and checks it instead of capturing
    // this. Escape then does the same as the back button.
    return [ref = engine::Ref<WorldBossAttackResultView>(this)] {
        if (WorldBossAttackResultView* view = ref.Get()) view->BackClick();
    };
}

void WorldBossAttackResultView::BeforeBaseOnEnable() {
    // The token is kept because BeforeBaseOnDisable needs it to remove this handler, which
    // captures this.
    _changeToken = ModelView().ChangeUpdateEvent.Add([this](bool buy) { OnChangeUpdate(buy); });
    _buttons.Bind(AttackAgainButton, [this] { AttackAgainClick(); });
    _buttons.Bind(BuyChallengeTimesButton, [this] { BuyClick(); });
    _buttons.Bind(MoreButton, [this] { MoreClick(); });
    _buttons.Bind(BackButton, [this] { BackClick(); });
    _buttons.Bind(CloseButton, [this] { BackClick(); });
}

void WorldBossAttackResultView::BeforeBaseOnDisable() {
    ModelView().ChangeUpdateEvent.Remove(_changeToken);
    _buttons.Clear();
    // Refresh may have raised the mask while the data was still awaited. If the view is disabled
    // then, no later refresh would take it down.
    ViewHelper::ShowCommonMask(false);
}

void WorldBossAttackResultView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering twice is harmless: a type already known under this name is left as it is.
    if (registry.Find(Name)) return;
    using V = WorldBossAttackResultView;
    auto& type = RegisterScreenType<V>(Name);
    // The strings are the field names a template uses to fill the members, so renaming one breaks
    // the link unless the template changes with it.
    engine::AddField(type, "CurStageDamage", &V::CurStageDamage);
    engine::AddField(type, "PlayerHighestDamageText", &V::PlayerHighestDamageText);
    engine::AddField(type, "PlayerRankText", &V::PlayerRankText);
    engine::AddField(type, "RankUpText", &V::RankUpText);
    engine::AddField(type, "ChallengeTimesText", &V::ChallengeTimesText);
    engine::AddField(type, "ChallengeTimesRefreshCountText", &V::ChallengeTimesRefreshCountText);
    engine::AddField(type, "ChallengeTimesRefreshTipText", &V::ChallengeTimesRefreshTipText);
    engine::AddField(type, "NewRecordObject", &V::NewRecordObject);
    engine::AddField(type, "RankUpObject", &V::RankUpObject);
    engine::AddField(type, "ChallengeInfoPanel", &V::ChallengeInfoPanel);
    engine::AddField(type, "AttackAgainButton", &V::AttackAgainButton);
    engine::AddField(type, "BackButton", &V::BackButton);
    engine::AddField(type, "CloseButton", &V::CloseButton);
    engine::AddField(type, "MoreButton", &V::MoreButton);
    engine::AddField(type, "BuyChallengeTimesButton", &V::BuyChallengeTimesButton);
}
