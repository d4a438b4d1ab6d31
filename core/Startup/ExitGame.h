#pragma once
// The back key asks to leave the game: CheckExitGame opens the exit dialog
// ExitGame (after asking for the exit-dialog interstitial) unless a loading
// scene or a promotion screen shows. OpenApp opens a store link; FillInfo is
// the contact panel whose text can be copied.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/PromotionTypes.h"

class CheckExitGame : public engine::Behaviour {
  KELVOR_TYPE(CheckExitGame, engine::Behaviour)

 public:
  bool showAdaBeforeDialog = true;
  engine::Ref<engine::GameObject> exitGamePrefab;
  engine::Ref<engine::GameObject> exitGameInstance;

  void Update() override;
};

class ExitGame : public engine::Behaviour {
  KELVOR_TYPE(ExitGame, engine::Behaviour)

 public:
  std::string menuAnalyticsName = "exit page";
  bool moreGamesPublisherPageFlag = false;
  MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;

  void Start() override;
  void LogButtonClickEvent(const std::string& buttonType);
  void Yes();
  void No();
  void ShowMoreGame();
  static void QuitGame();
};

class OpenApp : public engine::Behaviour {
  KELVOR_TYPE(OpenApp, engine::Behaviour)

 public:
  std::string url;
  void Start() override;
  void OpenApplication();
  // The link opened for url: a store web link of an app becomes its market link.
  static std::string StoreLink(const std::string& url);
};

class FillInfo : public engine::Behaviour {
  KELVOR_TYPE(FillInfo, engine::Behaviour)

 public:
  engine::Ref<engine::ui::Text> contactText;
  void ClosePanel();
  void CopyToBoard();
  void OpenInfo();
};
