#pragma once
// The errors of the time-driven work (the automatic-command producers and the once-a-second checks): the work
// that failed is skipped for this pass and the rest goes on, and each source is logged once per kind of error,
// not once a second.

#include <exception>
#include <string_view>

class TickErrors {
public:
    // Logs "<source> failed and is skipped: <what>" the first time the source fails with an error of this
    // type; e is null for a thrown value that is no std::exception.
    static void Report(std::string_view source, const std::exception* e);
    // Runs work; an exception it throws is reported for the source and swallowed. True when it ran through.
    template <class F>
    static bool Guard(std::string_view source, F&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            Report(source, &e);
        } catch (...) {
            Report(source, nullptr);
        }
        return false;
    }
    // Forgets what was logged (the soft reload).
    static void ResetStaticFields();
};
