#pragma once
// The ranked arena's records pop-up "RankArenaRecordsPopupView" (parameter: the arena key, "1_" and the ranked
// arena id): the player's ranked fights, newest first and at most 20, as record rows of the ranked kind, or the
// empty mark without any.

#include <any>
#include <string>

#include "features/arena/match/ArenaRecordPopupView.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankArenaRecordsPopupView : public AbstractUiViewBase<ArenaRecordPopupModelView> {
public:
    static constexpr const char* Name = "RankArenaRecordsPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ItemTemplate = "RankArenaRecord";

    engine::Ref<engine::LoopGridView> RecordGrid;
    engine::NodeRef EmptyMark;

    // The arena key of the ranked arena with the given id.
    static std::string ArenaKey(const std::string& rankArenaId) { return "1_" + rankArenaId; }

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The arena key (a string); anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int index, int row, int column);
};
