#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "support/OnlineTest.h"

namespace lm {
namespace {

// A page served from this machine (the browser build's) may sign in against the local backend:
// the browser's question before a JSON post or the session headers gets its answer, and answers
// carry the page's origin; a page of any other origin is refused.
class LocalBackendOriginTest : public test::OnlineTest {};

TEST_F(LocalBackendOriginTest, PagesOfThisMachineMayCallItAndOthersMayNot) {
  httplib::Client client(server().baseUrl());
  const struct {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://localhost:5000", true},
      {"http://127.0.0.1", true},
      {"http://[::1]:8080", true},
      {"http://localhost:80.elsewhere.example", false},
      {"HTTP://LOCALHOST:8080", false},
      {"http://127.0.0.1.elsewhere.example", false},
      {"https://www.seedlinggames.example", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    httplib::Headers headers;
    if (*c.origin != '\0') headers.emplace("Origin", c.origin);
    const httplib::Result asked = client.Options("/Client/LoginWithCustomID", headers);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, c.allowed || *c.origin == '\0' ? 204 : 403);
    const httplib::Result posted =
        client.Post("/Client/LoginWithCustomID", headers, "{}", "application/json");
    ASSERT_TRUE(posted);
    for (const httplib::Response* answer : {&asked.value(), &posted.value()}) {
      EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
      EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Headers").find("X-Authorization") !=
                    std::string::npos,
                c.allowed);
    }
  }
}

}  // namespace
}  // namespace lm
