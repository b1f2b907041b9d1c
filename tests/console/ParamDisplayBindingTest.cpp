// The exports' view of the controls (model/ParamDisplay) must match the
// console window's own page tables, control by control.

#include "console/PageTable.h"
#include "model/ParamDisplay.h"

#include <gtest/gtest.h>

namespace {

using page_table::Kind;

// Walks the entry's e.count controls and builds each one's address as menuKind * 256 + the menu
// address; for example kind 2 with menu 5 gives 517. It then compares ParamDisplay::Of for that
// address with the kind the page table gives. Controls with a negative kind or menu address have
// no parameter and are skipped, and so are slider strips with scrollBarType 1.
void Check(const page_table::Entry &e) {
    using ParamDisplay::Control;
    for (int k = 0; k < e.count; ++k) {
        const int menu = page_table::MenuAddrOf(e, k);
        if (e.menuKind < 0 || menu < 0) continue;
        if (e.kind == Kind::Slider && e.scrollBarType == 1) continue; // band strips
        const int addr = e.menuKind * 256 + menu;
        const ParamDisplay::Display d = ParamDisplay::Of(addr);
        switch (e.kind) {
        case Kind::Slider:
            ASSERT_EQ(d.control, Control::Slider) << addr;
            EXPECT_EQ(d.valueType, e.valueType) << addr;
            EXPECT_EQ(d.maxValue, e.maxValue) << addr;
            // The export view must mark the mute as carried in the value exactly when the page
            // table's hScrollSize is 3.
            EXPECT_EQ(d.muteInValue, e.hScrollSize == 3) << addr;
            break;
        case Kind::Combo:
            ASSERT_EQ(d.control, Control::Combo) << addr;
            EXPECT_EQ(d.showType, e.showType) << addr;
            break;
        case Kind::Switch:
            EXPECT_EQ(d.control, Control::Switch) << addr;
            break;
        case Kind::InputSel:
            EXPECT_EQ(d.control, Control::Choice) << addr;
            break;
        default:
            break;
        }
    }
}

} // namespace

// The floor of more than 100 checked entries keeps the test from passing when the page tables come
// back empty.
TEST(ParamDisplayBinding, MatchesTheConsolePageTables) {
    int checked = 0;
    for (int page = 0; page < page_table::kPages; ++page)
        for (const page_table::Entry &e : page_table::Page(page)) Check(e), ++checked;
    for (const page_table::Entry &e : page_table::Common()) Check(e), ++checked;
    EXPECT_GT(checked, 100);
}
