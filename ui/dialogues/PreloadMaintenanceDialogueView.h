#pragma once
// The maintenance dialogue, opened from the built-in resources while the server is in maintenance: the minutes
// left, a countdown of the seconds left and one button that opens the game's social page and then runs the
// caller's action (the connection step passes one that quits). The dialogue does not close itself.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class LabelButton;
class ShowTimeText;

class PreloadMaintenanceDialogueModelView : public ModelViewBase {
public:
    // Seconds until the maintenance ends.
    int64_t Time() const { return _time; }
    void SetTime(int64_t value) { SetValue(_time, value); }

private:
    int64_t _time = 0;
};

class PreloadMaintenanceDialogueView : public AbstractUiViewBase<PreloadMaintenanceDialogueModelView> {
public:
    static constexpr const char* Name = "PreloadMaintenanceDialogue";

    engine::Ref<LabelButton> ConfirmBtn;
    engine::Ref<engine::Text> Description;
    engine::Ref<ShowTimeText> CountDownTime;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // param: std::pair<int64_t, std::function<void()>>, the seconds left and the confirm action; anything else
    // leaves the dialogue as it was.
    void SetData(const std::any& param) override;
    void ConfirmBtnClick();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::function<void()> _confirmAction;
    EventToken _confirmToken = 0;
};
