#pragma once
// The pictures of the sample course video: an animated title and four scenes
// (a turning globe, mountains under a moving sun, a coast with a sailing ship,
// a city at night), each fading in from black and out to black.
#include <QImage>

namespace sample {

inline constexpr int VideoWidth = 420;
inline constexpr int VideoHeight = 315;
inline constexpr int FramesPerSecond = 15;
inline constexpr int SceneCount = 5;
inline constexpr int FramesPerScene = 4 * FramesPerSecond;
inline constexpr int FrameCount = SceneCount * FramesPerScene; // 20 seconds

QImage drawFrame(int frame);

} // namespace sample
