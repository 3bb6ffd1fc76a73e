#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/Utf8.h"
#include "game/foundation/Prelude.h"
#include "protocol/Form.h"

namespace Pelvar {

/// Any status below 400.
using RequestResult = std::function<void(const std::string& response, int responseCode)>;
/// A network failure, a time-out, or a status of 400 or above.
using RequestError = std::function<void(const std::string& error)>;
/// Null for an empty body, and a new record for one that can't be read.
template <class T>
using RequestJsonResult = std::function<void(std::shared_ptr<T> record, int responseCode)>;

/// The address of one of the server's functions, such as "EnterGame/".
std::string FunctionUrl(std::string_view path);

void LogRawResult(std::string_view method, const std::string& body);
void LogUnreadableResult(std::string_view method);

/// The chained calls that posts and gets share. Neither callback runs after a scene load.
template <class Request>
class HttpRequestBuilder {
public:
    std::string Url;
    protocol::FormFields Parameters;

    explicit HttpRequestBuilder(std::string url = {}) : Url(std::move(url)) {}

    Request& SetUrl(std::string_view url) {
        Url = base::Trim(url);
        return Self();
    }
    Request& AddParameter(std::string name, std::string value) {
        Parameters.emplace_back(std::move(name), std::move(value));
        return Self();
    }
    Request& Then(RequestResult onComplete) {
        _onComplete = std::move(onComplete);
        return Self();
    }
    template <class T>
    Request& ThenJson(RequestJsonResult<T> onComplete) {
        return Then([onComplete](const std::string& body, int code) {
            LogRawResult(Request::Method, body);
            if (body.empty()) return Call(onComplete, nullptr, code);
            const auto record = base::FromJson<T>(body);
            Call(onComplete, std::make_shared<T>(record.value_or(T())), code);
            if (!record) LogUnreadableResult(Request::Method);
        });
    }
    Request& Catch(RequestError onFailed) {
        _onFailed = std::move(onFailed);
        return Self();
    }

protected:
    RequestResult _onComplete;
    RequestError _onFailed;

private:
    Request& Self() { return static_cast<Request&>(*this); }
};

/// A form post: `HttpPostRequest(url).AddParameter(...).Then(...).Catch(...).Send();`
class HttpPostRequest : public HttpRequestBuilder<HttpPostRequest> {
public:
    static constexpr std::string_view Method = "Post";
    using HttpRequestBuilder::HttpRequestBuilder;

    protocol::FormFields Headers;

    /// The time-out is in seconds.
    void Send(int timeout = 60) const;
};

class HttpGetRequest : public HttpRequestBuilder<HttpGetRequest> {
public:
    static constexpr std::string_view Method = "Get";
    using HttpRequestBuilder::HttpRequestBuilder;

    /// The parameters are appended as they are, unescaped.
    std::string FullUrl() const;
    /// Waits without a limit.
    void Send() const;
};

}  // namespace Pelvar
