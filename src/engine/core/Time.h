#pragma once

namespace lm {

// The engine's clock. Frame time is the real time of the frame, capped at maximumDeltaTime,
// times the time scale; inside FixedUpdate, deltaTime reads the fixed step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();  // scaled game time since start
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static float maximumDeltaTime();
  static int frameCount();
};

struct TimeState {
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMaxFrameTime = 0.05;

  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double fixedAccumulator = 0.0;
  float timeScale = 1.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace lm
