/*
 * Keeps a list of weakly held observers per name and calls them by that name through CallMethod.
 * Adding and posting first purge the list they touch, and both removal forms drop dead entries
 * along with the given observer.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

NotificationCenter& NotificationCenter::DefaultCenter() {
  static NotificationCenter* c = new NotificationCenter();
  return *c;
}

void NotificationCenter::AddObserver(Object* observer, std::string_view name) {
  if (!observer || name.empty()) return;
  auto& list = observers_[std::string(name)];
  RemoveDead(list);
  for (auto& r : list)
    if (r.get() == observer) return;
  list.emplace_back(observer);
}

void NotificationCenter::RemoveObserver(Object* observer, std::string_view name) {
  auto it = observers_.find(std::string(name));
  if (it == observers_.end()) return;
  std::erase_if(it->second, [observer](const Ref<Object>& r) { return !r || r.get() == observer; });
}

void NotificationCenter::RemoveObserver(Object* observer) {
  for (auto& [n, list] : observers_)
    std::erase_if(list, [observer](const Ref<Object>& r) { return !r || r.get() == observer; });
}

void NotificationCenter::PostNotification(Object* sender, std::string_view name, std::shared_ptr<Hashtable> data) {
  Notification n{Ref<Object>(sender), std::string(name), std::move(data)};
  PostNotification(n);
}

void NotificationCenter::PostNotification(const Notification& n) {
  // The name picks both the list and the method called below.
  auto it = observers_.find(n.name);
  if (it == observers_.end()) return;
  RemoveDead(it->second);
  // Snapshot: observers may register or leave while the post runs.
  std::vector<Ref<Object>> snapshot = it->second;
  MethodArg arg(n);
  for (auto& r : snapshot) {
    Object* o = r.get();
    // An observer destroyed by an earlier one in this post is skipped. One that merely unregisters
    // is still called, and one added meanwhile waits for the next post.
    if (!o) continue;
    CallMethod(o, n.name, &arg);
  }
}

int NotificationCenter::ObserverCount(std::string_view name) const {
  auto it = observers_.find(std::string(name));
  if (it == observers_.end()) return 0;
  int n = 0;
  // Dead observers can linger until the next purge, so the list size would count too many.
  for (auto& r : it->second)
    if (r) ++n;
  return n;
}

void NotificationCenter::Clear() { observers_.clear(); }

}  // namespace engine
