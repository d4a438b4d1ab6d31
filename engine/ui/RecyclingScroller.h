#pragma once
// A scroller for long lists: a row (or column) of data items of which only
// the cells that fit in the viewport, plus a few on each side, exist. Cells
// are clones of one template; a cell that scrolls out is rebound to an item
// that scrolls in, so scrolling 10,000 items costs what the visible cells
// cost. Optional snapping settles the centre of the nearest item onto the
// viewport's centre; every drag end reports the data index that will sit at
// the centre.
//
// Layout: the scroller's own rectangle (or `viewport`) is the window; the
// `content` rectangle (a child of it) is moved, and the cells are children of
// the content placed at index x (cellSize + spacing) + padding along the
// scroll axis. The scroller sets the content's and the cells' anchors itself:
// horizontal lists run left to right, centred vertically; vertical lists run
// top to bottom, centred horizontally.
//
// Cells are filled by the owner through `cellBinder` (code) and/or
// `onCellBind` (scene-bound, gets the data index; the cell is `boundCell()`
// during the call).
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RecyclingScroller : public Behaviour,
                          public IInitializePotentialDragHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  KELVOR_TYPE(RecyclingScroller, Behaviour)

 public:
  // ---- settings
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  Ref<GameObject> cellTemplate;  // deactivated at start; clones are made active
  bool horizontal = true;        // false: a vertical list
  float cellSize = 200.0f;       // along the scroll axis, layout units
  float spacing = 0.0f;
  float padding = 0.0f;          // before the first and after the last cell
  int extraCells = 1;            // cells kept beyond each edge of the viewport
  bool snap = false;             // settle an item's centre onto the viewport's centre
  float snapSpeed = 10.0f;       // easing rate per second of the settle
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second (0 < rate < 1)
  float dragScale = 1.0f;        // content units per dragged pixel (before the canvas scale)
  bool ignoreTimeScale = true;
  int initialDataCount = 0;  // items at start, for lists whose count is scene data

  // ---- events
  // Once per drag end, with the data index that will rest at the centre.
  UIEvent<int> onDragEnd;
  // Whenever the item at the centre changes (while dragging, gliding or settling).
  UIEvent<int> onCenterIndexChanged;
  // A cell was (re)bound to a data index; boundCell() is the cell.
  UIEvent<int> onCellBind;
  std::function<void(GameObject* cell, int dataIndex)> cellBinder;

  // ---- data
  int dataCount() const { return dataCount_; }
  // Sets the item count; cells are rebound. The position is kept (clamped)
  // unless resetPosition.
  void SetDataCount(int count, bool resetPosition = false);
  // Binds every visible cell again (the data changed).
  void RefreshCells();

  // ---- position
  // The scroll offset: the content distance of the viewport's leading edge.
  float offset() const { return offset_; }
  void SetOffset(float value);  // clamped; stops gliding and settling
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool settling() const { return settling_; }
  // The item whose centre is nearest the viewport's centre (-1 when empty).
  int CenterIndex() const;
  // The same for a given offset.
  int CenterIndexAt(float atOffset) const;
  // The offset that centres an item (clamped to the item range).
  float OffsetForIndex(int index) const;
  // Brings an item to the centre (at once or by the settle).
  void ScrollToIndex(int index, bool immediate);
  float viewSize() const;
  float stride() const { return cellSize + spacing; }

  // ---- cells
  // The live cell showing an item, or null when that item has no cell.
  GameObject* GetCell(int dataIndex) const;
  // Cells in the content, bound or idle.
  int cellCount() const { return static_cast<int>(active_.size() + idle_.size()); }
  int boundCellCount() const { return static_cast<int>(active_.size()); }
  // Clones made since start (reuse keeps it at the visible count).
  int cellsCreated() const { return created_; }
  GameObject* boundCell() const { return binding_.get(); }

  // Lays the cells out for the present offset (runs every frame by itself).
  void UpdateCells();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  struct Cell {
    Ref<GameObject> go;
    int index = -1;
  };
  RectTransform* viewRect() const;
  void refreshView();
  float minOffset() const;
  float maxOffset() const;
  float clampOffset(float v) const;
  float axisScale() const;  // world units per content unit along the axis
  void applyContent();
  void prepareContent();
  GameObject* takeCell();
  void bind(Cell& c, int index);
  void place(const Cell& c);
  void notifyCenter();

  float offset_ = 0.0f;
  float velocity_ = 0.0f;  // content units per second, + toward later items
  float settleTarget_ = 0.0f;
  double lastMoveTime_ = -1.0;
  float view_ = 0.0f;
  bool dragging_ = false;
  bool settling_ = false;
  bool prepared_ = false;
  int dataCount_ = 0;
  int created_ = 0;
  int lastCenter_ = -2;
  std::vector<Cell> active_;  // sorted by index, contiguous
  std::vector<Cell> idle_;
  std::vector<Cell> scratch_;
  Ref<GameObject> binding_;
};

}  // namespace engine::ui
