#pragma once
// The two pop-ups before an account deletion: the terms "LogoutLicensePopupView", whose confirm button stays
// locked until the terms are scrolled to their end, and the last notice "LogoutLastNoticePopupView". Neither
// sends a request: the last notice only closes.

#include <any>
#include <string>

#include "net/AbstractCommand.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class LogoutLicensePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "LogoutLicensePopupView";
    static inline const UiLayerEnum Layer = UiLayerEnum::Popup;
    static std::string Path() { return RegisteredViewPath(Name); }

    engine::Ref<engine::ScrollRect> LicenseScrollRect;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return Path(); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    bool IsReadEnd() const { return _isReadEnd; }
    void OnConfirmButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine RebuildNextFrame();
    // Each frame until the terms reach their end (the lower edge: a vertical position of 0 or less, where 1
    // is the top), then unlocks the confirmation; a text that fits the view reads 0 and unlocks at once.
    engine::Routine WatchReadEnd();

    bool _isReadEnd = false;
    EventToken _confirmListener{};
};

class LogoutLastNoticePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "LogoutLastNoticePopupView";
    static inline const UiLayerEnum Layer = UiLayerEnum::Popup;
    static std::string Path() { return RegisteredViewPath(Name); }

    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> ConfirmText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return Path(); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    void OnCancelButtonClick();
    void OnConfirmButtonClick();
    // Kept for a deletion request; nothing subscribes it.
    void RevokeAccoutFinish(AbstractCommand& /*command*/, AbstractCommand::CommandExecuteEnum /*kind*/,
                            const CommandChangeInfo& /*data*/) {}

    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _cancelListener{};
    EventToken _confirmListener{};
};
