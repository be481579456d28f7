#pragma once
// "AllianceCreateView": the screen of a player without an alliance. The join page holds the alliance search
// (recommended alliances at once); the create page holds the profile form, the gem price and the create
// button, whose confirmation creates the alliance. A created alliance, or an application accepted while the
// screen is open, leads to the hall.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/alliance/screens/AllianceProfileFormView.h"

class AllianceSearchView;

// The create screen's page, also the index of its tab button; taken boxed as the screen's parameter.
enum class AllianceCreateViewPageType : int32_t { Join = 0, Create = 1 };

class AllianceCreateView : public AllianceProfileFormView {
public:
    static constexpr const char* Name = "AllianceCreateView";

    std::vector<engine::Ref<engine::Button>> TabButtons;
    // The page panels by page.
    std::vector<engine::NodeRef> PagePanels;
    engine::Ref<AllianceSearchView> SearchPanel;
    engine::Ref<engine::Button> CreateButton;
    engine::Ref<engine::Text> PriceText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A boxed AllianceCreateViewPageType chooses the page; anything else is the join page.
    void SetData(const std::any& param) override;

    AllianceCreateViewPageType Page() const { return _page; }
    // The gem price: the first item of the creation cost.
    static int64_t Price();
    // The create button: the empty-name dialogue or the priced confirmation.
    void CreateClicked();
    // The confirmed creation: the gem-shortage dialogue, or the mask and "create_alliance".
    void Create();

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OpenFlagPopup() override;

private:
    void ShowPage(AllianceCreateViewPageType page);

    AllianceCreateViewPageType _page = AllianceCreateViewPageType::Join;
    std::vector<std::shared_ptr<void>> _held;
};
