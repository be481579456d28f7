#pragma once
// Booking the season map: the selection pop-up lists the seasons of the map under their chapter titles with their
// lock and booked marks; a season opens its introduction, from which a member with the co-op permission books it
// before the fight starts. The rules pop-up is the template's content alone.

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/GveModelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class GdsGveSeason;

struct GveStageIntroduceViewIps : UiViewParam {
    std::string GveId;
    std::string GveSeasonId;

    GveStageIntroduceViewIps() = default;
    GveStageIntroduceViewIps(std::string gveId, std::string gveSeasonId)
        : GveId(std::move(gveId)), GveSeasonId(std::move(gveSeasonId)) {}
    std::string ToViewDataLog() override { return GveId + "-" + GveSeasonId; }
};

class ChapterNameItem : public engine::Component {
public:
    engine::Ref<engine::Text> ChapterName;

    // The text of the key.
    void SetData(const std::string& displayName);
};

class MapPreviewItem : public engine::Component {
public:
    static constexpr const char* IntroduceViewName = "GveStageIntroduceView";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> NameText;
    engine::NodeRef Lock;
    // The booked mark.
    engine::NodeRef IsSelect;
    const ::GdsGveSeason* GdsGveSeason = nullptr;

    void SetData(const std::string& gveSeasonId);
    // The season's introduction.
    void ButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _gveId;
    std::string _gveSeasonId;
    EventToken clickToken_ = 0;
};

class MapSelectionItemCard : public engine::Component {
public:
    engine::Ref<::MapPreviewItem> MapPreviewItem;
    engine::Ref<::ChapterNameItem> ChapterNameItem;

    static void InitCard(MapSelectionItemCard* item, const MapSelectionItemData& itemData) {
        if (item) item->SetData(itemData);
    }
    // Shows the child of the row's kind; the card takes that child's height.
    void SetData(const MapSelectionItemData& itemData);
};

class GveMapSelectionPopupView : public AbstractUiViewBase<GveMapSelectionPopupModelView> {
public:
    static constexpr const char* Name = "GveMapSelectionPopupView";

    // The entry announcing further seasons, kept last.
    engine::NodeRef ComingSoon;
    engine::NodeRef Content;
    engine::Ref<::MapSelectionItemCard> MapSelectionItemCard;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The co-op id as a string; anything else is ignored.
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<::MapSelectionItemCard>>& Cards() const { return _list; }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<::MapSelectionItemCard>> _list;
};

class GveStageIntroduceView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveStageIntroduceView";
    static constexpr const char* WaitingMaskName = "WaitingMask";

    engine::Ref<engine::Button> ChoiceButton;
    engine::Ref<engine::Text> TitleText;
    engine::NodeRef TitleLock;
    engine::Ref<engine::Text> ContentText;
    engine::NodeRef CanNotChoiceTipPanel;
    engine::Ref<engine::Text> CanNotChoiceTipText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GveStageIntroduceViewIps; anything else is ignored.
    void SetData(const std::any& param) override;
    void RefreshView();
    // Books the season.
    void ChoiceButtonClick();
    void WhenSelectionSuccess();

    static void RegisterType();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<GveStageIntroduceViewIps> _viewIps;
    EventToken clickToken_ = 0;
    EventToken successToken_ = 0;
};

class GveIntroducePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveIntroducePopupView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any&) override {}

    static void RegisterType();

protected:
    void Refresh() override {}
};

// The components of the season list and the three pop-ups.
void RegisterGveMapSelectionTypes();
