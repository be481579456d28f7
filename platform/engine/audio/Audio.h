#pragma once
// The audio stand-in: playlist controllers and sound groups that play nothing and write what would play to
// the engine's audio log (Engine::Audio()). Audio runs on unscaled time: a paused game keeps its music.
//
// Playlist controller: named playlists of songs with lengths. StartPlaylist plays the first song of a
// playlist; at a song's end SongEnded is raised with the song's name and the next song plays; after the
// last song the playlist starts again with `loopPlaylist`, else the controller stops. `startPlaylistOnAwake`
// starts `startPlaylistName` when the controller starts (its first frame), so code that instantiates a
// controller can switch it off first. State: NotInScene while the controller is not active, else Stopped,
// Playing or Paused (songs change at once, so the stand-in never cross-fades). FadeToVolume moves the volume
// linearly to the target over the time. An unknown playlist or song logs a warning and changes nothing.
//
// Sound group: variations with lengths; PlaySound plays the next variation in turn (after `delay` seconds,
// for length / pitch seconds) at a volume; several voices of one group may play at once. FadeOut lowers
// every voice linearly to silence over the time, then stops them; StopAll stops them at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"

namespace engine {

class Engine;

struct AudioLogEntry {
    double time = 0;     // unscaled engine time
    std::string source;  // node path of the controller or group
    std::string action;  // "play", "stop", "pause", "resume", "fade", "end", "fadeOut"
    std::string clip;    // playlist/song ("Battle/Song1") or sound group/variation
    float volume = 0;
    float pitch = 1;
    float delay = 0;
};

class AudioLog {
public:
    void Add(AudioLogEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<AudioLogEntry>& Entries() const { return entries_; }
    // The entries of one action, as "clip" texts in order.
    std::vector<std::string> Clips(std::string_view action) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<AudioLogEntry> entries_;
};

// A song of a playlist or a variation of a sound group: a name and a length in seconds.
struct AudioClipData {
    std::string name;
    float length = 1;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &AudioClipData::name).Field("length", &AudioClipData::length);
    }
};

struct PlaylistData {
    std::string name;
    std::vector<AudioClipData> songs;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &PlaylistData::name).Field("songs", &PlaylistData::songs);
    }
};

enum class PlaylistState : int32_t { NotInScene = 0, Stopped = 1, Playing = 2, Paused = 3, Crossfading = 4 };

class PlaylistController : public Component {
public:
    bool startPlaylistOnAwake = true;
    std::string startPlaylistName;
    bool loopPlaylist = true;
    std::vector<PlaylistData> playlists;

    Event<const std::string&> SongEnded;

    void StartPlaylist(const std::string& playlist);
    // A song of the current playlist by name.
    void PlaySong(const std::string& song);
    void StopPlaylist();
    void PausePlaylist();
    void ResumePlaylist();
    PlaylistState State() const;
    const std::string& CurrentPlaylist() const { return playlist_; }
    // The song playing or paused; empty when stopped.
    std::string CurrentSong() const;
    float SongTime() const { return songTime_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void FadeToVolume(float target, float seconds);
    bool IsFading() const { return fadeLeft_ > 0; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    friend void RegisterAudioTypes();
    const PlaylistData* FindPlaylist(std::string_view name) const;
    void PlayIndex(size_t index);
    void Write(const char* action, const std::string& clip) const;

    std::string playlist_;
    size_t song_ = 0;
    float songTime_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeLeft_ = 0, fadeTotal_ = 0;
};

class SoundGroup : public Component {
public:
    std::string groupName;  // the node's name when empty
    std::vector<AudioClipData> variations;

    struct Voice {
        std::string variation;
        float volume = 1;
        float pitch = 1;
        float delay = 0;      // seconds before it sounds
        float remaining = 0;  // seconds of sound left
        float fadeLeft = 0, fadeTotal = 0, fadeFrom = 0;
    };

    std::string GroupName() const;
    // False (and nothing plays) without variations or while the group is not active.
    bool PlaySound(float volume = 1, float pitch = 1, float delay = 0);
    // Voices waiting for their delay count as playing.
    bool IsPlaying() const { return !voices_.empty(); }
    const std::vector<Voice>& Voices() const { return voices_; }
    void StopAll();
    void FadeOut(float seconds);

    // The active group of a name across the loaded scenes, or null.
    static SoundGroup* Find(Engine& engine, std::string_view name);
    // (group, variation) of every voice playing in the loaded scenes.
    static std::vector<std::pair<std::string, std::string>> PlayingVariations(Engine& engine);

protected:
    void OnUpdate() override;
    void OnDisable() override { voices_.clear(); }

private:
    void Write(const char* action, const std::string& clip, float volume, float pitch, float delay) const;
    std::vector<Voice> voices_;
    size_t next_ = 0;
};

// Registers "engine::PlaylistController" and "engine::SoundGroup".
void RegisterAudioTypes();

}  // namespace engine
