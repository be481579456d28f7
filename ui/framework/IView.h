#pragma once
// What the UI manager needs of a screen, the opt-out from being hidden under a full screen, and the base of
// the open parameters.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/UiLayerEnum.h"

namespace engine {
class Node;
}

class IView {
public:
    virtual ~IView() = default;
    virtual std::string ViewName() const = 0;
    virtual std::string ViewPath() const = 0;
    virtual UiLayerEnum ViewLayer() const = 0;
    virtual engine::Node* ViewObject() const = 0;
    virtual bool DontCloseSceneCamera() const = 0;
    virtual void CloseMethod() = 0;
    virtual void DisposeMethod() = 0;
    virtual void SetData(const std::any& param) = 0;
    virtual bool CanBeClosedByEscapeBtn() const = 0;
    virtual void SetCanBeClosedByEscapeBtn(bool value) = 0;
    virtual std::function<void()> BeClosedByEscapeBtnEvent() = 0;
};

// A Normal-layer screen that answers true stays visible when another Normal-layer screen opens over it.
class IForbiddenHidden {
public:
    virtual ~IForbiddenHidden() = default;
    virtual bool IsForbiddenHidden() = 0;
};

// Base of the parameter records given to UiManager::ShowUi. A parameter travels in the std::any as a
// std::shared_ptr to its record (or to this base); ParamAs casts it through the hierarchy.
class UiViewParam {
public:
    virtual ~UiViewParam() = default;
    // The text of the view-open analytics entry.
    virtual std::string ToViewDataLog() = 0;

    template <class P>
    static std::shared_ptr<P> ParamAs(const std::any& param) {
        if (const auto* exact = std::any_cast<std::shared_ptr<P>>(&param)) return *exact;
        if (const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&param))
            return std::dynamic_pointer_cast<P>(*base);
        return nullptr;
    }
    // The analytics text of a parameter that is a UiViewParam; none otherwise.
    static std::optional<std::string> LogText(const std::any& param);
};
