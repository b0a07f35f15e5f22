#include "platform/storage/PlayerPrefs.h"

#include <mutex>
#include <utility>
#include <variant>

#include "platform/storage/PrefsStore.h"

namespace Platform {
namespace {

using Value = PrefsCache::Value;
constexpr int kTypeInt = PrefsCache::kTypeInt;
constexpr int kTypeFloat = PrefsCache::kTypeFloat;
constexpr int kTypeString = PrefsCache::kTypeString;

PrefsStore& TheStore() {
    static PrefsStore store;
    return store;
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Value* value = store.Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : std::move(defaultValue);
}

void Set(const std::string& key, Value value) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Set(key, std::move(value));
}

} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, Value(std::in_place_index<kTypeInt>, value)); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, Value(std::in_place_index<kTypeFloat>, value));
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, Value(std::in_place_index<kTypeString>, value));
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Delete(key);
}

void PlayerPrefs::DeleteAll() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.DeleteAll();
}

bool PlayerPrefs::HasUnsavedChanges() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.HasUnsavedChanges();
}

bool PlayerPrefs::IsRead() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.IsRead();
}

bool PlayerPrefs::Save() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.SaveLocked();
}

void PlayerPrefs::Open(const std::string& folder) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.OpenLocked(folder);
}

void PlayerPrefs::Close() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
}

void PlayerPrefs::Reopen() {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.CloseLocked();
    store.EnsureOpen();
}

void PlayerPrefs::SetDurability(Durability durability) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.SetDurability(durability);
}

void PlayerPrefs::SetSaveObserver(SaveObserver observer) {
    PrefsStore& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.observer_ = std::move(observer);
}

} // namespace Platform
