#include "platform/storage/PrefsCache.h"

#include <utility>

namespace Platform {

void PrefsCache::Set(const std::string& key, Value value) {
    cache_[key] = value;
    pending_[key] = std::move(value);
}

const PrefsCache::Value* PrefsCache::Find(const std::string& key) const {
    auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : &found->second;
}

void PrefsCache::Delete(const std::string& key) {
    cache_.erase(key);
    pending_[key] = std::nullopt;
}

void PrefsCache::DeleteAll() {
    cache_.clear();
    pending_.clear();
    clearAll_ = true;
}

PlayerPrefs::SaveRecord PrefsCache::Record() const {
    PlayerPrefs::SaveRecord record;
    record.clearsAll = clearAll_;
    for (const auto& [key, value] : pending_) record.changes.emplace_back(key, value);
    return record;
}

void PrefsCache::Saved() {
    pending_.clear();
    clearAll_ = false;
}

void PrefsCache::Merge(Rows rows) {
    if (!read_) {
        clearAll_ = false;
        for (auto& [key, value] : rows) {
            pending_.erase(key);
            cache_[key] = std::move(value);
        }
        return;
    }
    for (auto& [key, value] : rows) {
        if (clearAll_ || pending_.contains(key)) continue;
        cache_[key] = std::move(value);
    }
}

void PrefsCache::RewriteEverything() {
    for (const auto& [key, value] : cache_) pending_[key] = value;
    clearAll_ = false;
}

void PrefsCache::Reset() {
    cache_.clear();
    pending_.clear();
    clearAll_ = false;
    read_ = false;
}

} // namespace Platform
