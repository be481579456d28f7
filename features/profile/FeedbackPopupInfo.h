#pragma once
// The forced pop-up of a feedback request pushed by the server: it opens the named screen with the request.
// The pass offer screen gets the inactive pass with the lowest Order instead, forced.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"
#include "ui/params/ForcePopupParams.h"

class FeedbackPopupInfo : public ScreenPopInfo {
public:
    static constexpr const char* PassAdViewName = "PassAdPopupView";
    FeedbackPopupInfo(std::string viewName, FeedbackParam feedback);

    // The design pass the offer names: the one the player does not hold active with the lowest Order (first in
    // table order on ties); none when every pass is active.
    static std::optional<std::string> InactivePassToOffer();

protected:
    std::any ScreenParam() const override;

private:
    std::shared_ptr<FeedbackParam> _feedback;
};

// Adds the kind above to ForcePopupKinds under its class name.
void RegisterProfilePopupKinds();
