#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lm {

enum class LogType { Log, Warning, Error, Assert, Exception };

std::string_view LogTypeName(LogType type);

// Log lines of the whole engine and game. Lines logged on the main thread reach every listener
// (the log file hooks in here); lines from other threads are only echoed to standard error.
class Debug {
 public:
  using Listener =
      std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message);
  static void Write(LogType type, std::string_view message);

  // Returns an id for RemoveListener. Listeners added or removed while a line is being delivered
  // take effect from the next line.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Standard error echo of every line; on by default, tests switch it off.
  static void SetEcho(bool echo);

  // The engine names what it is running (a hook of a component, a routine step) so that a line
  // logged inside carries it as its stack trace, one "at ..." line per nested context, innermost
  // first. Entering a context costs no allocation; the text is formed only when a line is logged.
  class Context {
   public:
    using Describe = std::string (*)(const void* subject, const char* what);
    Context(Describe describe, const void* subject, const char* what);
    explicit Context(const char* what);  // `what` must outlive the context (a literal)
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

   private:
    friend class Debug;
    Describe describe_;
    const void* subject_;
    const char* what_;
    Context* outer_;
  };
  static std::string CurrentContext();

  // Called once by the engine on the thread that runs frames.
  static void MarkMainThread();
  static bool IsMainThread();
};

}  // namespace lm
