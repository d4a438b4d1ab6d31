/*
 * Clones an item template into a paged grid and makes an on/off pair of images follow a toggle.
 * MakeList fills list from copyLevel, adds page backgrounds on the way, has FreashPosition place
 * the items, and then destroys the templates. Awake can start that from the stored settings, and
 * Update can repeat the placing every frame. ONOFF sets its look once in Start, then again through
 * the toggle's listener until OnDestroy removes it.
 */
#include "ui/Kit/LevelList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

using engine::Debug;

// ---------------------------------------------------------------- level list

int LevelListMaker::Columns() const { return std::max(1, tileX); }
// Columns and Rows clamp to 1, so the count per page is at least 1 and can be divided by, whatever
// tileX and tileY hold.
int LevelListMaker::Rows() const { return std::max(1, tileY); }

void LevelListMaker::CheckGrid() {
  // The flag limits the message to one per component, however often MakeList runs.
  if ((tileX >= 1 && tileY >= 1) || gridWarned_) return;
  gridWarned_ = true;
  Debug::LogError("LevelListMaker on " + gameObject()->name() + ": a grid of " + std::to_string(tileX) + " x " +
                      std::to_string(tileY) + " per page; laid out with at least one column and one row",
                  this);
}

int LevelListMaker::GetPageCountPer() const { return Columns() * Rows(); }

// Levels count from 1 and pages from 0. With 5 x 2 per page, level 10 gives 9 / 10 = page 0 and
// level 11 gives 10 / 10 = page 1.
int LevelListMaker::GetLevelPage(int nowlevel) const { return (nowlevel - 1) / GetPageCountPer(); }

const std::vector<engine::Ref<engine::GameObject>>& LevelListMaker::MakeList(int number) {
  list.clear();
  CheckGrid();
  if (!copyLevel) {
    Debug::LogError("LevelListMaker on " + gameObject()->name() + ": no item template to make " +
                        std::to_string(number) + " items from",
                    this);
    return list;
  }
  engine::GameObject* tpl = copyLevel.get();
  engine::Transform* parent = tpl->transform()->parent();
  int perPage = GetPageCountPer();
  int page = 0, n = 0;
  // Shared by both exits below. The templates go last because the loop reads their name, scale and
  // parent for each clone.
  auto finish = [&] {
    FreashPosition();
    engine::Object::Destroy(copyLevel.get());
    if (pagebg) engine::Object::Destroy(pagebg.get());
  };
  // A count of 0 or less makes no item (the templates still go).
  if (number <= 0) {
    finish();
    return list;
  }
  // The bound caps a single call at a million items, whatever number asks for.
  for (int pass = 0; pass < 1000000; ++pass) {
    engine::GameObject* item = engine::Instantiate(tpl, parent, false);
    if (!item) break;
    item->transform()->localScale(tpl->transform()->localScale());
    item->name(tpl->name() + "_" + std::to_string(n));
    list.emplace_back(item);
    ++n;
    if (n >= number) break;
    // A background is made when the item count reaches the start of the next page and more items
    // follow. With 30 items at 10 per page, the checks after items 1, 10 and 20 make pages 0, 1
    // and 2; the break above ends the loop at item 30, before a fourth.
    if (pagebg && n / perPage == page) {
      engine::GameObject* bgTpl = pagebg.get();
      engine::Transform* bgParent = bgTpl->transform()->parent();
      if (engine::GameObject* bg = engine::Instantiate(bgTpl, bgParent, false)) {
        bg->transform()->localScale(bgTpl->transform()->localScale());
        bg->name(bgTpl->name() + "_" + std::to_string(page));
        // Backgrounds step by pageDistance alone, without positionOffset: at 1280, page 2 sits at
        // 2560 along the paging axis.
        if (auto* rt = bg->rectTransform())
          rt->anchoredPosition(useYDir ? glm::vec2(0.0f, pageDistance * page) : glm::vec2(pageDistance * page, 0.0f));
        bg->transform()->SetAsFirstSibling();
      }
      ++page;
    }
  }
  finish();
  return list;
}

// Walks list in order: columns within a row, rows within a page, then the next page. With the
// default settings, index 17 is page 1, row 1, column 2, so x = 1280 + 2 * 10 = 1300 and y = 10.
void LevelListMaker::FreashPosition() {
  int cols = Columns(), rows = Rows();
  size_t at = 0;
  for (int i = 0; at < list.size(); ++i)
    for (int j = 0; j < rows && at < list.size(); ++j)
      for (int k = 0; k < cols && at < list.size(); ++k) {
        // The index moves on before the check, so a missing item leaves its cell empty and the
        // others keep theirs.
        engine::GameObject* item = list[at++].get();
        if (!item || !item->rectTransform()) continue;
        glm::vec2 p = useYDir ? glm::vec2(positionOffset.x + tileXDistance * k,
                                          positionOffset.y + pageDistance * i + tileYDistance * j)
                              : glm::vec2(positionOffset.x + pageDistance * i + tileXDistance * k,
                                          positionOffset.y + tileYDistance * j);
        item->rectTransform()->anchoredPosition(p);
      }
}

void LevelListMaker::Awake() {
  if (autoMaker) MakeList(makeNumber);
}

void LevelListMaker::Update() {
  // Repeating the layout each frame lets changed distances or offsets show while running.
  if (freashPosition && !list.empty()) FreashPosition();
}

// ---------------------------------------------------------------- on/off look

void ONOFF::SetState(engine::ui::Image* stateFlag, engine::ui::Sprite* activeSprite, engine::ui::Sprite* noActiveSprite,
                     bool targetActiveFlag) {
  if (!engine::IsAlive(stateFlag)) return;
  // Swapping needs both sprites. With one or none, the state is shown by switching the image's
  // object on or off.
  if (activeSprite && noActiveSprite) {
    stateFlag->sprite = targetActiveFlag ? activeSprite : noActiveSprite;
    // The two sprites may differ in size, so the image is resized after each swap.
    stateFlag->SetNativeSize();
  } else if (stateFlag->gameObject()->activeSelf() != targetActiveFlag) {
    stateFlag->gameObject()->SetActive(targetActiveFlag);
  }
}

void ONOFF::SetState(bool stateValue) {
  SetState(on.get(), onActivateSprite.get(), onNoActivateSprite.get(), stateValue);
  // The off image gets the inverted state: its activate sprite shows while the toggle is off.
  SetState(off.get(), offActivateSprite.get(), offNoActivateSprite.get(), !stateValue);
}

void ONOFF::Start() {
  toggle = GetComponent<engine::ui::Toggle>();
  if (!toggle) {
    Debug::LogError("ONOFF on " + gameObject()->name() + ": no toggle to follow", this);
    return;
  }
  // The listener holds a Ref and tests it before use, instead of relying on a raw this pointer.
  engine::Ref<ONOFF> self(this);
  listener_ = toggle->onValueChanged.AddListener([self](bool v) {
    if (self) self->SetState(v);
  });
  // The listener reports later changes; this call shows the state the toggle already has.
  SetState(toggle->isOn());
}

void ONOFF::OnDestroy() {
  // A listener_ of 0 means Start found no toggle and registered nothing.
  if (toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
}

// ---------------------------------------------------------------- registration

KELVOR_REGISTER(LevelListMaker) {
  using T = LevelListMaker;
  r.Field("copyLevel", &T::copyLevel)
      .Field("pagebg", &T::pagebg)
      .Field("tileX", &T::tileX)
      .Field("tileY", &T::tileY)
      .Field("tileXDistance", &T::tileXDistance)
      .Field("tileYDistance", &T::tileYDistance)
      .Field("pageDistance", &T::pageDistance)
      .Field("makeNumber", &T::makeNumber)
      .Field("positionOffset", &T::positionOffset)
      .Field("useYDir", &T::useYDir)
      .Field("autoMaker", &T::autoMaker)
      .Field("freashPosition", &T::freashPosition)
      .Field("list", &T::list);
  // Returns false, making nothing, when the argument is absent or is not an int.
  r.MethodFn("MakeList", [](T& m, const engine::MethodArg* a) {
    auto n = a ? a->As<int>() : std::nullopt;
    if (!n) return false;
    m.MakeList(*n);
    return true;
  });
  r.Method("FreashPosition", &T::FreashPosition);
}

KELVOR_REGISTER(ONOFF) {
  using T = ONOFF;
  r.Field("on", &T::on)
      .Field("off", &T::off)
      .Field("onActivateSprite", &T::onActivateSprite)
      .Field("onNoActivateSprite", &T::onNoActivateSprite)
      .Field("offActivateSprite", &T::offActivateSprite)
      .Field("offNoActivateSprite", &T::offNoActivateSprite)
      .Field("toggle", &T::toggle);
  // The cast picks the one-argument overload from the two named SetState.
  r.Method("SetState", static_cast<void (T::*)(bool)>(&T::SetState));
}
