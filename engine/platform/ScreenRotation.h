#pragma once
// The screen's orientation and its auto-rotation permissions, and the
// device's orientation as the motion sensor reports it.
//
// A fixed orientation turns the screen to it at once. Auto-rotation lets the
// screen follow the device among the permitted orientations: whenever the
// device is held in a permitted one (1 to 4), the screen shows that one;
// otherwise it stays where it was. Reading the orientation never gives
// AutoRotation: it is the orientation the screen shows.
//
// A desktop window is landscape: the screen starts in landscape left,
// auto-rotating between the two landscapes, and the device is held in
// landscape left. Nothing turns the window itself; tests move the simulated
// device (deviceOrientation) and may simulate a device that refuses
// upside-down portrait.
namespace engine {

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// 1 to 4 name the same positions as the screen's; 0, 5 and 6 are none of them.
enum class DeviceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

class ScreenRotation {
 public:
  // The orientation the screen shows (1 to 4).
  static ScreenOrientation orientation();
  // 1 to 4: turn there (upside-down portrait is refused on a device that
  // does not support it: the screen stays). AutoRotation: follow the device.
  // Any other value is ignored.
  static void orientation(ScreenOrientation o);
  static bool autoRotating() { return autoRotating_; }

  static bool autorotateToPortrait() { return toPortrait_; }
  static void autorotateToPortrait(bool v);
  static bool autorotateToPortraitUpsideDown() { return toPortraitUpsideDown_; }
  static void autorotateToPortraitUpsideDown(bool v);
  static bool autorotateToLandscapeLeft() { return toLandscapeLeft_; }
  static void autorotateToLandscapeLeft(bool v);
  static bool autorotateToLandscapeRight() { return toLandscapeRight_; }
  static void autorotateToLandscapeRight(bool v);

  // The simulated motion sensor.
  static DeviceOrientation deviceOrientation() { return device_; }
  static void deviceOrientation(DeviceOrientation d);
  // Whether the screen can show upside-down portrait (default true).
  static void supportsUpsideDown(bool v) { supportsUpsideDown_ = v; }
  static bool supportsUpsideDown() { return supportsUpsideDown_; }

  // Back to the desktop start state.
  static void Reset();

 private:
  static bool Permitted(int o);
  static void Follow();

  static inline ScreenOrientation current_ = ScreenOrientation::LandscapeLeft;
  static inline bool autoRotating_ = true;
  static inline bool toPortrait_ = false;
  static inline bool toPortraitUpsideDown_ = false;
  static inline bool toLandscapeLeft_ = true;
  static inline bool toLandscapeRight_ = true;
  static inline DeviceOrientation device_ = DeviceOrientation::LandscapeLeft;
  static inline bool supportsUpsideDown_ = true;
};

}  // namespace engine
