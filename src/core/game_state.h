#pragma once

namespace crossing {

// Phase of the game.
enum class GameState { TITLE = 0, PLAYING = 1, TIMEOUT = 2, CLEAR = 3, GAMEOVER = 4 };

// Game modes as the title buttons pass them.
enum GameMode { kGoodMode = 0, kEvilMode = 1, kEndlessMode = 2 };

// Values of soundOn, which multiplies every volume.
inline constexpr int kSoundOff = 0;
inline constexpr int kSoundOn = 1;
// Values of leftTraffic: the sign of the road furniture's depth.
inline constexpr int kLeftHandTraffic = 1;
inline constexpr int kRightHandTraffic = -1;

// The shared game state: one record per scene that every behaviour reads and writes
// directly (scene.Shared<SharedGameState>()). Everything starts zero or false.
struct SharedGameState {
    GameState state = GameState::TITLE;
    int level = 0;
    int fakeLevel = 0;
    int neutralLevel = 0;
    int goodAchieved = 0;
    int evilAchieved = 0;
    int KC = 0;
    int KCL = 0;
    int SC = 0;
    int SCL = 0;
    int KP = 0;
    int KPL = 0;
    int SP = 0;
    int SPL = 0;
    int DE = 0;
    int DEL = 0;
    int NK = 0;
    int NKL = 0;
    int gameMode = 0;
    int soundOn = 0;
    int bgmNumber = 0;
    int leftTraffic = 0;
    int graphicsQuality = 0;
    bool qualified = false;
    bool waiting = false;
    bool ragDollOn = false;
    bool rotateTiresOn = false;
    bool autoCameraOn = false;
    bool ambientOn = false;
    float gameTimer = 0.0f;
    float volume2DSE = 0.0f;
    float volume3DSE = 0.0f;
    float volumeBGM = 0.0f;
};

}  // namespace crossing
