/*
 * Script calls and requests meet under one mutex: Send records a request, then parks it in held_,
 * parks it in open_ or completes it from the rules. Completions run outside the lock, on the
 * thread that called Send or Release, because a completion may itself call Send and the mutex is
 * not recursive. Held requests meet the rules only at their release; those in open_ are not looked
 * at again.
 */
#include "platform/engine/HttpScriptedBackend.h"

#include <algorithm>

namespace engine {

namespace {
// compare cuts the range to the text's length, so an address shorter than the prefix simply
// differs.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

void HttpScriptedBackend::Script(std::string prefix, HttpResult result, int32_t times) {
    std::lock_guard lock(mutex_);
    rules_.push_back({std::move(prefix), Kind::Answer, std::move(result), times});
}

void HttpScriptedBackend::ReplyText(std::string prefix, int32_t status, const std::string& body, int32_t times) {
    // The status alone decides the error text, so a 200 succeeds and a 500 fails.
    Script(std::move(prefix), HttpResult{status, HttpStatusError(status, ""), {body.begin(), body.end()}}, times);
}

void HttpScriptedBackend::Fail(std::string prefix, std::string error, int32_t times) {
    Script(std::move(prefix), HttpResult{0, std::move(error), {}}, times);
}

void HttpScriptedBackend::TimeOut(std::string prefix, int32_t times) {
    std::lock_guard lock(mutex_);
    // Added here and not through Script, which stores Kind::Answer; Answer needs this kind to
    // leave requests without a limit open.
    rules_.push_back({std::move(prefix), Kind::TimeOut, HttpResult{0, HttpResult::TimeoutError, {}}, times});
}

void HttpScriptedBackend::Hold(std::string prefix) {
    std::lock_guard lock(mutex_);
    heldPrefixes_.push_back(std::move(prefix));
}

void HttpScriptedBackend::Release(const std::string& prefix) {
    std::vector<Held> released;
    {
        std::lock_guard lock(mutex_);
        // Drops every copy of exactly this prefix. Requests are then picked by address, so one
        // that another held prefix also covers is released too.
        std::erase(heldPrefixes_, prefix);
        auto split = std::stable_partition(held_.begin(), held_.end(),
                                           [&](const Held& h) { return !StartsWith(h.request.address, prefix); });
        std::move(split, held_.end(), std::back_inserter(released));
        held_.erase(split, held_.end());
    }
    for (auto& h : released) {
        HttpResult result;
        bool answered;
        {
            // Locked anew for each request, so rules that an earlier completion added already
            // apply to the next one.
            std::lock_guard lock(mutex_);
            answered = Answer(h.request, result);
            if (!answered) open_.push_back(h);
        }
        if (answered) h.done(std::move(result));
    }
}

std::vector<HttpRequest> HttpScriptedBackend::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t HttpScriptedBackend::HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

// The caller must hold mutex_, since this reads the rules and changes their counts.
bool HttpScriptedBackend::Answer(const HttpRequest& request, HttpResult& out) {
    Rule* best = nullptr;
    for (auto& rule : rules_) {
        if (rule.times == 0 || !StartsWith(request.address, rule.prefix)) continue;
        // On equal length the earlier rule wins until it is used up: a failure with times = 1,
        // added before an endless reply for the same prefix, fails the first request only.
        if (!best || rule.prefix.size() > best->prefix.size()) best = &rule;
    }
    if (!best) {
        out = HttpResult{404, HttpStatusError(404, "Not Found"), {}};
        return true;
    }
    // Counted before the open check below, so a request that stays open uses up one answer as
    // well.
    if (best->times > 0) --best->times;
    if (best->kind == Kind::TimeOut && request.timeoutSeconds <= 0) return false;
    out = best->result;
    return true;
}

void HttpScriptedBackend::Send(const HttpRequest& request, Completion done) {
    HttpResult result;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the hold check, so Requests lists held requests too.
        requests_.push_back(request);
        bool held = std::any_of(heldPrefixes_.begin(), heldPrefixes_.end(),
                                [&](const std::string& p) { return StartsWith(request.address, p); });
        if (held) {
            held_.push_back({request, std::move(done)});
            return;
        }
        if (!Answer(request, result)) {
            open_.push_back({request, std::move(done)});
            return;
        }
    }
    done(std::move(result));
}

}  // namespace engine
