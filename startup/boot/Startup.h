#pragma once
// The start-up hook: the engine runs it once before the first scene loads. The design tables' reader chain is
// fixed at compile time here, so what the hook installs is everything else that must be in place before any
// scene object is created: every module's component types, the soft reload's static resets and the hooks
// that lower layers call. They run from one ordered list; a second call does nothing.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class Startup {
public:
    struct Registration {
        std::string name;
        std::function<void()> run;
    };

    // Set once the registrations have run; a soft reload leaves it set.
    static inline bool serializerRegistered = false;

    static void Initialize();
    // The ordered list that Initialize runs.
    static const std::vector<Registration>& Registrations();
    // Makes the engine run Initialize before its first scene loads and install the asset manager's location
    // transform once that scene has loaded.
    static void Attach(engine::Engine& engine);
};
