#pragma once
// The choose-one item screen "ChoiceItemDetailsView" (Popup layer), opened from the bag with the item id: the
// item, one card per reward of its use with a count the player raises and lowers, and the total picked against
// the number owned. Confirming uses that many items with the count picked for each reward. The cards and the
// screen meet through two static notices: GetCount (a card's new count) and GetMaxNum (whether the total has
// reached the owned number, which stops every add button).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

namespace engine {
class Template;
}
class RepeatButton;
class UiYieldItem;
class YieldItem;

class ChoiceItemYieldCardView : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoiceItemYieldCardView";
    static constexpr const char* TemplatePath = "Shop/Prefabs/ChoiceItemYieldCard";
    static constexpr const char* AvatarOwnedKey = "choice_item_avatar_owned";

    engine::Ref<::UiYieldItem> YieldItem;
    engine::Ref<::UiYieldItem> YieldHero;
    engine::Ref<::UiYieldItem> YieldTroop;
    engine::Ref<::UiYieldItem> YieldAvatar;
    engine::Ref<::UiYieldItem> YieldEquipment;
    // Press-and-hold buttons; a button widget on the same node carries the look.
    engine::Ref<::RepeatButton> AddButton;
    engine::Ref<::RepeatButton> ReduceButton;
    engine::Ref<engine::Text> CurrentNum;

    // (reward index, count) after each change of a card.
    static inline Event<int32_t, int32_t> GetCount;
    static void ResetStaticFields();
    // Hands the card template to action, loading it once.
    static void HeroCardTemplateAsync(std::function<void(const engine::Template*)> action);

    void SetData(const std::shared_ptr<::YieldItem>& yield, int32_t index);
    void AddButtonClick();
    void ReduceButtonClick();
    // The screen's notice: the total has (or has not) reached the owned number.
    void GetMax(bool reached);

    int32_t Count() const { return _currentNum; }
    int32_t Index() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCount();
    void SetAddActive(bool active);
    void AddPress();
    void AddRelease();
    void ReducePress();
    void ReduceRelease();

    static inline const engine::Template* _template = nullptr;

    int32_t _currentNum = 0;
    int32_t _index = 0;
    bool _isAvatar = false;
    bool _haveOwnAvatar = false;
    bool _haveClickAvatar = false;
    bool _addBtnPress = false;
    bool _addBtnCanPress = true;
    bool _removeBtnPress = false;
    bool _removeBtnCanPress = false;
    bool _getMax = false;
    std::vector<std::pair<Event<>*, EventToken>> _tokens;
    EventToken _maxToken = 0;
};

class ChoiceItemDetailsModelView : public ModelViewBase {
public:
    std::string _itemId;
    std::string ItemName;
    int32_t OwnItemNum = 0;
    std::string ItemImagePath;
    std::vector<std::pair<int32_t, std::shared_ptr<YieldItem>>> ItemYield;

    // Never ready by itself: SetData raises the change.
    bool DataReady() const override { return false; }
    void SetData(const std::string& itemId);
    void UpdateInternalData() override;
};

class ChoiceItemDetailsView : public AbstractUiViewBase<ChoiceItemDetailsModelView> {
public:
    static constexpr const char* Name = "ChoiceItemDetailsView";
    static constexpr const char* NoneSelectedKey = "use_choice_item_none_selected";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> OwnNumText;
    engine::Ref<engine::Text> UseNumText;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Image> IconImage;
    engine::NodeRef ItemContent;
    engine::NodeRef Content;
    engine::Ref<engine::Button> ConfirmUse;

    // Whether the total picked has reached the number owned.
    static inline Event<bool> GetMaxNum;
    static void ResetStaticFields() { GetMaxNum.Clear(); }
    // The content's height for a number of rewards.
    static float ContentHeight(size_t rewards);

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The item id as a string; any other parameter is ignored.
    void SetData(const std::any& param) override;
    void ConfirmUseClick();

    const std::vector<engine::Ref<ChoiceItemYieldCardView>>& Cards() const { return _choiceItemYieldCardViews; }
    int32_t UseNum() const { return _useNum; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnGetCount(int32_t index, int32_t count);
    void RaiseMax();
    void ShowUseNum();

    std::vector<engine::Ref<ChoiceItemYieldCardView>> _choiceItemYieldCardViews;
    int32_t _useNum = 0;
    OrderedMap<int32_t, int32_t> _chooseDic;
    std::string _itemId;
    EventToken _confirmToken = 0;
    EventToken _countToken = 0;
};
