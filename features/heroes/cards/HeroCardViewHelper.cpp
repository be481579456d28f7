/*
 * Fills the language-dependent labels and the quality frame of a hero card from the hero's design
 * and its switch id. SetI18NImgs drives the work: two static functions choose name parts and a
 * frame index, and LoadLabel turns each part into an address and loads it asynchronously. A part
 * without a value hides its root instead of loading anything. Nothing is kept between calls, so a
 * recycled card is relabelled by calling SetI18NImgs again.
 */
#include "features/heroes/cards/HeroCardViewHelper.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsHero.h"
#include "ui/cards/HeroResourceConfig.h"

using PlinthUtils::Utility;

namespace {

// Loads the label at prefix + rest for the image, owned by the image. Without a configured prefix nothing is
// loaded (the configuration reports its absence itself).
void LoadLabel(const engine::Ref<engine::Image>& image, const std::string& prefix, const std::string& rest) {
    engine::Image* target = image.Get();
    if (!target || prefix.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        prefix + rest,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            // The image is looked up again on arrival because it may have been destroyed while the
            // sprite was loading.
            if (engine::Image* arrived = image.Get()) arrived->sprite = sprite;
        },
        target);
}

}  // namespace

std::optional<std::string> HeroCardViewHelper::RealmLabel(RealmEnum realm) {
    switch (realm) {
        case RealmEnum::RealmNone:
            return std::nullopt;
        case RealmEnum::Wei:
            return "Wei";
        case RealmEnum::Shu:
            return "Shu";
        case RealmEnum::Wu:
            return "Wu";
        default:
            return "Qun";
    }
}

// The checks run from strongest to weakest: hero type, SP flag, switch id, then star count. A
// switched hero with 5 stars therefore gets "SSRSP" with frame 3, not "SSR", and an SP hero with 4
// stars gets "SP" with frame 4. An unmatched type or star count yields no labels and index -1.
HeroCardViewHelper::QualityLabels HeroCardViewHelper::GetQualityLabels(const GdsHero& gdsHero,
                                                                       const std::string& isSwitch) {
    auto both = [](const char* label, int32_t index) { return QualityLabels{label, label, index}; };
    auto top = [](const char* label, int32_t index) { return QualityLabels{label, std::nullopt, index}; };
    if (gdsHero.HeroType == "1") return top("DogExpr", 5);
    if (gdsHero.HeroType == "2") return top("DogSkill", 5);
    if (gdsHero.HeroType != "0") return {};
    if (gdsHero.IsSpHero) return both("SP", 4);
    if (!isSwitch.empty()) return both("SSRSP", 3);
    switch (gdsHero.Star) {
        case 1:
        case 2:
            return top("Normal", 0);
        case 3:
            return top("Good", 1);
        case 4:
            return both("Famous", 2);
        case 5:
            return both("SSR", 3);
        case 6:
            return both("SSRSP", 3);
        case 7:
            return both("SP", 4);
        case 8:
            return top("DogExpr", 5);
        case 9:
            return top("DogSkill", 5);
        default:
            return {};
    }
}

void HeroCardViewHelper::SetI18NImgs(const GdsHero* gdsHero, const std::string& isSwitch) {
    if (!gdsHero) return;
    const std::string suffix = HeroResourceConfig::LanguageSuffix();
    LoadLabel(NewImg, HeroResourceConfig::HeroCardNewImgPath(), suffix);

    const std::optional<std::string> realm = RealmLabel(gdsHero->RealmEnum);
    Utility::SetActive(RealmRoot, realm.has_value());
    if (realm) LoadLabel(RealmImg, HeroResourceConfig::HeroCardRealmImgPath(), *realm + suffix);

    const QualityLabels labels = GetQualityLabels(*gdsHero, isSwitch);
    Utility::ShowOneNode(&MaskQuality, labels.Index);
    const std::string quality = HeroResourceConfig::HeroCardQualityImgPath();
    Utility::SetActive(QualityTopRoot, labels.Top.has_value());
    // For a 5-star ordinary hero the address is the prefix, then "TopSSR", then the language
    // suffix.
    if (labels.Top) LoadLabel(QualityTopImg, quality, "Top" + *labels.Top + suffix);
    Utility::SetActive(QualityBottomRoot, labels.Bottom.has_value());
    // The bottom label reads the same in every language.
    if (labels.Bottom) LoadLabel(QualityBottomImg, quality, "Bottom" + *labels.Bottom);
}
