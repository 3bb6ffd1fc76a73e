/*
 * Queues the device's toasts and plays them through a single coroutine. `Add` puts a toast in
 * `_waiting` and starts `ShowAll` if none runs; a running one picks the newcomer up in its loop.
 */
#include "game/services/device/DeviceToast.h"

#include "engine/tween/Tweens.h"

namespace Pelvar {

REGISTER_COMPONENT(DeviceToast);

namespace {

using hosted::Toasts::Toast;

constexpr float FadeSeconds = 0.2f;
constexpr float StaySeconds = 2.5f;
constexpr std::size_t MaxWaiting = 3;

}  // namespace

void DeviceToast::Awake() {
    InstancerPersistant::Awake();
    if (IsInstance()) hosted::Toasts::Shown().Add(*this, [this](const Toast& toast) { Add(toast); });
}

void DeviceToast::Add(const Toast& toast) {
    // The toast on show has already left the queue and does not count. With three waiting, a
    // fourth drops the oldest of them.
    if (_waiting.size() == MaxWaiting) _waiting.pop_front();
    _waiting.push_back(toast);
    if (!_showing) _showing = StartStep(ShowAll());
}

void DeviceToast::Fill(const Toast& toast) {
    _title->SetActive(!toast.Title.empty());
    _title->SetUnshapedText(toast.Title);
    if (toast.Type == Toast::Kind::CopiedToClipboard) {
        _text->SetKey("Shared-To-Clipboard");
    } else {
        _text->SetUnshapedText(toast.Text);
    }
}

Step DeviceToast::ShowAll() {
    _body->SetActive(true);
    while (!_waiting.empty()) {
        Fill(_waiting.front());
        _waiting.pop_front();
        _body->SetAlpha(0);
        Tweens::Fade(*_body, 1, FadeSeconds);
        // Fading in counts towards this wait, so one toast takes 0.2 + 2.5 + 0.2 = 2.9 seconds.
        co_await Seconds(FadeSeconds + StaySeconds);
        Tweens::Fade(*_body, 0, FadeSeconds);
        co_await Seconds(FadeSeconds);
    }
    _body->SetActive(false);
}

}  // namespace Pelvar
