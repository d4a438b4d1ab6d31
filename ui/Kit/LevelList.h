/*
 * Holds the settings and results of the paged grid and the links of the switch look. MakeList
 * consumes the templates and leaves its clones in list, which FreashPosition and Update then work
 * on. ONOFF keeps its toggle and listener from Start to OnDestroy.
 */
#pragma once
// A paged grid of items cloned from one template, with one background per
// page (LevelListMaker), and the look of an on/off switch that follows a
// toggle (ONOFF).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class LevelListMaker : public engine::Behaviour {
  KELVOR_TYPE(LevelListMaker, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> copyLevel;
  engine::Ref<engine::GameObject> pagebg;  // optional
  int tileX = 5, tileY = 2;
  float tileXDistance = 10.0f, tileYDistance = 10.0f;
  // The step from one page to the next, along y when useYDir is set and along x otherwise.
  float pageDistance = 1280.0f;
  int makeNumber = 30;
  glm::vec2 positionOffset{0.0f};
  bool useYDir = false;
  bool autoMaker = false;
  bool freashPosition = false;
  // The order is the level order: index 0 is level 1 for GetLevelPage.
  std::vector<engine::Ref<engine::GameObject>> list;

  const std::vector<engine::Ref<engine::GameObject>>& MakeList(int number);
  int GetPageCountPer() const;
  int GetLevelPage(int nowlevel) const;
  void FreashPosition();

  void Awake() override;
  void Update() override;

 private:
  int Columns() const;
  int Rows() const;
  void CheckGrid();
  bool gridWarned_ = false;
};

class ONOFF : public engine::Behaviour {
  KELVOR_TYPE(ONOFF, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Image> on, off;
  engine::Ref<engine::ui::Sprite> onActivateSprite, onNoActivateSprite, offActivateSprite, offNoActivateSprite;
  engine::Ref<engine::ui::Toggle> toggle;

  void SetState(bool stateValue);
  // Does nothing when stateFlag is not alive, so either image may be left unset.
  static void SetState(engine::ui::Image* stateFlag, engine::ui::Sprite* activeSprite, engine::ui::Sprite* noActiveSprite,
                       bool targetActiveFlag);
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
