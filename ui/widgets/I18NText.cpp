/*
 * Writes the text of Key into a text component on the same node, on enable and again whenever the
 * language changes while enabled.
 */
#include "ui/widgets/I18NText.h"

#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/loading/I18NLoadingItem.h"

void I18NText::OnEnable() {
    _languageChanged = I18NLoadingItem::LanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void I18NText::OnDisable() { _languageChanged = {}; }

void I18NText::Refresh() {
    if (!_showEffect) return;
    // With SetNullIsNotContainsKey set, a missing key gives an empty text; otherwise GetString
    // decides what appears.
    const std::string text = SetNullIsNotContainsKey && !I18N::HasKey(Key) ? std::string() : I18N::GetString(Key);
    // Only the first component found is written, in the order tested here.
    if (auto* ui = GetComponent<engine::Text>()) {
        ui->text = text;
    } else if (auto* mesh = GetComponent<engine::TextMesh>()) {
        mesh->text = text;
    } else if (auto* advancedUi = GetComponent<engine::AdvancedTextUi>()) {
        advancedUi->text = text;
    } else if (auto* advanced = GetComponent<engine::AdvancedText>()) {
        advanced->text = text;
    }
}
