#pragma once
// The preview of a pool's content: the screen "SummonPreviewView" with a grid of every hero and troop of the
// pool, each a card with its portrait, name and stars that opens the hero or troop detail page. Pool content
// travels as (is hero, base id) pairs.

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/ViewBase.h"

class HeroCardViewHelper;
namespace engine {
class Animator;
class LoopGridView;
}  // namespace engine

using SummonContentList = std::vector<std::pair<bool, std::string>>;

class SummonPreviewModelView : public ModelViewBase {
public:
    SummonContentList HeroAndTroopList;

    // Takes the pairs in order and announces the change.
    void SetData(const SummonContentList& list);
    bool DataReady() const override { return !HeroAndTroopList.empty(); }
    // Every opening needs a new list.
    void Deactivate() override;
};

class SummonPreviewView : public AbstractUiViewBase<SummonPreviewModelView> {
public:
    static constexpr const char* Name = "SummonPreviewView";
    static constexpr const char* Path = "Summon/SummonShowView/Templates/SummonPreviewView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* ItemTemplate = "HeroCardPictorialBook";

    engine::Ref<engine::LoopGridView> LoopGridView;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A list of pairs (or a shared one) is shown; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;

private:
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int index, int row, int column);
};

class SummonPreviewCardModelView : public ModelViewBase {
public:
    bool IsHero = false;
    std::string BaseId;
    std::string PortraitSpritePath;

    void SetData(bool isHero, const std::string& baseId);
    bool DataReady() const override { return !BaseId.empty(); }
    void UpdateInternalData() override;
};

class SummonPreviewCardView : public ViewBase<SummonPreviewCardModelView> {
public:
    static constexpr const char* TypeName = "SummonPreviewCardView";

    engine::NodeRef HeroRoot;
    engine::Ref<engine::Image> HeroPortraitImg, HeroPortraitBgImg, HeroPortraitBorderImg;
    std::vector<engine::NodeRef> HeroStars;
    engine::Ref<engine::Text> HeroName;
    engine::Ref<HeroCardViewHelper> CardViewHelper;
    engine::NodeRef TroopRoot;
    engine::Ref<engine::Image> TroopPortraitImg, TroopPortraitBorderImg;
    std::vector<engine::NodeRef> TroopStars;
    engine::Ref<engine::Text> TroopName;
    std::vector<engine::Color> SplitterColorConfig;
    engine::Ref<engine::Image> SplitterImage;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Animator> Animator;

    void SetData(bool isHero, const std::string& baseId);
    void ClickButtonClick();

    // The detail page of a hero or troop design, as the pool's previews open it.
    static void OpenDetail(bool isHero, const std::string& baseId);
    static void Register();

protected:
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<SpriteUnit> _portrait;
    EventToken clickToken_ = 0;
};
