#pragma once
// The engine's web layer. HTTP requests go to a backend (the network, or a scripted one in tests) and their
// results are handed to the game on the main thread in the frame's completion phase: never inside the
// requesting call, at the earliest in the frame after the request, in the order (due frame, request order).
// Websocket clients come from a replaceable factory.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/Http.h"
#include "platform/engine/WebSocket.h"

namespace engine {

class HttpOperation {
public:
    uint64_t Id() const { return id_; }
    const HttpRequest& Request() const { return request_; }
    bool IsDone() const { return done_; }
    // The result once done; throws InvalidOperationException before.
    const HttpResult& Result() const;

private:
    friend class Web;
    HttpOperation(uint64_t id, HttpRequest request, int64_t dueFrame)
        : id_(id), request_(std::move(request)), dueFrame_(dueFrame) {}
    uint64_t id_;
    HttpRequest request_;
    int64_t dueFrame_;
    bool done_ = false;
    HttpResult result_;
};

class Web {
public:
    using Callback = std::function<void(const HttpOperation&)>;
    using WebSocketFactory = std::function<std::unique_ptr<IWebSocket>()>;

    explicit Web(std::unique_ptr<IHttpBackend> backend);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // An address starting with "file://" names a built-in content file: the file reader answers it (200 and the
    // bytes, or an error result) and it never goes to the backend; without a reader it fails.
    static constexpr const char* FileScheme = "file://";
    using FileReader = std::function<HttpResult(std::string_view path)>;
    void SetFileReader(FileReader reader) { fileReader_ = std::move(reader); }

    std::shared_ptr<const HttpOperation> Get(std::string address, double timeoutSeconds = 0, Callback done = {});
    std::shared_ptr<const HttpOperation> PostForm(std::string address, HttpForm form, double timeoutSeconds = 0,
                                                  Callback done = {});
    // A POST whose body is the bytes as they are.
    std::shared_ptr<const HttpOperation> PostBytes(std::string address, std::vector<uint8_t> body,
                                                   double timeoutSeconds = 0, Callback done = {});
    std::shared_ptr<const HttpOperation> Send(HttpRequest request, Callback done = {});

    // The completion phase of a frame: finishes every operation whose result has arrived and whose due frame
    // is not after this one, then runs its callback. A callback that throws is logged and the rest go on.
    void RunCompletions(int64_t frame);
    // Requests sent and not yet finished.
    size_t PendingCount() const { return pending_.size(); }

    // Called on the delivering thread each time a result arrives, so a loop that waits for outside events
    // can wake and step frames.
    void SetArrivalNotifier(std::function<void()> notify);

    IHttpBackend& Backend() { return *backend_; }

    std::unique_ptr<IWebSocket> CreateWebSocket() const;
    void SetWebSocketFactory(WebSocketFactory factory);

private:
    struct Inbox {
        std::mutex mutex;
        std::vector<std::pair<uint64_t, HttpResult>> arrived;
        std::function<void()> notify;
    };

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::unique_ptr<IHttpBackend> backend_;
    WebSocketFactory webSocketFactory_;
    FileReader fileReader_;
    std::map<uint64_t, std::pair<std::shared_ptr<HttpOperation>, Callback>> pending_;
    uint64_t nextId_ = 1;
    int64_t lastCompletionFrame_ = -1;
};

}  // namespace engine
