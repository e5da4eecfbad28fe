// What players feel of the online services: a frame never stalls while requests are in flight,
// and a log-in costs little more than the bare HTTP request it makes. Both against the local
// backend on a loopback port.
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <localbackend/LocalBackendServer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/net/WebOperation.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"
#include "online/BackendModels.h"
#include "online/OnlineServices.h"

namespace lm {
namespace {

using Clock = std::chrono::steady_clock;
using localbackend::LocalBackendServer;

constexpr int kRequests = 100;
constexpr int kQuietFrames = 300;
const std::string kBody = R"({"TitleId":"LM0CAL","CustomId":"bench-player","CreateAccount":true})";

EngineConfig Config() {
  EngineConfig config;
  config.dataDir = (std::filesystem::temp_directory_path() / "lm-bench-online").string();
  config.echoLog = false;
  return config;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The local backend as its own process at a lower priority, as a remote service would be:
// its threads, a hundred of them answering at once, must not be what the game's frames measure.
class SlowBackendProcess {
 public:
  explicit SlowBackendProcess(int delayMs) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string tool = (exe.parent_path().parent_path() / "ledgemaker-backend").string();
    const std::string delay = std::to_string(delayMs);
    const std::string threads = std::to_string(kRequests + 8);
    std::vector<const char*> argv{
        "nice",       "-n",          "10",        tool.c_str(),    "--port", "0",
        "--delay-ms", delay.c_str(), "--threads", threads.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawnp(&pid_, "nice", &files, nullptr, const_cast<char* const*>(argv.data()),
                     environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && baseUrl.empty() && Clock::now() < end) {
      std::ifstream in(output_);
      std::string line;
      std::getline(in, line);
      const size_t at = line.find("http://");
      if (at != std::string::npos) baseUrl = line.substr(at, line.find(' ', at) - at);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~SlowBackendProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(output_);
  }
  std::string baseUrl;  // empty when it did not start

 private:
  std::string output_ = (std::filesystem::temp_directory_path() /
                         ("lm-bench-backend-" + std::to_string(getpid()) + ".txt"))
                            .string();
  pid_t pid_ = -1;
};

// The widget gallery drawn at 1280x720: the median frame with no request, and the longest frame
// from the one that sends 100 requests, which the server answers after 2 s, to the last answer.
// Returns their ratio.
double FrameStall() {
  SlowBackendProcess server(2000);
  if (server.baseUrl.empty()) {
    std::printf("online frame stall: the local backend did not start\n");
    return 0.0;
  }
  {
    Engine engine(Config());
    engine.AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(glm::ivec2(1280, 720)));
    engine.AddSystem<OnlineServices>(OnlineSettings{});
    RegisterScenes();
    engine.LoadSceneNow("widgetGallery");
    HeadlessDriver driver(engine);
    driver.Step(120);  // the texts load and the gallery lays itself out
    std::vector<double> quiet;
    for (int i = 0; i < kQuietFrames; ++i) {
      const auto start = Clock::now();
      driver.Step();
      quiet.push_back(Seconds(start));
    }
    std::sort(quiet.begin(), quiet.end());
    const double median = quiet[kQuietFrames / 2];

    std::vector<std::shared_ptr<WebOperation>> inFlight;
    std::vector<double> busy;
    auto start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
      WebRequest request =
          WebRequest::Post(server.baseUrl + "/Client/LoginWithCustomID", kBody, "application/json");
      inFlight.push_back(WebOperation::Send(std::move(request)));
    }
    const auto sent = start;
    for (;;) {
      driver.Step();
      busy.push_back(Seconds(start));
      if (std::none_of(inFlight.begin(), inFlight.end(),
                       [](const auto& op) { return op->keepWaiting(); }))
        break;
      start = Clock::now();
    }
    const auto answered = std::count_if(inFlight.begin(), inFlight.end(), [](const auto& op) {
      return op->response().responseCode == 200;
    });
    const auto worst = std::max_element(busy.begin(), busy.end());
    const double longest = *worst;
    std::printf(
        "online frame stall: median quiet frame %.3f ms; with %d requests in flight the "
        "longest of %zu frames (frame %td) %.3f ms, the first %.3f ms; %ld answered with "
        "200 after %.2f s\n",
        median * 1e3, kRequests, busy.size(), worst - busy.begin(), longest * 1e3,
        busy.front() * 1e3, static_cast<long>(answered), Seconds(sent));
    return longest / median;
  }
}

// A busy machine preempts a frame now and then, whatever it does: the figure is the median of
// five runs.
void FrameStallFigure() {
  std::vector<double> ratios;
  for (int run = 0; run < 5; ++run)
    ratios.push_back(FrameStall());
  std::sort(ratios.begin(), ratios.end());
  bench::PrintFigure("online-frame-stall", ratios[2], "<= 1.5");
}

struct LoginFixture {
  LoginFixture() {
    server.Start();
    engine = std::make_unique<Engine>(Config());
    OnlineSettings settings;
    settings.titleId = server.backend().titleId();
    settings.backendBaseUrl = server.baseUrl();
    online = &engine->AddSystem<OnlineServices>(settings);
    driver = std::make_unique<HeadlessDriver>(*engine);
  }
  ~LoginFixture() {
    driver.reset();
    engine.reset();
  }
  LocalBackendServer server;
  std::unique_ptr<Engine> engine;
  OnlineServices* online = nullptr;
  std::unique_ptr<HeadlessDriver> driver;
};

// The backend client's custom-id log-in, answered while the engine runs frames.
void BM_LoginWithCustomID(benchmark::State& state) {
  LoginFixture f;
  for (auto _ : state) {
    bool done = false;
    f.online->client().LoginWithCustomID(
        {"bench-player", true}, [&](const LoginResult&) { done = true; },
        [&](const BackendError&) { done = true; });
    int steps = 0;
    while (!done) {
      f.driver->Step();
      ++steps;
    }
    state.counters["frames"] += steps;
  }
  state.counters["frames"] /= static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoginWithCustomID)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same request made with libcurl alone, blocking, on a kept-alive connection.
void BM_BareRequest(benchmark::State& state) {
  LocalBackendServer server;
  server.Start();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* easy = curl_easy_init();
  const std::string url = server.baseUrl() + "/Client/LoginWithCustomID";
  std::string answer;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
      });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  for (auto _ : state) {
    answer.clear();
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("the request failed");
    benchmark::DoNotOptimize(answer.data());
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}
BENCHMARK(BM_BareRequest)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarks(argc, argv);
  const double login = reporter.Nanos("BM_LoginWithCustomID");
  const double bare = reporter.Nanos("BM_BareRequest");
  if (login > 0 && bare > 0)
    lm::bench::PrintFigure("login-vs-bare-request", login / bare, "<= 1.3");
  lm::FrameStallFigure();
  return 0;
}
