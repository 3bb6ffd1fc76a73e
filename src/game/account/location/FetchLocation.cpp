/*
 * Requests the device's location and converts the raw JSON reply into a `LocationInfo`; a reply
 * that doesn't parse is dropped silently, so callers must not wait for an answer.
 */
#include "game/account/location/FetchLocation.h"

#include "game/backend/http/HttpRequests.h"
#include "hosted/Backend.h"

namespace Pelvar {

void FetchLocation(std::function<void(const LocationInfo&)> onFetched) {
    HttpGetRequest(hosted::Backend::Instance().Connection.Url(protocol::GeolocationPath))
        .Then([onFetched](const std::string& reply, int) {
            if (const auto raw = base::FromJson<LocationInfo::RawLocationData>(reply))
                Call(onFetched, LocationInfo::From(*raw));
        })
        .Send();
}

}  // namespace Pelvar
