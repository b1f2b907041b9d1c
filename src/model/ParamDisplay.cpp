/*
 * Maps a parameter address to the way the console shows it: which control, which value type, range
 * and unit, and which name. An address splits into a menu kind and a menu address. Of looks the
 * pair up in a fixed binding table, with one entry able to serve kinds 1 and 2 together. Kind 10's
 * menus 22 to 29 are bypass switches built on the fly. Names come from MenuCatalogue unless a
 * binding supplies its own; the bypass switches take a page name, and any address still unnamed
 * falls back to a numbered name.
 */
#include "model/ParamDisplay.h"

#include "model/MenuCatalogue.h"
#include "model/PageNames.h"
#include "model/ParamItem.h"

#include <array>
#include <optional>

namespace ParamDisplay {

namespace {

using C = Control;

// One control of the console's binding table, by kind and menu address.
struct Binding {
    // Menu kind, or kAllMics for a layout that kinds 1 and 2 both use.
    int kind;
    // Menu address within the kind, i.e. addr % kMenuAddrsPerKind.
    int menu;
    Control control;
    // Passed to UnitOf to get the slider's unit; 0 where the control is not a slider.
    int valueType;    // sliders
    int maxValue;     // sliders
    bool mute;        // sliders: the mute travels inside the value
    // -1 for every control that is not a combo box.
    int showType;     // combo boxes
    // nullptr keeps MenuCatalogue's name; a string replaces it.
    const char *name; // only where the catalogue has no name
};

// Sentinel kind, never a real kind, so that BindingOf can match it against kind 1 or kind 2; e.g.
// addr 276 is kind 1, menu 20, which hits the kAllMics entry for menu 20.
constexpr int kAllMics = -12; // kinds 1 and 2 share their layout

// Pages 0 ... 7 and the global settings, as the console binds them.
constexpr Binding kBindings[] = {
    {0, 15, C::Slider, 13, 148, false, -1, nullptr},
    {0, 16, C::Slider, 16, 64, false, -1, "低通滤波器频点"},
    {0, 17, C::Slider, 2, 400, false, -1, "启动电平"},
    {0, 18, C::Slider, 3, 180, false, -1, "压缩比例"},
    {0, 19, C::Slider, 4, 199, false, -1, "启动时间"},
    {0, 20, C::Slider, 5, 199, false, -1, "释放时间"},
    {0, 23, C::Choice, 0, 0, false, -1, "输入选择"},
    {kAllMics, 0, C::Slider, 13, 148, false, -1, nullptr},
    {kAllMics, 16, C::Slider, 2, 400, false, -1, nullptr},
    {kAllMics, 17, C::Slider, 3, 180, false, -1, nullptr},
    {kAllMics, 18, C::Slider, 4, 199, false, -1, nullptr},
    {kAllMics, 19, C::Slider, 5, 199, false, -1, nullptr},
    {kAllMics, 20, C::Slider, 10, 150, true, -1, nullptr},
    {3, 0, C::Slider, 0, 60, false, -1, nullptr},
    {3, 1, C::Slider, 0, 260, false, -1, nullptr},
    {3, 2, C::Slider, 7, 89, false, -1, nullptr},
    {3, 3, C::Slider, 6, 62, false, -1, nullptr},
    {3, 4, C::Slider, 0, 50, false, -1, nullptr},
    {3, 5, C::Slider, 8, 100, false, -1, nullptr},
    {3, 6, C::Slider, 1, 147, false, -1, nullptr},
    {3, 7, C::Slider, 6, 62, false, -1, nullptr},
    {3, 13, C::Slider, 1, 147, false, -1, nullptr},
    {3, 14, C::Slider, 6, 62, false, -1, nullptr},
    {3, 15, C::Slider, 6, 14000, false, -1, nullptr},
    {3, 16, C::Slider, 0, 80, false, -1, nullptr},
    {3, 17, C::Slider, 0, 250, false, -1, nullptr},
    {3, 18, C::Slider, 6, 14000, false, -1, nullptr},
    {3, 19, C::Slider, 0, 250, false, -1, nullptr},
    {3, 20, C::Slider, 14, 900, false, -1, nullptr},
    {3, 21, C::Slider, 6, 14000, false, -1, nullptr},
    {3, 22, C::Slider, 9, 50, false, -1, nullptr},
    {3, 23, C::Slider, 7, 89, false, -1, nullptr},
    {3, 24, C::Slider, 0, 80, false, -1, nullptr},
    {3, 25, C::Slider, 0, 80, false, -1, nullptr},
    {3, 36, C::Slider, 10, 150, false, -1, nullptr},
    {3, 37, C::Slider, 10, 150, false, -1, nullptr},
    {3, 38, C::Slider, 10, 150, true, -1, nullptr},
    {3, 39, C::Slider, 10, 150, true, -1, nullptr},
    {3, 40, C::Slider, 10, 150, true, -1, nullptr},
    {3, 41, C::Slider, 10, 150, true, -1, nullptr},
    {3, 42, C::Combo, 0, 0, false, 3, nullptr},
    {4, 0, C::Slider, 10, 150, true, -1, nullptr},
    {4, 1, C::Slider, 10, 150, true, -1, nullptr},
    {4, 2, C::Slider, 10, 150, true, -1, nullptr},
    {4, 3, C::Slider, 10, 150, true, -1, nullptr},
    {4, 4, C::Slider, 0, 80, false, -1, nullptr},
    {4, 5, C::Slider, 0, 80, false, -1, nullptr},
    {4, 6, C::Combo, 0, 0, false, 7, nullptr},
    {4, 7, C::Slider, 13, 148, false, -1, nullptr},
    {4, 18, C::Slider, 12, 400, false, -1, nullptr},
    {4, 19, C::Slider, 3, 180, false, -1, nullptr},
    {4, 20, C::Slider, 4, 199, false, -1, nullptr},
    {4, 21, C::Slider, 5, 199, false, -1, nullptr},
    {4, 22, C::Slider, 11, 100, false, -1, nullptr},
    {4, 23, C::Slider, 11, 100, false, -1, nullptr},
    {4, 24, C::Slider, 10, 150, false, -1, nullptr},
    {5, 0, C::Slider, 10, 150, true, -1, nullptr},
    {5, 1, C::Slider, 10, 150, true, -1, nullptr},
    {5, 2, C::Slider, 10, 150, true, -1, nullptr},
    {5, 3, C::Slider, 10, 150, true, -1, nullptr},
    {5, 4, C::Slider, 0, 80, false, -1, nullptr},
    {5, 5, C::Slider, 0, 80, false, -1, nullptr},
    {5, 6, C::Combo, 0, 0, false, 7, nullptr},
    {5, 7, C::Slider, 13, 148, false, -1, nullptr},
    {5, 15, C::Slider, 12, 400, false, -1, nullptr},
    {5, 16, C::Slider, 3, 180, false, -1, nullptr},
    {5, 17, C::Slider, 4, 199, false, -1, nullptr},
    {5, 18, C::Slider, 5, 199, false, -1, nullptr},
    {5, 19, C::Slider, 11, 100, false, -1, nullptr},
    {5, 20, C::Slider, 11, 100, false, -1, nullptr},
    {5, 21, C::Slider, 10, 150, false, -1, nullptr},
    {6, 0, C::Slider, 10, 150, true, -1, nullptr},
    {6, 1, C::Slider, 10, 150, true, -1, nullptr},
    {6, 2, C::Slider, 10, 150, true, -1, nullptr},
    {6, 3, C::Slider, 10, 150, true, -1, nullptr},
    {6, 4, C::Slider, 0, 80, false, -1, nullptr},
    {6, 5, C::Combo, 0, 0, false, 0, nullptr},
    {6, 6, C::Slider, 13, 148, false, -1, nullptr},
    {6, 14, C::Slider, 12, 400, false, -1, nullptr},
    {6, 15, C::Slider, 3, 180, false, -1, nullptr},
    {6, 16, C::Slider, 4, 199, false, -1, nullptr},
    {6, 17, C::Slider, 5, 199, false, -1, nullptr},
    {6, 18, C::Slider, 11, 200, false, -1, nullptr},
    {6, 19, C::Slider, 10, 150, false, -1, nullptr},
    {6, 20, C::Combo, 0, 0, false, 0, "低通滤波器类型"},
    {6, 21, C::Slider, 1, 361, false, -1, "低通滤波器频点"},
    {7, 0, C::Slider, 10, 150, true, -1, nullptr},
    {7, 1, C::Slider, 10, 150, true, -1, nullptr},
    {7, 2, C::Slider, 10, 150, false, -1, nullptr},
    {7, 3, C::Slider, 0, 80, false, -1, nullptr},
    {7, 4, C::Switch, 0, 0, false, -1, "开关1"},
    {7, 5, C::Switch, 0, 0, false, -1, "开关2"},
    {7, 6, C::Switch, 0, 0, false, -1, nullptr},
    {7, 7, C::Combo, 0, 0, false, 0, nullptr},
    {7, 8, C::Slider, 13, 146, false, -1, nullptr},
    {7, 9, C::Combo, 0, 0, false, 0, nullptr},
    {7, 10, C::Slider, 1, 145, false, -1, nullptr},
    {7, 16, C::Slider, 12, 400, false, -1, nullptr},
    {7, 17, C::Slider, 3, 180, false, -1, nullptr},
    {7, 18, C::Slider, 4, 199, false, -1, nullptr},
    {7, 19, C::Slider, 5, 199, false, -1, nullptr},
    {7, 20, C::Slider, 11, 200, false, -1, nullptr},
    {7, 21, C::Switch, 0, 0, false, -1, nullptr},
    {7, 22, C::Switch, 0, 0, false, -1, nullptr},
    {7, 23, C::Switch, 0, 0, false, -1, nullptr},
    {7, 24, C::Switch, 0, 0, false, -1, nullptr},
    {7, 25, C::Switch, 0, 0, false, -1, nullptr},
    {10, 0, C::Slider, 0, 60, false, -1, "公共音量1"},
    {10, 1, C::Slider, 0, 60, false, -1, "公共音量2"},
    {10, 2, C::Slider, 0, 60, false, -1, "公共音量3"},
    {10, 12, C::Choice, 0, 0, false, -1, "话筒1/2 选择"},
    {10, 13, C::Choice, 0, 0, false, -1, "话筒3 选择"},
    {10, 16, C::Switch, 0, 0, false, -1, "主输出左静音"},
    {10, 17, C::Switch, 0, 0, false, -1, "主输出右静音"},
    {10, 18, C::Switch, 0, 0, false, -1, "辅助输出左静音"},
    {10, 19, C::Switch, 0, 0, false, -1, "辅助输出右静音"},
    {10, 20, C::Switch, 0, 0, false, -1, "中置静音"},
    {10, 21, C::Switch, 0, 0, false, -1, "超低音静音"},
    {10, 30, C::Choice, 0, 0, false, -1, "低音模式"},
    {10, 31, C::Switch, 0, 0, false, -1, "超低音自动控制"},
    {10, 33, C::Switch, 0, 0, false, -1, "公共音量1静音"},
    {10, 34, C::Switch, 0, 0, false, -1, "公共音量2静音"},
    {10, 35, C::Switch, 0, 0, false, -1, "公共音量3静音"},
    {10, 38, C::Choice, 0, 0, false, -1, "变调"},
    {10, 39, C::Switch, 0, 0, false, -1, "回声EQ旁通"},
    {10, 40, C::Switch, 0, 0, false, -1, "混响EQ旁通"},
};

constexpr int kBypassFirstMenu = 22; // 2582 + page: the bypass of pages 0 ... 7
// Page count, so kind 10's menus 22 ... 29 are bypass switches, one per page.
constexpr int kPages = 8;

// Linear search in which the first matching entry wins; a real-kind entry listed before a kAllMics
// entry would take precedence for that kind.
std::optional<Binding> BindingOf(int kind, int menu) {
    for (const Binding &b : kBindings)
        if ((b.kind == kind || (b.kind == kAllMics && (kind == 1 || kind == 2))) && b.menu == menu)
            return b;
    // No table entry lists kind 10 menus 22 ... 29, so these addresses (2582 ... 2589) always
    // become plain switches here; e.g. addr 2583 is kind 10, menu 23.
    if (kind == 10 && menu >= kBypassFirstMenu && menu < kBypassFirstMenu + kPages)
        return Binding{10, menu, C::Switch, 0, 0, false, -1, nullptr};
    return std::nullopt;
}

} // namespace

// Value types not listed, such as 0, 3, 7, 8 and 9, have no unit, so their values print as bare
// numbers.
QString UnitOf(int valueType) {
    switch (valueType) {
    case 1:
    case 6:
    case 13:
    case 16:
        return QStringLiteral("Hz");
    case 2:
    case 12:
        return QStringLiteral("dB");
    case 4:
    case 5:
    case 11:
    case 14:
        return QStringLiteral("ms");
    case 10:
        return QStringLiteral("%");
    default:
        return {};
    }
}

// E.g. addr 15 is kind 0, menu 15: a slider of value type 13 with maximum 148 and unit "Hz", named
// by the catalogue because its binding has no name.
Display Of(int addr) {
    const int kind = addr / kMenuAddrsPerKind;
    const int menu = addr % kMenuAddrsPerKind;
    Display d;
    // The catalogue name is the default and is overwritten below by a binding's own name or the
    // bypass name.
    d.name = MenuCatalogue::NameOfAddr(addr);
    if (const std::optional<Binding> b = BindingOf(kind, menu)) {
        d.control = b->control;
        d.valueType = b->valueType;
        d.maxValue = b->maxValue;
        d.muteInValue = b->mute;
        d.showType = b->showType;
        if (b->name) d.name = QString::fromUtf8(b->name);
        // Only sliders carry a unit; combo boxes, switches and choices leave it empty whatever
        // valueType holds.
        if (d.control == C::Slider) d.unit = UnitOf(d.valueType);
        // Runs after the binding's name is applied, so bypass switches are always named "旁通 " plus
        // the page name; e.g. menu 23 gives the name of kind 1.
        if (kind == 10 && menu >= kBypassFirstMenu && menu < kBypassFirstMenu + kPages)
            d.name = QStringLiteral("旁通 %1").arg(PageNames::KindName(menu - kBypassFirstMenu));
    }
    // Addresses with no binding and no catalogue name, e.g. kind 0 menu 40, become "参数 40"; the
    // menu address, not the full address, is used.
    if (d.name.isEmpty()) d.name = QStringLiteral("参数 %1").arg(menu);
    return d;
}

} // namespace ParamDisplay
