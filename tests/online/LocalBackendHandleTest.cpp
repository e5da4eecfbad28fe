#include <gtest/gtest.h>
#include <httplib.h>
#include <localbackend/LocalBackendServer.h>
#include <localbackend/TransferService.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/LoopbackHttpServer.h"

namespace lm {
namespace {

using localbackend::HttpRequest;
using localbackend::HttpResponse;
using localbackend::LocalBackendServer;

// A request handed to Handle in memory gets the answer the same request gets over HTTP: the
// same checks, routes, status, type, body and headers.
TEST(LocalBackendHandleTest, AnswersInMemoryAsOverHttp) {
  if (!test::CanServe()) GTEST_SKIP() << test::kCannotServe;
  LocalBackendServer server;
  server.Start();
  server.backend().AddTransferRecord("ex1", "p1", {});
  const std::string lookup = server.FunctionUrl(localbackend::TransferService::kLookup);
  const std::string lookupPath = lookup.substr(server.baseUrl().size());
  const std::string wrongTitle = R"({"TitleId":"NOPE","CustomId":"a","CreateAccount":true})";
  const struct Case {
    const char* method;
    std::string path;
    std::string body;
    const char* type;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"POST", "/Client/LoginWithCustomID", wrongTitle, "application/json", {}, 400},
      {"POST", "/Client/LoginWithCustomID", "[1,", "application/json; charset=utf-8", {}, 400},
      {"POST", "/Client/GetTitleData", "{}", "application/json", {}, 401},
      {"POST", "/Client/NoSuchCall", "{}", "application/json", {}, 404},
      {"POST", "/Elsewhere", "{}", "application/json", {}, 404},
      {"GET", "/api/NoSuchFunction?code=x", "", "", {}, 404},
      {"GET", lookupPath + "x", "", "", {}, 401},
      {"GET", lookupPath + "&ExchangeId=none&PlayerId=p1", "", "", {}, 404},
      {"GET", lookupPath + "&ExchangeId=ex1&PlayerId=p1", "", "", {}, 200},
      {"POST", "/Analytics/Events", R"({"Events":[]})", "text/plain", {}, 415},
      {"POST",
       "/Analytics/Events",
       R"({"Events":[]})",
       "application/json",
       {{"Origin", "http://localhost:8080"}},
       200},
      {"OPTIONS", "/Client/LoginWithCustomID", "", "", {{"Origin", "http://127.0.0.1:9"}}, 204},
      {"POST",
       "/Analytics/Events",
       R"({"Events":[]})",
       "application/json",
       {{"Origin", "https://pages.example"}},
       403},
      {"GET", lookupPath, "", "", {{"Host", "rebound.example:8123"}}, 421},
      {"POST", "/Client/" + std::string(2000, 'A'), "{}", "application/json", {}, 414},
  };
  httplib::Client client(server.baseUrl());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.type);
    httplib::Request sent;
    sent.method = c.method;
    sent.path = c.path;
    sent.headers = c.headers;
    sent.body = c.body;
    if (*c.type != '\0') sent.set_header("Content-Type", c.type);
    const httplib::Result overHttp = client.send(sent);
    ASSERT_TRUE(overHttp);

    HttpRequest request = HttpRequest::ForUrl(c.method, server.baseUrl() + c.path);
    for (const auto& [name, value] : sent.headers) {
      if (name == "Host") request.headers.clear();
      request.headers.emplace_back(name, value);
    }
    request.body = c.body;
    HttpResponse inMemory;
    server.Handle(request, inMemory);

    EXPECT_EQ(overHttp->status, c.status);
    EXPECT_EQ(inMemory.status, c.status);
    EXPECT_EQ(inMemory.body, overHttp->body);
    if (!inMemory.body.empty()) {
      EXPECT_EQ(inMemory.contentType, overHttp->get_header_value("Content-Type"));
    }
    EXPECT_EQ(inMemory.Header("Access-Control-Allow-Origin"),
              overHttp->get_header_value("Access-Control-Allow-Origin"));
  }
}

// Without ever listening it signs a player in and keeps its data, at an address that names no
// real host.
TEST(LocalBackendHandleTest, ServesWithoutListening) {
  LocalBackendServer server;
  EXPECT_EQ(server.port(), 0);
  EXPECT_EQ(server.baseUrl(), LocalBackendServer::kInMemoryBaseUrl);
  const auto post = [&server](const std::string& path, const nlohmann::json& body,
                              const std::string& entityToken = {}) {
    HttpRequest request = HttpRequest::ForUrl("POST", server.baseUrl() + path);
    request.headers.emplace_back("Content-Type", "application/json");
    if (!entityToken.empty()) request.headers.emplace_back("X-EntityToken", entityToken);
    request.body = body.dump();
    HttpResponse response;
    server.Handle(request, response);
    EXPECT_EQ(response.status, 200) << path << ": " << response.body;
    return nlohmann::json::parse(response.body, nullptr, false).value("data", nlohmann::json());
  };
  const nlohmann::json login =
      post("/Client/LoginWithCustomID",
           {{"TitleId", server.backend().titleId()}, {"CustomId", "c1"}, {"CreateAccount", true}});
  const std::string token = login["EntityToken"]["EntityToken"];
  const nlohmann::json entity = login["EntityToken"]["Entity"];
  post("/Object/SetObjects",
       {{"Entity", entity}, {"Objects", {{{"ObjectName", "customData"}, {"DataObject", 7}}}}},
       token);
  EXPECT_EQ(post("/Object/GetObjects", {{"Entity", entity}},
                 token)["Objects"]["customData"]["DataObject"],
            7);

  server.backend().AddTransferRecord("ex1", "p1", {});
  const HttpRequest function =
      HttpRequest::ForUrl("GET", server.FunctionUrl(localbackend::TransferService::kLookup) +
                                     "&ExchangeId=ex1&PlayerId=p%31");
  EXPECT_EQ(function.Header("Host"), "local-backend.invalid");
  HttpResponse answer;
  server.Handle(function, answer);
  EXPECT_EQ(answer.status, 200) << answer.body;
}

}  // namespace
}  // namespace lm
