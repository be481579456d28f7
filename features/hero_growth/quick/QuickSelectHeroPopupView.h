#pragma once
// The quick-selection pop-up "QuickSelectHeroPopupView" over the hero level-up page: every hero picked, each
// card taking its hero out of the picks or putting it back, the count still selected, and a confirm button
// that closes the pop-up and has the page level up with what is still selected.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class QuickSelectHeroPopupModelView : public ModelViewBase {
public:
    std::vector<std::string> HeroIdList;

    bool DataReady() const override { return !HeroIdList.empty(); }
    // Appends the ids and announces the change.
    void SetData(const std::vector<std::string>& heroIdList);
    void ClearData() override { HeroIdList.clear(); }
};

class QuickSelectHeroPopupView : public AbstractUiViewBase<QuickSelectHeroPopupModelView> {
public:
    static constexpr const char* Name = "QuickSelectHeroPopupView";
    static constexpr const char* CardTemplate = "HeroCard";

    // Raised by the confirm button while a hero is still selected; the level-up page levels up.
    static inline Event<> ConfirmLevel;

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> SelectHeroNum;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The picks, as a list of hero instance ids; anything else is ignored.
    void SetData(const std::any& param) override;

    void SelectExpHeroCard(const std::string& heroId);
    void ConfirmButtonClick();

    const std::vector<std::string>& Listed() const { return _heroList; }
    const std::vector<std::string>& StillSelected() const { return _selectList; }

    static void ResetStaticFields() { ConfirmLevel.Clear(); }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshCount();
    engine::Node* GridItem(engine::LoopGridView& grid, int32_t index);

    std::vector<std::string> _heroList;
    std::vector<std::string> _selectList;
    Event<const std::string&>::Subscription _cardClick;
    EventToken confirmToken_ = 0;
};
