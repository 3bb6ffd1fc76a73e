/*
 * Finds out the player's country and region and writes them to the profile. `Start` sends the
 * request, and the answer ends in `Keep`, which sets the static `CountryCode` and `RegionCode`
 * together. `SetCountryCode` may be called before that, since its step waits until a code is
 * known. The flag functions share the country list but don't depend on the request.
 */
#include "game/account/location/LocationManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Utf8.h"
#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/device/PVL_IOSNative.h"
#include "game/ui/text/LanguageSelector.h"
#include "hosted/Backend.h"
#include "protocol/Routes.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

// Used when the request fails or the reply is empty, so that steps waiting for a code can go on.
constexpr std::string_view FallbackCountry = "sa";

// Must stay in alphabetical order and lower case, because `FlagOf` does a binary search in it.
constexpr std::string_view AllCountries =
    "ad ae af ag ai al am an ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl bm bn bo br bs bt "
    "bw by bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm do dz ec ee eg eh er "
    "es et eu fi fj fk fm fo fr ga gb gd ge gg gh gi gl gm gn gq gr gs gt gu gw gy hk hn hr ht hu ic id "
    "ie il im in iq ir is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv "
    "ly ma mc md me mf mg mh mk ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np "
    "nr nu nz om pa pe pf pg ph pk pl pn pr ps pt pw py qa ro rs ru rw sa sb sc sd se sg sh si sk sl sm "
    "sn so sr ss st sv sy sz tc td tf tg th tj tk tl tm tn to tr tt tv tw tz ua ug us uy uz va vc ve vg "
    "vi vn vu wf ws ye yt za zm zw";
constexpr std::string_view ArabCountries =
    "ae bh cy dj dz eg eh il iq ir jo km kw lb ly mr om ps qa sd so ss sy tn tr ye";
constexpr std::string_view HindiCountries = "bd in lk np pk";

// Compares whole codes, so a fragment such as "a" matches nothing.
bool IsAmong(std::string_view code, std::string_view countries) {
    return std::ranges::count(base::Split(countries, ' '), code) != 0;
}

void Note(std::string_view message) {
    GameStatics::GeneralDebugLogger.Log(fmt::format("[LocationManager]::GetCountryCode : {}", message));
}

// Lower case comes first, as the region is looked up in lower-case lists: "EG" is kept as "eg" and
// can then be found among the Arab countries.
void Keep(std::string_view code) {
    LocationManager::CountryCode = base::ToLower(code);
    LocationManager::RegionCode = LocationManager::GetRegion(LocationManager::CountryCode);
}

}  // namespace

REGISTER_COMPONENT(LocationManager);

const std::vector<std::string>& LocationManager::FlagIds() {
    static const std::vector<std::string> ids = base::Split(AllCountries, ' ');
    return ids;
}

// An unknown code gives an empty sprite, and so does one in upper case.
Sprite LocationManager::FlagOf(std::string_view countryCode) {
    return std::ranges::binary_search(FlagIds(), countryCode, std::less<>()) ? Sprite::Flag(countryCode)
                                                                             : Sprite();
}

// Language outranks country. The game's language decides unless it is English, then the device's,
// and only if both are English does the country count: "eg" gives `Arab`, "in" gives `Hindi` and
// "fr" gives `Rest`.
Regions LocationManager::GetRegion(std::string_view countryCode) {
    Language language = LanguageSelector::CurrentLanguage();
    if (language == Language::English) language = PVL_IOSNative::GetNativeLanguage();
    // Relies on `Language` and `Regions` using the same numbers; a change to either enum must keep
    // them in step.
    if (language != Language::English) return static_cast<Regions>(language);
    if (IsAmong(countryCode, ArabCountries)) return Regions::Arab;
    return IsAmong(countryCode, HindiCountries) ? Regions::Hindi : Regions::Rest;
}

void LocationManager::Start() {
    // A duplicate of the singleton sends no request.
    if (IsInstance()) GetPlayerCountryCode();
}

void LocationManager::GetPlayerCountryCode() {
    Note("Calling the geolocation service.");
    // Not through the request runner, whose answers a scene load drops.
    hosted::Backend& backend = hosted::Backend::Instance();
    const std::string url = backend.Connection.Url(protocol::GeolocationPath) + "?fields=countryCode,status";
    backend.Http.Send(hosted::HttpRequest::Get(url),
                      Guard([](const hosted::Result<hosted::HttpReply>& reply) {
                          // Status 0 means that no reply came. Any other status, even an HTTP
                          // error, has its body examined.
                          if (reply.Value.Status != 0) return TakeAnswer(reply.Value.Body);
                          Note("Network Error Aborting webRequest! " + reply.Error);
                          Keep(FallbackCountry);
                      }));
}

void LocationManager::TakeAnswer(const std::string& body) {
    Note(fmt::format("Fetch Completed Data = {}!", body));
    if (body.empty()) {
        Note("geoData is null Aborting!");
        return Keep(FallbackCountry);
    }
    const auto geoData = base::FromJson<GeoData>(body);
    // A body that doesn't parse, or has no country code, leaves the present values alone instead
    // of setting the fallback.
    if (!geoData) return;
    Note(fmt::format("Fetch Completed CountryCode = {}!", geoData->countryCode));
    if (!geoData->countryCode.empty()) Keep(geoData->countryCode);
}

void LocationManager::SetCountryCode(bool countryCode, bool region) {
    StartStep(WriteProfile(countryCode, region));
}

Step LocationManager::WriteProfile(bool countryCode, bool region) {
    co_await Until([] { return !CountryCode.empty(); });
    // Built after the wait, so the path belongs to whoever is signed in by then.
    const std::string path = PelvarPlayer::LocalPlayerMiniProfilePath();
    const auto fill = [&](const char* key, std::string MiniProfile::* field, std::string value) {
        // The inner callback copies what it needs, because this step may have ended when it runs.
        // The local profile changes only there, not at the time of sending.
        FirebaseDatabaseClient::SetValue(path + key, value,
                                         [=] { PelvarPlayer::LocalMiniProfile().*field = value; });
    };
    // The current country is written on every call; the flags decide only about the two fields
    // below.
    FirebaseDatabaseClient::SetValue(path + db::player::CurrentCountryCode, CountryCode);
    if (countryCode) fill(db::player::CountryCode, &MiniProfile::CountryCode, CountryCode);
    if (region) fill(db::player::Region, &MiniProfile::Region, std::string(RegionName(RegionCode)));
}

}  // namespace Pelvar
