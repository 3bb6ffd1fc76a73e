/*
 * Collects callbacks and answers them together from one probe of the server. Request starts a
 * probe unless one is running; Result ends it, whether it comes from the network check, the time
 * limit or the server's answer.
 */
#include "game/services/connection/ConnectivityTest.h"

#include "engine/core/Log.h"
#include "hosted/Backend.h"

namespace Pelvar {

namespace {

constexpr float TimeLimit = 10;

}  // namespace

void ConnectivityTest::CheckInternetConnection(BooleanCallback callback) {
    Instance().Request(std::move(callback));
}

void ConnectivityTest::Awake() {
    GetNode().KeepAcrossScenes();
}

void ConnectivityTest::Request(BooleanCallback callback) {
    _callbacks.push_back(std::move(callback));
    if (std::exchange(_isPinging, true)) return;

    auto& connection = hosted::Backend::Instance().Connection;
    if (!connection.NetworkAvailable()) return Result(false);
    const int probe = _probe;
    _timeLimit = Invoke(TimeLimit, [this] { Result(false); });
    connection.CheckReachable(Guard([this, probe](bool reachable) {
        // Result raises _probe, so if probe 0 times out, the count is 1 and the late answer for 0
        // is dropped.
        if (probe == _probe) Result(reachable);
    }));
}

void ConnectivityTest::Result(bool result) {
    _timeLimit.Stop();
    ++_probe;
    // By index: a callback that asks again joins the list and gets the same answer.
    for (std::size_t i = 0; i < _callbacks.size(); ++i) RunLogged([&] { Call(_callbacks[i], result); });
    _callbacks.clear();
    _isPinging = false;
}

}  // namespace Pelvar
