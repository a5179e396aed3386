#include "platform/HttpTransfer.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/WebAddress.h"

namespace platform {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr const char* SECURE_PROTOCOL = "https";
constexpr long MAX_REDIRECTS = 8;
constexpr long FIRST_ERROR_STATUS = 400;
constexpr int POLL_WAIT_MILLIS = 1;

std::atomic<int> inFlight = 0;
std::string trustedCertificates;  // in place of the system's, when set

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

// Callers put dates and typed addresses into a URL as they are; a request line cannot carry those bytes.
std::string EscapeUnprintable(const std::string& url) {
    constexpr const char* HEX = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : url) {
        if (c > ' ' && c <= '~') {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.append({'%', HEX[c >> 4], HEX[c & 15]});
        }
    }
    return escaped;
}

constexpr long FIRST_REDIRECT_STATUS = 300;

bool IsRedirect(long status) {
    return status >= FIRST_REDIRECT_STATUS && status < FIRST_ERROR_STATUS;
}

// Only these two promise that a POST goes on as a POST with its body; libcurl would send some others on as a GET.
bool KeepsTheBody(long status) {
    constexpr long TEMPORARY_REDIRECT = 307;
    constexpr long PERMANENT_REDIRECT = 308;
    return status == TEMPORARY_REDIRECT || status == PERMANENT_REDIRECT;
}

// The status of a header line "HTTP/1.1 303 See Other", or 0 for any other line.
long StatusOf(std::string_view line) {
    if (!line.starts_with("HTTP/")) return 0;
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return 0;
    long status = 0;
    for (size_t i = blank + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        status = status * 10 + (line[i] - '0');
    }
    return status;
}

// Whether `text` begins with `lower`, a prefix in lower case, in either case.
bool StartsWithAnyCase(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) return false;
    for (size_t i = 0; i < lower.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
    }
    return true;
}

// The value of a header line "Location: http://…" without its line end, when the line is that header.
std::optional<std::string_view> LocationOf(std::string_view line) {
    constexpr std::string_view NAME = "location:";
    if (!StartsWithAnyCase(line, NAME)) return std::nullopt;
    line.remove_prefix(NAME.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

// Whether the address names the plain scheme: a relative one goes on with the scheme of the address before it.
bool IsPlainAddress(std::string_view location) {
    return StartsWithAnyCase(location, "http:");
}

std::string TooLarge(size_t maxReply) {
    return "the reply is larger than the " + std::to_string(maxReply) + " bytes that this request may receive";
}

}  // namespace

struct HttpTransfer::State {
    std::vector<uint8_t> reply;
    size_t maxReply = 0;
    bool overflowed = false;
    bool posting = false;
    long refusedRedirect = 0;   // the status of a redirect of the POST that was not followed
    long status = 0;            // of the reply whose header lines are arriving
    bool refusedPlain = false;  // a redirect from https to http was not followed
    std::string error;
    bool done = false;
    bool counted = false;  // in `inFlight`
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> headers;
    std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> multi;
    std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> easy;

    ~State() {
        Uncount();
        if (multi && easy) curl_multi_remove_handle(multi.get(), easy.get());
    }

    void Open(const std::string& url) {
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi.reset(curl_multi_init());
        easy.reset(curl_easy_init());
        if (initialised != CURLE_OK || !multi || !easy) throw std::runtime_error("cannot start libcurl");

        CURL* const handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, EscapeUnprintable(url).c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        // What was asked for over a secure connection never continues over a plain one; ReadHeader holds to that at
        // every later step of a chain of redirects as well.
        const bool secure = url.starts_with("https:");
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? SECURE_PROTOCOL : PROTOCOLS);
        if (!trustedCertificates.empty()) {
            curl_blob blob{trustedCertificates.data(), trustedCertificates.size(), CURL_BLOB_COPY};
            curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);  // the system's directory of authorities as well
        }
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);  // abandoning must not wait for a slow name look-up
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Gloamvale");
        // Refuses an announced length at once; one that is not announced is counted as it comes.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReply));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    }

    // Stops a POST at a redirect that need not keep it, before anything more is sent: a server that answers "OK" to a
    // GET would make it look as if the body had arrived. Stops as well, before anything is sent there, a redirect from
    // a reply that came over https to an http address, wherever it comes in the chain.
    static size_t ReadHeader(char* data, size_t, size_t size, void* target) noexcept {
        auto& self = *static_cast<State*>(target);
        const std::string_view line(data, size);
        if (const long status = StatusOf(line); status != 0) {
            self.status = status;
            if (self.posting && IsRedirect(status) && !KeepsTheBody(status)) {
                self.refusedRedirect = status;
                return 0;  // fails the transfer
            }
            return size;
        }
        const std::optional<std::string_view> location = LocationOf(line);
        if (!location || !IsRedirect(self.status) || !IsPlainAddress(*location)) return size;
        const char* current = nullptr;
        curl_easy_getinfo(self.easy.get(), CURLINFO_EFFECTIVE_URL, &current);
        if (current && std::string_view(current).starts_with("https:")) {
            self.refusedPlain = true;
            return 0;
        }
        return size;
    }

    static size_t Append(char* data, size_t, size_t size, void* target) noexcept {
        auto& self = *static_cast<State*>(target);
        if (size > self.maxReply - self.reply.size()) {
            self.overflowed = true;
            return 0;  // fails the transfer
        }
        try {
            self.reply.insert(self.reply.end(), data, data + size);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return size;
    }

    void SetBody(const std::vector<uint8_t>& body) {
        posting = true;
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/octet-stream"));
        const void* const bytes = body.empty() ? static_cast<const void*>("") : body.data();
        curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy.get(), CURLOPT_COPYPOSTFIELDS, bytes);
    }

    void End(std::string failure) {
        error = std::move(failure);
        if (!error.empty()) std::vector<uint8_t>().swap(reply);  // nothing of a failed reply is kept
        done = true;
        Uncount();
    }

    void Count() {
        if (!done && !counted) ++inFlight;
        counted = !done;
    }

    void Uncount() {
        if (counted) --inFlight;
        counted = false;
    }

    void Advance() {
        int running = 0;
        CURLMcode code = curl_multi_poll(multi.get(), nullptr, 0, POLL_WAIT_MILLIS, nullptr);
        if (code == CURLM_OK) code = curl_multi_perform(multi.get(), &running);
        if (code != CURLM_OK) return End(curl_multi_strerror(code));

        int queued = 0;
        const CURLMsg* const message = curl_multi_info_read(multi.get(), &queued);
        if (!message) return;
        const CURLcode result = message->data.result;
        overflowed = overflowed || result == CURLE_FILESIZE_EXCEEDED;
        if (overflowed) return End(TooLarge(maxReply));
        if (refusedPlain) return End("the server sent a secure request on to a plain http address");
        if (refusedRedirect != 0) {
            return End("the server sent the upload on with status " + std::to_string(refusedRedirect) +
                       ", which need not keep its body");
        }
        if (result != CURLE_OK) return End(curl_easy_strerror(result));

        // A redirect that is still the last reply named nowhere to go: its page is no answer.
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        End(status >= FIRST_REDIRECT_STATUS ? "HTTP status " + std::to_string(status) : "");
    }
};

HttpTransfer::HttpTransfer(const std::string& url, std::optional<std::vector<uint8_t>> body, size_t maxReply)
    : state_(std::make_unique<State>()) {
    state_->maxReply = maxReply;
    // With no host in the settings an address is a bare path, whose first word libcurl would take for a host.
    if (!IsWebAddress(url)) {
        state_->End("no http or https address");
        return;
    }
    state_->Open(url);
    if (body) state_->SetBody(*body);
    if (const CURLMcode code = curl_multi_add_handle(state_->multi.get(), state_->easy.get()); code != CURLM_OK) {
        state_->End(curl_multi_strerror(code));
    }
    state_->Count();
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::TrustOnly(std::string certificates) {
    trustedCertificates = std::move(certificates);
}

int HttpTransfer::InFlight() {
    return inFlight;
}

bool HttpTransfer::Poll() {
    if (!state_->done) state_->Advance();
    return state_->done;
}

const std::string& HttpTransfer::Error() const {
    return state_->error;
}

const std::vector<uint8_t>& HttpTransfer::Reply() const {
    return state_->reply;
}

bool HttpTransfer::IsTooLarge() const {
    return state_->overflowed;
}

}  // namespace platform
