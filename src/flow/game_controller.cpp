/*
 * Drives a game from the title through its levels to game over and back. Start prepares sound,
 * adverts and rules, and after a short delay SignIn loads the stored progress and Reset opens the
 * title. StartGame clears the scores and calls StartLevel; Update then runs the clock and either
 * starts the next level or calls Failed. The shared game state carries the phase, while fakeLevel
 * is the level shown and level the row used in the rule tables. RecordProgress stores results, or
 * sends them to the daily bests when a daily game is active.
 */
#include "flow/game_controller.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "core/sound_level.h"
#include "flow/buttons.h"
#include "flow/daily_junction.h"
#include "flow/failed_summary.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "settings/config.h"
#include "signals/signal_trigger.h"

namespace crossing {

namespace {

// The driver object's audio sources, in their order on the object.
constexpr int kAmbienceSource = 0;
constexpr int kMusicSource = 1;
constexpr int kLevelUpSource = 2;

constexpr float kAmbienceVolume = 0.3f;
// Seconds added to the clock of the first level of a continued game.
constexpr float kContinueBonus = 30.0f;
constexpr float kSignInDelay = 0.5f;
constexpr float kResetDelay = 0.5f;
constexpr int kTargetRisePerLevel = 200;
using levels::kFirstLevel;
// Why a game fails when a level's limit is passed, by tally.
constexpr std::array<const char*, 2> kLimitPassed{texts::kTooManySaved, texts::kTooManyKilled};

}  // namespace

const platform::OperationTable& GameController::Operations() const {
    static const platform::OperationTable table{
        platform::Op(names::kFailed, &GameController::Failed),
        platform::Op("Reset", &GameController::Reset),
        platform::RoutineOp("WaitSignIn", &GameController::WaitSignIn),
        platform::RoutineOp("Wait", &GameController::Wait),
    };
    return table;
}

void GameController::Start() {
    SharedGameState& game = Game(*this);

    auto& ads = GetScene().Shared<platform::AdService>();
    ads.Initialize(ads.settings.appId);
    RequestInterstitial();

    // Without a settings panel the settings keep their values.
    config = FindComponent<Config>(names::kPanelConfig);
    // Gathered once, so StartLevel and Failed reach only the spawn points that exist now.
    for (platform::Object* point : GetScene().FindAllWithTag(names::kSpawnPointTag))
        spawnPoints.push_back(point->Ref());
    defaultPosition = 1.0f;

    // Has to run before followedTrack is set below; otherwise a loaded track number would look
    // like a new choice and start the music on the title.
    if (config != nullptr) config->LoadConfig();

    // The loaded track waits for a game; only a track selected later starts at once.
    followedTrack = game.bgmNumber;
    FollowSoundSettings();
    Source(kAmbienceSource).Play();

    // Store keys of the continue points and best scores. Changing one leaves the progress saved
    // under the old key unread.
    goodAchievedKey = "good";
    evilAchievedKey = "evil";
    highSPKey = "highsp";
    highKPKey = "highkp";

    game.state = GameState::TITLE;
    Initialize();

    SendTo(tapMessage, names::kMessageOff);
    SetShown(titlePanel, true);

    StartRoutine("WaitSignIn");
}

// The achieved levels set here are starting values only; SignIn replaces them from the store after
// its delay.
void GameController::Initialize() {
    SharedGameState& game = Game(*this);
    rules.Build();
    waitingTime = 3.0f;
    game.goodAchieved = kFirstLevel;
    game.evilAchieved = kFirstLevel;
    game.neutralLevel = kFirstLevel;
}

// Runs one phase a frame: a clock that falls below 1 sets TIMEOUT, and the next update decides
// between a new level and Failed. Endless never times out here, though its clock still falls.
void GameController::Update(float dt) {
    FollowSoundSettings();
    SharedGameState& game = Game(*this);
    switch (game.state) {
        case GameState::PLAYING:
            game.gameTimer -= dt;
            if (game.gameTimer < 1.0f && game.gameMode != kEndlessMode) game.state = GameState::TIMEOUT;
            break;
        case GameState::TIMEOUT:
            if (!game.qualified) {
                Failed(texts::kNotQualified);
                break;
            }
            {
                platform::AudioSource& levelUp = Source(kLevelUpSource);
                levelUp.volume = FlatEffectsVolume(game);
                levelUp.Play();
            }
            // Raised before RecordProgress so that the continue point is the level now starting:
            // finishing level 4 stores 5.
            ++game.fakeLevel;
            RecordProgress();
            StartLevel();
            game.state = GameState::PLAYING;
            break;
        case GameState::GAMEOVER:
            // StartGame sets waiting. It holds the failed panel's button back until waitingTime, 3
            // seconds, has passed.
            if (!game.waiting) break;
            timer += dt;
            if (timer > waitingTime) {
                game.waiting = false;
                timer = 0.0f;
                SetFailedButtonInteractable(true);
            }
            break;
        case GameState::TITLE:
        case GameState::CLEAR: break;
    }
}

// In Good and Evil the tally whose index equals the mode is the target to pass, and the other is a
// limit to stay within. Endless has no bounds.
std::optional<LevelBound> GameController::Bound(int tally) const {
    const SharedGameState& game = Game(*this);
    if (game.gameMode != kGoodMode && game.gameMode != kEvilMode) return std::nullopt;
    // StartLevel keeps the table level within 1 to 20.
    return LevelBound{rules.criteria[game.gameMode][tally][game.level], game.gameMode == tally};
}

// A bound must be exceeded to count: at 500, 500 points stay Open and 501 decide. Passing the
// target only marks the level qualified, and play goes on until the clock ends. Passing the limit
// fails the game at once, even in a qualified level.
Verdict GameController::Judge(int tally, int points) {
    const std::optional<LevelBound> bound = Bound(tally);
    if (!bound || points <= bound->points) return Verdict::Open;
    if (bound->target) {
        Game(*this).qualified = true;
        return Verdict::Qualified;
    }
    Failed(kLimitPassed[static_cast<std::size_t>(tally)]);
    return Verdict::Failed;
}

// Sets up a game from either the first level or the stored one. The cont flag has no effect in
// Endless, which starts at neutralLevel, the lower of the two continue points.
void GameController::StartGame(int m, bool cont) {
    assert(m >= kGoodMode && m <= kEndlessMode && "the title passes mode 0, 1 or 2");
    SharedGameState& game = Game(*this);

    // Start sets defaultPosition to 1, so the z scale equals leftTraffic; a negative value mirrors
    // the furniture.
    const float depth = defaultPosition * static_cast<float>(game.leftTraffic);
    for (platform::Object* furniture : GetScene().FindAllWithTag(names::kReversibleTag))
        furniture->transform.localScale = glm::vec3(1.0f, 1.0f, depth);

    game.gameMode = m;
    game.waiting = true;

    SetShown(inGamePanel, true);
    SetShown(titlePanel, false);
    SetFailedButtonInteractable(false);
    SetShown(failedPanel, false);

    game.level = kFirstLevel;
    game.fakeLevel = kFirstLevel;

    if (m == kEndlessMode) {
        SetShown(timerText, false);
        game.fakeLevel = game.neutralLevel;
    } else {
        SetShown(timerText, true);
        extraTime = 0.0f;
    }

    // A stored level of 1 is a plain new game, without the bonus.
    if (cont && m == kGoodMode && game.goodAchieved > kFirstLevel) {
        game.fakeLevel = game.goodAchieved;
        extraTime = kContinueBonus;
    }
    if (cont && m == kEvilMode && game.evilAchieved > kFirstLevel) {
        game.fakeLevel = game.evilAchieved;
        extraTime = kContinueBonus;
    }

    game.SP = 0;
    game.SC = 0;
    game.NK = 0;
    game.KP = 0;
    game.KC = 0;
    game.DE = 0;

    PlayBGM();
    // Cleared before StartLevel, which writes the first line of the new game's log.
    SendTo(console, names::kClearText);
    StartLevel();
}

// Needs gameMode and fakeLevel set beforehand and derives everything else from them. Spawning
// stops first and starts again last, once the bounds, the clock and the state belong to the new
// level.
void GameController::StartLevel() {
    SharedGameState& game = Game(*this);
    const int mode = game.gameMode;

    SendToSpawnPoints(names::kStopSpawn);

    if (game.fakeLevel <= levels::kTopLevel) {
        // A stored level below 1 would index before the tables; such a game plays level 1.
        if (game.fakeLevel < kFirstLevel)
            GetScene().log.Write("Shown level " + std::to_string(game.fakeLevel) +
                                 " is below 1; playing the rules of level 1.");
        game.level = std::max(game.fakeLevel, kFirstLevel);
    } else {
        game.level = levels::kTopLevel;
        if (mode != kEndlessMode) {
            // Wide arithmetic: a stored level can be large enough to overflow the target.
            // Beyond the top level the target rises from the top level's own.
            const long long rise = kTargetRisePerLevel;
            // Computed from the reserved target rather than the current one, so the rises do not
            // pile up. With a top level of 20, shown level 23 adds 3 times 200, or 600. Only the
            // mode's own target grows; the limit on the other tally stays.
            const long long raised =
                static_cast<long long>(rules.reservedCriteria[mode]) + rise * game.fakeLevel - rise * levels::kTopLevel;
            rules.criteria[mode][mode][levels::kTopLevel] =
                static_cast<int>(std::min<long long>(raised, std::numeric_limits<int>::max()));
        }
    }

    // Each level has to be qualified anew; a flag left set would let the next timeout pass without
    // the target.
    game.qualified = false;

    SetText(names::kCriteriaSaveMsg, rules.criteriaMsg[mode][kSaveTally]);
    SetText(names::kCriteriaKillMsg, rules.criteriaMsg[mode][kKillTally]);
    if (mode == kEndlessMode) {
        SetText(names::kCriteriaSave, "-");
        SetText(names::kCriteriaKill, "-");
    } else {
        SetText(names::kCriteriaSave, std::to_string(rules.criteria[mode][kSaveTally][game.level]));
        SetText(names::kCriteriaKill, std::to_string(rules.criteria[mode][kKillTally][game.level]));
    }

    // The bonus is used once: a default of 60 starts at 90 after a continue, and clearing
    // extraTime gives later levels their plain time.
    game.gameTimer = rules.defaultTimer[game.level] + extraTime;
    extraTime = 0.0f;

    if (auto* text = platform::ComponentOf<platform::Text>(levelStart))
        text->text = texts::kLevel + std::to_string(game.fakeLevel) + texts::kLevelStarts;
    if (auto* levelAnimator = platform::ComponentOf<platform::Animator>(levelStart))
        levelAnimator->SetBool(names::kStartParameter, true);

    game.state = GameState::PLAYING;
    WriteLog(console, texts::kLevel + std::to_string(game.fakeLevel) + texts::kLevelStartsLog);

    SendTo(saveGUI, names::kStartLevel);
    SendTo(killGUI, names::kStartLevel);
    SendToSpawnPoints(names::kStartSpawn);
}

// Ends the game from a timeout, a passed limit or a call by name.
void GameController::Failed(const std::string& message) {
    SharedGameState& game = Game(*this);

    // Written while the level still runs, so the log shows it.
    WriteLog(console, texts::kFailedLog + message + "</color>");

    if (auto* text = platform::ComponentOf<platform::Text>(failedMessage))
        text->text = "<color=yellow>" + message + "</color>";
    SetShown(failedPanel, true);
    SendTo(tapMessage, names::kMessageOn);

    game.state = GameState::GAMEOVER;
    SendToSpawnPoints(names::kStopSpawn);
    // Comes before the summary, which prints highSP and highKP as this call leaves them.
    RecordProgress();
    if (auto* summary = platform::ComponentOf<platform::Text>(failedSummary))
        summary->text = FailedSummary(game, highSP, highKP);
}

// Clears the crossing and returns to the title. It records no progress itself, so a game left
// midway keeps only what was recorded earlier.
void GameController::Reset() {
    SharedGameState& game = Game(*this);
    platform::Scene& scene = GetScene();

    for (const platform::Tag& tag : {names::kCarTag, names::kEnemyTag, names::kDeadTag})
        for (platform::Object* leftover : scene.FindAllWithTag(tag)) scene.Destroy(*leftover);

    for (const char* holder : {names::kSignalForPedestrian1, names::kSignalForPedestrian2})
        if (auto* guard = FindComponent<SignalTrigger>(holder)) guard->ClearArray();

    Source(kMusicSource).Stop();
    // From here on RecordProgress writes to the ordinary continue points and bests again.
    scene.Shared<DailyGame>().active = false;

    // Undoes the rises StartLevel made beyond the top level, so the next game meets the original
    // target there.
    rules.criteria[kGoodMode][kGoodMode][levels::kTopLevel] = rules.reservedCriteria[kGoodMode];
    rules.criteria[kEvilMode][kEvilMode][levels::kTopLevel] = rules.reservedCriteria[kEvilMode];

    // Asked while the failed panel may still be open, so this has to stay above the line that
    // hides it.
    if (platform::Object* panel = failedPanel.Get(); panel != nullptr && panel->ActiveSelf())
        SendTo(tapMessage, names::kMessageOff);

    // Nothing of the game stays open over the title.
    if (auto* controls = platform::ComponentOf<Buttons>(inGamePanel)) controls->CloseOverlays();
    SetShown(inGamePanel, false);
    SetShown(titlePanel, true);
    SetShown(failedPanel, false);

    game.state = GameState::TITLE;

    HighScore();
    ShowAd();
}

platform::Routine GameController::Wait() {
    co_await platform::Wait{kResetDelay};
    Reset();
}

platform::Routine GameController::WaitSignIn() {
    co_await platform::Wait{kSignInDelay};
    SetShown(inGamePanel, false);
    SignIn();
}

// An empty store gives best scores of 0 and continue points at the first level. Reset follows the
// loading because its HighScore call puts these values on the title.
void GameController::SignIn() {
    SharedGameState& game = Game(*this);
    const auto& store = GetScene().Shared<platform::PreferenceStore>();
    highSP = store.GetInt(highSPKey, 0);
    highKP = store.GetInt(highKPKey, 0);
    game.goodAchieved = store.GetInt(goodAchievedKey, kFirstLevel);
    game.evilAchieved = store.GetInt(evilAchievedKey, kFirstLevel);
    Reset();
}

void GameController::HighScore() {
    SharedGameState& game = Game(*this);
    // Endless opens no further than both modes have reached: Good at 7 and Evil at 4 give 4.
    game.neutralLevel = std::min(game.goodAchieved, game.evilAchieved);
    SetText(names::kHighGoodLevel, texts::kContinueFrom + std::to_string(game.goodAchieved));
    SetText(names::kHighSP, texts::kBest + std::to_string(highSP));
    SetText(names::kHighEvilLevel, texts::kContinueFrom + std::to_string(game.evilAchieved));
    SetText(names::kHighKP, texts::kBest + std::to_string(highKP));
    SetText(names::kPlayableLevel, texts::kPlayableFrom + std::to_string(game.neutralLevel));
}

// Called after each finished level and at game over. Endless matches neither branch, so it stores
// nothing.
void GameController::RecordProgress() {
    SharedGameState& game = Game(*this);
    // A day's junction is scored apart: it moves neither a continue point nor a best score.
    if (const DailyGame& daily = GetScene().Shared<DailyGame>(); daily.active)
        return RecordDailyBest(GetScene().Shared<platform::PreferenceStore>(), daily.day, game.gameMode,
                               game.gameMode == kGoodMode ? game.SP : game.KP);
    if (game.gameMode == kGoodMode) {
        RaiseStored(highSP, game.SP, highSPKey);
        RaiseStored(game.goodAchieved, game.fakeLevel, goodAchievedKey);
    } else if (game.gameMode == kEvilMode) {
        RaiseStored(highKP, game.KP, highKPKey);
        RaiseStored(game.evilAchieved, game.fakeLevel, evilAchievedKey);
    }
}

// Changes kept in place, so the value in memory follows the store. A value equal to or below it
// causes no write.
void GameController::RaiseStored(int& kept, int value, const std::string& key) {
    if (value <= kept) return;
    kept = GetScene().Shared<platform::PreferenceStore>().RaiseInt(key, value);
}

void GameController::RequestInterstitial() {
    auto& ads = GetScene().Shared<platform::AdService>();
    interstitial = ads.CreateInterstitial(ads.settings.interstitialId);
    interstitial->Load(ads.BuildRequest());
}

// An advert that has not loaded is skipped and stays for the next Reset. After one is shown, the
// next is requested at once to give it time to load.
void GameController::ShowAd() {
    if (interstitial == nullptr || !interstitial->IsLoaded()) return;
    interstitial->Show();
    RequestInterstitial();
}

void GameController::PlayBGM() {
    const int stored = Game(*this).bgmNumber;
    // Holds the stored number, not the clamped one, and is set before the early return. Otherwise
    // FollowSoundSettings would see a difference on each frame and call this again, restarting the
    // music or repeating the log line.
    followedTrack = stored;
    if (bgm.empty()) {
        GetScene().log.Write("No music tracks in the scene; the music stays silent.");
        return;
    }
    // A stored track number outside the list plays the nearest track; the setting stays.
    const int track = std::clamp(stored, 0, static_cast<int>(bgm.size()) - 1);
    if (track != stored)
        GetScene().log.Write("Music track " + std::to_string(stored) + " does not exist; playing track " +
                             std::to_string(track) + ".");
    platform::AudioSource& music = Source(kMusicSource);
    music.clip = bgm[static_cast<std::size_t>(track)];
    music.Play();
}

// Called on each update, so a changed volume or track is heard without restarting a game. Ambience
// that is switched off keeps playing at volume 0.
void GameController::FollowSoundSettings() {
    const SharedGameState& game = Game(*this);
    Source(kMusicSource).volume = Heard(game, game.volumeBGM);
    Source(kAmbienceSource).volume = game.ambientOn ? Heard(game, kAmbienceVolume) : 0.0f;
    if (game.bgmNumber != followedTrack) PlayBGM();
}

// The list is a local copy of pointers, so the returned reference to the component outlives it.
// The index relies on the order of the sources on the driver object.
platform::AudioSource& GameController::Source(int index) const {
    const auto sources = GetObject().GetComponents<platform::AudioSource>();
    assert(index < static_cast<int>(sources.size()) && "the driver object carries its three audio sources");
    return *sources[static_cast<std::size_t>(index)];
}

void GameController::SendToSpawnPoints(const char* operation) {
    for (const platform::ObjectRef& point : spawnPoints) SendTo(point, operation);
}

// An empty reference is passed over, so the scene may leave out targets such as the console or the
// tap message.
void GameController::SendTo(const platform::ObjectRef& target, const char* operation) {
    if (platform::Object* o = target.Get()) GetScene().Send(*o, operation);
}

void GameController::SetText(const char* objectName, const std::string& text) {
    if (auto* shown = FindComponent<platform::Text>(objectName)) shown->text = text;
}

// The button sits on the failed panel object itself, not on a child.
void GameController::SetFailedButtonInteractable(bool interactable) {
    if (auto* button = platform::ComponentOf<platform::Button>(failedPanel)) button->interactable = interactable;
}

}  // namespace crossing
