/*
 * Asks the parameter's record for its log text; a null record gives nullopt.
 */
#include "ui/framework/IView.h"

std::optional<std::string> UiViewParam::LogText(const std::any& param) {
    if (std::shared_ptr<UiViewParam> record = ParamAs<UiViewParam>(param)) return record->ToViewDataLog();
    return std::nullopt;
}
