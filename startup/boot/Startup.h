#pragma once
// The start-up hook: the engine runs it once before the first scene loads. The design tables' reader chain is
// fixed at compile time here, so what the hook installs is everything else that must be in place before any
// scene object is created: every module's component types, the soft reload's static resets and the hooks
// that lower layers call. They run from one ordered list, which only the composition root above every module
// knows and installs here; a second call does nothing.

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

    // Installs the ordered list that Initialize runs, in place of any installed before.
    static void InstallRegistrations(std::vector<Registration> list);
    // The installed list; empty until one is installed.
    static const std::vector<Registration>& Registrations();
    // Runs the installed list once. Throws when no list is installed: the engine would otherwise load scenes
    // whose component types are missing.
    static void Initialize();
    // Makes the engine run Initialize before its first scene loads and install the asset manager's location
    // transform once that scene has loaded.
    static void Attach(engine::Engine& engine);

private:
    static inline std::vector<Registration> registrations_;
};
