/*
 * Shows a hero constraint as a row of icons. UiConstraintItem turns the constraint into a list of
 * qualities, elements or realms and gives each entry an icon, whose matching SetData overload
 * requests the sprite. Sprites arrive through callbacks, so each request goes through ShowLatest,
 * which lets only an icon's newest request set its image.
 */
#include "ui/widgets/UiConstraintItem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <variant>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemLanguage.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"

std::function<void(const engine::AssetRef&)> UiConstraintIcon::ShowLatest() {
    // A pooled icon is reused across rows: only the sprite of its latest request is shown.
    const uint64_t request = ++_request;
    // The Ref lets the callback notice that the icon is gone. If request 7 is still loading when
    // request 8 starts, the sprite of 7 no longer matches _request and is ignored, whichever
    // arrives first.
    return [self = engine::Ref<UiConstraintIcon>(this), request](const engine::AssetRef& sprite) {
        const UiConstraintIcon* icon = self.Get();
        if (icon && icon->_request == request) PlinthUtils::Utility::SetImageSprite(icon->Icon, sprite);
    };
}

void UiConstraintIcon::SetData(RealmEnum realm) {
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(realm, ShowLatest(), Icon.Get());
}

void UiConstraintIcon::SetData(ElementEnum element) {
    // The lambda only adapts the signature: this loader also passes an object, which ShowLatest's
    // callback does not take. ShowLatest runs here, when the request is made, so the numbers
    // follow the order of the requests.
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
        element, [show = ShowLatest()](const engine::AssetRef& sprite, engine::Object*) { show(sprite); }, Icon.Get());
}

void UiConstraintIcon::SetData(int32_t quality) {
    GetSpriteUtil::GetSpriteAsync(
        GetHeroQualityIconPath(quality),
        [show = ShowLatest()](const engine::AssetRef& sprite, engine::Object*) { show(sprite); }, Icon.Get());
}

// Builds the address from the quality's name and the language number, which appears twice, in the
// folder and at the end of the file name. Qualities 1 and 2 share an icon, and anything outside 1
// to 5 gives an empty address.
std::string UiConstraintIcon::GetHeroQualityIconPath(int32_t quality) {
    // The two Chinese scripts share one art set; every other language uses the English one.
    const std::string l = std::to_string(static_cast<int32_t>(I18NLoadingItem::IsChineseLanguage()
                                                                  ? engine::SystemLanguage::ChineseSimplified
                                                                  : engine::SystemLanguage::English));
    const char* name = nullptr;
    switch (quality) {
        case 1:
        case 2:
            name = "Fan";
            break;
        case 3:
            name = "Liang";
            break;
        case 4:
            name = "Ming";
            break;
        case 5:
            name = "Shen";
            break;
        default:
            return {};
    }
    return "ImageCharacter/HeroDetail" + l + "/HeroAttrStarQuality" + name + l;
}

void UiConstraintItem::SetData(const std::shared_ptr<ConstraintItem>& constraintItem) {
    _constraintItem = constraintItem;
    if (!constraintItem) return;
    ViewHelper::DespawnAll(&_constraintIconList);

    using IconData = std::variant<int32_t, ElementEnum, RealmEnum>;
    // The type held by each entry later selects the SetData overload, so a quality must go in as
    // int32_t.
    std::vector<IconData> data;
    if (constraintItem->Type == ConstraintType::HeroStar) {
        const ConstraintValue value = constraintItem->GetValue();
        const int32_t highest = std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : 0;
        // Above the highest quality with an icon the address is empty; a bad table's huge limit stops there.
        const int64_t shown = std::min<int64_t>(highest, UiConstraintIcon::HighestIconQuality);
        if (highest > UiConstraintIcon::HighestIconQuality)
            engine::Log::Warning("UiConstraintItem: star limit " + std::to_string(highest) +
                                 " above the highest quality with an icon, " +
                                 std::to_string(UiConstraintIcon::HighestIconQuality));
        // Starts at 2, so a limit of 4 gives three icons, for 2, 3 and 4, and a limit of 1 gives
        // none.
        for (int64_t quality = 2; quality <= shown; ++quality) data.emplace_back(static_cast<int32_t>(quality));
    } else if (constraintItem->Type == ConstraintType::HeroElement) {
        // Type alone does not prove the class; an item of another class yields no entries.
        if (const auto* elements = dynamic_cast<const HeroElementConstraintItem*>(constraintItem.get()))
            for (ElementEnum element : elements->_elements) data.emplace_back(element);
    } else if (constraintItem->Type == ConstraintType::HeroRealm) {
        if (const auto* realms = dynamic_cast<const HeroRealmConstraintItem*>(constraintItem.get()))
            for (RealmEnum realm : realms->Realms) data.emplace_back(realm);
    }

    UiConstraintIcon* prototype = IconTemplate.Get();
    // By now the previous constraint's icons have been despawned, so without a template the row
    // stays empty.
    if (!prototype) return;
    PlinthUtils::Utility::RefreshItemList<UiConstraintIcon, IconData>(
        _constraintIconList, &data, prototype,
        [](UiConstraintIcon* icon, const IconData& shown) {
            std::visit([icon](auto value) { icon->SetData(value); }, shown);
        },
        ConstraintIconContent.Get(), [prototype] { return ViewHelper::InstantiateTemplate(*prototype); });
}
