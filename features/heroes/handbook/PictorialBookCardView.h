#pragma once
// The handbook's cards, rows and group headers, and the pop-up that presents an activated hero. A card shows
// whether its hero is not yet obtained, can be activated or is activated; tapping one that can be activated
// sends the activation, any other opens the hero detail page in its handbook mode.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/handbook/PictorialBookTypes.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class CommonLoadSkeletonComponent;
class HeroCardViewHelper;
class UiYield;
namespace engine {
class Animator;
}

enum class PictorialBooKCardStatus : int32_t { None = 0, Inactive = 1, AbleActive = 2, Activated = 3 };

class PictorialBookCardModelView : public ModelViewBase {
public:
    std::string HeroBaseId;
    std::vector<std::string> HeroBasIdList;
    std::string HeroName;
    bool IsSpHero = false;
    PictorialBooKCardStatus CurrentPictorialBooKCardStatus = PictorialBooKCardStatus::AbleActive;

    bool DataReady() const override { return !HeroBaseId.empty(); }
    void SetHeroBaseId(std::string id) { SetValue(HeroBaseId, std::move(id), true); }
    void UpdateInternalData() override;
};

class PictorialBookCardView : public ViewBase<PictorialBookCardModelView> {
public:
    static constexpr const char* ActivateDisplayView = "PictorialBookActivateHeroDisplayView";

    engine::Ref<engine::Button> Button;
    engine::NodeRef UnCollect;
    engine::NodeRef CanCollect;
    engine::Ref<engine::Image> PortraitBg;
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> Portrait;
    engine::Ref<engine::Text> NameText;
    std::vector<engine::NodeRef> HeroStar;
    engine::Ref<HeroCardViewHelper> CardViewHelper;
    engine::Ref<engine::Animator> Animator;

    void SetData(const std::string& heroBaseId, const std::vector<std::string>& heroBaseIdList);
    void ButtonClick();
    // The activation's reply: hides the mask and redraws.
    void CollectSuccess();

    static void Register();

protected:
    void Refresh() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AbstractCommand> _activation;
    EventToken buttonToken_ = 0;
    EventToken successToken_ = 0;
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
};

// Marks the node that holds a row's cards.
class PictorialBookCardContainer : public engine::Component {};

class PictorialBookCardRow : public engine::Component {
public:
    std::vector<engine::Ref<PictorialBookCardView>> PictorialBookCardViews;

    void Init(const PictorialBookRow& heroIdList, const std::vector<std::string>& heroBaseIdList);
};

class PictorialBookNameView : public engine::Component {
public:
    std::vector<engine::NodeRef> Bgs;
    engine::Ref<engine::Text> NameText;
    int32_t TreeItemIndex = -1;

    void Init(int32_t index);
};

class PictorialBookActivateHeroDisplayView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "PictorialBookActivateHeroDisplayView";

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Image> NatureImage;
    std::vector<engine::NodeRef> HeroStar;
    engine::Ref<engine::Text> HeroName;
    std::vector<engine::NodeRef> StarQuality;
    engine::Ref<engine::Image> RealmImg;
    engine::Ref<engine::Text> RealmNameText;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter is the hero design id shown; anything else is ignored.
    void SetData(const std::any& param) override;

protected:
    void Refresh() override {}
};

void RegisterPictorialBookCards();
