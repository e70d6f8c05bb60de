#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

void Clock::BeginFrame(double realFrameTime) {
  ++frame;
  realDeltaTime = static_cast<float>(realFrameTime);
  const float slowMotion = realTime < slowMotionEnd ? slowMotionShare : 1.0f;
  deltaTime = paused ? 0.0f : realDeltaTime * timeScale * slowMotion;
  realTime += realFrameTime;
  time += static_cast<double>(deltaTime);
}

namespace {
Clock& TheClock() { return Engine::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() { return TheClock().deltaTime; }
float Time::RealDeltaTime() { return TheClock().realDeltaTime; }
double Time::Now() { return TheClock().time; }
double Time::RealNow() { return TheClock().realTime; }
long Time::FrameCount() { return TheClock().frame; }
float Time::Scale() { return TheClock().timeScale; }
void Time::SetScale(float scale) { TheClock().timeScale = scale < 0.0f ? 0.0f : scale; }
bool Time::Paused() { return TheClock().paused; }
void Time::SetPaused(bool paused) { TheClock().paused = paused; }
void Time::PlaySlowMotion(float share, float realSeconds) {
  if (!Engine::Current().PlaysLookEffects()) return;
  Clock& clock = TheClock();
  clock.slowMotionShare = share;
  clock.slowMotionEnd = clock.realTime + static_cast<double>(realSeconds);
}
int Time::TargetFrameRate() { return TheClock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { TheClock().targetFrameRate = framesPerSecond; }

}  // namespace engine
