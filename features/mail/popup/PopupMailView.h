#pragma once
// A pop-up mail: the container screen that loads the mail's body template from its table row, and the body
// with the title, the content with its parameters, the rewards and the collect button.

#include <any>
#include <string>

#include "base/Event.h"
#include "features/mail/popup/PopupMailModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

class UiYield;

class PopupMailView : public ViewBase<PopupMailModelView> {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Button> CollectButton;

    // Shared by every container: closes the shown container, and tells it a body is shown.
    static inline Event<> CloseTheView;
    static inline Event<> LoadPopupMail;
    static void ResetStaticFields();

    void SetData(const std::string& mailId) { ModelView().SetPopupMaidId(mailId); }
    void CollectButtonClick();
    // ". " becomes "." and an ideographic space of size 6.
    static std::string SetSpace(const std::string& text);
    // The content with its parameters as {0}, {1}, ...; a placeholder without parameter, or a text that is not a
    // valid format, keeps the placeholder as written.
    static std::string FormatContent(const std::string& content, const std::vector<std::string>& params);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _collectToken = 0;
};

class ContentPopupMailView : public AbstractUiViewBase<ContentPopupMailModelView> {
public:
    static constexpr const char* Name = "ContentPopupMailView";

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A text parameter is the mail id; anything else is ignored.
    void SetData(const std::any& param) override;
    // While a body is shown the back key does not close the container.
    void SetClosedByEscapeBtn() { SetCanBeClosedByEscapeBtn(false); }
    PopupMailView* Body() const { return _body.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void PlaceBody(const engine::Template& source);

    bool _loaded = false;
    engine::Ref<PopupMailView> _body;
    Event<>::Subscription _closeSubscription;
    Event<>::Subscription _loadSubscription;
};
