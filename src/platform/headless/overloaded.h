#pragma once
// One visitor out of several lambdas, for std::visit over the scenario lines' variants:
//   std::visit(Overloaded{[](const WaitLine& l) {...}, [](const auto&) {...}}, line.command);
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
