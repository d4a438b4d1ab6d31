#pragma once
// The city's additive scene "CityScene" (the lamps and the lively props),
// loaded once per run of the game and kept across scene changes.
// CitySceneAutoLoad, in the scenes that show the city, asks for it (by
// default 2 s of real time after it starts); CityScene, in the city scene,
// marks it loaded and keeps its listed objects across scene changes. A load
// that fails is logged and asked for again by the next request.
#include <vector>

#include "engine/core/GameObject.h"

class CityScene : public engine::Behaviour {
  KELVOR_TYPE(CityScene, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> citySceneObjectList;

  // The city scene has been asked for or is present (for this run of the game).
  static bool hasLoad();
  static void hasLoad(bool value);
  // Asks for the city scene once.
  static void CityCheck();

  void Start() override;
};

class CitySceneAutoLoad : public engine::Behaviour {
  KELVOR_TYPE(CitySceneAutoLoad, engine::Behaviour)

 public:
  bool autoLoadCity = true;
  float delayTime = 2.0f;  // seconds of real time

  void LoadCityScene();
  void LoadCitySceneWithoutDelay() { CityScene::CityCheck(); }
  void Start() override;
};
