#pragma once
// The pop-up of sort buttons (power, element, ascension, star, realm) of a hero, troop, break-down, equipment
// or revival list. It shows the buttons that fit its list kind, marks the chosen method, and raises the
// static event of its list kind with the tapped method and itself; every listener hears every panel and
// compares the panel with its own. It hides after any tap on a button and on a press outside its bounds.

#include <cstdint>

#include "base/Event.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"

class LabelButton;

namespace engine {
class RectTransform;
}

class HeroOrTroopSortPanel : public engine::Component {
public:
    // The kind of list a panel serves.
    enum class SortEnum : int32_t { Hero = 0, Troop = 1, BreakDown = 2, Equipment = 3, Resurrection = 4 };

    using SortEvent = Event<HeroOrTroopSortMethod, HeroOrTroopSortPanel*>;
    static SortEvent ChangeSortMethodEvent;              // hero and break-down lists
    static SortEvent ChangeTroopSortMethodEvent;         // troop lists
    static SortEvent ChangeEquipmentSortMethodEvent;     // equipment lists
    static SortEvent ChangeResurrectionSortMethodEvent;  // revival hero lists

    // Set in the template.
    engine::Ref<LabelButton> PowerSortBtn;
    engine::Ref<LabelButton> ElementSortBtn;
    engine::Ref<LabelButton> AscendSortBtn;
    engine::Ref<LabelButton> StarSortBtn;
    engine::Ref<LabelButton> RealmSortBtn;
    engine::Ref<engine::Image> PowerSortImg;
    engine::Ref<engine::Image> ElementSortImg;
    engine::Ref<engine::Image> AscendSortImg;
    engine::Ref<engine::Image> RealmSortImg;
    engine::Ref<engine::Image> StarSortImg;
    engine::AssetRef SelectImg;
    engine::AssetRef NotSelectImg;

    // Keeps the list kind, shows its buttons and marks the method; the owner shows the panel afterwards.
    void SetData(HeroOrTroopSortMethod heroOrTroopSortMethod, SortEnum sortEnum);
    SortEnum CurrentSortEnum() const { return _sortEnum; }

    void PowerSortBtnClick();
    void ElementSortBtnClick();
    void AscendSortBtnClick();
    void StarSortBtnClick();
    void RealmSortBtnClick();

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Raises the event of the panel's list kind that the method has (none for some), then hides.
    void Choose(HeroOrTroopSortMethod method);
    void Hide();

    engine::RectTransform* _selfRectTransform = nullptr;
    SortEnum _sortEnum = SortEnum::Hero;
    EventToken _tokens[5] = {};
};
