#pragma once
// Analytics entries that features record: the join-activity entry (which activity, what the player did). The
// entries wait in the pending list until the analytics upload takes them.

#include <string>
#include <vector>

struct JoinActivityDataLog {
    std::string ActivityName;
    std::string ActionName;
};

class DataLogUtility {
public:
    static inline std::vector<JoinActivityDataLog> PendingJoinActivityLogs;

    static void UpdateJoinActivityLog(const JoinActivityDataLog& log) { PendingJoinActivityLogs.push_back(log); }
    static void ResetStaticFields() { PendingJoinActivityLogs.clear(); }
};
