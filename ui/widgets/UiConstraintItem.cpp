#include "ui/widgets/UiConstraintItem.h"

#include <functional>
#include <variant>

#include "foundation/PlinthUtils.h"
#include "foundation/ui/GetSpriteUtil.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"

namespace {

void ShowOn(const engine::Ref<engine::Image>& icon, const engine::AssetRef& sprite) {
    PlinthUtils::Utility::SetImageSprite(icon, sprite);
}

}  // namespace

void UiConstraintIcon::SetData(RealmEnum realm) {
    engine::Ref<engine::Image> icon = Icon;
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        realm, [icon](const engine::AssetRef& sprite) { ShowOn(icon, sprite); }, icon.Get());
}

void UiConstraintIcon::SetData(ElementEnum element) {
    engine::Ref<engine::Image> icon = Icon;
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
        element, [icon](const engine::AssetRef& sprite, engine::Object*) { ShowOn(icon, sprite); }, icon.Get());
}

void UiConstraintIcon::SetData(int32_t quality) {
    engine::Ref<engine::Image> icon = Icon;
    GetSpriteUtil::GetSpriteAsync(
        GetHeroQualityIconPath(quality),
        [icon](const engine::AssetRef& sprite, engine::Object*) { ShowOn(icon, sprite); }, icon.Get());
}

std::string UiConstraintIcon::GetHeroQualityIconPath(int32_t quality) {
    // The two Chinese scripts share one art set; every other language uses the English one.
    const int32_t language = I18NLoadingItem::SystemLanguage();
    const std::string l = (language == 40 || language == 41) ? "40" : "10";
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
    std::vector<IconData> data;
    if (constraintItem->Type == ConstraintType::HeroStar) {
        const ConstraintValue value = constraintItem->GetValue();
        const int32_t highest = std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : 0;
        for (int32_t quality = 2; quality <= highest; ++quality) data.emplace_back(quality);
    } else if (constraintItem->Type == ConstraintType::HeroElement) {
        if (const auto* elements = dynamic_cast<const HeroElementConstraintItem*>(constraintItem.get()))
            for (ElementEnum element : elements->_elements) data.emplace_back(element);
    } else if (constraintItem->Type == ConstraintType::HeroRealm) {
        if (const auto* realms = dynamic_cast<const HeroRealmConstraintItem*>(constraintItem.get()))
            for (RealmEnum realm : realms->Realms) data.emplace_back(realm);
    }

    UiConstraintIcon* prototype = IconTemplate.Get();
    if (!prototype) return;
    PlinthUtils::Utility::RefreshItemList<UiConstraintIcon, IconData>(
        _constraintIconList, &data, prototype,
        [](UiConstraintIcon* icon, const IconData& shown) {
            std::visit([icon](auto value) { icon->SetData(value); }, shown);
        },
        ConstraintIconContent.Get(), [prototype] { return ViewHelper::InstantiateTemplate(*prototype); });
}
