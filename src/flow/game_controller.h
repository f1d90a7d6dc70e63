#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/level_rules.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/object_ref.h"
#include "score/level_verdict.h"

namespace crossing {

class Config;

// The game driver: starts games and levels, counts the level time down, ends games
// through Failed and returns to the title through Reset. It owns the level rules and
// gives the level's verdict on the panels' points.
class GameController : public LevelVerdict {
public:
    // Set by the scene.
    platform::ObjectRef console;
    platform::ObjectRef saveGUI;
    platform::ObjectRef killGUI;
    platform::ObjectRef levelStart;
    platform::ObjectRef failedPanel;
    platform::ObjectRef failedMessage;
    platform::ObjectRef failedSummary;
    platform::ObjectRef inGamePanel;
    platform::ObjectRef titlePanel;
    platform::ObjectRef timerText;
    platform::ObjectRef tapMessage;
    // Music tracks, indexed by bgmNumber.
    std::vector<platform::ClipRef> bgm;

    LevelRules rules;
    float waitingTime = 3.0f;
    float extraTime = 0.0f;
    float defaultPosition = 1.0f;
    int highSP = 0;
    int highKP = 0;

    void Start() override;
    void Update(float dt) override;
    const platform::OperationTable& Operations() const override;

    std::optional<LevelBound> Bound(int tally) const override;
    Verdict Judge(int tally, int points) override;

    void StartGame(int m, bool cont);
    void StartLevel();
    void Failed(const std::string& message);
    void Reset();

    // Music: the selected track from its beginning.
    void PlayBGM();

    // Adverts.
    void RequestInterstitial();
    void ShowAd();

    // Progress.
    void SignIn();
    void HighScore();
    // Raises the stored best score and continue level of the mode to this game's, as if it ended
    // now, against what the store holds (raised only, each made permanent at once).
    void RecordProgress();

private:
    platform::Routine WaitSignIn();
    platform::Routine Wait();
    void Initialize();
    // Raises a remembered value and its stored copy, which keeps the larger of it and what another
    // copy of the game stored; the remembered value becomes what the store holds.
    void RaiseStored(int& kept, int value, const std::string& key);
    // The settings panel only writes the sound settings; the driver's sources follow them.
    void FollowSoundSettings();
    platform::AudioSource& Source(int index) const;
    void SendToSpawnPoints(const char* operation);
    void SendTo(const platform::ObjectRef& target, const char* operation);
    void SetText(const char* objectName, const std::string& text);
    void SetFailedButtonInteractable(bool interactable);

    std::string goodAchievedKey;
    std::string evilAchievedKey;
    std::string highSPKey;
    std::string highKPKey;
    Config* config = nullptr;
    std::vector<platform::ObjectRef> spawnPoints;
    float timer = 0.0f;
    // The track number the music last started from; another one selected starts it again.
    int followedTrack = 0;
    std::shared_ptr<platform::Interstitial> interstitial;
};

}  // namespace crossing
