#pragma once

#include <memory>
#include <string>

namespace crossing::platform {

class Scene;

// The two identifiers the advert provider is set up with; both are settings.
struct AdSettings {
    static constexpr const char* kDefaultAppId = "crossing-local-app";
    static constexpr const char* kDefaultInterstitialId = "crossing-local-interstitial";
    std::string appId = kDefaultAppId;
    std::string interstitialId = kDefaultInterstitialId;
    // Seconds of the engine's unscaled clock a local advert takes to load.
    float loadSeconds = 2.0f;
    // What the local provider's card says: the game's own advert.
    std::string cardText;
};

// What an advert request asks for; the local provider needs nothing in it.
struct AdRequest {};

// One full-screen advert between games; nothing is shown until Show.
class Interstitial {
public:
    Interstitial(Scene& scene, std::string adUnitId, float loadSeconds);

    // Starts loading in the background; IsLoaded stays false until it has finished.
    void Load(const AdRequest& request);
    bool IsLoaded() const;
    // Puts up the advert card (a full-screen object the player closes). Once only.
    void Show();
    const std::string& AdUnitId() const { return adUnitId_; }

private:
    Scene* scene_;
    std::string adUnitId_;
    float loadSeconds_;
    bool loading_ = false;
    bool shown_ = false;
    double loadStartedAt_ = 0.0;
};

// The advertising service with its local provider: adverts are our own cards and
// nothing reaches the network.
class AdService {
public:
    static constexpr const char* kCardName = "AdvertCard";
    static constexpr const char* kCloseName = "AdvertCloseButton";

    explicit AdService(Scene& scene) : scene_(&scene) {}

    AdSettings settings;

    // Without an application id the service stays off and no advert ever loads.
    void Initialize(const std::string& appId);
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId);
    AdRequest BuildRequest() const { return {}; }
    int ShownCount() const { return shown_; }

private:
    friend class Interstitial;
    Scene* scene_;
    bool initialized_ = false;
    int shown_ = 0;
};

}  // namespace crossing::platform
