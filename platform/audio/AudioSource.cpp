/*
 * Turns a component's play requests into backend voices and remembers their ids, so that later
 * volume changes and stops reach them. The clip has one voice, main; one-shots have a list with
 * the scale each was started at. An id stays here after its sound ends by itself, so whether it
 * still sounds is asked of the backend.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Platform {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source ('" + gameObject().Name() + "')");
    return false;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioBackend& backend = AudioBackend::Current();
    if (main) backend.SetVolume(main, volume);
    // Each one-shot keeps its own scale: source volume 0.5 and scale 0.8 give 0.4.
    for (const Voice& voice : oneShots) backend.SetVolume(voice.id, volume * voice.scale);
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    AudioBackend& backend = AudioBackend::Current();
    if (main) backend.Stop(main);
    main = backend.Play(*clip, volume, loop, false, InstanceId());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    AudioBackend& backend = AudioBackend::Current();
    // Ended one-shots are dropped here, so the list does not grow with every shot.
    std::erase_if(oneShots, [&](const Voice& voice) { return !backend.IsPlaying(voice.id); });
    // There is no upper limit: scale 3 at volume 0.5 asks for 1.5, which the backend clamps to 1,
    // and at volume 0.2 the same voice gets 0.6.
    const float scale = std::max(0.0f, volumeScale);
    if (VoiceId id = backend.Play(*oneShot, volume * scale, false, true, InstanceId())) oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (main) backend.Stop(main);
    main = 0;
    for (const Voice& voice : oneShots) backend.Stop(voice.id);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    AudioBackend& backend = AudioBackend::Current();
    if (main && backend.IsPlaying(main)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

} // namespace Platform
