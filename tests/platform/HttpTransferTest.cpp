/*
 * Drives platform::HttpTransfer against servers that each test starts on this machine, some plain
 * and one over TLS. Fetch runs a single transfer to its end and folds the outcome into a string,
 * so a test compares a reply and an error in the same way. A test first registers its scripts,
 * then fetches, and in places asks the server what arrived, since an error text alone cannot show
 * that nothing was sent. TrustOnly belongs to the class and not to a transfer, so it acts on the
 * fetches that come after it.
 */
#include "platform/HttpTransfer.h"

#include <gmock/gmock.h>

#include "support/LoopbackServer.h"
#include "support/Patience.h"

namespace {

// 1 GiB, far above the replies of the tests that leave the bound alone, so the bound plays no part
// in them.
constexpr size_t ANY_SIZE = size_t{1} << 30;

// The reply, or "!" and the error.
std::string Fetch(const std::string& url, std::optional<std::vector<uint8_t>> body = std::nullopt,
                  size_t maxReply = ANY_SIZE) {
    // No body makes the request a GET, while a body makes it a POST even when it is empty; that is
    // why the parameter is an optional and not a plain vector.
    platform::HttpTransfer transfer(url, std::move(body), maxReply);
    if (!PollUntil([&] { return transfer.Poll(); }, std::chrono::milliseconds(0))) return "!no answer in time";
    if (transfer.Error().empty()) return {transfer.Reply().begin(), transfer.Reply().end()};
    // Capacity and not size is checked, because a vector that was merely cleared has size 0 and
    // still holds its memory. A failure here is noted and the error is still returned.
    EXPECT_EQ(transfer.Reply().capacity(), 0u) << "kept a failed reply";
    return "!" + transfer.Error();
}

}  // namespace

TEST(HttpTransfer, GetsPostsAndFollowsRedirects) {
    LoopbackServer server;
    // The answer strings method, body and q together, so a single comparison covers the three.
    server.On("echo", [](const LoopbackServer::Request& request) {
        return LoopbackServer::Reply{request.method + request.body + request.query.at("q")};
    });
    server.On("moved", {"", 302, server.Url("echo?q=far")});

    // The space, the brackets and the letter beyond ASCII go in unescaped and must come back from
    // the server's parsed query unchanged.
    EXPECT_EQ(Fetch(server.Url("echo?q=(1 2)村")), "GET(1 2)村");
    // The length is given because the text holds a zero byte: 4 for POST, 3 for the body and 1 for
    // the dot make 8. Without it the string would end at "POSTa".
    EXPECT_EQ(Fetch(server.Url("echo?q=."), {{'a', 0, 'b'}}), std::string("POSTa\0b.", 8));
    EXPECT_EQ(Fetch(server.Url("echo?q=."), std::vector<uint8_t>()), "POST.");
    EXPECT_EQ(Fetch(server.Url("moved")), "GETfar");
}

// A redirect that turns a POST into a GET sends nothing of the body, so a reply to it says nothing of the upload.
TEST(HttpTransfer, FollowsARedirectOfAPostOnlyWithItsBody) {
    LoopbackServer server;
    server.On("echo", [](const LoopbackServer::Request& request) {
        return LoopbackServer::Reply{request.method + request.body};
    });
    const std::vector<uint8_t> body = {'a', 'b'};
    for (const int status : {300, 301, 302, 303, 305, 306, 307, 308}) {
        SCOPED_TRACE(status);
        const std::string script = "moved" + std::to_string(status);
        server.On(script, {"", status, server.Url("echo")});
        // Of the statuses tried, 307 and 308 must repeat the method and the body. With 303 the
        // test is false, so the error that names 303 is expected.
        const bool keeps = status >= 307;
        EXPECT_EQ(Fetch(server.Url(script), body), keeps
                                                       ? "POSTab"
                                                       : "!the server sent the upload on with status " +
                                                             std::to_string(status) + ", which need not keep its body");
    }
    // Without a body there is nothing to lose, so the same scripts lead to echo with a GET. 300,
    // 305 and 306 are left out here.
    for (const int status : {301, 302, 303, 307, 308}) {
        EXPECT_EQ(Fetch(server.Url("moved" + std::to_string(status))), "GET") << status;
    }
    // Two POSTs, by 307 and 308, and five GETs make 7, so none of the six refused uploads got as
    // far as echo.
    EXPECT_EQ(server.Requests("echo").size(), 7u);
}

// A redirect that names no place to go is no answer, whatever its page says.
TEST(HttpTransfer, ARedirectThatGoesNowhereFails) {
    LoopbackServer server;
    for (const int status : {302, 307}) {
        SCOPED_TRACE(status);
        const std::string script = "nowhere" + std::to_string(status);
        // The reply has a redirect's status and no address. Its page says "OK", which must not be
        // handed over as the reply.
        server.On(script, {"OK", status});
        const std::string failure = "!HTTP status " + std::to_string(status);
        EXPECT_EQ(Fetch(server.Url(script)), failure);
        // A body is tried with 307 alone, the one of these two statuses that carries a POST on.
        if (status == 307) {
            EXPECT_EQ(Fetch(server.Url(script), {{'a'}}), failure);
        }
    }
}

// Once a step of a chain has come over https, none goes on over http, however the chain began: the request fails
// before anything reaches the plain address. The secure server's certificate is trusted only while the test says so.
TEST(HttpTransfer, NoRedirectGoesFromHttpsToHttp) {
    LoopbackServer plain;
    LoopbackServer secure(LoopbackServer::Transport::TLS);
    // The inner lambda must hold its own copy of the name: the parameter refers to a temporary
    // string that is gone once the handler has been registered.
    const auto echo = [](const std::string& which) {
        return
            [which](const LoopbackServer::Request& request) { return LoopbackServer::Reply{which + request.method}; };
    };
    plain.On("echo", echo("plain "));
    secure.On("echo", echo("secure "));
    plain.On("up", {"", 302, secure.Url("echo")});
    // The address has no scheme or host, so it is resolved against the https request and stays
    // secure; the 307 then keeps the POST.
    secure.On("near", {"", 307, "/echo"});
    for (const int status : {302, 307}) {
        const std::string suffix = std::to_string(status);
        secure.On("down" + suffix, {"", status, plain.Url("echo")});
        // The longest chain runs from along-up-down to up-down, both plain, then to down on the
        // secure server and back to the plain echo. The last step must be refused although the
        // first request was plain http.
        plain.On("up-down" + suffix, {"", status, secure.Url("down" + suffix)});
        plain.On("along-up-down" + suffix, {"", status, plain.Url("up-down" + suffix)});
    }

    // Before the certificate is trusted the same fetch has to fail, which shows that the successes
    // below come from TrustOnly.
    EXPECT_THAT(Fetch(secure.Url("echo")), testing::StartsWith("!"));
    platform::HttpTransfer::TrustOnly(secure.Certificate());
    EXPECT_EQ(Fetch(secure.Url("echo")), "secure GET");
    EXPECT_EQ(Fetch(plain.Url("up")), "secure GET");
    EXPECT_EQ(Fetch(secure.Url("near"), {{'a'}}), "secure POST");
    const std::string refused = "!the server sent a secure request on to a plain http address";
    for (const std::string script : {"down302", "down307"}) EXPECT_EQ(Fetch(secure.Url(script)), refused) << script;
    for (const std::string script : {"up-down302", "along-up-down302", "up-down307", "along-up-down307"}) {
        EXPECT_EQ(Fetch(plain.Url(script)), refused) << script;
    }
    EXPECT_EQ(Fetch(plain.Url("up-down307"), {{'a'}}), refused);
    // No script that should succeed leads to the plain echo, so a single request here would mean
    // that a refused redirect had been followed.
    EXPECT_THAT(plain.Requests("echo"), testing::IsEmpty());
    platform::HttpTransfer::TrustOnly("");
}

TEST(HttpTransfer, FailsForErrorsAndForAnythingButTheWeb) {
    LoopbackServer server;
    // The address that is asked for is plain http and passes; the ban on other schemes must hold
    // for the redirect's target as well.
    server.On("trap", {"", 302, "file:///etc/passwd"});

    EXPECT_EQ(Fetch(server.Url("missing")), "!HTTP status 404");
    for (const std::string& url : {UnreachableUrl(), server.Url("trap"), std::string("file:///etc/passwd"),
                                   server.Url("bare").substr(std::string("http://").size()), std::string()}) {
        EXPECT_THAT(Fetch(url), testing::StartsWith("!")) << url;
    }
    // The address without a scheme still names this server, so an empty list shows that no scheme
    // was filled in for it.
    EXPECT_THAT(server.Requests("bare"), testing::IsEmpty());
}

TEST(HttpTransfer, RefusesRepliesBeyondItsBound) {
    // The bound itself is still allowed: 300000 bytes arrive whole, and 300001 are refused.
    constexpr size_t BOUND = 300'000;
    LoopbackServer server;
    server.On("full", LoopbackServer::Oversized(BOUND));
    server.On("announced", LoopbackServer::Oversized(BOUND + 1));
    server.On("huge", LoopbackServer::Oversized(uint64_t{1} << 40));
    server.On("endless", LoopbackServer::Endless());

    EXPECT_EQ(Fetch(server.Url("full"), std::nullopt, BOUND).size(), BOUND);
    // The error names the bound and not the reply's size, so one text fits the three, even the
    // reply that has no end.
    for (const std::string script : {"announced", "huge", "endless"}) {
        EXPECT_EQ(Fetch(server.Url(script), std::nullopt, BOUND),
                  "!the reply is larger than the 300000 bytes that this request may receive")
            << script;
    }
}
