#pragma once
// The game's library of small functions, in two static classes:
// MorlanMethod (the functions proper) and ExtensionMethod (the same functions
// taking their subject first, so call sites read like member calls).
//
// Text is UTF-8; a "character" is one byte and character comparisons compare
// byte values (the same order as code points). Upper- and lower-casing is
// ASCII only.
//
// Comparison functions return a negative number when the first argument sorts
// first, 0 when equal and a positive number otherwise. Several of them (the
// natural order, the random comparison) are not strict weak orders, so lists
// are sorted with MorlanMethod::SortList, a stable merge sort that accepts any
// comparison; never hand these comparisons to std::sort.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace morlan_detail {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<engine::Ref<T>> : std::true_type {};

// The object an entry refers to: a Ref's live object or the raw pointer.
template <class T>
auto* Pointer(const T& v) {
  if constexpr (IsRef<T>::value) {
    return v.get();
  } else {
    static_assert(std::is_pointer_v<T>, "entries must be engine::Ref<T> or pointers");
    return v;
  }
}

// Null or destroyed. Raw pointers are only valid within the frame they were
// taken in (an object destroyed at a frame end leaves them dangling): keep
// lists across frames as engine::Ref<T>.
template <class T>
bool IsMissing(const T& v) {
  if constexpr (IsRef<T>::value) {
    return !v;
  } else if constexpr (std::is_pointer_v<T>) {
    if (v == nullptr) return true;
    if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
      return !engine::IsAlive(v);
    return false;
  } else {
    return false;
  }
}

// The conversion of the Inherit list forms: null converts to null; an object
// of the wrong type is a type error (std::bad_cast).
template <class To, class From>
To ConvertTo(const From& v) {
  if constexpr (IsRef<To>::value || std::is_pointer_v<To>) {
    using Target = std::remove_pointer_t<decltype(Pointer(std::declval<To>()))>;
    auto* p = Pointer(v);
    if (!p) return To();
    auto* t = dynamic_cast<Target*>(p);
    if (!t) throw std::bad_cast();
    return To(t);
  } else {
    return static_cast<To>(v);
  }
}

}  // namespace morlan_detail

class MorlanMethod {
 public:
  MorlanMethod() = default;

  // ================================================================ sorting
  // Stable bottom-up merge sort driven by an int comparison (negative: the
  // first argument sorts first). Safe with comparisons that are inconsistent
  // or random: every element is kept exactly once whatever they answer.
  template <class T, class Compare>
  static void SortList(std::vector<T>& list, Compare&& compare) {
    const size_t n = list.size();
    if (n < 2) return;
    std::vector<T> buffer(list.begin(), list.end());
    std::vector<T>* from = &list;
    std::vector<T>* to = &buffer;
    for (size_t width = 1; width < n; width *= 2) {
      for (size_t lo = 0; lo < n; lo += 2 * width) {
        const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
        size_t i = lo, j = mid, k = lo;
        while (i < mid && j < hi) {
          // Take from the right run only when it strictly sorts first.
          if (compare((*from)[j], (*from)[i]) < 0)
            (*to)[k++] = (*from)[j++];
          else
            (*to)[k++] = (*from)[i++];
        }
        while (i < mid) (*to)[k++] = (*from)[i++];
        while (j < hi) (*to)[k++] = (*from)[j++];
      }
      std::swap(from, to);
    }
    if (from != &list) list.swap(buffer);
  }

  // ============================================== number and time formatting
  // Inserts the separator every `targetSeparatedCount` characters of the
  // integer part (the text before the last "."), counting from its end. A
  // leading sign is not a digit and never gets a separator after it. A count
  // of 0 inserts nothing; a negative count acts as its absolute value.
  static std::string ToSeparatedNumber(std::string_view targetString, int targetSeparatedCount = 3,
                                       std::string_view targetSeparatedString = ",");
  // Clock text: [h splitStr] m splitStr s, every number at least numLength
  // digits; with darkLeng > 0 the fraction follows with that many decimals.
  // The fraction is rounded before the clock is split, so a rounding carry
  // reaches the seconds (59.999 with 2 decimals is 01:00.00).
  static std::string GetTimeTypeString(float secondValue, int numLength = 2, std::string_view splitStr = ":",
                                       int darkLeng = 0, bool longType = false);

  // ============================================================ numbered names
  // Position of the ":" that starts the name's tail number ("Road:12" -> 4), or -1.
  static int IndexOfTailNumber(std::string_view str);
  static int indexOfCountId(std::string_view str) { return IndexOfTailNumber(str); }
  // Renames to base name + ":" + number of direct children.
  static void RenameWithChildCount(engine::GameObject* target);

  // ===================================================== strings, files, paths
  static std::string GetSpecialSequenceFromString(std::string_view targetString, const std::vector<char>& list,
                                                  int startIndex, int lenght = -1);
  static std::string GetCommonStartName(std::string_view a, std::string_view b);
  static std::string GetFullFileName(std::string_view fullPath);
  static std::string GetShortFileName(std::string_view fullPath);
  // The application's data folder (the asset root) with every "/Assets" removed.
  static std::string GetProjectPath();
  static std::string GetShortProjectPath(std::string_view path);
  static std::string GetProjectFolderName(bool trimSpace = false);
  // Desktop builds (and the editor tools) are PC; phone builds are not.
  static bool PcPlatform();

  // ================================================================ comparisons
  static int NumberNaturalCompare(std::string_view a, std::string_view b, bool ignoreCase);
  static int NumberNaturalCompare(std::string_view a, std::string_view b) { return NumberNaturalCompare(a, b, true); }
  static int NaturalCompare(std::string_view a, std::string_view b) { return NumberNaturalCompare(a, b, true); }
  static int NaturalCompare(std::string_view a, std::string_view b, bool ignoreCase) {
    return NumberNaturalCompare(a, b, ignoreCase);
  }
  template <class T>
  static int NameIncreaseComparison(const T& a, const T& b, bool ignoreCase = true) {
    return NumberNaturalCompare(morlan_detail::Pointer(a)->name(), morlan_detail::Pointer(b)->name(), ignoreCase);
  }
  static int StringOrdinalCompare(std::string_view a, std::string_view b, bool ignoreCase = true);
  // A culture-style comparison (letters by letter ignoring case, lower case
  // before upper case on a tie, punctuation before digits before letters); a
  // strict order, used by SortByName.
  static int CultureCompare(std::string_view a, std::string_view b);

  // Sign of a - b; 0 when the difference is not a number.
  static int FloatComparison(float a, float b) { return FloatComparison(a - b); }
  static int FloatComparison(float value) { return value < 0.0f ? -1 : (value > 0.0f ? 1 : 0); }
  // Sign of a - b; a difference that is not a number throws std::domain_error.
  static int FloatCompare(float a, float b);

  static int SibilingIncreaseComparison(const engine::Transform* a, const engine::Transform* b) {
    return a->GetSiblingIndex() - b->GetSiblingIndex();
  }
  static int SibilingDecreaseComparison(const engine::Transform* a, const engine::Transform* b) {
    return -SibilingIncreaseComparison(a, b);
  }
  template <class T>
  static int InstanceIDIncreaseComparison(const T& a, const T& b) {
    return morlan_detail::Pointer(a)->GetInstanceID() - morlan_detail::Pointer(b)->GetInstanceID();
  }
  static int PositionIncreaseComparisonX(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->position().x, b->position().x);
  }
  static int PositionIncreaseComparisonY(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->position().y, b->position().y);
  }
  static int PositionIncreaseComparisonZ(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->position().z, b->position().z);
  }
  static int LocalPositionIncreaseComparisonX(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localPosition().x, b->localPosition().x);
  }
  static int LocalPositionIncreaseComparisonY(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localPosition().y, b->localPosition().y);
  }
  static int LocalPositionIncreaseComparisonZ(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localPosition().z, b->localPosition().z);
  }
  static int LocalScaleIncreaseComparisonX(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localScale().x, b->localScale().x);
  }
  static int LocalScaleIncreaseComparisonY(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localScale().y, b->localScale().y);
  }
  static int LocalScaleIncreaseComparisonZ(const engine::Transform* a, const engine::Transform* b) {
    return FloatComparison(a->localScale().z, b->localScale().z);
  }
  // -1 or 0, each equally likely; never 1. Sort with SortList only.
  template <class T>
  static int RandomComparison(const T&, const T&) {
    return -engine::Random::Range(0, 2);
  }

  // ========================================================= floats, vectors
  static constexpr float FloatPrecision = std::numeric_limits<float>::denorm_min();  // 1.401298e-45
  // True exactly when a - b is 0.
  static bool FloatEqule(float a, float b) { return std::fabs(a - b) < FloatPrecision; }
  static bool FloatEquleZero(float a) { return std::fabs(a) < FloatPrecision; }
  template <glm::length_t L>
  static glm::vec<L, float> RepeatVectorBy360(const glm::vec<L, float>& v) {
    glm::vec<L, float> out;
    for (glm::length_t i = 0; i < L; ++i) out[i] = Repeat360(v[i]);
    return out;
  }
  template <glm::length_t L>
  static glm::vec<L, float> RepeatVectorBy180(const glm::vec<L, float>& v) {
    glm::vec<L, float> out;
    for (glm::length_t i = 0; i < L; ++i) out[i] = Repeat360(v[i] + 180.0f) - 180.0f;
    return out;
  }

  // ============================================================ range tests
  // Note the flag order: the upper-limit flag comes first.
  static bool isInRange(float value, float minValue, float maxValue, bool ignoreMaxLimit = false,
                        bool ignoreMinLimit = false);
  static bool isInRange(float value, const glm::vec2& rangeVector);
  static bool isInRange(const glm::vec3& targetPosition, float range, float& currentDistance, bool ignoreHeight = false);
  static bool isInRange(const glm::vec2& targetPosition, float range, float& currentDistance);
  static bool IsInRangeWithCheck(const glm::vec2& targetPosition, const glm::vec2& downLeft, const glm::vec2& upRight);
  static bool IsInRangeWithCheck(const glm::vec3& targetPosition, const glm::vec3& downLeft, const glm::vec3& upRight,
                                 bool ignoreY = false);
  // Per axis -|size/2| <= position - centerOffset <= |size/2|; ignoreUp drops
  // the upper limit of the y axis.
  static bool isInRangeArea(const glm::vec3& position, const glm::vec3& centerOffset, const glm::vec3& size,
                            bool ignoreUp = false);
  // The same inside a box given by its transform, centre and size (the box
  // collider form below forwards here).
  static bool isInRangeArea(const engine::Transform* boxTransform, const glm::vec3& boxCenter,
                            const glm::vec3& boxSize, const glm::vec3& position, bool ignoreUp = false);
  // A box collider (any type with transform() and a centre and size, as
  // members or accessors); false without one.
  template <class Box>
    requires requires(const Box& b) { b.transform(); } &&
             (requires(const Box& b) { b.center; } || requires(const Box& b) { b.center(); })
  static bool isInRangeArea(const Box* area, const glm::vec3& position, bool ignoreUp = false) {
    if (area == nullptr || !engine::IsAlive(area)) return false;
    glm::vec3 center, size;
    if constexpr (requires { area->center(); }) center = area->center(); else center = area->center;
    if constexpr (requires { area->size(); }) size = area->size(); else size = area->size;
    return isInRangeArea(area->transform(), center, size, position, ignoreUp);
  }
  static bool isInRangeArea(float position, float centerOffset, float size, bool ignoreUpLimit = false,
                            bool ignoreDownLimit = false);

  // ========================================================== types, enums
  // The registered type of that name, or nullptr.
  static const engine::TypeInfo* NameToType(std::string_view typeName);
  // The member names of a registered enumeration, in ascending order of value.
  static std::vector<std::string> EnumValues(const engine::EnumInfo* enumType);
  static std::vector<std::string> EnumValues(std::string_view enumTypeName) {
    return EnumValues(engine::EnumRegistry::Find(enumTypeName));
  }
  template <class E>
  static std::vector<std::string> EnumValues() {
    return EnumValues(engine::EnumRegistry::Find(typeid(E)));
  }
  // The value of that member name, ignoring case; std::invalid_argument for a
  // name that is none of the enum's members.
  template <class E>
  static E ParseEumn(std::string_view valueString) {
    return static_cast<E>(ParseEnumValue(engine::EnumRegistry::Find(typeid(E)), valueString));
  }
  static int64_t ParseEnumValue(const engine::EnumInfo* enumType, std::string_view valueString);

  // ================================================================ lists
  template <class T>
  static void AddToListWithUniqueCheck(std::vector<T>& list, const std::type_identity_t<T>& target) {
    if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
  }
  template <class T, class R>
  static void AddRangeToListWithUniqueCheck(std::vector<T>& list, const R& targets) {
    for (const auto& t : targets) AddToListWithUniqueCheck(list, T(t));
  }
  template <class T, class U>
  static void AddToListWithUniqueCheckInherit(std::vector<T>& list, const U& target) {
    AddToListWithUniqueCheck(list, morlan_detail::ConvertTo<T>(target));
  }
  template <class T, class R>
  static void AddRangeToListWithUniqueCheckInherit(std::vector<T>& list, const R& targets) {
    for (const auto& t : targets) AddToListWithUniqueCheckInherit(list, t);
  }
  template <class T, class R>
  static void AddRangeToListInherit(std::vector<T>& list, const R& targets) {
    for (const auto& t : targets) list.push_back(morlan_detail::ConvertTo<T>(t));
  }
  template <class T>
  static void RemoveListElement(std::vector<T>& list, const std::type_identity_t<T>& target) {
    auto it = std::find(list.begin(), list.end(), target);
    if (it != list.end()) list.erase(it);
  }
  template <class T, class R>
  static void RemoveRangeListElement(std::vector<T>& list, const R& targets) {
    for (const auto& t : targets) RemoveListElement(list, T(t));
  }
  template <class T, class U>
  static void RemoveListElementInherit(std::vector<T>& list, const U& target) {
    RemoveListElement(list, morlan_detail::ConvertTo<T>(target));
  }
  template <class T, class R>
  static void RemoveRangeListElementInherit(std::vector<T>& list, const R& targets) {
    for (const auto& t : targets) RemoveListElementInherit(list, t);
  }
  template <class T, class R>
  static void RemoveRangeToListInherit(std::vector<T>& list, const R& targets) {
    RemoveRangeListElementInherit(list, targets);
  }
  template <class R>
  static auto ArrayTOList(const R& array) {
    return std::vector<std::ranges::range_value_t<R>>(std::begin(array), std::end(array));
  }
  // Removes every null or destroyed entry in place, keeping the order.
  template <class T>
  static void ClearNullItem(std::vector<T>& list) {
    for (size_t i = 0; i < list.size();) {
      if (morlan_detail::IsMissing(list[i]))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
  }
  // DestroyObject on every entry, then ClearNullItem. During play the
  // destruction is deferred, so the entries stay until a later ClearNullItem.
  template <class T>
  static void ClearListItem(std::vector<T>& list) {
    for (const T& e : list) DestroyObject(morlan_detail::Pointer(e));
    ClearNullItem(list);
  }
  // Destroys the scene object of every component of the list.
  template <class T>
  static void ClearListItemGameObject(std::vector<T>& list) {
    ClearNullItem(list);
    for (const T& e : list) DestroyObject(morlan_detail::Pointer(e)->gameObject());
    ClearNullItem(list);
  }
  // By object name (CultureCompare), ascending or descending; entries that are
  // missing go last.
  template <class T>
  static void SortByName(std::vector<T>& list, bool decrease = false) {
    SortList(list, [decrease](const T& a, const T& b) {
      const bool ma = morlan_detail::IsMissing(a), mb = morlan_detail::IsMissing(b);
      if (ma || mb) return static_cast<int>(ma) - static_cast<int>(mb);
      const std::string& na = morlan_detail::Pointer(a)->name();
      const std::string& nb = morlan_detail::Pointer(b)->name();
      return decrease ? CultureCompare(nb, na) : CultureCompare(na, nb);
    });
  }

  // ============================================================ object ids
  // A component answers its scene object's id; any other object its own; 0 for none.
  static int GetObjectID(const engine::Object* target);
  template <class T>
  static int GetObjectID(const engine::Ref<T>& target) {
    return GetObjectID(static_cast<const engine::Object*>(target.get()));
  }
  // Each id once, in order of first appearance; missing entries are skipped.
  template <class R>
  static std::vector<int> GetObjectIds(const R& targets) {
    std::vector<int> ids;
    for (const auto& t : targets)
      if (!morlan_detail::IsMissing(t)) AddUniqueId(ids, GetObjectID(morlan_detail::Pointer(t)));
    return ids;
  }
  static std::vector<int> GetChildObjectIds(const engine::Transform* target);
  template <class R>
    requires(!std::is_convertible_v<const R&, const engine::Transform*>)
  static std::vector<int> GetChildObjectIds(const R& targets) {
    std::vector<int> ids;
    for (const auto& t : targets)
      if (!morlan_detail::IsMissing(t))
        for (int id : GetChildObjectIds(morlan_detail::Pointer(t))) AddUniqueId(ids, id);
    return ids;
  }

  // ====================================================== component lookup
  // By registered type name (base types match). An empty name logs
  // "<name>is NUll" and finds nothing.
  static std::vector<engine::Component*> GetComponentsInChildren(engine::GameObject* root, std::string_view typeName,
                                                                 bool includeInactive = false);
  static engine::Component* GetComponentInChildren(engine::GameObject* root, std::string_view targetTypeName,
                                                   bool includeInactive = false);
  static std::vector<engine::Component*> GetComponentsInParent(engine::GameObject* root, std::string_view typeName,
                                                               bool includeInactive = false);
  static engine::Component* GetComponentInParent(engine::GameObject* root, std::string_view targetTypeName,
                                                 bool includeInactive = false);
  // Typed forms: the same walks, one component (the first) per object.
  template <class T>
  static std::vector<T*> GetComponentsInChildren(engine::GameObject* root, bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(root, includeInactive, out);
    return out;
  }
  template <class T>
  static T* GetComponentInChildren(engine::GameObject* root, bool includeInactive = false) {
    if (!root || (!includeInactive && !root->activeInHierarchy())) return nullptr;
    if (T* c = root->GetComponent<T>()) return c;
    for (engine::Transform* child : root->transform()->children())
      if (T* c = GetComponentInChildren<T>(child->gameObject(), includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  static std::vector<T*> GetComponentsInParent(engine::GameObject* root, bool includeInactive = false) {
    std::vector<T*> out;
    for (engine::GameObject* g = root; g && (includeInactive || g->activeInHierarchy()); g = g->parentObject())
      if (T* c = g->GetComponent<T>()) out.push_back(c);
    return out;
  }
  template <class T>
  static T* GetComponentInParent(engine::GameObject* root, bool includeInactive = false) {
    for (engine::GameObject* g = root; g && (includeInactive || g->activeInHierarchy()); g = g->parentObject())
      if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
  }

  // ============================================== hierarchy, layers, destroy
  // "/"-joined names from the top object down to current; without containRoot
  // the top object is left out unless it is current itself.
  static std::string GetPath(const engine::Transform* current, bool containRoot = true);
  // Gives the direct children sibling indices in the order of the comparison
  // (stable, any comparison accepted).
  static void SortChildSibiling(engine::Transform* targetTransform,
                                const std::function<int(engine::Transform*, engine::Transform*)>& comparison);
  static void SwapPosition(engine::Transform* a, engine::Transform* b, bool localPosition = true);
  static void SwapPosition(engine::RectTransform* a, engine::RectTransform* b, bool localPosition = true) {
    SwapPosition(static_cast<engine::Transform*>(a), static_cast<engine::Transform*>(b), localPosition);
  }
  static void SetGameObjectLayer(engine::GameObject* target, int targetLayer, bool includeChild = true);
  static void SetGameObjectTag(engine::GameObject* target, const std::string& targetTag, bool includeChild = true);
  static bool IsLayer(const engine::GameObject* obj, std::string_view layerName);
  // The object's layer bit is set in the mask (bit 31 included).
  static bool IsInLayerMask(const engine::GameObject* obj, int layerMask);
  // Deferred during play, at once outside it; a missing object logs
  // "Destroy Target Object is NULL".
  static void DestroyObject(engine::Object* targetObject);
  template <class T>
  static void DestroyObject(const engine::Ref<T>& targetObject) {
    DestroyObject(static_cast<engine::Object*>(targetObject.get()));
  }

 private:
  static float Repeat360(float c);
  static void AddUniqueId(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  template <class T>
  static void CollectInChildren(engine::GameObject* g, bool includeInactive, std::vector<T*>& out) {
    if (!g || (!includeInactive && !g->activeInHierarchy())) return;
    if (T* c = g->GetComponent<T>()) out.push_back(c);
    for (engine::Transform* child : g->transform()->children()) CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }
};

// The same functions with their subject first; they forward to MorlanMethod.
class ExtensionMethod {
 public:
  // The integer's decimal text, then MorlanMethod::ToSeparatedNumber.
  static std::string ToSeparatedNumber(long long targetNum, int targetSeparatedCount = 3,
                                       std::string_view targetSeparatedString = ",");
  static std::string ToSeparatedNumber(std::string_view targetString, int targetSeparatedCount = 3,
                                       std::string_view targetSeparatedString = ",") {
    return MorlanMethod::ToSeparatedNumber(targetString, targetSeparatedCount, targetSeparatedString);
  }
  static void RenameWithChildCount(engine::GameObject* target) { MorlanMethod::RenameWithChildCount(target); }
  static std::string GetSpecialSequenceFromString(std::string_view targetString, const std::vector<char>& list,
                                                  int startIndex, int lenght = -1) {
    return MorlanMethod::GetSpecialSequenceFromString(targetString, list, startIndex, lenght);
  }

  static glm::vec2 CreateWithNewX(glm::vec2 v, float x) { return v.x = x, v; }
  static glm::vec2 CreateWithNewY(glm::vec2 v, float y) { return v.y = y, v; }
  static glm::vec3 CreateWithNewX(glm::vec3 v, float x) { return v.x = x, v; }
  static glm::vec3 CreateWithNewY(glm::vec3 v, float y) { return v.y = y, v; }
  static glm::vec3 CreateWithNewZ(glm::vec3 v, float z) { return v.z = z, v; }
  static glm::vec4 CreateWithNewX(glm::vec4 v, float x) { return v.x = x, v; }
  static glm::vec4 CreateWithNewY(glm::vec4 v, float y) { return v.y = y, v; }
  static glm::vec4 CreateWithNewZ(glm::vec4 v, float z) { return v.z = z, v; }
  static glm::vec4 CreateWithNewW(glm::vec4 v, float w) { return v.w = w, v; }

  template <class T>
  static void AddToListWithUniqueCheck(std::vector<T>& list, const std::type_identity_t<T>& target) {
    MorlanMethod::AddToListWithUniqueCheck(list, target);
  }
  template <class T, class R>
  static void AddRangeToListWithUniqueCheck(std::vector<T>& list, const R& targets) {
    MorlanMethod::AddRangeToListWithUniqueCheck(list, targets);
  }
  template <class T, class U>
  static void AddToListWithUniqueCheckInherit(std::vector<T>& list, const U& target) {
    MorlanMethod::AddToListWithUniqueCheckInherit(list, target);
  }
  template <class T, class R>
  static void AddRangeToListWithUniqueCheckInherit(std::vector<T>& list, const R& targets) {
    MorlanMethod::AddRangeToListWithUniqueCheckInherit(list, targets);
  }
  template <class T, class R>
  static void AddRangeToListInherit(std::vector<T>& list, const R& targets) {
    MorlanMethod::AddRangeToListInherit(list, targets);
  }
  template <class T>
  static void RemoveListElement(std::vector<T>& list, const std::type_identity_t<T>& target) {
    MorlanMethod::RemoveListElement(list, target);
  }
  template <class T, class R>
  static void RemoveRangeListElement(std::vector<T>& list, const R& targets) {
    MorlanMethod::RemoveRangeListElement(list, targets);
  }
  template <class T, class U>
  static void RemoveListElementInherit(std::vector<T>& list, const U& target) {
    MorlanMethod::RemoveListElementInherit(list, target);
  }
  template <class T, class R>
  static void RemoveRangeListElementInherit(std::vector<T>& list, const R& targets) {
    MorlanMethod::RemoveRangeListElementInherit(list, targets);
  }

  template <class T>
  static void ClearNullItem(std::vector<T>& list) {
    MorlanMethod::ClearNullItem(list);
  }
  template <class T>
  static void SortByName(std::vector<T>& list, bool decrease = false) {
    MorlanMethod::SortByName(list, decrease);
  }
  static std::string GetPath(const engine::Transform* current, bool containRoot = true) {
    return MorlanMethod::GetPath(current, containRoot);
  }
  static int GetObjectID(const engine::Object* target) { return MorlanMethod::GetObjectID(target); }
  static void SetGameObjectLayer(engine::GameObject* target, int targetLayer, bool includeChild = true) {
    MorlanMethod::SetGameObjectLayer(target, targetLayer, includeChild);
  }
  static void SetGameObjectTag(engine::GameObject* target, const std::string& targetTag, bool includeChild = true) {
    MorlanMethod::SetGameObjectTag(target, targetTag, includeChild);
  }

  static bool HasChildNode(const engine::Transform* targetRoot, const engine::Transform* targetChild);
  static bool IsLayer(const engine::GameObject* obj, std::string_view layerName) {
    return MorlanMethod::IsLayer(obj, layerName);
  }
  static bool IsInLayerMask(const engine::GameObject* obj, int layerMask) {
    return MorlanMethod::IsInLayerMask(obj, layerMask);
  }
};
