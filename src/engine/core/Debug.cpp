#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace lm {
namespace {

struct ListenerEntry {
  int id;
  Debug::Listener fn;
};

std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}
int g_nextListenerId = 1;
std::atomic<bool> g_echo{true};
std::thread::id g_mainThread = std::this_thread::get_id();
thread_local Debug::Context* t_context = nullptr;
thread_local int t_delivering = 0;

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

void Debug::Log(std::string_view message) {
  Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
  Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
  Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
  Write(LogType::Exception, message);
}

void Debug::Write(LogType type, std::string_view message) {
  const std::string stack = CurrentContext();
  if (g_echo.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                 LogTypeName(type).data(), static_cast<int>(message.size()), message.data());
  }
  // A listener that logs would recurse for ever; its own lines are echoed only.
  if (!IsMainThread() || t_delivering > 0) return;
  ++t_delivering;
  const std::vector<ListenerEntry> snapshot = Listeners();
  for (const auto& entry : snapshot) {
    try {
      entry.fn(message, stack, type);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "log listener failed: %s\n", e.what());
    }
  }
  --t_delivering;
}

int Debug::AddListener(Listener listener) {
  const int id = g_nextListenerId++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void Debug::RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const ListenerEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool echo) {
  g_echo.store(echo, std::memory_order_relaxed);
}

Debug::Context::Context(Describe describe, const void* subject, const char* what)
    : describe_(describe), subject_(subject), what_(what), outer_(t_context) {
  t_context = this;
}

Debug::Context::Context(const char* what) : Context(nullptr, nullptr, what) {}

Debug::Context::~Context() {
  t_context = outer_;
}

std::string Debug::CurrentContext() {
  std::string trace;
  for (const Context* c = t_context; c != nullptr; c = c->outer_) {
    if (!trace.empty()) trace += '\n';
    trace += "at ";
    trace += c->describe_ ? c->describe_(c->subject_, c->what_) : std::string(c->what_);
  }
  return trace;
}

void Debug::MarkMainThread() {
  g_mainThread = std::this_thread::get_id();
}

bool Debug::IsMainThread() {
  return std::this_thread::get_id() == g_mainThread;
}

}  // namespace lm
