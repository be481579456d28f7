#pragma once
// The alliance info pop-up "AllianceInfoPopupView": any alliance's profile and members as "show_alliance"
// returns them, with the join action for a player without an alliance (free join or the request pop-up), and
// the joined and refused handling.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/AllianceParams.h"

class AllianceData;
class AllianceMembersView;

class AllianceInfoViewModelView : public ModelViewBase {};

class AllianceInfoView : public AbstractUiViewBase<AllianceInfoViewModelView> {
public:
    static constexpr const char* Name = "AllianceInfoPopupView";
    static constexpr const char* RequestViewName = "AllianceRequestPopupView";
    static constexpr const char* CreateViewName = "AllianceCreateView";
    // The refusal of a join while the target's kingdom is protected: shown with the time left.
    static constexpr const char* ProtectedKingdomCode = "30006";
    static constexpr const char* FreeJoinType = "0";

    engine::NodeRef LoadingCover;
    engine::Ref<AllianceMembersView> MembersPanel;
    engine::NodeRef WarEnergyNode;
    engine::Ref<engine::Text> WarEnergyText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // An AllianceInfoViewParam asks for that alliance.
    void SetData(const std::any& param) override;

    void JoinAction();
    // Sends an application with the text; always true.
    bool ApplicationForAccession(const std::string& text);
    const std::shared_ptr<AllianceData>& Alliance() const { return _alliance; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Loaded(const std::shared_ptr<AllianceData>& alliance);
    void Joined();
    void ShowFailed(const std::string& text);
    void JoinFailed(const std::string& code);
    void SendJoin(const std::string& text);

    std::shared_ptr<AllianceInfoViewParam> _param;
    std::shared_ptr<AllianceData> _alliance;
    std::vector<std::shared_ptr<void>> _subscriptions;
};
