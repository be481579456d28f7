#pragma once
// "AllianceSettingView": edits the own alliance's profile from the alliance mirror and, for a position with
// the war-setting right, switches its alliance-war sign-up. Only the leader changes the name and the flag.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/alliance/screens/AllianceProfileFormView.h"

class AllianceData;

class AllianceSettingView : public AllianceProfileFormView {
public:
    static constexpr const char* Name = "AllianceSettingView";
    static constexpr const char* LeaderPosition = "0";

    engine::NodeRef NameFrame;
    engine::Ref<engine::Button> SaveButton;
    engine::NodeRef WarPanel;
    engine::Ref<engine::Button> WarButton;
    // Shows the sign-up.
    engine::NodeRef WarToggleOn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The parameter is ignored: the alliance mirror is edited.
    void SetData(const std::any& param) override;

    void Save();
    void WarClicked();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OpenFlagPopup() override;

private:
    void DrawWarPanel();
    void SendWarApply(bool join);
    bool IsLeader() const;

    std::shared_ptr<AllianceData> _alliance;
    std::vector<std::shared_ptr<void>> _held;
};
