#pragma once

#include <memory>
#include <mutex>

#include "framework/compat/Types.h"

namespace platform {
class HttpTransfer;
}

// Makes one blocking web request at a time and remembers why the latest one failed.
class HttpObject {
public:
    static constexpr int ERROR_OTHER = -98;  // any failure for which the server gave no code
    static constexpr int64_t TIMEOUT_MILLIS = 60'000;
    // Characters of a server's error text that are kept: more than its dialog shows. A longer one is cut, and says so.
    static constexpr int MAX_ERROR_TEXT_LENGTH = 200;

    // The most bytes that a request may receive, by the kind of reply: the largest that the game can use, with room
    // to spare. A longer reply fails the request, and nothing of it is kept.
    static constexpr int MAX_REPLY_SERVICE = 1 << 20;         // service answers, banners, scores, support pieces
    static constexpr int MAX_REPLY_UNREAD = 64 << 10;         // a reply that nobody reads, such as the analytics'
    static constexpr int MAX_REPLY_LANGUAGE_PACK = 16 << 20;  // a pack of every text in the game
    static constexpr int MAX_REPLY_SAVE = 16 << 20;           // the save records, all of them at once
    static constexpr int MAX_REPLY_DATA_ARCHIVE = 16 << 20;   // one of the game's data archives

    explicit HttpObject(bool retryEnable);
    virtual ~HttpObject();

    // A GET, or a POST of `send` when that is not null. With `check` the reply must begin with the services' mark
    // "OK"; with `split` it is a series of length-prefixed records, else one record. A failure is thrown.
    Array<Bytes> Connect(const String& url, const Bytes& send, bool check, bool split,
                         int maxReply = MAX_REPLY_SERVICE);
    Bytes Connect(const String& url, const Bytes& send, bool check);

    int GetErrorCode() const;
    String GetErrorUrl() const;
    // The server's text, or general advice when it gave none.
    String GetErrorText() const;
    int PopErrorCode();
    String PopErrorText();

    // Whether the player is asked to try again when the connection fails.
    bool IsRetryEnable() const { return retryEnable_; }
    void SetRetryEnable(bool enable) { retryEnable_ = enable; }

    static String GetTimeStampParam();

    // The reply format. ReadRecords takes the records that follow the mark, or all when there is no `check`.
    static bool HasSuccessMark(const Bytes& reply);
    static Array<Bytes> ReadRecords(const Bytes& reply, bool check, bool split);

    // Throws for an address that still holds the configuration's placeholder user id.
    static void RefusePlaceholder(const String& url);

private:
    Array<Bytes> _connect(const String& url, const Bytes& send, bool check, bool split, int maxReply);
    Bytes AwaitReply(const String& url, const Bytes& send, int maxReply);
    void DisposeRequest();
    void CheckReply(const Bytes& reply);
    void ClearError();
    void RecordErrorReply(const Bytes& reply);
    void RecordFailure(const String& url);

    std::unique_ptr<platform::HttpTransfer> http_;  // null between requests and after a time-out
    mutable std::mutex errorLock_;                  // other threads may ask for the next four
    String errorUrl_;
    int errorCode_ = 0;
    std::optional<String> errorText_;
    String errorTextOrg_;  // the whole error reply
    bool askRetry_ = false;
    bool retryEnable_ = false;
};
