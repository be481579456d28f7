#pragma once
// The parameter records of the common dialogues: what the facade fills and the dialogues read.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/framework/IView.h"

// A dialogue's texts, buttons and callbacks. A parameter travels as std::shared_ptr<UiViewParam> so that a
// dialogue reads a derived record (BuyChanceCommonDialogueParam) as its base too.
struct CommonDialogueViewParam : UiViewParam {
    std::string Title;
    std::string Contents;
    // Label of the first button, or of the single button.
    std::string Button0Contents;
    // Label of the second button; none selects the one-button layout (an empty text still gives two buttons).
    std::optional<std::string> Button1Contents;
    std::function<void()> Button0CallBack;
    std::function<void()> Button1CallBack;
    // Shows the close button and lets the back key close the dialogue.
    bool ShowCloseBtn = false;
    bool ShowFAQBtn = false;

    CommonDialogueViewParam() = default;
    CommonDialogueViewParam(std::string title, std::string contents, std::string button0Contents,
                            std::optional<std::string> button1Contents, std::function<void()> button0CallBack,
                            std::function<void()> button1CallBack, bool showCloseBtn, bool showFAQBtn)
        : Title(std::move(title)),
          Contents(std::move(contents)),
          Button0Contents(std::move(button0Contents)),
          Button1Contents(std::move(button1Contents)),
          Button0CallBack(std::move(button0CallBack)),
          Button1CallBack(std::move(button1CallBack)),
          ShowCloseBtn(showCloseBtn),
          ShowFAQBtn(showFAQBtn) {}

    // Dialogues are not logged as screen openings with data.
    std::string ToViewDataLog() override { return {}; }
};

// The purchase-chance dialogue's record: the remaining purchases, formatted by the caller.
struct BuyChanceCommonDialogueParam : CommonDialogueViewParam {
    std::string LeftBuyTimes;

    BuyChanceCommonDialogueParam() = default;
    BuyChanceCommonDialogueParam(std::string title, std::string contents, std::string button0Contents,
                                 std::optional<std::string> button1Contents, std::function<void()> button0CallBack,
                                 std::function<void()> button1CallBack, bool showCloseBtn, bool showFAQBtn,
                                 std::string leftBuyTimes)
        : CommonDialogueViewParam(std::move(title), std::move(contents), std::move(button0Contents),
                                  std::move(button1Contents), std::move(button0CallBack), std::move(button1CallBack),
                                  showCloseBtn, showFAQBtn),
          LeftBuyTimes(std::move(leftBuyTimes)) {}
};
