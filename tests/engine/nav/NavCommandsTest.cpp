// The driver's walkpath and walkpoint commands, as a test script sends them.
#include <gtest/gtest.h>

#include "engine/driver/Driver.hpp"
#include "engine/nav/NavCommands.hpp"
#include "engine/nav/NavSystem.hpp"
#include "tests/engine/nav/NavTestGeometry.hpp"

namespace hs {
namespace {

using namespace nav_testing;
using Json = nlohmann::json;

TEST(NavCommands, PathAndPointRepliesAndBadFields) {
    Driver driver;
    NavCommands::RegisterDriverCommands(driver);
    // Both directions go through text: the command is handed over as one JSON line and the reply
    // is parsed back, so the checks see what a script would read.
    auto send = [&](const std::string& line) { return Json::parse(driver.Handle(line)); };
    // Before the scene has a walk mesh nothing is found.
    EXPECT_EQ(send(R"({"cmd": "walkpath", "from": [0, 0, -3], "to": [0, 0, 7]})")["status"], "invalid");

    // The commands take no mesh of their own; they query the system's current one, so the same
    // walkpath line that was invalid above now finds a route.
    ASSERT_TRUE(NavSystem::Get().Use(Room()));
    Json path = send(R"({"cmd": "walkpath", "from": [0, 0, -3], "to": [0, 0, 7]})");
    ASSERT_TRUE(path["ok"]) << path;
    EXPECT_EQ(path["status"], "complete");
    std::vector<glm::vec3> corners;
    for (const Json& c : path["corners"])
        corners.emplace_back(c[0].get<float>(), c[1].get<float>(), c[2].get<float>());
    ExpectGoesRoundTheWall(corners);
    EXPECT_EQ(send(R"({"cmd": "walkpath", "from": [0, 0, -3], "to": [0, 0, 14]})")["status"], "partial");
    // The point lies 0.2 m past the floor's edge at x = 10, and the mesh ends about 0.45 m inside
    // that edge, so the answer is near 9.55.
    Json near = send(R"({"cmd": "walkpoint", "point": [10.2, 0, -3]})");
    ASSERT_TRUE(near["point"].is_array()) << near;
    EXPECT_NEAR(near["point"][0].get<double>(), 9.55, 0.1);
    // From x = 15 the mesh is about 5.45 m away, beyond the 2 m asked for.
    EXPECT_TRUE(send(R"({"cmd": "walkpoint", "point": [15, 0, -3], "maxDistance": 2})")["point"].is_null());

    struct Case {
        const char* line;
        const char* error;
    };
    // Each error is a fragment to be found in the reply, so the rest of the wording may change.
    const Case bad[] = {
        {R"({"cmd": "walkpath", "from": [0, 0], "to": [0, 0, 7]})", "\"from\" must be a list of 3 numbers"},
        {R"({"cmd": "walkpath", "from": [0, 0, 0]})", "\"to\""},
        {R"({"cmd": "walkpoint", "point": [0, "x", 0]})", "\"point\" must be a list of 3 numbers"},
        {R"({"cmd": "walkpoint", "point": [0, 0, 0], "maxDistance": -1})",
         "\"maxDistance\" must be 0 or more"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.line);
        Json reply = send(c.line);
        EXPECT_FALSE(reply["ok"]);
        // The empty default makes a reply without an error text fail this check instead of
        // throwing.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply;
    }
}

}  // namespace
}  // namespace hs
