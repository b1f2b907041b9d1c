/*
 * Tests for MComboBox, a skinned drop-down. A parameterised suite checks, for each show type, the
 * item list, the size, the first face image and the height of the drop-down list. A fixture with a
 * shown host then opens and closes the list by mouse, keys and focus loss, chooses rows, and
 * compares rendered pixels against the skins. The host records Value() each time Edited fires, so
 * the tests can see what a listener reads at that moment.
 */
#include "SkinTestSupport.h"

#include "controls/ComboList.h"
#include "controls/MComboBox.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using skintest::Rendered;

namespace {

// One show type: its items, the face image of item 0 (later items use the next ids in order), the
// box size and the list height.
struct ListCase {
    int showType;
    QStringList items;
    int firstFace;
    QSize size;
    int listHeight;
};

class ComboLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ComboLists, ItemsFacesAndSizeFollowTheShowType) {
    const ListCase c = GetParam();
    QWidget host;
    MComboBox box(LoadSkins(), &host);
    box.SetShowType(c.showType);
    EXPECT_EQ(box.Items(), c.items);
    EXPECT_EQ(box.size(), c.size);
    // A box with items starts on item 0. A box without items reports -1.
    EXPECT_EQ(box.Value(), c.items.isEmpty() ? -1 : 0);
    EXPECT_EQ(box.FaceImage(), c.firstFace);
    EXPECT_EQ(box.ListGeometry().height(), c.listHeight);
    // Every item must have a face image in the skins, and item k must use firstFace + k.
    for (int k = 0; k < c.items.size(); ++k) {
        box.SetValue(k);
        ASSERT_TRUE(LoadSkins().Has(box.FaceImage())) << "face of item " << k;
        EXPECT_EQ(box.FaceImage(), c.firstFace + k);
    }
}

const QStringList kFilters{"LinkWitz 48dB", "LinkWitz 24dB", "ButterWorth 12dB", "Bessel 24dB",
                           "Bessel 12dB"};
const QSize kWide(138, 21), kSmall(87, 20);

// Show type 7 is type 0's filter list plus one more entry. Show types 9 and -1 give an empty list,
// no face image, the wide size and a list of height 0.
INSTANTIATE_TEST_SUITE_P(
    ShowTypes, ComboLists,
    ::testing::Values(ListCase{0, kFilters, 210, kWide, 68},
                      ListCase{1, {"ButterWorth 12dB", "ButterWorth 24dB"}, 224, kWide, 34},
                      ListCase{2,
                               {"模式1", "模式2", "模式3", "模式4", "模式5", "模式6", "模式7",
                                "模式8", "模式9", "模式10"},
                               229,
                               kSmall,
                               137},
                      ListCase{3, {"用户定义", "房间", "小厅", "大厅", "人声"}, 318, kSmall, 69},
                      ListCase{4, {"自动", "手动"}, 363, kSmall, 34},
                      ListCase{5, {"关", "1", "2", "3"}, 365, kSmall, 54},
                      ListCase{6, {"-6dB", "-3dB", "0dB", "+3dB"}, 369, kSmall, 54},
                      ListCase{7, kFilters + QStringList{"ButterWorth 24dB"}, 210, kWide, 81},
                      ListCase{9, {}, 0, kWide, 0}, ListCase{-1, {}, 0, kWide, 0}));

class Combo : public ::testing::Test {
protected:
    // The box is parented to host and watched by clicks, so declaration order must stay host, box,
    // clicks, chosen.
    Combo() : box(LoadSkins(), &host), clicks(&box, &MComboBox::Edited) {
        host.resize(400, 300);
        box.move(20, 30);
        box.BkGround_Init();
        host.show();
        // What the host reads when the box reports a choice.
        QObject::connect(&box, &MComboBox::Edited, &host,
                         [this] { chosen.push_back(box.Value()); });
    }
    // A full press and release on the face, inside the box's left part.
    void PressFace() {
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(10, 10));
    }
    // The centre of a row in the list view, in viewport coordinates, which is where the mouse
    // events below are sent.
    QPoint RowCentre(int row) const {
        return box.List()->View()->visualItemRect(box.List()->View()->item(row)).center();
    }
    QWidget host;
    MComboBox box;
    QSignalSpy clicks;
    std::vector<int> chosen;
};

// Assigning selects the list row but never emits Edited. For show type 2, value 3 shows face 229 +
// 3 = 232. 12 clamps to the last of ten items (9), and -4 clamps to 0.
TEST_F(Combo, AssigningSelectsTheRowWithoutEdited) {
    box.SetShowType(2);
    box.SetValue(3);
    EXPECT_EQ(box.FaceImage(), 232);
    box.SetValue(12);
    EXPECT_EQ(box.Value(), 9);
    EXPECT_EQ(box.ListCurrentRow(), 9);
    box.SetValue(-4);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

// On an empty list SetValue leaves -1, no face is drawn and a press never opens the list.
TEST_F(Combo, AnEmptyListDrawsNoItemAndNeverOpens) {
    box.SetShowType(9);
    box.SetValue(3);
    EXPECT_EQ(box.Value(), -1);
    EXPECT_EQ(box.FaceImage(), 0);
    PressFace();
    EXPECT_FALSE(box.IsOpen());
    // Frame and arrow only.
    QImage expected = skintest::SkinAt(skin::ComboFrame, 138, 21);
    QPainter p(&expected);
    p.drawImage(121, 5, *LoadSkins().Image(skin::ComboArrow));
    p.end();
    EXPECT_EQ(Rendered(box), expected);
}

// The list opens 2 pixels right of the face's left edge, directly under the face. A second press
// closes it without a choice.
TEST_F(Combo, PressOpensTheListBelowAndAgainClosesIt) {
    box.SetShowType(0);
    PressFace();
    ASSERT_TRUE(box.IsOpen());
    const QRect list = box.List()->geometry();
    const QPoint face = box.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(list.topLeft(), QPoint(face.x() + 2, face.y() + box.height()));
    PressFace();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(clicks.count(), 0);
}

// With the host moved to 60 pixels above the screen bottom, the list opens upward. Its bottom row
// sits just above the face, and it keeps its full 137-pixel height.
TEST_F(Combo, OpensAboveWhenBelowWouldLeaveTheScreen) {
    box.SetShowType(2);
    const QRect screen = host.screen()->geometry();
    host.move(screen.left(), screen.bottom() - 60);
    // Lets the move be processed before the geometry is read.
    QTest::qWait(0);
    const QRect list = box.ListGeometry();
    const QPoint face = box.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(list.bottom(), face.y() - 1);
    EXPECT_EQ(list.height(), 137);
}

// The release goes to the open list at a point outside it, and the pressed look still ends. The
// last call closes the list so nothing stays open.
TEST_F(Combo, ArrowLooksPressedOnlyWhileHeld) {
    box.SetShowType(4);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box.IsPressed());
    QTest::mouseRelease(box.List(), Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_FALSE(box.IsPressed());
    box.UserControl_LostFocus();
}

// Hovering over a row makes it current but does not choose it. A press on row 4 closes the list
// and emits Edited once, with Value already 4 when listeners read it. Face 318 + 4 = 322.
TEST_F(Combo, RowUnderThePointerIsCurrentAndAPressChoosesIt) {
    box.SetShowType(3);
    box.SetValue(1);
    PressFace();
    ASSERT_TRUE(box.IsOpen());
    QTest::mouseMove(box.List()->View()->viewport(), RowCentre(3));
    EXPECT_EQ(box.ListCurrentRow(), 3);
    EXPECT_EQ(box.Value(), 1);
    QTest::mousePress(box.List()->View()->viewport(), Qt::LeftButton, {}, RowCentre(4));
    EXPECT_FALSE(box.IsOpen());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(chosen.at(0), 4);
    EXPECT_EQ(box.Value(), 4);
    EXPECT_EQ(box.FaceImage(), 322);
}

// Losing focus closes the list. The current row goes back to the chosen row 2 (face 210 + 2 =
// 212), and nothing is reported.
TEST_F(Combo, ClosingWithoutAChoiceKeepsTheChosenRow) {
    box.SetShowType(0);
    box.SetValue(2);
    PressFace();
    QTest::mouseMove(box.List()->View()->viewport(), RowCentre(4));
    box.UserControl_LostFocus();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(box.Value(), 2);
    EXPECT_EQ(box.ListCurrentRow(), 2);
    EXPECT_EQ(box.FaceImage(), 212);
    EXPECT_EQ(clicks.count(), 0);
}

// Escape dismisses without changing the value. Then two Down keys from row 0 and Return choose row
// 2 and report it once.
TEST_F(Combo, KeysChooseOrDismiss) {
    box.SetShowType(5);
    PressFace();
    QTest::keyClick(box.List()->View(), Qt::Key_Down);
    QTest::keyClick(box.List()->View(), Qt::Key_Escape);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(box.Value(), 0);
    PressFace();
    QTest::keyClick(box.List()->View(), Qt::Key_Down);
    QTest::keyClick(box.List()->View(), Qt::Key_Down);
    QTest::keyClick(box.List()->View(), Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(chosen.at(0), 2);
    EXPECT_EQ(box.Value(), 2);
}

// The press is sent to the list at a point outside it. That closes the list without a choice.
TEST_F(Combo, APressOutsideTheOpenListClosesIt) {
    box.SetShowType(0);
    PressFace();
    ASSERT_TRUE(box.IsOpen());
    QTest::mousePress(box.List(), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(clicks.count(), 0);
}

// A disabled box draws its enabled look with the ComboDisabled overlay on top, and a press neither
// opens it nor shows it pressed.
TEST_F(Combo, DisabledBoxesIgnorePressesAndShowTheOverlay) {
    box.SetShowType(1);
    const QImage enabled = Rendered(box);
    box.setEnabled(false);
    PressFace();
    EXPECT_FALSE(box.IsOpen());
    EXPECT_FALSE(box.IsPressed());
    QImage expected = enabled;
    QPainter p(&expected);
    p.drawImage(0, 0, *LoadSkins().Image(skin::ComboDisabled));
    p.end();
    EXPECT_EQ(Rendered(box), expected);
}

TEST_F(Combo, DisablingClosesTheOpenList) {
    box.SetShowType(1);
    PressFace();
    box.setEnabled(false);
    EXPECT_FALSE(box.IsOpen());
}

// Show type 3 draws the reverb plate on a blank surface instead of the frame. On it go item 2's
// face (318 + 2 = 320) and the small arrow, each at its own offset.
TEST_F(Combo, ReverbModeDrawsItsPlateInsteadOfTheFrame) {
    box.SetShowType(3);
    box.SetValue(2);
    QImage expected = skintest::Surface(87, 20);
    QPainter p(&expected);
    p.drawImage(5, 0, *LoadSkins().Image(skin::ReverbModePlate));
    p.drawImage(11, 4, *LoadSkins().Image(320));
    p.drawImage(74, 6, *LoadSkins().Image(skin::ComboArrowSmall));
    p.end();
    EXPECT_EQ(Rendered(box), expected);
}

} // namespace
