#pragma once
// A card of the decompose screen and of its quick-select pop-up: the piece with its stars, icon, name, power,
// level, wearer and suit, the tick of a picked piece and the shade of one that cannot be picked (worn or
// locked). A card of the screen reports a click to its screen; a card of the pop-up has no screen and raises
// ChangeSelectHero instead.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class EquipmentDecomposeListView;

class EquipmentDecomposeItemCard : public ViewBase<EquipmentModelView> {
public:
    engine::Ref<::EquipmentDecomposeListView> EquipmentDecomposeListView;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> DisplayNameText;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Text> LevelText;
    engine::NodeRef UsedHeroPanel;
    engine::Ref<engine::Text> UsedHeroText;
    engine::NodeRef SelectPanel;
    engine::NodeRef MaskPanel;
    engine::Ref<engine::Text> SuitNameText;
    engine::NodeRef SuitPanel;

    // (equipment id, selected), raised by a card without a screen.
    static inline Event<const std::string&, bool> ChangeSelectHero;

    // Binds the piece, not picked.
    void SetData(const std::string& equipmentId);
    // Binds the piece, picked when it is among the picked ids.
    void SetDataQuick(const std::string& equipmentId, const std::vector<std::string>& pickedIds);
    void SetSelect(bool selected);
    // The same for the card of that id only.
    void SetSelect(const std::string& equipmentId, bool selected);
    void OnButtonClick();

    bool IsSelect() const { return _isSelect; }
    const std::string& Id() { return ModelView().Id(); }

    static void ResetStaticFields() { ChangeSelectHero.Clear(); }

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(const std::string& equipmentId);

    bool _isSelect = false;
    std::shared_ptr<SpriteUnit> _iconSpriteResourceUnit;
    Event<const std::string&, bool>::Subscription _quickCardSubscription;
    EventToken _clickToken = 0;
};
