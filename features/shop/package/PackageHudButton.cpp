/*
 * Shows one package's icon, countdown and free mark, and hides the entry once nothing is left to
 * offer. SetData picks the package and RefreshView redraws it from the current player data; a
 * purchase or the end of a tab's countdown runs RefreshView again. The event subscriptions last
 * only while the component is enabled, the click listener for its whole life.
 */
#include "features/shop/package/PackageHudButton.h"

#include <algorithm>

#include "features/shop/package/OneTimePackagePopInfo.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

void PackageHudButton::SetData(const std::string& id) {
    packageId = id;
    const std::shared_ptr<GdsOneTimePackage>* row = GdsManager::IdOneTimePackageDictionary.get(id);
    // A raw pointer into the design table, so the row must stay loaded while this entry uses it.
    gdsOneTimePackage = row ? row->get() : nullptr;
    RefreshView();
}

void PackageHudButton::RefreshView() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = UserDataUpdateManager::Time;
    // Without player data the time is 0 and the check below returns, which is why user is used
    // unchecked further down.
    const int64_t seconds = user ? user->GetOneTimePackageRemainTime(now, packageId) : 0;
    if (seconds < 1 || !gdsOneTimePackage) {
        OneTimePackageExpire();
        return;
    }
    // The countdown can end after this entry is gone, so its callbacks hold a Ref and test it
    // instead of capturing this.
    const engine::Ref<PackageHudButton> self(this);
    const auto expire = [self] {
        if (PackageHudButton* button = self.Get()) button->OneTimePackageExpire();
    };
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        if (gdsOneTimePackage->PackageType == PackageType::TabPackage) {
            const int32_t index = user->GetTabOtpIndex(now, packageId);
            // An index of -1 means no current tab, and a negative rest counts as 0; both fall back
            // to the package's own time.
            const int32_t tabRemain = index == -1 ? 0 : std::max(0, user->GetTabOtpRemainTime(now, packageId, index));
            if (tabRemain < 1)
                countdown->SetTime(seconds, true, expire, false);
            else
                countdown->SetTime(
                    tabRemain, true,
                    [self] {
                        if (PackageHudButton* button = self.Get()) button->RefreshView();
                    },
                    false);
        } else {
            countdown->SetTime(seconds, true, expire, false);
        }
    }
    Utility::SetNodeShow(FreePanel, user->GetOneTimePackageCanFree(now, packageId));
    if (engine::Image* image = Image.Get()) {
        const std::shared_ptr<GdsOneTimePackageUi>* ui =
            GdsManager::IdOneTimePackageUiDictionary.get(gdsOneTimePackage->UiSetting);
        // Without a UI row or an icon path the image keeps the sprite it has.
        if (ui && *ui && !(*ui)->IconPath.empty())
            GetSpriteUtil::GetSpriteAsync((*ui)->IconPath,
                                          [icon = Image](const engine::AssetRef& sprite, engine::Object*) {
                                              Utility::SetImageSprite(icon, sprite);
                                          },
                                          image);
    }
}

void PackageHudButton::ButtonClick() {
    // Set before DoPop, so the mark is already there when the pop-up opens.
    OneTimePackagePopupItem::IsFormClick = true;
    std::make_shared<OneTimePackagePopInfo>(packageId, false)->DoPop(nullptr);
}

// Only hides: nothing in this class shows the node again.
void PackageHudButton::OneTimePackageExpire() { GetNode()->SetActive(false); }

void PackageHudButton::OneTimePackageSellOut(const std::string& id) {
    // The event is raised for whichever package sold out, so other ids are ignored.
    if (id == packageId) GetNode()->SetActive(false);
}

void PackageHudButton::OnEnable() {
    // Bound once, for the entry's life.
    if (!_buttonToken) _buttonToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    // The handlers capture this, so OnDisable has to remove them.
    if (!_boughtToken) _boughtToken = ViewRespondListener::OtpBuySuccessEvent.Add([this] { RefreshView(); });
    if (!_soldOutToken)
        _soldOutToken =
            ViewRespondListener::PackageSellOutEvent.Add([this](const std::string& id) { OneTimePackageSellOut(id); });
}

void PackageHudButton::OnDisable() {
    if (_boughtToken) ViewRespondListener::OtpBuySuccessEvent.Remove(_boughtToken);
    if (_soldOutToken) ViewRespondListener::PackageSellOutEvent.Remove(_soldOutToken);
    // Zero tokens let the next OnEnable subscribe again.
    _boughtToken = _soldOutToken = 0;
}

void PackageHudButton::RegisterType() {
    using V = PackageHudButton;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call leaves the first registration in place.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(Button);
    PL_FIELD(Image);
    PL_FIELD(ShowTimeText);
    PL_FIELD(FreePanel);
#undef PL_FIELD
}
