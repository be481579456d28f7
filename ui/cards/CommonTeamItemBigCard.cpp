/*
 * Shows one team slot with a big hero card and a big troop card. Both SetData overloads end in the
 * model, and Refresh then draws from the model alone, choosing between the empty and the filled
 * part and between the lock and the equipment power. The template field is static and shared by
 * all cards.
 */
#include "ui/cards/CommonTeamItemBigCard.h"

#include <utility>

#include "foundation/PlinthUtils.h"
#include "ui/cards/CommonHeroItemBigCardView.h"
#include "ui/cards/CommonTroopItemBigCardView.h"

using PlinthUtils::Utility;

void CommonTeamItemBigCard::ItemLoadAsync(std::function<void(const engine::Template*)> action) {
    Utility::GetTemplateFieldAsync<engine::Template>(_templateField, Path,
                                                     [action = std::move(action)](const engine::Template* loaded) {
                                                         // Only a successful load is kept, so after a failure
                                                         // the next call can load again.
                                                         if (loaded) _templateField = loaded;
                                                         if (action) action(loaded);
                                                     });
}

void CommonTeamItemBigCard::InitItemCard(CommonTeamItemBigCard* item, const CommonTeamData& commonTeamData) {
    if (item) item->SetData(commonTeamData);
}

void CommonTeamItemBigCard::SetData(const CommonTeamData& commonTeamData) {
    SetData(commonTeamData.HeroData, commonTeamData.TroopData, commonTeamData.EquipmentData,
            commonTeamData.EquipmentUnlock);
}

void CommonTeamItemBigCard::SetData(std::shared_ptr<HeroData> heroData, std::shared_ptr<TroopData> troopData,
                                    Dict<std::shared_ptr<EquipmentData>> equipmentData, bool equipmentUnlock) {
    ModelView().SetData(std::move(heroData), std::move(troopData), std::move(equipmentData), equipmentUnlock);
}

void CommonTeamItemBigCard::Refresh() {
    const CommonTeamItemBigCardModelView& model = ModelView();
    Utility::SetActive(EmptyPart, !model.HaveValue);
    Utility::SetActive(ContentPart, model.HaveValue);
    // The child cards are filled only when there is a hero. In an empty slot they keep their
    // former data, hidden with the content part.
    if (model.HaveValue) {
        if (CommonHeroItemBigCardView* hero = HeroCardView.Get()) hero->SetData(model.HeroData, model.EquipmentList());
        if (CommonTroopItemBigCardView* troop = TroopCardView.Get()) troop->SetData(model.TroopData);
    }
    // The flag reads opposite to its name: true shows the lock and hides the power. The power text
    // is written only while it is visible.
    Utility::SetActive(EquipmentLock, model.EquipmentUnlock);
    Utility::SetActive(EquipmentUnlock, !model.EquipmentUnlock);
    if (!model.EquipmentUnlock) Utility::SetTextContent(EquipmentPowerText, model.EquipmentPower);
}
