/*
 * Runs an HTTPS server on a loopback port inside the test process, with a self-signed certificate
 * made for each instance, and keeps a copy of the requests its routes receive. The constructor
 * writes the certificate to a PEM file for clients to trust, registers the routes, binds, and
 * returns once the accept loop is running on its own thread. The handlers and the test thread
 * share the received list and two flags under _mutex. The destructor releases held requests before
 * it stops the server and joins the thread. Without KF_TEST_HTTPS_SERVER only the closed port
 * helper is built.
 */
#include "TlsTestServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>

#ifdef KF_TEST_HTTPS_SERVER
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#endif

namespace Engine::Testing {

// Binds to port 0 so that the system picks a free port, reads the number back, and closes the
// socket without ever listening on it. A connection to that port is then refused.
int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    // Checked after the close, so the socket is not leaked when this throws.
    if (!bound) throw std::runtime_error("could not find a free loopback port");
    return ntohs(address.sin_port);
}

#ifdef KF_TEST_HTTPS_SERVER
namespace {

struct KeyAndCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    // Both free functions accept null, so a half-filled struct is cleaned up correctly when
    // MakeSelfSigned throws.
    ~KeyAndCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// The certificate is passed as issuer and as subject because it signs itself. The "hash" value is
// computed from its public key, so the key must be set before this is called.
void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || !X509_add_ext(certificate, extension, -1)) throw std::runtime_error("certificate extension failed");
    // X509_add_ext stores a copy, so the original is freed here.
    X509_EXTENSION_free(extension);
}

// Self-signed, for 127.0.0.1 only, valid from an hour ago for a day.
void MakeSelfSigned(KeyAndCertificate& out) {
    out.key = EVP_EC_gen("P-256");
    out.certificate = X509_new();
    if (!out.key || !out.certificate) throw std::runtime_error("key generation failed");
    X509* c = out.certificate;
    // The field counts from zero: 2 means version 3, the version that allows extensions.
    X509_set_version(c, 2);
    // Masked to 31 bits, so the serial is not negative and fits a long of any size.
    ASN1_INTEGER_set(X509_get_serialNumber(c), static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400);
    X509_set_pubkey(c, out.key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(c, name);
    // CA:TRUE lets a client use this same certificate as its trust root.
    AddExtension(c, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(c, NID_ext_key_usage, "serverAuth");
    AddExtension(c, NID_subject_key_identifier, "hash");
    // Clients connect by address, and an address is matched against an IP entry, not a DNS name.
    AddExtension(c, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers everything set above; a later change would
    // make it invalid.
    if (X509_sign(c, out.key, EVP_sha256()) <= 0) throw std::runtime_error("certificate signing failed");
}

// Writes only the certificate. The private key stays in memory.
void WritePem(X509* certificate, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + path);
    // The result is kept so that the file is closed on both paths before a failure is thrown.
    const bool written = PEM_write_X509(file, certificate) == 1;
    std::fclose(file);
    if (!written) throw std::runtime_error("cannot write " + path);
}

std::string Lower(std::string text) {
    // Goes through unsigned char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& folder) : _certificateFile(folder + "/test-server.pem") {
    KeyAndCertificate made;
    MakeSelfSigned(made);
    WritePem(made.certificate, _certificateFile);
    _server = std::make_unique<httplib::SSLServer>(made.certificate, made.key);  // the context keeps its own references
    if (!_server->is_valid()) throw std::runtime_error("the TLS test server could not be set up");
    // One request per connection, so stop() need not wait out a client's idle keep-alive.
    _server->set_keep_alive_max_count(1);

    // Captures only this, and the handlers hold copies of it, since this local is gone when the
    // constructor returns. The request is copied before the lock is taken, which keeps the locked
    // part short.
    auto record = [this](const httplib::Request& request) {
        ReceivedRequest copy{request.method, request.path, {}, request.body};
        // A header sent twice keeps the value that is visited last.
        for (const auto& [name, value] : request.headers) copy.headers[Lower(name)] = value;
        std::lock_guard lock(_mutex);
        _received.push_back(std::move(copy));
    };
    _server->Post(R"(/api/.*)", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        response.status = 201;
        response.set_content("echo:" + request.body, "text/plain");
    });
    _server->Post("/hold", [this, record](const httplib::Request& request, httplib::Response& response) {
        // Recorded before the wait, so a test can tell that the request has arrived while its
        // answer is still held back.
        record(request);
        std::unique_lock lock(_mutex);
        // Waiting gives up the mutex, so Received() and other handlers can go on. The flag is
        // never reset: after one Release, later requests to /hold are answered at once.
        _released.wait(lock, [this] { return _isReleased; });
        response.set_content("released", "text/plain");
    });

    _server->Post(R"(/bytes/(\d+))", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        // The whole body is set at once, so its length is announced to the client up front.
        response.set_content(std::string(std::stoul(request.matches[1].str()), 'b'), "application/octet-stream");
    });
    _server->Post(R"(/stream/(\d+|endless))", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        const bool endless = request.matches[1].str() == "endless";
        const size_t total = endless ? 0 : std::stoul(request.matches[1].str());
        // The provider runs after this handler has returned, so it captures its values by copy.
        response.set_chunked_content_provider("application/octet-stream", [this, endless, total](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(16 * 1024, 's');
            if (!endless && offset >= total) {
                sink.done();
                return true;
            }
            // The last piece is cut to what is left: 1048577 bytes go out as 64 chunks of 16384
            // and then a single byte.
            const size_t size = endless ? chunk.size() : std::min(chunk.size(), total - offset);
            // False ends the response: the client went away, or the server is stopping.
            return sink.write(chunk.data(), size) && !Stopping();
        });
    });

    // Binding before the thread starts means the port is known, and a failure can still be thrown
    // from here.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("the TLS test server could not bind");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) std::terminate();  // cannot stop or join it now
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Takes _mutex itself; the stream provider calls it without holding the lock.
bool TlsTestServer::Stopping() const {
    std::lock_guard lock(_mutex);
    return _stopping;
}

TlsTestServer::~TlsTestServer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // A handler still waiting in /hold would otherwise never finish, and the shutdown below would
    // wait for it.
    Release();
    _server->stop();
    _thread.join();
}

void TlsTestServer::Release() {
    {
        std::lock_guard lock(_mutex);
        _isReleased = true;
    }
    // Notifies after the lock is given up, so that woken handlers do not run straight into it.
    _released.notify_all();
}

std::vector<ReceivedRequest> TlsTestServer::Received() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so the caller can look through it while handlers add
    // more.
    return _received;
}
#endif

}  // namespace Engine::Testing
