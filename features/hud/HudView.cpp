/*
 * Turns the player data, the design tables and the HudModelView flags into the main screen's
 * visible buttons, red points and icons, and turns clicks into opened screens. Enabling binds the
 * button handlers and static-event subscriptions, and disabling takes them off again. Refresh
 * repaints the whole HUD, while single events such as new mail or a finished task rerun just the
 * helper for their own red point. The maintenance countdown works per frame:
 * RefreshMaintenanceInfo sets _showMaintenance, and OnUpdate draws the remaining time and later
 * clears the flag. The registration functions at the end bind the fields by name, add the static
 * resets and fill the deep-link targets.
 */
#include "features/hud/HudView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "features/alliance/chat/ChatData.h"
#include "features/events/hub/EventView.h"
#include "features/hud/AllianceHudView.h"
#include "features/hud/ChatHudView.h"
#include "features/hud/EnergyView.h"
#include "features/hud/GuideMissionHudView.h"
#include "features/hud/HudDropList.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/LoginRewardHudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/PackageHudView.h"
#include "features/hud/PlayerResourceView.h"
#include "features/hud/SeasonDifficultySelectedPanel.h"
#include "features/hud/SeasonOneClearPopup.h"
#include "features/hud/StarProgressFloatView.h"
#include "features/hud/SummonHudView.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/mail/inbox/InboxView.h"
#include "features/profile/PlayerInfoModelView.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "features/welfare/sign/SignView.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"
#include "ui/params/MissionItemType.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

// Page and tab values the entry buttons open their screens with.
constexpr int32_t HeroListPageHero = 1;
// Handed over as a plain int32_t, unlike the hero page above, which is cast to its enum first.
constexpr int32_t BagPageBattleItem = 1;
constexpr int32_t InboxTab = 1;

// The std::any keeps the exact type of the argument, so the opened screen must cast it back to
// that same type. Without a UI manager the request is logged and dropped, not queued.
void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param);
    else
        engine::Log::Error("Hud: no UI manager; " + name + " is not opened");
}

// An unset or vanished reference is ignored, so callers need no null check of their own.
void SetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

// Switches the whole node that carries the component, so its children and sibling components go
// with it.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetNode()->SetActive(active);
}

void ShowTip(const std::string& text) { CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false); }

// Uses nothing of the HUD after the wait, so the view may disappear during that frame without
// affecting the prompt.
engine::Routine OpenNotificationViewNextFrame() {
    co_await engine::NextFrame();
    Open("OpenNotificationView");
}

}  // namespace

void HudView::PreparePreLoadResources() {
    // The last preload unit is taken as the one for the path just added, so the two statements
    // belong together; a preload added between them would be stored as the chest template instead.
    // The unit may still be loading here, which is why Refresh tests Loaded and Resource before
    // using it.
    AddPreloadTemplate(OnlineTreasureEntryPath);
    if (!PreloadResourceUnits.empty()) OnlineTreasureEntryResourceUnit = PreloadResourceUnits.back();
}

void HudView::ClearPreloadResources() {
    AbstractUiViewBase<HudModelView>::ClearPreloadResources();
    // The static pointer shares ownership of the unit, so without this reset the template would
    // stay alive after the view's own preloads are cleared.
    OnlineTreasureEntryResourceUnit.reset();
}

void HudView::BeforeBaseOnEnable() {
    // Keeps each button together with its token, because removing a handler later needs both. The
    // handler captures this view, so every entry made here has to be handed back on disabling. A
    // button that is not set is skipped.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (HudView::*handler)()) {
        if (!button.Get()) return;
        clickTokens_.emplace_back(
            button, PlinthUtils::Utility::AddButtonClickListener(button, [this, handler] { (this->*handler)(); }));
    };
    bind(HeroButton, &HudView::HeroButtonClick);
    bind(BagButton, &HudView::BagButtonClick);
    // StoreButtonClick is static and so does not fit the member-function pointer that bind takes;
    // it is added by hand but its token joins the same list.
    if (StoreButton.Get())
        clickTokens_.emplace_back(
            StoreButton, PlinthUtils::Utility::AddButtonClickListener(StoreButton, &HudView::StoreButtonClick));
    bind(QuestsButton, &HudView::CityQuestButtonClick);
    // The arena entry is a RedPointButton, so the click goes on the button inside it.
    if (::RedPointButton* pvp = PvpBtn.Get()) bind(pvp->Btn, &HudView::PvpBtnClick);
    bind(RankButton, &HudView::RankButtonClick);
    bind(TaskButton, &HudView::TaskButtonClick);
    bind(InboxButton, &HudView::InboxButtonClick);
    bind(HistoryButton, &HudView::HistoryButtonClick);
    bind(InviteButton, &HudView::InviteButtonClick);
    bind(PlayerInfoButton, &HudView::PlayerInfoButtonClick);
    bind(UpdateNoticeButton, &HudView::UpdateNoticeButtonClick);
    bind(MainteinanceCountDownBtn, &HudView::MaintenanceCountDownBtnClick);
    // These two labels are fixed words, written on each enabling and not looked up through I18N.
    if (engine::Text* text = CityButtonText.Get()) text->text = "Base";
    if (engine::Text* text = MapButtonText.Get()) text->text = "Map";
    Subscribe();
    ModesOnEnable();
}

void HudView::BeforeBaseOnDisable() {
    for (auto& [button, token] : clickTokens_) PlinthUtils::Utility::RemoveButtonClickListener(button, token);
    // Without this the next enabling would append to old entries, and the following disabling
    // would hand back tokens that were already removed.
    clickTokens_.clear();
    // The task and update-notice buttons lose every handler, also those added from elsewhere.
    for (const auto& button : {TaskButton, UpdateNoticeButton})
        if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
    Unsubscribe();
    ModesOnDisable();
}

void HudView::Subscribe() {
    // Each removal owns its subscription, so a HUD destroyed without being disabled first (its engine torn down
    // while it shows) still takes its handlers off the static events.
    auto add = [this](Event<>& event, void (HudView::*handler)()) {
        // A std::function needs a copyable target. Holding the subscription by shared_ptr lets
        // copies of the removal refer to one and the same subscription.
        auto subscription =
            std::make_shared<Event<>::Subscription>(event.Subscribe([this, handler] { (this->*handler)(); }));
        unsubscribes_.push_back([subscription] { subscription->Reset(); });
    };
    add(LoginRewardView::LoginRewardAllCollect, &HudView::Refresh);
    // An alliance message runs the full Refresh, not only the chat widget's part, so the cost of
    // Refresh is also paid per message.
    add(ChatData::OnAddAllianceMessage, &HudView::Refresh);
    add(ViewRespondListener::UpdateMail, &HudView::RefreshInboxRedPoint);
    add(InviteRedPointManager::RedPointStateEvent, &HudView::UpdateInviteRedPoint);
    add(ViewRespondListener::PushTaskEventSuccess, &HudView::RefreshTaskRedNum);
    // Three different screens can hand out the first-day reward; all of them lead to the same
    // notification prompt.
    add(LoginRewardView::FirstRewardCollect, &HudView::FirstDayLoginRewardCollectEvent);
    add(EventView::CollectNewbieFirstDayReward, &HudView::FirstDayLoginRewardCollectEvent);
    add(SignView::CollectNewbieFirstDayReward, &HudView::FirstDayLoginRewardCollectEvent);
}

void HudView::Unsubscribe() {
    // Running a removal resets its subscription, and clearing the list then drops the closures, so
    // a second call finds nothing to do.
    for (auto& remove : unsubscribes_) remove();
    unsubscribes_.clear();
}

void HudView::OnStart() {
    AbstractUiViewBase<HudModelView>::OnStart();
    // The version result is read at start and not in Refresh, so a later change of IsLatest
    // reaches the button only through another UpdateNoticeCheck call.
    UpdateNoticeCheck(VersionCheckLoadingItem::IsLatest);
    GemDealCheck();
}

void HudView::OnUpdate() {
    AbstractUiViewBase<HudModelView>::OnUpdate();
    // Leaves at once on frames without an announced maintenance, which keeps the per-frame cost to
    // one flag test.
    if (!_showMaintenance) return;
    const int64_t now = UserDataUpdateManager::Time;
    // The button stays through the maintenance itself, up to and including the end second. With
    // start 1000 and end 4000, a time of 940 gives 60 seconds left, and 2000 gives -1000, drawn as
    // zero.
    if (now <= ConnectLoadingItem::ServerMaintenanceEndTime()) {
        // A negative count shows as zero.
        if (ShowTimeText* text = MainteinanceCountDownText.Get())
            text->SetTime(ConnectLoadingItem::ServerMaintenanceStartTime() - now, false, nullptr, false);
        return;
    }
    // The first frame past the end hides the button and clears the flag, so later frames return
    // early until RefreshMaintenanceInfo sets it again.
    SetActive(MainteinanceCountDownBtn, false);
    _showMaintenance = false;
}

// Without player data the screen keeps what it shows. Two orders among the steps matter: step 3
// updates the PVE flag that step 14 reads, and step 17 decides whether the titan button shows
// before step 24 looks at that button to load its icon.
void HudView::Refresh() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    HudModelView& model = ModelView();
    // 1. Store entry and the column below it.
    if (engine::Node* mall = MallHideRoot.Get()) {
        // The column moves with the store entry: with the default values its top padding is 90
        // while the entry shows and -15 while it is hidden, which closes the gap.
        mall->SetActive(model.MallOpen);
        if (engine::VerticalLayoutGroup* column = MallBehindLayoutGroup.Get())
            column->padding.top = model.MallOpen ? MallShowLayoutTopPixel : MallHideLayoutTopPixel;
    }
    // 2. Quest entry.
    SetActive(QuestHideRoot, model.QuestsOpen);
    // 3. The PVE hub's red point.
    if (PveRedPointUpdate) PveRedPointUpdate();
    // 4. Rankings.
    if (::RedPointButton* rank = RankRedButton.Get()) rank->Refresh(user->GetRankAllRed(), false);
    // 5. The arena's red point.
    RefreshPvpRedPoint();
    // 6. The closed arena stays visible, grey.
    if (::RedPointButton* pvp = PvpBtn.Get()) UiEffectHelper::SetContentGray(!model.ArenaOpen, pvp->GetNode());
    // 7. Extra difficulties.
    SetActive(MultiDifficultyPanel, model.MultiDifficultyOpen);
    // 8. Invitations.
    UpdateInviteRedPoint();
    // 9. Bag: the new items' count, else a plain point for a usable lucky-draw item.
    if (::RedPointButton* bag = BagRedPointButton.Get()) {
        // A count takes precedence over the plain point: with 3 new items the badge gets 3 and the
        // lucky-draw items are not looked at; with 0 they alone decide.
        const int32_t newItems = user->GetNewItemNumber();
        if (newItems >= 1) {
            bag->Refresh(newItems, false);
        } else {
            const bool lucky = user->GetLuckyItemByType(ItemDisplayType::Fragment) ||
                               user->GetLuckyItemByType(ItemDisplayType::General);
            // The count is zeroed first so that the ShowRedPoint call after it has the last word
            // on the plain point.
            bag->Refresh(0, false);
            bag->ShowRedPoint(lucky, false);
        }
    }
    // 10. Heroes: new heroes, troops and equipment, and the handbook's heroes to activate and rewards to take.
    if (::RedPointButton* hero = HeroRedPointButton.Get())
        hero->Refresh(user->GetNewHeroNumber() + user->GetNewTroopNumber() + user->GetPictorialBookRedNum() +
                          user->GetPictorialBookReward() + user->GetNewEquipmentNumber(),
                      false);
    // 11. Player information.
    if (::RedPointButton* rename = RenameRedPoint.Get()) {
        // A player who has not renamed yet, with RenameTimes 0, gets a plain point without a
        // number; after the first rename it goes away.
        rename->Refresh(0, false);
        rename->ShowRedPoint(user->RenameTimes < 1, false);
    }
    // 12. Inbox.
    RefreshInboxRedPoint();
    // 13. Store.
    if (::RedPointButton* store = StoreRedPointButton.Get()) {
        // Adds up the gem deals, the free packages of three cycle types and one more for a
        // discount still running. For example 1 gem deal, free packages of 1, 0 and 2, and a live
        // discount give 5. An empty gem deal slot counts as 0, and a discount ending exactly now
        // no longer counts.
        int32_t count = Slots.GemDealRedPointNumber ? Slots.GemDealRedPointNumber() : 0;
        for (const char* type : {"0", "1", "2"}) count += user->GetCyclePackageFreeSku(type);
        if (const auto& discount = user->CyclePackageDiscount;
            discount && discount->EndTime > UserDataUpdateManager::Time)
            ++count;
        store->Refresh(count, false);
    }
    // 14. Quests.
    UpdateQuestRedPoint();
    // 15. Event icons.
    RefreshEventIcon();
    // 16. Arena energy.
    SetActive(ArenaEnergy, model.ArenaOpen);
    // 17. Titan button: the modes' titan refresh.
    RefreshTitanView();
    // 18. History book, on the map only.
    SetActive(HistoryButton, model.HistoryOpen && model.SceneEnum() == SceneEnum::Map);
    // 19. Tasks.
    RefreshTaskRedNum();
    // 20. Gem deal entry.
    if (Slots.GemDealHudEntryShow) Slots.GemDealHudEntryShow(*this);
    // 21. Child widgets.
    if (::HudDropList* list = HudDropList.Get()) list->RefreshView();
    // The leading colons pick the class, because inside HudView the member of the same name hides
    // it.
    if (::ChatHudView* chat = ChatHudView.Get()) chat->RefreshView();
    if (::AllianceHudView* alliance = AllianceHudView.Get()) alliance->RefreshView();
    if (::SummonHudView* summon = SummonHudView.Get()) summon->RefreshView();
    // 22. Login reward, only for players registered before the sign-in's oldest exported version.
    if (::LoginRewardHudView* login = LoginRewardHudView.Get())
        if (user->RegisterClientVersion < LoginRewardVersionBound()) login->RefreshView();
    // 23. The later features' entries, in their fixed order.
    for (const auto* slot : {&Slots.GuideMissionHudView, &Slots.WelfareHudView, &Slots.EventEntryHudView,
                             &Slots.ExchangeShopHudView, &Slots.ChoicePackageHudView, &Slots.OnlineBoxStartCollect})
        if (*slot) (*slot)(*this);
    // The template loads in the background, so a refresh that comes too early skips the chest
    // entries and a later one adds them. No repeat is scheduled here.
    if (Slots.OnlineBoxHudEntries && OnlineTreasureEntryResourceUnit && OnlineTreasureEntryResourceUnit->Loaded &&
        OnlineTreasureEntryResourceUnit->Resource)
        Slots.OnlineBoxHudEntries(*this, *OnlineTreasureEntryResourceUnit->Resource);
    // 24. The titan icon.
    RefreshTitanIcon();
    // 25. Invitations.
    SetActive(InviteButton, model.InviteOpen);
    // 26. Maintenance.
    RefreshMaintenanceInfo();
    // 27. Advertisement buttons.
    SetActive(AdsTowerButton, false);
    SetActive(AdsPveButton, false);
}

// Works out two separate flags for the arena button. Ranked fights left set both, while a
// collectable ranked reward or unseen records set only the first and an open special tournament
// only the second. For example, unseen records alone give true and false.
void HudView::RefreshPvpRedPoint() {
    ::RedPointButton* pvp = PvpBtn.Get();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!pvp || !user) return;
    bool specialTournament = false;
    // Needs both a tournament setting and a player level at or above its unlock level; at exactly
    // the unlock level it already counts.
    if (const ::GdsTournamentSetting* tournament = user->GdsTournamentSetting;
        tournament && user->Level >= tournament->UnlockLevel)
        specialTournament = user->TournamentCanApply() || user->TournamentCanFight();
    bool rankedFight = false;
    bool rankedReward = false;
    // The arena id is optional and is tested last in this condition, so the dereference on the
    // next line is reached only when it holds a value.
    if (user->RankArenaCanView() && user->RankArenaOpenType() != GdsEnumOpenType::Closed && user->RankArenaId) {
        const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId);
        // An arena without an unlock cost counts as unlocked; otherwise a Check result of 0 is
        // what lets it through. An id without a table row leaves both ranked flags false.
        if (arena && (!arena->UnlockCost || arena->UnlockCost->Check(user.get(), nullptr) == 0)) {
            rankedFight = user->RankArenaCanFight() && user->RankArenaFightTimes > 0;
            rankedReward = user->RankArenaCanShowRewardButton() &&
                           user->GetCanCollectActiveTaskMissionNum(arena->ArenaMissionId) > 0;
        }
    }
    const bool newRecords = !user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior).empty() ||
                            !user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament).empty();
    pvp->ShowRedPoint(rankedReward || rankedFight || newRecords, specialTournament || rankedFight);
}

void HudView::RefreshTitanIcon() {
    AsynchronousLoadSpriteComponent* sprite = TitanSpriteComponent.Get();
    const engine::Button* titan = TitanAppearButton.Get();
    const std::string& path = ModelView().TitanHudIconPath;
    // Nothing is loaded while the titan button is hidden or the model has no path yet, so this
    // relies on RefreshTitanView having run first in the same refresh.
    if (!sprite || !titan || !titan->GetNode()->ActiveSelf() || path.empty()) return;
    // Loading clears the icon until the sprite arrives, so the one already shown is not loaded again.
    if (sprite->ShownPath() == path) return;
    sprite->LoadSpriteByPath(path);
}

// Reads the version as one number by joining its digits: "1.2.30" becomes 1230, so a player
// registered at 1229 still gets the login reward refreshed and one at 1230 does not.
int32_t HudView::LoginRewardVersionBound() {
    const GdsSign* sign = OptionalRecord(GdsManager::IdSignDictionary, "0");
    std::string digits;
    if (sign)
        for (char c : sign->ExportOldestVersion)
            if (c != '.') digits += c;
    // A missing record and an empty version both end here, and a bound of 0 lets no registered
    // version of 0 or above pass.
    if (digits.empty()) return 0;
    // The unsigned char parameter matters: std::isdigit is undefined for negative values, which a
    // plain char may hold for non-ASCII text.
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    // Nine digits are at most 999999999, which fits an int32_t, so the std::stoi below can neither
    // overflow nor meet a character it cannot read. The record is known to exist here, since the
    // digits came from it.
    if (!allDigits || digits.size() > 9) {
        // The refresh comes back here again and again, so the static flag keeps a bad table value
        // to a single warning per run.
        static bool warned = false;
        if (!warned)
            engine::Log::Warning("Hud: sign-in \"0\" oldest version \"" + sign->ExportOldestVersion +
                                 "\" is not a dotted number; read as 0");
        warned = true;
        return 0;
    }
    return std::stoi(digits);
}

void HudView::UpdateQuestRedPoint() {
    ::RedPointButton* quest = QuestRedPointButton.Get();
    if (!quest) return;
    // Passes 1 only to raise the point, then hides the number, so the player sees a plain point.
    // The number has to be hidden after Refresh, which is handed the count. An empty
    // PveRedPointShown slot reads as no point.
    quest->Refresh(PveRedPointShown && PveRedPointShown() ? 1 : 0, false);
    if (engine::Text* num = quest->Num.Get()) num->GetNode()->SetActive(false);
}

void HudView::UpdateInviteRedPoint() {
    // The red-point event can arrive at any time, so the feature's own InviteOpen flag is checked
    // as well; otherwise the point could show while invitations are closed.
    SetActive(InviteRedButton, InviteRedPointManager::CanShowRedPoint() && ModelView().InviteOpen);
}

void HudView::RefreshInboxRedPoint() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // This also runs directly from the mail event, outside Refresh, so it needs its own check for
    // player data.
    if (!user) return;
    if (::RedPointButton* inbox = InboxRedPointButton.Get())
        inbox->Refresh(user->GetInboxRedPoint(UserDataUpdateManager::Time), false);
}

void HudView::RefreshTaskRedNum() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The badge is a sum of independent sources: active tasks, battle passes, multi-tasks and
    // unclaimed tasks. For example 2, 1, 0 and 3 give 6.
    int32_t count = user->GetActiveTaskRed("1");
    if (user->BattlePassDataDic) {
        const std::string package = PlatformAsync::GetPackageName();
        // Only passes that match this build's package name add to the count; the name is fetched
        // once before the loop because it is the same for all of them.
        for (const auto& [id, pass] : *user->BattlePassDataDic)
            if (user->AdjustBattlePassPackage(package, id)) count += user->GetBattlePassTaskRed(id);
    }
    count += user->GetActiveTaskMultiRed();
    count += static_cast<int32_t>(user->GetTaskDictionary(TaskState::Unclaimed).size());
    if (::RedPointButton* task = TaskRedButton.Get()) task->Refresh(count, false);
}

// Chooses one settings row for the player's kingdom, then applies its event icons for the current
// time. The row is the first one listing the kingdom's OpArea; if none does, or the kingdom is
// unknown, row "1" serves as the default.
void HudView::RefreshEventIcon() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdHudSettingDictionary;
    if (!user || !table) return;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    const GdsHudSetting* setting = nullptr;
    if (kingdom)
        for (const std::string& id : table->Keys())
            if (const GdsHudSetting* row = OptionalRecord(table, id))
                if (std::find(row->OpAreaList.begin(), row->OpAreaList.end(), kingdom->OpArea) !=
                    row->OpAreaList.end()) {
                    setting = row;
                    // If several rows list the same area, the first in key order wins.
                    break;
                }
    if (!setting) setting = OptionalRecord(table, "1");
    if (!setting) return;
    const int64_t now = UserDataUpdateManager::Time;
    for (const auto& style : setting->EventIconSetting) {
        if (!style) continue;
        // Whole seconds; the design tables keep their times in 32 bits.
        const auto [icon, key] = style->IconAndKey(static_cast<int32_t>(now));
        SetEventIcon(style->HudButtonType, icon, key);
    }
}

// Only the hero and quest buttons take event icons; other button types are ignored. A button
// without a background image is left wholly unchanged, its label included.
void HudView::SetEventIcon(GdsEnumHudButtonType buttonType, const std::string& iconPath, const std::string& textKey) {
    ::RedPointButton* button = nullptr;
    if (buttonType == GdsEnumHudButtonType::HeroButton)
        button = HeroRedPointButton.Get();
    else if (buttonType == GdsEnumHudButtonType::QuestButton)
        button = QuestRedPointButton.Get();
    if (!button) return;
    engine::Image* bg = button->Bg.Get();
    if (!bg) return;
    // The sprite arrives later, so the image travels as the owner argument and the callback
    // captures nothing. An owner that is null or not an image is skipped.
    GetSpriteUtil::GetSpriteAsync(
        iconPath,
        [](const engine::AssetRef& sprite, engine::Object* owner) {
            if (auto* image = dynamic_cast<engine::Image*>(owner)) image->sprite = sprite;
        },
        bg);
    // The label is set at once and can therefore change before the new icon appears.
    if (engine::Text* name = button->Name.Get()) name->text = I18N::GetString(textKey);
}

void HudView::GemDealCheck() {
    // The same call as refresh step 20, made at start too so that the entry does not depend on a
    // Refresh having run.
    if (Slots.GemDealHudEntryShow) Slots.GemDealHudEntryShow(*this);
}

void HudView::RefreshMaintenanceInfo() {
    // Compares with the start time only; the flag set here is what lets OnUpdate draw the
    // countdown.
    _showMaintenance = UserDataUpdateManager::Time < ConnectLoadingItem::ServerMaintenanceStartTime();
    SetActive(MainteinanceCountDownBtn, _showMaintenance);
}

std::string HudView::MaintenanceTipText(int64_t now) {
    const int64_t start = ConnectLoadingItem::ServerMaintenanceStartTime();
    const int64_t end = ConnectLoadingItem::ServerMaintenanceEndTime();
    if (now < start) {
        // Adding 59 rounds up to whole minutes: 61 seconds give 2, 60 give 1 and a single second
        // still gives 1, so the text does not announce 0 minutes before the start.
        const int64_t minutes = (start - now + 59) / 60;
        const base::FormatArg args[] = {base::FormatArg(minutes)};
        return I18N::GetString("server_maintenance_countdown_info", args);
    }
    // The end second itself is excluded, so at exactly the end time the text is already empty.
    if (now < end) return I18N::GetString("server_maintenance_start_anytime");
    return {};
}

// Takes its time from GetServerTimeStamp, not from UserDataUpdateManager::Time, which drives the
// ticking countdown.
void HudView::MaintenanceCountDownBtnClick() { ShowTip(MaintenanceTipText(Foundation::Utility::GetServerTimeStamp())); }

void HudView::UpdateNoticeCheck(bool isLatest) { SetActive(UpdateNoticeButton, !isLatest); }

void HudView::UpdateNoticeButtonClick() {
    // The button's callback captures nothing and looks up the engine when pressed, so the dialogue
    // may outlive the HUD.
    ViewHelper::ShowCommonDialogue("ui_update_notice", "ui_update_notice_info", "ui_update", std::nullopt, true, [] {
        if (engine::Engine* engine = engine::Engine::Current())
            engine->GetApplication().OpenAddress(GameConfig::UpdateAddress);
    });
}

void HudView::FirstDayLoginRewardCollectEvent() {
    // Ends here when the notification setting already reports true, leaving waiting pop-ups alone.
    if (PlatformAsync::GetNotificationSettingState()) return;
    // Pop-ups are cancelled first and the prompt opens one frame later, so it is not opened in the
    // middle of that cancellation.
    ForcePopUpManager::CancelPopupAction.Invoke();
    StartRoutine(OpenNotificationViewNextFrame());
}

void HudView::HeroButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The cast is needed because std::any remembers the type: a screen asking for HeroListPageType
    // would not accept a plain int32_t.
    Open("HeroListPage", static_cast<HeroListPageType>(HeroListPageHero));
}

void HudView::BagButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    Open("BagView", BagPageBattleItem);
}

void HudView::StoreButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void HudView::CityQuestButtonClick() {
    Open("PveListView");
    // The flag is cleared before the badge is redrawn; in the other order the old point would stay
    // until the next refresh.
    if (PveRedPointClear) PveRedPointClear();
    UpdateQuestRedPoint();
}

void HudView::PvpBtnClick() {
    // The grey arena button still receives clicks, so the lock is enforced here and the player is
    // told why nothing opens.
    if (!ModelView().ArenaOpen) {
        ShowTip(I18N::GetString("ui_pvp_locked_info"));
        return;
    }
    Open("ArenaListView");
}

void HudView::RankButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::ShowRankingView();
}

void HudView::TaskButtonClick() { Open("MissionTabView", MissionItemType::ActivityTask); }

void HudView::InboxButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The std::any holds the shared_ptr itself, so the receiver has to ask for a shared_ptr to
    // InboxView::ViewParam and not for the bare parameter.
    Open("InboxView", std::make_shared<InboxView::ViewParam>(InboxTab, InboxModelView::BattleLogTypeEnum::All,
                                                             std::nullopt, nullptr, false));
}

void HudView::HistoryButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    Open("HistoryView");
}

void HudView::InviteButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    Open("InvitesPopupView");
}

void HudView::PlayerInfoButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    auto param = std::make_shared<PlayerInfoViewParam>();
    param->OpenPageType = PlayerInfoModelView::TabType::PlayerInformationDisplay;
    Open("PlayerInfoView", param);
}

void HudView::Register() {
    // Held by reference so that the update phase and the fields added below land in the registered
    // type and not in a copy.
    auto& type = RegisterScreenType<HudView>("HudView");
    // The maintenance countdown runs every frame.
    type.phases |= engine::PhaseUpdate;
    // The strings are the keys under which the engine knows the fields. They repeat the member
    // names letter for letter, the spelling MainteinanceCountDownBtn included, so a renamed member
    // and its key should not drift apart.
    engine::AddField(type, "HeroButton", &HudView::HeroButton);
    engine::AddField(type, "BagButton", &HudView::BagButton);
    engine::AddField(type, "StoreButton", &HudView::StoreButton);
    engine::AddField(type, "QuestsButton", &HudView::QuestsButton);
    engine::AddField(type, "RankButton", &HudView::RankButton);
    engine::AddField(type, "InviteButton", &HudView::InviteButton);
    engine::AddField(type, "InboxButton", &HudView::InboxButton);
    engine::AddField(type, "HistoryButton", &HudView::HistoryButton);
    engine::AddField(type, "PlayerInfoButton", &HudView::PlayerInfoButton);
    engine::AddField(type, "TaskButton", &HudView::TaskButton);
    engine::AddField(type, "UpdateNoticeButton", &HudView::UpdateNoticeButton);
    engine::AddField(type, "MainteinanceCountDownBtn", &HudView::MainteinanceCountDownBtn);
    engine::AddField(type, "AdsTowerButton", &HudView::AdsTowerButton);
    engine::AddField(type, "AdsPveButton", &HudView::AdsPveButton);
    engine::AddField(type, "PvpBtn", &HudView::PvpBtn);
    engine::AddField(type, "QuestRedPointButton", &HudView::QuestRedPointButton);
    engine::AddField(type, "BagRedPointButton", &HudView::BagRedPointButton);
    engine::AddField(type, "HeroRedPointButton", &HudView::HeroRedPointButton);
    engine::AddField(type, "RenameRedPoint", &HudView::RenameRedPoint);
    engine::AddField(type, "InboxRedPointButton", &HudView::InboxRedPointButton);
    engine::AddField(type, "StoreRedPointButton", &HudView::StoreRedPointButton);
    engine::AddField(type, "RankRedButton", &HudView::RankRedButton);
    engine::AddField(type, "TaskRedButton", &HudView::TaskRedButton);
    engine::AddField(type, "InviteRedButton", &HudView::InviteRedButton);
    engine::AddField(type, "CityButtonText", &HudView::CityButtonText);
    engine::AddField(type, "MapButtonText", &HudView::MapButtonText);
    engine::AddField(type, "MainteinanceCountDownText", &HudView::MainteinanceCountDownText);
    engine::AddField(type, "MultiDifficultyPanel", &HudView::MultiDifficultyPanel);
    engine::AddField(type, "GemDealContent", &HudView::GemDealContent);
    engine::AddField(type, "HudDropList", &HudView::HudDropList);
    engine::AddField(type, "LoginRewardHudView", &HudView::LoginRewardHudView);
    engine::AddField(type, "SummonHudView", &HudView::SummonHudView);
    engine::AddField(type, "AllianceHudView", &HudView::AllianceHudView);
    engine::AddField(type, "ChatHudView", &HudView::ChatHudView);
    engine::AddField(type, "TitanSpriteComponent", &HudView::TitanSpriteComponent);
    engine::AddField(type, "ArenaEnergy", &HudView::ArenaEnergy);
    engine::AddField(type, "MallHideRoot", &HudView::MallHideRoot);
    engine::AddField(type, "MallBehindLayoutGroup", &HudView::MallBehindLayoutGroup);
    // Registered as fields, so the defaults of 90 and -15 hold only where no other value is
    // supplied.
    engine::AddField(type, "MallShowLayoutTopPixel", &HudView::MallShowLayoutTopPixel);
    engine::AddField(type, "MallHideLayoutTopPixel", &HudView::MallHideLayoutTopPixel);
    engine::AddField(type, "QuestHideRoot", &HudView::QuestHideRoot);
    RegisterModeFields(type);
}

// Drops the listeners of the HUD's own static events and the shared chest template. The entry
// slots and the PVE functions are not cleared in this body; they are filled by registration, not
// by a running view.
void HudView::ResetStaticFields() {
    HudModeChangeEvent.Clear();
    TitanFocusEvent.Clear();
    CloseMapGlow.Clear();
    OnlineTreasureEntryResourceUnit.reset();
    ResetModeStaticFields();
}

// Adds the HUD's reset ahead of those of the event sources it listens to, then registers the
// widget types, and last fills the function slots through which other layers reach the HUD.
void RegisterHudTypes() {
    HudView::Register();
    StaticResetRegistry::Add("HudView", &HudView::ResetStaticFields);
    // The event sources the HUD listens to, cut ahead of their screens.
    StaticResetRegistry::Add("LoginRewardView", &LoginRewardView::ResetStaticFields);
    StaticResetRegistry::Add("SignView", &SignView::ResetStaticFields);
    StaticResetRegistry::Add("EventView", &EventView::ResetStaticFields);
    StaticResetRegistry::Add("InviteRedPointManager", &InviteRedPointManager::ResetStaticFields);
    EnergyView::RegisterType();
    PlayerResourceView::RegisterType();
    HudDropList::RegisterType();
    MapStarProgressPanel::RegisterType();
    StarProgressFloatView::RegisterType();
    SeasonDifficultySelectedPanel::RegisterType();
    SeasonOneClearPopup::RegisterType();
    RegisterHudInfoTypes();
    LoginRewardHudView::RegisterType();
    SummonHudView::RegisterType();
    PackageHudView::RegisterType();
    AllianceHudView::RegisterType();
    GuideMissionHudView::RegisterType();
    // The deep links' targets: the alliance button and the open HUD's quest and history entries.
    JumpTargets::AllianceButtonClick = &AllianceHudView::AllianceButtonClick;
    // The link passes whatever node it has; a null node or one without a HudView makes the jump do
    // nothing. The HUD is looked up at each call, so no pointer to an old view is kept.
    JumpTargets::CityQuestButtonClick = [](engine::Node* hud) {
        if (HudView* view = hud ? hud->GetComponent<HudView>() : nullptr) view->CityQuestButtonClick();
    };
    JumpTargets::HistoryButtonClick = [](engine::Node* hud) {
        if (HudView* view = hud ? hud->GetComponent<HudView>() : nullptr) view->HistoryButtonClick();
    };
    RegisterHudModeHooks();
}
