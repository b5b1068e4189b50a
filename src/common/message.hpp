// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace calvenor {

// Every modal message the program can show.
enum class Message {
    QuadraticLeadingZero, // "二次项系数不能为0"
    NoRealRoots,          // "此方程无实数解"
    GraphTooLarge,        // "图像太大，无法显示"
    CubicLeadingZero,     // "三次项系数不能为0"
    CubicMeaningless,     // "此方程无意义"
    CubicDelUnavailable,  // "未开启,敬请期待!"
    LoginFailed,          // "账户或密码错误"
    LoginFailedFinal,     // "账户或密码错误，请与制作人联系"
};

std::string_view messageText(Message m);

inline constexpr std::string_view applicationTitle = "Calvenor";

// Shows a message and returns once the user has dismissed it.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void show(Message m) = 0;
};

} // namespace calvenor
