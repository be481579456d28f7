/*
 * Runs a screen with two pages, one to search for an alliance to join and one to create one.
 * SetData resets the form and picks the page, and ShowPage switches panels and tabs. Creating goes
 * from CreateClicked through a confirmation pop-up to Create, which checks the gems, raises the
 * common mask and sends the command. The answer comes back through events, whose listeners live in
 * _held from enable to disable and lower the mask again.
 */
#include "features/alliance/screens/AllianceCreateView.h"

#include <tuple>

#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/screens/AllianceErrorPopupView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

void AllianceCreateView::SetData(const std::any& param) {
    const auto* page = std::any_cast<AllianceCreateViewPageType>(&param);
    // Any parameter other than Create, including none or one of another type, opens the join page.
    _page = page && (*page == AllianceCreateViewPageType::Create) ? AllianceCreateViewPageType::Create
                                                                  : AllianceCreateViewPageType::Join;
    _flag = _icon = _joinType = _trophy = 0;
    ReadCounts();
    _keptLanguage.clear();
    const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
    // A missing language table is treated like a language that is not in the list: both give a
    // negative index, which is then turned into 0.
    _language = GdsManager::GdsLanguage ? GdsManager::GdsLanguage->GetIndexByCanUsedList(language) : -1;
    // A game language outside the used languages starts on the first used one.
    if (_language < 0) _language = 0;
    if (AllianceSearchView* search = SearchPanel.Get()) search->InitView(true);
    SetFieldText(NameInput, std::string());
    SetFieldText(OathInput, std::string());
    SetFieldText(AnnouncementInput, std::string());
    WriteChoices();
    UpdateHints();
    Utility::SetTextContent(PriceText, std::to_string(Price()));
    ShowPage(_page);
    LoadFlagAndIcon();
}

// Reads only the first item of the configured cost and takes its amount as gems. The checks run
// from the outside in, so a missing setting, section, cost or item gives 0 and no null is
// followed.
int64_t AllianceCreateView::Price() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Alliance* section = setting ? setting->Alliance.get() : nullptr;
    if (!section || !section->CreateCost || section->CreateCost->Items.empty() || !section->CreateCost->Items[0])
        return 0;
    return section->CreateCost->Items[0]->RequireValue;
}

// The enum value serves as the index into both lists, so panels and tabs must be arranged in the
// order of the enum. The two loops are separate, so the lists may differ in length.
void AllianceCreateView::ShowPage(AllianceCreateViewPageType page) {
    _page = page;
    const size_t current = static_cast<size_t>(page);
    for (size_t i = 0; i < PagePanels.size(); ++i) Utility::SetActive(PagePanels[i], i == current);
    // The current page's tab is made unclickable, which also marks it as the chosen one for the
    // button's state.
    for (size_t i = 0; i < TabButtons.size(); ++i)
        if (engine::Button* tab = TabButtons[i].Get()) tab->interactable = i != current;
}

void AllianceCreateView::CreateClicked() {
    // Checked before the confirmation opens, so the player is not asked to confirm a form that
    // cannot be sent.
    if (RefuseEmptyName()) return;
    auto info = std::make_shared<InfoList>();
    info->Title = I18N::GetString("ui_confirm");
    info->Description = I18N::GetString("ui_create_alliance_confirm_info");
    info->ImagePath = AllianceErrorPopupView::GemImagePath;
    info->ItemNum = std::to_string(Price());
    // The callback runs later, when this view may already be gone. The reference then gives null
    // and the confirm does nothing.
    info->BtnCallBack = [self = engine::Ref<AllianceCreateView>(this)] {
        if (AllianceCreateView* view = self.Get()) view->Create();
    };
    info->ClickTrueBtnIsClose = true;
    ViewHelper::ShowAllianceErrorPopUpView(info);
}

// Reads price and gems again at the moment of confirming, since the balance may have changed while
// the pop-up was open.
void AllianceCreateView::Create() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t price = Price();
    const int64_t gems = user->GetResourceCountByResourceType(PlayerResourceEnum::Gem);
    if (gems < price) {
        // Passes the shortfall and not the price: with a price of 500 and 320 gems it is 180.
        ViewHelper::ShowGemNotEnoughResourceView(price - gems);
        return;
    }
    // Raised only after the checks above, because the early returns send nothing and no answer
    // would come to lower it. From here on the fail or success listener has to do that.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<UserAllianceCreateCommand>(Foundation::Utility::GetServerTimeStamp(), user, FieldText(NameInput),
                                                FieldText(OathInput), std::to_string(_flag), std::to_string(_icon),
                                                std::to_string(_joinType), _trophy, LanguageKey(),
                                                FieldText(AnnouncementInput))
        ->Execute();
}

void AllianceCreateView::OpenFlagPopup() {
    // The pop-up receives the flag and icon chosen so far, and a reference to this view instead of
    // a bare pointer.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(FlagPopupName, std::make_tuple(engine::Ref<AllianceCreateView>(this), _flag, _icon));
}

// Each listener is stored in _held, so one clear on disable ends them together. The click handlers
// go through a reference that may be null; the event handlers need no view at all.
void AllianceCreateView::AfterBaseOnEnable() {
    using AllianceSettingsText::Hold;
    using AllianceSettingsText::HoldClick;
    using L = ViewRespondListener;
    const engine::Ref<AllianceCreateView> self(this);
    // The index is captured by value, so each tab keeps its own page number after the loop has
    // moved on.
    for (size_t i = 0; i < TabButtons.size(); ++i)
        _held.push_back(HoldClick(TabButtons[i], [self, i] {
            AllianceCreateView* view = self.Get();
            if (!view) return;
            StartupHooks::PlayBaseSound("NormalButtonClick");
            view->ShowPage(static_cast<AllianceCreateViewPageType>(i));
        }));
    HoldForm(_held);
    _held.push_back(HoldClick(CreateButton, [self] {
        if (AllianceCreateView* view = self.Get()) view->CreateClicked();
    }));
    _held.push_back(Hold(L::AllianceCreateFailEvent, [](int32_t code) {
        // The mask comes down before the refusal is shown, so the message is not left behind it.
        ViewHelper::ShowCommonMask(false);
        ShowRefusal(code);
    }));
    _held.push_back(Hold(L::AllianceCreateSuccessEvent, [] {
        ViewHelper::ShowCommonMask(false);
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::CreateView,
                                     AllianceViewPageType::MembersPanel);
    }));
    // Joining does not raise the mask here, so none is lowered. The alliance view opens on the
    // same members page as after creating, but with the ShowView type.
    _held.push_back(Hold(L::PushJoinAllianceEvent, [](const std::string&) {
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
    }));
}

// Without this, enabling the view again would add a second set of listeners, and one click would
// be handled twice.
void AllianceCreateView::BeforeBaseOnDisable() { _held.clear(); }

void AllianceCreateView::RegisterType() {
    using engine::AddField;
    using V = AllianceCreateView;
    auto& type = RegisterScreenType<V>("AllianceCreateView");
    // Binds the fields of the shared form; the lines after it add those that belong to this screen
    // alone.
    AddFormFields<V>(type);
    AddField(type, "TabButtons", &V::TabButtons);
    AddField(type, "PagePanels", &V::PagePanels);
    AddField(type, "SearchPanel", &V::SearchPanel);
    AddField(type, "CreateButton", &V::CreateButton);
    AddField(type, "PriceText", &V::PriceText);
}
