// How the REST services read a server's answer: the sign-in answer and a node read's answer,
// turned into results (errors are not yet scrubbed of the token).
#pragma once

#include <string>

#include "platform/database/hosted_types.hpp"
#include "platform/database/node_snapshot.hpp"
#include "platform/http/http_message.hpp"

namespace tw::platform {

// The signed-in user and, in `idToken`, the token the answer grants; or why it is unusable.
SignInResult InterpretSignIn(const HttpResponse& response, const std::string& shownUrl,
                             std::string& idToken);

// The node the answer holds (the answer null means no node), or why it is unusable.
ReadResult InterpretNodeAnswer(const HttpResponse& response, const std::string& shownUrl);

}  // namespace tw::platform
