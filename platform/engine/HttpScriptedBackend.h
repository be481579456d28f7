#pragma once
// An HTTP backend for tests that answers from a script instead of the network. Rules match by address
// prefix (the longest prefix wins); a rule can answer a given number of times or for ever. An address that
// no rule matches gets 404. Held prefixes keep their requests open until released. Every request is recorded.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Http.h"

namespace engine {

class HttpScriptedBackend final : public IHttpBackend {
public:
    // times < 0: for ever.
    void Script(std::string prefix, HttpResult result, int32_t times = -1);
    void ReplyText(std::string prefix, int32_t status, const std::string& body, int32_t times = -1);
    void Fail(std::string prefix, std::string error, int32_t times = -1);
    // Answers as a time limit that fires would; a request without a limit stays open instead.
    void TimeOut(std::string prefix, int32_t times = -1);
    void Hold(std::string prefix);
    // Stops holding the prefix and answers its held requests, in request order, by the rules in force now.
    void Release(const std::string& prefix);

    std::vector<HttpRequest> Requests() const;
    size_t HeldCount() const;

    void Send(const HttpRequest& request, Completion done) override;

private:
    enum class Kind { Answer, TimeOut };
    struct Rule {
        std::string prefix;
        Kind kind;
        HttpResult result;
        int32_t times;
    };
    struct Held {
        HttpRequest request;
        Completion done;
    };
    // Picks the answer under the lock; false when the request stays open.
    bool Answer(const HttpRequest& request, HttpResult& out);

    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::vector<std::string> heldPrefixes_;
    std::vector<Held> held_;
    std::vector<HttpRequest> requests_;
    std::vector<Held> open_;  // requests that wait for ever (a timed-out rule without a time limit)
};

}  // namespace engine
