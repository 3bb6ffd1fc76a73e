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
            Tweens::Kill(*_progress);
            SetActive(false);
            GetNode().Destroy();
            done(watched);
        };
        GetNode().KeepAcrossScenes();
        _close->OnClick.Add(*this, [close] { close(false); });
        Tweens::Fill(*_progress, 1, seconds).SetEase(Ease::Linear).UseRealTime().OnComplete(*this, [close] {
            close(true);
        });
    }

private:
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
    if (!std::exchange(_loaded, false)) return;
    const bool rewarded = _kind == Kind::Rewarded;
    Layout::Instantiate<AdPlaceholder>("hosted/ad")
        .Play(rewarded ? 5 : 2, Guard([this, rewarded](bool watched) {
                  if (rewarded && watched) RewardEarned();
                  Closed();
              }));
}

}  // namespace hosted
