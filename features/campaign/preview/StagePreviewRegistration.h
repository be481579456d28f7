#pragma once
// The stage preview's and the win model's part of features/campaign's registration: the component types of the
// preview page, its buttons and widgets and the star rating pop-up (with the monster and drop cards they
// show), the static resets, and the battle's slots that write the win page's two flags.

void RegisterStagePreview();
