/*
 * Collects stateless helpers for formatting, names and paths, ordering, range tests, type and
 * enumeration lookup, and work on object hierarchies. The public methods mostly check their input
 * and then rely on small file-local functions for character folding, splitting and tree recursion.
 * Component searches by name first turn the name into a registered type, then walk up or down the
 * hierarchy and take at most one component per object. Bad input usually gives an empty, null or
 * false result; FloatCompare and ParseEnumValue throw instead.
 */
#include "core/MorlanMethodLibrary.h"

#include <climits>
#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/runtime/Resources.h"

namespace {

// Folds ASCII letters only; bytes of multi-byte characters pass through unchanged, and the locale
// plays no part.
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar(c);
  return out;
}

// char may be signed; the cast yields 0 to 255, so bytes above ASCII sort after it instead of
// before.
int Unit(char c) { return static_cast<unsigned char>(c); }

// Empty pieces are kept, so positions in the result match the separators: "/a//b" gives "", "a",
// "", "b". Empty input gives one empty piece, never an empty list.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

std::string Padded(int value, int numLength) {
  if (numLength <= 0) return engine::ToString(static_cast<int64_t>(value));
  return engine::ToString(static_cast<int64_t>(value), "D" + std::to_string(numLength));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }

// Dots count wherever they stand, so "1.2.3" is a single run; whether it is a number is left to
// the parser.
std::string_view NumberRun(std::string_view s, size_t from) {
  size_t end = from;
  while (end < s.size() && IsNumberChar(s[end])) ++end;
  return s.substr(from, end - from);
}

// Primary weight of one character for CultureCompare: white space and
// punctuation, then digits, then letters (case folded), then other bytes.
int PrimaryWeight(char ch) {
  // The bands do not overlap: other ASCII stays below 128, digits take 200 to 209, letters 300 to
  // 325, and the remaining bytes start at 1128.
  const int c = Unit(ch);
  if (c >= 'a' && c <= 'z') return 300 + (c - 'a');
  if (c >= 'A' && c <= 'Z') return 300 + (c - 'A');
  if (c >= '0' && c <= '9') return 200 + (c - '0');
  if (c < 128) return c;  // 0..127 below the digits
  return 1000 + c;
}

// Returns null for both an empty and an unknown name, but logs the first as an error and the
// second as a warning.
const engine::TypeInfo* LookupComponentType(std::string_view typeName) {
  if (typeName.empty()) {
    engine::Debug::LogError(std::string(typeName) + "is NUll");
    return nullptr;
  }
  const engine::TypeInfo* t = engine::Registry::Find(typeName);
  if (!t) engine::Debug::LogWarning("No component type is registered as \"" + std::string(typeName) + "\"");
  return t;
}

engine::Component* FirstOfType(const engine::GameObject* g, const engine::TypeInfo& type) {
  for (const auto& c : g->components()) {
    // A component whose destruction has been requested can still be in the list, and must not be
    // handed out.
    if (c->destroyRequested()) continue;
    const engine::TypeInfo* ct = c->typeInfo();
    if (ct && ct->IsA(type)) return c.get();
  }
  return nullptr;
}

// Parents are added before their children. Without includeInactive, an inactive object ends the
// walk for its whole branch, as nothing beneath it can be active in the hierarchy.
void CollectNamed(engine::GameObject* g, const engine::TypeInfo& type, bool includeInactive,
                  std::vector<engine::Component*>& out) {
  if (!includeInactive && !g->activeInHierarchy()) return;
  if (engine::Component* c = FirstOfType(g, type)) out.push_back(c);
  for (engine::Transform* child : g->transform()->children()) CollectNamed(child->gameObject(), type, includeInactive, out);
}

// Searches depth first: the object itself, then the entire branch of its first child before the
// second child is looked at.
engine::Component* FindNamedInChildren(engine::GameObject* g, const engine::TypeInfo& type, bool includeInactive) {
  if (!includeInactive && !g->activeInHierarchy()) return nullptr;
  if (engine::Component* c = FirstOfType(g, type)) return c;
  for (engine::Transform* child : g->transform()->children())
    if (engine::Component* c = FindNamedInChildren(child->gameObject(), type, includeInactive)) return c;
  return nullptr;
}

// includeChild reaches all descendants, not just direct children, because the recursion passes
// true on.
void SetLayerTree(engine::GameObject* g, int layer, bool includeChild) {
  g->layer(layer);
  if (!includeChild) return;
  for (engine::Transform* child : g->transform()->children()) SetLayerTree(child->gameObject(), layer, true);
}

void SetTagTree(engine::GameObject* g, const std::string& tag, bool includeChild) {
  g->tag(tag);
  if (!includeChild) return;
  for (engine::Transform* child : g->transform()->children()) SetTagTree(child->gameObject(), tag, true);
}

}  // namespace

// ==================================================== number and time formatting

std::string MorlanMethod::ToSeparatedNumber(std::string_view text, int targetSeparatedCount,
                                            std::string_view separator) {
  // Widened before taking the absolute value, because -INT_MIN does not fit in an int.
  const long long count = std::llabs(static_cast<long long>(targetSeparatedCount));
  size_t p = text.rfind('.');
  if (p == std::string_view::npos) p = text.size();
  // A count of 0 would divide by zero below. Stopping at p == 0 covers empty text and text whose
  // only dot comes first, so text[0] exists from here on.
  if (count == 0 || p == 0) return std::string(text);
  // A sign in front is not part of the digits: "-123456" is "-123,456".
  const size_t first = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const size_t digits = p - first;
  std::string out(text.substr(0, first));
  for (size_t j = 0; j < digits; ++j) {
    // Groups are counted from the right: "1234567.5" in threes has 7 digits, so separators go
    // before positions 1 and 4, giving "1,234,567.5".
    if (j > 0 && (digits - j) % count == 0) out += separator;
    out += text[first + j];
  }
  out += text.substr(p);
  return out;
}

std::string MorlanMethod::GetTimeTypeString(float secondValue, int numLength, std::string_view splitStr, int darkLeng,
                                            bool longType) {
  int s = 0;
  float fraction = 0.0f;
  // Infinity and not-a-number keep the zeros set above and are shown as time zero.
  if (std::isfinite(secondValue)) {
    const double whole = std::floor(static_cast<double>(secondValue));
    s = static_cast<int>(std::clamp(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    // The fraction is kept only if the whole seconds fitted into an int; for a clamped value it
    // would belong to another number.
    if (whole == static_cast<double>(s)) fraction = secondValue - static_cast<float>(whole);
  }
  std::string tail;
  if (darkLeng > 0) {
    // With two decimals, 4.996 has the fraction text "1.00"; the carry below makes that 5 seconds
    // and ".00".
    std::string f = engine::ToString(fraction, "F" + std::to_string(darkLeng));
    // A fraction that rounds up to 1 carries into the seconds.
    if (!f.empty() && f[0] == '1' && s < INT_MAX) {
      ++s;
      f[0] = '0';
    }
    // Drops the leading 0 and keeps the point, so the tail can follow the seconds directly.
    tail = f.substr(1);
  }
  // For 3725 seconds this gives 1, 2 and 5. The long form shows all three; the short form folds
  // the hours into the minutes, 62 and 5.
  const int h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  std::string out;
  const std::string split(splitStr);
  if (longType)
    out = Padded(h, numLength) + split + Padded(m, numLength) + split + Padded(sec, numLength);
  else
    out = Padded(h * 60 + m, numLength) + split + Padded(sec, numLength);
  return out + tail;
}

// ================================================================ numbered names

int MorlanMethod::IndexOfTailNumber(std::string_view str) {
  // Only the last colon counts, and a whole number must follow it: "Wheel:12" gives 5, while
  // "Wheel:" and "Wheel:x" give -1.
  const size_t at = str.rfind(':');
  if (at == std::string_view::npos) return -1;
  const std::string_view tail = str.substr(at + 1);
  if (tail.empty() || !engine::ParseInt(tail)) return -1;
  return static_cast<int>(at);
}

// An existing number is replaced, not added to, so repeated calls do not lengthen the name:
// "Wheel:12" with 3 children becomes "Wheel:3".
void MorlanMethod::RenameWithChildCount(engine::GameObject* target) {
  if (!target) return;
  const std::string& name = target->name();
  const int at = IndexOfTailNumber(name);
  const std::string base = at < 0 ? name : name.substr(0, static_cast<size_t>(at));
  target->name(base + ":" + std::to_string(target->transform()->childCount()));
}

// ======================================================= strings, files, paths

std::string MorlanMethod::GetSpecialSequenceFromString(std::string_view text, const std::vector<char>& list,
                                                       int startIndex, int lenght) {
  // Leaving here on empty text also keeps the clamp below valid, as its upper bound would be -1.
  if (text.empty() || list.empty()) return {};
  const long long length = static_cast<long long>(text.size());
  const long long start = std::clamp<long long>(startIndex, 0, length - 1);
  // -1 asks for everything up to the end; other negative lengths are clamped to 0 and give an
  // empty result.
  long long n = lenght == -1 ? length : lenght;
  n = std::clamp<long long>(n, 0, length - start);
  std::string out;
  for (long long i = start; i < start + n; ++i) {
    const char c = text[static_cast<size_t>(i)];
    // The run ends at the first character outside the list. With the digits as list, "ab12cd"
    // gives "12" from index 2, but nothing from index 0.
    if (std::find(list.begin(), list.end(), c) == list.end()) break;
    out += c;
  }
  return out;
}

// Letter case is ignored and the spelling comes from a. "Tree (1)" and "tree (2)" share "Tree (",
// and removing trailing brackets, blanks and colons leaves "Tree".
std::string MorlanMethod::GetCommonStartName(std::string_view a, std::string_view b) {
  size_t k = 0;
  while (k < a.size() && k < b.size() && LowerChar(a[k]) == LowerChar(b[k])) ++k;
  std::string out(a.substr(0, k));
  while (!out.empty() && std::string_view("( ):").find(out.back()) != std::string_view::npos) out.pop_back();
  return out;
}

std::string MorlanMethod::GetFullFileName(std::string_view fullPath) {
  size_t at = fullPath.rfind('/');
  // A backslash is looked for only if the path has no forward slash. A path that ends in its
  // separator gives an empty name.
  if (at == std::string_view::npos) at = fullPath.rfind('\\');
  if (at == std::string_view::npos) return std::string(fullPath);
  return std::string(fullPath.substr(at + 1));
}

std::string MorlanMethod::GetShortFileName(std::string_view fullPath) {
  std::string name = GetFullFileName(fullPath);
  // Only the last extension goes: "car.body.png" becomes "car.body".
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string MorlanMethod::GetProjectPath() {
  std::string path = engine::Assets::Root().generic_string();
  // 7 is the length of "/Assets". The search starts over after each removal until none is left, so
  // "/work/Game/Assets" becomes "/work/Game".
  for (size_t at; (at = path.find("/Assets")) != std::string::npos;) path.erase(at, 7);
  return path;
}

std::string MorlanMethod::GetShortProjectPath(std::string_view path) {
  if (path.size() <= 50) return std::string(path);
  const std::vector<std::string> parts = Split(path, '/');
  if (parts.size() < 5) return std::string(path);
  const size_t n = parts.size();
  // Keeps the first part and the two before the last; the last one is dropped. The parts a, b, c,
  // d, e become "a/.../c/d".
  return parts[0] + "/.../" + parts[n - 3] + "/" + parts[n - 2];
}

std::string MorlanMethod::GetProjectFolderName(bool trimSpace) {
  const std::string dataPath = engine::Assets::Root().generic_string();
  const std::vector<std::string> parts = Split(dataPath, '/');
  // The folder that holds the root is the second to last part: "/work/My Game/Assets" gives "My
  // Game", or "MyGame" with trimSpace. With fewer than three parts the whole path is used.
  std::string out = parts.size() >= 3 ? parts[parts.size() - 2] : dataPath;
  if (trimSpace) std::erase(out, ' ');
  return out;
}

// Decided when compiling: every build other than Android counts as PC.
bool MorlanMethod::PcPlatform() {
#if defined(__ANDROID__)
  return false;
#else
  return true;
#endif
}

// =================================================================== comparisons

int MorlanMethod::NumberNaturalCompare(std::string_view a0, std::string_view b0, bool ignoreCase) {
  const std::string a = ignoreCase ? Upper(a0) : std::string(a0);
  const std::string b = ignoreCase ? Upper(b0) : std::string(b0);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int result = 0;
    bool decided = false;
    // Where both sides have a digit, whole numbers are compared: "Car2" comes before "Car10"
    // because 2 < 10, although the character '2' is greater than '1'.
    if (IsDigit(a[i]) && IsDigit(b[i])) {
      const std::optional<float> na = engine::ParseFloat(NumberRun(a, i));
      const std::optional<float> nb = engine::ParseFloat(NumberRun(b, i));
      if (na && nb) {
        result = FloatComparison(*na, *nb);
        decided = true;
      }
    }
    // Also used when a digit run does not parse as a number. The result is a plain difference, so
    // callers should rely on its sign only.
    if (!decided) result = Unit(a[i]) - Unit(b[i]);
    if (result != 0) return result;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int MorlanMethod::StringOrdinalCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Folding to upper case affects more than letters: '_' lies between 'Z' and 'a', so with
    // ignoreCase it sorts after every letter.
    const int x = Unit(ignoreCase ? UpperChar(a[i]) : a[i]);
    const int y = Unit(ignoreCase ? UpperChar(b[i]) : b[i]);
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int MorlanMethod::CultureCompare(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = PrimaryWeight(a[i]), y = PrimaryWeight(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // Length is settled before case, so case matters only between texts of equal length and weight:
  // "car" comes before "Car", and both before "cars".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Same letters: the first difference in case decides, lower case first.
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    // Equal weights with different characters can only be one letter in two cases, so testing one
    // side is enough.
    const bool lowerA = a[i] >= 'a' && a[i] <= 'z';
    return lowerA ? -1 : 1;
  }
  return 0;
}

int MorlanMethod::FloatCompare(float a, float b) {
  const float d = a - b;
  // Two infinities of the same sign end up here as well, because their difference is not a number.
  if (std::isnan(d)) throw std::domain_error("FloatCompare: the difference of the two values is not a number");
  return FloatComparison(d);
}

// ===================================================================== range tests

float MorlanMethod::Repeat360(float c) {
  // Flooring brings negative angles up: -90 gives -90 + 360 = 270, and 720 gives 0. A tiny
  // negative angle can round to 360 itself, so the upper end is included.
  return std::clamp(c - std::floor(c / 360.0f) * 360.0f, 0.0f, 360.0f);
}

bool MorlanMethod::isInRange(float value, float minValue, float maxValue, bool ignoreMaxLimit, bool ignoreMinLimit) {
  // The bounds may come in either order, and the ignore flags apply to the smaller and larger
  // value after sorting. Both ends belong to the range.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  return (value >= lo || ignoreMinLimit) && (value <= hi || ignoreMaxLimit);
}

bool MorlanMethod::isInRange(float value, const glm::vec2& rangeVector) {
  return value >= std::min(rangeVector.x, rangeVector.y) && value <= std::max(rangeVector.x, rangeVector.y);
}

// targetPosition is measured from the origin, so callers pass an offset between two points.
// currentDistance is set even when the answer is false, and is the flat distance with
// ignoreHeight.
bool MorlanMethod::isInRange(const glm::vec3& targetPosition, float range, float& currentDistance, bool ignoreHeight) {
  glm::vec3 v = targetPosition;
  if (ignoreHeight) v.y = 0.0f;
  currentDistance = glm::length(v);
  return currentDistance <= range;
}

bool MorlanMethod::isInRange(const glm::vec2& targetPosition, float range, float& currentDistance) {
  currentDistance = glm::length(targetPosition);
  return currentDistance <= range;
}

bool MorlanMethod::IsInRangeWithCheck(const glm::vec2& p, const glm::vec2& downLeft, const glm::vec2& upRight) {
  // The corners may be swapped on either axis, since isInRange sorts each pair of bounds.
  return isInRange(p.x, downLeft.x, upRight.x) && isInRange(p.y, downLeft.y, upRight.y);
}

bool MorlanMethod::IsInRangeWithCheck(const glm::vec3& p, const glm::vec3& downLeft, const glm::vec3& upRight,
                                      bool ignoreY) {
  return isInRange(p.x, downLeft.x, upRight.x) && isInRange(p.z, downLeft.z, upRight.z) &&
         (ignoreY || isInRange(p.y, downLeft.y, upRight.y));
}

bool MorlanMethod::isInRangeArea(const glm::vec3& position, const glm::vec3& centerOffset, const glm::vec3& size,
                                 bool ignoreUp) {
  // ignoreUp lifts only the upper limit of y, which is axis 1; a position below the box still
  // fails.
  for (int axis = 0; axis < 3; ++axis)
    if (!isInRangeArea(position[axis], centerOffset[axis], size[axis], ignoreUp && axis == 1, false)) return false;
  return true;
}

bool MorlanMethod::isInRangeArea(const engine::Transform* boxTransform, const glm::vec3& boxCenter,
                                 const glm::vec3& boxSize, const glm::vec3& position, bool ignoreUp) {
  if (!boxTransform) return false;
  // The world position is moved into the box's local space, so boxCenter and boxSize are local
  // values and the box follows its transform.
  return isInRangeArea(boxTransform->InverseTransformPoint(position), boxCenter, boxSize, ignoreUp);
}

bool MorlanMethod::isInRangeArea(float position, float centerOffset, float size, bool ignoreUpLimit,
                                 bool ignoreDownLimit) {
  // size is the full extent, and its sign does not matter: centre 2 with size 4 or -4 covers 0 to
  // 4, ends included.
  const float half = std::fabs(size / 2.0f), d = position - centerOffset;
  return (d >= -half || ignoreDownLimit) && (d <= half || ignoreUpLimit);
}

// ================================================================= types, enums

const engine::TypeInfo* MorlanMethod::NameToType(std::string_view typeName) {
  if (typeName.empty()) return nullptr;
  return engine::Registry::Find(typeName);
}

std::vector<std::string> MorlanMethod::EnumValues(const engine::EnumInfo* enumType) {
  std::vector<std::string> names;
  if (!enumType) return names;
  // Sorting works on a copy, so the registered order stays as it is. Names with equal values keep
  // that order among themselves.
  auto members = enumType->members;
  std::stable_sort(members.begin(), members.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  for (auto& m : members) names.push_back(m.first);
  return names;
}

int64_t MorlanMethod::ParseEnumValue(const engine::EnumInfo* enumType, std::string_view valueString) {
  if (!enumType) throw std::invalid_argument("ParseEumn: the type is not a registered enumeration");
  std::string_view s = valueString;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // An exact match is tried first, so names that differ only in case can each still be reached.
  // Only names are matched: the text of a number is not converted.
  for (const auto& [name, value] : enumType->members)
    if (name == s) return value;
  const std::string upper = Upper(s);
  for (const auto& [name, value] : enumType->members)
    if (Upper(name) == upper) return value;
  throw std::invalid_argument("Requested value '" + std::string(valueString) + "' was not found in " + enumType->name);
}

// ==================================================================== object ids

int MorlanMethod::GetObjectID(const engine::Object* target) {
  if (!target) return 0;
  // A component answers with the id of its object, so an object and its components compare as the
  // same.
  if (auto* c = dynamic_cast<const engine::Component*>(target); c && c->gameObject())
    return c->gameObject()->GetInstanceID();
  return target->GetInstanceID();
}

std::vector<int> MorlanMethod::GetChildObjectIds(const engine::Transform* target) {
  std::vector<int> ids;
  if (!target) return ids;
  for (engine::Transform* child : target->children()) ids.push_back(child->gameObject()->GetInstanceID());
  return ids;
}

// =============================================================== component lookup

std::vector<engine::Component*> MorlanMethod::GetComponentsInChildren(engine::GameObject* root,
                                                                      std::string_view typeName,
                                                                      bool includeInactive) {
  std::vector<engine::Component*> out;
  // The name is looked up before root is tested, so a bad name is logged even when there is
  // nothing to search.
  const engine::TypeInfo* type = LookupComponentType(typeName);
  if (!type || !root) return out;
  CollectNamed(root, *type, includeInactive, out);
  return out;
}

engine::Component* MorlanMethod::GetComponentInChildren(engine::GameObject* root, std::string_view targetTypeName,
                                                        bool includeInactive) {
  // Here root is tested first: a null or excluded inactive root returns without a lookup, and so
  // without a log entry.
  if (!root || (!includeInactive && !root->activeInHierarchy())) return nullptr;
  const engine::TypeInfo* type = LookupComponentType(targetTypeName);
  if (!type) return nullptr;
  return FindNamedInChildren(root, *type, includeInactive);
}

std::vector<engine::Component*> MorlanMethod::GetComponentsInParent(engine::GameObject* root, std::string_view typeName,
                                                                    bool includeInactive) {
  std::vector<engine::Component*> out;
  const engine::TypeInfo* type = LookupComponentType(typeName);
  if (!type) return out;
  // The walk starts at root itself and goes upwards, so the nearest match comes first.
  for (engine::GameObject* g = root; g && (includeInactive || g->activeInHierarchy()); g = g->parentObject())
    if (engine::Component* c = FirstOfType(g, *type)) out.push_back(c);
  return out;
}

engine::Component* MorlanMethod::GetComponentInParent(engine::GameObject* root, std::string_view targetTypeName,
                                                      bool includeInactive) {
  const engine::TypeInfo* type = nullptr;
  for (engine::GameObject* g = root; g && (includeInactive || g->activeInHierarchy()); g = g->parentObject()) {
    // The type is looked up once, on reaching the first object; a null or excluded start logs
    // nothing.
    if (!type && !(type = LookupComponentType(targetTypeName))) return nullptr;
    if (engine::Component* c = FirstOfType(g, *type)) return c;
  }
  return nullptr;
}

// ===================================================== hierarchy, layers, destroy

std::string MorlanMethod::GetPath(const engine::Transform* current, bool containRoot) {
  if (!current) return {};
  std::string prefix;
  // Without containRoot the topmost object is left out: a Bolt under Wheel under Car gives
  // "Wheel/Bolt". An object that has no parent still gives its own name.
  if (const engine::Transform* parent = current->parent(); parent && (containRoot || parent->parent()))
    prefix = GetPath(parent, containRoot) + "/";
  return prefix + current->gameObject()->name();
}

void MorlanMethod::SortChildSibiling(engine::Transform* targetTransform,
                                     const std::function<int(engine::Transform*, engine::Transform*)>& comparison) {
  if (!targetTransform || !comparison) return;
  // A copy is sorted, so moving the children below does not disturb the list being walked.
  std::vector<engine::Transform*> children = targetTransform->children();
  SortList(children, comparison);
  // Indices are given out in rising order, so later moves do not displace the children already
  // placed.
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

void MorlanMethod::SwapPosition(engine::Transform* a, engine::Transform* b, bool localPosition) {
  if (!a || !b) return;
  if (localPosition) {
    // Both positions are read before either is written, otherwise the second object would get its
    // own position back. Under different parents, swapping local positions does not swap the
    // places in the world.
    const glm::vec3 pa = a->localPosition(), pb = b->localPosition();
    a->localPosition(pb);
    b->localPosition(pa);
  } else {
    const glm::vec3 pa = a->position(), pb = b->position();
    a->position(pb);
    b->position(pa);
  }
}

void MorlanMethod::SetGameObjectLayer(engine::GameObject* target, int targetLayer, bool includeChild) {
  if (target) SetLayerTree(target, targetLayer, includeChild);
}

void MorlanMethod::SetGameObjectTag(engine::GameObject* target, const std::string& targetTag, bool includeChild) {
  if (target) SetTagTree(target, targetTag, includeChild);
}

bool MorlanMethod::IsLayer(const engine::GameObject* obj, std::string_view layerName) {
  return obj && obj->layer() == engine::LayerMask::NameToLayer(layerName);
}

bool MorlanMethod::IsInLayerMask(const engine::GameObject* obj, int layerMask) {
  // The cast keeps the bit pattern, so a mask using the top bit, negative as an int, still works:
  // -1 has all 32 bits set.
  return obj && engine::LayerMask::Contains(static_cast<uint32_t>(layerMask), obj->layer());
}

void MorlanMethod::DestroyObject(engine::Object* targetObject) {
  // A null pointer or an object no longer alive is logged and left alone, so Destroy is not called
  // for it.
  if (!targetObject || !engine::IsAlive(targetObject)) {
    engine::Debug::LogError("Destroy Target Object is NULL");
    return;
  }
  engine::Object::Destroy(targetObject);
}

// ================================================================ ExtensionMethod

std::string ExtensionMethod::ToSeparatedNumber(long long targetNum, int targetSeparatedCount,
                                               std::string_view targetSeparatedString) {
  // Working on the text needs no negation, so even the smallest long long can be grouped. -1234567
  // in threes with "," gives "-1,234,567".
  return MorlanMethod::ToSeparatedNumber(engine::ToString(static_cast<int64_t>(targetNum)), targetSeparatedCount,
                                         targetSeparatedString);
}

bool ExtensionMethod::HasChildNode(const engine::Transform* targetRoot, const engine::Transform* targetChild) {
  // Both are tested because the call below goes through targetChild; a missing node on either side
  // counts as unrelated.
  if (!targetChild || !targetRoot) return false;
  return targetChild->IsChildOf(targetRoot);
}
