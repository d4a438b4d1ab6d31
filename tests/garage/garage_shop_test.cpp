// Buying, upgrading and trying on in the shipped garage, with their coin
// checks and the faults of a plain reading in their sound form.
#include "GarageFixture.h"

#include "engine/ui/Selectable.h"
#include "garage/ItemCarousels.h"
#include "garage/WatchAdToUnlockItem.h"
#include "ui/Kit/Buttons.h"

namespace {

void Click(ThreeStateButton* b) { b->_button->onClick.Invoke(); }

ItemView* CellOf(ItemViewControl* c, const std::string& key) {
  for (ItemView* v : c->VisibleCells())
    if (v && v->_data && v->_data->Key() == key) return v;
  return nullptr;
}

}  // namespace

TEST_F(GarageFixture, TheMachinesButtonTogglesBetweenTheMachinePageAndTheCustomisingTabs) {
  Garage* g = OpenGarage();
  ASSERT_TRUE(g->buyCarButton->IsChoosed());
  Click(g->buyCarButton.get());
  engine::Runtime::RunFrames(5);
  EXPECT_FALSE(g->buyCarButton->IsChoosed());
  Click(g->paintButton.get());
  engine::Runtime::RunFrames(30);
  EXPECT_TRUE(g->paintButton->IsChoosed());
  EXPECT_FALSE(g->upgredeButton->IsChoosed());
}

