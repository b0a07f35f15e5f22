#pragma once
// Decoded downloaded pictures, decoded away from the main thread and kept for the session.
//
// Decoding a large picture costs tens of milliseconds even within PictureDecoder's limits, too
// much inside a frame or during start-up, so the main thread never decodes one: it asks for a
// file (Request), reads whether it is ready (StateOf) frame by frame, and turns the kept pixels
// into a sprite (Get, then PictureDecoder::ToSprite, a copy). A download that decoded its picture
// to check it hands the pixels over (Put) so the same file is never decoded twice. The worker
// thread only reads files and decodes; a file that does not decode reads Failed (the caller
// decides what to do with it). All members are safe on any thread. The destructor waits for the
// picture being decoded (bounded by the limits), then drops the queue.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PictureDecoder.h"

namespace Platform {

class PictureCache {
public:
    enum class State { Unknown, Pending, Ready, Failed };
    // A file larger than this is not read (a downloaded picture is never larger).
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{8} << 20;

    explicit PictureCache(PictureLimits limits = {});
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Queues the file for decoding unless it is already known (pending, ready or failed).
    void Request(const std::string& path);
    // Keeps pixels decoded elsewhere (a download's check) as the file's picture.
    void Put(const std::string& path, PicturePixels pixels);
    // Forgets the file (replaced or deleted): the next Request decodes it again.
    void Forget(const std::string& path);
    State StateOf(const std::string& path) const;
    // The file's pixels once Ready, else nullptr.
    std::shared_ptr<const PicturePixels> Get(const std::string& path) const;
    // Blocks until nothing is pending, `timeoutMs` at most (tests, headless runs). True when idle.
    bool WaitIdle(long timeoutMs) const;

private:
    struct Entry {
        State state = State::Unknown;
        std::shared_ptr<const PicturePixels> pixels;
    };
    void Work();

    const PictureLimits limits;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Entry> entries;
    std::vector<std::string> queue;
    bool stopping = false;
    std::thread worker; // last: started once the rest is built
};

} // namespace Platform
