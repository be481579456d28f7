#pragma once
// The small alliance pop-ups: the application pop-up "AllianceRequestPopupView", the announcement
// "AllianceAnnouncementPopupView", the alliance-unlocked pop-up "AllianceUnlockPopup" and the war-chest
// opening pop-up "AllianceTreasureChestOpenPopView".

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/InputCharactersShow.h"

class AllianceInfoView;

// Takes the info pop-up that opens it and sends the application text through it.
class AllianceRequestPopView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceRequestPopupView";

    engine::Ref<engine::InputField> MessageInput;
    engine::Ref<::InputCharactersShow> MessageHint;
    engine::Ref<engine::Button> SendButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    void Send();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void UpdateHint();

    engine::Ref<AllianceInfoView> _opener;
    std::vector<std::shared_ptr<void>> _held;
};

// Shows the announcement (or its placeholder) and marks it read on every opening.
class AllianceAnnouncementPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceAnnouncementPopupView";

    engine::Ref<engine::Text> AnnouncementText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A text parameter is the announcement; anything else shows the placeholder.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override {}
};

// Opens the create screen on its join or its create page.
class AllianceUnlockPopup : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceUnlockPopup";

    engine::Ref<engine::Button> JoinButton;
    engine::Ref<engine::Button> CreateButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<std::shared_ptr<void>> _held;
};

// Claims the alliance war chest when opened; the war hall closes it after the chest animation.
class AllianceTreasureChestOpenPopView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceTreasureChestOpenPopView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<void> _close;
};
