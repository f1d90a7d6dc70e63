/*
 * Exercises the sound manager through its public calls: one looping music channel, a pool of four
 * effect channels, a pool of four voice channels, the volume record copied onto them, and the
 * lookup that yields a single manager per scene. Every test but the last builds a Manager, whose
 * constructor fills the clip lists and runs one frame before the test body begins. Play and stop
 * calls show on the channels at once, so they are read straight afterwards, whereas volume changes
 * and removed objects are read after a further frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "settings/sound_manager.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::Object;

// A started manager with two music tracks and long effect and voice clips, so nothing
// finishes during a test.
struct Manager {
    // Members initialise in declaration order and each one is reached through one above it: the
    // scene from t, the object from the scene, the component from the object. Reordering them
    // would bind a reference through something not yet built.
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    Object& object = Tagged(scene);
    SoundManager& manager = object.AddComponent<SoundManager>();
    Object& here = scene.CreateObject("Here");

    // Two clips in each list make 0 and 1 the valid indices, so the tests use -1 and 2 as the
    // nearest values outside.
    Manager() {
        for (int i = 0; i < 2; ++i) {
            manager.BGM.push_back(platform::AudioClip::Silent("music" + std::to_string(i), 60.0f));
            manager.SE.push_back(platform::AudioClip::Silent("se" + std::to_string(i), 30.0f));
            manager.Voice.push_back(platform::AudioClip::Silent("voice" + std::to_string(i), 30.0f));
        }
        here.transform.localPosition = {3.0f, 0.0f, -2.0f};
        t.Frames(1);
    }

    // The tag is set before the caller adds the component, so a manager can be found by tag from
    // the moment it exists.
    static Object& Tagged(platform::Scene& scene) {
        Object& o = scene.CreateObject("SoundManager");
        o.tag = names::kSoundManagerTag;
        return o;
    }
    // Counts channels sounding now, not sounds requested, so a dropped request does not show here.
    int SEPlaying() const {
        int playing = 0;
        for (auto* channel : manager.SEsources) playing += channel->IsPlaying() ? 1 : 0;
        return playing;
    }
};

TEST(SoundManager, ChannelsAreSourcesOnItsOwnObjectAndMusicLoops) {
    Manager m;
    // One music channel, four for effects and four for voices: 1 + 4 + 4 = 9.
    EXPECT_EQ(m.object.GetComponents<platform::AudioSource>().size(), 9u);
    EXPECT_TRUE(m.manager.BGMsource->loop);
    EXPECT_EQ(&m.manager.BGMsource->GetObject(), &m.object);
    EXPECT_TRUE(m.object.surviveSceneLoad);
}

TEST(SoundManager, PlayBGMKeepsTheSameTrackGoingAndSwitchesToAnother) {
    Manager m;
    auto& music = *m.manager.BGMsource;
    m.manager.PlayBGM(0);
    m.t.Frames(10);
    m.manager.PlayBGM(0);
    // The play count is what reveals a restart; IsPlaying would be true either way.
    EXPECT_EQ(music.PlayCount(), 1);
    EXPECT_EQ(music.clip, m.manager.BGM[0]);

    m.manager.PlayBGM(1);
    EXPECT_EQ(music.PlayCount(), 2);
    EXPECT_EQ(music.clip, m.manager.BGM[1]);
    EXPECT_TRUE(music.IsPlaying());

    // A bad index is ignored outright: the current track keeps its clip and nothing is started.
    for (int outside : {-1, 2}) m.manager.PlayBGM(outside);
    EXPECT_EQ(music.PlayCount(), 2);
    EXPECT_EQ(music.clip, m.manager.BGM[1]);

    m.manager.StopBGM();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.clip, nullptr);
}

TEST(SoundManager, AFullEffectPoolDropsTheFifthSoundButStillMoves) {
    Manager m;
    // i % 2 puts clips 0, 1, 0, 1 on channels 0 to 3, so one clip may sound on two channels at
    // once.
    for (int i = 0; i < 4; ++i) m.manager.PlaySE(i % 2, m.here);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(m.manager.SEsources[static_cast<std::size_t>(i)]->IsPlaying()) << i;
        EXPECT_EQ(m.manager.SEsources[static_cast<std::size_t>(i)]->clip,
                  m.manager.SE[static_cast<std::size_t>(i % 2)]);
    }

    Object& elsewhere = m.scene.CreateObject("Elsewhere");
    elsewhere.transform.localPosition = {-8.0f, 1.0f, 4.0f};
    m.manager.PlaySE(0, elsewhere);
    // Five requests but four plays: had the fifth taken over a busy channel, the sum would be 5.
    int plays = 0;
    for (auto* channel : m.manager.SEsources) plays += channel->PlayCount();
    EXPECT_EQ(plays, 4);
    // The sources sit on the manager's object, so this move also shifts the four effects still
    // sounding.
    EXPECT_EQ(m.object.transform.Position(), elsewhere.transform.Position());

    m.manager.StopSE();
    EXPECT_EQ(m.SEPlaying(), 0);
    m.manager.PlaySE(1, m.here);
    EXPECT_TRUE(m.manager.SEsources[0]->IsPlaying());
    EXPECT_EQ(m.SEPlaying(), 1);
}

TEST(SoundManager, OutOfRangeEffectAndVoiceIndicesPlayNothing) {
    Manager m;
    for (int outside : {-1, 2}) {
        m.manager.PlaySE(outside, m.here);
        m.manager.PlayVoice(outside, m.here);
        m.manager.PlayVoicePlayer(outside, m.here);
    }
    EXPECT_EQ(m.SEPlaying(), 0);
    for (auto* channel : m.manager.VoiceSources) EXPECT_EQ(channel->PlayCount(), 0);
}

TEST(SoundManager, VoicesTakeTheFirstFreeChannelButThePlayerVoiceOnlyChannelZero) {
    Manager m;
    m.manager.PlayVoicePlayer(0, m.here);
    ASSERT_TRUE(m.manager.VoiceSources[0]->IsPlaying());

    // With channel 0 busy the player's voice is dropped; it neither restarts that channel nor
    // moves on to channel 1.
    m.manager.PlayVoicePlayer(1, m.here);
    EXPECT_EQ(m.manager.VoiceSources[0]->PlayCount(), 1);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(m.manager.VoiceSources[i]->IsPlaying()) << i;

    m.manager.PlayVoice(1, m.here);
    EXPECT_TRUE(m.manager.VoiceSources[1]->IsPlaying());
    EXPECT_EQ(m.manager.VoiceSources[1]->clip, m.manager.Voice[1]);
    EXPECT_EQ(m.object.transform.Position(), m.here.transform.Position());

    m.manager.StopVoice();
    for (auto* channel : m.manager.VoiceSources) EXPECT_FALSE(channel->IsPlaying());
    m.manager.PlayVoicePlayer(1, m.here);
    EXPECT_TRUE(m.manager.VoiceSources[0]->IsPlaying());
}

TEST(SoundManager, VolumeRecordReachesEveryChannelAtTheNextFrame) {
    Manager m;
    m.manager.volume.Mute = true;
    m.manager.volume.BGM = 0.2f;
    m.manager.volume.SE = 0.3f;
    m.manager.volume.Voice = 0.4f;
    // Writing to the record touches no channel by itself; the copy happens during the frame.
    EXPECT_FALSE(m.manager.BGMsource->mute);

    m.t.Frames(1);
    EXPECT_TRUE(m.manager.BGMsource->mute);
    // Three different levels prove that each group of channels reads its own field.
    EXPECT_FLOAT_EQ(m.manager.BGMsource->volume, 0.2f);
    for (auto* channel : m.manager.SEsources) {
        EXPECT_TRUE(channel->mute);
        EXPECT_FLOAT_EQ(channel->volume, 0.3f);
    }
    for (auto* channel : m.manager.VoiceSources) {
        EXPECT_TRUE(channel->mute);
        EXPECT_FLOAT_EQ(channel->volume, 0.4f);
    }

    m.manager.volume.Init();
    m.t.Frames(1);
    for (auto* channel : m.object.GetComponents<platform::AudioSource>()) {
        EXPECT_FALSE(channel->mute);
        EXPECT_FLOAT_EQ(channel->volume, 1.0f);
    }
}

TEST(SoundManager, ALaterManagerRemovesItselfAndTheFirstRemains) {
    Manager m;
    Object& second = Manager::Tagged(m.scene);
    second.AddComponent<SoundManager>();
    // Taken before the frame because the plain reference dangles once the object is removed; the
    // ObjectRef can still be asked.
    const platform::ObjectRef secondRef = second.Ref();

    m.t.Frames(1);

    EXPECT_FALSE(secondRef.Exists());
    EXPECT_EQ(SoundManager::Instance(m.scene), &m.manager);
    EXPECT_EQ(m.scene.FindAllWithTag(names::kSoundManagerTag).size(), 1u);
}

TEST(SoundManager, InstanceSearchesAgainOnceTheRememberedOneIsGone) {
    Manager m;
    // Makes the lookup succeed once first, so the null answer below shows that a remembered
    // manager is not handed out after its object is gone.
    ASSERT_EQ(SoundManager::Instance(m.scene), &m.manager);
    m.scene.Destroy(m.object);
    m.t.Frames(1);

    EXPECT_EQ(SoundManager::Instance(m.scene), nullptr);
    EXPECT_TRUE(m.scene.log.Contains("SoundManager Instance Error"));

    // No frame runs in between: a new manager is found as soon as it has been added.
    SoundManager& next = Manager::Tagged(m.scene).AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(m.scene), &next);
}

TEST(SoundManager, InstanceInASceneWithoutOneLogsAndAnswersNone) {
    testing::TestScene t;
    EXPECT_EQ(SoundManager::Instance(t.scene), nullptr);
    EXPECT_TRUE(t.scene.log.Contains("SoundManager Instance Error"));
}

}  // namespace
}  // namespace crossing
