/*
 * Content is stored by table name and looked up only when an answer runs, so a table set after a
 * deferred request still reaches it. The fetchers from Binary() and Text() both go through Request
 * and capture this object, which must outlive them and any queued answer.
 */
#include "testsupport/TableFetchers.h"

#include <stdexcept>

namespace testsupport {

void TableFetchers::SetBinary(const std::string& tableName, std::vector<uint8_t> file) {
    binary_[tableName] = std::move(file);
}

void TableFetchers::SetRecords(const std::string& tableName,
                               const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records) {
    binary_[tableName] = TableWriter::TableFile(records);
}

void TableFetchers::SetJson(const std::string& tableName, std::string text) { json_[tableName] = std::move(text); }

void TableFetchers::Request(const std::string& tableName, std::function<void()> answer) {
    requests_.push_back(tableName);
    // Deferred is read per request, so clearing it later leaves entries already queued until a
    // delivery call.
    if (Deferred)
        pending_.push_back({tableName, std::move(answer)});
    else
        answer();
}

void TableFetchers::DeliverPending() {
    // Answers may issue new requests; those wait for the next call.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& request : pending) request.Answer();
}

void TableFetchers::Deliver(const std::string& tableName) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->Name == tableName) {
            // Taken out and erased before it runs, since the answer may queue a request and
            // invalidate the iterator. With A, B, A queued, Deliver("A") answers the first A and
            // leaves B, A.
            auto answer = std::move(it->Answer);
            pending_.erase(it);
            answer();
            return;
        }
    }
    throw std::invalid_argument("no pending request for table " + tableName);
}

GdsBinaryFetcher TableFetchers::Binary() {
    return [this](const std::string& tableName, GdsBinaryCallback done) {
        Request(tableName, [this, tableName, done = std::move(done)] {
            auto it = binary_.find(tableName);
            done(it != binary_.end() ? it->second : TableWriter::TableFile({}));
        });
    };
}

GdsTextFetcher TableFetchers::Text() {
    return [this](const std::string& tableName, GdsTextCallback done) {
        Request(tableName, [this, tableName, done = std::move(done)] {
            auto it = json_.find(tableName);
            done(it != json_.end() ? it->second : std::string("{}"));
        });
    };
}

}  // namespace testsupport
