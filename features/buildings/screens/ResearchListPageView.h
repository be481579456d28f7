#pragma once
// The research list of a training camp or a forge, opened with the building's tile id: one row per entry the
// building offers up to two levels ahead, and a bottom bar that collects the finished units of its queue.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/screens/ResearchListPageModelView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class LabelButton;
class ResearchListItemView;
class TableView;

class ResearchListPageView : public AbstractUiViewBase<ResearchListPageModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "ResearchListPageView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<TableView> ListTableView;
    engine::Ref<LabelButton> CollectBtn;
    engine::NodeRef BottomBar;
    engine::NodeRef TrainingInfoNode;
    // The data-change kinds that refresh the page.
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The building's tile id as text; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    void CollectBtnClick();
    // The row last created for the index; none outside the list.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    void CreateCell(TableView* table, int index, engine::Node* cell);

    std::map<int, engine::Ref<ResearchListItemView>> _rows;
    bool _listenKindsSet = false;
    bool _scrollToTop = false;
    Event<TableView*, int, engine::Node*>::Subscription _cellCreated;
    EventToken _collectToken = 0;
};
