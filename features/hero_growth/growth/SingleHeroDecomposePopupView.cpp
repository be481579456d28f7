/*
 * Fills a confirmation pop-up for decomposing equipment or one hero, and hands the decision back
 * to the caller. SetData keeps the parameter object, picks the texts and builds the yield by
 * decompose type, then passes that yield to the list widget. The confirm click later runs the
 * callback held in the same parameter object, so SetData must come first for the click to do more
 * than close. The button listener lives only between enable and disable.
 */
#include "features/hero_growth/growth/SingleHeroDecomposePopupView.h"

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// The decompose button's rule: a hero that gained a level, an ascension or a grow-star step is raised.
bool Raised(const HeroData& hero, const GdsHero& design) {
    // Level 1 and ascension 1 are the baseline, and the unraised grow star is ten times the design
    // star: a 4-star design counts as raised at 41, not at 40.
    return hero.Level > 1 || hero.AscensionLevel > 1 || hero.GrowStar > 10 * design.Star;
}

}  // namespace

void SingleHeroDecomposePopupView::SetData(const std::any& param) {
    auto record = UiViewParam::ParamAs<SingleHeroDecomposePopupViewIps>(param);
    // A rejected parameter leaves the previous parameter, preview and texts in place.
    if (!record) return;
    _param = record;
    _preview.reset();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (record->DecomposeType == DecomposeType::Equipment) {
        Utility::SetTextContent(Title, I18N::GetString("ui_equipment_decompose"));
        Utility::SetTextContent(Tips, I18N::GetString("decompose_equipment_confirm"));
        const GdsEquipmentSetting* setting = OptionalRecord(GdsManager::IdEquipmentSettingDictionary, "0");
        // Without the setting record the threshold is 0, so no piece with a non-negative star is
        // filtered out.
        const int32_t rare = setting ? setting->RareEquipmentStar : 0;
        _preview = std::make_shared<YieldResult>();
        for (const std::string& id : record->Ids) {
            const std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(id) : nullptr;
            const GdsEquipment* design = piece ? OptionalRecord(GdsManager::IdEquipmentDictionary, piece->BaseId) : nullptr;
            // Unknown pieces and those below the rare star add nothing to the preview. Each
            // remaining id gets its own entry of count 1, even when base ids repeat.
            if (!design || design->Star < rare) continue;
            auto reward = std::make_shared<YieldItemEquipment>();
            reward->Init(piece->BaseId, 1);
            _preview->Items.push_back(reward);
        }
    } else if (record->DecomposeType == DecomposeType::Hero) {
        const HeroData* hero = user && !record->Ids.empty() ? user->GetHeroDataByGuid(record->Ids.front()) : nullptr;
        const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
        // Only the first id is used. If this check fails, the preview stays null and PreviewText
        // is not touched.
        if (hero && design && hero->GrowStar >= PreviewGrowStar) {
            const bool high = design->Star > 3;
            const bool raised = Raised(*hero, *design);
            // For example, a 3-star design at grow star 31 is low but raised, so it takes the
            // "not_clean" text.
            const char* text = high ? (raised ? "confirm_decompose_hero_high_raised" : "decompose_hero_confirm")
                                    : (raised ? "confirm_decompose_hero_not_clean" : "ui_decompose_output_preview");
            Utility::SetTextContent(PreviewText, I18N::GetString(text));
            _preview = std::make_shared<YieldResult>();
            const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
            if (rules) {
                auto element = rules->DecompositionRulesDictionary.find(design->Element);
                if (element != rules->DecompositionRulesDictionary.end()) {
                    // The lookup needs an exact match on element and grow star; with no match the
                    // preview is an empty result, not null.
                    auto step = element->second.find(static_cast<StarEnum>(hero->GrowStar));
                    if (step != element->second.end() && step->second) _preview->Items = step->second->Items;
                }
            }
        }
    } else {
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "decomposeType");
    }
    if (::UiYield* yield = UiYield.Get()) {
        // Clearing comes before the null check, so a reused pop-up does not keep showing the last
        // yield.
        yield->ClearList();
        if (_preview) yield->Init(_preview, false, nullptr, true);
    }
}

void SingleHeroDecomposePopupView::ConfirmButtonClick() {
    ViewHelper::ShowCommonMask(true);
    // The callback runs before the pop-up closes; without one, the click just closes it.
    if (_param && _param->ConfirmEvent) _param->ConfirmEvent();
    CloseMethod();
}

void SingleHeroDecomposePopupView::AfterBaseOnEnable() {
    _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
}

void SingleHeroDecomposePopupView::BeforeBaseOnDisable() {
    // Removal needs the token stored on enable, which is then reset to 0.
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
}

void SingleHeroDecomposePopupView::Register() {
    using engine::AddField;
    using V = SingleHeroDecomposePopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "PreviewText", &V::PreviewText);
    AddField(type, "Title", &V::Title);
    AddField(type, "Tips", &V::Tips);
}
