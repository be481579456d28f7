#pragma once
// The promotion pop-up of one open summon pool, shown by the forced pop-up queue in the city: a frame that
// places the pool's own promotion item (its PopupTemplate). The item shows one of the pool's featured heroes
// with its name, element icon and glow, the pool's title picture in the game language, an unfoldable detail
// panel, close buttons and a go button that opens the pool's page.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class CommonLoadSkeletonComponent;
class GdsSummon;

class SummonAdPopupModelView : public ModelViewBase {
public:
    std::string AdPopItemPath;

    const std::string& Id() const { return _id; }
    // Raises the change only when the id changes.
    void SetId(std::string id) { SetValue(_id, std::move(id)); }
    bool DataReady() const override { return !_id.empty(); }
    void UpdateInternalData() override;
    // Disabled: the id is cleared, so the next showing computes again.
    void Deactivate() override;

private:
    std::string _id;
};

class SummonAdPopupView : public AbstractUiViewBase<SummonAdPopupModelView> {
public:
    static constexpr const char* Name = "SummonAdPopup";
    static constexpr const char* TypeName = "SummonAdPopupView";
    static constexpr const char* Path = "Summon/SummonAdPopup/Templates/SummonAdPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A text parameter is the pool id; anything else is ignored.
    void SetData(const std::any& param) override;
    void Refresh() override;
    void CloseMethod() override;

    engine::Node* Item() const { return _item.Get(); }

    static void Register();

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ReleaseItem();

    engine::NodeRef _item;
    bool _loaded = false;
    uint64_t _request = 0;
    EventToken closeToken_ = 0;
};

class SummonAdPopupItem : public engine::Component {
public:
    static constexpr const char* TypeName = "SummonAdPopupItem";
    static constexpr const char* EffectPath = "UIEffectCommon/Castings/UIEffectCommonGlow";
    // The drawing layer of the glow and its children.
    static constexpr const char* EffectLayer = "UI2";
    static constexpr double FoldTime = 0.1;

    std::vector<engine::Ref<engine::Button>> CloseBtn;
    engine::Ref<engine::Text> HeroName;
    engine::Ref<engine::Image> AdNameImage;
    engine::Ref<engine::Button> GoBtn;
    engine::NodeRef EffectContent;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    engine::Ref<engine::Image> ElemmentPawnImage;
    engine::Ref<engine::Button> ShowBaseFloatViewButton;
    engine::Ref<engine::Button> HideBaseFloatViewButton;
    engine::NodeRef NodeBaseInfoView;

    // Raised to close the pop-up.
    static inline Event<> CloseEvent;

    void SetData(const std::string& poolId);
    void CloseBtnClick();
    void GoBtnClick();
    void ShowBaseFloatView();
    void HideBaseFloatView();

    const std::string& HeroId() const { return _heroId; }
    engine::Node* Glow() const { return _glow.Get(); }

    static void ResetStaticFields() { CloseEvent.Clear(); }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceGlow(const engine::Template& glow);

    const GdsSummon* _gdsSummon = nullptr;
    std::string _poolId;
    std::string _heroId;
    engine::NodeRef _glow;
    uint64_t _request = 0;
    std::vector<EventToken> closeTokens_;
    EventToken goToken_ = 0, showToken_ = 0, hideToken_ = 0;
};
