#pragma once
// A sound emitter on a scene object (always 2D here: there is no spatial audio).
//
// Play() puts `clip` on the source, restarting it if it was playing; PlayOneShot()
// plays a clip on top of whatever sounds, any number at once, at the source's
// volume times `volumeScale`. Stop() silences the clip and every one-shot this
// source started. The volume applies to what is sounding as well as to what starts
// later, so muting a source silences its one-shots in progress.
//
// A source plays only while active and enabled; disabling or destroying it stops
// its sounds. With playOnAwake set, the clip starts when the source is created
// (template-built objects set the fields before that moment).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace Platform {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0; // kept for templates; sound is always 2D

    float Volume() const { return volume; }
    // Clamped to 0..1.
    void SetVolume(float value);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    // The clip or any one-shot of this source is sounding.
    bool IsPlaying() const;

    std::string TypeName() const override { return "AudioSource"; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id;
        float scale;
    };
    bool CanPlay() const;

    float volume = 1;
    VoiceId main = 0;
    std::vector<Voice> oneShots;
};

} // namespace Platform
