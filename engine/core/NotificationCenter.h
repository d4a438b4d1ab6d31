#pragma once
// String-named notifications between components. Observers register for a
// name; posting calls, on every live observer of that name, the registered
// method of the same name with the Notification. Dead observers are dropped;
// delivery is in registration order over a snapshot.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using Hashtable = std::map<std::string, std::any>;

struct Notification {
  Ref<Object> sender;
  std::string name;
  std::shared_ptr<Hashtable> data;  // optional table

  // A value of the table, or nullptr when absent or of another type.
  template <class T>
  const T* Get(const std::string& key) const {
    if (!data) return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : std::any_cast<T>(&it->second);
  }
};

class NotificationCenter {
 public:
  static NotificationCenter& DefaultCenter();

  // Registers observer for name (once: a second registration is ignored).
  void AddObserver(Object* observer, std::string_view name);
  void RemoveObserver(Object* observer, std::string_view name);
  void RemoveObserver(Object* observer);  // from every name
  void PostNotification(Object* sender, std::string_view name, std::shared_ptr<Hashtable> data = nullptr);
  void PostNotification(const Notification& n);
  int ObserverCount(std::string_view name) const;
  void Clear();

 private:
  std::unordered_map<std::string, std::vector<Ref<Object>>> observers_;
};

}  // namespace engine
