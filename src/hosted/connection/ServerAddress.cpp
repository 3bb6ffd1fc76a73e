#include "hosted/connection/ServerAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace hosted {

std::optional<ServerAddress> ServerAddress::Parse(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    const auto part = [&](CURLUPart which) {
        char* text = nullptr;
        curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
        std::string copy = text ? text : "";
        curl_free(text);
        return copy;
    };

    const std::string scheme = part(CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    ServerAddress address{scheme == "https", part(CURLUPART_HOST), part(CURLUPART_PORT),
                          part(CURLUPART_PATH)};
    while (address.Path.ends_with('/')) address.Path.pop_back();
    return address;
}

std::string ServerAddress::HostWithoutBrackets() const {
    return Host.starts_with('[') ? Host.substr(1, Host.size() - 2) : Host;
}

bool ServerAddress::IsLoopback() const {
    in_addr address{};
    if (inet_pton(AF_INET, Host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
    return Host == "localhost" || Host == "[::1]";
}

}  // namespace hosted
