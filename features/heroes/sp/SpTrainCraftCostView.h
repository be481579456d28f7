#pragma once
// The SP training screens: the season event's banner of a training, the pop-up that picks the owned copy to
// train, the cost view that shows the SP form and the materials and sends the training, the material
// shortage pop-up and the one-time pop-up that announces the training.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/sp/SpTrainCraftCostModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class CommonLoadSkeletonComponent;
class HeroAscendNeedItem;
namespace engine {
class LoopGridView;
}

class SpHeroBannerView : public engine::Component {
public:
    engine::Ref<engine::Text> SpHeroName;
    engine::Ref<engine::Text> SpHeroDesc;
    engine::Ref<engine::Button> SpHeroButton;
    engine::Ref<engine::Image> BgImage;

    void SetData(const std::string& spTrainId);
    void RefreshView();

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _spTrainId;
    EventToken buttonToken_ = 0;
};

class SpHeroSelectPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SPHeroSelectPopupView";
    static constexpr const char* CardTemplate = "HeroCardStandard";

    engine::NodeRef NoHeroNode;
    engine::NodeRef HeroNode;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> NoHeroTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter is the training record id; anything else is ignored. Each opening forgets the
    // selection of an earlier one.
    void SetData(const std::any& param) override;
    // Takes a tapped card's hero only when it is one of the listed copies.
    void SetSelectId(const std::string& heroId);
    void ConfirmButtonClick();

    const std::vector<std::string>& SpHeroList() const { return _spHeroList; }
    const std::string& SelectHeroId() const { return _selectHeroId; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* GetItem(engine::LoopGridView& grid, int32_t index);

    std::string _spHeroTrainId;
    std::string _selectHeroId;
    std::vector<std::string> _spHeroList;
    Event<const std::string&>::Subscription click_;
    EventToken confirmToken_ = 0;
};

class SpTrainCraftCostView : public AbstractUiViewBase<SpTrainCraftCostModelView> {
public:
    static constexpr const char* Name = "SpTrainCraftCostViewNew";
    static constexpr const char* ShortageView = "SpHeroMaterialNotEnoughPopupView";
    static constexpr const char* HeroAscendNeedItemTemplatePath = "Hero/HeroAscendNeedItem/Prefabs/HeroAscendNeedItem";
    // The two stages of the training animation, in seconds.
    static constexpr double FirstStageSeconds = 0.6;
    static constexpr double SecondStageSeconds = 1.3;

    engine::Ref<engine::Text> SpHeroName;
    engine::Ref<engine::Text> SpHeroNameText;
    engine::NodeRef NeedCostContent;
    engine::Ref<engine::Image> HeroImage;
    engine::Ref<engine::Image> HeroImageGray;
    engine::NodeRef HeroImageContent;
    engine::NodeRef HeroImageGrayContent;
    engine::Ref<engine::Button> HeroDetailBtn;
    engine::Ref<engine::Button> SpHeroBtn;
    engine::NodeRef Line1;
    engine::NodeRef Line2;
    engine::NodeRef Line3;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    engine::Ref<engine::Image> RealmImg;
    engine::NodeRef ActiveNode1;
    engine::NodeRef ActiveNode2;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter is the instance id of the copy to train; anything else is ignored.
    void SetData(const std::any& param) override;

    static void HeroAscendNeedItemTemplateAsync(std::function<void(HeroAscendNeedItem*)> callback);
    // True when every entry holds enough (an empty list too).
    static bool CheckNeedItemAndResourceCondition(const std::vector<engine::Ref<HeroAscendNeedItem>>& list);
    void CheckEnoughShow(const std::vector<engine::Ref<HeroAscendNeedItem>>& list);
    void ConfirmButtonClick();
    void HeroDetailButtonClick();
    engine::Routine ActiveAnimation();

    const std::vector<engine::Ref<HeroAscendNeedItem>>& NeedItems() const { return _needItemList; }
    const std::vector<engine::Ref<HeroAscendNeedItem>>& NeedResources() const { return _needResourceList; }

    // Forgets the material entry template, which is otherwise kept for the whole run (the soft reload keeps it).
    static void ResetStaticFields() { _heroAscendNeedItemTemplateField = nullptr; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ResetAnimationNodes();
    void RefreshNeeds();

    std::vector<engine::Ref<HeroAscendNeedItem>> _needItemList;
    std::vector<engine::Ref<HeroAscendNeedItem>> _needResourceList;
    static inline const engine::Template* _heroAscendNeedItemTemplateField = nullptr;
    EventToken detailToken_ = 0;
    EventToken trainToken_ = 0;
};

class SpHeroMaterialNotEnoughPopupView : public AbstractUiViewBase<SpTrainCraftCostModelView> {
public:
    static constexpr const char* Name = "SpHeroMaterialNotEnoughPopupView";

    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<engine::Text> NotEnoughText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    EventToken confirmToken_ = 0;
};

class SpUnlockedPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SpUnlockedPopupView";
    static constexpr const char* ShownKey = "SpUnlockPopupShow";

    engine::Ref<engine::Button> GoButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Marks the pop-up shown to the player on this device.
    void SetData(const std::any& param) override;
    void GoButtonClick();
    // The last season event of the table that is open to the player and offers SP heroes; empty when none.
    static std::string FindSeasonEvent();

    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken goToken_ = 0;
};
