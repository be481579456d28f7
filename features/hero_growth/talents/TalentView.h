#pragma once
// The talent screen "TalentView" (Popup layer): one hero's realm, star quality, talent item with the holding,
// talent property, team card and talent tree, with buttons to the previous and next hero of the opener's list
// and to the reset pop-up. Its parameter is the pair of the hero id and the opener's hero ids (the list may be
// empty; a std::optional list may be none).

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/talents/TalentModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonTeamHeroCard;
class FloatTarget;
class ItemIconNumberView;
class TalentPropertyInfo;
class TalentResetPopupView;
class TalentTree;

class TalentView : public AbstractUiViewBase<TalentModelView> {
public:
    static constexpr const char* Name = "TalentView";

    engine::Ref<engine::Image> RealmIcon;
    std::vector<engine::NodeRef> StarQuality;
    engine::Ref<ItemIconNumberView> TalentItemIcon;
    engine::Ref<FloatTarget> TalentItemFloatTarget;
    engine::Ref<TalentPropertyInfo> PropertyInfo;
    engine::Ref<engine::Button> LastButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<CommonTeamHeroCard> TeamCard;
    engine::Ref<TalentTree> Tree;
    engine::Ref<TalentResetPopupView> ResetPopup;

    // The hero shown, set at every refresh; the learn and reset buttons read it. Cleared by the soft reload.
    static inline std::string HeroId;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    void LastButtonClick();
    void NextButtonClick();
    void ResetButtonClick();
    TalentStayEnum StayMode() const { return _stay; }

    // Clears HeroId and the model's list of heroes to step through.
    static void ResetStaticFields() {
        HeroId.clear();
        TalentModelView::ResetStaticFields();
    }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    TalentStayEnum _stay = TalentStayEnum::None;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _listeners;
};
