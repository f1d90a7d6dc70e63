#pragma once

#include "core/game_state.h"

namespace crossing {

// What a field of the shared game state counts: nothing, a tally of the whole game, or
// the same tally for the current level alone.
enum class Tally { None, Game, Level };

// Calls visit(name, value, tally) for every field of the state, in declaration order:
// the one list of the state's fields, for whatever prints or records them.
template <class Visit>
void VisitGameStateFields(const SharedGameState& s, Visit&& visit) {
    visit("state", s.state, Tally::None);
    visit("level", s.level, Tally::None);
    visit("fakeLevel", s.fakeLevel, Tally::None);
    visit("neutralLevel", s.neutralLevel, Tally::None);
    visit("goodAchieved", s.goodAchieved, Tally::None);
    visit("evilAchieved", s.evilAchieved, Tally::None);
    visit("KC", s.KC, Tally::Game);
    visit("KCL", s.KCL, Tally::Level);
    visit("SC", s.SC, Tally::Game);
    visit("SCL", s.SCL, Tally::Level);
    visit("KP", s.KP, Tally::Game);
    visit("KPL", s.KPL, Tally::Level);
    visit("SP", s.SP, Tally::Game);
    visit("SPL", s.SPL, Tally::Level);
    visit("DE", s.DE, Tally::Game);
    visit("DEL", s.DEL, Tally::Level);
    visit("NK", s.NK, Tally::Game);
    visit("NKL", s.NKL, Tally::Level);
    visit("gameMode", s.gameMode, Tally::None);
    visit("soundOn", s.soundOn, Tally::None);
    visit("bgmNumber", s.bgmNumber, Tally::None);
    visit("leftTraffic", s.leftTraffic, Tally::None);
    visit("graphicsQuality", s.graphicsQuality, Tally::None);
    visit("qualified", s.qualified, Tally::None);
    visit("waiting", s.waiting, Tally::None);
    visit("ragDollOn", s.ragDollOn, Tally::None);
    visit("rotateTiresOn", s.rotateTiresOn, Tally::None);
    visit("autoCameraOn", s.autoCameraOn, Tally::None);
    visit("ambientOn", s.ambientOn, Tally::None);
    visit("gameTimer", s.gameTimer, Tally::None);
    visit("volume2DSE", s.volume2DSE, Tally::None);
    visit("volume3DSE", s.volume3DSE, Tally::None);
    visit("volumeBGM", s.volumeBGM, Tally::None);
}

}  // namespace crossing
