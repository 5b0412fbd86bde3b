// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ToolStatus.h"

namespace keld {

std::string_view ToolBlankText(ToolBlank reason) {
    switch (reason) {
    case ToolBlank::NotANumber:
        return KELD_TR_NOOP("keld", "数値になっていない入力があります");
    case ToolBlank::NegativeFlow:
        return KELD_TR_NOOP("keld", "流量が負の値です");
    case ToolBlank::NotPositiveSize:
        return KELD_TR_NOOP("keld", "流路の寸法が0または負の値です");
    case ToolBlank::InnerNotBelowOuter:
        return KELD_TR_NOOP("keld", "内径が外径以上です");
    case ToolBlank::NoGap:
        return KELD_TR_NOOP("keld", "内径と外径の差が小さすぎます");
    case ToolBlank::Overflow:
        return KELD_TR_NOOP("keld", "計算の途中で値が扱える範囲を超えます");
    case ToolBlank::InletFailed:
        return KELD_TR_NOOP("keld", "入口温度の状態が計算できません");
    case ToolBlank::OutletFailed:
        return KELD_TR_NOOP("keld", "出口温度の状態が計算できません");
    case ToolBlank::None:
        break;
    }
    return {};
}

} // namespace keld
