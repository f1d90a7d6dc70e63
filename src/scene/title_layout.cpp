#include "core/game_state.h"
#include "core/player_texts.h"
#include "flow/buttons_title.h"
#include "flow/title_stars.h"
#include "scene/interface_parts.h"
#include "settings/rotate_title.h"

namespace crossing::scene {

using platform::Object;

void BuildTitlePanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object& title = ui.Panel("TitlePanel", nullptr, {640, 360}, {1280, 720});
    refs.titlePanel = title.Ref();
    // Upright, the menu narrows to the screen's width.
    UiBuilder::Portrait(title, {615, 360}, screen::kCentre, 0.85f);

    Object& emblem = ui.Panel("TitleEmblem", &title, {640, 575}, {150, 150}, {0.95f, 0.8f, 0.2f, 0.9f});
    emblem.AddComponent<RotateTitle>();
    ui.Label("TitleText", &title, {640, 575}, {700, 90}, texts::kTitle, 56.0f);

    const glm::vec2 button(250, 58);
    auto& good = ui.MakeButton("GoodButton", &title, {400, 430}, button, texts::kGoodButton);
    auto& goodContinue = ui.MakeButton("GoodContinueButton", &title, {670, 430}, button, texts::kContinue);
    ui.Label("HighGoodLevel", &title, {930, 442}, {240, 26}, "", 20.0f);
    ui.Label("HighSP", &title, {930, 416}, {240, 26}, "", 20.0f);
    ui.Label("GoodStars", &title, {930, 391}, {240, 22}, "", 18.0f).AddComponent<TitleStars>().mode = kGoodMode;

    auto& evil = ui.MakeButton("EvilButton", &title, {400, 350}, button, texts::kEvilButton);
    auto& evilContinue = ui.MakeButton("EvilContinueButton", &title, {670, 350}, button, texts::kContinue);
    ui.Label("HighEvilLevel", &title, {930, 362}, {240, 26}, "", 20.0f);
    ui.Label("HighKP", &title, {930, 336}, {240, 26}, "", 20.0f);
    ui.Label("EvilStars", &title, {930, 311}, {240, 22}, "", 18.0f).AddComponent<TitleStars>().mode = kEvilMode;

    auto& endless = ui.MakeButton("EndlessButton", &title, {400, 270}, button, texts::kEndlessButton);
    ui.Label("PlayableLevel", &title, {670, 270}, {240, 26}, "", 20.0f);

    auto& credit = ui.MakeButton("CreditButton", &title, {400, 190}, button, texts::kCreditsButton);
    auto& quit = ui.MakeButton("QuitButton", &title, {670, 190}, button, texts::kQuit);
#if defined(__EMSCRIPTEN__)
    // A web page has nothing to quit to.
    quit.GetObject().SetActive(false);
#endif

    Object& welcome = ui.Label("Welcome", &title, {640, 110}, {800, 40}, texts::kWelcome, 24.0f);
    Object& credits = ui.Card("CreditPanel", &title, {640, 360}, {720, 420}, {0.05f, 0.07f, 0.1f, 0.95f});
    // A tap anywhere on the card closes it, as its last line says.
    auto& closeCredits = credits.AddComponent<platform::Button>();
    ui.Label("CreditText", &credits, {640, 380}, {660, 300}, texts::kCredits, 24.0f);

    auto& menu = title.AddComponent<ButtonsTitle>();
    menu.gc = gameController;
    menu.credit = credits.Ref();
    menu.welcome = welcome.Ref();
    const platform::ObjectRef self = title.Ref();
    good.onClick.push_back(Call(self, &ButtonsTitle::GoodPressed));
    goodContinue.onClick.push_back(Call(self, &ButtonsTitle::GoodContinuePressed));
    evil.onClick.push_back(Call(self, &ButtonsTitle::EvilPressed));
    evilContinue.onClick.push_back(Call(self, &ButtonsTitle::EvilContinuePressed));
    endless.onClick.push_back(Call(self, &ButtonsTitle::EndlessPressed));
    credit.onClick.push_back(Call(self, &ButtonsTitle::CreditPressed));
    closeCredits.onClick.push_back(Call(self, &ButtonsTitle::CreditPressed));
    quit.onClick.push_back(Call(self, &ButtonsTitle::QuitPressed));
}

}  // namespace crossing::scene
