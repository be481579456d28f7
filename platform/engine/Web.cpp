/*
 * Sends web requests and hands their results back at a chosen point of a frame. Send records the
 * request as pending and starts it; results, from whatever thread, go into a locked inbox;
 * RunCompletions takes out those that are due, marks the operations done and runs the callbacks.
 * The pending map has no lock, so Send and RunCompletions must be called from the same thread.
 */
#include "platform/engine/Web.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/Log.h"

namespace engine {

const HttpResult& HttpOperation::Result() const {
    if (!done_) throw InvalidOperationException("The web request has not finished: " + request_.address);
    return result_;
}

Web::Web(std::unique_ptr<IHttpBackend> backend)
    : backend_(std::move(backend)), webSocketFactory_([] { return CreateNetworkWebSocket(); }) {
    if (!backend_) throw ArgumentException("An HTTP backend is required", "backend");
}

Web::~Web() {
    // The backend's threads go first, so no completion can arrive while the rest is torn down.
    backend_.reset();
}

std::shared_ptr<const HttpOperation> Web::Get(std::string address, double timeoutSeconds, Callback done) {
    HttpRequest request;
    request.address = std::move(address);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

std::shared_ptr<const HttpOperation> Web::PostForm(std::string address, HttpForm form, double timeoutSeconds,
                                                   Callback done) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.address = std::move(address);
    request.form = std::move(form);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

std::shared_ptr<const HttpOperation> Web::PostBytes(std::string address, std::vector<uint8_t> body,
                                                    double timeoutSeconds, Callback done) {
    return Send({HttpMethod::Post, std::move(address), {}, timeoutSeconds, std::move(body)}, std::move(done));
}

// The operation falls due one frame after the last completed one: after RunCompletions(7) it is
// due at 8, so a request sent from a callback does not finish in the same run.
std::shared_ptr<const HttpOperation> Web::Send(HttpRequest request, Callback done) {
    const uint64_t id = nextId_++;
    auto operation = std::shared_ptr<HttpOperation>(new HttpOperation(id, request, lastCompletionFrame_ + 1));
    // Recorded before anything is started, because a result may arrive while this method is still
    // running and one without a pending entry is dropped.
    pending_.emplace(id, std::make_pair(operation, std::move(done)));
    // Held weakly so that a result arriving after the inbox is gone is ignored.
    std::weak_ptr<Inbox> weakInbox = inbox_;
    auto arrive = [weakInbox, id](HttpResult result) {
        auto inbox = weakInbox.lock();
        if (!inbox) return;
        std::function<void()> notify;
        {
            std::lock_guard lock(inbox->mutex);
            inbox->arrived.emplace_back(id, std::move(result));
            notify = inbox->notify;
        }
        // Called on a copy after the lock is released, so the notifier may itself use the inbox
        // without a deadlock.
        if (notify) notify();
    };
    if (std::string_view(request.address).starts_with(FileScheme)) {
        std::string_view path = std::string_view(request.address).substr(std::string_view(FileScheme).size());
        // The file is read at once, but its result still waits in the inbox for its due frame like
        // a network result.
        arrive(fileReader_ ? fileReader_(path) : HttpResult{0, "No file reader for " + request.address, {}});
        return operation;
    }
    try {
        backend_->Send(request, arrive);
    } catch (const std::exception& e) {
        // A backend that throws becomes a result with status 0, so the caller hears of it through
        // the callback.
        arrive(HttpResult{0, std::string("Request failed: ") + e.what(), {}});
    }
    return operation;
}

void Web::RunCompletions(int64_t frame) {
    lastCompletionFrame_ = std::max(lastCompletionFrame_, frame);
    struct Ready {
        int64_t due;
        uint64_t id;
        HttpResult result;
    };
    std::vector<Ready> ready;
    {
        std::lock_guard lock(inbox_->mutex);
        auto& arrived = inbox_->arrived;
        // Results not yet due are moved to the front in order and the rest is erased: of A (due),
        // B (not due), C (due), B remains.
        auto keep = arrived.begin();
        for (auto it = arrived.begin(); it != arrived.end(); ++it) {
            auto found = pending_.find(it->first);
            if (found == pending_.end()) continue;  // a second result for one request is dropped
            if (found->second.first->dueFrame_ <= frame) {
                ready.push_back({found->second.first->dueFrame_, it->first, std::move(it->second)});
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        arrived.erase(keep, arrived.end());
    }
    // Results arrive in any order; sorting by due frame, then id, runs callbacks in the order of
    // sending within a frame.
    std::sort(ready.begin(), ready.end(),
              [](const Ready& a, const Ready& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (auto& r : ready) {
        auto found = pending_.find(r.id);
        // Looked up again because two results for one request can both be in this batch; the first
        // removes the entry.
        if (found == pending_.end()) continue;
        auto [operation, callback] = std::move(found->second);
        // Removed before the callback runs, since the callback may send new requests and so change
        // the map.
        pending_.erase(found);
        operation->result_ = std::move(r.result);
        operation->done_ = true;
        if (!callback) continue;
        try {
            callback(*operation);
        } catch (const std::exception& e) {
            Log::Error("Web request callback for " + operation->request_.address + " threw: " + e.what());
        }
    }
}

// The notifier runs on the thread that delivers the result, which may be one of the backend's.
void Web::SetArrivalNotifier(std::function<void()> notify) {
    std::lock_guard lock(inbox_->mutex);
    inbox_->notify = std::move(notify);
}

std::unique_ptr<IWebSocket> Web::CreateWebSocket() const { return webSocketFactory_(); }

void Web::SetWebSocketFactory(WebSocketFactory factory) {
    // An empty factory restores the network one, so CreateWebSocket has something to call.
    webSocketFactory_ = factory ? std::move(factory) : WebSocketFactory([] { return CreateNetworkWebSocket(); });
}

}  // namespace engine
