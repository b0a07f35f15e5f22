#include "platform/render/PictureCache.h"

#include <chrono>

#include "platform/storage/FileSystem.h"

namespace Platform {

PictureCache::PictureCache(PictureLimits limits) : limits(limits), worker([this] { Work(); }) {}

PictureCache::~PictureCache() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void PictureCache::Request(const std::string& path) {
    {
        std::lock_guard lock(mutex);
        Entry& entry = entries[path];
        if (entry.state != State::Unknown) return;
        entry.state = State::Pending;
        queue.push_back(path);
    }
    changed.notify_all();
}

void PictureCache::Put(const std::string& path, PicturePixels pixels) {
    {
        std::lock_guard lock(mutex);
        entries[path] = Entry{State::Ready, std::make_shared<const PicturePixels>(std::move(pixels))};
    }
    changed.notify_all();
}

void PictureCache::Forget(const std::string& path) {
    std::lock_guard lock(mutex);
    entries.erase(path);
}

PictureCache::State PictureCache::StateOf(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto it = entries.find(path);
    return it == entries.end() ? State::Unknown : it->second.state;
}

std::shared_ptr<const PicturePixels> PictureCache::Get(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto it = entries.find(path);
    return it == entries.end() ? nullptr : it->second.pixels;
}

bool PictureCache::WaitIdle(long timeoutMs) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        for (const auto& [path, entry] : entries)
            if (entry.state == State::Pending) return false;
        return true;
    });
}

void PictureCache::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) break;
        const std::string path = queue.front();
        queue.erase(queue.begin());
        lock.unlock();
        const std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadAllBytes(path, MAX_FILE_BYTES);
        std::optional<PicturePixels> pixels = bytes ? PictureDecoder::DecodePixels(*bytes, limits) : std::nullopt;
        lock.lock();
        // Forgotten or replaced (Put) meanwhile: what was decoded is stale.
        const auto it = entries.find(path);
        if (it == entries.end() || it->second.state != State::Pending) continue;
        if (pixels)
            it->second = Entry{State::Ready, std::make_shared<const PicturePixels>(std::move(*pixels))};
        else
            it->second.state = State::Failed;
        changed.notify_all();
    }
    lock.unlock();
    PictureDecoder::ReleaseThreadState();
}

} // namespace Platform
