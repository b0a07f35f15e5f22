#pragma once
// A sound file shipped with the app, found by resource path without extension
// ("Audios/sound_win"), the first of .wav, .ogg and .mp3.
//
// Clips are cached by path and shared by whoever plays them; the decoded samples
// belong to the audio backend, which loads them on first play. A missing file gives
// nullptr (and is looked for again next time, since it may appear later).
// Main thread only.
#include <memory>
#include <string>

namespace Platform {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Forgets the cached clips (tests); clips still held elsewhere stay valid.
    static void ClearCache();

    // A negative `length` is read from the file when first asked.
    AudioClip(std::string path, std::string filePath, float length);

    // The file name without extension, e.g. "sound_win".
    const std::string& Name() const { return name; }
    // The resource path the clip was loaded by.
    const std::string& Path() const { return path; }
    const std::string& FilePath() const { return filePath; }
    // Seconds; 0 when the file's length could not be read without decoding it (.ogg, .mp3).
    float Length() const;

private:
    std::string path;
    std::string filePath;
    std::string name;
    mutable float length; // < 0 until read from the file, on first ask
};

} // namespace Platform
