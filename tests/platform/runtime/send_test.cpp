/*
 * Sends operations by name to an object and checks who ran, with what argument, and where
 * complaints end up. Each receiver lists its operations in a table; a send finds the name there,
 * converts the argument to the parameter's type and calls the method, which writes to a shared
 * journal. Every case is sent twice, with and without an error string, and that string decides
 * whether the caller or the developer log gets the complaint.
 */
#include "platform/runtime/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/behaviour.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using Journal = std::vector<std::string>;

// Receivers of by-name operations, each writing what it got into the journal.
class FloatReceiver : public Behaviour {
public:
    // Has to be set before anything is sent, because the operations write through it without a
    // null check.
    Journal* journal = nullptr;
    const OperationTable& Operations() const override {
        // Static, so one table serves every instance; it is built from member pointers, which name
        // no particular object.
        static const OperationTable table{Op("Hit", &FloatReceiver::Hit), Op("Say", &FloatReceiver::Say),
                                          RoutineOp("Later", &FloatReceiver::Later)};
        return table;
    }
    void Hit(float amount) { journal->push_back("float " + std::to_string(amount)); }
    void Say(const std::string& text) { journal->push_back("say " + text); }
    // The co_return makes this a coroutine although it never waits. Registered with RoutineOp, it
    // does not answer to Send, as the Later case shows.
    Routine Later() {
        journal->push_back("later");
        co_return;
    }
};

class IntReceiver : public Behaviour {
public:
    Journal* journal = nullptr;
    const OperationTable& Operations() const override {
        // Hit takes an int here and a float in FloatReceiver, so one send can suit one receiver
        // and fail the other.
        static const OperationTable table{Op("Hit", &IntReceiver::Hit), Op("Ping", &IntReceiver::Ping),
                                          Op("Flag", &IntReceiver::Flag)};
        return table;
    }
    void Hit(int amount) { journal->push_back("int " + std::to_string(amount)); }
    void Ping() { journal->push_back("ping"); }
    void Flag(bool on) { journal->push_back(on ? "flag on" : "flag off"); }
};

// Offers no operations of its own and sits between the two receivers, so a send has to pass over
// it and go on.
class Deaf : public Behaviour {};

TEST(ByNameSend, RunsEveryReceiverInComponentOrderConvertingTheArgument) {
    testing::TestScene t;
    Journal journal;
    Object& object = t.scene.CreateObject("Target");
    object.AddComponent<IntReceiver>().journal = &journal;
    object.AddComponent<Deaf>();
    object.AddComponent<FloatReceiver>().journal = &journal;

    // Each case runs twice: as the console sends, collecting problems itself, and as
    // game code sends, where a problem or a name nobody has goes to the developer log.
    struct Case {
        const char* operation;
        Argument argument;
        // Counts the receivers that ran, not those that refused: Hit with 2.5 gives 1.
        int receivers;
        Journal ran;
        // Stays empty when nobody has the name; only the returned 0 tells the caller then.
        std::string error;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"Hit", 3, 2, {"int 3", "float 3.000000"}, "", ""},
        {"Hit",
         2.5f,
         1,
         {"float 2.500000"},
         "Hit expects an integer, not a number",
         "Target: Hit expects an integer, not a number"},
        {"Say", 7, 1, {"say 7"}, "", ""},
        {"Say", std::string("您已经退出游戏 "), 1, {"say 您已经退出游戏 "}, "", ""},
        {"Say", 1.5f, 0, {}, "Say expects a text, not a number", "Target: Say expects a text, not a number"},
        {"Flag", 1, 1, {"flag on"}, "", ""},
        {"Flag",
         std::string("yes"),
         0,
         {},
         "Flag expects an integer (0 or 1), not a text",
         "Target: Flag expects an integer (0 or 1), not a text"},
        {"Ping", {}, 1, {"ping"}, "", ""},
        {"Ping", 4, 0, {}, "Ping takes no argument", "Target: Ping takes no argument"},
        {"Later", {}, 0, {}, "", "Target: no operation named Later"},
        {"Nothing", {}, 0, {}, "", "Target: no operation named Nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation + (" with " + DescribeArgument(c.argument)));
        journal.clear();
        std::string error;
        const std::size_t linesBefore = t.scene.log.Lines().size();
        EXPECT_EQ(t.scene.Send(object, c.operation, c.argument, &error), c.receivers);
        EXPECT_EQ(journal, c.ran);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(t.scene.log.Lines().size(), linesBefore) << "the caller reports for itself";

        journal.clear();
        EXPECT_EQ(t.scene.Send(object, c.operation, c.argument), c.receivers);
        EXPECT_EQ(journal, c.ran);
        // The first send logged nothing, so whatever follows linesBefore came from the second.
        const std::vector<std::string> added(t.scene.log.Lines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                             t.scene.log.Lines().end());
        EXPECT_EQ(added, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    }
}

}  // namespace
}  // namespace crossing::platform
