#pragma once

#include <vector>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Singleton.h"

namespace Pelvar {

/// Tells whether the server can be reached now. Requests that overlap share one probe.
class ConnectivityTest : public Singleton<ConnectivityTest> {
public:
    /// Answers exactly once: inside the call if the device has no network, otherwise within 10 s.
    static void CheckInternetConnection(BooleanCallback callback);

    void Awake() override;

private:
    void Request(BooleanCallback callback);
    void Result(bool result);

    std::vector<BooleanCallback> _callbacks;
    bool _isPinging = false;
    /// Counts the probes, so that an answer after the time limit is not taken for the next one's.
    int _probe = 0;
    Job _timeLimit;
};

}  // namespace Pelvar
