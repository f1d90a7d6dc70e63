#include "platform/audio/openal_device.h"

#include "platform/runtime/dev_log.h"

#ifdef CROSSING_HAVE_OPENAL

#include <AL/al.h>
#include <AL/alc.h>
#if defined(CROSSING_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

#include <glm/glm.hpp>

#include "platform/audio/audio_source.h"
#include "platform/audio/master_limiter.h"
#include "platform/runtime/active_camera.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/component_list.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace {

// Positional sources play at full volume up to this distance and fall off as
// reference / distance beyond it, down to what they give at the far distance: what happens
// at the crossing is heard whole from the orbiting camera, what happens far off less.
constexpr float kReferenceDistance = 60.0f;
constexpr float kMaxDistance = 200.0f;
// Loops (music, background beds) fade in over this long; anything cut short, a loop or an
// effect, fades out over it, so no source starts or stops mid-waveform with a click.
constexpr float kFadeSeconds = 0.06f;
// A fade moves at most this far in one mirror: a slow frame lengthens it instead of
// cutting it short into a click.
constexpr float kLongestFadeStep = 1.0f / 30.0f;
// The whole mix is lifted to the level of a casual game, -18 dBFS over a level of play;
// the master limiter keeps the loudest moments from clipping.
constexpr float kMasterGain = 2.8f;
// How far ahead the limiter looks into each clip: past the next mirror, with the frames
// OpenAL has mixed ahead, even when a slow frame delays that mirror as long as the
// longest step the mix takes (see Elapsed).
constexpr float kLookAheadSeconds = 0.25f;
// The look-ahead is cut into slots; the voices' peaks are added slot by slot, as they
// will sound together, and the loudest slot bounds the mix.
constexpr float kSlotSeconds = 0.01f;
constexpr std::size_t kSlots = static_cast<std::size_t>(kLookAheadSeconds / kSlotSeconds + 0.5f);

// The engine's frame has +x to the right of forward +z, OpenAL's has it to the left:
// z is mirrored on the way in, so left stays left.
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

struct CloseDevice {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct DestroyContext {
    void operator()(ALCcontext* context) const {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
using DeviceHandle = std::unique_ptr<ALCdevice, CloseDevice>;
using ContextHandle = std::unique_ptr<ALCcontext, DestroyContext>;

#if defined(CROSSING_HAVE_ALSA)
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// OpenAL Soft and ALSA explain a missing sound card in many lines of their own; the game
// says it in one. OpenAL reads its log level when first called; one the user set stays.
void QuietenSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(CROSSING_HAVE_ALSA)
    snd_lib_error_set_handler(IgnoreAlsa);
#endif
}

// Mirrors the scene's sources to OpenAL sources, one each, made when a source first plays
// and handed over to fade out when it stops, changes clip or goes away. Buffers are made
// once per clip and kept, with their clip, until the device closes.
class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(DeviceHandle device, ContextHandle context)
        : device_(std::move(device)), context_(std::move(context)) {}
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void Mirror(Scene& scene) override;
    bool Audible() const override { return true; }

private:
    struct Voice {
        ObjectRef owner;
        ALuint source = 0;
        // The clip the OpenAL source was started with; null while it is not playing.
        const AudioClip* clip = nullptr;
        int playCount = 0;
        bool seen = false;
        // Of the fade-in, 0 to 1.
        float level = 1.0f;
    };
    // An OpenAL source let go of, fading to silence before it is deleted.
    struct Fading {
        ALuint source = 0;
        float gain = 0.0f;
        float level = 1.0f;
        float peak = 1.0f;
    };
    struct Buffer {
        ClipRef clip;
        ALuint name = 0;
        PeakEnvelope envelope;
    };

    // Seconds of real time since the last mirror, as the mix runs in real time.
    float Elapsed();
    void FadeOut(Voice& voice);
    void StepFades(float dt);
    void MirrorListener(Scene& scene);
    void MirrorSource(const AudioSource& audio, Voice& voice, DevLog& log, float fadeStep);
    bool Prepare(const AudioSource& audio, Voice& voice, DevLog& log);
    void Apply(const AudioSource& audio, const Voice& voice);
    ALuint BufferFor(const ClipRef& clip);
    static void Release(Voice& voice);
    // The loudest the mix can get over the look-ahead, before the master gain.
    float MixBound(Scene& scene);
    // Where the listener is and which way its right hand points.
    struct Ears {
        glm::vec3 position{0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
    };
    using Slots = std::array<float, kSlots>;
    void AddVoiceBound(const AudioSource& audio, const Voice* voice, const Ears& ears, Slots& left, Slots& right);

    // The context goes before the device it mixes on.
    DeviceHandle device_;
    ContextHandle context_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<Fading> fading_;
    MasterLimiter limiter_;
    std::chrono::steady_clock::time_point lastMirror_ = std::chrono::steady_clock::now();
    bool reportedShortage_ = false;
};

OpenAlDevice::~OpenAlDevice() {
    for (auto& entry : voices_) Release(entry.second);
    for (Fading& f : fading_) {
        alSourceStop(f.source);
        alDeleteSources(1, &f.source);
    }
    for (auto& entry : buffers_) alDeleteBuffers(1, &entry.second.name);
}

float OpenAlDevice::Elapsed() {
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - lastMirror_).count();
    lastMirror_ = now;
    return std::clamp(dt, 0.0f, 0.25f);
}

void OpenAlDevice::FadeOut(Voice& voice) {
    if (voice.source == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (voice.clip != nullptr && state == AL_PLAYING) {
        ALfloat gain = 0.0f;
        alGetSourcef(voice.source, AL_GAIN, &gain);
        const auto buffer = buffers_.find(voice.clip);
        fading_.push_back({voice.source, gain, 1.0f, buffer != buffers_.end() ? buffer->second.envelope.Peak() : 1.0f});
    } else {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    voice.source = 0;
    voice.clip = nullptr;
}

void OpenAlDevice::StepFades(float dt) {
    for (Fading& f : fading_) {
        f.level -= dt / kFadeSeconds;
        alSourcef(f.source, AL_GAIN, f.gain * std::max(f.level, 0.0f));
    }
    // A source is deleted only once a mirror has sent it silence, so the mix has faded it.
    std::erase_if(fading_, [](Fading& f) {
        if (f.level > -0.5f) return false;
        alSourceStop(f.source);
        alDeleteSources(1, &f.source);
        return true;
    });
}

void OpenAlDevice::Mirror(Scene& scene) {
    const float dt = Elapsed();
    // The changes of one mirror reach the mix together: a voice started here is mixed
    // from its first sample under the gain the limiter chose for it.
    alcSuspendContext(context_.get());
    const float fadeStep = std::min(dt, kLongestFadeStep);
    StepFades(fadeStep);
    MirrorListener(scene);
    alListenerf(AL_GAIN, limiter_.Gain(kMasterGain, MixBound(scene), dt));
    for (auto& entry : voices_) entry.second.seen = false;
    for (AudioSource* audio : scene.Shared<ComponentList<AudioSource>>().Items()) {
        const ObjectRef owner = audio->GetObject().Ref();
        auto [it, added] = voices_.try_emplace(audio);
        Voice& voice = it->second;
        // A new source may have been made where a removed one lived.
        if (!added && !(voice.owner == owner)) {
            FadeOut(voice);
            voice = Voice{};
        }
        voice.owner = owner;
        voice.seen = true;
        MirrorSource(*audio, voice, scene.log, fadeStep);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
        } else {
            FadeOut(it->second);
            it = voices_.erase(it);
        }
    }
    alcProcessContext(context_.get());
}

float OpenAlDevice::MixBound(Scene& scene) {
    Ears ears;
    if (const Camera* camera = ActiveCamera(scene)) {
        const Transform& place = camera->GetObject().transform;
        ears.position = place.Position();
        ears.right = place.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    }
    // A voice fading out is over within the first slots; it counts whole in each, and in
    // both channels.
    float fading = 0.0f;
    for (const Fading& f : fading_) fading += f.gain * std::max(f.level, 0.0f) * f.peak;
    Slots left{}, right{};
    left.fill(fading);
    right.fill(fading);
    for (const AudioSource* audio : scene.Shared<ComponentList<AudioSource>>().Items()) {
        const auto it = voices_.find(audio);
        const bool same = it != voices_.end() && it->second.owner == audio->GetObject().Ref();
        AddVoiceBound(*audio, same ? &it->second : nullptr, ears, left, right);
    }
    return std::max(*std::max_element(left.begin(), left.end()), *std::max_element(right.begin(), right.end()));
}

// A voice about to start is counted from its first frame; one playing on, from where
// OpenAL's mixer is in it. A placed voice is shared between the channels by where it is,
// at constant power; any other sounds whole in both.
void OpenAlDevice::AddVoiceBound(const AudioSource& audio, const Voice* voice, const Ears& ears, Slots& left,
                                 Slots& right) {
    if (!audio.IsPlaying() || audio.mute || audio.clip == nullptr || audio.clip->Samples().empty()) return;
    const bool restart = voice == nullptr || audio.PlayCount() != voice->playCount || audio.clip.get() != voice->clip;
    ALint offset = 0;
    if (!restart && voice->source != 0) alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    // A fading-in loop is counted at the level it reaches by the next mirror.
    const float level =
        restart ? (audio.loop ? 0.0f : 1.0f) : std::min(1.0f, voice->level + kLookAheadSeconds / kFadeSeconds);
    float gain = std::max(0.0f, audio.volume) * level;
    float toLeft = 1.0f, toRight = 1.0f;
    if (audio.spatial) {
        const glm::vec3 away = audio.GetObject().transform.Position() - ears.position;
        const float d = glm::length(away);
        gain *= kReferenceDistance / std::clamp(d, kReferenceDistance, kMaxDistance);
        const float side = d > 1e-3f ? std::clamp(glm::dot(away / d, ears.right), -1.0f, 1.0f) : 0.0f;
        toLeft = std::sqrt(0.5f * (1.0f - side));
        toRight = std::sqrt(0.5f * (1.0f + side));
    }
    if (gain <= 0.0f) return;
    BufferFor(audio.clip);
    const PeakEnvelope& envelope = buffers_.at(audio.clip.get()).envelope;
    const auto slot = static_cast<std::size_t>(kSlotSeconds * static_cast<float>(audio.clip->SampleRate()));
    for (std::size_t i = 0; i < kSlots; ++i) {
        const float peak =
            gain * envelope.PeakAhead(static_cast<std::size_t>(std::max(offset, 0)) + i * slot, slot, audio.loop);
        left[i] += peak * toLeft;
        right[i] += peak * toRight;
    }
}

void OpenAlDevice::MirrorListener(Scene& scene) {
    const Camera* camera = ActiveCamera(scene);
    if (camera == nullptr) return;
    const Transform& place = camera->GetObject().transform;
    const glm::quat rotation = place.Rotation();
    const glm::vec3 position = ToAl(place.Position());
    const glm::vec3 at = ToAl(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 up = ToAl(rotation * glm::vec3(0.0f, 1.0f, 0.0f));
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// A new Play (or a new clip on a playing source) starts a fresh OpenAL source from the
// beginning, a loop fading in, while the one before fades out; a source the bookkeeping
// no longer counts as playing fades out.
void OpenAlDevice::MirrorSource(const AudioSource& audio, Voice& voice, DevLog& log, float fadeStep) {
    const bool restart = audio.PlayCount() != voice.playCount || audio.clip.get() != voice.clip;
    voice.playCount = audio.PlayCount();
    if (!audio.IsPlaying() || audio.clip->Samples().empty()) {
        FadeOut(voice);
        return;
    }
    if (restart) {
        FadeOut(voice);
        if (!Prepare(audio, voice, log)) return;
        voice.level = audio.loop ? 0.0f : 1.0f;
    } else if (voice.level < 1.0f) {
        // The mix glides from one gain to the next, but takes a voice's first gain as it
        // finds it: the fade begins once the voice has been mixed at silence.
        ALint offset = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
        if (offset > 0) voice.level = std::min(1.0f, voice.level + fadeStep / kFadeSeconds);
    }
    Apply(audio, voice);
    if (restart) alSourcePlay(voice.source);
}

bool OpenAlDevice::Prepare(const AudioSource& audio, Voice& voice, DevLog& log) {
    if (voice.source == 0) {
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            voice.source = 0;
            if (!reportedShortage_) log.Write("Sound: OpenAL has no free voice; some sounds are not heard");
            reportedShortage_ = true;
            return false;
        }
        alSourcef(voice.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(voice.source, AL_MAX_DISTANCE, kMaxDistance);
    }
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(audio.clip)));
    voice.clip = audio.clip.get();
    return true;
}

void OpenAlDevice::Apply(const AudioSource& audio, const Voice& voice) {
    alSourcef(voice.source, AL_GAIN, audio.mute ? 0.0f : std::max(0.0f, audio.volume) * voice.level);
    alSourcei(voice.source, AL_LOOPING, audio.loop ? AL_TRUE : AL_FALSE);
    alSourcei(voice.source, AL_SOURCE_RELATIVE, audio.spatial ? AL_FALSE : AL_TRUE);
    const glm::vec3 position = audio.spatial ? ToAl(audio.GetObject().transform.Position()) : glm::vec3(0.0f);
    alSource3f(voice.source, AL_POSITION, position.x, position.y, position.z);
}

ALuint OpenAlDevice::BufferFor(const ClipRef& clip) {
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.name;
    ALuint name = 0;
    alGenBuffers(1, &name);
    const std::vector<std::int16_t>& samples = clip->Samples();
    alBufferData(name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
    buffers_.emplace(clip.get(), Buffer{clip, name, PeakEnvelope(samples, clip->Channels())});
    return name;
}

void OpenAlDevice::Release(Voice& voice) {
    if (voice.source == 0) return;
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
    voice.source = 0;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(DevLog& log, const std::string& deviceName) {
    const std::string shown = deviceName.empty() ? "the default output" : "\"" + deviceName + "\"";
    QuietenSoundLibraries();
    DeviceHandle device(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    if (device == nullptr) {
        log.Write("No sound device: OpenAL could not open " + shown + "; the game runs silent");
        return std::make_unique<SilentAudioDevice>();
    }
    ContextHandle context(alcCreateContext(device.get(), nullptr));
    if (context == nullptr || alcMakeContextCurrent(context.get()) == ALC_FALSE) {
        log.Write("No sound device: OpenAL opened " + shown +
                  " but could not start mixing on it; the game runs silent");
        return std::make_unique<SilentAudioDevice>();
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, kMasterGain);
    alDopplerFactor(0.0f);
    const ALCchar* name = alcGetString(device.get(), ALC_DEVICE_SPECIFIER);
    log.Write(std::string("Sound device: ") + (name != nullptr ? name : "OpenAL"));
    return std::make_unique<OpenAlDevice>(std::move(device), std::move(context));
}

}  // namespace crossing::platform

#else

namespace crossing::platform {

std::unique_ptr<AudioDevice> OpenAudioDevice(DevLog& log, const std::string&) {
    log.Write("No sound device: this build has no OpenAL; the game runs silent");
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace crossing::platform

#endif
