#pragma once
// Http: fire-and-report HTTP posts that never block the frame.
//
//   Http::Post("https://host/api/x", json, {{"Content-Type", "application/json"}},
//              [](const HttpResponse& r) { if (!r.ok) LogWarning(r.error); });
//
// Timing: Post returns at once and never calls onDone itself. The request runs
// elsewhere (natively a libcurl worker thread owned by the current Runtime; on the web
// the browser's fetch), and onDone runs on the frame loop's thread in step 6 of a
// later frame (FramePhase::FrameDelayed), isolated like any callback. A request that
// cannot be made (bad URL or header, refused connection, TLS failure, time-out) comes
// back the same way with ok == false and an error text; nothing is thrown into the frame.
//
// When the runtime dies, requests still running get up to the shutdown grace (default
// 0 s) to finish, then are aborted; their onDone is never called.
//
// Natively certificates are always verified. `caFile` names a PEM file of extra trusted
// certificates: it takes the place of libcurl's default bundle file while the system
// certificate folder (Debian: /etc/ssl/certs) stays trusted. Redirects are followed
// within the URL's own scheme only. The web build leaves trust, redirects and the
// connect time-out to the browser (only the total time-out applies there).
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Request headers, sent in this order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpFailure {
    None,            // ok
    InvalidRequest,  // bad URL or header: never sent
    Connect,         // host not found or connection refused
    Tls,             // handshake or certificate verification failed
    Timeout,         // connect or total time-out
    HttpStatus,      // the server answered with a status outside 200-299
    Network,         // anything else on the way (reset, too many redirects, ...)
    BodyTooLarge,    // the answer's body is longer than HttpOptions::maxBodyBytes
};

const char* ToString(HttpFailure failure);

struct HttpResponse {
    bool ok = false;    // an answer with status 200-299 arrived
    int status = 0;     // HTTP status code; 0 when no answer arrived
    std::string body;   // the answer's body (also for error statuses); empty when too large
    std::string error;  // empty when ok
    HttpFailure failure = HttpFailure::None;
};

struct HttpOptions {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    std::string caFile;    // extra trusted certificates (PEM); empty: the system's only
    int maxRedirects = 5;  // 0: redirects are not followed
    // The longest answer body kept; a longer one fails the request (BodyTooLarge) and is
    // dropped as it arrives, so a hostile server cannot fill the memory.
    std::size_t maxBodyBytes = std::size_t{1} << 20;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class Http {
public:
    // POST with the current runtime's default options. `onDone` may be empty.
    static void Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone);
    static void Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone, const HttpOptions& options);

    // Per runtime.
    static const HttpOptions& DefaultOptions();
    static void SetDefaultOptions(const HttpOptions& options);
    static void SetShutdownGrace(double seconds);
    // Requests posted whose onDone has not run yet.
    static size_t PendingCount();
};

}  // namespace Engine
