/*
 * Simulates music and sound effects by counting down lengths in unscaled time and writing what
 * would be heard to the engine's log. A playlist controller holds one position, a playlist name
 * and a song index, that its update moves forward; a sound group holds a list of independent
 * voices that its update ages and removes. Control calls change this state at once and log it,
 * while fades and song ends progress in OnUpdate. Song ends call out to listeners, which may
 * change the controller before the update continues.
 */
#include "platform/engine/audio/Audio.h"

#include <algorithm>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

std::vector<std::string> AudioLog::Clips(std::string_view action) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.action == action) out.push_back(e.clip);
    return out;
}

// ---- playlists ----

const PlaylistData* PlaylistController::FindPlaylist(std::string_view name) const {
    for (const auto& p : playlists)
        if (p.name == name) return &p;
    return nullptr;
}

// Without an engine the entry is dropped, while the caller's state change still stands.
void PlaylistController::Write(const char* action, const std::string& clip) const {
    Engine* engine = GetEngine();
    if (!engine) return;
    engine->Audio().Add({engine->UnscaledTime(), GetNode()->Path(), action, clip, volume_, 1, 0});
}

// Requires playlist_ to name an existing playlist and the index to lie within its songs; neither
// is checked here. Clears a pause, so choosing a song while paused resumes playing.
void PlaylistController::PlayIndex(size_t index) {
    const PlaylistData* p = FindPlaylist(playlist_);
    song_ = index;
    songTime_ = 0;
    playing_ = true;
    paused_ = false;
    Write("play", playlist_ + "/" + p->songs[index].name);
}

void PlaylistController::StartPlaylist(const std::string& playlist) {
    const PlaylistData* p = FindPlaylist(playlist);
    if (!p || p->songs.empty()) {
        Log::Warning("Playlist not found or empty: " + playlist);
        return;
    }
    // Must come before PlayIndex, which looks the playlist up by this name.
    playlist_ = playlist;
    PlayIndex(0);
}

// StopPlaylist keeps playlist_, so a song can be picked again after a stop.
void PlaylistController::PlaySong(const std::string& song) {
    const PlaylistData* p = FindPlaylist(playlist_);
    if (p)
        for (size_t i = 0; i < p->songs.size(); ++i)
            if (p->songs[i].name == song) {
                PlayIndex(i);
                return;
            }
    Log::Warning("Song not found in playlist \"" + playlist_ + "\": " + song);
}

std::string PlaylistController::CurrentSong() const {
    const PlaylistData* p = FindPlaylist(playlist_);
    return playing_ && p ? p->songs[song_].name : std::string();
}

void PlaylistController::StopPlaylist() {
    if (!playing_) return;
    // Logged before playing_ is cleared, because CurrentSong returns an empty text once it is
    // false.
    Write("stop", playlist_ + "/" + CurrentSong());
    playing_ = false;
    paused_ = false;
}

void PlaylistController::PausePlaylist() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Write("pause", playlist_ + "/" + CurrentSong());
}

void PlaylistController::ResumePlaylist() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Write("resume", playlist_ + "/" + CurrentSong());
}

// Being inactive hides the playing and paused flags without clearing them, so the former state
// shows again when the controller is re-enabled.
PlaylistState PlaylistController::State() const {
    if (!IsActiveAndEnabled()) return PlaylistState::NotInScene;
    if (!playing_) return PlaylistState::Stopped;
    return paused_ ? PlaylistState::Paused : PlaylistState::Playing;
}

void PlaylistController::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Ends a running fade, which would otherwise overwrite this volume in the next update.
    fadeLeft_ = 0;
}

void PlaylistController::FadeToVolume(float target, float seconds) {
    target = std::clamp(target, 0.0f, 1.0f);
    // The target goes into the clip text, for example "0.500000", while the entry's volume is the
    // one before the fade.
    Write("fade", std::to_string(target));
    // Handled apart because OnUpdate divides by the total time.
    if (seconds <= 0) {
        SetVolume(target);
        return;
    }
    // Starts from the present volume, so a fade begun in the middle of another continues without a
    // jump.
    fadeFrom_ = volume_;
    fadeTo_ = target;
    fadeLeft_ = fadeTotal_ = seconds;
}

void PlaylistController::OnStart() {
    // The playing_ test keeps a playlist that code started before the first frame from being
    // replaced.
    if (startPlaylistOnAwake && !startPlaylistName.empty() && !playing_) StartPlaylist(startPlaylistName);
}

void PlaylistController::OnUpdate() {
    auto dt = static_cast<float>(GetEngine()->UnscaledDeltaTime());
    // Comes before the paused test, so a fade goes on while the music is paused or stopped.
    if (fadeLeft_ > 0) {
        fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
        // Interpolates from the time left: from 1 to 0.2 over 4 seconds, with 1 second left, gives
        // 0.2 + 0.8 * 0.25 = 0.4. At zero left it is exactly the target.
        volume_ = fadeTo_ + (fadeFrom_ - fadeTo_) * (fadeLeft_ / fadeTotal_);
    }
    if (!playing_ || paused_) return;
    songTime_ += dt;
    const PlaylistData* p = FindPlaylist(playlist_);
    // Loops because one long frame can pass several songs: with lengths 1 and 2 and a step of 3.5
    // from the start, both end and the next song begins at 0.5.
    while (playing_ && p && songTime_ >= p->songs[song_].length) {
        float over = songTime_ - p->songs[song_].length;
        // A copy, since the listeners receive it after the position has moved on and may change
        // the playlists.
        std::string ended = p->songs[song_].name;
        Write("end", playlist_ + "/" + ended);
        size_t next = song_ + 1;
        if (next >= p->songs.size()) {
            if (!loopPlaylist) {
                // Cleared before the event, so a listener can start another playlist; the return
                // then leaves that choice alone.
                playing_ = false;
                SongEnded.Invoke(ended);
                return;
            }
            next = 0;
        }
        PlayIndex(next);
        // PlayIndex has reset the time to 0, so the overshoot is put back afterwards.
        songTime_ = over;
        // Raised after the next song has started, so a listener that stops or picks another song
        // overrides it.
        SongEnded.Invoke(ended);
        // Looked up again because a listener may have changed the current playlist or the list the
        // pointer leads into.
        p = FindPlaylist(playlist_);
    }
}

// ---- sound groups ----

std::string SoundGroup::GroupName() const { return groupName.empty() && GetNode() ? GetNode()->Name() : groupName; }

void SoundGroup::Write(const char* action, const std::string& clip, float volume, float pitch, float delay) const {
    Engine* engine = GetEngine();
    if (!engine) return;
    engine->Audio().Add({engine->UnscaledTime(), GetNode()->Path(), action, clip, volume, pitch, delay});
}

bool SoundGroup::PlaySound(float volume, float pitch, float delay) {
    if (variations.empty() || !IsActiveAndEnabled()) return false;
    // The remainder guards against a list that shrank since the last call: with next_ at 2 and two
    // variations left, the first one plays.
    const AudioClipData& v = variations[next_ % variations.size()];
    next_ = (next_ + 1) % variations.size();
    Voice voice;
    voice.variation = v.name;
    voice.volume = volume;
    voice.pitch = pitch;
    voice.delay = std::max(0.0f, delay);
    // A length of 3 at pitch 1.5 sounds for 2 seconds. A pitch of zero or less cannot divide, so
    // the plain length is used.
    voice.remaining = pitch > 0 ? v.length / pitch : v.length;
    voices_.push_back(voice);
    Write("play", GroupName() + "/" + v.name, volume, pitch, delay);
    return true;
}

void SoundGroup::StopAll() {
    // A silent group writes no stop entry.
    if (voices_.empty()) return;
    voices_.clear();
    Write("stop", GroupName(), 0, 1, 0);
}

void SoundGroup::FadeOut(float seconds) {
    if (voices_.empty()) return;
    if (seconds <= 0) {
        StopAll();
        return;
    }
    for (auto& v : voices_) {
        // The fade belongs to each voice, so sounds started later keep their volume. Calling again
        // restarts the full time from the volume reached so far.
        v.fadeLeft = v.fadeTotal = seconds;
        v.fadeFrom = v.volume;
    }
    Write("fadeOut", GroupName(), 0, 1, 0);
}

void SoundGroup::OnUpdate() {
    auto dt = static_cast<float>(GetEngine()->UnscaledDeltaTime());
    for (auto& v : voices_) {
        float left = dt;
        if (v.delay > 0) {
            // The delay takes its share of the step first: a step of 0.5 with 0.2 of delay left
            // leaves 0.3 for the sound.
            float used = std::min(v.delay, left);
            v.delay -= used;
            left -= used;
        }
        v.remaining -= left;
        if (v.fadeTotal > 0) {
            // Uses the whole step, so a voice fades even while it waits for its delay.
            v.fadeLeft -= dt;
            v.volume = std::max(0.0f, v.fadeFrom * v.fadeLeft / v.fadeTotal);
            // Ends the voice when its fade does, however much sound was left.
            if (v.fadeLeft <= 0) v.remaining = 0;
        }
    }
    // Both must be used up, so a voice whose fade ended during its delay stays listed until the
    // delay has passed.
    std::erase_if(voices_, [](const Voice& v) { return v.delay <= 0 && v.remaining <= 0; });
}

SoundGroup* SoundGroup::Find(Engine& engine, std::string_view name) {
    for (SoundGroup* g : engine.FindComponents<SoundGroup>())
        if (g->IsActiveAndEnabled() && g->GroupName() == name) return g;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> SoundGroup::PlayingVariations(Engine& engine) {
    std::vector<std::pair<std::string, std::string>> out;
    // Needs no test for active groups, since OnDisable clears the voices. A variation sounding
    // twice is listed twice.
    for (SoundGroup* g : engine.FindComponents<SoundGroup>())
        for (const auto& v : g->voices_) out.emplace_back(g->GroupName(), v.variation);
    return out;
}

void RegisterAudioTypes() {
    auto& registry = ComponentRegistry::Instance();
    // One lookup stands for both types, as they are registered together.
    if (registry.Find("engine::PlaylistController")) return;
    auto& p = registry.Register<PlaylistController>("engine::PlaylistController", PhaseUpdate);
    AddField(p, "startPlaylistOnAwake", &PlaylistController::startPlaylistOnAwake);
    AddField(p, "startPlaylistName", &PlaylistController::startPlaylistName);
    AddField(p, "loopPlaylist", &PlaylistController::loopPlaylist);
    AddField(p, "playlists", &PlaylistController::playlists);
    // A private member, reachable here because this function is a friend of the class.
    AddField(p, "volume", &PlaylistController::volume_);
    auto& g = registry.Register<SoundGroup>("engine::SoundGroup", PhaseUpdate);
    AddField(g, "groupName", &SoundGroup::groupName);
    AddField(g, "variations", &SoundGroup::variations);
}

}  // namespace engine
