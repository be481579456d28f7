/*
 * Turns a hero flag and a base id into the panel's texts, sprites and visible nodes. SetData looks
 * up the design record, works out the numbers and then draws the hero or the troop half; both
 * halves go through ShowElement for the stars and the element. The flag and id it stores are what
 * the detail button opens later. Sprites are delivered through callbacks, so an image can change
 * after SetData has returned. The button listener lasts from OnEnable to OnDisable.
 */
#include "features/summon/SummonHeroAttView.h"

#include "features/summon/SummonPreviewView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroUtil.h"

using PlinthUtils::Utility;

namespace {

// Captures the reference by value, so the callback does not depend on the caller's argument. The
// trailing pack swallows whatever else a sprite callback passes after the asset.
auto PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, auto&&...) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

// Returns a text key, not display text; ShowElement translates it. An element without a case gives
// an empty key.
std::string SummonHeroAttView::GetDesc(ElementEnum element) {
    switch (element) {
        case ElementEnum::Yellow:
            return "ui_element_yellow";
        case ElementEnum::Purple:
            return "ui_element_purple";
        case ElementEnum::Red:
            return "ui_element_red";
        case ElementEnum::Blue:
            return "ui_element_blue";
        case ElementEnum::Green:
            return "ui_element_green";
        default:
            return std::string();
    }
}

// Writes the label itself and returns nothing. A realm without a case still goes through the
// lookup, with an empty key.
void SummonHeroAttView::GetRealmName(RealmEnum realm) {
    const char* key = "";
    switch (realm) {
        case RealmEnum::Wei:
            key = "realm_wei";
            break;
        case RealmEnum::Shu:
            key = "realm_shu";
            break;
        case RealmEnum::Wu:
            key = "realm_wu";
            break;
        case RealmEnum::Qun:
            key = "realm_qun";
            break;
        case RealmEnum::Han:
            key = "realm_han";
            break;
        case RealmEnum::Xian:
            key = "realm_xian";
            break;
        default:
            break;
    }
    Utility::SetTextContent(RealmName, I18N::GetString(key));
}

void SummonHeroAttView::ShowElement(ElementEnum element, int32_t star) {
    Utility::SetTextContent(HeroNatureText, I18N::GetString(GetDesc(element)));
    if (HeroNatureImage.Get()) GetSpriteUtil::GetHeroTroopNatureSpriteAsync(element, PutOn(HeroNatureImage), this);
    Utility::ShowNodeCount(&Stars, star);
}

// The two info nodes are switched before the lookup. An id with no record is logged and ends the
// call before the name, stars and attributes are touched.
void SummonHeroAttView::SetData(const std::pair<bool, std::string>& item) {
    _ishero = item.first;
    _baseid = item.second;
    Utility::SetActive(HeroSkillInfo, _ishero);
    Utility::SetActive(TroopInfo, !_ishero);
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (_ishero) {
        GdsHero = OptionalRecord(GdsManager::IdHeroDictionary, _baseid);
        if (!GdsHero) {
            engine::Log::Error("SummonHeroAttView: no hero design \"" + _baseid + "\"");
            return;
        }
        HeroMVOBase model;
        model.UpdateFrom(_baseid, true);
        const int32_t ascend = GdsHero->GetMaxAscend();
        // The level cap depends on the star and on the ascend step, so the highest ascend is read
        // first. Without hero settings the numbers are worked out for level 1.
        const int32_t level = setting && setting->Hero ? setting->Hero->GetMaxLevel(GdsHero->Star, ascend) : 1;
        Attack = GdsHero->GetAttack(ascend, level, 0);
        Defence = GdsHero->GetDefence(ascend, level, 0);
        Health = GdsHero->GetHealth(ascend, level, 0);
        Utility::SetTextContent(SkillNameText, model.SkillName);
        if (model.GdsSkill) {
            // The description is built from Attack and Health, so both must be set before this
            // point.
            Utility::SetTextContent(
                skillDescText, HeroUtil::GetSkillDescription(*model.GdsSkill, model.MaxSkillLevel, Attack, Health));
            if (SkillImage.Get() && !model.GdsSkill->Icon.empty())
                GetSpriteUtil::GetSpriteAsync(model.GdsSkill->Icon, PutOn(SkillImage), this);
        }
        // 1 is the top of the scroll range: a new card's text starts at its beginning, not where
        // the last one was left.
        if (engine::ScrollRect* scroll = ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
    } else {
        GdsTroop = OptionalRecord(GdsManager::IdTroopDictionary, _baseid);
        if (!GdsTroop) {
            engine::Log::Error("SummonHeroAttView: no troop design \"" + _baseid + "\"");
            return;
        }
        // The panel is refilled for card after card, so the previous troop's attributes have to go
        // first.
        TroopAttrList.clear();
        const GdsTroopAttributes* attributes =
            OptionalRecord(GdsManager::IdTroopAttributesDictionary, GdsTroop->Attributes);
        const int32_t level = setting && setting->Troop ? setting->Troop->GetMaxLevel(GdsTroop->Star) : 0;
        // Without an attributes record the list stays empty and no attribute row is switched on
        // below.
        if (attributes)
            for (const auto& attr : attributes->Attr)
                if (attr) TroopAttrList.emplace_back(attr->GdsEnumTroopAttr, attr->GetBonusByInt(level));
        Utility::SetTextContent(TroopDescText, I18N::GetString(GdsTroop->Description));
    }
    Utility::SetActive(HeroAttrPanel, _ishero);
    Utility::SetActive(TroopAttrPanel, !_ishero);
    if (_ishero) {
        ShowElement(GdsHero->Element, GdsHero->Star);
        Utility::SetTextContent(HeroName, I18N::GetString(GdsHero->DisplayName));
        // The order here must match the order of the HeroAttrText widgets. The loop stops at the
        // shorter of the two.
        const int32_t values[] = {Attack, Defence, Health};
        for (size_t i = 0; i < HeroAttrText.size() && i < 3; ++i) Utility::SetTextContent(HeroAttrText[i], values[i]);
        Utility::SetActive(RealmImage.Get() ? engine::NodeRef(RealmImage->GetNode()) : engine::NodeRef(), true);
        Utility::SetActive(RealmName.Get() ? engine::NodeRef(RealmName->GetNode()) : engine::NodeRef(), true);
        // A star with no quality node of its own shows none.
        Utility::ShowOneNode(&StarQuality, GdsHero->Star - 1);
        if (GdsHero->RealmEnum != RealmEnum::RealmNone && RealmImage.Get())
            HeroResourceConfig::GetSmallHeroRealmSpriteAsync(GdsHero->RealmEnum, PutOn(RealmImage), this);
        GetRealmName(GdsHero->RealmEnum);
        return;
    }
    Utility::SetActive(RealmImage.Get() ? engine::NodeRef(RealmImage->GetNode()) : engine::NodeRef(), false);
    Utility::SetActive(RealmName.Get() ? engine::NodeRef(RealmName->GetNode()) : engine::NodeRef(), false);
    // The previous card may have been a hero, so its quality node and realm widgets are switched
    // off here.
    for (auto& quality : StarQuality) Utility::SetActive(quality, false);
    ShowElement(GdsTroop->Element, GdsTroop->Star);
    Utility::SetTextContent(HeroName, I18N::GetString(GdsTroop->DisplayName));
    for (auto& node : TroopAttr) Utility::SetActive(node, false);
    for (const auto& [attr, value] : TroopAttrList) {
        // The attribute's enum value is the index of its row. An attribute of value 2 and bonus 15
        // switches on TroopAttr[2] and writes "15%" into TroopAttrText[2]; a value past the end of
        // either list is skipped there.
        const auto index = static_cast<size_t>(attr);
        if (index < TroopAttr.size()) Utility::SetActive(TroopAttr[index], true);
        if (index < TroopAttrText.size()) Utility::SetTextContent(TroopAttrText[index], std::to_string(value) + "%");
    }
}

void SummonHeroAttView::HeroDetailButtonButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (ControlSummonScroll.Count() > 0) ControlSummonScroll.Invoke(true);
    SummonPreviewCardView::OpenDetail(_ishero, _baseid);
}

void SummonHeroAttView::OnEnable() {
    Utility::AddButtonClickListener(HeroDetailButton, [this] { HeroDetailButtonButtonClick(); });
}

void SummonHeroAttView::OnDisable() {
    // Clears all listeners of the button, not just the one from OnEnable, so repeated enabling
    // does not stack clicks.
    if (engine::Button* button = HeroDetailButton.Get()) button->onClick.RemoveAllListeners();
}

void SummonHeroAttView::Register() {
    using engine::AddField;
    using V = SummonHeroAttView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The registered name is the member's own spelling, so renaming a member also renames the field.
#define PL_FIELD(name) AddField(type, #name, &V::name)
    PL_FIELD(HeroDetailButton);
    PL_FIELD(HeroName);
    PL_FIELD(Stars);
    PL_FIELD(StarQuality);
    PL_FIELD(HeroNatureImage);
    PL_FIELD(HeroNatureText);
    PL_FIELD(RealmImage);
    PL_FIELD(RealmName);
    PL_FIELD(HeroAttrPanel);
    PL_FIELD(HeroAttrText);
    PL_FIELD(TroopAttrPanel);
    PL_FIELD(TroopAttr);
    PL_FIELD(TroopAttrText);
    PL_FIELD(HeroSkillInfo);
    PL_FIELD(SkillNameText);
    PL_FIELD(skillDescText);
    PL_FIELD(SkillImage);
    PL_FIELD(TroopInfo);
    PL_FIELD(TroopDescText);
    PL_FIELD(ScrollRect);
#undef PL_FIELD
}
