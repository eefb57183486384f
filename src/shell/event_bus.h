#pragma once
// The process-wide publish/subscribe bus. Two tables live side by side: events without an
// argument and events with one argument of a type the publisher picks. Handler lists are
// immutable values replaced on every subscription change, so a handler that subscribes or
// unsubscribes while an event is being published never changes that publication.
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// Raised by a generic subscribe or unsubscribe when the name already holds handlers taking
// another argument type; the stored handlers stay as they were.
class 事件类型错误 : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// A bound callable: a target object and one of its methods, or a closure. Two handlers are
// equal when they have the same target and the same method; a closure is equal only to
// copies of itself.
template <class... 参数>
class 回调方法 {
  public:
    using 函数 = std::function<void(参数...)>;

    template <class 类, class 方法>
    static 回调方法 绑定(类* 目标, 方法 成员) {
        static_assert(std::is_member_function_pointer_v<方法>);
        static_assert(sizeof(方法) <= sizeof(方法标识::字节));
        回调方法 结果;
        结果.目标_ = 目标;
        结果.方法_.类型 = std::type_index(typeid(方法));
        std::memcpy(结果.方法_.字节.data(), &成员, sizeof(方法));
        结果.函数_ = std::make_shared<const 函数>(
            [目标, 成员](参数... 值) { (目标->*成员)(std::forward<参数>(值)...); });
        return 结果;
    }

    static 回调方法 闭包(函数 f) {
        回调方法 结果;
        结果.函数_ = std::make_shared<const 函数>(std::move(f));
        结果.目标_ = 结果.函数_.get();
        return 结果;
    }

    void operator()(参数... 值) const { (*函数_)(std::forward<参数>(值)...); }

    bool operator==(const 回调方法& 另一个) const {
        return 目标_ == 另一个.目标_ && 方法_.类型 == 另一个.方法_.类型 &&
               方法_.字节 == 另一个.方法_.字节;
    }

  private:
    struct 方法标识 {
        std::type_index 类型 = std::type_index(typeid(void));
        std::array<unsigned char, 2 * sizeof(void*)> 字节{};
    };
    回调方法() = default;

    const void* 目标_ = nullptr;
    方法标识 方法_;
    std::shared_ptr<const 函数> 函数_;
};

class 事件系统 {
  public:
    using 无参回调 = 回调方法<>;
    template <class T>
    using 泛型回调 = 回调方法<const T&>;

    static void 检查无参数事件(const std::string& 事件名称);
    static void 检查泛型事件(const std::string& 事件名称);

    static void 订阅事件(const std::string& 事件名称, const 无参回调& 回调);
    static void 取消订阅(const std::string& 事件名称, const 无参回调& 回调);
    static void 触发事件(const std::string& 事件名称);

    template <class T>
    static void 订阅事件(const std::string& 事件名称, const 泛型回调<T>& 回调) {
        检查泛型事件(事件名称);
        auto& 存放 = 泛型事件()[事件名称];
        auto 新列表 = std::make_shared<类型列表<T>>();
        if (存放) 新列表->回调 = 严格转换<T>(事件名称, 存放).回调;
        新列表->回调.push_back(回调);
        存放 = std::move(新列表);
    }

    template <class T>
    static void 取消订阅(const std::string& 事件名称, const 泛型回调<T>& 回调) {
        auto 位置 = 泛型事件().find(事件名称);
        if (位置 == 泛型事件().end() || !位置->second) return;
        auto 剩余 = 去掉最后一个(严格转换<T>(事件名称, 位置->second).回调, 回调);
        if (剩余.empty()) {
            位置->second = nullptr;
            return;
        }
        auto 新列表 = std::make_shared<类型列表<T>>();
        新列表->回调 = std::move(剩余);
        位置->second = std::move(新列表);
    }

    template <class T>
    static void 触发事件(const std::string& 事件名称, const T& 参数) {
        auto 位置 = 泛型事件().find(事件名称);
        if (位置 == 泛型事件().end()) return;
        // Holding the list keeps it alive even if a handler replaces the entry.
        auto 列表 = std::dynamic_pointer_cast<const 类型列表<T>>(位置->second);
        if (!列表) return;
        for (const auto& 回调 : 列表->回调)
            回调(参数);
    }

    static void 清空所有事件();

    // Whether a name has an entry in each table (an entry may hold no handler).
    static bool 有无参数事件(const std::string& 事件名称);
    static bool 有泛型事件(const std::string& 事件名称);

  private:
    struct 泛型列表 {
        virtual ~泛型列表() = default;
    };
    template <class T>
    struct 类型列表 : 泛型列表 {
        std::vector<泛型回调<T>> 回调;
    };
    // An empty entry is a null list: it accepts a first handler of any type.
    using 泛型表 = std::map<std::string, std::shared_ptr<const 泛型列表>>;
    using 无参表 = std::map<std::string, std::shared_ptr<const std::vector<无参回调>>>;

    static 无参表& 无参数事件();
    static 泛型表& 泛型事件();
    [[noreturn]] static void 报告类型不符(const std::string& 事件名称);

    template <class T>
    static const 类型列表<T>& 严格转换(const std::string& 事件名称,
                                       const std::shared_ptr<const 泛型列表>& 存放) {
        auto* 列表 = dynamic_cast<const 类型列表<T>*>(存放.get());
        if (!列表) 报告类型不符(事件名称);
        return *列表;
    }

    // The list without the last occurrence of the handler (unchanged when absent).
    template <class 回调类型>
    static std::vector<回调类型> 去掉最后一个(std::vector<回调类型> 列表, const 回调类型& 回调) {
        for (auto 位置 = 列表.rbegin(); 位置 != 列表.rend(); ++位置) {
            if (*位置 == 回调) {
                列表.erase(std::next(位置).base());
                break;
            }
        }
        return 列表;
    }
};
