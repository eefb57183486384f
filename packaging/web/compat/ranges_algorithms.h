#pragma once
// The browser build's compiler (Debian's emscripten 3.1.6) comes with a libc++ that has
// std::ranges::begin, end and the concepts but none of the ranges algorithms. This header,
// included in every file of that build alone (packaging/web/web.cmake), supplies the ones
// the game calls, with projections, on top of the iterator algorithms. A library that has
// its own leaves it empty.
#ifdef __cplusplus
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

namespace std::ranges {
namespace web_compat {

// f(x) as `f` would be applied to projected elements.
template <class Function, class Projection>
auto projected(Function& f, Projection& project) {
    return [&](auto&& x) -> decltype(auto) {
        return std::invoke(f, std::invoke(project, std::forward<decltype(x)>(x)));
    };
}

template <class Compare, class Projection>
auto projected_compare(Compare& compare, Projection& project) {
    return [&](auto&& a, auto&& b) {
        return std::invoke(compare, std::invoke(project, std::forward<decltype(a)>(a)),
                           std::invoke(project, std::forward<decltype(b)>(b)));
    };
}

struct less {
    template <class A, class B>
    constexpr bool operator()(A&& a, B&& b) const {
        return std::forward<A>(a) < std::forward<B>(b);
    }
};

}  // namespace web_compat

inline constexpr struct {
    template <class R, class Pred, class Proj = std::identity>
    constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::any_of(ranges::begin(r), ranges::end(r), web_compat::projected(pred, proj));
    }
} any_of{};

inline constexpr struct {
    template <class R, class Pred, class Proj = std::identity>
    constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::all_of(ranges::begin(r), ranges::end(r), web_compat::projected(pred, proj));
    }
} all_of{};

inline constexpr struct {
    template <class R, class Pred, class Proj = std::identity>
    constexpr bool operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::none_of(ranges::begin(r), ranges::end(r), web_compat::projected(pred, proj));
    }
} none_of{};

inline constexpr struct {
    template <class R, class Pred, class Proj = std::identity>
    constexpr auto operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::count_if(ranges::begin(r), ranges::end(r), web_compat::projected(pred, proj));
    }
} count_if{};

inline constexpr struct {
    template <class R, class Pred, class Proj = std::identity>
    constexpr auto operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::find_if(ranges::begin(r), ranges::end(r), web_compat::projected(pred, proj));
    }
} find_if{};

inline constexpr struct {
    template <class R, class T, class Proj = std::identity>
    constexpr auto operator()(R&& r, const T& value, Proj proj = {}) const {
        return std::find_if(ranges::begin(r), ranges::end(r), [&](auto&& x) {
            return std::invoke(proj, std::forward<decltype(x)>(x)) == value;
        });
    }
} find{};

inline constexpr struct {
    template <class R, class Comp = web_compat::less, class Proj = std::identity>
    constexpr auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
        std::sort(ranges::begin(r), ranges::end(r), web_compat::projected_compare(comp, proj));
        return ranges::end(r);
    }
} sort{};

inline constexpr struct {
    template <class R, class Comp = web_compat::less, class Proj = std::identity>
    auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
        std::stable_sort(ranges::begin(r), ranges::end(r),
                         web_compat::projected_compare(comp, proj));
        return ranges::end(r);
    }
} stable_sort{};

}  // namespace std::ranges

#endif
#endif
