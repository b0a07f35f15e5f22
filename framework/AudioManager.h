#pragma once
// The game's sound effects and the two stored on/off switches for sound and music.
//
// A scene singleton brought up by the game's root manager after the preference store
// and before the undo manager. OnInited adds two sources to the manager's object:
//   - the music channel (MusicdAudioSource): loops, 2D, does not start by itself;
//   - the sound channel (SoundAudioSource): no loop, 2D, every request an overlapping
//     one-shot.
// Each channel's volume is its stored switch ("PLAY_PREF_MUSIC", "PLAY_PREF_SOUND",
// floats, 1 when absent), and the volume is the switch: a channel is muted exactly
// when its volume is 0. Every switch change is written to disk at once.
//
// A muted channel still plays, at volume 0; nothing checks the switch before playing.
// A clip whose resource is missing stays empty; each request for it loads every clip
// again and plays nothing, so a clip that shows up later is picked up.
// Main thread only.
#include <memory>

#include "framework/SSingleton.h"
#include "framework/SoundGame.h"

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

class AudioManager : public InHouseSDK::SSingleton<AudioManager> {
public:
    static constexpr const char* PLAY_PREF_SOUND = "PLAY_PREF_SOUND";
    static constexpr const char* PLAY_PREF_MUSIC = "PLAY_PREF_MUSIC";

    // Observers of components on this manager's object; null until OnInited.
    Platform::AudioSource* MusicdAudioSource = nullptr;
    Platform::AudioSource* SoundAudioSource = nullptr;

    // The clip of `sound`, once, on top of whatever is sounding.
    void PlaySound(SoundGame sound);
    // A clip that comes with other data (an emoji's sound), once, on the sound channel.
    // A null clip plays nothing.
    void PlaySound(const std::shared_ptr<Platform::AudioClip>& clip);

    // Puts `clip` on the music channel and starts it, looping.
    void PlayMusic(const std::shared_ptr<Platform::AudioClip>& clip);
    // No music id is defined: does nothing.
    void PlayMusic(MusicGame music);
    void StopMusic();
    void StopAllMusics();
    // Cuts off every one-shot in progress.
    void StopAllSounds();
    void StopAll();

    void MuteSound();
    void UnmuteSound();
    void MuteMusic();
    void UnmuteMusic();
    void Mute();
    void Unmute();

    bool IsSoundMuted() const;
    bool IsMusicMuted() const;
    // Either channel muted.
    bool IsMuted() const;

    // Muted (either channel): unmute both; otherwise mute both.
    void SwitchState();
    void SwitchMusicState();
    void SwitchSoundState();

protected:
    void OnInited() override;

private:
    // Loads the nine clips, in table order of loading, each into its field; a missing
    // resource leaves its field empty.
    void LoadAudioResrouces();
    const std::shared_ptr<Platform::AudioClip>& ClipOf(SoundGame sound) const;
    // Sets the channel's volume (when it exists) and stores the switch at once.
    static void SetSwitch(Platform::AudioSource* channel, const char* key, float value);
    static bool IsChannelMuted(const Platform::AudioSource* channel, const char* key);

    std::shared_ptr<Platform::AudioClip> sound_button;
    std::shared_ptr<Platform::AudioClip> sound_noti;
    std::shared_ptr<Platform::AudioClip> sound_win;
    std::shared_ptr<Platform::AudioClip> sound_cell_fall;
    std::shared_ptr<Platform::AudioClip> sound_cell_blow;
    std::shared_ptr<Platform::AudioClip> sound_switch_turn;
    std::shared_ptr<Platform::AudioClip> sound_reward;
    std::shared_ptr<Platform::AudioClip> sound_ready;
    std::shared_ptr<Platform::AudioClip> sound_complete;
};
