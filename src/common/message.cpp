// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/message.hpp"

namespace calvenor {

// The views refer to string literals, so they stay valid throughout the run. With no default
// label, compilers can warn of an enumerator left out.
std::string_view messageText(Message m) {
    switch (m) {
    case Message::QuadraticLeadingZero:
        return "二次项系数不能为0";
    case Message::NoRealRoots:
        return "此方程无实数解";
    case Message::GraphTooLarge:
        return "图像太大，无法显示";
    case Message::CubicLeadingZero:
        return "三次项系数不能为0";
    case Message::CubicMeaningless:
        return "此方程无意义";
    case Message::CubicDelUnavailable:
        return "未开启,敬请期待!";
    case Message::LoginFailed:
        return "账户或密码错误";
    case Message::LoginFailedFinal:
        return "账户或密码错误，请与制作人联系";
    }
    // Only a value outside the enumerators gets here, and yields an empty view.
    return {};
}

} // namespace calvenor
