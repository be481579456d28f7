/*
 * Drives the world boss screen: the model view turns the player's boss data, the time window and
 * the design rows into display fields, and the view draws those fields and handles the buttons.
 * Activate requests fresh boss data; its response sets IsDataReady and raises the data change
 * event, and until then Refresh shows just the wait panel. UpdateInternalData rebuilds the fields
 * from the shared user instance, while smaller changes, such as a purchase or a free grant, go
 * through RefreshChallengeTimesEvent and redraw only the challenge counters. The model closes the
 * screen through CloseSelfEvent when the time leaves the window. The view adds its event handlers
 * in BeforeBaseOnEnable and removes them in BeforeBaseOnDisable.
 */
#include "features/coop/worldboss/WorldBossView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/CompositeFormat.h"
#include "features/coop/titan/AllianceTitansView.h"
#include "features/coop/titan/TitanWidgets.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossPurchase.h"
#include "features/coop/worldboss/WorldBossRules.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

// The server clock that the player-state tick follows.
int64_t Now() { return Foundation::Utility::GetServerTimeStamp(); }

// Returns a shared pointer by value, so the user object stays alive for the caller even if the
// global instance is replaced meanwhile. It can be null when there is no instance.
std::shared_ptr<UserData> BossViewUser() { return UserDataUpdateManager::UserDataInstance; }

// Challenges of one free grant and its interval: the first entry of the design's grants.
std::pair<int32_t, int64_t> FreeGrant(const GdsWorldBoss& boss) {
    // A zero interval makes NextGrantIn return nothing, so a design without grants simply shows no
    // countdown.
    if (!boss.RewardChallengeTime || boss.RewardChallengeTime->empty()) return {0, 0};
    const auto& [count, interval] = *boss.RewardChallengeTime->begin();
    return {count, interval};
}

// Toggles the parent node rather than the component's own, so whatever else sits under that
// parent, such as a badge background or a caption, appears and disappears with it. An unset
// reference or a node without a parent is ignored.
template <class T>
void SetParentActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get())
        if (engine::Node* parent = c->GetNode()->Parent()) parent->SetActive(active);
}

// Toggles the component's own node; an unset reference is ignored.
template <class T>
void SetShown(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetNode()->SetActive(active);
}

}  // namespace

// Read afresh on each call instead of being stored with the other fields, so a click handler sees
// the count as it is now. FightClick treats -1 as its own case.
int32_t WorldBossModelView::BuyTimes() const { return world_boss::HeldBuyTimes(); }

void WorldBossModelView::RefreshBossState() {
    // Dropping the flag puts the screen back on its wait panel; the response handler in Activate
    // sets it again. Without a user no request goes out and the flag stays false.
    IsDataReady = false;
    if (const std::shared_ptr<UserData> user = BossViewUser())
        std::make_shared<GetWorldBossInfoCommand>(user->UpdateTime, user, false)->Execute();
    InvokeDataChangeEvent();
}

void WorldBossModelView::BuyChallengeTimes() { world_boss::BuyChallengeTimes(); }

void WorldBossModelView::CollectMissionReward() {
    const std::shared_ptr<UserData> user = BossViewUser();
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    if (!user || !user->WorldBossData || !boss) return;
    const int32_t missions = boss->DamageMission ? static_cast<int32_t>(boss->DamageMission->size()) : 0;
    const int32_t from = user->WorldBossData->CollectedMissionIndex;
    // The command takes the first uncollected index and a count. The count is capped by both the
    // missions that exist and the level reached: with 5 missions, DamageLevel 4 and 1 already
    // collected, it asks for min(5, 4) - 1 = 3 from index 1. DamageLevel is the value of the last
    // UpdateInternalData.
    std::make_shared<WorldBossTaskRewardCommand>(user->UpdateTime, user, from, std::min(missions, DamageLevel) - from)
        ->Execute();
}

void WorldBossModelView::Activate() {
    // Subscribed before the request at the end of this method, so its response cannot arrive
    // unheard. The event carries other commands too, hence the filtering by stage and name; a
    // command without a name becomes an empty string and matches no branch.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo& info) {
            const std::string name = command.Name().value_or(std::string());
            if (stage == AbstractCommand::CommandExecuteEnum::Response) {
                if (name == GetWorldBossInfoCommand::WireName) {
                    // A response that carries no boss data leaves the ready flag as it was, so a
                    // screen still waiting keeps its wait panel.
                    if (!info.As<WorldBossData>()) return;
                    IsDataReady = true;
                    InvokeDataChangeEvent();
                } else if (name == WorldBossSelfDamageRewardCommand::WireName) {
                    InvokeDataChangeEvent();
                } else if (name == WorldBossBuyChallengeTimesCommand::WireName) {
                    // A purchase can change whether the fight cost is met, so the check is
                    // repeated here with the same rule as in UpdateInternalData, without
                    // rebuilding the other fields. The price is renewed as well, since it depends
                    // on how many purchases were made.
                    FightCheckOk = true;
                    if (WorldBossStage && !WorldBossStage->FightCost.empty())
                        for (const auto& item : WorldBossStage->FightCost.front())
                            if (item && !item->Check(BossViewUser().get(), nullptr)) FightCheckOk = false;
                    RefreshPrice();
                    RefreshChallengeTimesEvent.Invoke(true);
                }
            } else if (stage == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                       name == WorldBossChallengeTimesResetCommand::WireName) {
                // The reset is picked up at the local check stage, not at a response. The grant
                // fields must be renewed before the event, because the listener draws the
                // countdown straight from them.
                RefreshGrant(Now());
                RefreshChallengeTimesEvent.Invoke(false);
            }
        });
    ModelViewBase::Activate();
    if (const std::shared_ptr<UserData> user = BossViewUser())
        std::make_shared<GetWorldBossInfoCommand>(user->UpdateTime, user, false)->Execute();
}

void WorldBossModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // The handler captures this, so the subscription must end with the activation; otherwise a
    // later command would call into an inactive or destroyed model.
    _success.Reset();
    ProcessingLeftTime = 0;
}

// Renews the countdown to the next free grant from the given time. When the user, the window or
// the design row is missing, the fields keep their earlier values; when no grant is due, the
// countdown is hidden and its duration set to 0.
void WorldBossModelView::RefreshGrant(int64_t now) {
    const std::shared_ptr<UserData> user = BossViewUser();
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    if (!user || !user->WorldBossStateData || !boss) return;
    const auto [count, interval] = FreeGrant(*boss);
    const std::optional<int64_t> next = world_boss::NextGrantIn(*user->WorldBossStateData, now, interval);
    ShowRefreshDuration = next.has_value();
    ChallengeTimesRefreshDuration = next.value_or(0);
    ChallengeRefreshCount = count;
}

void WorldBossModelView::RefreshPrice() { world_boss::RefreshPrice(BuyChanceCost, BuyChanceContent); }

void WorldBossModelView::UpdateInternalData() {
    // Cleared up front because just the Fighting branch turns it on again, through RefreshGrant.
    // Every other phase and each early return therefore leaves the countdown hidden.
    ShowRefreshDuration = false;
    if (!IsDataReady) return;
    const std::shared_ptr<UserData> user = BossViewUser();
    // Data that was ready can be gone again by now. Taking the flag back makes the view show the
    // wait panel instead of stale fields.
    if (!user || !user->WorldBossData || !user->WorldBossStateData) {
        IsDataReady = false;
        return;
    }
    const WorldBossData& standings = *user->WorldBossData;
    const WorldBossStateData& window = *user->WorldBossStateData;
    const int64_t now = Now();
    // Both ends are inclusive here, as in PhaseAt: at exactly ViewEndTime the screen stays open
    // and the phase below is None.
    if (now < window.ViewStartTime || now > window.ViewEndTime) {
        // Nothing is shown (nor counted down) on the way out.
        IsDataReady = false;
        CloseSelfEvent.Invoke();
        return;
    }
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    const std::optional<world_boss::ResolvedBoss> resolved =
        boss ? world_boss::ResolveBoss(standings.BossStageId) : std::nullopt;
    const GdsWorldBossStage* bossStage = resolved ? resolved->BossStage : nullptr;
    const GdsStage* stage = resolved ? resolved->Stage : nullptr;
    const GdsMonster* monster = resolved ? resolved->Monster : nullptr;
    // ResolveBoss yields nothing unless the row, the stage and the monster were all found, and it
    // is not called without a boss design row. Past this check boss, bossStage and stage can
    // therefore be used without further tests.
    if (!monster) {
        IsDataReady = false;
        return;
    }
    MaxBuyChanceTimes = boss->MaxBuyTimes;
    // Only the first modes entry counts. Without one, or without its record, the skill and monster
    // levels keep their previous values.
    if (!stage->ModesData.empty())
        if (const GdsStageModesData* modes =
                OptionalRecord(GdsManager::IdStageModesDataDictionary, stage->ModesData.front())) {
            SkillLevel = modes->BossSkillLevel;
            if (!modes->BossLevelRange.empty()) MonsterLevel = modes->BossLevelRange.front();
        }
    Monster = monster;
    SkillId = monster->ActiveSkill;
    BossName = I18N::GetString(monster->DisplayName);
    BossBaseId = monster->Id;
    ElementImagePath = AllianceTitansModelView::GetElementImagePath(monster->Element);
    WorldBossStage = stage;
    const std::string* team =
        user->TeamTypeDictionary ? user->TeamTypeDictionary->get(GdsEnumTeamType::TitanTeam) : nullptr;
    // The team saved for this mode wins; otherwise the player's default team is handed to the team
    // editor.
    TeamId = team ? *team : user->DefaultShowTeamId;

    HitRecordList = standings.WorldBossHitRecords.value_or(std::vector<WorldBossHitRecord>());
    // Newest hits come first; the stable sort keeps hits of the same second in the order they
    // arrived.
    std::stable_sort(HitRecordList.begin(), HitRecordList.end(),
                     [](const WorldBossHitRecord& a, const WorldBossHitRecord& b) { return a.Time > b.Time; });

    // Each item of the first cost group must pass, while null items are skipped. A stage without a
    // cost can be fought straight away. FightClick uses the result to choose between opening the
    // team editor and offering a purchase.
    FightCheckOk = true;
    if (!stage->FightCost.empty())
        for (const auto& item : stage->FightCost.front())
            if (item && !item->Check(user.get(), nullptr)) FightCheckOk = false;

    KingdomTotalDamage = standings.BossTotalDamage;
    MyTotalDamage = standings.MyTotalDamage;
    // The ladder is measured against the player's own damage, not the kingdom's. A missing claim
    // list counts as zero claims, so each reached threshold then adds to the badge number.
    const world_boss::DamageLadder ladder =
        world_boss::LadderOf(world_boss::Thresholds(*bossStage), MyTotalDamage,
                             standings.ClaimedRewardList ? standings.ClaimedRewardList->size() : 0);
    DamageLevel = ladder.Level;
    BossRewardDamage = ladder.Target;
    CurSliderProcess = ladder.Progress;
    RefreshPrice();
    RewardCount = ladder.Unclaimed;

    // Defaults for the phases that set nothing: None leaves fighting off and does not touch the
    // countdown text or time.
    CanFight = false;
    BossState = WorldBossState::None;
    const std::optional<WorldBossState> phase = world_boss::PhaseAt(window, now, boss->BattleTime);
    switch (phase.value_or(WorldBossState::None)) {
        case WorldBossState::Preview:
            BossState = WorldBossState::Preview;
            LeftTimeInfo = I18N::GetString("ui_world_boss_start_cd");
            LeftTime = window.FightStartTime - now;
            break;
        case WorldBossState::Fighting:
            BossState = WorldBossState::Fighting;
            CanFight = true;
            LeftTimeInfo = I18N::GetString("ui_world_boss_end_cd");
            LeftTime = window.FightEndTime - now;
            RefreshGrant(now);
            break;
        case WorldBossState::InProgress:
        case WorldBossState::WaitingNext:
            BossState = *phase;
            // The seconds left of settling: with FightEndTime 1000, BattleTime 120 and now 1030 it
            // is 1000 + 120 - 1030 = 90. The view waits that long before asking for a new phase.
            // LeftTime is separate and runs to the end of the view window in both phases.
            ProcessingLeftTime = *phase == WorldBossState::InProgress
                                     ? static_cast<int32_t>(window.FightEndTime + boss->BattleTime - now)
                                     : 0;
            LeftTimeInfo = I18N::GetString("ui_world_boss_refresh_cd");
            LeftTime = window.ViewEndTime - now;
            break;
        case WorldBossState::None:
            break;
    }
}

void WorldBossView::Refresh() {
    const WorldBossModelView& model = ModelView();
    // Nothing below runs while data is missing, so the earlier contents stay in place behind the
    // wait panel.
    Utility::SetActive(WaitPanel, !model.IsDataReady);
    if (!model.IsDataReady) return;

    if (CommonLoadSkeletonComponent* skeleton = BossSkeletonComponent.Get())
        skeleton->LoadTitanUiSkeleton(model.BossBaseId, true, false);
    Utility::SetTextContent(BossNameText, model.BossName);
    if (ShowTimeText* timer = CountDownTime.Get())
        timer->SetTime(
            model.LeftTime, true,
            [ref = engine::Ref<WorldBossView>(this)] {
                if (WorldBossView* view = ref.Get()) view->ModelView().RefreshBossState();
            },
            false);
    Utility::SetTextContent(LeftInfoText, model.LeftTimeInfo);

    Utility::SetActive(BossStatusAppear, model.BossState == WorldBossState::Preview);
    Utility::SetActive(BossStatusEnd, model.BossState == WorldBossState::WaitingNext);
    Utility::SetActive(BossStatusProcessing, model.BossState == WorldBossState::InProgress);

    Utility::SetSlider(BossHpSlider, model.CurSliderProcess);
    Utility::SetTextContent(BossHpText,
                            std::to_string(model.MyTotalDamage) + "/" + std::to_string(model.BossRewardDamage));
    Utility::SetTextContent(KingdomTotalDamageText, model.KingdomTotalDamage);
    RefreshChallengeTimes();
    RefreshLadderColours();

    // The list position is compared with the numeric value of the element, so the effects must be
    // stored in the order of that enum. Without a monster, -1 matches no position and all effects
    // are switched off.
    const int32_t element = model.Monster ? static_cast<int32_t>(model.Monster->Element) : -1;
    for (size_t i = 0; i < RareTitanElementEffects.size(); ++i)
        if (RareTitanElementEffects[i].Get())
            Utility::SetActive(RareTitanElementEffects[i], static_cast<int32_t>(i) == element);

    // The badge is the parent of the number text, so it vanishes as a whole when no reward is
    // waiting.
    SetParentActive(RewardBoxRedPoint, model.RewardCount >= 1);
    Utility::SetTextContent(RewardBoxRedPoint, static_cast<int64_t>(model.RewardCount));

    if (ElementIcon.Get()) {
        // Loading finishes later, so the callback keeps its own reference to the icon and checks
        // it then. An empty sprite address leaves the current picture in place.
        const engine::Ref<engine::Image> icon = ElementIcon;
        GetSpriteUtil::GetSpriteAsync(
            model.ElementImagePath,
            [icon](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = icon.Get(); target && !sprite.address.empty()) target->sprite = sprite;
            },
            this);
    }
    RefreshLog();

    // One settling wait at a time: a later refresh starts it again from the new remaining time.
    _processing.Stop();
    // Settling ends without an event of its own, so the screen waits out the remaining seconds
    // itself. ProcessingLeftTime is assigned only in the two phases after the fight, hence the
    // test of the phase as well.
    if (model.BossState == WorldBossState::InProgress && model.ProcessingLeftTime > 0)
        _processing = StartRoutine(WaitProcessing(model.ProcessingLeftTime));

    Utility::SetActive(ChallengePanel, model.BossState == WorldBossState::Fighting);
    const bool preview = model.BossState == WorldBossState::Preview;
    // One text serves two phases: the announcement before the fight and the closing notice after
    // settling. It is hidden during the fight and while results settle.
    SetShown(PreviewText, preview || model.BossState == WorldBossState::WaitingNext);
    if (preview) Utility::SetTextContent(PreviewText, I18N::GetString("ui_world_boss_preview"));
    if (model.BossState == WorldBossState::WaitingNext)
        Utility::SetTextContent(PreviewText, I18N::GetString("ui_world_boss_close_soon"));
    RefreshGrantCountdown();
}

// Raises the data change event once the settling time is over, without a new server request; the
// phase follows from the clock and the window already held.
engine::Routine WorldBossView::WaitProcessing(int32_t seconds) {
    co_await engine::WaitForSeconds(seconds);
    ModelView().InvokeDataChangeEvent();
}

void WorldBossView::RefreshChallengeTimes() {
    const std::shared_ptr<UserData> user = BossViewUser();
    // Read from the user rather than the model, so it is current right after a purchase or a grant
    // without a full rebuild. A missing user shows as 0, in the colour for no challenges left.
    const int32_t energy = user ? user->WorldBossEnergy : 0;
    Utility::SetTextContent(ChallengeTimesText,
                            base::Format("<color={0}>{1}</color>", {energy > 0 ? "#98FD79" : "#FF7D55", energy}));
}

void WorldBossView::RefreshGrantCountdown() {
    const WorldBossModelView& model = ModelView();
    // Hiding comes before the early return, so a countdown from an earlier refresh disappears as
    // soon as no grant is due.
    SetParentActive(ChallengeRefreshTimeText, model.ShowRefreshDuration);
    if (model.BossState != WorldBossState::Fighting || !model.ShowRefreshDuration) return;
    if (ShowTimeText* timer = ChallengeRefreshTimeText.Get())
        timer->SetTime(model.ChallengeTimesRefreshDuration, true, nullptr, false);
    Utility::SetTextContent(ChallengeRefreshCountText, world_boss::ChancesInfo(model.ChallengeRefreshCount));
}

// Colours the damage bar by level, cycling through FillColorList. The background takes the
// preceding colour in the cycle, so a newly reached level seems to fill over the bar just
// completed. With 5 colours, level 7 gives fill 2 and background 1, while level 5 wraps to fill 0
// and background 4. Level 0 lies outside the cycle and is plain white on black.
void WorldBossView::RefreshLadderColours() {
    const int32_t level = ModelView().DamageLevel;
    engine::Image* fill = SliderFillImage.Get();
    engine::Image* background = SliderBackgroundImage.Get();
    if (level == 0) {
        if (fill) fill->color = engine::Color{1, 1, 1, 1};
        if (background) background->color = engine::Color{0, 0, 0, 1};
        return;
    }
    // Without colours there is no cycle to take one from: the colours stay as they are.
    const int32_t n = static_cast<int32_t>(FillColorList.size());
    if (n == 0) return;
    const int32_t k = level % n;
    if (fill) fill->color = FillColorList[static_cast<size_t>(k)];
    if (background) background->color = FillColorList[static_cast<size_t>(k == 0 ? n - 1 : k - 1)];
}

void WorldBossView::RefreshLog() {
    const WorldBossModelView& model = ModelView();
    const bool any = !model.HitRecordList.empty();
    Utility::SetActive(NoAttackTextObject, !any);
    SetShown(DamageLogListView, any);
    engine::LoopListView* list = DamageLogListView.Get();
    if (!any || !list) return;
    // The list calls back for rows as it needs them, possibly after this method has returned, so
    // the callback holds a checked reference and reads the records anew instead of capturing them.
    const engine::Ref<WorldBossView> self(this);
    Utility::LoopListRefresh(
        *list,
        [self](engine::LoopListView& view, int index) -> engine::Node* {
            WorldBossView* screen = self.Get();
            // The record list may have been replaced by a shorter one since the row count was
            // given, so the index is checked against the present size.
            if (!screen || index < 0 || static_cast<size_t>(index) >= screen->ModelView().HitRecordList.size())
                return nullptr;
            engine::Node* item = view.NewListViewItem(LogItemName);
            TitanDamageLogItem* row = item ? item->GetComponent<TitanDamageLogItem>() : nullptr;
            if (!row) return item;
            const WorldBossHitRecord& record = screen->ModelView().HitRecordList[static_cast<size_t>(index)];
            row->SetData(record.Time, record.NickName, record.Damage);
            // A pivot at the top left corner makes the row extend right and down from its
            // position.
            item->Rect().pivot = engine::Vector2{0, 1};
            return item;
        },
        static_cast<int32_t>(model.HitRecordList.size()));
}

// A purchase confirms itself with a tip and leaves the free grant countdown alone; a free grant
// silently restarts that countdown. The number of challenges changes in both cases.
void WorldBossView::OnRefreshChallengeTimes(bool isBuyTimes) {
    if (isBuyTimes)
        world_boss::ShowTip("ui_world_boss_buy_chances_success");
    else
        RefreshGrantCountdown();
    RefreshChallengeTimes();
}

void WorldBossView::FightClick() {
    const WorldBossModelView& model = ModelView();
    // The phase is tested first, so outside the fight the player gets a tip and is not led into a
    // purchase.
    if (!model.CanFight) {
        world_boss::ShowTip("ui_world_boss_cannot_fight");
        return;
    }
    // With the cost met, the fight starts from the team editor, preset with this stage, its first
    // modes entry if there is one, and the team chosen in UpdateInternalData.
    if (model.FightCheckOk && model.WorldBossStage) {
        const GdsStage& stage = *model.WorldBossStage;
        const std::optional<std::string> modes =
            stage.ModesData.empty() ? std::nullopt : std::optional<std::string>(stage.ModesData.front());
        auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::WorldBossTeam, stage.Id, modes,
                                                         model.TeamId, GdsEnumArenaType::None, 0, std::nullopt, false);
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EditTeamPageName, param);
        return;
    }
    // Reached when the cost is not met or no stage is known. Remaining purchases open the offer;
    // otherwise -1, meaning no purchase data, gets a different tip from a used-up allowance.
    if (world_boss::PurchaseOffered(model.BuyTimes(), model.MaxBuyChanceTimes))
        AddChallengeTimesClick();
    else if (model.BuyTimes() == -1)
        world_boss::ShowTip("ui_world_boss_buy_chances_none");
    else
        world_boss::ShowTip("ui_world_boss_no_chance");
}

void WorldBossView::AddChallengeTimesClick() {
    const WorldBossModelView& model = ModelView();
    // CanFight is passed along because this handler is also bound to its own button and so can run
    // without the phase test in FightClick.
    world_boss::OfferPurchase(model.CanFight, model.BuyChanceContent, model.BuyChanceCost, model.MaxBuyChanceTimes);
}

void WorldBossView::SkillTip(int32_t alignment, float disX, float disY) {
    const WorldBossModelView& model = ModelView();
    if (!model.Monster) return;
    // The values are copied out of the model because the float window calls back with its view,
    // and by then the model may hold a different boss.
    const std::string skill = model.SkillId;
    const int32_t level = model.SkillLevel;
    const int32_t attack = model.Monster->GetAttack(model.MonsterLevel);
    // The tip is anchored to the float target, or to the screen's own node when no target is set.
    // The node reference is resolved again inside the callback.
    const engine::NodeRef place(SkillInfoFloatTarget.Get() ? SkillInfoFloatTarget.Get()->GetNode() : GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Monster, [=](FloatView* view) {
        if (view)
            view->SkillSetData(place.Get(), skill, level, attack, 0, static_cast<FloatViewAlignmentType>(alignment),
                               disX, disY);
    });
}

void WorldBossView::CloseClick() {
    // The list screen is opened only if it is not already in the stack, so closing leads back to
    // it without stacking a second copy.
    if (UiManager* manager = UiManager::Instance(); manager && !manager->CheckUiExistInStack(PveListViewName))
        manager->ShowUi(PveListViewName);
    CloseMethod();
}

// The escape button takes the same path as the close button, including the return to the list. The
// reference is checked because the returned function can outlive the screen.
std::function<void()> WorldBossView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<WorldBossView>(this)] {
        if (WorldBossView* view = ref.Get()) view->CloseClick();
    };
}

void WorldBossView::CloseMethod() {
    // The settling wait is stopped before the base class closes the screen, so it cannot raise a
    // data change on a closing view. The close command runs last, and only if there is a user.
    _processing.Stop();
    AbstractUiViewBase<WorldBossModelView>::CloseMethod();
    if (const std::shared_ptr<UserData> user = BossViewUser())
        std::make_shared<WorldBossViewCloseCommand>(user->UpdateTime, user)->Execute();
}

void WorldBossView::BeforeBaseOnEnable() {
    // The model raises this event when the time has left the window. The player is told why before
    // the screen goes away by the usual close path.
    _closeToken = ModelView().CloseSelfEvent.Add([this] {
        world_boss::ShowTip("ui_world_boss_closed");
        CloseClick();
    });
    _refreshToken = ModelView().RefreshChallengeTimesEvent.Add([this](bool buy) { OnRefreshChallengeTimes(buy); });
    // The press handler passes on the alignment and offsets supplied by the target, so the tip is
    // placed relative to where it was pressed.
    if (FloatTarget* target = SkillInfoFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float x, float y) {
            SkillTip(static_cast<int32_t>(alignment), x, y);
        };
    _buttons.Bind(FightButton, [this] { FightClick(); });
    _buttons.Bind(AddChallengeTimesButton, [this] { AddChallengeTimesClick(); });
    _buttons.Bind(RewardInfoButton, [] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RankingRewardInfoViewName);
    });
    _buttons.Bind(MissionRewardButton, [] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(SelfRewardsViewName);
    });
    _buttons.Bind(CloseButton, [this] { CloseClick(); });
}

// Undoes what BeforeBaseOnEnable set up. The handlers capture this, and leaving them in place
// would run them twice after the next enable or call into a screen that is gone. The settling wait
// is stopped too; the next Refresh starts it again if it is still needed.
void WorldBossView::BeforeBaseOnDisable() {
    ModelView().CloseSelfEvent.Remove(_closeToken);
    ModelView().RefreshChallengeTimesEvent.Remove(_refreshToken);
    if (FloatTarget* target = SkillInfoFloatTarget.Get()) target->ClickDownEvent = nullptr;
    _buttons.Clear();
    _processing.Stop();
}

void WorldBossView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: a name already registered is not registered a second time.
    if (registry.Find(Name)) return;
    using V = WorldBossView;
    auto& type = RegisterScreenType<V>(Name);
    // Each line ties a field name to a member of the view. A newly added component reference needs
    // its own line here, or the registry does not know it and the member stays unset.
    engine::AddField(type, "BossSkeletonComponent", &V::BossSkeletonComponent);
    engine::AddField(type, "BossNameText", &V::BossNameText);
    engine::AddField(type, "LeftInfoText", &V::LeftInfoText);
    engine::AddField(type, "BossHpText", &V::BossHpText);
    engine::AddField(type, "KingdomTotalDamageText", &V::KingdomTotalDamageText);
    engine::AddField(type, "ChallengeTimesText", &V::ChallengeTimesText);
    engine::AddField(type, "ChallengeRefreshCountText", &V::ChallengeRefreshCountText);
    engine::AddField(type, "PreviewText", &V::PreviewText);
    engine::AddField(type, "RewardBoxRedPoint", &V::RewardBoxRedPoint);
    engine::AddField(type, "CountDownTime", &V::CountDownTime);
    engine::AddField(type, "ChallengeRefreshTimeText", &V::ChallengeRefreshTimeText);
    engine::AddField(type, "BossHpSlider", &V::BossHpSlider);
    engine::AddField(type, "SliderFillImage", &V::SliderFillImage);
    engine::AddField(type, "SliderBackgroundImage", &V::SliderBackgroundImage);
    engine::AddField(type, "FillColorList", &V::FillColorList);
    engine::AddField(type, "ElementIcon", &V::ElementIcon);
    engine::AddField(type, "BossStatusAppear", &V::BossStatusAppear);
    engine::AddField(type, "BossStatusProcessing", &V::BossStatusProcessing);
    engine::AddField(type, "BossStatusEnd", &V::BossStatusEnd);
    engine::AddField(type, "NoAttackTextObject", &V::NoAttackTextObject);
    engine::AddField(type, "WaitPanel", &V::WaitPanel);
    engine::AddField(type, "ChallengePanel", &V::ChallengePanel);
    engine::AddField(type, "RareTitanElementEffects", &V::RareTitanElementEffects);
    engine::AddField(type, "DamageLogListView", &V::DamageLogListView);
    engine::AddField(type, "SkillInfoFloatTarget", &V::SkillInfoFloatTarget);
    engine::AddField(type, "FightButton", &V::FightButton);
    engine::AddField(type, "AddChallengeTimesButton", &V::AddChallengeTimesButton);
    engine::AddField(type, "RewardInfoButton", &V::RewardInfoButton);
    engine::AddField(type, "MissionRewardButton", &V::MissionRewardButton);
    engine::AddField(type, "CloseButton", &V::CloseButton);
}
