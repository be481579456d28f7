#pragma once
// The root of a quest-set node, in the Quest scene and in the quest list: the set's names, icon, countdown and
// banners. A tap plays the current quest's opening dialogue once and opens its stage list; a two-level set
// first shows its level panel, whose buttons answer only once the panel's animation has ended.

#include <string>

#include "base/Event.h"
#include "features/quest/QuestSetItemModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class QuestClickableButton;
class QuestModesPanel;
class ShowTimeText;

class QuestSetItemView : public ViewBase<QuestSetItemModelView> {
public:
    static constexpr const char* QuestStageListView = "QuestStageListView";

    engine::Ref<engine::Text> QuestSetType;
    engine::Ref<engine::Text> QuestSetTitle;
    engine::Ref<engine::Image> QuestSetIcon;
    engine::Ref<engine::Button> QuestButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef IsNewBannerObject;
    engine::NodeRef CompleteBannerObject;
    engine::Ref<QuestClickableButton> NormalClickableButton;
    engine::Ref<QuestClickableButton> HardClickableButton;
    engine::Ref<QuestModesPanel> ModesPanel;

    // The new flag is not used: the model reads it from the player data.
    void SetData(const std::string& questSetId, bool isNew = false);
    void OnQuestButtonClick();
    bool ModesPanelOpened() const { return _isModesPanelOpened; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    void OpenStageList(QuestProvinceEnum level);
    void ShowModesPanel(bool show);
    void OnModesClick(QuestClickableButton* button);

    bool _isModesPanelOpened = false;
    EventToken questButtonToken_ = 0;
    EventToken panelAnimToken_ = 0;
    Event<QuestClickableButton*>::Subscription clickSubscription_;
};
