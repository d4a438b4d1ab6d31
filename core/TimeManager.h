#pragma once
// The game-wide time scale. Game code never writes the engine's scale
// directly: it asks for a scale through TimeManager::scale, and any scene
// object can hold a freeze lock. While a lock is held the engine's scale is
// kept at 0; when the last lock goes the requested scale comes back. Locks
// are scene objects, so a destroyed locker can never leave the game frozen:
// its lock is dropped at the manager's next per-frame step.
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"

class TimeManager : public engine::Behaviour {
  KELVOR_TYPE(TimeManager, engine::Behaviour)

 public:
  // The requested scale: 1 at construction, the engine's scale after Init.
  float preTimeScale = 1.0f;
  // The freeze locks, no duplicates.
  std::vector<engine::Ref<engine::GameObject>> lockTimeFreezeItems;
  bool initialised = false;
  // This component is a surplus copy being destroyed.
  bool willDestroy = false;

  static engine::Ref<TimeManager> instance;
  // Keep the manager's root object across scene loads.
  static bool dontDestroyOnLoad;
  // Guards the creation of the manager.
  static std::recursive_mutex instanceLock;

  // --- the scale
  // 0 while any lock is held, else the requested scale. Creates the manager.
  static float scale();
  // Stores the request; applies it to the engine at once when no lock is held.
  static void scale(float value);
  static bool IsTimeFreeze();

  // --- locks (null items are ignored)
  static void FreezeTime(engine::GameObject* item);
  // Never creates the manager.
  static void UnFreezeTime(engine::GameObject* item);

  // --- the manager
  static TimeManager* GetInstance();
  static TimeManager* Instance() { return GetInstance(); }
  // The stored manager or nullptr; never creates one.
  static TimeManager* UnSafeInstance();

  int lockTimeFreezeItemsCount() const { return static_cast<int>(lockTimeFreezeItems.size()); }
  bool WillBeDestroyed() const { return willDestroy; }
  void AddLockTimeFreezeItem(engine::GameObject* item);
  void RemoveLockTimeFreezeItem(engine::GameObject* item);

  // Run when the component is created (from Awake): a surplus copy marks
  // itself and destroys its object; the first one becomes the manager.
  virtual void OnCreate();
  // Once per component: takes the engine's scale as the request and renames
  // the object "TimeManager".
  virtual void Init();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The per-frame step: hold 0 under a lock and drop destroyed lockers, or
  // put back the requested scale when other code changed the engine's.
  void Step();
};
