#pragma once
// Reviving the heroes used in a co-op map: two pages of the player's heroes, those still free to fight in the
// map's kind of co-op and those used there, filtered by element colour and sorted by a remembered method. On
// the used page the player picks heroes and revives up to the revivals left; the free page leads to the co-op
// line-up editor.

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class HeroCardView;
class HeroListPageFilter;
class HeroOrTroopSortPanel;

namespace engine {
class LoopGridView;
}

enum class ResurrectionHeroPage : int32_t { Active = 0, NotActive = 1 };

class ResurrectionHeroModelView : public ModelViewBase {
public:
    ResurrectionHeroPage Page = ResurrectionHeroPage::NotActive;
    std::string GveId;
    // The player's co-op team of the map's kind.
    std::string TeamId;
    // Revivals left for the map's kind; computed on the used page only.
    int32_t CanResurrectHeroNumber = 0;
    // The page's hero ids in the order of the player's hero dictionary.
    std::vector<std::string> HeroList;
    HeroOrTroopSortMethod SortMethodEnum = HeroOrTroopSortMethod::Power;
    // Mirrors the process-wide choice of the screen's colour filter.
    HeroFilterColorType FilterColorType = HeroFilterColorType::All;

    // Opens the used page of the map. A map whose kind is neither "0" nor "1" is an out-of-range argument.
    void SetData(std::string gveId);
    void ChangePage(ResurrectionHeroPage page);
    // Stored and saved for the next time.
    void SetSortMethod(HeroOrTroopSortMethod method);
    // Kept for the life of the process.
    void SetSelectMethod(HeroFilterColorType colour);
    bool DataReady() const override { return !GveId.empty(); }
    // The remembered sort method is loaded first.
    void Activate() override;
    void UpdateInternalData() override;
};

class ResurrectionHeroView : public AbstractUiViewBase<ResurrectionHeroModelView> {
public:
    static constexpr const char* Name = "ResurrectionHeroView";
    static constexpr const char* ItemCardPath = "Hero/New/Prefabs/HeroCardStandard";
    static constexpr const char* ItemCardName = "HeroCardStandard";
    static constexpr const char* EditTeamPageName = "EditTeamPage";

    engine::NodeRef Content;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::Button> ActiveButton;
    engine::Ref<engine::Button> NotActiveButton;
    engine::NodeRef ActivePanel;
    engine::NodeRef NotActivePanel;
    engine::Ref<engine::Text> CanResurrectHeroNumberText;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Button> EditTeamButton;
    engine::Ref<engine::Text> NoHeroTip;
    engine::Ref<engine::Button> SortButton;
    engine::Ref<HeroOrTroopSortPanel> ChangeSortPanel;
    engine::Ref<HeroListPageFilter> HeroFilter;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The co-op id as a string; anything else is ignored.
    void SetData(const std::any& param) override;

    // A copy sorted by the model view's method, which becomes the last one used.
    std::vector<std::string> GetCardId(const std::vector<std::string>& list);
    engine::Node* LoopGridGetItem(engine::LoopGridView& loopGrid, int32_t index, int32_t row, int32_t col);
    void SelectHero(HeroCardView* card);
    void ResurrectionButtonClick();
    void ResurrectionGveHeroSuccess();
    void EditTeamButtonClick();
    void ActiveButtonClick();
    void NotActiveButtonClick();
    void ChangeSortBtnClick();
    void ChangeHeroSortMethod(HeroOrTroopSortMethod sortMethod, HeroOrTroopSortPanel* panel);
    void FilterChangeSortType(HeroOrTroopSortMethod sortType);
    void FilterChangeSelectType(HeroFilterColorType colorType);

    const std::vector<std::string>& HeroCardIdList() const { return _heroCardIdList; }
    const std::set<std::string>& SelectedIds() const { return _heroResurrectionIds; }

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    void RefreshConfirm();

    std::vector<std::string> _heroCardIdList;
    std::set<std::string> _heroResurrectionIds;
    engine::NodeRef _itemCardTemplate;
    bool _templateRequested = false;
    HeroOrTroopSortMethod _lastSortMethodEnum = HeroOrTroopSortMethod::None;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    EventToken clickToken_ = 0;
    EventToken successToken_ = 0;
    EventToken sortToken_ = 0;
};
