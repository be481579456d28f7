#pragma once
// The battle records of one co-op stage: the pop-up that asks the server for them on every opening and lists
// them in reply order, and one row (who fought how long ago, the damage, the kills, the boss and the recorded
// team with its power).

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class GetGveStageRecordCommandParam;
class GveStageRecordData;
class PlayerAvatarUi;
class PlayerInfoHeroAndTroopItemCard;

struct GveBattleRecordIps : UiViewParam {
    std::string GveId;
    std::string GveStageId;

    GveBattleRecordIps() = default;
    GveBattleRecordIps(std::string gveId, std::string gveStageId)
        : GveId(std::move(gveId)), GveStageId(std::move(gveStageId)) {}
    std::string ToViewDataLog() override { return GveId + "-" + GveStageId; }
};

class GveBattleRecordItem : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Image> EnemyImage;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> KilledText;
    std::vector<engine::Ref<PlayerInfoHeroAndTroopItemCard>> TeamItemViews;
    engine::Ref<engine::Text> TeamPowerText;

    static void ProcessItemCard(GveBattleRecordItem* item, const std::shared_ptr<GveStageRecordData>& record) {
        if (item && record) item->SetData(*record);
    }
    void SetData(const GveStageRecordData& gveBattleRecord);

    static void RegisterType();
};

class GveBattleRecordPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveBattleRecordPopupView";

    engine::Ref<GveBattleRecordItem> GveBattleRecordItemTemplate;
    engine::NodeRef NoRecord;
    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GveBattleRecordIps asks for the stage's records; anything else is ignored.
    void SetData(const std::any& param) override;
    void GetGveStageRecordSuccess(const std::shared_ptr<GetGveStageRecordCommandParam>& records);

    static void RegisterType();

protected:
    // The rows come with the reply.
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<GveBattleRecordIps> _viewIps;
    std::vector<engine::Ref<GveBattleRecordItem>> _gveBattleRecordItems;
    EventToken recordToken_ = 0;
};
