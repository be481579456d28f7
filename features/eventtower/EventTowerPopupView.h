#pragma once
// The forced start pop-up of an event tower "EventTowerPopupView": the screen loads the tower's own content
// template (its PopupStyle) and fills itself with it; the content shows the title, the time left to fight,
// the realms the tower asks for, close buttons and a go-to button that leads to the PVE hub.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class Template;
}
class ShowTimeText;

class EventTowerPopupModelView : public ModelViewBase {
public:
    std::string Id;
    std::string PopupViewItemPath;

    bool DataReady() const override { return !Id.empty(); }
    // Announces only a change of tower.
    void SetId(const std::string& id);
    void UpdateInternalData() override;
    void Deactivate() override;
};

class EventTowerPopupItem : public engine::Component {
public:
    static constexpr const char* PveListView = "PveListView";

    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Button> GoToButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<ShowTimeText> CountdownText;
    std::vector<engine::Ref<engine::Image>> RealmImages;
    std::function<void()> CloseEvent;

    void SetData(const std::string& eventTowerId);
    void CloseButtonClick();
    void GoToButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<EventToken> closeTokens_;
    EventToken goToken_ = 0;
};

class EventTowerPopupView : public AbstractUiViewBase<EventTowerPopupModelView> {
public:
    static constexpr const char* Name = "EventTowerPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // An EventTowerPopupViewIps names the tower; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;

private:
    void RemoveChildren();
    void SetTrigger(const char* name);
    const engine::Template* LoadedContent() const;
};
