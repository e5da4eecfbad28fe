#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BackendProcess.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::BackendProcess;

// A connection of the test's own to the backend, for requests no well-behaved client sends.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  bool Send(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t sent = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      done += static_cast<size_t>(sent);
    }
    return true;
  }
  // What arrives until the other side closes or `seconds` pass.
  std::string Receive(int seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) {
        closed_ = true;
        break;
      }
      text.append(buffer, static_cast<size_t>(got));
    }
    return text;
  }
  bool closed() const { return closed_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

std::string Post(const std::string& path, const std::string& type, size_t length) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

class LocalBackendHardeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::BackendBinary() == nullptr) GTEST_SKIP() << test::kNoBackendBinary;
    ASSERT_TRUE(backend_.started());
  }
  // A player signs in: the backend still answers, and in good time.
  void ExpectItAnswers() {
    httplib::Client client("127.0.0.1", backend_.port());
    client.set_connection_timeout(1);
    client.set_read_timeout(1);
    const auto start = std::chrono::steady_clock::now();
    const httplib::Result answer = client.Post(
        "/Client/LoginWithCustomID",
        R"({"TitleId":"LM0CAL","CustomId":"still-here","CreateAccount":true})", "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
  BackendProcess backend_{{}};
};

// Bodies nested far deeper than any request of the game are refused unparsed, and the backend
// answers on; a body as deep as the game's reader goes is taken.
TEST_F(LocalBackendHardeningTest, DeeplyNestedBodiesAreRefused) {
  httplib::Client client("127.0.0.1", backend_.port());
  const httplib::Result login = client.Post(
      "/Client/LoginWithCustomID", R"({"TitleId":"LM0CAL","CustomId":"deep","CreateAccount":true})",
      "application/json");
  ASSERT_TRUE(login);
  const nlohmann::json session = nlohmann::json::parse(login->body)["data"]["EntityToken"];
  const httplib::Headers headers{{"X-EntityToken", session["EntityToken"]}};
  const std::string entity = session["Entity"].dump();
  const auto nested = [](size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  const auto setObjects = [&entity, &nested](size_t depth) {
    return R"({"Entity":)" + entity + R"(,"Objects":[{"ObjectName":"customData","DataObject":)" +
           nested(depth) + "}]}";
  };
  const struct {
    const char* path;
    std::string body;
    int status;
  } cases[] = {
      {"/Analytics/Events", R"({"Events":)" + nested(200000) + "}", 400},
      {"/Object/SetObjects", setObjects(50000), 400},
      {"/Object/SetObjects", setObjects(61), 200},  // with its envelope 64 deep
      {"/Object/SetObjects", setObjects(62), 400},
      {"/Client/LoginWithCustomID", std::string(100000, '{'), 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.body.size()));
    const httplib::Result answer = client.Post(c.path, headers, c.body, "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, c.status);
    const httplib::Result objects = client.Post("/Object/GetObjects", headers,
                                                R"({"Entity":)" + entity + "}", "application/json");
    ASSERT_TRUE(objects) << httplib::to_string(objects.error());
    EXPECT_EQ(objects->status, 200);
  }
  ExpectItAnswers();
}

// A body beyond 1 MB is answered 413 without being kept: the backend's memory stays far below
// the body's size.
TEST_F(LocalBackendHardeningTest, AHundredMegabyteBodyIsRefusedUnkept) {
  constexpr size_t kBody = 100u << 20;
  RawConnection connection(backend_.port());
  ASSERT_TRUE(connection.connected());
  ASSERT_TRUE(connection.Send(Post("/Analytics/Events", "application/json", kBody)));
  const std::string piece(1 << 16, ' ');
  for (size_t sent = 0; sent < kBody && connection.Send(piece); sent += piece.size()) {
  }
  EXPECT_EQ(connection.Receive(10).rfind("HTTP/1.1 413", 0), 0u);
  EXPECT_LT(backend_.PeakKib(), 40 * 1024);
  ExpectItAnswers();
}

// Clients that open connections and send a piece of a request, then nothing, neither stop the
// answers to others nor keep their connections.
TEST_F(LocalBackendHardeningTest, SlowClientsStarveNoOne) {
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(std::make_unique<RawConnection>(backend_.port()));
    ASSERT_TRUE(slow.back()->connected());
    ASSERT_TRUE(slow.back()->Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHo"));
  }
  ExpectItAnswers();
  for (auto& connection : slow) {
    connection->Receive(10);
    EXPECT_TRUE(connection->closed());
  }
}

// A page of another origin may not post, not even the plain text a page sends without asking;
// nor a page that reaches this machine through a name of its own; and the development
// identities are there only with --dev.
TEST_F(LocalBackendHardeningTest, RefusesOtherPagesHostsAndDevelopmentCalls) {
  const std::string events = R"({"Events":[{"EventName":"x"}]})";
  const struct {
    const char* path;
    const char* type;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"/Analytics/Events", "text/plain", {{"Origin", "https://pages.example"}}, 403},
      {"/Analytics/Events", "text/plain", {}, 415},
      {"/Analytics/Events", "application/json", {{"Host", "rebound.example"}}, 421},
      {"/Analytics/Events", "application/json", {{"Host", "localhost:1"}}, 200},
      {"/Dev/AppleSignIn", "application/json", {}, 404},
      {"/Dev/GoogleServerAuthCode", "application/json", {}, 404},
  };
  httplib::Client client("127.0.0.1", backend_.port());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.type);
    const httplib::Result answer = client.Post(c.path, c.headers, events, c.type);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
  }
  BackendProcess development({"--dev"});
  ASSERT_TRUE(development.started());
  httplib::Client dev("127.0.0.1", development.port());
  const httplib::Result identity = dev.Post("/Dev/AppleSignIn", "{}", "application/json");
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->status, 200);
}

// The env file holds the functions' keys: it is made readable by its owner only and never
// written through a planted link or into a planted file; one it wrote itself it may rewrite.
TEST(LocalBackendEnvFileTest, PlantedFilesAndLinksAreRefused) {
  if (test::BackendBinary() == nullptr) GTEST_SKIP() << test::kNoBackendBinary;
  const fs::path dir = fs::temp_directory_path() / ("lm-env-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path target = dir / "victim";
  std::ofstream(target) << "precious\n";
  const fs::path env = dir / "backend.env";
  {
    BackendProcess fresh({"--env-file", env.string()});
    ASSERT_TRUE(fresh.started());
    struct stat st {};
    ASSERT_EQ(::lstat(env.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
  {
    BackendProcess again({"--env-file", env.string()});
    EXPECT_TRUE(again.started());
  }
  const auto plant = [&](const char* name, bool link) {
    const fs::path path = dir / name;
    if (link) {
      fs::create_symlink(target, path);
    } else {
      std::ofstream(path) << "LEDGEMAKER_BACKEND_URL=http://127.0.0.1:1\n";
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    return path;
  };
  for (const auto& [name, link] : {std::pair{"link.env", true}, std::pair{"planted.env", false}}) {
    SCOPED_TRACE(name);
    const fs::path planted = plant(name, link);
    BackendProcess refused({"--env-file", planted.string()});
    EXPECT_EQ(refused.Wait(), 1);
    std::ifstream victim(link ? target : planted);
    std::string first;
    std::getline(victim, first);
    EXPECT_EQ(first, link ? "precious" : "LEDGEMAKER_BACKEND_URL=http://127.0.0.1:1");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lm
