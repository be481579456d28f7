/*
 * Turns a tap on one of five sort buttons into an event chosen by list kind, then hides the panel.
 * Buttons are labelled and wired on enable and unwired on disable, and both steps share one slot
 * order for the listener tokens. Each update looks for a new press and tests it in the panel's
 * local space. The method given to SetData decides the marks and is not stored, so a tap leaves
 * the marks as they are until SetData is called again.
 */
#include "features/heroes/roster/HeroOrTroopSortPanel.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/LabelButton.h"

HeroOrTroopSortPanel::SortEvent HeroOrTroopSortPanel::ChangeSortMethodEvent;
HeroOrTroopSortPanel::SortEvent HeroOrTroopSortPanel::ChangeTroopSortMethodEvent;
HeroOrTroopSortPanel::SortEvent HeroOrTroopSortPanel::ChangeEquipmentSortMethodEvent;
HeroOrTroopSortPanel::SortEvent HeroOrTroopSortPanel::ChangeResurrectionSortMethodEvent;

namespace {

using Method = HeroOrTroopSortMethod;
using Kind = HeroOrTroopSortPanel::SortEnum;

void Show(const engine::Ref<LabelButton>& button, bool shown) {
    if (LabelButton* b = button.Get()) b->GetNode()->SetActive(shown);
}

void Mark(const engine::Ref<engine::Image>& image, bool selected, const engine::AssetRef& select,
          const engine::AssetRef& notSelect) {
    if (engine::Image* i = image.Get()) i->sprite = selected ? select : notSelect;
}

// The event a method's button raises on a list kind; null where the button only hides the panel.
HeroOrTroopSortPanel::SortEvent* EventFor(Kind kind, Method method) {
    // Hero, Troop and Resurrection return their event for every method, even one whose button
    // SetData hides. The other two kinds answer just for the buttons they show: Equipment with
    // Element gives null.
    switch (kind) {
        case Kind::Hero:
            return &HeroOrTroopSortPanel::ChangeSortMethodEvent;
        case Kind::Troop:
            return &HeroOrTroopSortPanel::ChangeTroopSortMethodEvent;
        case Kind::BreakDown:
            return method == Method::Element || method == Method::Star ? &HeroOrTroopSortPanel::ChangeSortMethodEvent
                                                                       : nullptr;
        case Kind::Equipment:
            return method == Method::Power || method == Method::Star
                       ? &HeroOrTroopSortPanel::ChangeEquipmentSortMethodEvent
                       : nullptr;
        case Kind::Resurrection:
            return &HeroOrTroopSortPanel::ChangeResurrectionSortMethodEvent;
    }
    // Reached for a number outside the enum; Choose then hides the panel without raising anything.
    return nullptr;
}

}  // namespace

void HeroOrTroopSortPanel::SetData(HeroOrTroopSortMethod heroOrTroopSortMethod, SortEnum sortEnum) {
    // Choose picks the event from this, so SetData has to run before a tap can reach the right
    // listeners. Until then the panel acts as a Hero panel.
    _sortEnum = sortEnum;
    // Shown per list kind: power, element, ascend, star, realm.
    struct Shown {
        bool power, element, ascend, star, realm;
    };
    // Stays empty for a kind outside the enum, and the buttons then keep whatever visibility they
    // had.
    std::optional<Shown> shown;
    switch (sortEnum) {
        case SortEnum::Hero:
        case SortEnum::Resurrection:
            shown = Shown{true, true, true, true, true};
            break;
        case SortEnum::Troop:
            shown = Shown{true, true, false, false, false};
            break;
        case SortEnum::BreakDown:
            shown = Shown{false, true, false, true, false};
            break;
        case SortEnum::Equipment:
            shown = Shown{true, false, false, true, false};
            break;
    }
    if (shown) {
        Show(PowerSortBtn, shown->power);
        Show(ElementSortBtn, shown->element);
        Show(AscendSortBtn, shown->ascend);
        Show(StarSortBtn, shown->star);
        Show(RealmSortBtn, shown->realm);
    }
    // Marks are painted on hidden buttons as well. At most one matches; None, Normal and Usage
    // have no button here and leave all five unmarked.
    Mark(PowerSortImg, heroOrTroopSortMethod == Method::Power, SelectImg, NotSelectImg);
    Mark(AscendSortImg, heroOrTroopSortMethod == Method::Ascend, SelectImg, NotSelectImg);
    Mark(ElementSortImg, heroOrTroopSortMethod == Method::Element, SelectImg, NotSelectImg);
    Mark(StarSortImg, heroOrTroopSortMethod == Method::Star, SelectImg, NotSelectImg);
    Mark(RealmSortImg, heroOrTroopSortMethod == Method::Realm, SelectImg, NotSelectImg);
}

void HeroOrTroopSortPanel::PowerSortBtnClick() { Choose(Method::Power); }
void HeroOrTroopSortPanel::ElementSortBtnClick() { Choose(Method::Element); }
void HeroOrTroopSortPanel::AscendSortBtnClick() { Choose(Method::Ascend); }
void HeroOrTroopSortPanel::StarSortBtnClick() { Choose(Method::Star); }
void HeroOrTroopSortPanel::RealmSortBtnClick() { Choose(Method::Realm); }

void HeroOrTroopSortPanel::Choose(HeroOrTroopSortMethod method) {
    // Raised before Hide, so listeners run before the panel hides itself.
    if (SortEvent* event = EventFor(_sortEnum, method)) event->Invoke(method, this);
    Hide();
}

void HeroOrTroopSortPanel::Hide() { GetNode()->SetActive(false); }

// Cached once for OnUpdate, which does nothing while this is null.
void HeroOrTroopSortPanel::OnCreate() { _selfRectTransform = &GetNode()->Rect(); }

void HeroOrTroopSortPanel::OnEnable() {
    // The row number is also the token slot: Power 0, Element 1, Ascend 2, Star 3, Realm 4.
    // OnDisable has to list the buttons in the same order, and a new row needs a larger _tokens
    // array.
    const struct {
        const engine::Ref<LabelButton>& button;
        const char* key;
        void (HeroOrTroopSortPanel::*click)();
    } buttons[] = {
        {PowerSortBtn, "ui_power", &HeroOrTroopSortPanel::PowerSortBtnClick},
        {ElementSortBtn, "ui_element", &HeroOrTroopSortPanel::ElementSortBtnClick},
        {AscendSortBtn, "ui_ascension_level", &HeroOrTroopSortPanel::AscendSortBtnClick},
        {StarSortBtn, "ui_star", &HeroOrTroopSortPanel::StarSortBtnClick},
        {RealmSortBtn, "ui_realm", &HeroOrTroopSortPanel::RealmSortBtnClick},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        LabelButton* label = buttons[i].button.Get();
        if (!label) continue;
        label->SetText(I18N::GetString(buttons[i].key));
        // The click pointer is copied into the handler because the table is a local that is gone
        // once OnEnable returns.
        if (engine::Button* button = label->Btn.Get())
            _tokens[i] = button->onClick.AddListener([this, click = buttons[i].click] { (this->*click)(); });
    }
}

void HeroOrTroopSortPanel::OnDisable() {
    // Same order as the table in OnEnable. Swapping Star and Realm here would hand each button the
    // other's token.
    const engine::Ref<LabelButton>* buttons[] = {&PowerSortBtn, &ElementSortBtn, &AscendSortBtn, &StarSortBtn,
                                                 &RealmSortBtn};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (LabelButton* label = buttons[i]->Get())
            if (engine::Button* button = label->Btn.Get()) button->onClick.RemoveListener(_tokens[i]);
        _tokens[i] = 0;
    }
}

void HeroOrTroopSortPanel::OnUpdate() {
    engine::Engine* engine = GetEngine();
    // The engine is tested first because the pointer query goes through it. Without a new press
    // the frame ends here.
    if (!engine || !_selfRectTransform || !engine->GetInput().PointerDown()) return;
    engine::Vector2 local;
    // When the press cannot be converted there is no local point to judge, and the panel stays
    // open.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *_selfRectTransform, engine->GetInput().PointerPosition(), ViewHelper::UiCamera(), local))
        return;
    // The bounds reach one full width and height from the pivot in every direction.
    const engine::Rect rect = _selfRectTransform->GetRect();
    // For a panel 200 wide and 300 high, a press at local x 150 keeps it open and x 201 hides it;
    // y -300 lies on the limit and still counts as inside.
    if (std::fabs(local.x) > rect.width || std::fabs(local.y) > rect.height) Hide();
}

void HeroOrTroopSortPanel::ResetStaticFields() {
    // The event objects themselves stay in place, so the addresses EventFor hands out remain good
    // after a reset.
    ChangeSortMethodEvent.Clear();
    ChangeTroopSortMethodEvent.Clear();
    ChangeEquipmentSortMethodEvent.Clear();
    ChangeResurrectionSortMethodEvent.Clear();
}
