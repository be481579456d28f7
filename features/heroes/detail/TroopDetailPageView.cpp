/*
 * Shows one troop in full: its art, name, level, stars, attributes and lock. SetData first
 * resolves the record, design and level cap, then stores the options, hands the record to the
 * model view and fills the widgets. The ordered attribute list it builds is shared by the
 * asynchronously loaded rows and the basic attribute slots. Button handlers read the record back
 * from the model view, and closing the page tells outside listeners, through static events, about
 * the close and any lock change.
 */
#include "features/heroes/detail/TroopDetailPageView.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/NumberParse.h"
#include "features/heroes/commands/ChangeTroopLockCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/NameValueLabel.h"

using PlinthUtils::Utility;

namespace {

void Log(const std::string& text) { engine::Log::Error("TroopDetailPageView: " + text); }

void Tip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// A loader's callback that puts the sprite on the image, if the image is still there.
auto PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

// The shown attributes: every attribute of the table that has a show order, at `level`, sorted by that order
// (equal orders keep the table's order). The table lists each attribute once, so each row pairs with the
// show-order entries of its own attribute.
std::vector<AttributeData> OrderedAttributes(const GdsTroopAttributes& table, int32_t level) {
    // The order travels beside the data just for the sort and is dropped afterwards.
    struct Entry {
        AttributeData data;
        int32_t order;
    };
    std::vector<Entry> entries;
    for (const auto& item : table.Attr) {
        if (!item) continue;
        for (const auto& show : table.OrderShows)
            if (show && show->AttrName == item->GdsEnumTroopAttr) entries.push_back({{item, level}, show->Order});
    }
    // Orders 3, 1, 1 come out as 1, 1, 3, with the two equal entries in table order; a plain sort
    // would not guarantee that.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<AttributeData> list;
    list.reserve(entries.size());
    for (Entry& e : entries) list.push_back(std::move(e.data));
    return list;
}

}  // namespace

void BasicAttr::Describe(engine::RecordDescription<BasicAttr>& d) {
    d.Field("BasicAttrNode", &BasicAttr::BasicAttrNode)
        .Field("Icon", &BasicAttr::Icon)
        .Field("Text", &BasicAttr::Text)
        .Field("Name", &BasicAttr::Name);
}

// Picks the record in order of preference. Outside the bag, a record passed in wins. From the bag,
// the player's own troop with that instance id is looked up instead, even if a record was passed.
// If neither gives a result, TroopId is tried as a design id, and null means that nothing fits.
std::shared_ptr<TroopData> TroopDetailPageView::ResolveRecord(const TroopDetailPageViewParam& param) {
    if (!param.IsFromBag && param.TroopData) return param.TroopData;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (param.IsFromBag && user && user->TroopDictionary) {
        auto it = user->TroopDictionary->find(param.TroopId);
        if (it != user->TroopDictionary->end() && it->second) return it->second;
    }
    // Reached with a design id, for which a new record is built; it is not added to the player's
    // dictionary, so the page does not treat it as owned.
    if (OptionalRecord(GdsManager::IdTroopDictionary, param.TroopId))
        return std::make_shared<TroopData>(param.TroopId, user.get());
    return nullptr;
}

void TroopDetailPageView::SetData(const std::any& param) {
    const std::shared_ptr<TroopDetailPageViewParam> data = UiViewParam::ParamAs<TroopDetailPageViewParam>(param);
    if (!data) return;
    // Everything that can be missing is looked up before anything changes, so a troop that cannot be shown
    // leaves the page, and what it remembers of its showing, as it was.
    const std::shared_ptr<TroopData> record = ResolveRecord(*data);
    if (!record) {
        Log("no troop \"" + data->TroopId + "\" to show");
        return;
    }
    // The design is found through the record's BaseId, because the TroopId of the parameter may be
    // an instance id.
    const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, record->BaseId);
    if (!design) {
        Log("the troop design \"" + record->BaseId + "\" is unknown");
        return;
    }
    int32_t levelCap = 0;
    // The missing section is thrown so that it ends in the same log line and early return as an
    // exception from the calls in this block.
    try {
        const GdsSetting* setting = GdsManager::GdsSetting();
        if (!setting || !setting->Troop) throw std::runtime_error("the settings have no troop section");
        levelCap = setting->Troop->GetMaxLevel(design->Star);
    } catch (const std::exception& e) {
        Log("no level cap of star " + std::to_string(design->Star) + ": " + e.what());
        return;
    }
    const GdsTroopAttributes* table = OptionalRecord(GdsManager::IdTroopAttributesDictionary, design->Attributes);
    // Unlike the lookups before it, a missing table does not stop the page: the attribute list is
    // left empty and the rest is still shown.
    if (!table) Log("the troop " + design->Id + " has no attribute table \"" + design->Attributes + "\"");

    // Cleared for each troop shown, so that closing does not announce a lock change made on an
    // earlier one.
    _isLockChange = false;
    _notClick = data->NotClick;
    _isFromBag = data->IsFromBag;
    _showLevelButton = data->ShowLevelButton;
    _showMaxAttr = data->ShowMaxAttr;
    _troopData = data->TroopData;

    Utility::SetActive(NoticeKeyTip, _showMaxAttr);
    // Must come before RefreshLockButton, which reads the record back from the model view.
    ModelView().SetTroopData(record);
    RefreshLockButton();

    // With a cap of 40 and a record at level 12, the page shows 40 when maximum attributes are
    // asked for and 12 otherwise. The same number feeds the attribute values and the level label.
    const int32_t level = _showMaxAttr ? levelCap : record->Level;
    // Filled before ShowAttributeRows and ShowBasicAttrs, as both read this list.
    _attributes = table ? OrderedAttributes(*table, level) : std::vector<AttributeData>{};

    ShowArt(*design);
    Utility::SetTextContent(NameText, I18N::GetString(design->DisplayName));
    if (NameValueLabel* label = LevelText.Get()) label->SetContent("LVL", std::to_string(level));
    Utility::ShowNodeCount(&StarGroup, design->Star);
    ShowAttributeRows();
    if (engine::Button* button = LevelUpButton.Get()) button->GetNode()->SetActive(_showLevelButton);
    ShowBasicAttrs(*design, *record);
}

// The frame and the three backgrounds depend on the element alone; the troop picture depends on
// the design id. The sprites arrive through callbacks, each holding a reference to its image and
// not to the page.
void TroopDetailPageView::ShowArt(const GdsTroop& design) {
    const ElementEnum element = design.Element;
    HeroResourceConfig::GetTroopCardFrameSpriteAsyncV2(element, PutOn(TroopFrame), TroopFrame.Get());
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(element, PutOn(TroopTopBg), TroopTopBg.Get());
    HeroResourceConfig::GetTroopBottomBgSpriteAsync(element, PutOn(TroopBottomBg), TroopBottomBg.Get());
    HeroResourceConfig::GetTroopCardBgSpriteAsync(element, PutOn(TroopBgImage), TroopBgImage.Get());
    GetSpriteUtil::GetTroopSpriteAsync(
        design.Id,
        [image = TroopImage](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(image, sprite);
        },
        TroopImage.Get());
}

void TroopDetailPageView::ShowAttributeRows() {
    // The rows follow the list of the latest SetData, whenever the row template arrives.
    AttributeItemView::TemplateAsync([self = engine::Ref<TroopDetailPageView>(this)](AttributeItemView* row) {
        // The page may be gone by the time the template arrives, so it is reached through a
        // reference that is checked first.
        TroopDetailPageView* page = self.Get();
        if (!page || !row) return;
        Utility::RefreshItemList<AttributeItemView, AttributeData>(page->_attributeList, &page->_attributes, row,
                                                                   &AttributeItemView::ProcessTroopCard,
                                                                   page->AttributeContent.Get());
    });
}

// Switches between two looks. A basic troop, whose numeric base id is at most LastBasicTroopId,
// hides both the description and the slots; any other troop shows its description and one slot for
// each leading entry of the ordered list. With three entries, slots 0 to 2 appear and slot 3 is
// hidden.
void TroopDetailPageView::ShowBasicAttrs(const GdsTroop& design, const TroopData& record) {
    const std::optional<int32_t> number = base::TryParseInt32(record.BaseId);
    // A base id that is not a number is not one of the basic troops.
    const bool basic = number && *number <= LastBasicTroopId;
    if (engine::Text* description = DescriptionText.Get()) description->GetNode()->SetActive(!basic);
    if (!basic) Utility::SetTextContent(DescriptionText, I18N::GetString(design.Description));
    for (size_t i = 0; i < BasicAttrs.size(); ++i) {
        BasicAttr& slot = BasicAttrs[i];
        engine::Button* button = slot.BasicAttrNode.Get();
        if (!button) continue;
        // A slot without an attribute entry stays hidden (the design keeps at most four shown attributes).
        const bool shown = !basic && i < BasicAttrCount && i < _attributes.size() && _attributes[i].AttributeItem;
        button->GetNode()->SetActive(shown);
        // SetData can run again on the same page, so the old listener goes first; otherwise one
        // click would open a tip for each troop shown so far. Hidden slots are cleared too.
        button->onClick.RemoveAllListeners();
        if (!shown) continue;
        const AttributeItem& item = *_attributes[i].AttributeItem;
        const GdsEnumTroopAttr attr = item.GdsEnumTroopAttr;
        if (engine::Image* icon = slot.Icon.Get())
            GetSpriteUtil::GetAttributeSpriteAsync(
                attr,
                [image = slot.Icon](const engine::AssetRef& sprite, engine::Object*) {
                    Utility::SetImageSprite(image, sprite);
                },
                icon);
        Utility::SetTextContent(slot.Text,
                                AttributeItemView::BonusText(AttributeItemView::BonusAt(item, _attributes[i].Value)));
        // Slots 0 to 2 carry their names in the template; the last one names its attribute.
        if (i == BasicAttrCount - 1)
            Utility::SetTextContent(slot.Name, I18N::GetString(AttributeItemView::RowNameKey(attr)));
        // The handler keeps its own copy of the attribute, so it does not depend on the list,
        // which a later SetData replaces. The raw page pointer it holds is dropped when
        // BeforeBaseOnDisable clears the listeners.
        button->onClick.AddListener(
            [this, attr, node = engine::NodeRef(button->GetNode())] { DetailButton(attr, node.Get()); });
    }
}

// The lock is the one part redrawn here; everything else is set by SetData.
void TroopDetailPageView::Refresh() { RefreshLockButton(); }

void TroopDetailPageView::RefreshLockButton() {
    engine::Button* button = LockButton.Get();
    if (!button) return;
    const std::shared_ptr<TroopData>& record = ModelView().TroopData();
    // Only a record the player owns has a lock to toggle.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Compares the object itself and not just its id, so another player's troop or a newly built
    // record does not count as owned even if its id matches one of the player's.
    const bool own = record && user && user->GetTroopDataById(record->Id) == record.get();
    button->GetNode()->SetActive(_isFromBag && own);
    // Without a record the button has just been hidden, as own is false, and there is no lock
    // state to draw.
    if (!record) return;
    if (auto* image = button->GetNode()->GetComponent<engine::Image>())
        Utility::SetImageSprite(engine::Ref<engine::Image>(image), record->IsLock ? LockSprite : UnlockSprite);
}

void TroopDetailPageView::OnLockButtonClick() {
    const std::shared_ptr<TroopData>& record = ModelView().TroopData();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!record || !user) return;
    // Remembers that the lock was touched, for CloseMethod to announce. Locking and then unlocking
    // again still counts as a change.
    _isLockChange = true;
    StartupHooks::PlayNormalButtonClick();
    std::make_shared<ChangeTroopLockCommand>(UserDataUpdateManager::Time, user, record->Id)->Execute();
    RefreshLockButton();
}

// Checks run in a fixed order, and the first that fails decides the tip: no barrack, then level
// cap reached. A player with neither a barrack nor levels left is told about the barrack.
void TroopDetailPageView::LevelUpButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || user->GetBuildingsByBuildingEnum(BuildingEnum::Barrack).empty()) {
        Tip("build_barrack_first_info");
        return;
    }
    if (ModelView().CanNotLevelUp) {
        Tip("troop_level_maxed_info");
        return;
    }
    const std::shared_ptr<TroopData>& record = ModelView().TroopData();
    if (!record) return;
    // The id must be read before the page closes: record is a reference to the model view's own
    // pointer, which its Deactivate sets to null.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(LevelUpPageName, record->Id);
    CloseMethod();
}

void TroopDetailPageView::DetailButton(GdsEnumTroopAttr attr, engine::Node* node) {
    AttributeItemView::ShowAttributeTip(attr, node);
}

// Listeners hear of the lock change first, then of the close, and the summon screen's control is
// told false, all before the base class closes the page.
void TroopDetailPageView::CloseMethod() {
    if (_isLockChange) TroopLockChange.Invoke();
    TroopDetailPageCloseAction.Invoke();
    ControlSummonScrollAction.Invoke(false);
    AbstractUiViewBase<TroopDetailPageModelView>::CloseMethod();
}

// The tokens identify these two listeners, so that disabling the page can remove exactly them and
// enabling it again does not double them.
void TroopDetailPageView::BeforeBaseOnEnable() {
    levelUpToken_ = Utility::AddButtonClickListener(LevelUpButton, [this] { LevelUpButtonClick(); });
    lockToken_ = Utility::AddButtonClickListener(LockButton, [this] { OnLockButtonClick(); });
}

void TroopDetailPageView::BeforeBaseOnDisable() {
    // Slot listeners have no tokens and are added by SetData, not on enable, so each slot's button
    // is emptied as a whole.
    for (BasicAttr& slot : BasicAttrs)
        if (engine::Button* button = slot.BasicAttrNode.Get()) button->onClick.RemoveAllListeners();
    Utility::RemoveButtonClickListener(LevelUpButton, levelUpToken_);
    Utility::RemoveButtonClickListener(LockButton, lockToken_);
    levelUpToken_ = lockToken_ = 0;
}

// These events are static and outlive any single page, so subscribers left on them would stay
// until cleared here.
void TroopDetailPageView::ResetStaticFields() {
    TroopDetailPageCloseAction.Clear();
    TroopLockChange.Clear();
    ControlSummonScrollAction.Clear();
}

void TroopDetailPageView::Register() {
    using engine::AddField;
    using V = TroopDetailPageView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call harmless: the type and its fields are registered once.
    if (registry.Find("TroopDetailPageView")) return;
    auto& type = RegisterScreenType<V>("TroopDetailPageView");
    AddField(type, "LockButton", &V::LockButton);
    AddField(type, "LockSprite", &V::LockSprite);
    AddField(type, "UnlockSprite", &V::UnlockSprite);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "TroopImage", &V::TroopImage);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "StarGroup", &V::StarGroup);
    AddField(type, "AttributeContent", &V::AttributeContent);
    AddField(type, "TroopFrame", &V::TroopFrame);
    AddField(type, "TroopTopBg", &V::TroopTopBg);
    AddField(type, "TroopBottomBg", &V::TroopBottomBg);
    AddField(type, "TroopBgImage", &V::TroopBgImage);
    AddField(type, "LevelUpButton", &V::LevelUpButton);
    AddField(type, "DescriptionText", &V::DescriptionText);
    AddField(type, "BasicAttrs", &V::BasicAttrs);
    AddField(type, "NoticeKeyTip", &V::NoticeKeyTip);
}
