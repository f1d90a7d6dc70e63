#include "platform/ads/ad_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

// The advert service of a quiet scene, set up as a game would set it, with a button
// behind where the card will cover.
struct Adverts {
    testing::TestScene t;
    AdService& ads = t.scene.Shared<AdService>();
    int behindClicks = 0;

    explicit Adverts(const std::string& appId = "app") {
        ads.settings.cardText = "Our own advert";
        ads.Initialize(appId);
        Object& behind = t.scene.CreateObject("Behind");
        behind.AddComponent<UiRect>(glm::vec2(400, 430), glm::vec2(250, 56));
        behind.AddComponent<Button>().onClick.push_back([this] { ++behindClicks; });
    }
    // A loaded advert, asked for now and waited for.
    std::shared_ptr<Interstitial> Loaded() {
        auto advert = ads.CreateInterstitial("unit");
        advert->Load(ads.BuildRequest());
        t.Seconds(ads.settings.loadSeconds + 0.1f);
        return advert;
    }
    // A press and release at one point of the 1280 × 720 screen, y up.
    void Tap(glm::vec2 at) {
        Input& input = t.scene.Shared<Input>();
        for (const InputEvent::Kind kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent e;
            e.kind = kind;
            e.position = at;
            input.Queue(e);
        }
        t.Frames(2);
    }
};

// An advert loads on the engine's unscaled clock, so a paused game does not hold it up.
TEST(Adverts, AnAdvertLoadsInItsSecondsOfTheUnpausedClockAndNotBefore) {
    Adverts a;
    a.ads.settings.loadSeconds = 1.0f;
    auto advert = a.ads.CreateInterstitial("unit");
    EXPECT_EQ(advert->AdUnitId(), "unit");
    a.t.Seconds(2.0f);
    EXPECT_FALSE(advert->IsLoaded()) << "nothing loads before it is asked to";
    advert->Load(a.ads.BuildRequest());
    a.t.scene.time.timeScale = 0.0f;
    a.t.Seconds(0.9f);
    EXPECT_FALSE(advert->IsLoaded());
    advert->Show();
    EXPECT_EQ(a.ads.ShownCount(), 0) << "an advert still loading is not shown";
    EXPECT_EQ(a.t.scene.Find(AdService::kCardName), nullptr);
    a.t.Seconds(0.2f);
    EXPECT_TRUE(advert->IsLoaded());
}

TEST(Adverts, WithoutAnApplicationIdOrAUnitIdNoAdvertEverLoads) {
    Adverts off("");
    EXPECT_TRUE(off.t.scene.log.Contains("Adverts are off: the advert application id is empty."));
    auto never = off.Loaded();
    off.t.Seconds(60.0f);
    EXPECT_FALSE(never->IsLoaded());

    Adverts on;
    auto unnamed = on.ads.CreateInterstitial("");
    unnamed->Load(on.ads.BuildRequest());
    on.t.Seconds(60.0f);
    EXPECT_FALSE(unnamed->IsLoaded());
    unnamed->Show();
    EXPECT_EQ(on.ads.ShownCount(), 0);
    EXPECT_FALSE(on.t.scene.log.Contains("Adverts are off"));
}

// The card shows the game's text over the whole screen, takes every tap but its close
// button's, and goes when that is tapped. An advert shows once.
TEST(Adverts, AShownCardSaysTheGamesTextCoversTheScreenAndClosesWithItsButton) {
    Adverts a;
    auto advert = a.Loaded();
    ASSERT_TRUE(advert->IsLoaded());
    advert->Show();
    EXPECT_EQ(a.ads.ShownCount(), 1);
    EXPECT_FALSE(advert->IsLoaded()) << "a shown advert is spent";
    advert->Show();
    EXPECT_EQ(a.ads.ShownCount(), 1);

    const Object* card = a.t.scene.Find(AdService::kCardName);
    ASSERT_NE(card, nullptr);
    const Object* caption = a.t.scene.Find("AdvertText");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "Our own advert");

    a.Tap({400, 430});
    EXPECT_EQ(a.behindClicks, 0) << "the card covers the button behind it";
    EXPECT_NE(a.t.scene.Find(AdService::kCardName), nullptr);
    a.Tap({1200, 660});
    EXPECT_EQ(a.t.scene.Find(AdService::kCardName), nullptr) << "its close button takes it down";
    EXPECT_EQ(a.t.scene.Find(AdService::kCloseName), nullptr);
    a.Tap({400, 430});
    EXPECT_EQ(a.behindClicks, 1) << "with the card gone the button works again";

    // The next advert is a new one, and shows again.
    auto next = a.Loaded();
    next->Show();
    EXPECT_EQ(a.ads.ShownCount(), 2);
    EXPECT_NE(a.t.scene.Find(AdService::kCardName), nullptr);
}

}  // namespace
}  // namespace crossing::platform
