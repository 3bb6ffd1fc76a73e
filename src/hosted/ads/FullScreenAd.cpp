/*
 * Shows a timed panel in place of a full-screen advertisement. `Load` sets the loaded flag through
 * the dispatcher, and `Show` uses the flag up and opens an `AdPlaceholder`. The placeholder
 * reports whether its bar filled or the player closed it, and `Show` turns that into events.
 */
#include "hosted/ads/FullScreenAd.h"

#include "engine/core/Dispatcher.h"
#include "engine/gui/Widgets.h"
#include "engine/tween/Tweens.h"

namespace hosted {
using namespace engine;
namespace {

class AdPlaceholder : public Component {
public:
    void Play(float seconds, const std::function<void(bool watched)>& done) {
        const auto close = [this, done](bool watched) {
            // The tween is killed first: left running, it could complete later and call
            // `close(true)` on an ad the player had already closed.
            Tweens::Kill(*_progress);
            SetActive(false);
            GetNode().Destroy();
            done(watched);
        };
        GetNode().KeepAcrossScenes();
        _close->OnClick.Add(*this, [close] { close(false); });
        _close->SetInteractable(false);
        StartStep(AllowClosing());
        Tweens::Fill(*_progress, 1, seconds).SetEase(Ease::Linear).UseRealTime().OnComplete(*this, [close] {
            close(true);
        });
    }

private:
    // A real advertisement cannot be closed at once either, and a tap meant for the screen beneath
    // should not close it.
    Step AllowClosing() {
        co_await RealSeconds(CloseAfterSeconds);
        _close->SetInteractable(true);
    }

    static constexpr double CloseAfterSeconds = 1;

    Element<Image> _progress{this, "AdProgress/Fill"};
    Element<Button> _close{this, "AdClose"};
};

REGISTER_COMPONENT(AdPlaceholder);

}  // namespace

void FullScreenAd::Load() {
    Dispatcher::Enqueue(Life(), [this] {
        _loaded = true;
        Loaded();
    });
}

void FullScreenAd::Show() {
    // The flag is cleared before anything opens, so a second `Show` without another `Load` does
    // nothing and raises no event.
    if (!std::exchange(_loaded, false)) return;
    const bool rewarded = _kind == Kind::Rewarded;
    // Closing is allowed after 1 second, so a rewarded ad can be left at second 3 of 5; `watched`
    // is then false and only `Closed` is raised.
    Layout::Instantiate<AdPlaceholder>("hosted/ad")
        .Play(rewarded ? 5 : 2, Guard([this, rewarded](bool watched) {
                  if (rewarded && watched) RewardEarned();
                  Closed();
              }));
}

}  // namespace hosted
