#pragma once
// The romance chooser: up to three romances in a plain container, more in a recycling list; each entry shows
// its hero, progress and new mark, greyed while the romance is closed. Picking an open romance sends the choice
// and closes the chooser.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/history/HistoryChooseHeroModelView.h"
#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class GdsRomance;
namespace engine {
class LoopListView;
class Template;
}  // namespace engine

class HistoryCharItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "HistoryCharItemView";
    static constexpr const char* RomanceLockedTip = "romance_unlocked";

    // Raised with the id of an open romance the player picked.
    static inline Event<std::string> RomanceSelectedEvent;
    static void ResetStaticFields() { RomanceSelectedEvent.Clear(); }

    engine::Ref<engine::Image> CharImage;
    engine::NodeRef SelectedObject;
    engine::NodeRef PassedObject;
    engine::Ref<engine::Text> ChapterNameText;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Image> RewardImage;
    engine::Ref<engine::Text> GainRewardText;
    engine::Ref<engine::Text> TotalRewardText;
    engine::Ref<engine::Button> CharButton;
    engine::NodeRef RedPointObject;

    void SetData(const GdsRomance* romance);
    void Refresh();
    void OnCharButtonClick();
    const GdsRomance* Romance() const { return _romance; }
    // Whether the romance is open to the player.
    bool Active() const { return _active; }

    // The first listed romance is always open, any other once its unlock stage has a record.
    static bool IsRomanceOpen(const GdsRomance& romance);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const GdsRomance* _romance = nullptr;
    bool _active = false;
    EventToken clickToken_ = 0;
};

class HistoryChooseHeroView : public AbstractUiViewBase<HistoryChooseHeroModelView> {
public:
    static constexpr const char* Name = "HistoryChooseHeroView";
    static constexpr const char* CharItemTemplate = "History/Templates/HistoryCharItem";
    static constexpr const char* ListItemName = "HistoryCharItem";
    // Up to this many romances stand in the plain container.
    static constexpr size_t PlainLimit = 3;

    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::LoopListView> HeroCharListView;
    engine::NodeRef NormalCharItemContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void OnLeftButtonClick();
    void OnRightButtonClick() {}
    void OnHeroSelected(const std::string& romanceId);
    engine::Node* OnGetItemByIndex(engine::LoopListView& list, int index);

    const std::vector<engine::Ref<HistoryCharItemView>>& PlainItems() const { return _plainItems; }
    const std::map<int, engine::Ref<HistoryCharItemView>>& ListItems() const { return _listItems; }

    static void RegisterType();

protected:
    void OnCreate() override;
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void FollowPlainItems();

    const engine::Template* _itemTemplate = nullptr;
    bool _templateAsked = false;
    std::vector<engine::Ref<HistoryCharItemView>> _plainItems;
    std::map<int, engine::Ref<HistoryCharItemView>> _listItems;
    ButtonBindings _buttons;
    EventToken selectedToken_ = 0;
};
