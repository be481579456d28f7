#pragma once
// Around the lucky draw page: the forced pop-up that announces a running lucky draw (or a dice board event)
// once per device and leads into the event hub, with its body by kind; the lucky draw's body; and the prize
// record screen with its page buttons.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/events/luckydraw/EventDrawModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ForcePopupParams.h"

class ShowTimeText;

class ContentAEventDrawPopView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ContentAEventDrawPopView";

    // How the body of one kind is made: its template for the event, its binding once placed, and the static
    // close callback its bodies call. The lucky draw fills its row; the dice board fills its own.
    struct BodyRow {
        std::function<std::string(const std::string& eventId)> TemplatePath;
        std::function<void(engine::Node& body, const std::string& eventId)> Bind;
        Event<EventActivityType>* CloseItem = nullptr;
    };
    static inline std::map<EventActivityType, BodyRow> Bodies;

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // Only an (event id, kind) pair, bare or boxed: kept, and the body loaded.
    void SetData(const std::any& param) override;
    // Returns that kind's body to the pool, then the base closing.
    void CloseMethod(EventActivityType kind);
    using UiViewComponent::CloseMethod;

    // The body of a kind on display; null when none.
    engine::Node* Body(EventActivityType kind) const;
    bool Loaded() const { return _loaded; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void LoadItem();

    std::string _eventId;
    EventActivityType _kind = EventActivityType::EventDraw;
    bool _loaded = false;
    uint64_t _request = 0;
    std::map<EventActivityType, engine::NodeRef> _bodies;
    std::vector<std::pair<Event<EventActivityType>*, EventToken>> _closeTokens;
};

class EventDrawPopView : public engine::Component {
public:
    static constexpr const char* TypeName = "EventDrawPopView";

    engine::Ref<engine::Button> EntryEventButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> CloseButton;

    // Raised by every lucky draw body's close with the kind EventDraw.
    static inline Event<EventActivityType> CloseItem;
    static void ResetStaticFields() { CloseItem.Clear(); }

    // Marks the draw's pop-up as shown on this device, counts down to the end of the window in force.
    void SetData(const std::string& drawId);
    void Close();
    // Closes, then opens the hub on the draw.
    void Enter();

    const std::string& DrawId() const { return _drawId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _drawId;
    EventToken _close = 0, _enter = 0;
};

class DetailRecordView : public AbstractUiViewBase<DetailRecordModelView> {
public:
    static constexpr const char* Name = "DetailRecordView";

    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color SelectColor{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Button>> PageSignButtons;  // button i selects page i + 1

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // Only a page type.
    void SetData(const std::any& param) override;
    void SelectPage(int32_t index);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<EventToken> _pageTokens;
};
