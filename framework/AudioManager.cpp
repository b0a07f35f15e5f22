/*
 * Plays the game's sound effects and music through two audio channels and keeps an on/off switch
 * for each in PlayerPrefs. OnInited creates the channels at their stored volumes and loads the
 * effect clips; sound requests then go from enum value to clip to the sound channel. A switch is
 * simply a volume of 0 or 1, so muting does not stop playback. Until OnInited has run the channels
 * are null: play and stop requests do nothing, while mute changes are still stored and take effect
 * when the channels are made.
 */
#include "framework/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"

using Platform::AudioClip;
using Platform::AudioSource;
using Platform::PlayerPrefs;

namespace {

AudioSource* AddChannel(Platform::GameObject& object, bool loop, const char* key) {
    auto* channel = object.AddComponent<AudioSource>();
    channel->playOnAwake = false;
    channel->loop = loop;
    channel->spatialBlend = 0;
    // A key that was never stored gives 1, so a first run starts audible.
    channel->SetVolume(PlayerPrefs::GetFloat(key, 1.0f));
    return channel;
}

} // namespace

void AudioManager::OnInited() {
    MusicdAudioSource = AddChannel(gameObject(), true, PLAY_PREF_MUSIC);
    SoundAudioSource = AddChannel(gameObject(), false, PLAY_PREF_SOUND);
    LoadAudioResrouces();
}

void AudioManager::LoadAudioResrouces() {
    sound_button = AudioClip::Load("Audios/sound_clickbutton");
    sound_noti = AudioClip::Load("Audios/sound_notification");
    sound_win = AudioClip::Load("Audios/sound_win");
    sound_cell_blow = AudioClip::Load("Audios/sound_cell_blow");
    sound_cell_fall = AudioClip::Load("Audios/sound_cell_fall");
    sound_switch_turn = AudioClip::Load("Audios/sound_switch_turn");
    sound_reward = AudioClip::Load("Audios/sound_getreward");
    sound_ready = AudioClip::Load("Audios/sound_ready");
    sound_complete = AudioClip::Load("Audios/sound_complete");
}

// Returns a reference, so a value without a clip needs the static empty pointer; a local one would
// dangle.
const std::shared_ptr<AudioClip>& AudioManager::ClipOf(SoundGame sound) const {
    static const std::shared_ptr<AudioClip> none;
    switch (sound) {
    case SoundGame::Sound_Button: return sound_button;
    case SoundGame::Sound_Noti: return sound_noti;
    case SoundGame::Sound_Switch_Turn: return sound_switch_turn;
    case SoundGame::Sound_Cell_Fall: return sound_cell_fall;
    case SoundGame::Sound_Cell_Blow: return sound_cell_blow;
    case SoundGame::Sound_Win: return sound_win;
    case SoundGame::Sound_GetReward: return sound_reward;
    case SoundGame::Sound_Ready: return sound_ready;
    case SoundGame::Sound_Complete: return sound_complete;
    case SoundGame::Sound_Unbox_Reward: break;
    }
    return none;
}

// A missing clip makes this call reload the whole set and return silently; the sound can be heard
// from the next request on, if loading then worked.
void AudioManager::PlaySound(SoundGame sound) {
    const std::shared_ptr<AudioClip>& clip = ClipOf(sound);
    if (!clip) {
        LoadAudioResrouces();
        return;
    }
    PlaySound(clip);
}

void AudioManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && SoundAudioSource) SoundAudioSource->PlayOneShot(clip);
}

void AudioManager::PlayMusic(const std::shared_ptr<AudioClip>& clip) {
    if (!MusicdAudioSource) return;
    MusicdAudioSource->clip = clip;
    MusicdAudioSource->Play();
}

void AudioManager::PlayMusic(MusicGame) {}

void AudioManager::StopMusic() {
    if (MusicdAudioSource) MusicdAudioSource->Stop();
}

void AudioManager::StopAllMusics() { StopMusic(); }

void AudioManager::StopAllSounds() {
    if (SoundAudioSource) SoundAudioSource->Stop();
}

void AudioManager::StopAll() {
    StopMusic();
    StopAllSounds();
}

// The value is saved even without a channel, because AddChannel reads the same key later. Save
// runs on each change, so Mute and Unmute save twice.
void AudioManager::SetSwitch(AudioSource* channel, const char* key, float value) {
    if (channel) channel->SetVolume(value);
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

void AudioManager::MuteSound() { SetSwitch(SoundAudioSource, PLAY_PREF_SOUND, 0); }
// Restores full volume, not the earlier one: a channel that started at a stored 0.4 comes back at
// 1 after mute and unmute.
void AudioManager::UnmuteSound() { SetSwitch(SoundAudioSource, PLAY_PREF_SOUND, 1); }
void AudioManager::MuteMusic() { SetSwitch(MusicdAudioSource, PLAY_PREF_MUSIC, 0); }
void AudioManager::UnmuteMusic() { SetSwitch(MusicdAudioSource, PLAY_PREF_MUSIC, 1); }

void AudioManager::Mute() {
    MuteSound();
    MuteMusic();
}

void AudioManager::Unmute() {
    UnmuteSound();
    UnmuteMusic();
}

// Before OnInited there is no channel; the stored switch is what the channel will get.
bool AudioManager::IsChannelMuted(const AudioSource* channel, const char* key) {
    // The exact comparison works because muting writes exactly 0; a stored 0.2 counts as audible.
    return (channel ? channel->Volume() : PlayerPrefs::GetFloat(key, 1.0f)) == 0.0f;
}

bool AudioManager::IsSoundMuted() const { return IsChannelMuted(SoundAudioSource, PLAY_PREF_SOUND); }
bool AudioManager::IsMusicMuted() const { return IsChannelMuted(MusicdAudioSource, PLAY_PREF_MUSIC); }
bool AudioManager::IsMuted() const { return IsMusicMuted() || IsSoundMuted(); }

// One muted channel is enough for IsMuted, so a mixed state turns both on: music 0 and sound 1
// become 1 and 1, and the next call makes them 0 and 0.
void AudioManager::SwitchState() {
    if (IsMuted()) {
        UnmuteSound();
        UnmuteMusic();
    } else {
        MuteSound();
        MuteMusic();
    }
}

void AudioManager::SwitchMusicState() {
    if (IsMusicMuted())
        UnmuteMusic();
    else
        MuteMusic();
}

void AudioManager::SwitchSoundState() {
    if (IsSoundMuted())
        UnmuteSound();
    else
        MuteSound();
}
