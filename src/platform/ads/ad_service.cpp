/*
 * Plays the part of an advert provider with a card built from scene objects, where loading is just
 * a wait on the unscaled clock. Initialize must come before CreateInterstitial, because the load
 * time is fixed when the advert is created; then follow Load, a poll of IsLoaded, and Show.
 * Adverts keep a plain pointer to the scene, which must outlive them.
 */
#include "platform/ads/ad_service.h"

#include <limits>

#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace crossing::platform {

Interstitial::Interstitial(Scene& scene, std::string adUnitId, float loadSeconds)
    : scene_(&scene), adUnitId_(std::move(adUnitId)), loadSeconds_(loadSeconds) {}

void Interstitial::Load(const AdRequest&) {
    // A second call restarts the wait from now.
    loading_ = true;
    loadStartedAt_ = scene_->time.unscaledTime;
}

bool Interstitial::IsLoaded() const {
    // Turns false again once shown, which is what makes Show work a single time; an infinite load
    // time is never reached.
    return loading_ && !shown_ && scene_->time.unscaledTime - loadStartedAt_ >= loadSeconds_;
}

void Interstitial::Show() {
    if (!IsLoaded()) return;
    shown_ = true;
    AdService& service = scene_->Shared<AdService>();
    ++service.shown_;
    const glm::vec2 full(UiRect::kReferenceWidth, UiRect::kReferenceHeight);
    Object& card = scene_->CreateObject(AdService::kCardName);
    // The card covers the screen: a tap anywhere on it reaches nothing behind.
    card.AddComponent<UiRect>(full * 0.5f, full).blocksInput = true;
    card.AddComponent<Image>("advert", glm::vec4(0.08f, 0.1f, 0.16f, 0.96f));
    Object& caption = scene_->CreateObject("AdvertText", &card);
    caption.AddComponent<UiRect>(full * 0.5f, glm::vec2(900.0f, 200.0f));
    caption.AddComponent<Text>(service.settings.cardText, 40.0f);
    Object& close = scene_->CreateObject(AdService::kCloseName, &card);
    // The close button keeps to the top right corner on any screen.
    close.AddComponent<UiRect>(glm::vec2(1200.0f, 660.0f), glm::vec2(96.0f, 96.0f)).anchor = glm::vec2(1.0f);
    close.AddComponent<Text>("X", 40.0f);
    auto& button = close.AddComponent<Button>();
    Scene* scene = scene_;
    const ObjectRef cardRef = card.Ref();
    // Captures the scene and a reference to the card, not this, so the button works even if the
    // advert object is gone before the player closes the card.
    button.onClick.push_back([scene, cardRef] {
        if (Object* o = cardRef.Get()) scene->Destroy(*o);
    });
}

void AdService::Initialize(const std::string& appId) {
    // Affects only adverts created afterwards.
    initialized_ = !appId.empty();
    if (!initialized_) scene_->log.Write("Adverts are off: the advert application id is empty.");
}

std::shared_ptr<Interstitial> AdService::CreateInterstitial(const std::string& adUnitId) {
    // An uninitialised service hands out adverts that never finish loading.
    const float seconds =
        initialized_ && !adUnitId.empty() ? settings.loadSeconds : std::numeric_limits<float>::infinity();
    return std::make_shared<Interstitial>(*scene_, adUnitId, seconds);
}

}  // namespace crossing::platform
