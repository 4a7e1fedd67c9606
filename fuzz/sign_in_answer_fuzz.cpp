// Fuzz target for the sign-in answer: any bytes as the body of a successful or a refused answer
// give a signed-in user with a token, or a failure that says why.
#include "fuzz_support.hpp"
#include "platform/database/rest_answers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tw::platform::SignInResult;
  tw::fuzz::QuietLog();
  for (int status : {200, 400}) {
    tw::platform::HttpResponse response;
    response.status = status;
    response.body = tw::fuzz::Text(data, size);
    std::string token;
    SignInResult result = tw::platform::InterpretSignIn(response, "https://auth.test/", token);
    if (result.outcome == SignInResult::Outcome::SignedIn) {
      tw::fuzz::Check(status == 200 && !token.empty() && !result.user.userId.empty());
    } else {
      tw::fuzz::Check(!result.error.empty());
    }
  }
  return 0;
}
