#pragma once

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class GameObject;

// Lives from the scene "main" to the end of the process: shows the maker's splash, starts the
// log file console_log.txt and writes every log line of the run into it, then loads
// "loadGame".
class Main : public Component {
  LM_COMPONENT(Main, Component)

 public:
  Ref<GameObject> companySplashPrefab;
  // False in developer scenes that keep the log file but stay where they are.
  bool loadGameScene = true;
  static Ref<Main> instance;
  std::string logFilePath;

  // The local date and time as the log writes it: "MM/dd/yyyy HH:mm:ss".
  static std::string FormatLogTime();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleLog(std::string_view message, std::string_view stackTrace, LogType type);
  void Append(std::string_view text);

  int logListener_ = 0;
};

}  // namespace lm
