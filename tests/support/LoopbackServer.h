#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The far end of the network: a web server on 127.0.0.1 that stands in for the online services. Like them it
// unscrambles each service query and refuses one whose digests are wrong. Handlers run on the server's threads.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;                          // "/android/gm64/cgi/login.php"
        std::string script;                        // "login.php"
        std::map<std::string, std::string> query;  // the clear parameters and the unscrambled ones, decoded
        std::string unscrambled;                   // the scrambled part of the query as its sender built it
        std::string body;                          // without the mark at its end
        bool hasPostMark = false;
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::string location = "";  // for a redirect
        // Bytes that follow the body, made as they are sent, so that the server holds none of them: this many with
        // their length announced, or with `endless` as many as the client takes, in chunks, up to 256 MiB.
        uint64_t filler = 0;
        bool endless = false;
    };

    using Handler = std::function<Reply(const Request&)>;

    // The replies of a service.
    static Reply Ok(const std::string& data = "");
    static Reply OkRecords(const std::vector<std::string>& records);
    static Reply Refusal(int code, const std::string& text = "");
    // A reply of `size` bytes in all that begins like a success, and one that goes on far past every bound.
    static Reply Oversized(uint64_t size);
    static Reply Endless();
    // Length-prefixed records without the success mark.
    static std::string Records(const std::vector<std::string>& records);

    // TLS serves https with a certificate for 127.0.0.1 that the server makes for itself, and that nothing trusts
    // unless it is given.
    enum class Transport { PLAIN, TLS };

    explicit LoopbackServer(Transport transport = Transport::PLAIN);
    ~LoopbackServer();

    // "http://127.0.0.1:port/" and the path, or "https://…" for a server that speaks TLS.
    std::string Url(const std::string& path = "") const;
    // The server's certificate in PEM; empty for a plain server.
    const std::string& Certificate() const;
    // Points every address of the settings in force at this server. Call it before the application starts.
    void UseForAllServices() const;

    // Answers requests for the last part of a path, such as "time.php". Anything else gets status 404.
    void On(const std::string& script, Handler handler);
    void On(const std::string& script, const Reply& reply);
    // Never answers; `onRequest` is called when a request has arrived.
    void Stall(const std::string& script, std::function<void()> onRequest = {});

    // What has arrived so far, in order: everything, or the requests for one script.
    std::vector<Request> Requests(const std::string& script = "") const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// An address on this machine at which nothing listens.
std::string UnreachableUrl();
