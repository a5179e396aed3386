// Requests that may wait, and requests that are recorded or answered from stored replies.
#include <algorithm>
#include <regex>

#include "framework/io/RequestFailure.h"
#include "framework/system/TavroBase.h"
#include "framework/util/ClockTime.h"
#include "framework/util/SecureString.h"

namespace {

constexpr int MAX_LIMIT = 100;
constexpr int64_t MILLIS_PER_DAY = 86'400'000;
constexpr int ERROR_NEVER_RETRY = 2;

bool IsWithin(int64_t value, int limit) {
    return limit == TavroBase::NO_LIMIT || value < limit;
}

bool MayTryAgain(const TavroBase::ConnectTask& task) {
    const int64_t days = (ClockTime::GetTime() - task.time_) / MILLIS_PER_DAY;
    return IsWithin(days, task.dayMax_) && IsWithin(task.count_, task.countMax_);
}

// Each stored reply is given once.
Bytes TakeStoredReply(const String& url, const Bytes& send) {
    for (TavroBase::ConnectCommand& command : TavroBase::connectBatching_) {
        if (command.result_ && command.Equals(url, send)) return std::exchange(command.result_, nullptr);
    }
    return nullptr;
}

}  // namespace

void TavroBase::ConnectAsync(const String& cgi, const Bytes& send, int count, int day) {
    TavroBase& client = GetInstance();
    const ConnectTask task{.url_ = New<SecureString>(client.MakeUrl(cgi, send)),
                           .send_ = send ? send.Clone() : nullptr,
                           .time_ = ClockTime::GetTime(),
                           .dayMax_ = std::min(day, MAX_LIMIT),
                           .countMax_ = std::min(count, MAX_LIMIT)};
    const std::lock_guard guard(client.connectTaskLock_);
    client.connectTaskList_.Add(task);
}

void TavroBase::ExecuteAsyncConnects() {
    try {
        GetInstance().ExecuteConnectTask();
    } catch (const std::exception& e) {
        IgnoreRequestFailure(e);
    }
}

// A request needs the UI thread, so the queue itself is not locked meanwhile: the UI thread asks for its length.
void TavroBase::ExecuteConnectTask() {
    if (!login_) return;
    const std::lock_guard pass(ExecuteConnectTask_Lock);
    while (std::optional<ConnectTask> task = TakeConnectTask()) {
        ++task->count_;
        String url = task->url_->Get();
        if (!url.Contains(u"&userid=")) url += Concat(u"&userid=", GetUserId());
        try {
            HttpConnect(url, task->send_, true);
        } catch (const std::exception& e) {
            IgnoreRequestFailure(e);
            if (LastErrorCode() == ERROR_NEVER_RETRY || !MayTryAgain(*task)) return;
            const std::lock_guard guard(connectTaskLock_);
            connectTaskList_.Add(*task);
            return;
        }
    }
}

std::optional<TavroBase::ConnectTask> TavroBase::TakeConnectTask() {
    const std::lock_guard guard(connectTaskLock_);
    if (connectTaskList_.IsEmpty()) return std::nullopt;
    const ConnectTask task = connectTaskList_.FirstElement();
    connectTaskList_.RemoveElementAt(0);
    return task;
}

int TavroBase::GetAsyncConnectNum() {
    const std::lock_guard guard(connectTaskLock_);
    return connectTaskList_.Size();
}

bool TavroBase::ConnectCommand::Equals(const String& url, const Bytes& send) const {
    return url == url_ && (send && send_ ? std::ranges::equal(send, send_) : !send && !send_);
}

Bytes TavroBase::RegistConnectBatching(const String& url, const Bytes& send, bool check) {
    const Array<Bytes> records = RegistConnectBatching(url, send, check, false);
    return records ? records[0] : nullptr;
}

Array<Bytes> TavroBase::RegistConnectBatching(const String& url, const Bytes& send, bool check, bool split) {
    if (!isStartConnectBatching_ || !url.Contains(u".php")) return nullptr;
    const Bytes reply = TakeStoredReply(url, send);
    RecordForBatching(url, send);
    if (!reply || (check && !HttpObject::HasSuccessMark(reply))) return nullptr;
    return HttpObject::ReadRecords(reply, check, split);
}

void TavroBase::RecordForBatching(const String& url, const Bytes& send) {
    const auto isThisRequest = [&](const ConnectCommand& command) { return command.Equals(url, send); };
    if (std::ranges::any_of(connectBatchingNew_.List(), isThisRequest)) return;

    const String decoded = DecodeUrl(url);
    const bool wanted = std::ranges::any_of(connectBatchingCgiList_.List(), [&](const std::pair<int, String>& pattern) {
        return std::regex_search(decoded.ToUtf8(), std::regex(pattern.second.ToUtf8()));
    });
    if (wanted) connectBatchingNew_.Add({url, decoded, send});
    connectBatchingCgi_.Add(Concat(wanted ? u"○" : u"×", u"\t", decoded));
}
