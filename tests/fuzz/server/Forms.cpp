// A step is a user's digit, and then "METHOD PATH IDEMPOTENCY-KEY BODY". "$T" in the body is the user's
// token, and "$G" the id of a gift waiting for him. The method "WAIT" lets a day pass.
#include "fuzz/Targets.h"
#include "fuzz/server/FormSteps.h"

namespace fuzz {

void Forms(std::string_view input) {
    PlayFormSteps(input, [](std::string_view& rest) {
        server::HttpRequest request;
        request.Method = TakeWord(rest);
        request.Path = TakeWord(rest);
        request.IdempotencyKey = TakeWord(rest);
        return request;
    });
}

}  // namespace fuzz
