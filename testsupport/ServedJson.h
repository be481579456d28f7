#pragma once
// A JSON value that the test thread sets and a reply function reads on the server's thread, under a mutex: a
// reply that answers with the player's records reads the copy the test took, never the client's live records,
// which the client's thread may be replacing with an earlier answer at that moment. Copies share one value, so a
// reply function may capture one by value and outlive the fixture that set it.

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace testsupport {

class ServedJson {
public:
    void Set(nlohmann::ordered_json value) {
        std::lock_guard lock(state_->mutex);
        state_->value = std::move(value);
    }
    // Nothing served: a reply that reads it fails, as one reading a missing record would.
    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->value.reset();
    }
    nlohmann::ordered_json Get() const {
        std::lock_guard lock(state_->mutex);
        if (!state_->value) throw std::out_of_range("no record served");
        return *state_->value;
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<nlohmann::ordered_json> value;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testsupport
