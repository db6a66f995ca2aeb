#pragma once
// TlsTestServer: a cpp-httplib HTTPS server on 127.0.0.1 (a free port) with a
// self-signed certificate made when it starts. The certificate's PEM file is what a
// client must be told to trust; nothing else trusts it.
//
//   POST /api/...  answers 201 with "echo:" + the request body
//   POST /hold     answers 200 "released" only after Release() (or when the server stops)
//   POST /bytes/N  answers 200 with N bytes and their Content-Length
//   POST /stream/N answers 200 with N bytes in chunks, no length given; /stream/endless
//                  never ends on its own (until the client hangs up or the server stops)
//   anything else  404
//
// Every request that reaches a handler is recorded.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace Engine::Testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // by lower-case name
    std::string body;
};

class TlsTestServer {
public:
    // Writes the certificate into `folder`.
    explicit TlsTestServer(const std::string& folder);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(_port) + path; }
    const std::string& CertificateFile() const { return _certificateFile; }

    void Release();
    std::vector<ReceivedRequest> Received() const;

private:
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    std::string _certificateFile;
    int _port = 0;

    bool Stopping() const;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
    bool _stopping = false;
    std::vector<ReceivedRequest> _received;
};

// A loopback port nothing listens on (bound once, then closed again).
int ClosedLoopbackPort();

}  // namespace Engine::Testing
