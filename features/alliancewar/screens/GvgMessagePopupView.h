#pragma once
// The war message pop-up ("GVGMessagePopupView"): the war's fight records, newest first, and the ranking of
// every war player of both sides by war score, on two tabs. Its lists are rebuilt when it is shown and at each
// tab press, not by pushes that arrive while it is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/GvgRankItem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class GvgSimpleMessageItemCard;

enum class GvgMessagePopupViewType : int32_t { Record = 0, Rank = 1 };

class GvgMessagePopupModelView : public ModelViewBase {
public:
    std::vector<GvgBattleMessage> RecordDataList;
    std::vector<GvgRankInfo> RankDataList;

    void SetData() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;
};

class GvgMessagePopupView : public AbstractUiViewBase<GvgMessagePopupModelView> {
public:
    static constexpr const char* Name = "GVGMessagePopupView";

    engine::Ref<engine::Button> RecordButton;
    engine::Ref<engine::Button> RankButton;
    engine::NodeRef RecordPanel;
    engine::NodeRef RankPanel;
    engine::NodeRef NoRecordTip;
    engine::NodeRef NoRankTip;
    engine::NodeRef RecordContent;
    engine::NodeRef RankContent;
    engine::Ref<GvgSimpleMessageItemCard> RecordItemTemplate;
    engine::Ref<GvgRankItem> RankItemTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    GvgMessagePopupViewType CurrentType() const { return _type; }
    void RecordButtonClick();
    void RankButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowTab(GvgMessagePopupViewType type);

    GvgMessagePopupViewType _type = GvgMessagePopupViewType::Record;
    std::vector<engine::Ref<GvgSimpleMessageItemCard>> _records;
    std::vector<engine::Ref<GvgRankItem>> _ranks;
    std::vector<std::shared_ptr<void>> _clicks;
};
