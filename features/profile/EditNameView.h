#pragma once
// The rename pop-up "EditNameView": the player types a new nickname and confirms; the first rename is free,
// later ones cost gems, which the pop-up shows and checks before sending "change_nickname". While the server
// answers a wait panel blocks input; an accepted rename redraws the screen that opened the pop-up and closes it,
// a refused one shows the error in a dialogue and behind a small error mark.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/EditNameViewParam.h"

class InputCharactersShow;

class EditNameModelView : public ModelViewBase {
public:
    std::string UserName;
    int32_t CostRename = 0;
    bool CanFreeRename = false;
    bool CostRenameHaveEnoughGem = false;
    int32_t LimitCharNum = 24;

    void UpdateInternalData() override;
};

class EditNameView : public AbstractUiViewBase<EditNameModelView> {
public:
    static constexpr const char* Name = "EditNameView";
    // The least UTF-16 units of a name that may be sent.
    static constexpr int32_t MinNameUnits = 3;
    static constexpr const char* EnoughGemColor = "#6D4848";
    static constexpr const char* NotEnoughGemColor = "#D01616";

    engine::NodeRef WaitPanel;
    engine::NodeRef IsFreeRenamePanel;
    engine::NodeRef IsNotFreeRenamePanel;
    engine::Ref<engine::Text> RenameCostText;
    engine::Ref<::InputCharactersShow> InputCharactersShow;
    engine::Ref<engine::Button> ErrorEditNameButton;
    engine::Ref<engine::InputField> EditNameInputField;
    engine::Ref<engine::Button> EditNameCheckButton;
    engine::Ref<engine::Text> FloatingWindowText;
    engine::NodeRef FloatingWindow;
    engine::Ref<engine::Button> FloatingWindowButton;

    // The profile screen listens to the first; nothing listens to the second yet.
    static inline Event<> RefreshPlayerInfo;
    static inline Event<> RefreshChat;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Keeps the screen to redraw and hides the error mark; another parameter is ignored.
    void SetData(const std::any& param) override;

    void CheckEditNameButtonClick();
    void OnInputValueChange(const std::string& text);
    void ChangeNameSuccessEvent();
    void ChangeNameFailEvent(const std::string& text);
    void ErrorEditNameButtonClick();
    void ErrorEditNameCloseButtonClick();
    void LimitCharUpdate();

    ReFreshWhichView ReFreshView() const { return _reFreshView; }
    static void Register();
    static void ResetStaticFields();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetCostColor(const char* html);

    ReFreshWhichView _reFreshView = ReFreshWhichView::PlayInfoView;
    std::string _lastError;
    EventToken inputToken_ = 0;
    EventToken successToken_ = 0;
    EventToken failToken_ = 0;
    EventToken checkToken_ = 0;
    EventToken errorToken_ = 0;
    EventToken bubbleToken_ = 0;
};
