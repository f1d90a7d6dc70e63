/*
 * Lays out the title screen and the credits card over it. BuildTitlePanel creates the panel,
 * publishes its handle in refs, places the buttons and score lines for both screen shapes, and
 * then attaches ButtonsTitle and binds the buttons to it. BuildCreditsCard has to run afterwards,
 * because it reads that handle and fills in the menu's credit field.
 */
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
    // Published for the builders that hang their own parts on this panel; they read it from refs,
    // so this one must run before them.
    refs.titlePanel = title.Ref();
    // Rows 97 apart keep a finger's reach of each button apart on a landscape phone down to
    // 640x360; upright, each row takes two buttons and the lines about them go beneath.
    Object& emblem = ui.Panel("TitleEmblem", &title, {640, 590}, {150, 150}, {0.95f, 0.8f, 0.2f, 0.9f});
    emblem.AddComponent<RotateTitle>();
    UiBuilder::Upright(emblem, {360, 1130});
    // Shares its centre with the emblem in both layouts, so moving one means moving the other.
    UiBuilder::Upright(ui.Label("TitleText", &title, {640, 590}, {700, 90}, texts::kTitle, 56.0f), {360, 1130});

    // Rows step down by 97 from 458 to 167, which leaves 39 between buttons 58 high. Upright, the
    // columns at 215 and 505 cover 90 to 340 and 380 to 630, evenly about the frame's middle at
    // 360.
    const glm::vec2 button(250, 58);
    // MakeButton returns the Button component, while Upright wants the object that carries it.
    auto place = [](platform::Component& part, glm::vec2 upright) { UiBuilder::Upright(part.GetObject(), upright); };
    // Makes a label with no text, since the layout knows only where it goes. It returns the object
    // so that a behaviour can be attached in the same statement, as the star lines do.
    auto line = [&](const char* name, glm::vec2 at, glm::vec2 size, float fontSize, glm::vec2 upright) -> Object& {
        Object& label = ui.Label(name, &title, at, size, "", fontSize);
        UiBuilder::Upright(label, upright);
        return label;
    };
    auto& good = ui.MakeButton("GoodButton", &title, {400, 458}, button, texts::kGoodButton);
    place(good, {215, 960});
    auto& goodContinue = ui.MakeButton("GoodContinueButton", &title, {670, 458}, button, texts::kContinue);
    place(goodContinue, {505, 960});
    line("HighGoodLevel", {930, 470}, {240, 26}, 20.0f, {215, 895});
    line("HighSP", {930, 444}, {240, 26}, 20.0f, {505, 895});
    // The two star lines share one component type, and mode is what tells them apart.
    line("GoodStars", {930, 419}, {240, 26}, 18.0f, {360, 862}).AddComponent<TitleStars>().mode = kGoodMode;

    auto& evil = ui.MakeButton("EvilButton", &title, {400, 361}, button, texts::kEvilButton);
    place(evil, {215, 790});
    auto& evilContinue = ui.MakeButton("EvilContinueButton", &title, {670, 361}, button, texts::kContinue);
    place(evilContinue, {505, 790});
    line("HighEvilLevel", {930, 373}, {240, 26}, 20.0f, {215, 725});
    line("HighKP", {930, 347}, {240, 26}, 20.0f, {505, 725});
    line("EvilStars", {930, 322}, {240, 26}, 18.0f, {360, 692}).AddComponent<TitleStars>().mode = kEvilMode;

    auto& endless = ui.MakeButton("EndlessButton", &title, {400, 264}, button, texts::kEndlessButton);
    place(endless, {215, 610});
    line("PlayableLevel", {670, 264}, {240, 26}, 20.0f, {505, 610});

    auto& credit = ui.MakeButton("CreditButton", &title, {400, 167}, button, texts::kCreditsButton);
    place(credit, {215, 510});
    auto& quit = ui.MakeButton("QuitButton", &title, {670, 167}, button, texts::kQuit);
    place(quit, {505, 510});
#if defined(__EMSCRIPTEN__)
    // A web page has nothing to quit to.
    quit.GetObject().SetActive(false);
#endif

    Object& welcome = ui.Label("Welcome", &title, {535, 70}, {480, 40}, texts::kWelcome, 24.0f);
    UiBuilder::Upright(welcome, {360, 210});
    // The credit field stays unset here, because the credits card does not exist until
    // BuildCreditsCard runs.
    auto& menu = title.AddComponent<ButtonsTitle>();
    menu.gc = gameController;
    menu.welcome = welcome.Ref();
    const platform::ObjectRef self = title.Ref();
    good.onClick.push_back(Call(self, &ButtonsTitle::GoodPressed));
    goodContinue.onClick.push_back(Call(self, &ButtonsTitle::GoodContinuePressed));
    evil.onClick.push_back(Call(self, &ButtonsTitle::EvilPressed));
    evilContinue.onClick.push_back(Call(self, &ButtonsTitle::EvilContinuePressed));
    endless.onClick.push_back(Call(self, &ButtonsTitle::EndlessPressed));
    credit.onClick.push_back(Call(self, &ButtonsTitle::CreditPressed));
    quit.onClick.push_back(Call(self, &ButtonsTitle::QuitPressed));
}

// Both the title handle and its ButtonsTitle component are used without a check, so
// BuildTitlePanel must have run on the same refs.
void BuildCreditsCard(UiBuilder& ui, InterfaceRefs& refs) {
    Object& title = *refs.titlePanel.Get();
    Object& credits = ui.Card("CreditPanel", &title, {640, 360}, {1280, 720}, {0.05f, 0.07f, 0.1f, 0.95f});
    UiBuilder::Upright(credits, {360, 640});
    // A tap anywhere on the card, which is the whole screen, closes it, as its last line says.
    auto& closeCredits = credits.AddComponent<platform::Button>();
    ui.Label("CreditText", &credits, {640, 380}, {660, 300}, texts::kCredits, 24.0f);

    title.GetComponent<ButtonsTitle>()->credit = credits.Ref();
    // The same method is bound to the Credits button on the menu, so one handler serves both
    // opening and closing the card.
    closeCredits.onClick.push_back(Call(title.Ref(), &ButtonsTitle::CreditPressed));
}

}  // namespace crossing::scene
