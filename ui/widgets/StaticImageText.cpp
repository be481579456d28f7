/*
 * Sets the content anew on each activation, if the target exists.
 */
#include "ui/widgets/StaticImageText.h"

#include "startup/loading/I18NLoadingItem.h"

void StaticImageText::OnEnable() {
    if (::ImageText* text = ImageText.Get()) text->SetContent(Text, I18NLoadingItem::SystemLanguage(), "");
}
