/*
 * Runs two popups over hero plans and items: one shows the price of a job and starts it, the other
 * announces finished work. In both, SetData stores the job kind and then the id in the model,
 * UpdateInternalData looks up the record in the dictionary for that kind, and Refresh puts the
 * result on screen. Confirming compares what the player holds with the cost and runs the
 * begin-work command only if no check finds a shortage, closing the popup either way. Each popup
 * also reports a tutorial step once its appear animation has finished.
 */
#include "features/buildings/screens/ResearchOrCraftCostView.h"

#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using T = GdsEnumTaskType;

bool IsItemTask(T type) { return type == T::Craft || type == T::UnlockCraft; }

void LoadIcon(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image.Get()) return;
    // The sprite may arrive later, so the callback holds its own copy of the reference; the
    // caller's may be gone by then.
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
        image.Get());
}

// The first resource line of that kind, or null.
const ResourceNumberGroup* FirstResource(const Cost& cost, PlayerResourceEnum kind) {
    // The result points into the cost's own list, so it stays valid only while the caller keeps
    // that Cost alive and unchanged.
    if (!cost.CostResourceList) return nullptr;
    for (const ResourceNumberGroup& line : *cost.CostResourceList)
        if (line.ResourceType == kind) return &line;
    return nullptr;
}

}  // namespace

void ResearchOrCraftCostModelView::UpdateInternalData() {
    const auto fill = [this](const auto* record, std::shared_ptr<Cost> cost) {
        // An unknown record leaves all four fields as they were; a CostData that is still null
        // makes Refresh do nothing and confirming just close.
        if (!record) return;
        Name = I18N::GetString(record->DisplayName);
        Desc = I18N::GetString(record->Description);
        IconPath = record->IconPath;
        CostData = std::move(cost);
    };
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    switch (ProduceType) {
        case T::TrainHero:
        case T::UnlockTrainHero: {
            const GdsTrainHero* plan =
                GdsManager::IdTrainHeroDictionary ? GdsManager::IdTrainHeroDictionary->Item(_id) : nullptr;
            // The test is needed although fill checks for null as well: the cost argument reads
            // plan before fill is entered.
            if (plan) fill(plan, ProduceType == T::TrainHero ? plan->TrainCost : plan->ResearchCost);
            break;
        }
        case T::Craft:
        case T::UnlockCraft: {
            const GdsItem* item = GdsManager::IdItemDictionary ? GdsManager::IdItemDictionary->Item(_id) : nullptr;
            if (!item) break;
            // An item carries two prices, one for making it and one for unlocking it; the job kind
            // decides which is shown and checked.
            fill(item, ProduceType == T::Craft ? item->CraftCost : item->ResearchCost);
            // Set for items only; Refresh hides the label for hero jobs, so an older number does
            // not show.
            if (user) OwnCount = user->GetItemCountByItemId(_id);
            break;
        }
        default: break;
    }
}

void ResearchOrCraftCostModelView::Deactivate() {
    _id.clear();
    ModelViewBase::Deactivate();
}

std::string ResearchOrCraftCostView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ResearchOrCraftCostView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void ResearchOrCraftCostView::SetData(const std::any& param) {
    const std::shared_ptr<ResearchOrCraftCostViewParam> record = UiViewParam::ParamAs<ResearchOrCraftCostViewParam>(param);
    if (!record) return;
    ResearchOrCraftCostModelView& model = ModelView();
    // Set before the id, because UpdateInternalData chooses dictionary and cost by it and must not
    // run with the previous kind.
    model.ProduceType = record->ProduceType;
    model.SetId(record->Id);
    _buildingId = record->BuildingId;
}

void ResearchOrCraftCostView::BeforeBaseOnEnable() {
    // The token doubles as the registered mark, zero meaning none, so a repeated enable does not
    // make one click confirm twice.
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && !_confirmToken)
        _confirmToken = PlinthUtils::Utility::AddButtonClickListener(confirm->Btn, [this] { ConfirmBtnClick(); });
}

void ResearchOrCraftCostView::BeforeBaseOnDisable() {
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && _confirmToken)
        PlinthUtils::Utility::RemoveButtonClickListener(confirm->Btn, _confirmToken);
    _confirmToken = 0;
    // Rearmed here so that the next opening reports its tutorial step again.
    _appearAnimCompleted = false;
}

void ResearchOrCraftCostView::OnUpdate() {
    if (_appearAnimCompleted) return;
    // Polled on each update until the animation has played through; the flag then keeps the step
    // from being sent every frame.
    if (PlinthUtils::Utility::CheckAnimationStateProgress(Animator, "PopupAppear", 1.0f, 0)) {
        _appearAnimCompleted = true;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::TrainConfirm);
    }
}

void ResearchOrCraftCostView::Refresh() {
    const ResearchOrCraftCostModelView& model = ModelView();
    if (!model.CostData) return;
    PlinthUtils::Utility::SetTextContent(ItemName, model.Name);
    PlinthUtils::Utility::SetTextContent(DescText, model.Desc);
    if (::ShowTimeText* time = TimeText.Get()) time->SetTime(model.CostData->Duration, false, nullptr, false);
    std::string caption;
    std::string label;
    bool itemIcon = false;
    switch (model.ProduceType) {
        case T::TrainHero: caption = "ui_train_time", label = "ui_train_hero"; break;
        case T::Craft: caption = "ui_craft_time", label = "ui_craft_item", itemIcon = true; break;
        case T::UnlockTrainHero: caption = "ui_research_time", label = "ui_act_research"; break;
        case T::UnlockCraft: caption = "ui_research_time", label = "ui_act_research", itemIcon = true; break;
        default: break;
    }
    // An unlisted job kind leaves both keys empty; the texts are then blanked without a lookup.
    PlinthUtils::Utility::SetTextContent(TimeCaption, caption.empty() ? caption : I18N::GetString(caption));
    if (LabelButton* confirm = ConfirmButton.Get())
        PlinthUtils::Utility::SetTextContent(confirm->Label, label.empty() ? label : I18N::GetString(label));
    // Only the image in use gets a sprite; the other one is hidden just below.
    LoadIcon(itemIcon ? ItemIcon : HeroIcon, model.IconPath);
    if (engine::Image* item = ItemIcon.Get()) item->GetNode()->SetActive(itemIcon);
    if (engine::Image* hero = HeroIcon.Get()) hero->GetNode()->SetActive(!itemIcon);
    if (::NameValueLabel* own = OwnCountLabel.Get()) {
        own->SetValue(std::to_string(model.OwnCount));
        own->GetNode()->SetActive(IsItemTask(model.ProduceType));
    }
    // A missing material list and an empty one mean the same here: nothing to hand in.
    PlinthUtils::Utility::SetNodeShow(NoMaterialNode,
                                      !model.CostData->CostItemList || model.CostData->CostItemList->empty());
    // The callback holds a checked reference instead of this, so a call that comes after the popup
    // is gone does nothing.
    CostRows::Refresh(engine::Ref<engine::Component>(this), _costRows, model.CostData, ResourceContent, ItemContent,
                      [self = engine::Ref<ResearchOrCraftCostView>(this)] {
                          if (ResearchOrCraftCostView* view = self.Get()) view->RebuildLayout();
                      });
}

// The tests run in a fixed order, materials, recruits, food, iron, and the first shortage ends the
// attempt, so the player is told of one shortage at a time. All ways out close the popup.
void ResearchOrCraftCostView::ConfirmBtnClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const ResearchOrCraftCostModelView& model = ModelView();
    // A copy, so the cost lines pointed to below outlive a change of the model.
    const std::shared_ptr<Cost> cost = model.CostData;
    if (!user || !cost) {
        CloseMethod();
        return;
    }
    const GdsEnumTaskType type = model.ProduceType;
    // Copied too, since deactivating the model clears its id.
    const std::string id = model.Id();
    const auto dialogue = [](const char* title, const char* text) {
        ViewHelper::ShowCommonDialogue(I18N::GetString(title), I18N::GetString(text), I18N::GetString("error_popup"),
                                       std::nullopt, false);
    };
    if (cost->CostItemList)
        for (const ItemNumberGroup& line : *cost->CostItemList)
            if (user->GetItemCountByItemId(line.ItemId) < line.ItemNumber) {
                dialogue("ui_insufficient_resources", "crafting_material_not_enough_info");
                CloseMethod();
                return;
            }
    // Recruits have their own message and are read straight from the user; a cost without a
    // recruits line passes.
    if (const ResourceNumberGroup* recruits = FirstResource(*cost, PlayerResourceEnum::Recruits);
        recruits && user->Recruits < recruits->ResourceNumber) {
        dialogue("ui_recruits_not_enough", "ui_recruits_not_enough_desc");
        CloseMethod();
        return;
    }
    for (const PlayerResourceEnum kind : {PlayerResourceEnum::Food, PlayerResourceEnum::Iron}) {
        const ResourceNumberGroup* line = FirstResource(*cost, kind);
        const int64_t held = user->GetResourceCountByResourceType(kind);
        if (line && held < line->ResourceNumber) {
            // The view is given the missing amount, not the price: 500 needed and 320 held gives
            // 180.
            ViewHelper::ShowNotEnoughResourcesView(kind, line->ResourceNumber - held, nullptr, {}, type);
            CloseMethod();
            return;
        }
    }
    // The checks above only compare; this method deducts nothing itself before the command runs.
    std::make_shared<BuildingBeginWorkCommand>(Foundation::Utility::GetServerTimeStamp(), user, _buildingId, id, type)
        ->Execute();
    CloseMethod();
}

void ResearchOrCraftCostView::RegisterType() {
    using engine::AddField;
    auto& type = RegisterScreenType<ResearchOrCraftCostView>(Name);
    // The tutorial step is polled in OnUpdate, so the type has to take part in the update phase.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "ItemName", &ResearchOrCraftCostView::ItemName);
    AddField(type, "TimeCaption", &ResearchOrCraftCostView::TimeCaption);
    AddField(type, "TimeText", &ResearchOrCraftCostView::TimeText);
    AddField(type, "DescText", &ResearchOrCraftCostView::DescText);
    AddField(type, "ItemIcon", &ResearchOrCraftCostView::ItemIcon);
    AddField(type, "HeroIcon", &ResearchOrCraftCostView::HeroIcon);
    AddField(type, "OwnCountLabel", &ResearchOrCraftCostView::OwnCountLabel);
    AddField(type, "ItemContent", &ResearchOrCraftCostView::ItemContent);
    AddField(type, "NoMaterialNode", &ResearchOrCraftCostView::NoMaterialNode);
    AddField(type, "ResourceContent", &ResearchOrCraftCostView::ResourceContent);
    AddField(type, "ConfirmButton", &ResearchOrCraftCostView::ConfirmButton);
    AddField(type, "Animator", &ResearchOrCraftCostView::Animator);
}

void ResearchOrCraftFinishModelView::UpdateInternalData() {
    const auto fill = [this](const auto* record) {
        if (!record) return;
        FinishItemName = I18N::GetString(record->DisplayName);
        IconPath = record->IconPath;
    };
    switch (CollectType) {
        case ::CollectType::CollectResearchHero:
            if (GdsManager::IdTrainHeroDictionary) fill(GdsManager::IdTrainHeroDictionary->Item(_id));
            break;
        case ::CollectType::CollectResearchItem:
        // A researched and a crafted item come from the same dictionary; Refresh tells them apart
        // by CollectType.
        case ::CollectType::CollectCraftItem:
            if (GdsManager::IdItemDictionary) fill(GdsManager::IdItemDictionary->Item(_id));
            break;
        default: break;
    }
    // Only a crafted batch has a number worth showing; for a research the count stays hidden.
    ShowCount = CollectType == ::CollectType::CollectCraftItem;
}

void ResearchOrCraftFinishModelView::Deactivate() {
    _id.clear();
    ModelViewBase::Deactivate();
}

std::string ResearchOrCraftFinishView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ResearchOrCraftFinishView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

void ResearchOrCraftFinishView::SetData(const std::any& param) {
    const std::shared_ptr<ResearchOrCraftFinishViewParam> record =
        UiViewParam::ParamAs<ResearchOrCraftFinishViewParam>(param);
    if (!record) return;
    ResearchOrCraftFinishModelView& model = ModelView();
    // Kind and count go in before the id, so an update set off by SetId already works with them.
    model.CollectType = record->CollectType;
    model.FinishCount = record->Count;
    model.SetId(record->Id);
}

// Without this reset a second opening of the same view would send no tutorial step.
void ResearchOrCraftFinishView::BeforeBaseOnDisable() { _appearAnimCompleted = false; }

void ResearchOrCraftFinishView::OnUpdate() {
    if (_appearAnimCompleted) return;
    if (PlinthUtils::Utility::CheckAnimationStateProgress(Animator, "PopupAppear", 1.0f, 0)) {
        _appearAnimCompleted = true;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ItemCollect);
    }
}

void ResearchOrCraftFinishView::CloseMethod() {
    // Sent before the base call, so the step goes out before the popup starts to close.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ItemConfirm);
    UiViewComponent::CloseMethod();
}

void ResearchOrCraftFinishView::Refresh() {
    const ResearchOrCraftFinishModelView& model = ModelView();
    const bool crafted = model.CollectType == ::CollectType::CollectCraftItem;
    PlinthUtils::Utility::SetTextContent(Title, I18N::GetString(crafted ? "ui_crafting_ready" : "ui_research_ready"));
    // Stays null for other kinds, in which case the text is left as it is, not blanked.
    const char* caption = nullptr;
    switch (model.CollectType) {
        case ::CollectType::CollectCraftItem: caption = "ui_you_crafted_battle_item"; break;
        case ::CollectType::CollectResearchItem: caption = "ui_you_researched_battle_item"; break;
        case ::CollectType::CollectResearchHero: caption = "ui_you_researched_hero"; break;
        default: break;
    }
    if (caption) PlinthUtils::Utility::SetTextContent(CraftOrResearchText, I18N::GetString(caption));
    PlinthUtils::Utility::SetTextContent(ItemName, model.FinishItemName);
    // A count of 5 gives x5. The text is filled in for researches too, but the next line shows it
    // only for crafted items.
    PlinthUtils::Utility::SetTextContent(CountText, "x" + std::to_string(model.FinishCount));
    if (engine::Text* count = CountText.Get()) count->GetNode()->SetActive(model.ShowCount);
    LoadIcon(Icon, model.IconPath);
}

void ResearchOrCraftFinishView::RegisterType() {
    using engine::AddField;
    auto& type = RegisterScreenType<ResearchOrCraftFinishView>(Name);
    type.phases |= engine::PhaseUpdate;
    AddField(type, "Title", &ResearchOrCraftFinishView::Title);
    AddField(type, "CraftOrResearchText", &ResearchOrCraftFinishView::CraftOrResearchText);
    AddField(type, "ItemName", &ResearchOrCraftFinishView::ItemName);
    AddField(type, "CountText", &ResearchOrCraftFinishView::CountText);
    AddField(type, "Icon", &ResearchOrCraftFinishView::Icon);
    AddField(type, "Animator", &ResearchOrCraftFinishView::Animator);
}
