#pragma once
// A team slot shown with the big hero and troop cards (another player's defence team), with the equipment
// lock or the power of the hero's pieces. Its template is loaded once and kept until the soft reload.

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonTeamData.h"
#include "ui/cards/CommonTeamItemBigCardModelView.h"
#include "ui/framework/ViewBase.h"

class CommonHeroItemBigCardView;
class CommonTroopItemBigCardView;

class CommonTeamItemBigCard : public ViewBase<CommonTeamItemBigCardModelView> {
public:
    static constexpr const char* Path = "Common/Templates/CommonTeamItemBigCard";

    engine::Ref<CommonHeroItemBigCardView> HeroCardView;
    engine::Ref<CommonTroopItemBigCardView> TroopCardView;
    engine::NodeRef EmptyPart;
    engine::NodeRef ContentPart;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;

    // Hands the card template to `action`: at once when cached, else once loaded (null when it fails).
    static void ItemLoadAsync(std::function<void(const engine::Template*)> action);
    // The fill operation of a list of slots.
    static void InitItemCard(CommonTeamItemBigCard* item, const CommonTeamData& commonTeamData);

    void SetData(const CommonTeamData& commonTeamData);
    void SetData(std::shared_ptr<HeroData> heroData, std::shared_ptr<TroopData> troopData,
                 Dict<std::shared_ptr<EquipmentData>> equipmentData, bool equipmentUnlock);

    static void ResetStaticFields() { _templateField = nullptr; }

protected:
    void Refresh() override;

private:
    static inline const engine::Template* _templateField = nullptr;
};
