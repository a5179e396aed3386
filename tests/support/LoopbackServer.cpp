#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/Settings.h"
#include "support/Patience.h"

namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr std::string_view POST_MARK = "\x49\x96\x02\xD2";
constexpr int BAD_DIGEST_CODE = 99;
constexpr size_t FILLER_CHUNK = size_t{64} * 1024;
// Where an endless reply ends after all: far past every bound of the client, so that a client without a bound gets a
// whole reply, and fails its test, instead of taking chunks until the test's time runs out.
constexpr uint64_t ENDLESS_END = 256 << 20;

// The server has its own codecs, so that a fault in the client's cannot cancel itself out.
std::string Md5(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned i = 0; i < size; ++i) hex += {"0123456789abcdef"[digest[i] >> 4], "0123456789abcdef"[digest[i] & 15]};
    return hex;
}

std::string Unscramble(const std::string& base64, const std::string& key) {
    std::string text(base64.size(), '\0');
    const int size = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(base64.data()), std::ssize(base64));
    text.resize(std::max<ptrdiff_t>(0, size - std::ranges::count(base64, '=')));
    for (size_t i = 0; i < text.size(); ++i) text[i] ^= key[i % key.size()];
    return text;
}

LoopbackServer::Request Read(const httplib::Request& wire) {
    LoopbackServer::Request request;
    request.method = wire.method;
    request.path = wire.path;
    request.script = wire.path.substr(wire.path.rfind('/') + 1);
    request.query.insert(wire.params.begin(), wire.params.end());
    request.hasPostMark = wire.body.ends_with(POST_MARK);
    request.body = wire.body.substr(0, wire.body.size() - (request.hasPostMark ? POST_MARK.size() : 0));
    if (wire.has_param("_1")) {
        request.unscrambled = Unscramble(wire.get_param_value("_1"), platform::Settings::Current().queryKey);
        httplib::Params hidden;
        httplib::detail::parse_query_text(request.unscrambled, hidden);
        request.query.insert(hidden.begin(), hidden.end());
    }
    return request;
}

bool AreDigestsRight(const httplib::Request& wire, const std::string& body) {
    if (!wire.has_param("_1")) return true;
    return wire.get_param_value("_2") == Md5(wire.get_param_value("_1")) &&
           wire.get_param_value("_3") == (wire.method == "POST" ? Md5(body) : "");
}

// Sends the body and then the filler, one chunk at a time, until the client stops taking them.
void Stream(const LoopbackServer::Reply& reply, httplib::Response& response) {
    const auto chunk = std::make_shared<std::string>(FILLER_CHUNK, 'x');
    const auto send = [reply, chunk](size_t offset, httplib::DataSink& sink) {
        if (offset < reply.body.size()) return sink.write(reply.body.data() + offset, reply.body.size() - offset);
        if (reply.endless && offset >= ENDLESS_END) {
            sink.done();
            return true;
        }
        const size_t left = reply.endless ? chunk->size() : reply.body.size() + reply.filler - offset;
        return sink.write(chunk->data(), std::min(left, chunk->size()));
    };
    if (reply.endless) {
        response.set_chunked_content_provider("application/octet-stream", send);
    } else {
        response.set_content_provider(
            reply.body.size() + reply.filler, "application/octet-stream",
            [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
    }
}

std::string UrlAt(int port, const std::string& path, bool secure = false) {
    std::ostringstream url;
    url << (secure ? "https://" : "http://") << HOST << ':' << port << '/' << path;
    return url.str();
}

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};
using Key = std::unique_ptr<EVP_PKEY, Releaser<EVP_PKEY_free>>;
using OwnedCertificate = std::unique_ptr<X509, Releaser<X509_free>>;

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || X509_add_ext(certificate, extension, -1) != 1)
        throw std::runtime_error("cannot extend a certificate");
    X509_EXTENSION_free(extension);
}

// A key made now, and a certificate for the loopback address that it signs itself, valid for a day.
std::pair<Key, OwnedCertificate> MakeCertificate() {
    Key key(EVP_EC_gen("P-256"));
    OwnedCertificate certificate(X509_new());
    if (!key || !certificate) throw std::runtime_error("cannot make a certificate");
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 60 * 60);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* const name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(HOST), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1");
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign a certificate");
    return {std::move(key), std::move(certificate)};
}

std::string Pem(X509* certificate) {
    const std::unique_ptr<BIO, Releaser<BIO_free>> memory(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(memory.get(), certificate);
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    return {text, static_cast<size_t>(size)};
}

}  // namespace

struct LoopbackServer::State {
    std::unique_ptr<httplib::Server> server;
    std::string certificate;
    std::thread thread;
    int port = 0;
    std::promise<void> closing;
    std::shared_future<void> closed = closing.get_future();
    std::mutex lock;
    std::map<std::string, Handler> handlers;
    std::vector<Request> requests;

    Reply Answer(const httplib::Request& wire) {
        const Request request = Read(wire);
        Handler handler;
        {
            const std::lock_guard guard(lock);
            requests.push_back(request);
            handler = handlers[request.script];
        }
        if (!AreDigestsRight(wire, request.body)) {
            ADD_FAILURE() << "wrong digest in " << wire.target;
            return Refusal(BAD_DIGEST_CODE, "wrong digest");
        }
        return handler ? handler(request) : Reply{"no such script", 404};
    }
};

LoopbackServer::Reply LoopbackServer::Ok(const std::string& data) {
    return {"OK\n" + data};
}

LoopbackServer::Reply LoopbackServer::OkRecords(const std::vector<std::string>& records) {
    return Ok(Records(records));
}

LoopbackServer::Reply LoopbackServer::Oversized(uint64_t size) {
    Reply reply = Ok();
    reply.filler = size - reply.body.size();
    return reply;
}

LoopbackServer::Reply LoopbackServer::Endless() {
    Reply reply = Ok();
    reply.endless = true;
    return reply;
}

LoopbackServer::Reply LoopbackServer::Refusal(int code, const std::string& text) {
    return {"NG\n" + std::to_string(code) + (text.empty() ? "" : "\n" + text)};
}

std::string LoopbackServer::Records(const std::vector<std::string>& records) {
    std::string data;
    for (const std::string& record : records) {
        for (const int shift : {24, 16, 8, 0}) data.push_back(static_cast<char>(record.size() >> shift));
        data += record;
    }
    return data;
}

LoopbackServer::LoopbackServer(Transport transport) : state_(std::make_unique<State>()) {
    setenv("no_proxy", HOST, 1);
    if (transport == Transport::TLS) {
        const auto [key, certificate] = MakeCertificate();
        state_->server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
        state_->certificate = Pem(certificate.get());
    } else {
        state_->server = std::make_unique<httplib::Server>();
    }
    const auto serve = [state = state_.get()](const httplib::Request& wire, httplib::Response& response) {
        const Reply reply = state->Answer(wire);
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        if (reply.filler > 0 || reply.endless) return Stream(reply, response);
        response.set_content(reply.body, "application/octet-stream");
    };
    httplib::Server& server = *state_->server;
    server.Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1).set_tcp_nodelay(true);
    if (!server.is_valid()) throw std::runtime_error("the loopback server cannot take its certificate");
    state_->port = server.bind_to_any_port(HOST);
    if (state_->port < 0) throw std::runtime_error("cannot listen on the loopback interface");
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    if (!PollUntil([&] { return server.is_running(); }, std::chrono::milliseconds(1))) {
        throw std::runtime_error("the loopback server did not start");
    }
}

LoopbackServer::~LoopbackServer() {
    state_->closing.set_value();
    state_->server->stop();
    state_->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return UrlAt(state_->port, path, !state_->certificate.empty());
}

const std::string& LoopbackServer::Certificate() const {
    return state_->certificate;
}

void LoopbackServer::UseForAllServices() const {
    platform::Settings& settings = platform::Settings::Current();
    settings.serviceHost = Url();
    settings.commonServer = Url("common/");
    settings.debugCommonServer = Url("debug/");
    settings.packageBase = Url("package/gm");
    settings.portal = Url("portal/");
    settings.analyticsHost = Url("analytics");
}

void LoopbackServer::On(const std::string& script, Handler handler) {
    const std::lock_guard guard(state_->lock);
    state_->handlers[script] = std::move(handler);
}

void LoopbackServer::On(const std::string& script, const Reply& reply) {
    On(script, [reply](const Request&) { return reply; });
}

void LoopbackServer::Stall(const std::string& script, std::function<void()> onRequest) {
    On(script, [closed = state_->closed, onRequest = std::move(onRequest)](const Request&) {
        if (onRequest) onRequest();
        std::shared_future(closed).wait();
        return Reply{};
    });
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests(const std::string& script) const {
    const std::lock_guard guard(state_->lock);
    std::vector<Request> requests = state_->requests;
    if (!script.empty()) std::erase_if(requests, [&](const Request& request) { return request.script != script; });
    return requests;
}

std::string UnreachableUrl() {
    setenv("no_proxy", HOST, 1);
    return UrlAt(1, "");
}
