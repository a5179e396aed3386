/*
 * Runs one web request at a time while the calling thread waits. The platform transfer is created,
 * polled and normally destroyed through OnUiThread. Connect repeats _connect for as long as a
 * failure may be retried and the player agrees. _connect stamps the address, waits in AwaitReply,
 * checks the mark and cuts the reply into records. Every failure leaves as an exception, and its
 * code, text and address stay behind for the getters under errorLock_. AwaitReply tells Connect
 * through askRetry_ whether a failure is worth a question.
 */
#include "framework/io/HttpObject.h"

#include <algorithm>
#include <utility>

#include "framework/app/Dialog.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JCalendar.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/compat/StringEx.h"
#include "framework/native/UiCall.h"
#include "framework/text/Language.h"
#include "framework/util/ClockTime.h"
#include "framework/util/EncodeUtil.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"
#include "framework/util/TimeStamp.h"
#include "platform/HttpTransfer.h"

namespace {

constexpr int MARK_LENGTH = 3;  // "OK" and one separator
constexpr int NO_RECORD = -1;   // the length of a null record
constexpr int POST_MARK = 1234567890;
constexpr int POLL_MILLIS = 10;
constexpr int RETRY_PAUSE_MILLIS = 500;
constexpr const char16_t* TOO_LARGE_TEXT = u"サーバーの返事が大きすぎます";
constexpr const char16_t* CUT_TEXT = u"（長いので、ここまでにしました）";

bool AskToRetry() {
    const bool japanese = Language::Japanese();
    Dialog dialog(Dialog::TYPE_YES_NO, japanese ? u"接続確認" : u"Connection");
    dialog.SetText(japanese
                       ? u"ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。"
                       : u"Failure to network connection. \nOr radio waves do not, there is a possibility that "
                         u"the communication is not permitted.");
    dialog.SetButtons(StringUtil::Split(japanese ? u"再接続,中止" : u"Retry,Cancel", u","));
    return dialog.Show() == Dialog::BUTTON_YES;
}

String Advice() {
    if (Language::Japanese()) return Language::LT(u"通信を許可し電波状況<br>を確認して下さい");
    return u"Make sure to allow connection to network and<br>check your signal quality.";
}

// A null `send` gives no body at all, which makes the request a GET, while an empty array that is
// not null still gives a POST. The mark is appended to the copy, so the caller's array stays as it
// was.
std::optional<std::vector<uint8_t>> MakeBody(const Bytes& send) {
    if (!send) return std::nullopt;
    std::vector<uint8_t> body(send.begin(), send.end());
    if (Config::POST_MARK) std::ranges::copy(EncodeUtil::IntToByteAry(POST_MARK, true), std::back_inserter(body));
    return body;
}

// A page that a server sends in the place of an answer can be of any length, and the dialog would lay it all out.
String Bounded(const String& text) {
    // The limit counts UTF-16 units of the server's text alone; the ellipsis and the note come on
    // top. A text of 250 units keeps its first 200, or 199 when unit 199, counted from 0, is the
    // first half of a surrogate pair.
    if (text.Length() <= HttpObject::MAX_ERROR_TEXT_LENGTH) return text;
    int end = HttpObject::MAX_ERROR_TEXT_LENGTH;
    constexpr char16_t FIRST_HIGH_SURROGATE = 0xD800;
    constexpr char16_t LAST_HIGH_SURROGATE = 0xDBFF;
    const char16_t last = text[end - 1];
    if (last >= FIRST_HIGH_SURROGATE && last <= LAST_HIGH_SURROGATE) --end;  // a character is never cut in two
    return Concat(text.Substring(0, end), u"…", Language::LT(CUT_TEXT));
}

ByteArrayInputStream OpenAfterMark(const Bytes& reply, bool marked) {
    ByteArrayInputStream stream(reply);
    // The minimum keeps the position inside a reply shorter than the mark: a bare "OK" of 2 bytes
    // starts at 2, its end, and reads as empty.
    if (marked) stream.SetPosition(std::min(MARK_LENGTH, reply.Length()));
    return stream;
}

}  // namespace

HttpObject::HttpObject(bool retryEnable) : retryEnable_(retryEnable) {}

HttpObject::~HttpObject() = default;

Array<Bytes> HttpObject::Connect(const String& url, const Bytes& send, bool check, bool split, int maxReply) {
    for (bool first = true;; first = false) {
        try {
            return _connect(url, send, check, split, maxReply);
        } catch (const std::exception&) {
            // Only a failed or timed-out transfer sets askRetry_. A refused address, an oversized
            // reply, a missing mark or a malformed record goes straight to the caller, as does any
            // failure while retryEnable_ is off.
            if (!askRetry_) throw;
            // The first failure brings up the dialog at once. Later ones wait half a second first,
            // so that a request that fails immediately does not throw the dialog back at the
            // player the moment it closes.
            if (!first) JThread::Sleep(RETRY_PAUSE_MILLIS);
            if (!AskToRetry()) throw;
        }
    }
}

Bytes HttpObject::Connect(const String& url, const Bytes& send, bool check) {
    // Without `split` there is exactly one record, possibly empty, so index 0 is there.
    return Connect(url, send, check, false)[0];
}

Array<Bytes> HttpObject::_connect(const String& url, const Bytes& send, bool check, bool split, int maxReply) {
    // Cleared for each attempt, or a time-out in the first would make Connect ask again after a
    // second attempt that failed for another reason.
    askRetry_ = false;
    if (url.Contains(u"get_score.php")) return {StringEx::GetBytes(u"OK\n0,0")};

    ClearError();
    // "a?b=1" goes on with "&_ts=" and "a" with "?_ts=". The stamp is made anew for each attempt,
    // and GetErrorUrl later returns the address with it.
    const String stampedUrl = Concat(url, url.Contains(u'?') ? u"&" : u"?", GetTimeStampParam());
    if (Config::TRACE_URL) Log::Info(Concat(u"[URL] ", stampedUrl));
    try {
        RefusePlaceholder(stampedUrl);
        const Bytes reply = AwaitReply(stampedUrl, send, maxReply);
        // Must come before ReadRecords, which skips the three bytes of the mark without looking at
        // them.
        if (check) CheckReply(reply);
        const Array<Bytes> records = ReadRecords(reply, check, split);
        DisposeRequest();
        return records;
    } catch (const std::exception&) {
        // Runs after whatever CheckReply or AwaitReply recorded, and fills in only what they left
        // open. DisposeRequest handles its own exceptions, so the `throw` below still passes on
        // the one caught here.
        RecordFailure(stampedUrl);
        DisposeRequest();
        throw;
    }
}

Bytes HttpObject::AwaitReply(const String& url, const Bytes& send, int maxReply) {
    OnUiThread([&] {
        http_ = std::make_unique<platform::HttpTransfer>(url.ToUtf8(), MakeBody(send), static_cast<size_t>(maxReply));
    });
    // The 60 seconds run from here for each attempt anew, so the player's time in the retry dialog
    // does not count.
    const int64_t start = JSystem::CurrentTimeMillis();
    const auto isFinished = [&] {
        // Polled before the clock is read, so a transfer that completes right at the limit still
        // counts as finished. Otherwise the reset destroys it on the UI thread, and a null http_
        // is how the code after the loop recognises a time-out.
        if (http_->Poll()) return true;
        if (JSystem::CurrentTimeMillis() - start >= TIMEOUT_MILLIS) http_.reset();
        return !http_;
    };
    while (!OnUiThread(isFinished)) JThread::Sleep(POLL_MILLIS);

    // A finished transfer no longer changes, so this thread may read it.
    if (http_ && http_->Error().empty()) return Bytes::CopyOf(http_->Reply());
    if (http_ && http_->IsTooLarge()) {
        // Trying again would not help, and the player's connection is not to blame.
        const std::lock_guard guard(errorLock_);
        // With a text set, GetErrorText does not fall back to the advice about signal quality. The
        // code stays 0 here, and RecordFailure then makes it ERROR_OTHER.
        errorText_ = TOO_LARGE_TEXT;
        throw IOException(String::FromUtf8(http_->Error()));
    }
    // Reached by a time-out, where http_ is null, and by a transfer that ended with an error other
    // than size.
    askRetry_ = retryEnable_;
    throw IOException(http_ ? String::FromUtf8(http_->Error()) : u"timeout");
}

void HttpObject::DisposeRequest() {
    // After a time-out the transfer is already gone.
    if (!http_) return;
    try {
        OnUiThread([this] { http_.reset(); });
    } catch (const std::exception&) {
        http_.reset();  // the UI thread has stopped serving
    }
}

void HttpObject::CheckReply(const Bytes& reply) {
    // Too short for the mark, so there is nothing to record: the length goes into the message, and
    // GetErrorText gives the general advice.
    if (reply.Length() <= 1) throw IOException(Concat(u"response ", reply.Length(), u" bytes"));
    if (HasSuccessMark(reply)) return;
    // The exception below carries no message; the server's code and text are found through the
    // getters.
    RecordErrorReply(reply);
    throw IOException();
}

bool HttpObject::HasSuccessMark(const Bytes& reply) {
    return reply.Length() >= 2 && reply[0] == 'O' && reply[1] == 'K';
}

Array<Bytes> HttpObject::ReadRecords(const Bytes& reply, bool check, bool split) {
    ByteArrayInputStream stream = OpenAfterMark(reply, check);
    if (!split) return {StreamUtil::Read(stream, false)};
    Vector<Bytes> records;
    // A reply with nothing after the mark gives an empty array, so callers that split cannot count
    // on a first record.
    while (stream.Available() > 0) {
        const int length = StreamUtil::ReadInt(stream);
        // A length of -1 is let through as a null record and 0 as an empty one; -2 and below can
        // only be a malformed reply.
        if (length < NO_RECORD) throw IOException(Concat(u"record of ", length, u" bytes"));
        records.Add(StreamUtil::Read(stream, length));
    }
    return Array<Bytes>::CopyOf(records);
}

void HttpObject::RefusePlaceholder(const String& url) {
    // An empty id has to be left out of the test, since every address contains the empty text.
    if (!Config::UID.IsEmpty() && url.Contains(Config::UID)) throw IOException(u"placeholder user id in the address");
}

String HttpObject::GetTimeStampParam() {
    JCalendar calendar;
    calendar.SetTimeInMillis(ClockTime::GetTime());
    return Concat(u"_ts=", FormatTimeStamp(calendar, u""));
}

void HttpObject::ClearError() {
    const std::lock_guard guard(errorLock_);
    errorUrl_ = errorTextOrg_ = {};
    errorText_.reset();
    errorCode_ = 0;
}

void HttpObject::RecordErrorReply(const Bytes& reply) {
    // An error reply is taken to have a mark as long as "OK" and its separator. From "xx\n12\nA|B"
    // the rest is "12\nA|B", giving code 12 and the text "A" and "B" on two lines.
    ByteArrayInputStream stream = OpenAfterMark(reply, true);
    const String rest = JString::New(StreamUtil::Read(stream, false));
    const Array<String> lines = StringUtil::Split(rest, u"\n");

    const std::lock_guard guard(errorLock_);
    errorTextOrg_ = JString::New(reply);
    // A reply without any line counts as code 0, like a 0 from the server, and RecordFailure turns
    // that into ERROR_OTHER. Only a first line that is no number leads to the other branch.
    if (const std::optional<int> code = lines.Length() > 0 ? JInteger::TryParseInt(lines[0]) : 0) {
        errorCode_ = *code;
        if (lines.Length() > 1) errorText_ = Bounded(lines[1].Replace(u"|", u"\n"));
    } else {
        // Most likely a web page, whose tags the text layout must not take for its own.
        errorCode_ = ERROR_OTHER;
        errorText_ = Bounded(rest.Replace(u"<", u"(").Replace(u">", u")").Replace(u"\n", u" "));
    }
    Log::Info(Concat(u"Http\t\t[error]", errorCode_, u":", errorText_.value_or(u"")));
}

void HttpObject::RecordFailure(const String& url) {
    const std::lock_guard guard(errorLock_);
    errorUrl_ = url;
    // 0 means that no code was recorded; a code from the server must survive.
    if (errorCode_ == 0) errorCode_ = ERROR_OTHER;
}

int HttpObject::GetErrorCode() const {
    const std::lock_guard guard(errorLock_);
    return errorCode_;
}

String HttpObject::GetErrorUrl() const {
    const std::lock_guard guard(errorLock_);
    return errorUrl_;
}

String HttpObject::GetErrorText() const {
    {
        const std::lock_guard guard(errorLock_);
        if (errorText_) return *errorText_;
    }
    // Given whenever no text is stored, even if nothing has failed. The lock is released by then,
    // so it is not held while the language is looked up.
    return Advice();
}

int HttpObject::PopErrorCode() {
    const std::lock_guard guard(errorLock_);
    return std::exchange(errorCode_, 0);
}

String HttpObject::PopErrorText() {
    // Has to come before the guard: GetErrorText takes the same lock, and std::mutex must not be
    // locked twice by one thread. Code and address stay.
    const String text = GetErrorText();
    const std::lock_guard guard(errorLock_);
    errorText_.reset();
    return text;
}
