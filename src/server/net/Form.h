#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/Form.h"
#include "server/net/Http.h"

namespace server {

/// Letters, digits, "-" and "_": safe as a database key and as part of a file's name.
bool IsId(std::string_view text);

/// The fields of a form post. Whatever is malformed or out of range is refused as a bad request.
class Form {
public:
    explicit Form(const HttpRequest& request);

    /// Empty when absent.
    const std::string& Text(std::string_view name) const;
    const std::string& Id(std::string_view name) const;
    /// Empty when absent.
    const std::string& OptionalId(std::string_view name) const;
    int Integer(std::string_view name, int lowest, int highest) const;
    /// Nothing when absent.
    std::optional<int> OptionalInteger(std::string_view name, int lowest, int highest) const;
    /// With a decimal point or a decimal comma, and not negative.
    double Seconds(std::string_view name) const;

    const protocol::FormFields& Fields() const { return _fields; }
    /// `HttpRequest::ClientAddress` of the post.
    const std::string& Client() const { return _client; }

private:
    protocol::FormFields _fields;
    std::string _client;
};

}  // namespace server
