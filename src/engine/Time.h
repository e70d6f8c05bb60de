// Game time and real time. Scaled frame time is real frame time times the global game time scale;
// the scale survives scene loads, and a scale of 0 freezes every scaled wait and all movement.
#pragma once

namespace engine {

// The engine's own clock state; game code reads it through Time.
class Clock {
 public:
  // The first phase of a frame (Engine::RunFrame): advances both clocks by one frame of
  // `realFrameTime` seconds.
  void BeginFrame(double realFrameTime);

  long frame = 0;  // frames begun so far; the first frame is 1
  float timeScale = 1.0f;
  // A pause holds game time still whatever the scale, so that game code setting the scale back to 1
  // under it (another pause of its own ending) does not start the game again.
  bool paused = false;
  // A slow motion that someone watching sees: scaled time runs at this share of the scale until
  // real time reaches `slowMotionEnd`. It is kept apart from the scale, so that code that sets or
  // reads the scale (stopping time, pausing) neither sees nor undoes it.
  float slowMotionShare = 1.0f;
  double slowMotionEnd = 0.0;  // real seconds since start
  float deltaTime = 0.0f;      // scaled duration of this frame
  float realDeltaTime = 0.0f;
  double time = 0.0;      // scaled seconds since start, at this frame
  double realTime = 0.0;  // real seconds since start, at this frame
  int targetFrameRate = 60;
};

class Time {
 public:
  static float DeltaTime();
  static float RealDeltaTime();
  static double Now();
  static double RealNow();
  static long FrameCount();
  static float Scale();
  static void SetScale(float scale);
  // While paused, scaled time stands still as at a scale of 0; the scale itself is kept.
  static bool Paused();
  static void SetPaused(bool paused);
  // Scaled time runs at `share` of its pace for `realSeconds` of real time, in runs that play look
  // effects only (never headless, so a seeded run's timings stay its own).
  static void PlaySlowMotion(float share, float realSeconds);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
