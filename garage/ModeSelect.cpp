/*
 * Leads the player from the choice of a mode to a loaded scene. ModeSelect either loads the play
 * scene directly or, for Level mode, opens the panel in which LevelSelect has built one icon per
 * level record of the current scene. A click on an icon writes the level into the user data and
 * can load the play scene. Page locks cover the last pages until they are paid for; they find the
 * selection through LevelSelect::current and keep their state in the settings store.
 * LevelSelect::Start sets the page count that the page hints and locks depend on, so its steps are
 * order-sensitive.
 */
#include "garage/ModeSelect.h"

#include "garage/Fuel.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/SceneFlow/Loading.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "services/AnalyticsEvent.h"
#include "ui/Dialog/InfoWindowsCtrl.h"
#include "ui/Kit/LevelList.h"
#include "ui/Kit/Paging.h"
#include "ui/Tween/UITween.h"
#include "ui/Widget/UITween.h"
#include "ui/Widget/WidgetManager.h"

using engine::GameObject;
using engine::Ref;

// These two let other objects reach the live panel and selection. Each owner clears its entry in
// OnDestroy only if it still points to itself.
Ref<LevelAndScenePanelControl> LevelAndScenePanelControl::_instance;
Ref<LevelSelect> LevelSelect::current;

KELVOR_REGISTER(ModeSelect) {
  r.Field("levelButton", &ModeSelect::levelButton)
      .Field("freeRunButton", &ModeSelect::freeRunButton)
      .Field("careerButton", &ModeSelect::careerButton)
      .Field("describleText", &ModeSelect::describleText)
      .Field("useFirstSelectUnlocked", &ModeSelect::useFirstSelectUnlocked)
      .Field("selectedType", &ModeSelect::selectedType)
      .Field("isHide", &ModeSelect::isHide);
  r.Method("CareerSelected", &ModeSelect::CareerSelected)
      .Method("FreeRunSelected", &ModeSelect::FreeRunSelected)
      .Method("LevelSelected", &ModeSelect::LevelSelected)
      .Method("PlayButtonClicked", &ModeSelect::PlayButtonClicked)
      .Method("OpenOilCanvas", &ModeSelect::OpenOilCanvas)
      .Method("OnClose", &ModeSelect::OnClose);
}
KELVOR_REGISTER(LevelAndScenePanelControl) {
  r.Field("isShow", &LevelAndScenePanelControl::isShow)
      .Field("uitween", &LevelAndScenePanelControl::uitween)
      .Field("levelSelect", &LevelAndScenePanelControl::levelSelect);
  r.Method("Show", &LevelAndScenePanelControl::Show).Method("Hide", &LevelAndScenePanelControl::Hide);
}
KELVOR_REGISTER(LevelIcon) {
  r.Field("levelText", &LevelIcon::levelText)
      .Field("lockimage", &LevelIcon::lockimage)
      .Field("stars", &LevelIcon::stars)
      .Field("star", &LevelIcon::star)
      .Field("lightStar", &LevelIcon::lightStar)
      .Field("darkStar", &LevelIcon::darkStar)
      .Field("level", &LevelIcon::level)
      .Field("starCount", &LevelIcon::starCount)
      .Field("islock", &LevelIcon::islock)
      .Field("hideLevelNumberInLock", &LevelIcon::hideLevelNumberInLock)
      .Field("onUnlockClick", &LevelIcon::onUnlockClick)
      .Field("onlockClick", &LevelIcon::onlockClick)
      .Field("requireCheckToLoadLevel", &LevelIcon::requireCheckToLoadLevel)
      .Field("checkFlagList", &LevelIcon::checkFlagList);
  r.Method("OnClick", &LevelIcon::OnClick);
}
KELVOR_REGISTER(LevelIconAdditionLock) {
  r.Field("unlockMoney", &LevelIconAdditionLock::unlockMoney)
      .Field("lockImage", &LevelIconAdditionLock::lockImage)
      .Field("priceText", &LevelIconAdditionLock::priceText)
      .Field("levels", &LevelIconAdditionLock::levels);
  r.Method("OnClick", &LevelIconAdditionLock::OnClick).Method("SetUnlockSuccess", &LevelIconAdditionLock::SetUnlockSuccess);
}
KELVOR_REGISTER(PagePoint1) {
  r.Field("choosePoint", &PagePoint1::choosePoint)
      .Field("noChoosePoint", &PagePoint1::noChoosePoint)
      .Field("points", &PagePoint1::points)
      .Field("xDistance", &PagePoint1::xDistance)
      .Field("yDistance", &PagePoint1::yDistance)
      .Field("positionOffset", &PagePoint1::positionOffset)
      .Field("selector", &PagePoint1::selector)
      .Field("freashPositionInRuntime", &PagePoint1::freashPositionInRuntime);
  r.Method("Creat", &PagePoint1::Creat);
}
KELVOR_REGISTER(LevelSelect) {
  r.Field("maker", &LevelSelect::maker)
      .Field("pageSelect", &LevelSelect::pageSelect)
      .Field("additionUnlockConfirmRoot", &LevelSelect::additionUnlockConfirmRoot)
      .Field("confirmDialogPriceText", &LevelSelect::confirmDialogPriceText)
      .Field("unlockAllExtraLevels", &LevelSelect::unlockAllExtraLevels)
      .Field("additionLockPrefab", &LevelSelect::additionLockPrefab)
      .Field("additionMomeyPrice", &LevelSelect::additionMomeyPrice)
      .Field("levelAndScene", &LevelSelect::levelAndScene)
      .Field("WindowAnim", &LevelSelect::WindowAnim)
      .Field("pageHintImage", &LevelSelect::pageHintImage)
      .Field("offectx", &LevelSelect::offectx)
      .Field("pageActivateSprite", &LevelSelect::pageActivateSprite)
      .Field("pageNoActivateSprite", &LevelSelect::pageNoActivateSprite)
      .Field("Page", &LevelSelect::Page)
      .Field("pagenum", &LevelSelect::pagenum)
      .Field("isUseHint", &LevelSelect::isUseHint);
  r.Method("Back", &LevelSelect::Back)
      .Method("HideAdditionLevelUnlockConfirm", &LevelSelect::HideAdditionLevelUnlockConfirm)
      .Method("OnAdditionLevelUnlock", &LevelSelect::OnAdditionLevelUnlock);
}
KELVOR_REGISTER(LevelSelectScene) { r.Method("Back", &LevelSelectScene::Back); }

namespace {
// Null when there is no Main or no user data, so every caller tests the result.
std::shared_ptr<GDEUserDataData> Profile() {
  Main* hub = Main::Sington();
  return hub ? hub->GetUserData() : nullptr;
}
// Calls SetActive only on a real change and ignores a null object.
void Active(const Ref<GameObject>& g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
// The number of "level<N>", or -1.
int LevelNumberOf(const std::string& key) {
  // "level12" gives 12. "level", "level0", "level-3" and "level12a" give -1, the last because
  // parsing must reach the end of the string. The upper bound also catches numbers that overflow
  // strtol, which returns its largest value, and keeps the cast to int in range.
  if (key.size() <= 5 || key.compare(0, 5, "level") != 0) return -1;
  char* end = nullptr;
  const long n = std::strtol(key.c_str() + 5, &end, 10);
  return end && *end == '\0' && n > 0 && n < 100000 ? static_cast<int>(n) : -1;
}
}  // namespace

// ------------------------------------------------------------- mode select
bool ModeSelect::OilIsEnough() { return OilAdder::OilIsEnough(); }

void ModeSelect::Start() { SetStartType(); }

void ModeSelect::SetStartType() {
  // Filled before FreshModeButtonState, which goes through this list to hide the modes that are
  // not selected.
  allModeButtons = {levelButton, freeRunButton, careerButton};
  // Career is preselected only while "FristTime" is 0, which includes a missing key, and
  // useFirstSelectUnlocked is on. Every other case starts with Level; FreeRun is never the
  // starting choice.
  selectedType = engine::Prefs::GetInt("FristTime", 0) == 0 && useFirstSelectUnlocked ? ModeType::Career : ModeType::Level;
  FreshModeButtonState(selectedType == ModeType::Career ? careerButton.get() : levelButton.get());
}

void ModeSelect::FreshModeButtonState(GameObject* selectButton) {
  // Hides all three first and then shows the chosen one, so at most one is active. A null
  // selectButton leaves them all hidden.
  for (auto& b : allModeButtons)
    if (b) b->SetActive(false);
  if (selectButton) selectButton->SetActive(true);
  ShowModeInfo();
}

void ModeSelect::ShowModeInfo() {
  // Hidden first and shown again after the text has changed, so the tween plays for each new
  // choice.
  UITween::SetTweenHide("ShowPlayButton");
  if (describleText)
    describleText->text(selectedType == ModeType::Career    ? "Career Mode Unlocked"
                        : selectedType == ModeType::FreeRun ? "Free Run Mode Unlocked"
                                                            : "Mission Mode Unlocked");
  UITween::ShowTween("ShowPlayButton");
}

void ModeSelect::Select(ModeType type, int stored, GameObject* mark, const char* analytics) {
  selectedType = type;
  // The stored number is passed separately from the enum: 0 for Career, 1 for FreeRun, 2 for
  // Level. The saved value therefore does not depend on the order of the ModeType enumerators.
  engine::Prefs::SetInt("LastChooseModeType", stored);
  FreshModeButtonState(mark);
  AnalyticsEvent::LogItemClickEvent(analytics);
}
void ModeSelect::CareerSelected() { Select(ModeType::Career, 0, careerButton.get(), "Career mode button"); }
void ModeSelect::FreeRunSelected() { Select(ModeType::FreeRun, 1, freeRunButton.get(), "FreeRun mode button"); }
void ModeSelect::LevelSelected() { Select(ModeType::Level, 2, levelButton.get(), "Level mode button"); }

void ModeSelect::PlayButtonClicked() {
  // Level mode leaves before the fuel test because it only opens the level panel. Career and
  // FreeRun load the play scene right away, so they need fuel first.
  if (selectedType == ModeType::Level) {
    OnLevelMode();
    return;
  }
  if (!OilIsEnough()) {
    // "OpenOilCanvas" is the name under which the method is registered above, so a rename has to
    // change both places.
    InfoWindowsCtrl::AddInfo(gameObject(), "This Truck Is Short Of Gas!", "OpenOilCanvas", false, "", "DialogNoOil");
    return;
  }
  if (selectedType == ModeType::Career)
    OnCareerMode();
  else
    OnFreeMode();
}

void ModeSelect::OpenOilCanvas() { engine::NotificationCenter::DefaultCenter().PostNotification(this, "OnBuyOil"); }

void ModeSelect::OnLevelMode() {
  // The current widget is closed before the level panel opens.
  if (auto* w = Tavrin::Widget::WidgetManager::Instance()) w->Pop(true);
  // ModeInfo has a ModeType of its own, distinct from the one used by selectedType; its free mode
  // is called Free, not FreeRun.
  ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Level);
  if (LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance()) {
    panel->Show();
  } else {
    engine::Debug::LogError("ModeSelect: the scene has no level selection", this);
  }
  // Runs even when the scene has no panel; the missing panel is only logged.
  Tavrin::Widget::UITween::ShowTween("LevelSelect", true);
}

void ModeSelect::OnFreeMode() {
  ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Free);
  // Free and Career have no level choice, so the user data is set to level 1 before the scene
  // loads. Without this the level picked last in Level mode would remain.
  if (auto user = Profile()) user->nowlevel(1);
  Loading::LoadScene("ingame", "Loading");
}

void ModeSelect::OnCareerMode() {
  if (auto* w = Tavrin::Widget::WidgetManager::Instance()) w->Pop(true);
  ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Career);
  if (auto user = Profile()) user->nowlevel(1);
  // The check only writes a log line; the scene is loaded either way.
  if (!engine::Resources::Exists("Level/CareerLevel"))
    engine::Debug::Log("ModeSelect: Career opens the play scene without its loop (no \"Level/CareerLevel\" yet)");
  Loading::LoadScene("ingame", "Loading");
}

void ModeSelect::OnClose() {
  UITween::SetTweenHide("HideGarage");
  if (auto* w = Tavrin::Widget::WidgetManager::Instance()) w->Pop(true);
}

// ------------------------------------------------------------ level panel
void LevelAndScenePanelControl::Awake() { _instance = Ref<LevelAndScenePanelControl>(this); }
void LevelAndScenePanelControl::Start() {
  // Set again after Awake, so the panel whose Start runs last is the registered one.
  _instance = Ref<LevelAndScenePanelControl>(this);
  isShow = false;
}
void LevelAndScenePanelControl::OnDestroy() {
  // The test keeps a panel that is destroyed late from clearing the entry of one that has replaced
  // it.
  if (_instance.get() == this) _instance = Ref<LevelAndScenePanelControl>();
}

void LevelAndScenePanelControl::Show() {
  isShow = true;
  bool any = false;
  for (auto& t : uitween)
    if (auto* tw = dynamic_cast<Tavrin::Widget::UITween*>(t.get())) {
      tw->Show();
      any = true;
    }
  if (!any) transform()->localScale(glm::vec3(1.0f));
}

void LevelAndScenePanelControl::Hide() {
  isShow = false;
  bool any = false;
  for (auto& t : uitween)
    if (auto* tw = dynamic_cast<Tavrin::Widget::UITween*>(t.get())) {
      tw->Hide();
      any = true;
    }
  // Counterpart of Show: without a usable tween a zero scale makes the panel invisible while the
  // object stays active, so instance() still finds it.
  if (!any) transform()->localScale(glm::vec3(0.0f));
}

// ---------------------------------------------------------------- icons
void LevelIcon::OnClick() {
  engine::AudioManager::PlaySound("Menu_Click01", 1.0f);
  // A locked icon changes nothing in the user data; it only raises its event.
  if (islock) {
    onlockClick.Invoke();
    return;
  }
  // Written before the load, so that the play scene finds the chosen level in the user data.
  if (auto user = Profile()) user->nowlevel(level);
  // With requireCheckToLoadLevel a click loads the level only if the icon's check mark is already
  // showing; otherwise it just selects the level. onUnlockClick runs in both cases.
  if (!requireCheckToLoadLevel || currentCheckFlag()) Loading::LoadScene("ingame", "Loading");
  onUnlockClick.Invoke();
}

void LevelIcon::SetLock() {
  islock = true;
  if (lockimage) lockimage->enabled(true);
  // The star block is scaled to zero rather than deactivated; SetUnLock brings it back with scale
  // 1.
  if (star) star->transform()->localScale(glm::vec3(0.0f));
  if (levelText) {
    levelText->text(std::to_string(level));
    if (hideLevelNumberInLock) levelText->enabled(true);
  }
}

void LevelIcon::SetUnLock() {
  islock = false;
  if (lockimage) lockimage->enabled(false);
  if (star) star->transform()->localScale(glm::vec3(1.0f));
  if (levelText) {
    levelText->enabled(true);
    levelText->text(std::to_string(level));
  }
  for (std::size_t j = 0; j < stars.size(); ++j) {
    engine::ui::Image* s = stars[j].get();
    if (!s) continue;
    // Stars fill from the left: with starCount 2 and three images, indexes 0 and 1 are lit and
    // index 2 is dark.
    if (static_cast<int>(j) < starCount) {
      if (lightStar)
        s->sprite = lightStar;
      else
        s->color(engine::Color(1, 1, 1, 1));
    } else if (darkStar) {
      s->sprite = darkStar;
    } else if (lightStar) {
      s->gameObject()->SetActive(false);
    } else {
      s->color(engine::Color(0.3f, 0.3f, 0.3f, 0.0f));
    }
  }
}

void LevelIcon::SetAdditionLock() {
  SetLock();
  if (lockimage) lockimage->enabled(true);
}

void LevelIcon::SetAdditionUnlock() {
  // The level record decides, not the caller: an icon without a record or with a locked one stays
  // locked even when its page has been unlocked.
  if (_data && _data->isunlcok())
    SetUnLock();
  else
    SetLock();
}

bool LevelIcon::currentCheckFlag() const {
  // An icon without check marks counts as checked, so requireCheckToLoadLevel cannot block it.
  // Otherwise the first mark speaks for the whole list, which ToggleChecked keeps in step.
  if (checkFlagList.empty()) return true;
  return checkFlagList.front() && checkFlagList.front()->activeSelf();
}

void LevelIcon::ToggleChecked(bool flag) {
  for (auto& m : checkFlagList)
    if (m && m->activeSelf() != flag) m->SetActive(flag);
}

// ------------------------------------------------------------ page locks
void LevelIconAdditionLock::SetPrice(int price) {
  unlockMoney = price;
  if (priceText) priceText->text(std::to_string(price));
}

void LevelIconAdditionLock::SetState(bool lockFlag) {
  // Locking a page locks every icon on it. Unlocking only removes the page lock, after which each
  // icon falls back to the state of its own record.
  Active(lockImage, lockFlag);
  for (auto& icon : levels)
    if (icon) lockFlag ? icon->SetAdditionLock() : icon->SetAdditionUnlock();
}

void LevelIconAdditionLock::SetUnlockSuccess() {
  SetState(false);
  // The object's name is the storage key. LevelSelect::Start gives the lock that name and reads
  // the same key to restore the state, so the object must not be renamed in between.
  engine::Prefs::SetInt(gameObject()->name(), 1);
}

void LevelIconAdditionLock::SetPosition(engine::Transform* left, engine::Transform* right) {
  // Places the lock halfway between the two: with x at 100 and 300 it lands at 200. If either is
  // missing the lock stays where it is.
  if (left && right) transform()->position((left->position() + right->position()) * 0.5f);
}

void LevelIconAdditionLock::OnClick() {
  // The lock does not charge anything itself; it hands itself to the live selection, which asks
  // for confirmation first.
  if (LevelSelect* s = LevelSelect::current.get()) s->ShowAdditionLevelUnlockConfirm(this);
}

// ------------------------------------------------------------ page dots
void PagePoint1::Start() {
  points.clear();
  // The dots are made a little later because their number comes from selector->maxPage, which
  // another component's Start may still have to set.
  Invoke("Creat", 0.1f);
}

void PagePoint1::Creat() {
  // Old dots are destroyed before the list is rebuilt, so calling this again does not leave a
  // second row behind.
  for (auto& p : points)
    if (p) engine::Object::Destroy(p->gameObject());
  points.clear();
  const int pages = selector ? selector->maxPage : 0;
  for (int i = 0; i < pages; ++i) {
    GameObject* g = GameObject::Create("point" + std::to_string(i), nullptr, true);
    g->transform()->SetParent(transform(), false);
    g->transform()->localScale(glm::vec3(1.0f));
    auto* img = g->AddComponent<engine::ui::Image>();
    // The dots are display only and must not catch clicks meant for what lies under them.
    img->raycastTarget = false;
    // A dot starts with no size; FreashPoint gives it one through SetNativeSize together with its
    // sprite.
    if (auto* rt = g->rectTransform()) rt->sizeDelta(glm::vec2(0.0f));
    points.emplace_back(img);
  }
  FreashPosition();
}

void PagePoint1::FreashPosition() {
  // Each dot is placed by its index: with xDistance 20 and an x offset of 5, dot 3 sits at 65.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i])
      if (auto* rt = points[i]->gameObject()->rectTransform())
        rt->anchoredPosition(glm::vec2(xDistance * static_cast<float>(i) + positionOffset.x,
                                       yDistance * static_cast<float>(i) + positionOffset.y));
}

void PagePoint1::FreashPoint() {
  if (points.empty()) return;
  // All dots are reset before the current one is marked, so no record of the previous page is
  // needed. The size is set again each time because the two sprites may differ in size.
  for (auto& p : points)
    if (p) {
      p->sprite = noChoosePoint;
      p->SetNativeSize();
    }
  const int now = selector ? selector->nowPage : 0;
  // A page outside the list, for instance when maxPage grew after the dots were made, simply
  // leaves no dot marked.
  if (now >= 0 && now < static_cast<int>(points.size()) && points[static_cast<std::size_t>(now)]) {
    points[static_cast<std::size_t>(now)]->sprite = choosePoint;
    points[static_cast<std::size_t>(now)]->SetNativeSize();
  }
}

void PagePoint1::Update() {
  if (freashPositionInRuntime) FreashPosition();
  FreashPoint();
}

// -------------------------------------------------------- level selection
int LevelSelect::CurrentLevelPage() const {
  auto user = Profile();
  // Icons per page come from the grid, at least 1 so that the division below is valid; without a
  // maker 10 is assumed. Start uses the same rule, and the two must agree.
  const int per = maker ? std::max(1, maker->tileX * maker->tileY) : 10;
  // Levels count from 1 and pages from 0: with 10 per page, level 10 is on page 0 and level 11 on
  // page 1. The clamp below holds a level beyond the list to the last page.
  const int page = ((user ? user->nowlevel() : 1) - 1) / per;
  const int maxPage = pageSelect ? pageSelect->maxPage : 1;
  return std::clamp(page, 0, std::max(0, maxPage - 1));
}

void LevelSelect::Start() {
  // Registered before the built_ test, so a repeated Start makes this the live selection again
  // without building the icons twice.
  current = Ref<LevelSelect>(this);
  if (built_) return;
  built_ = true;
  Main* hub = Main::Sington();
  auto user = Profile();
  const std::string scene = user ? user->nowscene() : std::string();
  std::vector<std::shared_ptr<GDELevelData>> records;
  if (const auto* keys = hub ? hub->GetKeysList<GDELevelData>() : nullptr)
    for (const auto& k : *keys) {
      auto rec = hub->TryGetCustom<GDELevelData>(k);
      // Only levels of the user's current scene are listed; without user data the scene name is
      // empty.
      if (rec && rec->belongscene() == scene) records.push_back(rec);
    }
  // Icons follow the level numbers: a record out of order, or whose key is not
  // "level" + a number, is one logged error (the first is placed by its number,
  // the second is left out).
  std::vector<std::pair<int, std::shared_ptr<GDELevelData>>> numbered;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int n = LevelNumberOf(records[i]->Key());
    if (n < 0) {
      engine::Debug::LogError("LevelSelect: the level record \"" + records[i]->Key() +
                                  "\" is not named \"level\" + a number; it is left out",
                              this);
      continue;
    }
    // Compares with the record before it, so an equal number is reported as well as a smaller one.
    if (!numbered.empty() && n <= numbered.back().first)
      engine::Debug::LogError(engine::Format("LevelSelect: the level record \"{0}\" comes after \"{1}\" in the data; "
                                             "the list shows it in its place",
                                             records[i]->Key(), numbered.back().second->Key()),
                              this);
    numbered.emplace_back(n, records[i]);
  }
  // Sorts by number, so level 10 follows level 9 instead of level 1. The stable sort keeps records
  // with the same number in data order.
  std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  const int count = static_cast<int>(numbered.size());
  const int per = maker ? std::max(1, maker->tileX * maker->tileY) : 10;
  if (pageSelect) {
    // Rounds up: 23 levels at 10 per page give (23 + 9) / 10 = 3 pages. An empty list still has
    // one page.
    pageSelect->maxPage = std::max(1, (count + per - 1) / per);
    // Must follow the line above, because CurrentLevelPage clamps against maxPage.
    pageSelect->nowPage = CurrentLevelPage();
  }
  if (maker && count > 0) {
    const auto& made = maker->MakeList(count);
    // The list may be shorter than asked for, so both bounds are tested.
    for (int i = 0; i < count && i < static_cast<int>(made.size()); ++i) {
      LevelIcon* icon = made[static_cast<std::size_t>(i)] ? made[static_cast<std::size_t>(i)]->GetComponent<LevelIcon>() : nullptr;
      if (!icon) continue;
      levelButtons.emplace_back(icon);
      // The number comes from the record's key, not from the position, so gaps in the data are
      // kept: after level 3 the next icon may be level 5.
      icon->level = numbered[static_cast<std::size_t>(i)].first;
      icon->_data = numbered[static_cast<std::size_t>(i)].second;
      icon->starCount = icon->_data->nowStars();
      // Comes last because SetUnLock draws from level and starCount, and the lock state is read
      // from _data.
      icon->SetAdditionUnlock();
    }
  }
  // Built only after maxPage is set above, since the hints read the page count from Page.
  CreatePageHint();
  CreatPageNum();
  ToggleChecked();
  if (additionUnlockConfirmRoot) additionUnlockConfirmRoot->SetActive(false);
  if (additionLockPrefab && pageSelect) {
    GameObject* tmpl = additionLockPrefab->gameObject();
    // The prefab object is only a template: it is hidden, and each copy is switched on separately.
    tmpl->SetActive(false);
    // Offset from one page to the next along the axis on which the pages move; if neither axis is
    // set, all locks share one place.
    const glm::vec3 step = pageSelect->moveX   ? glm::vec3(pageSelect->pageDistance, 0, 0)
                           : pageSelect->moveY ? glm::vec3(0, pageSelect->pageDistance, 0)
                                               : glm::vec3(0.0f);
    const int E = static_cast<int>(additionMomeyPrice.size());
    for (int i = 0; i < E; ++i) {
      // Prices belong to the last pages: with 5 pages and 2 prices, price 0 covers page 3 and
      // price 1 covers page 4.
      const int g = i + pageSelect->maxPage - E;
      if (g < 0) continue;  // more prices than pages: the extra prices cover nothing
      GameObject* go = engine::Instantiate(tmpl, tmpl->transform()->parent(), false);
      go->SetActive(true);
      // The template is taken to sit on page 0, so a lock for page 3 is shifted by three steps.
      go->transform()->localPosition(tmpl->transform()->localPosition() + static_cast<float>(g) * step);
      go->transform()->localRotation(tmpl->transform()->localRotation());
      go->transform()->localScale(tmpl->transform()->localScale());
      auto* lock = go->GetComponent<LevelIconAdditionLock>();
      if (!lock) continue;
      lock->SetPrice(additionMomeyPrice[static_cast<std::size_t>(i)]);
      // Must be set before the stored state is read below. The number is the index of the price,
      // not of the page, so the saved unlock stays with that price when the number of pages
      // changes.
      go->name("LevelAdditionLock" + std::to_string(i));
      lock->levels.clear();
      // Collects the icons of page g: with 10 per page, page 3 takes indexes 30 to 39, fewer if
      // the list ends earlier.
      for (int k = g * per; k < (g + 1) * per && k < static_cast<int>(levelButtons.size()); ++k)
        lock->levels.push_back(levelButtons[static_cast<std::size_t>(k)]);
      // A missing entry reads as 0 and means locked; SetUnlockSuccess stores 1.
      lock->SetState(engine::Prefs::GetInt(go->name(), 0) == 0);
      additionLockList.emplace_back(lock);
    }
  }
  JumpPage();
}

void LevelSelect::OnDestroy() {
  // Leaves the entry alone if another selection has registered itself since.
  if (current.get() == this) current = Ref<LevelSelect>();
}

void LevelSelect::JumpPage() {
  if (pageSelect) pageSelect->nowPage = CurrentLevelPage();
}

void LevelSelect::CreatePageHint() {
  if (!pageHintImage) return;
  pagelist.clear();
  // The image from the scene serves as the hint of page 0, so only the remaining pages need
  // copies.
  pagelist.push_back(pageHintImage);
  const int pages = Page ? Page->maxPage : 0;
  auto* first = pageHintImage->gameObject()->rectTransform();
  for (int p = 1; p < pages; ++p) {
    GameObject* copy = engine::Instantiate(pageHintImage->gameObject(), pageHintImage->transform()->parent(), false);
    copy->transform()->localScale(glm::vec3(1.0f));
    // Copies are placed relative to the first hint: with offectx 30, the one for page 2 sits 60 to
    // its right.
    if (auto* rt = copy->rectTransform(); rt && first)
      rt->anchoredPosition(first->anchoredPosition() + glm::vec2(offectx * static_cast<float>(p), 0.0f));
    pagelist.emplace_back(copy->GetComponent<engine::ui::Image>());
  }
  if (nowPageIndex >= 0 && nowPageIndex < static_cast<int>(pagelist.size()) && pagelist[static_cast<std::size_t>(nowPageIndex)]) {
    pagelist[static_cast<std::size_t>(nowPageIndex)]->sprite = pageActivateSprite;
    pagelist[static_cast<std::size_t>(nowPageIndex)]->SetNativeSize();
  }
}

void LevelSelect::CreatPageNum() {
  if (pagenum) pagenum->Init();
}

void LevelSelect::ToggleChecked() {
  auto user = Profile();
  const int now = user ? user->nowlevel() : 0;
  // Marks the icon of the level in the user data and clears the others. Without user data the
  // number is 0, which no icon has, so nothing is marked.
  for (auto& icon : levelButtons)
    if (icon) icon->ToggleChecked(icon->level == now);
}

void LevelSelect::Update() {
  if (!Page) return;
  const int page = Page->nowPage;
  if (nowPageIndex != page && isUseHint) {
    // Ignores a page without a hint, so a page index outside the list does no harm.
    auto set = [this](int i, const Ref<engine::ui::Sprite>& s) {
      if (i >= 0 && i < static_cast<int>(pagelist.size()) && pagelist[static_cast<std::size_t>(i)]) {
        pagelist[static_cast<std::size_t>(i)]->sprite = s;
        pagelist[static_cast<std::size_t>(i)]->SetNativeSize();
      }
    };
    set(nowPageIndex, pageNoActivateSprite);
    set(page, pageActivateSprite);
    nowPageIndex = page;
  }
  if (pagenum && nowPageIndex != page) {
    pagenum->FreshPage();
    nowPageIndex = page;
  }
}

void LevelSelect::ShowAdditionLevelUnlockConfirm(LevelIconAdditionLock* lock) {
  // Remembers which lock was clicked; OnAdditionLevelUnlock charges for this one.
  currentAdditionLockItem = Ref<LevelIconAdditionLock>(lock);
  if (confirmDialogPriceText && lock) confirmDialogPriceText->text(std::to_string(lock->unlockMoney));
  if (additionUnlockConfirmRoot) additionUnlockConfirmRoot->SetActive(true);
}

void LevelSelect::HideAdditionLevelUnlockConfirm() {
  // Forgetting the lock is what makes a later confirmation do nothing.
  currentAdditionLockItem = Ref<LevelIconAdditionLock>();
  if (additionUnlockConfirmRoot) additionUnlockConfirmRoot->SetActive(false);
}

void LevelSelect::OnAdditionLevelUnlock() {
  LevelIconAdditionLock* lock = currentAdditionLockItem.get();
  // No lock is chosen once the dialog has been closed, so confirming twice pays only once.
  if (!lock) return;
  const int price = lock->unlockMoney;
  // A negative price is refused before any money is checked or paid.
  if (price < 0) {
    engine::Debug::LogError(engine::Format("LevelSelect: the page lock \"{0}\" has the price {1} (below 0); it stays "
                                           "locked",
                                           lock->gameObject()->name(), price),
                            this);
  } else if (Main::CheckEnoughtMoney(price)) {
    Main::PayMoeny(price, true);
    // One payment, at the price of the clicked lock, opens every locked page when this option is
    // on; otherwise only the clicked one.
    if (unlockAllExtraLevels) {
      for (auto& l : additionLockList)
        if (l) l->SetUnlockSuccess();
    } else {
      lock->SetUnlockSuccess();
    }
  } else {
    InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notenoughMoney, "", true, "", "");
  }
  // Closes the dialog after success, refusal and lack of money alike.
  HideAdditionLevelUnlockConfirm();
}

void LevelSelect::OpenWindow() {
  // Drops a close listener left by CloseWindow; otherwise the end of the opening animation could
  // close the window.
  if (WindowAnim) WindowAnim->OnOver.RemoveAllListeners();
  GameWindowInterface::OpenWindow();
  if (WindowAnim) {
    WindowAnim->SetShow();
    WindowAnim->Show();
  }
}

void LevelSelect::CloseWindow() {
  // The assigned panel is preferred over the registered one. When either exists the window itself
  // is not closed, only the panel is hidden.
  if (LevelAndScenePanelControl* panel = levelAndScene ? levelAndScene.get() : LevelAndScenePanelControl::instance()) {
    // In the garage the selection lives in its panel: back hides the panel.
    panel->Hide();
    Tavrin::Widget::UITween::HideTween("LevelSelect", true);
    return;
  }
  if (!WindowAnim) {
    GameWindowInterface::CloseWindow();
    return;
  }
  // Cleared before adding, so repeated close requests do not close the window more than once.
  WindowAnim->OnOver.RemoveAllListeners();
  Ref<LevelSelect> self(this);
  WindowAnim->OnOver.AddListener([self] {
    // The window closes only when the hide animation is over. The qualified name calls the base
    // version; a plain CloseWindow would run this method again and restart the animation.
    if (self) self->GameWindowInterface::CloseWindow();
  });
  WindowAnim->Hide();
}

// ------------------------------------------------------ level select scene
void LevelSelectScene::Start() { ModeInfo::GetSington()->NowModeInfo(ModeInfo::ModeType::Level); }

void LevelSelectScene::Back() { Loading::LoadScene("Garage", "Loading"); }
