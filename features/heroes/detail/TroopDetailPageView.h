#pragma once
// The troop detail screen "TroopDetailPageViewNew": the troop's portrait on element-coloured art, its name,
// level and stars, its attribute bonuses in the design's show order, four basic-attribute slots with tips, the
// description, a lock toggle for the player's own troops and a way to the troop level-up page.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/detail/TroopDetailPageModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/AttributeData.h"
#include "ui/framework/AbstractUiViewBase.h"

class AttributeItemView;
class GdsTroop;
class NameValueLabel;
class TroopData;
struct TroopDetailPageViewParam;
enum class GdsEnumTroopAttr : int32_t;

namespace engine {
template <typename R>
class RecordDescription;
}

// One basic-attribute slot of the page: its button, icon, bonus text and name.
struct BasicAttr {
    engine::Ref<engine::Button> BasicAttrNode;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Text> Name;

    static void Describe(engine::RecordDescription<BasicAttr>& d);
};

class TroopDetailPageView : public AbstractUiViewBase<TroopDetailPageModelView> {
public:
    static constexpr const char* Name = "TroopDetailPageViewNew";
    static constexpr const char* LevelUpPageName = "TroopLevelUpPageView";
    // Troops whose base id reads as an integer up to this one are the basic troops: no description, no slots.
    static constexpr int32_t LastBasicTroopId = 5;
    static constexpr size_t BasicAttrCount = 4;

    // Raised when the page closes.
    static inline Event<> TroopDetailPageCloseAction;
    // Raised on closing when the lock was toggled in that showing; every enabled troop card refreshes.
    static inline Event<> TroopLockChange;
    // Raised with false on closing; the summon screen's touch control listens.
    static inline Event<bool> ControlSummonScrollAction;

    engine::Ref<engine::Button> LockButton;
    engine::AssetRef LockSprite;
    engine::AssetRef UnlockSprite;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> TroopImage;
    engine::Ref<NameValueLabel> LevelText;
    std::vector<engine::NodeRef> StarGroup;
    engine::NodeRef AttributeContent;
    engine::Ref<engine::Image> TroopFrame;
    engine::Ref<engine::Image> TroopTopBg;
    engine::Ref<engine::Image> TroopBottomBg;
    engine::Ref<engine::Image> TroopBgImage;
    engine::Ref<engine::Button> LevelUpButton;
    engine::Ref<engine::Text> DescriptionText;
    std::vector<BasicAttr> BasicAttrs;
    engine::NodeRef NoticeKeyTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A TroopDetailPageViewParam shows its troop; anything else is ignored. A troop that is neither the
    // player's (from the bag) nor a design, or whose design is unknown, leaves the page as it was.
    void SetData(const std::any& param) override;
    // Reports a lock change of this showing, the close and the summon scroll, then closes.
    void CloseMethod() override;

    void LevelUpButtonClick();
    void OnLockButtonClick();
    // The attribute's tip, bottom-middle at the slot's node.
    void DetailButton(GdsEnumTroopAttr attr, engine::Node* node);

    // The attribute rows in show order, as the last SetData listed them.
    const std::vector<AttributeData>& Attributes() const { return _attributes; }
    bool IsLockChange() const { return _isLockChange; }
    bool NotClick() const { return _notClick; }

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // The record the parameter names: the player's own, a new level-1 record of a design, or the given one;
    // null when none can be shown.
    static std::shared_ptr<::TroopData> ResolveRecord(const TroopDetailPageViewParam& param);
    void RefreshLockButton();
    void ShowArt(const GdsTroop& design);
    void ShowAttributeRows();
    void ShowBasicAttrs(const GdsTroop& design, const ::TroopData& record);

    std::vector<engine::Ref<AttributeItemView>> _attributeList;
    std::vector<AttributeData> _attributes;
    bool _isFromBag = false;
    bool _notClick = false;
    bool _showLevelButton = false;
    bool _showMaxAttr = false;
    std::shared_ptr<::TroopData> _troopData;
    bool _isLockChange = false;
    EventToken levelUpToken_ = 0;
    EventToken lockToken_ = 0;
};
