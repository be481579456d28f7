#pragma once
// A view: a component that draws what its model view holds. A data change marks the view; the first mark
// after activation refreshes at once, later marks once at the end of the frame, after the templates and
// sprites the view declared for preloading have loaded (default content shows until then).
//
// ViewBaseComponent carries the whole protocol over the untyped model view, so that the registry and the
// end-of-frame phase see one concrete type; ViewBase<TModelView> adds the typed model view.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/PlinthUtils.h"
#include "foundation/ResourceUnit.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "ui/framework/ModelViewBase.h"

class ViewBaseComponent : public engine::Component {
public:
    using TemplateUnit = ResourceUnit<engine::Template>;
    using SpriteUnit = ResourceUnit<engine::Sprite>;

    // Handles to load before the refresh; emptied by deactivation.
    std::vector<std::shared_ptr<TemplateUnit>> PreloadResourceUnits;
    std::vector<std::shared_ptr<SpriteUnit>> PreloadSpriteUnits;
    // Every handle this view has preloaded; released when it is destroyed.
    std::vector<std::shared_ptr<TemplateUnit>> AllLoadResourceUnit;
    std::vector<std::shared_ptr<SpriteUnit>> AllLoadSpriteUnit;

    // The model view, created on first access.
    virtual ModelViewBase& BaseModelView() = 0;

    // The handler of the model view's DataChangeEvent.
    void RefreshOnFrameEnd();

    template <class TItem, class TData>
    static void RefreshItemList(std::vector<engine::Ref<TItem>>& itemList, const std::vector<TData>* itemDataList,
                                TItem* itemTemplate, const std::function<void(TItem*, const TData&)>& process,
                                engine::Node* parent, const std::function<TItem*()>& instantiateMethod = nullptr,
                                const std::function<bool(TItem*, const TData&)>& isShow = nullptr) {
        PlinthUtils::Utility::RefreshItemList(itemList, itemDataList, itemTemplate, process, parent, instantiateMethod,
                                              isShow);
    }

    bool NeedRefresh() const { return _needRefresh; }

protected:
    // Draws the view from its model view.
    virtual void Refresh() = 0;
    // Adds handles to the two preload lists.
    virtual void PreparePreLoadResources() {}
    // Placeholder content while the preloads load.
    virtual void ShowDefaultData() {}
    // Undoes the placeholder state.
    virtual void TransFromDefaultDataToRealData() {}
    virtual void ClearPreloadResources();

    // Template and sprite handles owned by this view (released with it), for PreparePreLoadResources.
    void AddPreloadTemplate(const std::string& address);
    void AddPreloadSprite(const std::string& address);

    // Extensions call the base handler.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;
    void OnDestroy() override;

    // One end-of-frame pass: rebuild, preload, default content or refresh.
    void RefreshPass();

    bool _needRefresh = false;
    bool _modelViewNeedRefresh = false;
    bool _firstRefresh = false;
    bool _needTransFromDefaultToFormal = false;
    bool _defaultDataShowed = false;

private:
    EventToken dataChangeToken_ = 0;
};

template <class TModelView, class Base = ViewBaseComponent>
class ViewBase : public Base {
public:
    TModelView& ModelView() {
        if (!_modelView) _modelView = std::make_unique<TModelView>();
        return *_modelView;
    }
    ModelViewBase& BaseModelView() override { return ModelView(); }

private:
    std::unique_ptr<TModelView> _modelView;
};
