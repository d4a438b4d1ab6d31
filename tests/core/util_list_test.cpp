// List, component and hierarchy utilities.
#include <array>

#include <gtest/gtest.h>

#include "core/MorlanMethodLibrary.h"
#include "core/TimeFreezer.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/RuntimeTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using MM = MorlanMethod;

// The tests that create scene objects run on this fixture. Its helpers turn lists of objects into
// lists of names, so one comparison checks both content and order, and a failure prints readable
// names instead of pointers.
struct UtilHierarchy : testsupport::RuntimeTest {
  // Parents the new object under the given one. Calls in sequence yield siblings in that same
  // sequence, which the depth-first and id tests below rely on.
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    return g;
  }
  // A Ref that is null or whose object has been destroyed tests false and comes out as "<null>",
  // so a list with holes can be compared without touching a dead object.
  static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    for (auto& r : list) out.push_back(r ? r->name() : "<null>");
    return out;
  }
  // A template so that it takes the results of both the by-name and the typed lookups. Entries are
  // dereferenced without a check, so the list must hold live components only.
  template <class C>
  static std::vector<std::string> OwnerNames(const std::vector<C*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST(UtilLists, AddAndRemoveKeepOrderAndUniqueness) {
  std::vector<std::string> list{"y"};
  // The source repeats "x" and holds a "y" that is already in the list, so only the first "x" is
  // appended: {y} becomes {y, x}.
  MM::AddRangeToListWithUniqueCheck(list, std::vector<std::string>{"x", "x", "y"});
  EXPECT_EQ(list, (std::vector<std::string>{"y", "x"}));
  ExtensionMethod::AddToListWithUniqueCheck(list, std::string("z"));
  ExtensionMethod::AddToListWithUniqueCheck(list, std::string("x"));
  EXPECT_EQ(list, (std::vector<std::string>{"y", "x", "z"}));

  std::vector<std::string> xs{"x", "y", "x"};
  // Removes the first match only: {x, y, x} becomes {y, x}, with the later "x" still there.
  MM::RemoveListElement(xs, std::string("x"));
  EXPECT_EQ(xs, (std::vector<std::string>{"y", "x"}));
  // Each source element removes one match, and "q", which is not in the list, is skipped without
  // ending the loop.
  MM::RemoveRangeListElement(xs, std::vector<std::string>{"x", "q", "y"});
  EXPECT_TRUE(xs.empty());
  EXPECT_EQ(MM::ArrayTOList(std::array<int, 3>{3, 1, 2}), (std::vector<int>{3, 1, 2}));
}

TEST_F(UtilHierarchy, ClearNullItemDropsNullAndDestroyedEntries) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  std::vector<Ref<GameObject>> list{a, nullptr, b, c};
  // Destroy only schedules the object. Until the frame ends its Ref still reads as alive, so the
  // first ClearNullItem drops just the literal null.
  engine::Object::Destroy(b);
  MM::ClearNullItem(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"})) << "destroyed at the frame end, not before";
  // Puts a literal null back, so that after the step the second call meets both kinds of hole at
  // once: {a, null, destroyed b, c} becomes {a, c}.
  list.insert(list.begin() + 1, nullptr);
  engine::Runtime::Step();
  MM::ClearNullItem(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c"}));

  // Two nulls side by side catch a removal loop that steps over the element after the one it has
  // just erased.
  std::vector<Ref<GameObject>> nulls{nullptr, nullptr};
  MM::ClearNullItem(nulls);
  EXPECT_TRUE(nulls.empty());
}

TEST_F(UtilHierarchy, ClearListItemDestroysAtTheFrameEnd) {
  std::vector<Ref<GameObject>> list{GameObject::Create("a"), GameObject::Create("b")};
  // Destroys the objects but leaves the list's size alone. After the step both entries read as
  // null, and it takes a separate ClearNullItem to shrink the list.
  MM::ClearListItem(list);
  EXPECT_EQ(list.size(), 2u) << "during play the entries are still present";
  engine::Runtime::Step();
  EXPECT_FALSE(list[0] || list[1]);
  MM::ClearNullItem(list);
  EXPECT_TRUE(list.empty());

  GameObject* holder = GameObject::Create("holder");
  // The raw pointer must not be used once the object is gone. The Ref can still be compared, and
  // equals null after the destroy.
  Ref<GameObject> holderRef(holder);
  std::vector<Ref<TimeFreezer>> parts{holder->AddComponent<TimeFreezer>(), nullptr};
  engine::LogCapture cap;
  // The list holds components, but what gets destroyed is the object that owns them, as holderRef
  // shows after the step.
  MM::ClearListItemGameObject(parts);
  EXPECT_EQ(cap.Count(engine::LogType::Error), 0) << "null entries are dropped before destroying";
  engine::Runtime::Step();
  EXPECT_EQ(holderRef, nullptr);
}

TEST_F(UtilHierarchy, InheritFormsConvertAndStopAtAWrongType) {
  GameObject* go = GameObject::Create("x");
  auto* freezer = go->AddComponent<TimeFreezer>();
  auto* manager = go->AddComponent<TimeManager>();
  std::vector<Ref<TimeFreezer>> list;
  // Traced in order: the freezer is added, the null converts to a null entry, the second freezer
  // is a duplicate and is skipped, and the manager is no TimeFreezer, so the cast throws. That
  // leaves the two entries checked below.
  std::vector<Ref<engine::Behaviour>> targets{freezer, nullptr, freezer, manager};
  EXPECT_THROW(MM::AddRangeToListWithUniqueCheckInherit(list, targets), std::bad_cast);
  ASSERT_EQ(list.size(), 2u) << "earlier targets stay applied";
  EXPECT_EQ(list[0].get(), freezer);
  EXPECT_EQ(list[1], nullptr);
  // The element is given as a Ref to the base type and converted before the search. Only the
  // freezer goes, and the null entry stays.
  MM::RemoveListElementInherit(list, Ref<engine::Behaviour>(freezer));
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(UtilHierarchy, SortByName) {
  std::vector<Ref<GameObject>> list{GameObject::Create("b"), GameObject::Create("a"), GameObject::Create("c")};
  // The second argument reverses the order; the call further down, without it, sorts ascending.
  MM::SortByName(list, true);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b", "a"}));
  list.push_back(GameObject::Create("B"));
  list.insert(list.begin(), nullptr);
  // By character code "B" (66) would come before "a" (97), but here it lands next to "b", so case
  // does not decide between different letters. The null entry moves from the front to the end.
  MM::SortByName(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "B", "c", "<null>"}));
}

TEST_F(UtilHierarchy, PathsAndChildTests) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = Child(a, "B");
  GameObject* c = Child(b, "C");
  // The flag says whether the topmost object is part of the path. Without it "A/B/C" becomes
  // "B/C", but a transform that is itself the root still yields its own name rather than an empty
  // path.
  EXPECT_EQ(MM::GetPath(c->transform(), true), "A/B/C");
  EXPECT_EQ(MM::GetPath(c->transform(), false), "B/C");
  EXPECT_EQ(MM::GetPath(b->transform(), false), "B");
  EXPECT_EQ(MM::GetPath(a->transform(), false), "A");
  EXPECT_EQ(MM::GetPath(a->transform(), true), "A");

  // A node counts as its own child here, so callers that need a strict descendant must rule out
  // equality themselves. The test looks down through all levels, never up, and null gives false.
  EXPECT_TRUE(ExtensionMethod::HasChildNode(a->transform(), a->transform()));
  EXPECT_TRUE(ExtensionMethod::HasChildNode(a->transform(), c->transform()));
  EXPECT_FALSE(ExtensionMethod::HasChildNode(c->transform(), a->transform()));
  EXPECT_FALSE(ExtensionMethod::HasChildNode(a->transform(), nullptr));

  GameObject* group = GameObject::Create("Group:3");
  for (int i = 0; i < 5; ++i) Child(group, "item");
  // The old count after the colon is replaced, not extended: "Group:3" with five children becomes
  // "Group:5". A name without a count gets one, even for zero children.
  ExtensionMethod::RenameWithChildCount(group);
  EXPECT_EQ(group->name(), "Group:5");
  GameObject* lone = GameObject::Create("Group");
  MM::RenameWithChildCount(lone);
  EXPECT_EQ(lone->name(), "Group:0");
}

TEST_F(UtilHierarchy, ComponentLookupWalksActiveObjectsDepthFirst) {
  // root -> [hidden -> deep], [shown]; every object has a freezer.
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = Child(root, "hidden");
  GameObject* deep = Child(hidden, "deep");
  GameObject* shown = Child(root, "shown");
  for (GameObject* g : {root, hidden, deep, shown}) g->AddComponent<TimeFreezer>();
  // Only "hidden" is switched off itself; "deep" becomes inactive through its parent. A search
  // that skips inactive objects must therefore leave out the whole branch.
  hidden->SetActive(false);

  // The last argument admits inactive objects. Results come parent first, then each child's branch
  // in full before the next sibling, so "deep" stands before "shown".
  EXPECT_EQ(OwnerNames(MM::GetComponentsInChildren(root, "TimeFreezer", false)),
            (std::vector<std::string>{"root", "shown"}));
  EXPECT_EQ(OwnerNames(MM::GetComponentsInChildren(root, "TimeFreezer", true)),
            (std::vector<std::string>{"root", "hidden", "deep", "shown"}));
  EXPECT_EQ(OwnerNames(MM::GetComponentsInChildren<TimeFreezer>(root, true)),
            (std::vector<std::string>{"root", "hidden", "deep", "shown"}));
  EXPECT_EQ(OwnerNames(MM::GetComponentsInChildren(root, "Behaviour", false)),
            (std::vector<std::string>{"root", "shown"}))
      << "a base type name matches";
  // The search starts at the given object itself. Without the third argument it covers active
  // objects only, so from "deep" it finds nothing until inactive ones are admitted.
  EXPECT_EQ(MM::GetComponentInChildren(root, "TimeFreezer")->gameObject(), root);
  EXPECT_EQ(MM::GetComponentInChildren(deep, "TimeFreezer"), nullptr);
  EXPECT_EQ(MM::GetComponentInChildren(deep, "TimeFreezer", true)->gameObject(), deep);

  // The upward walk also starts at the object itself, so the nearest owner comes first and the
  // root last.
  EXPECT_EQ(OwnerNames(MM::GetComponentsInParent(deep, "TimeFreezer", true)),
            (std::vector<std::string>{"deep", "hidden", "root"}));
  // Although "root" is active and has a freezer, starting from the inactive "deep" gives nothing.
  // The walk does not skip ahead to the first active ancestor.
  EXPECT_TRUE(MM::GetComponentsInParent(deep, "TimeFreezer", false).empty());
  EXPECT_EQ(MM::GetComponentInParent(deep, "TimeFreezer", false), nullptr);
  deep->GetComponent<TimeFreezer>()->enabled(false);  // disabled components still count
  EXPECT_EQ(MM::GetComponentInParent(deep, "TimeFreezer", true)->gameObject(), deep);
  EXPECT_EQ(MM::GetComponentInParent<TimeFreezer>(shown)->gameObject(), shown);
  EXPECT_EQ(MM::GetComponentInParent(shown, "TimeManager", false), nullptr);

  // Capturing starts here, so the two messages belong to the two lookups below, one each. A
  // rejected lookup logs an error and still returns an empty list or null, which callers can
  // handle as "not found".
  engine::LogCapture cap;
  EXPECT_TRUE(MM::GetComponentsInChildren(root, "", true).empty());
  EXPECT_EQ(MM::GetComponentInParent(root, "", true), nullptr);
  EXPECT_EQ(cap.Messages(engine::LogType::Error), (std::vector<std::string>{"is NUll", "is NUll"}));
}

TEST_F(UtilHierarchy, ObjectIds) {
  GameObject* o = GameObject::Create("O");
  auto* part = o->AddComponent<TimeFreezer>();
  // The id of a component is that of the object it sits on, not its own instance id.
  EXPECT_EQ(MM::GetObjectID(part), o->GetInstanceID());
  // The component and its owner map to the same id, which is listed once, so the result can be
  // shorter than the input.
  const std::vector<engine::Object*> mixed{part, o};
  EXPECT_EQ(MM::GetObjectIds(mixed), std::vector<int>{o->GetInstanceID()});

  GameObject* p = GameObject::Create("P");
  GameObject* c1 = Child(p, "c1");
  GameObject* c2 = Child(p, "c2");
  EXPECT_EQ(MM::GetChildObjectIds(p->transform()), (std::vector<int>{c1->GetInstanceID(), c2->GetInstanceID()}));
  // The same parent given twice still yields two ids, not four.
  const std::vector<Transform*> twice{p->transform(), p->transform()};
  EXPECT_EQ(MM::GetChildObjectIds(twice).size(), 2u);
}

TEST_F(UtilHierarchy, SortChildrenAndSwapPositions) {
  GameObject* p = GameObject::Create("P");
  const float xs[] = {3, 1, 2, 1};
  const char* names[] = {"three", "oneA", "two", "oneB"};
  for (int i = 0; i < 4; ++i) Child(p, names[i])->transform()->localPosition({xs[i], 0, 0});
  // "oneA" and "oneB" share x = 1 and must keep their earlier order, so the sort has to be stable.
  MM::SortChildSibiling(p->transform(), MM::PositionIncreaseComparisonX);
  std::vector<std::string> order;
  for (Transform* t : p->transform()->children()) order.push_back(t->gameObject()->name());
  EXPECT_EQ(order, (std::vector<std::string>{"oneA", "oneB", "two", "three"}));
  // Orders by present sibling index, highest first. "three" was last after the sort by x, so it is
  // now child 0.
  MM::SortChildSibiling(p->transform(), MM::SibilingDecreaseComparison);
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject()->name(), "three");
  // The resulting order cannot be predicted, so only the number of children is checked: none may
  // get lost in the reordering.
  MM::SortChildSibiling(p->transform(), MM::RandomComparison<Transform*>);
  EXPECT_EQ(p->transform()->childCount(), 4);

  // After the shuffle these can be any two children, so their positions are read before the swap
  // instead of being written as constants.
  Transform* a = p->transform()->GetChild(0);
  Transform* b = p->transform()->GetChild(1);
  const glm::vec3 pa = a->localPosition(), pb = b->localPosition();
  MM::SwapPosition(a, b, true);
  EXPECT_EQ(a->localPosition(), pb);
  EXPECT_EQ(b->localPosition(), pa);
  // Moving the parent makes local and world positions differ. With the flag false the world
  // positions are swapped, so the child lands on the free object's origin; a swap of local values
  // would have put it at x = 10.
  p->transform()->position({10, 0, 0});
  MM::SwapPosition(a, GameObject::Create("free")->transform(), false);
  EXPECT_EQ(a->position(), glm::vec3(0, 0, 0));
}

TEST_F(UtilHierarchy, LayersTagsAndDestroy) {
  GameObject* root = GameObject::Create("root");
  GameObject* kid = Child(root, "kid");
  // The last argument decides whether the children follow. With false the child keeps layer 0.
  MM::SetGameObjectLayer(root, 3, false);
  EXPECT_EQ(kid->layer(), 0);
  MM::SetGameObjectLayer(root, 3, true);
  EXPECT_EQ(kid->layer(), 3);
  MM::SetGameObjectTag(root, "Player", true);
  EXPECT_EQ(kid->tag(), "Player");

  // A layer is in the mask when bit number "layer" is set: layer 3 is 1 << 3 = 8, while 4 is the
  // bit of layer 2. Layer 31 uses the sign bit, so negative masks must work: -1 holds every layer,
  // and 0x7fffffff all but the last.
  struct Case {
    int layer, mask;
    bool expected;
  };
  const Case cases[] = {{3, 8, true},  {3, 4, false}, {0, 1, true}, {31, -1, true},
                        {31, static_cast<int>(0x80000000u), true}, {31, 0x7fffffff, false}, {30, -1, true}};
  for (const Case& c : cases) {
    root->layer(c.layer);
    EXPECT_EQ(ExtensionMethod::IsInLayerMask(root, c.mask), c.expected) << c.layer << " " << c.mask;
  }
  // IsLayer goes by name, so the name must be bound to layer 8 first. A name that no layer has
  // gives false instead of matching some default.
  engine::LayerMask::SetLayerName(8, "Truck");
  root->layer(8);
  EXPECT_TRUE(ExtensionMethod::IsLayer(root, "Truck"));
  EXPECT_FALSE(MM::IsLayer(root, "NoSuchLayer"));

  engine::LogCapture cap;
  MM::DestroyObject(static_cast<engine::Object*>(nullptr));
  EXPECT_EQ(cap.Messages(engine::LogType::Error), std::vector<std::string>{"Destroy Target Object is NULL"});
  // Counts entries of every type, so a null target may log its one error and nothing else.
  EXPECT_EQ(cap.Entries().size(), 1u);

  MM::DestroyObject(Ref<GameObject>(kid));
  EXPECT_TRUE(engine::IsAlive(kid)) << "deferred during play";
  // The child pointer must not be used after this step, so the parent's child count shows that the
  // object is gone.
  engine::Runtime::Step();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

}  // namespace
