#include "settings/sound_manager.h"

#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// The manager Instance last found, kept by the scene rather than in a static.
struct RememberedSoundManager {
    platform::ObjectRef object;
};

bool InRange(int index, const std::vector<platform::ClipRef>& clips) {
    return index >= 0 && static_cast<std::size_t>(index) < clips.size();
}

void Clear(platform::AudioSource& channel) {
    channel.Stop();
    channel.clip = nullptr;
}

}  // namespace

SoundManager* SoundManager::Instance(platform::Scene& scene) {
    auto& remembered = scene.Shared<RememberedSoundManager>();
    SoundManager* manager = platform::ComponentOf<SoundManager>(remembered.object);
    if (manager == nullptr) {
        manager = scene.FindComponent<SoundManager>();
        remembered.object = manager != nullptr ? manager->GetObject().Ref() : platform::ObjectRef{};
    }
    if (manager == nullptr) scene.log.Write("SoundManager Instance Error");
    return manager;
}

// Channels are made here rather than in Start so that they exist as soon as the manager
// does: whatever plays through it in its own Awake or Start finds them in place.
void SoundManager::Awake() {
    platform::Object& self = GetObject();
    BGMsource = &self.AddComponent<platform::AudioSource>();
    BGMsource->loop = true;
    for (auto& channel : SEsources) {
        channel = &self.AddComponent<platform::AudioSource>();
        channel->spatial = true;
    }
    for (auto& channel : VoiceSources) {
        channel = &self.AddComponent<platform::AudioSource>();
        channel->spatial = true;
    }
}

// Counted in Start, once the scene has set the tag and every object of the scene exists.
void SoundManager::Start() {
    platform::Object& self = GetObject();
    if (GetScene().FindAllWithTag(names::kSoundManagerTag).size() >= 2)
        GetScene().Destroy(self);
    else
        self.surviveSceneLoad = true;
}

void SoundManager::Update(float) {
    BGMsource->mute = volume.Mute;
    BGMsource->volume = volume.BGM;
    for (auto* channel : SEsources) {
        channel->mute = volume.Mute;
        channel->volume = volume.SE;
    }
    for (auto* channel : VoiceSources) {
        channel->mute = volume.Mute;
        channel->volume = volume.Voice;
    }
}

const platform::OperationTable& SoundManager::Operations() const {
    using platform::Op;
    static const platform::OperationTable table{
        Op("PlayBGM", &SoundManager::PlayBGM),
        Op("StopBGM", &SoundManager::StopBGM),
        Op("StopSE", &SoundManager::StopSE),
        Op("StopVoice", &SoundManager::StopVoice),
    };
    return table;
}

void SoundManager::PlayBGM(int index) {
    if (!InRange(index, BGM)) return;
    if (BGMsource->clip == BGM[static_cast<std::size_t>(index)]) return;
    BGMsource->Stop();
    BGMsource->clip = BGM[static_cast<std::size_t>(index)];
    BGMsource->Play();
}

void SoundManager::StopBGM() { Clear(*BGMsource); }

void SoundManager::PlaySE(int index, const platform::Object& position) {
    if (!InRange(index, SE)) return;
    for (auto* channel : SEsources) {
        MoveTo(position);
        if (channel->IsPlaying()) continue;
        channel->clip = SE[static_cast<std::size_t>(index)];
        channel->Play();
        return;
    }
}

void SoundManager::StopSE() {
    for (auto* channel : SEsources) Clear(*channel);
}

void SoundManager::PlayVoice(int index, const platform::Object& position) {
    if (!InRange(index, Voice)) return;
    for (auto* channel : VoiceSources) {
        if (channel->IsPlaying()) continue;
        MoveTo(position);
        channel->clip = Voice[static_cast<std::size_t>(index)];
        channel->Play();
        return;
    }
}

// The caller is trusted with the index; one outside the list plays nothing rather than
// reading past it.
void SoundManager::PlayVoicePlayer(int index, const platform::Object& position) {
    MoveTo(position);
    platform::AudioSource& channel = *VoiceSources[0];
    if (channel.IsPlaying() || !InRange(index, Voice)) return;
    channel.clip = Voice[static_cast<std::size_t>(index)];
    channel.Play();
}

void SoundManager::StopVoice() {
    for (auto* channel : VoiceSources) Clear(*channel);
}

void SoundManager::MoveTo(const platform::Object& position) {
    GetObject().transform.SetPosition(position.transform.Position());
}

}  // namespace crossing
