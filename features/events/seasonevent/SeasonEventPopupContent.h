/*
 * Fills a view's widgets from the content model through templates over the view type, so the views
 * need no common base, just fields with the names used here. ShowContent works out no times
 * itself: it takes the remaining seconds, labels and links as the model last computed them, so the
 * model has to be updated first. AddContentFields registers the widget references, including
 * buttons that ShowContent leaves to the view.
 */
#pragma once
// What the announcement body and the standard hub page draw alike from the content model: the phase's
// countdown and labels, the go-to buttons by phase, the advert, the previewed hero, the lucky draw's button
// and countdown and the exchange shop's countdown. Countdowns run without an end action; absent countdowns,
// buttons and the skeleton are skipped.

#include <cstddef>
#include <optional>
#include <string>

#include "features/events/seasonevent/SeasonEventPopupItemModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/ShowTimeText.h"

namespace season_event_content {

// The seconds are handed on unchanged, so a zero or negative value reaches SetTime as it is.
inline void CountDown(const engine::Ref<::ShowTimeText>& text, int64_t seconds) {
    if (::ShowTimeText* time = text.Get()) time->SetTime(seconds, true, nullptr, false);
}

template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    // Switches the node that carries the component, not the component alone.
    if (T* component = widget.Get()) component->GetNode()->SetActive(shown);
}

// A missing and an empty text both count as absent, so a true result also means the optional may
// be dereferenced.
inline bool Has(const std::optional<std::string>& text) { return text && !text->empty(); }

template <class View>
void ShowContent(View& view, const SeasonEventPopupItemModelView& model) {
    using PlinthUtils::Utility;
    CountDown(view.CountDown, model.LeftTime);
    // The model leaves both labels empty in NotBegin and End, which clears what an earlier phase
    // wrote here.
    Utility::SetTextContent(view.CountDownKeyText, model.CountDownTimeKeyText);
    Utility::SetTextContent(view.GotoEventText, model.GotoEventKeyText);

    const bool fighting = model.Status == EventStatus::InProgressing;
    // One button serves two phases: the model labels it for the expedition map while the event is
    // in progress and for the exchange shop in InPreEnd. In the other phases it is hidden.
    Show(view.GotoEventBtn, fighting || model.Status == EventStatus::InPreEnd);
    // The notice countdown depends on its button: a view without GotoNoticeBtn gets no notice
    // time, even if it has the text for it.
    if (view.GotoNoticeBtn.Get()) {
        Show(view.GotoNoticeBtn, fighting);
        CountDown(view.NoticeBtnLeftTime, model.SpecialDropLeftTime);
    }
    // Needs both a summon in the current schedule and a running event, so the button goes away in
    // InPreEnd even if the model still names a summon.
    Show(view.GotoSummon, Has(model.Summon) && fighting);
    if (Has(model.AdInfo)) Utility::SetTextContent(view.AdInfoText, I18N::GetString(*model.AdInfo));

    // A previewed hero the tables lack shows nothing rather than failing the page.
    if (Has(model.PreviewHeroId) && model.GdsPreviewHero) {
        const GdsHero& hero = *model.GdsPreviewHero;
        if (CommonLoadSkeletonComponent* skeleton = view.PreviewHeroSkeleton.Get())
            skeleton->LoadHeroUiSkeleton(*model.PreviewHeroId, true);
        Utility::SetTextContent(view.PreviewHeroDiaplayName, I18N::GetString(hero.DisplayName));
        Utility::SetTextContent(view.PreviewHeroNickname, I18N::GetString(hero.Nickname.value_or("")));
        // The nodes stand for star counts and just one is lit: Star 3 activates index 2 and hides
        // the others. The comparison is signed, so Star 0 gives -1 and matches no node instead of
        // wrapping to a huge index.
        for (size_t i = 0; i < view.PreviewHeroStar.size(); ++i)
            Utility::SetActive(view.PreviewHeroStar[i], static_cast<int64_t>(i) == int64_t{hero.Star} - 1);
    }

    if (view.GotoEventDrawButton.Get()) {
        // Hidden outside the draw's time limit, yet the countdown below is still set.
        Show(view.GotoEventDrawButton, model.EventDrawIsInTimeLimit);
        CountDown(view.EventDrawLeftTime, model.EventDrawLeftTime);
    }
    CountDown(view.ExchangeShopLeftTime, model.ExchangeShopLeftTime);
}

// The template fields of those references, for the component registry.
template <class View>
void AddContentFields(engine::ComponentType& type) {
    // A view passed here must have each field listed, also those ShowContent does not read, such
    // as CloseBtn or GotoQuestButton; otherwise the template does not compile.
    engine::AddField(type, "CloseBtn", &View::CloseBtn);
    engine::AddField(type, "GotoNoticeBtn", &View::GotoNoticeBtn);
    engine::AddField(type, "NoticeBtnLeftTime", &View::NoticeBtnLeftTime);
    engine::AddField(type, "GotoExchangeShopBtn", &View::GotoExchangeShopBtn);
    engine::AddField(type, "ExchangeShopLeftTime", &View::ExchangeShopLeftTime);
    engine::AddField(type, "GotoEventBtn", &View::GotoEventBtn);
    engine::AddField(type, "CountDown", &View::CountDown);
    engine::AddField(type, "CountDownKeyText", &View::CountDownKeyText);
    engine::AddField(type, "GotoEventText", &View::GotoEventText);
    engine::AddField(type, "GotoSummon", &View::GotoSummon);
    engine::AddField(type, "GotoBiography", &View::GotoBiography);
    engine::AddField(type, "GotoQuestButton", &View::GotoQuestButton);
    engine::AddField(type, "AdInfoText", &View::AdInfoText);
    engine::AddField(type, "GotoEventDrawButton", &View::GotoEventDrawButton);
    engine::AddField(type, "EventDrawLeftTime", &View::EventDrawLeftTime);
    engine::AddField(type, "GotoEquipExchangeButton", &View::GotoEquipExchangeButton);
    engine::AddField(type, "PreviewHeroSkeleton", &View::PreviewHeroSkeleton);
    // The string and the member share this spelling; the string is the name the registry knows the
    // field by, so changing it affects whatever looks the field up by name.
    engine::AddField(type, "PreviewHeroDiaplayName", &View::PreviewHeroDiaplayName);
    engine::AddField(type, "PreviewHeroNickname", &View::PreviewHeroNickname);
    engine::AddField(type, "PreviewHeroStar", &View::PreviewHeroStar);
}

}  // namespace season_event_content
