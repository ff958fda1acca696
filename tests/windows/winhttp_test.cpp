// The update download's transport on Windows: WinHTTP, reaching nothing in the test's private
// network, fails with a text that names the address, within its time limits.

#include "framework/plugins/updater_https.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using namespace balcora::framework::updater;

TEST(WinHttp, AnAddressNobodyAnswersOnFailsNamingIt) {
  const std::string url = "https://127.0.0.1:9/latest.json";
  const auto answer = https_get(url, HttpsOptions{"Balcora/0.2.1", std::nullopt, 30'000, 1'000'000, nullptr});
  ASSERT_FALSE(answer.ok());
  const std::string prefix = "could not fetch " + url + ": ";
  EXPECT_TRUE(answer.error.starts_with(prefix)) << answer.error;
  EXPECT_GT(answer.error.size(), prefix.size()) << answer.error;
}

TEST(WinHttp, ACertificateBundleOfItsOwnIsRefused) {
  const auto answer = https_get("https://127.0.0.1:9/latest.json", HttpsOptions{"", "C:\\ca.pem", 0, 0, nullptr});
  ASSERT_FALSE(answer.ok());
  EXPECT_NE(answer.error.find("WinHTTP trusts the system's"), std::string::npos) << answer.error;
}

// A loopback server that takes the connection and then says nothing, not even its part of the
// TLS handshake, until the test lets it go.
class SilentServer {
 public:
  SilentServer() {
    WSADATA data{};
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { client_ = accept(listener_, nullptr, nullptr); });
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  ~SilentServer() {
    closesocket(listener_);  // an accept still waiting returns
    thread_.join();
    if (client_ != INVALID_SOCKET) closesocket(client_);
    WSACleanup();
  }
  int port() const { return port_; }

 private:
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
};

TEST(WinHttp, AServerThatNeverAnswersEndsTheTransferWithTheStallsText) {
  SilentServer server;
  const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/vendalume-desktop-setup.exe";
  HttpsOptions options;
  options.stall_ms = 1000;
  bool started = false;
  StreamEvents events;
  events.started = [&](std::optional<std::uint64_t>) { started = true; };
  EXPECT_EQ(https_stream(url, options, events), "could not fetch " + url + ": the server sent nothing for 1000 ms");
  EXPECT_FALSE(started);
}

}  // namespace
