/*
 * Turns a treasure's stored record and design row into what the HUD entry and its tip show, and
 * starts the claim. Each view passes its id to a model view, which works out the state that
 * Refresh then paints. The entry also compares the server clock with the stored time on its
 * updates and asks for a new computation once that time is reached; a successful claim asks for
 * one too. A tap either sends the claim or hands the id and reward index to the tip. Entry and tip
 * share one timing rule, so they agree on when a reward falls due.
 */
#include "features/onlinetreasure/OnlineTreasureViews.h"

#include <algorithm>

#include "features/hud/HudInfoViews.h"
#include "features/onlinetreasure/OnlineTreasureCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

namespace {

int64_t ServerNow() { return Foundation::Utility::GetServerTimeStamp(); }

const OnlineTreasureData* Record(const UserData* user, const std::string& id) {
    return user && user->OnlineTreasuresDic ? user->OnlineTreasuresDic->get(id) : nullptr;
}

// Claims are keyed by the reward's index in decimal, so reward 0 is under "0". A missing
// dictionary, a missing key and a stored false all count as unclaimed.
bool Claimed(const OnlineTreasureData& treasure, size_t index) {
    const bool* claimed = treasure.RewardDictionary ? treasure.RewardDictionary->get(std::to_string(index)) : nullptr;
    return claimed && *claimed;
}

}  // namespace

// ---- the entry's state ----

int64_t OnlineTreasureModelView::ReferenceTime(int64_t lastLogin, int64_t created, int64_t claimed) {
    return std::max({lastLogin, created, claimed});
}

void OnlineTreasureModelView::SetData(const std::string& id) {
    // A repeated id stops here, so a new computation for the same id has to be forced, as OnUpdate
    // does.
    if (_id == id) return;
    _id = id;
    InvokeDataChangeEvent();
}

void OnlineTreasureModelView::UpdateInternalData() { Compute(ServerNow()); }

void OnlineTreasureModelView::Compute(int64_t now) {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const OnlineTreasureData* treasure = Record(user, _id);
    const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, _id);
    // Record returns null without a player, so this check also guards the reads of user below.
    // Without a design row, too, the previous state stays as it was.
    if (!treasure || !design) return;
    const int64_t since = ReferenceTime(user->LastLoginTime, treasure->CreatTime, treasure->ClaimTime);
    // Duration is the time already counted before since. With Duration 130 and both since and now
    // at 1000, 130 s are online, and the reward at 180 falls due at 1000 + 180 - 130 = 1050.
    const int64_t online = treasure->Duration + now - since;
    HaveCollect = false;
    AllCanCollect = true;
    Index = -1;
    NextCollectTime = 0;
    const size_t count = UserData::OnlineTreasureRewardCount(*design);
    for (size_t i = 0; i < count; ++i) {
        if (Claimed(*treasure, i)) continue;
        const int64_t due = since + design->OnlineList[i] - treasure->Duration;
        // The walk ends at the first unclaimed reward still ahead. Its time is kept only when no
        // ready reward has set one, so a non-accumulating treasure keeps the ready reward's own
        // time.
        if (online < design->OnlineList[i]) {
            if (NextCollectTime == 0) {
                NextCollectTime = due;
                AllCanCollect = false;
            }
            break;
        }
        // Only the first ready reward becomes Index. An accumulating treasure walks on for the
        // next time to watch and, finding none, leaves AllCanCollect true.
        if (Index == -1) {
            HaveCollect = true;
            Index = static_cast<int32_t>(i);
            if (!design->IsAccumulated) {
                NextCollectTime = due;
                AllCanCollect = i + 1 == count;
            }
        }
    }
    // With nothing ready, Index is the number of stored claim entries: one gives 1, and two of two
    // gives 2, which is past the list, so readers must check its range.
    if (Index == -1) Index = treasure->RewardDictionary ? static_cast<int32_t>(treasure->RewardDictionary->size()) : 0;
}

// ---- the entry ----

void OnlineTreasureView::SetData(const std::string& id) {
    Utility::SetActive(Waiting, false);
    _id = id;
    ModelView().SetData(id);
}

void OnlineTreasureView::ButtonClick() {
    const OnlineTreasureModelView& model = ModelView();
    if (model.HaveCollect) {
        Utility::SetActive(Waiting, true);
        std::make_shared<ClaimOnlineRewardCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance, _id,
                                                   model.Index)
            ->Execute();
        return;
    }
    const std::string id = _id;
    const int32_t index = model.Index;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::OnlineTreasure, [anchor = Anchor, id, index](FloatView* tip) {
        if (!tip) return;
        tip->NotSetData(anchor.Get(), FloatViewAlignmentType::BottomMiddle, 0, 0);
        if (auto* view = tip->GetNode()->GetComponent<OnlineTreasureFloatView>()) view->SetData(id, index);
    });
}

void OnlineTreasureView::GuideButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(OnlineTreasureGuideView::Name);
}

void OnlineTreasureView::Refresh() {
    _refreshPending = false;
    const OnlineTreasureModelView& model = ModelView();
    const int64_t now = ServerNow();
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const int32_t ready = user ? user->GetOnlineTreasureRedNum(_id, now) : 0;
    Utility::SetActive(CanCollect, ready > 0);
    if (::ShowTimeText* countDown = CountDown.Get()) {
        // The countdown needs at least two seconds left: with NextCollectTime 1060 it shows 2 at
        // 1058 and is hidden at 1059.
        const bool counting = ready < 1 && now + 1 < model.NextCollectTime;
        countDown->GetNode()->SetActive(counting);
        if (counting) countDown->SetTime(model.NextCollectTime - now, true, nullptr, false);
    }
    // Index equals the reward count once everything is claimed; the range check then leaves the
    // icon as it was.
    if (const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, _id);
        design && model.Index >= 0 && static_cast<size_t>(model.Index) < UserData::OnlineTreasureRewardCount(*design))
        if (const std::shared_ptr<Yield>& reward = design->RewardList[static_cast<size_t>(model.Index)];
            reward && !reward->Items.empty() && reward->Items.front())
            UiYieldItem::SetSpriteByYieldItem(*reward->Items.front(), ItemIcon.Get(), HeroIcon.Get());
    if (::RedPointButton* red = RedPoint.Get()) red->Refresh(ready, false);
}

void OnlineTreasureView::OnUpdate() {
    const OnlineTreasureModelView& model = ModelView();
    // There is nothing to watch without an id or when no later reward is left, and one request is
    // enough until Refresh clears the flag.
    if (_id.empty() || model.AllCanCollect || _refreshPending) return;
    if (ServerNow() < model.NextCollectTime) return;
    _refreshPending = true;
    ModelView().ForceInvokeDataChangeEvent();
}

void OnlineTreasureView::OnEnable() {
    ViewBase::OnEnable();
    // Drops earlier listeners first, so enabling twice cannot make one tap claim twice.
    Unbind();
    Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    _guide = Utility::AddButtonClickListener(GuideButton, [] { GuideButtonClick(); });
    // The listener is given no id, so the entry rereads its own record whichever claim succeeded.
    _claimed = ViewRespondListener::ClaimOnlineRewardSuccess.Add([this] {
        Utility::SetActive(Waiting, false);
        ModelView().ForceInvokeDataChangeEvent();
    });
}

void OnlineTreasureView::OnDisable() {
    Unbind();
    ViewBase::OnDisable();
}

void OnlineTreasureView::Unbind() {
    // Button loses all its run-time listeners, GuideButton only the one held by token.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    Utility::RemoveButtonClickListener(GuideButton, _guide);
    _guide = 0;
    ViewRespondListener::ClaimOnlineRewardSuccess.Remove(_claimed);
    _claimed = 0;
}

void OnlineTreasureView::RegisterType() {
    using engine::AddField;
    using T = OnlineTreasureView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseUpdate | engine::PhaseEndOfFrame);
    AddField(type, "Button", &T::Button);
    AddField(type, "RedPoint", &T::RedPoint);
    AddField(type, "CanCollect", &T::CanCollect);
    AddField(type, "Waiting", &T::Waiting);
    AddField(type, "CountDown", &T::CountDown);
    AddField(type, "Anchor", &T::Anchor);
    AddField(type, "ItemIcon", &T::ItemIcon);
    AddField(type, "HeroIcon", &T::HeroIcon);
    AddField(type, "GuideButton", &T::GuideButton);
}

// ---- the tip ----

void OnlineTreasureFloatModelView::SetData(const std::string& id, int32_t index) {
    OnlineTreasureId = id;
    Index = index;
    // Fires even for the same id and index, so opening the same tip again refreshes it and shows a
    // panel that its countdown had hidden.
    DataChangeEvent.Invoke();
}

void OnlineTreasureFloatModelView::UpdateInternalData() {
    // Reset first, so an unknown treasure gives no reward and zeros rather than the previous tip's
    // values.
    HaveCollectTimes = 0;
    NextCollectTime = 0;
    YieldResult = nullptr;
    const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, OnlineTreasureId);
    const size_t count = design ? UserData::OnlineTreasureRewardCount(*design) : 0;
    const bool inList = Index >= 0 && static_cast<size_t>(Index) < count;
    if (inList) YieldResult = design->RewardList[static_cast<size_t>(Index)];
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (const OnlineTreasureData* treasure = Record(user, OnlineTreasureId); treasure && design) {
        const int64_t since =
            OnlineTreasureModelView::ReferenceTime(user->LastLoginTime, treasure->CreatTime, treasure->ClaimTime);
        if (inList) NextCollectTime = since + design->OnlineList[static_cast<size_t>(Index)] - treasure->Duration;
        // Stops at the first gap: with rewards 0 and 2 of three claimed it counts 1, leaving 2,
        // and the tip reads 1/2, where the second number is what is left and not the total.
        while (static_cast<size_t>(HaveCollectTimes) < count &&
               Claimed(*treasure, static_cast<size_t>(HaveCollectTimes)))
            ++HaveCollectTimes;
    }
    LeftCollectTimes = static_cast<int32_t>(count) - HaveCollectTimes;
}

void OnlineTreasureFloatView::Refresh() {
    const OnlineTreasureFloatModelView& model = ModelView();
    Utility::SetTextContent(BoxName, I18N::GetString("ui_online_treasure"));
    Utility::SetTextContent(CollectedText, I18N::GetString("ui_collected_colon") +
                                               std::to_string(model.HaveCollectTimes) + "/" +
                                               std::to_string(model.LeftCollectTimes));
    if (::ShowTimeText* countDown = CountDown.Get())
        countDown->SetTime(
            model.NextCollectTime - ServerNow(), true,
            [self = engine::Ref<OnlineTreasureFloatView>(this)] {
                // The reference is resolved when the countdown ends, since the tip may be gone by
                // then.
                if (OnlineTreasureFloatView* tip = self.Get()) tip->GetNode()->SetActive(false);
            },
            false);
    if (::UiYield* list = RewardList.Get()) list->Init(model.YieldResult, false, nullptr, true);
    GetNode()->SetActive(true);
}

void OnlineTreasureFloatView::RegisterType() {
    using engine::AddField;
    using T = OnlineTreasureFloatView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "RewardList", &T::RewardList);
    AddField(type, "BoxName", &T::BoxName);
    AddField(type, "CountDown", &T::CountDown);
    AddField(type, "CollectedText", &T::CollectedText);
}
