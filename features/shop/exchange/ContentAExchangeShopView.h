#pragma once
// The stand-alone exchange shop screen: loads the shop's page template once per showing, stretched over its
// content, and closes when the page asks for it.

#include <any>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class ContentAExchangeShopModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Announces a change.
    void SetId(std::string id) { SetValue(_id, std::move(id), true); }
    // The page template: ShopPath of the shop.
    std::string ExchangeShopPath;

    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;
    void ClearData() override { _id.clear(); }

private:
    std::string _id;
};

class ContentAExchangeShopView : public AbstractUiViewBase<ContentAExchangeShopModelView> {
public:
    static constexpr const char* Name = "ContentAExchangeShopView";

    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    // A ContentExchangeShopPara selects the shop; anything else is ignored.
    void SetData(const std::any& param) override;
    // Returns the page to the pool, then closes the screen.
    void CloseMethod() override;
    // The page shown (tests, diagnostics).
    engine::Node* Page() const { return _page.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void PlacePage(const engine::Template& page);

    engine::NodeRef _page;
    bool _loaded = false;
    // Bumped by each load, so a page template arriving after the screen closed or reloaded is dropped.
    int32_t _generation = 0;
    EventToken _closeToken = 0;
};
