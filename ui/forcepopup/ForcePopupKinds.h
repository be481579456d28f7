#pragma once
// The forced pop-up kinds by name: each kind's owner (a feature's registration function, or ui/ for its own
// kinds) adds a builder taking the kind's constructor arguments, and the queue's rules and checks build every
// entry through it, so ui/ never includes features/. A kind without a builder is logged and builds nothing.
// The soft reload keeps the table.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "ui/forcepopup/AbstractPopInfo.h"

class ForcePopupKinds {
public:
    // A name registered twice is an InvalidOperationException.
    template <class... Args>
    static void Add(std::string name,
                    std::type_identity_t<std::function<std::shared_ptr<AbstractPopInfo>(Args...)>> builder) {
        if (Builders().contains(name))
            throw InvalidOperationException("The forced pop-up kind \"" + name + "\" is registered twice.");
        Builders().emplace(std::move(name), std::any(std::move(builder)));
    }
    // The kind's builder as a constructor: Kind built from Args.
    template <class Kind, class... Args>
    static void AddKind(std::string name) {
        Add<Args...>(std::move(name), [](Args... args) -> std::shared_ptr<AbstractPopInfo> {
            return std::make_shared<Kind>(std::move(args)...);
        });
    }

    static bool Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

    // The entry built by the kind's builder; null, with an error logged, when the kind has no builder or its
    // builder takes other arguments.
    template <class... Args>
    static std::shared_ptr<AbstractPopInfo> Create(std::string_view name, Args... args) {
        auto it = Builders().find(name);
        if (it == Builders().end()) {
            LogMissing(name, "has no builder");
            return nullptr;
        }
        using Builder = std::function<std::shared_ptr<AbstractPopInfo>(Args...)>;
        const auto* builder = std::any_cast<Builder>(&it->second);
        if (!builder) {
            LogMissing(name, "takes other arguments");
            return nullptr;
        }
        return (*builder)(std::move(args)...);
    }

    // Empties the table (tests).
    static void Clear() { Builders().clear(); }

private:
    static StringMap<std::any>& Builders();
    static void LogMissing(std::string_view name, const char* why);
};
