#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/argument.h"
#include "platform/runtime/routine.h"

namespace crossing::platform {

class Behaviour;

// One entry of a behaviour's table of names: an operation that by-name invocation and
// the script console may call, or a routine that StartRoutine may start.
struct Operation {
    enum class Kind { Operation, Routine };

    std::string name;
    Kind kind = Kind::Operation;
    // Runs it on the behaviour; answers an error text (wrong argument) or "".
    std::function<std::string(Behaviour&, const Argument&)> invoke;
};

using OperationTable = std::vector<Operation>;

namespace detail {

std::string WrongArgument(const std::string& name, const char* expected, const Argument& got);
void BeginRoutine(Behaviour& owner, const std::string& name, Routine routine);

template <class Result, class T, class... P>
std::string Call(Behaviour& self, const std::string& name, Result (T::*fn)(P...), const Argument& argument) {
    auto run = [&](auto&&... args) {
        auto& typed = static_cast<T&>(self);
        if constexpr (std::is_same_v<Result, Routine>)
            BeginRoutine(self, name, (typed.*fn)(std::forward<decltype(args)>(args)...));
        else
            (typed.*fn)(std::forward<decltype(args)>(args)...);
    };
    if constexpr (sizeof...(P) == 0) {
        if (!std::holds_alternative<std::monostate>(argument)) return name + " takes no argument";
        run();
    } else {
        static_assert(sizeof...(P) == 1, "by-name invocation carries at most one argument");
        using Param = std::tuple_element_t<0, std::tuple<P...>>;
        auto converted = ConvertArgument<Param>(argument);
        if (!converted) return WrongArgument(name, ParameterKind<Param>(), argument);
        run(*converted);
    }
    return "";
}

}  // namespace detail

// An operation entry for a member function taking nothing or one int, float, bool or string.
template <class T, class... P>
Operation Op(std::string name, void (T::*fn)(P...)) {
    return {name, Operation::Kind::Operation,
            [name, fn](Behaviour& self, const Argument& a) { return detail::Call(self, name, fn, a); }};
}

// A routine entry: starting it by name runs the member coroutine under that name.
template <class T, class... P>
Operation RoutineOp(std::string name, Routine (T::*fn)(P...)) {
    return {name, Operation::Kind::Routine,
            [name, fn](Behaviour& self, const Argument& a) { return detail::Call(self, name, fn, a); }};
}

}  // namespace crossing::platform
