// The types of engine_ui registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

// Each type is named explicitly, so a class that has a registration block but no line here is not
// added by this function. The headers above must declare every type listed.
KELVOR_LIBRARY_TYPES(engine_ui) {
  r.Add<engine::ui::Canvas>();
  r.Add<engine::ui::CanvasScaler>();
  r.Add<engine::ui::CanvasGroup>();
  r.Add<engine::ui::Graphic>();
  r.Add<engine::ui::MaskableGraphic>();
  r.Add<engine::ui::Image>();
  r.Add<engine::ui::RawImage>();
  r.Add<engine::ui::Text>();
  r.Add<engine::ui::Mask>();
  r.Add<engine::ui::RectMask2D>();
  r.Add<engine::ui::LayoutElement>();
  // This base and the next two have pure virtual functions and cannot be created themselves; they
  // are listed like the concrete layouts, with each base ahead of the classes derived from it.
  r.Add<engine::ui::LayoutController>();
  r.Add<engine::ui::LayoutGroup>();
  r.Add<engine::ui::HorizontalOrVerticalLayoutGroup>();
  r.Add<engine::ui::HorizontalLayoutGroup>();
  r.Add<engine::ui::VerticalLayoutGroup>();
  r.Add<engine::ui::GridLayoutGroup>();
  r.Add<engine::ui::ContentSizeFitter>();
  r.Add<engine::ui::EventSystem>();
  r.Add<engine::ui::ScrollRect>();
  r.Add<engine::ui::Selectable>();
  r.Add<engine::ui::Button>();
  r.Add<engine::ui::Toggle>();
  r.Add<engine::ui::ToggleGroup>();
  r.Add<engine::ui::Slider>();
  r.Add<engine::ui::Scrollbar>();
  r.Add<engine::ui::Dropdown>();
  r.Add<engine::ui::InputField>();
  // A plain settings struct, the type of LayoutGroup's padding, not a component.
  r.Add<engine::ui::RectOffset>();
  r.Add<engine::ui::ColorBlock>();
  r.Add<engine::ui::RecyclingScroller>();
}
