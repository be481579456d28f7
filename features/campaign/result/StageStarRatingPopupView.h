#pragma once
// The pop-up "StageStarRatingPoupupView": the star conditions of one stage mode, each marked earned or not
// from the player's stored star mask of the stage.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/campaign/result/StageStarConditionItemData.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ParamRecord.h"

class StageStarConditionItem;

class StageStarRatingPopupModelView : public ModelViewBase {
public:
    std::string _stageId;
    std::string _stageModesId;
    std::vector<StageStarConditionItemData> StarConditionItemDatas;

    void SetData(const std::string& stageId, const std::string& modesDataId);
    bool DataReady() const override { return !_stageModesId.empty(); }
    // A modes id the table lacks is logged with the table's not-found text and lists nothing.
    void UpdateInternalData() override;
    void Deactivate() override;
};

class StageStarRatingPopupView : public AbstractUiViewBase<StageStarRatingPopupModelView> {
public:
    static constexpr const char* Name = "StageStarRatingPoupupView";

    struct ViewParam : ParamRecord {
        ViewParam(std::string stageId, std::string modesDataId)
            : StageId(std::move(stageId)), ModesDataId(std::move(modesDataId)) {}
        std::string StageId;
        std::string ModesDataId;
    };

    engine::NodeRef Content;
    std::string ItemPath;  // the row template's address

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A shared ViewParam passes its ids to the model; anything else is ignored.
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<StageStarConditionItem>>& Rows() const { return _stageStarConditionItems; }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnDisable() override;

private:
    void FillRows(const engine::Template* rowTemplate);

    std::vector<engine::Ref<StageStarConditionItem>> _stageStarConditionItems;
};
