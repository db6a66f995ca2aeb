/*
 * Checks HTTP requests, passes them to the platform's transport and delivers the outcomes as
 * callbacks in the frame loop. The static calls forward to the current runtime's service, which
 * stores each callback under a new id. Finished transfers and refused requests both become results
 * that wait for the frame-delayed phase, where OnPhase finds the callback by id. Even a request
 * refused on the spot therefore calls back later, not from inside Post.
 */
#include "engine/net/Http.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/net/HttpService.h"

namespace Engine {
namespace {

Net::HttpService& Service() { return Runtime::Current().Service<Net::HttpService>(); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The checks the browser and libcurl would make anyway, done here so both platforms
// refuse the same requests with the same words (and no header can smuggle a new line).
std::string CheckUrl(std::string_view url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return "invalid URL '" + std::string(url) + "': only http:// and https:// URLs are supported";
    if (schemeEnd == url.size() || url[schemeEnd] == '/') return "invalid URL '" + std::string(url) + "': no host";
    // The cast keeps bytes from 0x80 up, as in UTF-8, from turning negative and being refused as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return "invalid URL '" + std::string(url) + "': spaces or control characters";
    return {};
}

bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// An empty value is allowed. A zero byte is refused along with line breaks because the transports
// pass values on as C strings, which would end there.
std::string CheckHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty()) return "invalid header: empty name";
        for (char c : name)
            if (!IsTokenChar(c)) return "invalid header name '" + name + "'";
        for (char c : value)
            if (c == '\r' || c == '\n' || c == '\0') return "invalid value of header '" + name + "': line breaks are not allowed";
    }
    return {};
}

std::string CheckOptions(const HttpOptions& options) {
    // isfinite is what turns away infinity, which is greater than 0.
    const auto positive = [](double seconds) { return std::isfinite(seconds) && seconds > 0; };
    if (!positive(options.connectTimeoutSeconds) || !positive(options.totalTimeoutSeconds))
        return "invalid options: time-outs must be positive";
    // Zero is valid and means that redirects are not followed by the native transport.
    if (options.maxRedirects < 0) return "invalid options: negative redirect limit";
    return {};
}

}  // namespace

const char* ToString(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "none";
        case HttpFailure::InvalidRequest:
            return "invalid request";
        case HttpFailure::Connect:
            return "connect";
        case HttpFailure::Tls:
            return "TLS";
        case HttpFailure::Timeout:
            return "time-out";
        case HttpFailure::HttpStatus:
            return "HTTP status";
        case HttpFailure::Network:
            return "network";
        case HttpFailure::BodyTooLarge:
            return "body too large";
    }
    // Reached only by a value outside the enum; having no default case lets compilers warn when a
    // new failure is not listed.
    return "unknown";
}

void Http::Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone) {
    Net::HttpService& service = Service();
    const HttpOptions options = service.DefaultOptions();
    service.Post(std::move(url), std::move(body), std::move(headers), std::move(onDone), options);
}

void Http::Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone, const HttpOptions& options) {
    Service().Post(std::move(url), std::move(body), std::move(headers), std::move(onDone), options);
}

const HttpOptions& Http::DefaultOptions() { return Service().DefaultOptions(); }
// Affects later requests only, as each job carries its own copy of the options.
void Http::SetDefaultOptions(const HttpOptions& options) { Service().DefaultOptions() = options; }
void Http::SetShutdownGrace(double seconds) { Service().SetShutdownGrace(seconds); }
size_t Http::PendingCount() { return Service().PendingCount(); }

namespace Net {

// Shut down explicitly to pass on the grace period, since the transports' own destructors allow
// none. There is no transport if no request ever got past the checks.
HttpService::~HttpService() {
    if (_transport) _transport->Shutdown(_shutdownGrace);
    _transport.reset();
}

void HttpService::Post(std::string url, std::string body, HttpHeaders headers, HttpCallback onDone, const HttpOptions& options) {
    const uint64_t id = ++_nextId;
    // Stored before the checks, so that a rejected id also finds its callback in OnPhase.
    _callbacks.emplace(id, std::move(onDone));
    std::string problem = CheckUrl(url);
    if (problem.empty()) problem = CheckHeaders(headers);
    if (problem.empty()) problem = CheckOptions(options);
    if (!problem.empty()) {
        Reject(id, std::move(problem));
        return;
    }
    try {
        // Created on first use. If creation throws, the pointer stays null, this request is
        // rejected and the next one tries again.
        if (!_transport) _transport = CreateHttpTransport();
        _transport->Start(HttpJob{id, std::move(url), std::move(body), std::move(headers), options});
    } catch (const std::exception& e) {
        Reject(id, std::string("the HTTP client could not start the request: ") + e.what());
    }
}

void HttpService::Reject(uint64_t id, std::string error) {
    HttpResult result;
    result.id = id;
    result.response.failure = HttpFailure::InvalidRequest;
    result.response.error = std::move(error);
    _rejected.push_back(std::move(result));
}

void HttpService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameDelayed || _callbacks.empty()) return;
    // `_delivering` may still hold results from an earlier frame; new ones are added behind them,
    // rejected ones last.
    if (_transport) _transport->TakeFinished(_delivering);
    for (auto& rejected : _rejected) _delivering.push_back(std::move(rejected));
    _rejected.clear();

    // Results left over when a callback's exception escapes (ExceptionPolicy::Rethrow)
    // wait for the next frame instead of being lost.
    size_t handled = 0;
    // The destructor runs on a normal end and on an exception alike. If the second of three
    // callbacks throws, `handled` is 2: the first two results are erased and the third waits.
    struct Sweep {
        std::vector<HttpResult>& results;
        size_t& handled;
        ~Sweep() { results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(handled)); }
    } sweep{_delivering, handled};

    Runtime& runtime = Runtime::Current();
    while (handled < _delivering.size()) {
        // Counted before the call, so a result whose callback throws is not delivered twice. The
        // reference holds even if the callback posts again, as Post does not touch `_delivering`.
        HttpResult& result = _delivering[handled++];
        auto it = _callbacks.find(result.id);
        if (it == _callbacks.end()) continue;
        // Taken out of the map before it runs, because a callback may call Post, and that
        // insertion can invalidate the iterator.
        HttpCallback callback = std::move(it->second);
        _callbacks.erase(it);
        if (callback) runtime.Isolate(nullptr, "HTTP completion", [&] { callback(result.response); });
    }
}

}  // namespace Net
}  // namespace Engine
