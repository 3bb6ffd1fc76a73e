/*
 * Sends the posts and gets that callers build by chaining, and traces their progress in
 * NetworkinMan's logger. Both kinds end in one function, which wraps the reply handler in the
 * scene's guard before the request goes to the backend. The reply then reaches one of two
 * callbacks: body and status on success, the error text otherwise.
 */
#include "game/backend/http/HttpRequests.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/backend/http/NetworkinMan.h"
#include "hosted/Backend.h"

namespace Pelvar {

namespace {

using Reply = hosted::Result<hosted::HttpReply>;

void Trace(std::string_view method, std::string_view text) {
    NetworkinMan::DebugLogger.Log(fmt::format("[Http{}Request]: {}", method, text));
}

void Transmit(std::string_view method, hosted::HttpRequest request,
              hosted::Callback<hosted::HttpReply> onReply) {
    // The address is traced first because the request is moved away below.
    Trace(method, "URL: " + request.Url);
    Trace(method, "Sending request...");
    hosted::Backend::Instance().Http.Send(std::move(request),
                                          NetworkinMan::Instance().Guard(std::move(onReply)));
}

}  // namespace

std::string FunctionUrl(std::string_view path) {
    return hosted::Backend::Instance().FunctionUrl(path);
}

void LogRawResult(std::string_view method, const std::string& body) {
    Trace(method, "Raw result = " + body);
}

void LogUnreadableResult(std::string_view method) {
    Log::Error(fmt::format("[{}Json]: An error occured: the reply is not the expected record", method));
}

void HttpPostRequest::Send(int timeout) const {
    auto request = hosted::HttpRequest::PostForm(Url, Parameters);
    request.Timeout = std::chrono::seconds(timeout);
    request.Headers.insert(request.Headers.end(), Headers.begin(), Headers.end());
    // The callbacks are copied, as a chained request is often a temporary that is gone before the
    // reply.
    Transmit(Method, std::move(request),
             [onComplete = _onComplete, onFailed = _onFailed](const Reply& reply) {
                 if (reply) return Call(onComplete, reply.Value.Body, reply.Value.Status);
                 NetworkinMan::DebugLogger.LogError(
                     "[HttpPostRequest]: Network error occurred while sending request: " + reply.Error);
                 Call(onFailed, reply.Error);
             });
}

std::string HttpGetRequest::FullUrl() const {
    auto url = Url;
    // The first parameter is preceded by "?", or by nothing if Url already ends in one, and later
    // ones by "&": "list" with a=1 and b=2 gives "list?a=1&b=2". Without parameters Url stays as
    // it is.
    std::string_view separator = Url.ends_with('?') ? "" : "?";
    for (const auto& [name, value] : Parameters) {
        url += fmt::format("{}{}={}", std::exchange(separator, "&"), name, value);
    }
    return url;
}

void HttpGetRequest::Send() const {
    auto request = hosted::HttpRequest::Get(FullUrl());
    request.Timeout = {};
    Transmit(Method, std::move(request),
             [onComplete = _onComplete, onFailed = _onFailed](const Reply& reply) {
                 if (reply) {
                     Trace(Method, "Request completed successfully, response: " + reply.Value.Body);
                     return Call(onComplete, reply.Value.Body, reply.Value.Status);
                 }
                 // A nonzero status means that the server answered with an error, zero that no
                 // answer came.
                 Trace(Method, fmt::format("{} error occurred while sending request: {}",
                                           reply.Value.Status ? "Http" : "Network", reply.Error));
                 Call(onFailed, reply.Error);
             });
}

}  // namespace Pelvar
