/*
 * Runs a looping picture carousel on a few reused page objects. One signed, unwrapped page index
 * ties it together: page v sits at +v page distances in the row, the row shows it by moving to -v
 * page distances, and RepeatIndex maps v separately to a page object and to a record. Steps, drags
 * and Load only choose a target; FreshPagePosition, run on each Update, moves the row, recycles
 * pages, derives the current index from the real position and has FreshElementDatas fill the
 * pages. Records it asked to read are tracked in loaded_ and disposed when they leave the window,
 * the list or the open browser.
 */
#include "services/album/MobileScreenshotScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "services/ServicesTime.h"
#include "services/album/MobileScreenshotManager.h"

namespace MobileScreenshot {

namespace {
// Counts decimal digits by dividing by ten, ignoring the sign: 120 goes to 12 and then 1, which
// gives 3. Zero counts as one digit.
int Digits(int n) {
  int d = 1;
  for (n = std::abs(n); n >= 10; n /= 10) ++d;
  return d;
}
// The minus sign is not counted in the width: Padded(7, 3) is "007" and Padded(-7, 3) is "-007".
// Longer numbers are not cut.
std::string Padded(int value, int digits) {
  std::string s = std::to_string(std::abs(value));
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  return value < 0 ? "-" + s : s;
}
}  // namespace

// ------------------------------------------------------------ a page

void MobileScreenshotElement::Awake() {
  if (!image) image = GetComponent<engine::ui::RawImage>();
}

// Compares the texture object itself, so a page whose record has no sprite yet, or has received a
// new one since, counts as not showing. Load and the loading spinner both depend on that.
bool MobileScreenshotElement::showsPicture() const {
  return image && data && data->sprite && image->texture.get() == data->sprite.get();
}

// Called for the window's pages on every frame, so it has to be cheap once the picture is up.
// While the picture is still missing, the same record falls through to ReLoad each time, and that
// is how a finished read reaches the image.
void MobileScreenshotElement::Load(const ScreenshotDataPtr& targetData) {
  const bool same = ScreenshotData::Equals(data.get(), targetData.get()) ||
                    (ScreenshotData::IsNullOrEmpty(data) && ScreenshotData::IsNullOrEmpty(targetData));
  if (same && (ScreenshotData::IsNullOrEmpty(targetData) || showsPicture())) {
    // Two records can be equal without being the same object, so the page still takes over the one
    // just passed in.
    data = targetData;
    return;
  }
  data = targetData;
  ReLoad();
}

void MobileScreenshotElement::ReLoad() {
  if (ScreenshotData::IsNullOrEmpty(data)) return Clear();
  if (!manager) manager = MobileScreenshotManager::Instance();
  engine::ImageTexture* tex = data->Load(manager.get());
  if (!image) return;
  // No texture to show for now: the page stays blank in emptyColor, and the next Load call tries
  // again.
  if (!tex) {
    image->texture = nullptr;
    image->color(emptyColor);
    return;
  }
  image->texture = engine::Ref<engine::Object>(tex);
  image->textureSize = {static_cast<float>(tex->pixels().width()), static_cast<float>(tex->pixels().height())};
  // Clear tints the image with emptyColor, so the tint must go back to white or the picture would
  // be drawn grey.
  image->color(engine::Color::white());
}

// Blanks only the image and leaves data alone. Callers that want the page to forget its record
// also set data to null.
void MobileScreenshotElement::Clear() {
  if (!image) return;
  image->texture = nullptr;
  image->color(emptyColor);
}

float MobileScreenshotElement::Width() const {
  const engine::RectTransform* r = image ? image->rectTransform() : gameObject()->rectTransform();
  return r ? r->rect().width : 0.0f;
}

float MobileScreenshotElement::Position() const { return transform()->localPosition().x; }

void MobileScreenshotElement::Position(float x) {
  glm::vec3 p = transform()->localPosition();
  p.x = x;
  transform()->localPosition(p);
  positionVector = p;
}

bool MobileScreenshotElement::ShowedFlag(const engine::RectTransform* show) const {
  if (!show) return false;
  return std::abs(transform()->position().x - show->position().x) <= Width() * 0.5f;
}

// ------------------------------------------------------------ the scroll area

void MobileScreenshotScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
  // The base class goes first in all three handlers, so listeners see the scroll state after this
  // event has been applied.
  ScrollRect::OnBeginDrag(e);
  onBeginDragEvent.Invoke();
}
void MobileScreenshotScrollRect::OnDrag(engine::ui::PointerEventData& e) {
  ScrollRect::OnDrag(e);
  onDragEvent.Invoke();
}
void MobileScreenshotScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
  ScrollRect::OnEndDrag(e);
  onEndDragEvent.Invoke();
}

// ------------------------------------------------------------ the browser

void MobileScreenshotScrollView::OnEnable() {
  if (setTimeScale) ServicesTime::FreezeTime(gameObject());
}

void MobileScreenshotScrollView::OnDisable() {
  // Not tied to setTimeScale, so switching that flag off while the browser is open cannot leave
  // the freeze behind.
  ServicesTime::UnFreezeTime(gameObject());
  // Closed: no picture stays in memory.
  for (auto& l : loaded_) l.data->Dispose();
  // dataList is kept, so a browser that is enabled again reads its window afresh on the next
  // Update.
  loaded_.clear();
  for (auto& e : screenshotElementList)
    if (e) e->Clear(), e->data = nullptr;
}

float MobileScreenshotScrollView::pageDistance() const {
  return (elementPrefab ? elementPrefab->Width() : 0.0f) + pagesOffset;
}

float MobileScreenshotScrollView::PagePosition() const { return pageRoot ? pageRoot->localPosition().x : 0.0f; }

void MobileScreenshotScrollView::PagePosition(float x) {
  if (!pageRoot) return;
  glm::vec3 p = pageRoot->localPosition();
  p.x = x;
  pageRoot->localPosition(p);
  pageLocalPositionVector = p;
}

// Jumps without a glide. TargetDataIndex must run first because it computes the targetPagePosition
// used below.
void MobileScreenshotScrollView::CurrentDataIndex(int v) {
  TargetDataIndex(v);
  _currentDataIndex = v;
  PagePosition(targetPagePosition);
}

// The speed is set so that a move takes pageMoveDuration whatever its length. With a page distance
// of 810, going from page 0 to page 2 targets -1620 and, for a duration of 1, moves at 1620 units
// a second. The lower bound on the duration avoids a division by zero.
void MobileScreenshotScrollView::TargetDataIndex(int v) {
  targetPagePosition = -static_cast<float>(v) * pageDistance();
  _targetDataIndex = v;
  pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / std::max(pageMoveDuration, 1e-4f);
}

// The % operator keeps the sign of the index, hence the second step: for -1 of 5, -1 + 5 gives 4.
// A count of zero yields 0, which is no valid position, so callers check for an empty list first.
int MobileScreenshotScrollView::RepeatIndex(int index, int count) {
  if (count <= 0) return 0;
  return ((index % count) + count) % count;
}

MobileScreenshotElement* MobileScreenshotScrollView::Element(int index) const {
  if (screenshotElementList.empty()) return nullptr;
  return screenshotElementList[RepeatIndex(index, static_cast<int>(screenshotElementList.size()))].get();
}

ScreenshotDataPtr MobileScreenshotScrollView::Data(int index) const {
  if (dataList.empty()) return ScreenshotData::Empty();
  return dataList[RepeatIndex(index, static_cast<int>(dataList.size()))];
}

// Searches from the end, so among equal records the last position wins; -1 means not found.
int MobileScreenshotScrollView::DataIndex(const MobileScreenshotElement* e) const {
  if (!e) return -1;
  for (int i = static_cast<int>(dataList.size()) - 1; i >= 0; --i)
    if (ScreenshotData::Equals(dataList[i].get(), e->data.get())) return i;
  return -1;
}

int MobileScreenshotScrollView::CaculatePageIndex(float x) const { return CaculatePageIndex(x, pageDistance()); }

// Rounds to the nearest page and flips the sign. With d = 100, x = -140 gives page 1 and x = -160
// gives page 2; an exact half such as -150 stays with the page nearer zero, here 1. A distance of
// zero or less gives page 0.
int MobileScreenshotScrollView::CaculatePageIndex(float x, float d) {
  if (d <= 0.0f) return 0;
  const int k = static_cast<int>(x / d);
  if (x > 0 && x > k * d + 0.5f * d) return -k - 1;
  if (x < 0 && x < k * d - 0.5f * d) return 1 - k;
  return -k;
}

// Measures the distance around the ring, the shorter way. With 10 pictures and a limit of 3, index
// 9 is one step from shown 0 (a = 9, c - a = 1) and is kept, while index 8 is not. A limit above
// the page count keeps pictures already passed for longer.
bool MobileScreenshotScrollView::InPreLoadRange(int index, int shown) const {
  const int c = static_cast<int>(dataList.size());
  if (index == shown) return true;
  if (c <= 0) return false;
  const int limit = preLoadDataLimit == -1 ? 2 * preLoadCountInSidee + 1 : preLoadDataLimit;
  const int a = RepeatIndex(index - shown, c);
  return std::min(a, c - a) <= (limit - 1) / 2;
}

void MobileScreenshotScrollView::Init() {
  // Fits the pages into the limit, then rounds an even limit up to odd so the window has equal
  // sides: limit 4 with 2 pages a side becomes 1 page a side and limit 5. Running this again
  // changes nothing, which matters because Load calls Init each time.
  if (preLoadDataLimit != -1) {
    if (preLoadDataLimit < 2 * preLoadCountInSidee + 1) preLoadCountInSidee = std::max(0, (preLoadDataLimit - 1) / 2);
    preLoadDataLimit = preLoadDataLimit / 2 * 2 + 1;
  }
  if (!screenshotElementList.empty() || !elementPrefab) return;
  engine::GameObject* tmpl = elementPrefab->gameObject();
  tmpl->SetActive(false);
  const int pages = 2 * preLoadCountInSidee + 1;
  const int digits = Digits(pages);
  const float d = pageDistance();
  for (int i = 0; i < pages; ++i) {
    engine::GameObject* copy = engine::Instantiate(tmpl, tmpl->transform()->parent(), false);
    copy->SetActive(true);
    copy->name("Element_" + Padded(i, digits));
    copy->transform()->localRotation(tmpl->transform()->localRotation());
    copy->transform()->localScale(tmpl->transform()->localScale());
    auto* e = copy->GetComponent<MobileScreenshotElement>();
    e->emptyColor = elementEmptyColor;
    e->scrollView = this;
    e->manager = manager;
    glm::vec3 p = tmpl->transform()->localPosition();
    // Page i starts i distances to the right. Recycling moves it only by whole rounds of the page
    // count, so Element can find the page for an index by a plain modulo.
    p.x = i * d;
    copy->transform()->localPosition(p);
    e->positionVector = p;
    e->Clear();
    screenshotElementList.emplace_back(e);
  }
}

void MobileScreenshotScrollView::SetArrow(engine::ui::Button* b, bool interactable, bool visible) {
  if (!b) return;
  b->interactable(interactable);
  if (b->gameObject()->activeSelf() != visible) b->gameObject()->SetActive(visible);
}

void MobileScreenshotScrollView::Load(const std::vector<ScreenshotDataPtr>& list, int showIndex) {
  // Pictures read for the old list are released unless the new one holds
  // them at the same place (the next frames read what the window needs).
  std::erase_if(loaded_, [&list](const Loaded& l) {
    // The position must match as well as the record, because InPreLoadRange later judges the entry
    // by its stored index.
    const bool kept = l.index < static_cast<int>(list.size()) && list[l.index] == l.data;
    if (!kept) l.data->Dispose();
    return !kept;
  });
  dataList = list;
  Init();
  const bool arrows = dataList.size() >= 2;
  SetArrow(leftButton.get(), arrows, arrows);
  SetArrow(rightButton.get(), arrows, arrows);
  if (emptyListTip) emptyListTip->SetActive(dataList.empty());
  // A negative showIndex keeps the row where it is.
  if (showIndex >= 0) {
    TargetDataIndex(showIndex);
    _currentDataIndex = showIndex;
    PagePosition(targetPagePosition);
  }
  // Dropping the records makes the refresh below treat each page as new.
  for (auto& e : screenshotElementList)
    if (e) e->Clear(), e->data = nullptr;
  const int c = static_cast<int>(dataList.size());
  // Brings the index back into the new list: a row at page 3 with only 3 pictures left goes to
  // page 0. For an empty list -1 is passed on, and Data then supplies the empty record.
  const int t = c == 0 ? -1 : RepeatIndex(CaculatePageIndex(PagePosition()), c);
  ShowPageElement(t, true);
  // Places and fills the pages at once instead of waiting for the next Update.
  FreshPagePosition();
}

void MobileScreenshotScrollView::PageStep(int step, bool withoutTween) {
  ShowPageElement(CaculatePageIndex(targetPagePosition) + step, withoutTween);
}

void MobileScreenshotScrollView::ShowPageElement(int t, bool withoutTween) {
  const int c = static_cast<int>(dataList.size());
  const float d = pageDistance();
  // Keeps endless paging from pushing the row ever further out. With 4 pictures and a clamp of 5,
  // stepping to page 21 shifts row and target by 20 pages and makes the step end at page 1, so the
  // glide is still one page long.
  if (c > 1 && loopClampCount > 0 && std::abs(t) > c * loopClampCount) {
    const int sign = t > 0 ? 1 : -1;
    const int shift = c * loopClampCount * sign;
    // The row folds back by whole lists: the same pictures at the same
    // places (the pages recycle into the new window on the next step).
    targetPagePosition += shift * d;
    PagePosition(PagePosition() + shift * d);
    t -= shift;
  }
  if (!loop && c > 1) {
    if (leftButton) leftButton->interactable(t != 0);
    if (rightButton) rightButton->interactable(t < c - 1);
  }
  TargetDataIndex(t);
  if (withoutTween) {
    _currentDataIndex = t;
    PagePosition(targetPagePosition);
  }
  // After a jump the distance is zero and so is the speed; for a glide this is the speed
  // TargetDataIndex has just set.
  pageMoveSpeed = std::abs(targetPagePosition - PagePosition()) / std::max(pageMoveDuration, 1e-4f);
  _targetDataIndex = TargetDataIndex();
  FreshIndexTextInfo(_targetDataIndex);
}

// While onDraging is set, FreshPagePosition leaves the row's position to the scroll rectangle.
void MobileScreenshotScrollView::OnBeginDrag() {
  onDraging = true;
  TargetDataIndex(CaculatePageIndex(PagePosition()));
}

void MobileScreenshotScrollView::OnEndDrag() {
  onDraging = false;
  // Stopped before the nearest page is chosen, since from here on the glide in FreshPagePosition
  // moves the row.
  if (pageScrollRect) pageScrollRect->StopMovement();
  TargetDataIndex(CaculatePageIndex(PagePosition()));
}

void MobileScreenshotScrollView::FreshPagePosition() {
  // Unscaled time, because the browser may itself have frozen the game's time and the glide and
  // spinner must still run.
  const float dt = engine::Time::unscaledDeltaTime();
  if (!onDraging) {
    const float x = PagePosition();
    const float step = pageMoveSpeed * dt;
    // The last step lands exactly on the target, so the row neither overshoots nor jitters around
    // it.
    if (std::abs(targetPagePosition - x) <= step) PagePosition(targetPagePosition);
    else PagePosition(x + (targetPagePosition > x ? step : -step));
  }
  const float d = pageDistance();
  const int n = preLoadCountInSidee;
  const int m = static_cast<int>(screenshotElementList.size());
  const float pos = PagePosition();
  if (d > 0.0f && m > 0) {
    for (auto& e : screenshotElementList) {
      if (!e) continue;
      // Moves pages that are out of reach by whole rounds. With 3 pages and the row at 0, the page
      // at 2d lies beyond 1.25d and goes to -d, where it serves index -1; RepeatIndex(-1, 3) is 2,
      // the same page object.
      float x = e->Position();
      while (x + pos < -0.25f * d - n * d) x += m * d;
      while (x + pos > n * d + 0.25f * d) x -= m * d;
      if (x != e->Position()) e->Position(x);
    }
  }
  const int c = static_cast<int>(dataList.size());
  _currentDataIndex = CaculatePageIndex(pos, d);
  FreshElementDatas(_currentDataIndex);
  // During a drag the counter follows the row; for a step ShowPageElement has already written the
  // target's number.
  if (onDraging) FreshIndexTextInfo(_currentDataIndex);
  if (loadingFlag) {
    MobileScreenshotElement* cur = Element(_currentDataIndex);
    const bool waiting = c > 0 && cur && !cur->showsPicture();
    const glm::vec3 scale(waiting ? 1.0f : 0.0f);
    if (loadingFlag->localScale() != scale) loadingFlag->localScale(scale);
    // The spinner turns about its own z axis.
    if (waiting) loadingFlag->Rotate(glm::vec3(0.0f, 0.0f, 1.0f), rotationSpeed * dt);
  }
}

void MobileScreenshotScrollView::FreshElementDatas(int t) {
  const int c = static_cast<int>(dataList.size());
  // The page object and the record wrap independently: with 3 pages and 10 pictures, index -1 uses
  // page object 2 and record 9. In a short list several pages can share one record, so it is
  // entered in loaded_ only once.
  auto show = [this, c](int page) {
    MobileScreenshotElement* e = Element(page);
    if (!e) return;
    const ScreenshotDataPtr& d = Data(page);
    e->Load(d);
    if (ScreenshotData::IsNullOrEmpty(d)) return;
    if (std::none_of(loaded_.begin(), loaded_.end(), [&d](const Loaded& l) { return l.data == d; }))
      loaded_.push_back({d, RepeatIndex(page, c)});
  };
  // The shown page is asked for first, then its neighbours outwards on both sides.
  show(t);
  for (int i = 1; i <= preLoadCountInSidee; ++i) show(t + i), show(t - i);
  if (c == 0) return;
  // Only the window about the shown picture stays in memory.
  const int shown = RepeatIndex(t, c);
  std::erase_if(loaded_, [this, shown](const Loaded& l) {
    if (InPreLoadRange(l.index, shown)) return false;
    l.data->Dispose();
    return true;
  });
}

// Counts over the list rather than loaded_, so pictures that others loaded through the same
// records are included.
int MobileScreenshotScrollView::loadedPictureCount() const {
  int n = 0;
  for (const auto& d : dataList)
    if (d && (d->tex || d->reading())) ++n;
  return n;
}

void MobileScreenshotScrollView::FreshIndexTextInfo(int index) {
  if (!pageIndexText) return;
  const int c = static_cast<int>(dataList.size());
  const int digits = Digits(c);
  pageIndexFormat = "D" + std::to_string(digits);
  // Turns the unwrapped index into a number starting at 1: with 12 pictures, index 4 reads "05 /
  // 12" and index -1 reads "12 / 12". An empty list reads "0 / 0".
  const int shown = c == 0 ? 0 : RepeatIndex(index, c) + 1;
  pageIndexText->text(Padded(shown, digits) + " / " + Padded(c, digits));
}

}  // namespace MobileScreenshot

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotElement, "MobileScreenshotElement") {
  using E = MobileScreenshot::MobileScreenshotElement;
  r.Field("image", &E::image).Field("scrollView", &E::scrollView).Field("manager", &E::manager).Field("emptyColor", &E::emptyColor);
}

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotScrollRect, "MobileScreenshotScrollRect") {
  using S = MobileScreenshot::MobileScreenshotScrollRect;
  // Registered so that a template can bind these events to the drag methods the browser registers
  // below.
  r.Field("onBeginDragEvent", &S::onBeginDragEvent)
      .Field("onDragEvent", &S::onDragEvent)
      .Field("onEndDragEvent", &S::onEndDragEvent);
}

KELVOR_REGISTER_AS(MobileScreenshot::MobileScreenshotScrollView, "MobileScreenshotScrollView") {
  using V = MobileScreenshot::MobileScreenshotScrollView;
  // Settings and references only; the list, the page objects and the row's state are left out, as
  // Load and Init set them up at run time.
  r.Field("setTimeScale", &V::setTimeScale)
      .Field("manager", &V::manager)
      .Field("preLoadCountInSidee", &V::preLoadCountInSidee)
      .Field("preLoadDataLimit", &V::preLoadDataLimit)
      .Field("loop", &V::loop)
      .Field("elementPrefab", &V::elementPrefab)
      .Field("elementEmptyColor", &V::elementEmptyColor)
      .Field("showPosition", &V::showPosition)
      .Field("pagesOffset", &V::pagesOffset)
      .Field("pageRoot", &V::pageRoot)
      .Field("pageMoveDuration", &V::pageMoveDuration)
      .Field("loopClampCount", &V::loopClampCount)
      .Field("loadingFlag", &V::loadingFlag)
      .Field("rotationSpeed", &V::rotationSpeed)
      .Field("leftButton", &V::leftButton)
      .Field("rightButton", &V::rightButton)
      .Field("emptyListTip", &V::emptyListTip)
      .Field("pageIndexText", &V::pageIndexText)
      .Field("pageScrollRect", &V::pageScrollRect);
  // The cast picks the overload with one argument, so a step bound by this name glides to its
  // page.
  r.Method("PageStep", static_cast<void (V::*)(int)>(&V::PageStep))
      .Method("OnBeginDrag", &V::OnBeginDrag)
      .Method("OnDrag", &V::OnDrag)
      .Method("OnEndDrag", &V::OnEndDrag);
}
