/*
 * Builds a mail's rewards and jump target from their raw fields on first call and caches them in
 * mutable members, so a later change to _rewards or _goNow goes unseen.
 */
#include "player/records/MailRecords.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

std::shared_ptr<::YieldResult> ProtocolMail::YieldResult() const {
    if (_yieldResultRead) return _yieldResult;
    // Set before building, so a failed read is not tried again.
    _yieldResultRead = true;
    if (_rewards.is_null() || (_rewards.is_array() && _rewards.empty())) return nullptr;
    try {
        _yieldResult = std::make_shared<::YieldResult>(Yield(_rewards));
    } catch (const std::exception& e) {
        engine::Log::Error("The rewards of mail \"" + MailId + "\" do not read: " + e.what());
        _yieldResult = nullptr;
    }
    return _yieldResult;
}

const ::ViewJump& ProtocolMail::ViewJump() const {
    if (_viewJump) return *_viewJump;
    _viewJump.emplace();
    if (_goNow.empty()) return *_viewJump;
    const nlohmann::ordered_json target = nlohmann::ordered_json::parse(_goNow, nullptr, false);
    if (target.is_discarded()) {
        engine::Log::Error("The go-now target of mail \"" + MailId + "\" is not JSON.");
        return *_viewJump;
    }
    try {
        _viewJump.emplace(target);
    } catch (const std::exception& e) {
        engine::Log::Error("The go-now target of mail \"" + MailId + "\" does not read: " + e.what());
        // A constructor that throws inside emplace leaves the optional empty, so the default must
        // be put back before it is dereferenced below.
        _viewJump.emplace();
    }
    return *_viewJump;
}
