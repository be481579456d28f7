#pragma once
// The ways into a battle pass season: the container page with its reward-track and tasks tabs (a tab of the
// welfare hub and of the missions screen), the HUD entry that counts the claimable rewards and opens the hub on
// the season, and the season pop-up that loads the season's own template and invites the player there.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class QelToggleButton;
class RedPointButton;
class ShowTimeText;
class UserData;

enum class BattlePassShowPageType : int32_t { BattlePassView = 0, BattlePassMission = 1 };

class BattlePassShowModelView : public ModelViewBase {
public:
    BattlePassShowModelView();

    std::string BattlePassId;
    ::BattlePassShowPageType BattlePassShowPageType = ::BattlePassShowPageType::BattlePassView;
    // The active phase has ended but the display has not.
    bool ShowMissionEnd = false;
    std::shared_ptr<UserData> Userdata;

    void SetData(const std::string& battlePassId, ::BattlePassShowPageType type);
    void SetType(::BattlePassShowPageType type);
    void ResetData() { BattlePassId.clear(); }

    bool DataReady() const override { return !BattlePassId.empty(); }
    void UpdateInternalData() override;
};

class BattlePassShowView : public ViewBase<BattlePassShowModelView> {
public:
    static constexpr const char* TypeName = "BattlePassShowView";
    static constexpr const char* Path = "Mission/Templates/BattlePassShowView";
    // The page templates, by slot: reward track (the track screen's own), tasks, ended tasks.
    static constexpr std::array<const char*, 3> PagePaths = {"Wharf/Templates/BattlePassView",
                                                             "Mission/Templates/BattlePassMission",
                                                             "Mission/Templates/BattlePassMissionEnded"};

    engine::Ref<QelToggleButton> BattlePassViewButton;
    engine::Ref<QelToggleButton> BattlePassMissionButton;
    engine::NodeRef ViewContent;

    // Starts from empty page slots and shows the season on that page.
    void SetData(const std::string& battlePassId, BattlePassShowPageType type);
    // The page instance of a slot, or null.
    engine::Node* Page(size_t slot) const { return slot < _pages.size() ? _pages[slot].Get() : nullptr; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPage(size_t slot);
    void GivePageItsSeason(size_t slot);
    void ReleasePages();

    std::array<engine::NodeRef, 3> _pages;
    EventToken collectToken_ = 0;
    EventToken refreshToken_ = 0;
    EventToken closeToken_ = 0;
};

// The welfare drop list's entry of one season.
class BattlePassHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "BattlePassHudButton";
    static constexpr const char* Path = "Hud/Templates/HudFuliBattlePassEntry";
    static constexpr const char* NodePrefix = "HudFuliBattlePassEntry_";

    engine::Ref<engine::Button> Button;
    engine::Ref<::RedPointButton> RedPointButton;

    // Names the node after the season and counts its claimable rewards on the badge.
    void SetData(const std::string& battlePassId);
    const std::string& BattlePassId() const { return _battlePassId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _battlePassId;
};

// The content of a season's pop-up template: the time left, the way to the welfare hub and the close button.
class BattlePassPopView : public engine::Component {
public:
    static constexpr const char* TypeName = "BattlePassPopView";

    // Raised by the close button; the pop-up closes on it.
    static inline Event<> CloseItem;

    engine::Ref<engine::Button> EntryEventButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> CloseButton;

    void SetData(const std::string& battlePassId);

    static void ResetStaticFields() { CloseItem.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _battlePassId;
    EventToken entryToken_ = 0;
    EventToken closeToken_ = 0;
};

// The forced season pop-up: loads the season's own template into its content area once per showing.
class ContentABattlePassPopView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ContentABattlePassPopView";

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void CloseMethod() override;
    // Takes a BattlePassViewIps; anything else is ignored and nothing loads.
    void SetData(const std::any& param) override;

    engine::Node* ContentInstance() const { return _content.Get(); }

    static void RegisterType();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadContent();

    std::string _battlePassId;
    engine::NodeRef _content;
    bool _loaded = false;
    EventToken closeToken_ = 0;
};
