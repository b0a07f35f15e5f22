#include "platform/desktop/ConnectivityProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/BadAnswers.h"
#include "support/LocalServer.h"

using Platform::ConnectivityProbe;

namespace {

// Every kind of answer at once, each probe limited to one second: a status line that arrived is
// reachable whatever follows it; no status line is not; and every answer comes within the limit
// (with a margin for a loaded machine). The fault this guards: the probe read the whole body, so
// an endless or slow one ran into the limit and a server that had answered counted as unreachable.
TEST(ConnectivityProbe, AStatusLineIsReachableEvenWithAnEndlessBodyAndNoAnswerOutlivesTheLimit) {
    constexpr int kLimitMs = 1000;
    BadAnswers bad;
    LocalServer answering(LocalServer::Mode::Answer);
    LocalServer silent(LocalServer::Mode::Hang);
    std::map<std::string, bool> expected = {{"reset", false},      {"reset-mid-body", true}, {"slow", true},
                                            {"slow-start", false}, {"endless", true},        {"wrong-type", true}};
    std::vector<BadAnswers::Answer> answers = bad.All("generate_204");
    answers.push_back({"answers 204", answering.Url() + "generate_204"});
    answers.push_back({"silent", silent.Url()});
    expected["answers 204"] = true;
    expected["silent"] = false;

    std::vector<std::shared_ptr<std::promise<bool>>> replies;
    for (const auto& answer : answers) {
        replies.push_back(std::make_shared<std::promise<bool>>());
        ConnectivityProbe::Check(answer.url, kLimitMs,
                                 [reply = replies.back()](bool reachable) { reply->set_value(reachable); });
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(answers[i].name);
        auto reply = replies[i]->get_future();
        ASSERT_EQ(reply.wait_for(std::chrono::milliseconds(kLimitMs + 10'000)), std::future_status::ready)
            << "the probe outlived its limit";
        EXPECT_EQ(reply.get(), expected.at(answers[i].name));
    }
}

} // namespace
