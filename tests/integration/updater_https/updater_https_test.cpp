// The update transfer against a loopback HTTPS server that stops sending: after the first bytes
// of the package, or before it answers at all. Either ends with the stall's text instead of
// waiting for ever; what arrived before the stall was handed on.

#include "framework/plugins/updater_https.h"
#include "unit/temp_folder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace balcora::framework::updater;

// The run's authority and a certificate for 127.0.0.1 it signed.
struct Certificates {
  // Paths of PEM files: the client gets `authority` as its CA bundle, while the server loads
  // `certificate` and `key`.
  fs::path authority, certificate, key;
};

Certificates make_certificates(const fs::path& dir) {
  const auto at = [&](const char* name) { return (dir / name).string(); };
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
  // The temporary stream is destroyed at the end of this statement, so the extension file is
  // flushed and closed before openssl reads it. The IP entry lets a client that checks the
  // certificate against the host in the URL accept 127.0.0.1.
  std::ofstream(at("server.ext")) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  const std::string commands =
      "openssl req -x509" + ec + " -keyout " + at("ca.key") + " -out " + at("ca.pem") +
      " -subj /CN=Balcora-Test-CA -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign && "
      "openssl req" + ec + " -keyout " + at("server.key") + " -out " + at("server.csr") + " -subj /CN=127.0.0.1 && "
      "openssl x509 -req -in " + at("server.csr") + " -CA " + at("ca.pem") + " -CAkey " + at("ca.key") +
      " -CAcreateserial -out " + at("server.pem") + " -days 2 -extfile " + at("server.ext");
  // The parentheses make the redirection cover all three openssl commands, and the `&&` between
  // them turns a failure of any one into a non-zero status.
  EXPECT_EQ(std::system(("(" + commands + ") >/dev/null 2>&1").c_str()), 0) << "openssl could not make the certificates";
  return {dir / "ca.pem", dir / "server.pem", dir / "server.key"};
}

enum class Stall { after_the_first_bytes, before_answering };

// Must stay larger than `sent_bytes`: with 1,000,000 announced and 1,000 sent, the client is still
// owed 999,000 bytes when the server goes quiet.
constexpr std::size_t announced_bytes = 1'000'000;
constexpr std::size_t sent_bytes = 1'000;

// One connection: answers the first bytes of a large package, or nothing at all (not even the
// TLS handshake), then holds the connection open until the test ends.
class StallingServer {
 public:
  // The socket is already listening when the constructor returns, so a client may connect at once,
  // even if the thread has not reached `accept` yet.
  StallingServer(const Certificates& certificates, Stall stall) : stall_(stall) {
    context_ = SSL_CTX_new(TLS_server_method());
    EXPECT_EQ(SSL_CTX_use_certificate_chain_file(context_, certificates.certificate.c_str()), 1);
    EXPECT_EQ(SSL_CTX_use_PrivateKey_file(context_, certificates.key.c_str(), SSL_FILETYPE_PEM), 1);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // `sin_port` is still zero here, so the system picks a free port; `getsockname` below reads
    // back which one.
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because `serve` uses the context and the listener prepared above.
    thread_ = std::thread([this] { serve(); });
  }
  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;
  ~StallingServer() {
    {
      // Setting the flag under the mutex keeps `serve` from testing it, finding it false and then
      // missing the notification before it sleeps.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    released_.notify_all();
    shutdown(listener_, SHUT_RDWR);  // an accept still waiting returns
    // Joining comes before the listener is closed and the context freed, since the thread may be
    // using either until it ends.
    thread_.join();
    close(listener_);
    SSL_CTX_free(context_);
  }
  int port() const { return port_; }

 private:
  void serve() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    SSL* tls = nullptr;
    if (stall_ == Stall::after_the_first_bytes) {
      tls = SSL_new(context_);
      SSL_set_fd(tls, client);
      if (SSL_accept(tls) == 1) {
        std::string request;
        char buffer[4096];
        // The request can arrive in several reads, so the pieces are gathered until the blank line
        // that ends the headers appears.
        while (request.find("\r\n\r\n") == std::string::npos) {
          const int n = SSL_read(tls, buffer, sizeof buffer);
          if (n <= 0) break;
          request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                                   std::to_string(announced_bytes) + "\r\n\r\n" + std::string(sent_bytes, 'P');
        SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
      }
    }
    // Closing the connection here would show the client an end of stream instead of silence. The
    // predicate also covers a test that finished before this wait began.
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return done_; });
    // `tls` stays null when the handshake was never attempted. `SSL_set_fd` leaves ownership of
    // the socket with the caller, hence the separate `close`.
    if (tls) SSL_free(tls);
    close(client);
  }

  Stall stall_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  std::thread thread_;
};

TEST(UpdaterHttps, AServerThatStopsSendingEndsTheTransferWithTheStallsText) {
  balcora::testing_support::TempFolder folder;
  const auto certificates = make_certificates(folder.path());
  https_global_init();

  struct Case {
    const char* what;
    Stall stall;
    // The outer optional is empty when `started` was never called; an inner empty one would mean
    // it was called without a length.
    std::optional<std::optional<std::uint64_t>> started;  // the announced size, when it started
    std::size_t received;
  };
  const Case cases[] = {
      {"the package stops after its first bytes", Stall::after_the_first_bytes, announced_bytes, sent_bytes},
      {"the server never answers", Stall::before_answering, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // A new server for each case, since it accepts a single connection; it is destroyed at the end
    // of the iteration, after the transfer has returned.
    StallingServer server(certificates, c.stall);
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/vendalume-desktop.zip";
    HttpsOptions options;
    options.ca_bundle = certificates.authority.string();
    // 2,000,000 bytes, above the announced size, so the size limit cannot be what ends the
    // transfer.
    options.max_bytes = 2 * announced_bytes;
    // The expected error text below repeats this number, so the two change together.
    options.stall_ms = 1000;
    // Only a bound for a transfer that would otherwise never end: the stall must come first.
    options.timeout_ms = 60'000;
    std::optional<std::optional<std::uint64_t>> started;
    std::size_t received = 0;
    StreamEvents events;
    events.started = [&](std::optional<std::uint64_t> length) { started = length; };
    // The body may be delivered in pieces of any size, so only their sum is compared.
    events.chunk = [&](std::string_view chunk) { received += chunk.size(); };

    const auto error = https_stream(url, options, events);
    EXPECT_EQ(error, "could not fetch " + url + ": the server sent nothing for 1000 ms") << c.what;
    EXPECT_EQ(started, c.started) << c.what;
    EXPECT_EQ(received, c.received) << c.what;
  }
}

}  // namespace
