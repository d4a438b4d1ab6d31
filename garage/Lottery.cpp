/*
 * Runs a weighted prize draw and the cells that display it. Records become ViewData, which carries
 * the prize, its icon and its weight; prizes that are not available switch to a backup or get
 * weight 0 before the weights are turned into intervals between 0 and 1. StartAction picks the
 * target cell up front, the frame hook reports cells as the pointer passes them, and Finish
 * delivers the reward after a delay. ImageSpriteSizeSetter fits each icon into the space its image
 * had at first.
 */
#include "garage/Lottery.h"

#include <cmath>
#include <sstream>

#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "garage/UnlockTypePanel.h"

using engine::Debug;
using engine::Ref;
using ViewData = LotteryBaseElement::ViewData;

KELVOR_REGISTER(ImageSpriteSizeSetter) {
  using T = ImageSpriteSizeSetter;
  r.Field("_view", &T::_view)
      .Field("viewSize", &T::viewSize)
      .Field("setNativeSize", &T::setNativeSize)
      .Field("targetSize", &T::targetSize)
      .Field("sizeScale", &T::sizeScale)
      .Field("sourceSize", &T::sourceSize);
  r.Method("CaculateSize", &T::CaculateSize).Method("UpdateViewSizeize", &T::UpdateViewSizeize);
}
KELVOR_REGISTER(LotteryBaseElement) {
  using T = LotteryBaseElement;
  r.Field("nameText", &T::nameText)
      .Field("infoText", &T::infoText)
      .Field("iconImage", &T::iconImage)
      .Field("selectFlagItems", &T::selectFlagItems)
      .Field("isAvailable", &T::isAvailable)
      .Field("availableFlags", &T::availableFlags)
      .Field("noAvailableFlags", &T::noAvailableFlags)
      .Field("itemBg", &T::itemBg)
      .Field("choosedSprite", &T::choosedSprite)
      .Field("unChooseSprite", &T::unChooseSprite);
  r.Method("FreshItem", &T::FreshItem)
      .Method("SetAvailable", &T::SetAvailable)
      .Method("SetChoose", &T::SetChoose)
      .Method("ToggleSelectFlag", &T::ToggleSelectFlag);
}
KELVOR_REGISTER_STRUCT(LotteryBaseControl::LotteryEvents) {
  using T = LotteryBaseControl::LotteryEvents;
  r.Field("startEvent", &T::startEvent).Field("knotItemEvent", &T::knotItemEvent).Field("rewardItemEvent", &T::rewardItemEvent);
}
KELVOR_REGISTER(LotteryBaseControl) {
  using T = LotteryBaseControl;
  r.Field("callbackEvents", &T::callbackEvents)
      .Field("itemsParent", &T::itemsParent)
      .Field("itemPrefab", &T::itemPrefab)
      .Field("items", &T::items)
      .Field("duration", &T::duration)
      .Field("tweenType", &T::tweenType)
      .Field("tweenAnimationCurve", &T::tweenAnimationCurve)
      .Field("delayInvokeRewardTime", &T::delayInvokeRewardTime);
  // The registered name StartAction leads to StartActionByIndex, not to the C++ method called
  // StartAction.
  r.Method("StartAction", &T::StartActionByIndex)
      .Method("SetALllUnchoosed", &T::SetALllUnchoosed)
      .Method("ApplyLayout", &T::ApplyLayout);
}

namespace {
engine::ui::Sprite* IconAt(const std::string& path) {
  // An empty path means no icon and is not handed to the loader.
  if (path.empty()) return nullptr;
  return engine::Resources::Load<engine::ui::Sprite>(path);
}
std::shared_ptr<GDEUnLockItemData> UnlockRecord(const std::string& key) {
  if (key.empty()) return nullptr;
  return Main::Sington()->TryGetCustom<GDEUnLockItemData>(key);
}
}  // namespace

// ------------------------------------------------------ ImageSpriteSizeSetter
engine::ui::Image* ImageSpriteSizeSetter::view() {
  // Looks the image up on first use and measures its frame right then, before any sprite has
  // resized it. If _view was already assigned, this is skipped and viewSize keeps its field value.
  if (!_view) {
    _view = Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    UpdateViewSizeize();
  }
  return _view.get();
}

// Takes the current rectangle as the limit for later fits. Called after a fit, it would make the
// shrunken size the new limit.
void ImageSpriteSizeSetter::UpdateViewSizeize() {
  if (!_view) return;
  const engine::Rect r = _view->rectTransform()->rect();
  viewSize = {r.width, r.height};
}

void ImageSpriteSizeSetter::SetSprite(engine::ui::Sprite* sprite) {
  if (engine::ui::Image* img = view()) img->sprite = Ref<engine::ui::Sprite>(sprite);
  // A disabled setter still swaps the sprite but leaves the size alone.
  if (enabled()) CaculateSize();
}

void ImageSpriteSizeSetter::CaculateSize() {
  engine::ui::Image* img = view();
  if (!img) return;
  preSprite = img->sprite;
  // Resizes the image to the sprite's own size, so that the rectangle read below gives the source
  // size.
  img->SetNativeSize();
  if (setNativeSize) return;
  const engine::Rect r = img->rectTransform()->rect();
  sourceSize = {r.width, r.height};
  // Guards the divisions that follow against an empty sprite size.
  if (sourceSize.x <= 0.0f || sourceSize.y <= 0.0f) return;
  sizeScale.x = viewSize.x / sourceSize.x;
  sizeScale.y = viewSize.y / sourceSize.y;
  // One factor for both axes keeps the proportions, and the cap of 1 means small icons are not
  // enlarged. A 200x75 sprite in a 100x100 frame has ratios 0.5 and 1.33, so it is scaled by 0.5
  // to 100x37.5 and rounded up to 100x38.
  sizeScale.z = std::min({1.0f, sizeScale.x, sizeScale.y});
  targetSize = {std::ceil(sizeScale.z * sourceSize.x), std::ceil(sizeScale.z * sourceSize.y)};
  // Axis 0 is the width and axis 1 the height.
  img->rectTransform()->SetSizeWithCurrentAnchors(0, targetSize.x);
  img->rectTransform()->SetSizeWithCurrentAnchors(1, targetSize.y);
}

void ImageSpriteSizeSetter::OnEnable() {
  if (engine::ui::Image* img = view()) preSprite = img->sprite;
}

void ImageSpriteSizeSetter::Update() {
  engine::ui::Image* img = view();
  if (!img) return;
  const engine::Rect r = img->rectTransform()->rect();
  // Fits again when the sprite was changed from outside or the size drifted by a whole unit. In
  // native-size mode targetSize is not updated, so a size difference alone is ignored there;
  // otherwise it could trigger a fit every frame.
  if (img->sprite.get() != preSprite.get() || static_cast<int>(r.width) != static_cast<int>(targetSize.x) ||
      static_cast<int>(r.height) != static_cast<int>(targetSize.y))
    if (!setNativeSize || img->sprite.get() != preSprite.get()) CaculateSize();
}

// ----------------------------------------------------------------- ViewData
void ViewData::SetViewData(const std::shared_ptr<GDELotteryData>& record) {
  if (!record) return;
  // Prefers the record now held under this key and falls back to the one passed in.
  auto fresh = Main::Sington()->TryGetCustom<GDELotteryData>(record->Key());
  const auto& r = fresh ? fresh : record;
  key = r->Key();
  unLockItem = r->unLockItem();
  iconSprite = Ref<engine::ui::Sprite>(unLockItem ? IconAt(unLockItem->icon()) : nullptr);
  probability = r->probability();
  repeatbility = r->repeatability();
  backupUnlockItemKey = r->backupUnlockItemKey();
  if (!unLockItem)
    Debug::LogError("Lottery: the record \"" + key + "\" names no unlock record; its cell cannot be won");
  if (probability < 0.0f) {
    Debug::LogError(engine::Format("Lottery: the record \"{0}\" has the negative weight {1}; its cell cannot be won", key,
                                   probability));
    // Negative weights become 0 because the draw adds weights into rising intervals, and a
    // negative one would make them overlap.
    probability = 0.0f;
  }
}

ViewData::Ptr ViewData::CheckAndGetTargetData(std::vector<Ptr>& list, const std::shared_ptr<GDELotteryData>& record) {
  if (!record) return nullptr;
  // A key already in the list returns its existing entry without reloading it, so a switched prize
  // or a weight set to 0 survives. Duplicate records therefore share one entry.
  if (Ptr d = GetTargetData(list, record->Key())) return d;
  auto d = std::make_shared<ViewData>();
  d->SetViewData(record);
  list.push_back(d);
  return d;
}

void ViewData::CheckDatas(std::vector<Ptr>& list, const std::vector<std::shared_ptr<GDELotteryData>>& records) {
  for (const auto& r : records) CheckAndGetTargetData(list, r);
}

ViewData::Ptr ViewData::GetTargetData(const std::vector<Ptr>& list, const std::string& key) {
  for (const auto& d : list)
    if (d && d->key == key) return d;
  return nullptr;
}

// Replaces the prize with its backup and returns true only when a switch took place. The prize key
// then equals the backup key, so the next call returns false: A with backup B becomes B once and
// stays B.
bool ViewData::CheckUseBackupUnlockItem() {
  const std::string prizeKey = unLockItem ? unLockItem->Key() : std::string();
  if (!unLockItem || prizeKey == backupUnlockItemKey || backupUnlockItemKey.empty()) return false;
  auto backup = UnlockRecord(backupUnlockItemKey);
  if (!backup) {
    Debug::LogError("Lottery: the record \"" + key + "\" names the backup prize \"" + backupUnlockItemKey +
                    "\", which is no unlock record; its cell cannot be won");
    // Dropping the prize makes the later availability check fail, which sets the weight to 0.
    unLockItem = nullptr;
    return false;
  }
  unLockItem = backup;
  iconSprite = Ref<engine::ui::Sprite>(IconAt(backup->icon()));
  return true;
}

std::string ViewData::ToString() const {
  std::ostringstream s;
  s << key << "," << (unLockItem ? unLockItem->info() : std::string()) << "," << info << ","
    << (iconSprite ? iconSprite->name() : std::string()) << "," << engine::Format("{0}", probability);
  return s.str();
}

// -------------------------------------------------------- LotteryBaseElement
void LotteryBaseElement::SetData(const ViewData::Ptr& d) {
  // Null is replaced by an empty ViewData, so FreshItem can use data without testing it.
  data = d ? d : std::make_shared<ViewData>();
  if (data->unLockItem && !Main::CheckUnlockItemsAvailable(data->unLockItem)) data->CheckUseBackupUnlockItem();
  FreshItem();
}

void LotteryBaseElement::FreshItem() {
  if (!data->key.empty()) gameObject()->name(data->key);
  // The icon is loaded from the current prize rather than taken from the cached sprite, so a
  // switch to the backup shows up. Without an icon the image object is hidden.
  engine::ui::Sprite* icon = data->unLockItem ? IconAt(data->unLockItem->icon()) : nullptr;
  data->iconSprite = Ref<engine::ui::Sprite>(icon);
  if (iconImage) {
    iconImage->SetSprite(icon);
    if (iconImage->gameObject()->activeSelf() != (icon != nullptr)) iconImage->gameObject()->SetActive(icon != nullptr);
  }
  if (nameText) nameText->text(data->unLockItem ? data->unLockItem->info() : std::string());
  if (infoText) infoText->text(data->info);
}

// The two groups of objects are always set to opposite states.
void LotteryBaseElement::SetAvailable(bool flag) {
  isAvailable = flag;
  UnlockTypePanel::ToggleOjectActive(availableFlags, flag);
  UnlockTypePanel::ToggleOjectActive(noAvailableFlags, !flag);
}

void LotteryBaseElement::SetChoose(bool flag) {
  if (itemBg) itemBg->sprite = flag ? choosedSprite : unChooseSprite;
}

void LotteryBaseElement::ToggleSelectFlag(bool flag) { UnlockTypePanel::ToggleOjectActive(selectFlagItems, flag); }

// -------------------------------------------------------- LotteryBaseControl
void LotteryBaseControl::SetDatas(const std::vector<ViewData::Ptr>& datas) {
  viewDatas = datas;
  LotteryBaseElement::CreateViews(items, itemsParent.get(), itemPrefab.get(), viewDatas);
  CheckAvailable();
  FreshProbabilityList();
  ApplyLayout();
}

bool LotteryBaseControl::CheckAvailable(const ViewData::Ptr& d) {
  if (!d) return false;
  bool available = d->unLockItem && Main::CheckUnlockItemsAvailable(d->unLockItem);
  // A backup is tried once: the switch is kept for the data's lifetime.
  if (!available && d->unLockItem && d->CheckUseBackupUnlockItem())
    available = d->unLockItem && Main::CheckUnlockItemsAvailable(d->unLockItem);
  // This overwrites the weight in the data itself. It stays 0 even if the prize becomes available
  // later, until SetViewData reads the record again.
  if (!available) d->probability = 0.0f;
  return available;
}

bool LotteryBaseControl::CheckAvailable(LotteryBaseElement* cell) {
  if (!cell) return false;
  const bool ok = CheckAvailable(cell->data);
  cell->SetAvailable(ok);
  // Redrawn after the check because the check may have replaced the prize with its backup.
  cell->FreshItem();
  return ok;
}

void LotteryBaseControl::CheckAvailable() {
  for (std::size_t i = 0; i < viewDatas.size(); ++i) {
    // Data and cells are paired by index. Data without a cell is checked as well, since its weight
    // still counts in the draw.
    if (i < items.size() && items[i])
      CheckAvailable(items[i].get());
    else
      CheckAvailable(viewDatas[i]);
  }
}

// Builds one vector per entry: x is the start of its interval, y the end and z the width. Weights
// 1, 0 and 3 become [0, 0.25), an empty interval and [0.25, 1).
void LotteryBaseControl::FreshProbabilityList() {
  actionRateList.clear();
  const int n = engine::Prefs::GetInt("HasGetRewardIndex", 0);
  int forced = -1;
  for (std::size_t i = 0; i < viewDatas.size(); ++i)
    if (viewDatas[i] && viewDatas[i]->repeatbility == n) {
      forced = static_cast<int>(i);
      break;
    }
  float total = 0.0f;
  if (forced >= 0) {
    const float p = viewDatas[static_cast<std::size_t>(forced)]->probability;
    // The forced entry covers the whole range and the rest get zero width. If its own weight is 0,
    // the total is 0 and no entry can be drawn.
    for (int i = 0; i < static_cast<int>(viewDatas.size()); ++i)
      actionRateList.push_back(i < forced ? glm::vec3(0.0f) : i == forced ? glm::vec3(0.0f, p, p) : glm::vec3(p, p, 0.0f));
    total = p;
  } else {
    float s = 0.0f;
    for (const auto& d : viewDatas) {
      const float p = d ? d->probability : 0.0f;
      actionRateList.emplace_back(s, s + p, p);
      s += p;
    }
    total = s;
  }
  // A total of 0 leaves every entry empty: nothing can be drawn.
  for (auto& e : actionRateList) e = total > 0.0f ? e / total : glm::vec3(0.0f);
}

int LotteryBaseControl::IndexForDraw(double r) const {
  for (std::size_t i = 0; i < actionRateList.size(); ++i) {
    const glm::vec3& e = actionRateList[i];
    // The start is included and the end is not, so a value on a border belongs to one entry only:
    // with weights 1, 0 and 3, r = 0.25 gives index 2. The width test skips empty entries.
    if (e.z > 0.0f && e.x <= r && r < e.y) return static_cast<int>(i);
  }
  return -1;
}

int LotteryBaseControl::GetRandomActionListIndex() const { return IndexForDraw(engine::Random::NextDouble()); }

bool LotteryBaseControl::StartAction(int forceRewardIndex) {
  if (_inAction) {
    Debug::LogError("Please Wait for finish Action before start new action", this);
    return false;
  }
  // -1 asks for a random draw. Any other value is used as the cell index directly, without looking
  // at weights or availability.
  const int target = forceRewardIndex == -1 ? GetRandomActionListIndex() : forceRewardIndex;
  // A draw without a winner also returns -1, so it ends here along with forced indexes out of
  // range. No event is raised and the state is unchanged.
  if (target < 0 || target >= cellCount()) {
    std::string keys;
    for (const auto& d : viewDatas) keys += (keys.empty() ? "" : ", ") + (d ? d->key : std::string("?"));
    Debug::LogError(forceRewardIndex == -1
                        ? "Lottery: no prize can be won (every weight is 0 or every stock has run out: " + keys +
                              "); no spin"
                        : engine::Format("Lottery: the forced cell {0} is not one of the {1} cells; no spin",
                                         forceRewardIndex, cellCount()),
                    this);
    return false;
  }
  // Set before ExcuteAction, so the target is already known when the start event runs.
  targetElementIndex = target;
  ExcuteAction();
  return true;
}

void LotteryBaseControl::ExcuteAction() {
  callbackEvents.startEvent.Invoke();
  _inAction = true;
}

// Tests the index against both the cell objects and cellCount, as the two can differ. Callers must
// expect null.
LotteryBaseElement* LotteryBaseControl::CellAt(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size()) || index >= cellCount()) return nullptr;
  return items[static_cast<std::size_t>(index)].get();
}

LotteryBaseElement* LotteryBaseControl::GetCurrentPointElement() { return CellAt(GetCurrentPointElementIndex()); }

void LotteryBaseControl::SetEase(engine::Tween& tween) const {
  // Unset is the signal to use the custom curve instead of a named ease.
  if (tweenType != engine::Ease::Unset)
    tween.SetEase(tweenType);
  else
    tween.SetEase(tweenAnimationCurve);
}

void LotteryBaseControl::SetALllUnchoosed() {
  for (auto& c : items)
    if (c) c->SetChoose(false);
}

void LotteryBaseControl::Start() { StartHook(); }

void LotteryBaseControl::Update() { FrameHook(); }

void LotteryBaseControl::FrameHook() {
  if (!_inAction) return;
  LotteryBaseElement* now = GetCurrentPointElement();
  currentElement = Ref<LotteryBaseElement>(now);
  // Raises the knot event when the pointer reaches a different cell, not on every frame: 3, 3, 4
  // raises it once, for 4. While preElement is empty, the first cell is stored without an event.
  if (now != preElement.get()) {
    if (preElement) callbackEvents.knotItemEvent.Invoke(now);
    preElement = currentElement;
  }
}

void LotteryBaseControl::Finish() {
  _inAction = false;
  // The drawn target is what was won; the motion was built to stop on it.
  const int target = targetElementIndex;
  // Marks the gap between the end of the motion and the reward event, when _inAction is already
  // false.
  rewardPending_ = true;
  Ref<LotteryBaseControl> self(this);
  // The target is captured by value because a new action may change targetElementIndex during the
  // delay. The Ref is tested when the call runs, in case the control has been destroyed by then.
  engine::Tweens::DelayedCall(
      delayInvokeRewardTime,
      [self, target] {
        if (!self) return;
        // Cleared before the event, so its listeners no longer see a reward as pending.
        self->rewardPending_ = false;
        self->callbackEvents.rewardItemEvent.Invoke(self->CellAt(target));
      },
      true);
}
