/*
 * Fills and shows a title-and-text panel, and hides it again when its close button is clicked.
 * Both setters activate the node themselves, so a caller needs no separate show step. The click
 * listener lives between OnEnable and OnDisable, tied together by the token in closeToken_.
 */
#include "features/summon/RateDetailView.h"

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void RateDetailView::SetData(const std::string& titleKey, const std::string& textKey,
                             const std::optional<std::vector<std::string>>& args) {
    GetNode()->SetActive(true);
    Utility::SetTextContent(TitleText, I18N::GetString(titleKey));
    // An empty argument list still takes the formatting path; the plain lookup runs only when the
    // optional holds no list at all.
    if (args) {
        std::vector<base::FormatArg> formatArgs(args->begin(), args->end());
        Utility::SetTextContent(RatesDisplayText, I18N::GetString(textKey, formatArgs));
    } else {
        Utility::SetTextContent(RatesDisplayText, I18N::GetString(textKey));
    }
}

void RateDetailView::SetContent(const std::string& title, const std::string& text) {
    GetNode()->SetActive(true);
    Utility::SetTextContent(TitleText, title);
    Utility::SetTextContent(RatesDisplayText, text);
}

void RateDetailView::CloseDetailButtonClick() { GetNode()->SetActive(false); }

void RateDetailView::OnEnable() {
    closeToken_ = Utility::AddButtonClickListener(CloseDetailButton, [this] { CloseDetailButtonClick(); });
}

void RateDetailView::OnDisable() {
    // The token from OnEnable identifies the listener to take off, so it is zeroed only after the
    // removal.
    Utility::RemoveButtonClickListener(CloseDetailButton, closeToken_);
    closeToken_ = 0;
}

void RateDetailView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<RateDetailView>(TypeName, engine::PhaseNone);
    engine::AddField(type, "CloseDetailButton", &RateDetailView::CloseDetailButton);
    engine::AddField(type, "TitleText", &RateDetailView::TitleText);
    engine::AddField(type, "RatesDisplayText", &RateDetailView::RatesDisplayText);
}
