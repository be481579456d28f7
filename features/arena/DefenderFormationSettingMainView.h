#pragma once
// The ranked arena's defender formation pop-up "DefenderFormationSettingMainView" (parameter: the pair
// (formation setting id, the edited team's formation code)): the season's formation presets with their names
// and pictures, the save cooldown since the last formation change, and the choice reported through
// ChangeDefenderId to the team editor, which writes it into the team it edits. The pop-up sends nothing.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankingFormationInfo;
class ShowTimeText;

class DefenderFormationSettingMainModelView : public ModelViewBase {
public:
    std::string DefenderFormationSettingId;
    std::vector<std::shared_ptr<RankingFormationInfo>> FormationList;
    int64_t CanSaveTimeCd = 0;

    void SetData(const std::string& defenderFormationSettingId);
    bool DataReady() const override { return !DefenderFormationSettingId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;
};

// One preset slot of the template.
struct DefenderFormationSettingButton {
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> Text;
};

class DefenderFormationSettingMainView : public AbstractUiViewBase<DefenderFormationSettingMainModelView> {
public:
    static constexpr const char* Name = "DefenderFormationSettingMainView";
    static constexpr const char* Path = "Hero/New/Templates/ChooseFormationPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    // Raised with the formation code the player picked.
    static inline Event<const std::string&> ChangeDefenderId;

    engine::Ref<engine::Image> FormationImage;
    engine::Ref<engine::Button> SaveButton;
    engine::Ref<::ShowTimeText> CountdownText;
    engine::NodeRef CountdownContent;
    engine::Ref<engine::Text> ShowNameTip;
    engine::Ref<engine::Text> CurrentFormationName;
    std::vector<engine::Ref<engine::Button>> PresetButtons;
    std::vector<engine::Ref<engine::Text>> PresetTexts;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A pair of strings; anything else is ignored.
    void SetData(const std::any& param) override;

    // The template's preset slots, button and text pairs in order.
    std::vector<DefenderFormationSettingButton> DefenderFormationSettingButtons() const;
    int32_t CurrentSelectIndex() const { return _currentSelectIndex; }

    void DefenderFormationSettingButtonClick(int32_t index);
    void SaveButtonClick();
    void CountdownEnd();
    void RefreshButtonStatus();
    void ShowCurrentSelect();

    static void ResetStaticFields() { ChangeDefenderId.Clear(); }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    int32_t _currentSelectIndex = 0;
    std::string _defaultFormationId;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _tokens;
};
