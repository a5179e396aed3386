#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One HTTP or HTTPS request. It advances whenever it is polled, so it needs neither a thread nor the frame
// loop, and destroying it abandons the request. Certificates are verified. Redirects are followed, except from https to
// http at any step of a chain, and for a POST only those that keep its method and body (307, 308); any other fails the
// request, and so does a redirect that names no place to go.
class HttpTransfer {
public:
    // A GET, or a POST when there is a body. A reply of more than `maxReply` bytes fails the request as soon as it
    // is announced or has grown past the bound, and what had come of it is dropped.
    HttpTransfer(const std::string& url, std::optional<std::vector<uint8_t>> body, size_t maxReply);
    ~HttpTransfer();

    // Does what can be done within a millisecond; true once the request has ended, well or badly.
    bool Poll();

    // Empty unless the request failed. A last status of 300 or more is a failure whose text holds the status.
    const std::string& Error() const;
    const std::vector<uint8_t>& Reply() const;
    // The request failed because its reply was larger than it may be.
    bool IsTooLarge() const;

    // The requests of all threads that have neither ended nor been abandoned. A clock that runs faster than the
    // wall's, as in tests, must give these real time to move.
    static int InFlight();

    // Tests trust the certificate that they made for their loopback server with this, in PEM, before any request;
    // it stands in for the system's authorities. The game never calls it.
    static void TrustOnly(std::string certificates);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
