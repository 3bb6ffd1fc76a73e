#pragma once

#include <deque>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "hosted/device/Toasts.h"

namespace Pelvar {

/// Shows the device's toasts, one after another, above everything else. It lets touches through.
class DeviceToast : public InstancerPersistant<DeviceToast> {
public:
    void Awake() override;

private:
    void Add(const hosted::Toasts::Toast& toast);
    void Fill(const hosted::Toasts::Toast& toast);
    Step ShowAll();

    Element<CanvasGroup> _body{this, "Toast"};
    Element<Label> _title{this, "ToastTitle"};
    Element<Label> _text{this, "ToastText"};
    std::deque<hosted::Toasts::Toast> _waiting;
    Job _showing;
};

}  // namespace Pelvar
