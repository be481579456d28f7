/*
 * Keeps one lucky bag's HUD button up to date. SetData caches the player's entry for the bag, and
 * RefreshView draws the countdown, free mark and icon from that entry and the design table. Once
 * the bag's view time is over, or the countdown runs out, the button hides itself and raises
 * FuDaiExpireEvent; the countdown's end also requests the bag's new state. Click and reply
 * handlers live only between OnEnable and OnDisable.
 */
#include "features/luckybag/FuDaiHudButton.h"

#include "features/luckybag/GetFuDaiInfoCommand.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;
using V = ViewRespondListener;

void FuDaiHudButton::SetData(const std::string& bagId) {
    _bagId = bagId;
    TakeLuckyData();
    RefreshView();
}

void FuDaiHudButton::TakeLuckyData() {
    // Cleared first, so a bag missing from the table leaves null here and not the entry of the bag
    // shown before.
    _luckyData = nullptr;
    if (const auto& all = CommonData::LuckyDataDicUserData)
        if (const std::shared_ptr<::LuckyData>* data = all->LuckyDataDic.get(_bagId)) _luckyData = *data;
}

void FuDaiHudButton::RefreshView() {
    _refreshPending = false;
    const GdsLuckyBag* design = OptionalRecord(GdsManager::IdLuckyBagDictionary, _bagId);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The end itself counts as over: with ViewTimeEnd 1000, now 999 still draws and now 1000
    // expires.
    if (design && now >= design->ChallengeTimeSchedule.ViewTimeEnd) {
        Expire();
        return;
    }
    // With NextRefreshTime 500 and now 440 the countdown gets 60; a refresh time already reached
    // starts none.
    if (::ShowTimeText* countDown = CountDown.Get(); countDown && _luckyData && _luckyData->NextRefreshTime - now > 0)
        countDown->SetTime(
            _luckyData->NextRefreshTime - now, true,
            [self = engine::Ref<FuDaiHudButton>(this)] {
                if (FuDaiHudButton* button = self.Get()) button->DayChange();
            },
            false);
    RefreshFreeMark();
    if (Icon && design && !design->TabIcon.empty())
        GetSpriteUtil::GetSpriteAsync(
            design->TabIcon,
            [icon = Icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
            this);
}

void FuDaiHudButton::RefreshFreeMark() {
    // The dictionary is keyed by the day as text. With CurrentIndex "2", an entry "2": false shows
    // the mark, while true or no entry hides it.
    if (!FreeMark || !_luckyData) return;
    const bool* opened = _luckyData->signDataDictionary.get(_luckyData->CurrentIndex);
    Utility::SetActive(FreeMark, opened && !*opened);
}

void FuDaiHudButton::Expire() {
    // Copied because a handler of the event may free this button, and the id is passed by
    // reference.
    const std::string id = _bagId;
    GetNode()->SetActive(false);
    FuDaiExpireEvent.Invoke(id);
}

// The pending flag lets one request through until RefreshView clears it; a second call before that
// only expires the button again. After Expire only locals are used.
void FuDaiHudButton::DayChange() {
    const std::string id = _bagId;
    // Decided before the expiry, which may take the button away.
    const bool send = !_refreshPending;
    _refreshPending = true;
    Expire();
    if (!send) return;
    std::make_shared<GetFuDaiInfoCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::UserDataInstance, id, false)
        ->Execute();
}

void FuDaiHudButton::ButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("FuDaiMainView", std::any(_bagId));
}

void FuDaiHudButton::OnEnable() {
    // Enabling twice must not stack a second click handler.
    Unbind();
    Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    _info = V::GetFuDaiInfoSuccessEvent.Subscribe([this] { RefreshView(); });
    // An opening's reply replaced the bag's entry in the table: the mark reads the new one.
    _reward = V::GetFuDaiRewardSuccessEvent.Subscribe([this] {
        TakeLuckyData();
        RefreshFreeMark();
    });
}

void FuDaiHudButton::OnDisable() { Unbind(); }

void FuDaiHudButton::Unbind() {
    // This drops every listener on the button, including any added elsewhere.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    _info.Reset();
    _reward.Reset();
}

void FuDaiHudButton::RegisterType() {
    using engine::AddField;
    using T = FuDaiHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("FuDaiHudButton")) return;
    auto& type = registry.Register<T>("FuDaiHudButton", engine::PhaseNone);
    AddField(type, "Button", &T::Button);
    AddField(type, "CountDown", &T::CountDown);
    AddField(type, "FreeMark", &T::FreeMark);
    AddField(type, "Icon", &T::Icon);
}
