#pragma once
// The team editor's reminder that its changes are not saved: discard drops them and closes the editor, save
// keeps them (and shares the team when sharing was asked); either closes the reminder. The editor is reached
// through TeamEditorOptions, which it implements, so the battle needs nothing of the feature above it.

#include <any>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class LabelButton;

// What the reminder asks of the team editor.
class TeamEditorOptions {
public:
    virtual ~TeamEditorOptions() = default;
    // Drops the unsaved changes and closes the editor.
    virtual void DiscardOption() = 0;
    // Saves; then shares the team when sharing was asked, otherwise closes the editor.
    virtual void SaveOption() = 0;
};

class RemindTipPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "RemindTipPopupView";

    engine::Ref<LabelButton> DiscardBtn;
    engine::Ref<LabelButton> SaveBtn;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // Keeps the team editor that opened it: a component reference (engine::Ref<engine::Component>) to a
    // component that implements TeamEditorOptions; any other parameter is ignored.
    void SetData(const std::any& param) override;

    void DiscardOption();
    void SaveOption();

    // The screen's component type with its fields.
    static void RegisterType();

protected:
    void OnCreate() override;
    void Refresh() override {}

private:
    TeamEditorOptions* PageView() const;

    engine::Ref<engine::Component> _pageView;
};
