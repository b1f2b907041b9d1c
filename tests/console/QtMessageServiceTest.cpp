/*
 * Tests the Qt message service by showing real message boxes. Each box is answered from a
 * zero-delay timer that is queued before the blocking call and fires inside the box's modal event
 * loop. The tests check how icons and button sets map to the box, how presses, Escape and the
 * close button become answers, and that the offline question boxes lay out every button whole.
 * They also check that unattended mode shows no box.
 */
#include "console/OfflineWork.h"
#include "console/QtMessageService.h"

#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// How a message box looked when it was answered.
struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString caption, text;
};

// Every test case reuses this one service.
class QtMessageServiceTest : public ::testing::Test {
protected:
    // Shows a message and answers its box from inside the modal loop.
    MessageAnswer ShowAndAnswer(MessageIcon icon, MessageButtons buttons,
                                const std::function<void(QMessageBox &)> &answer, BoxSeen &seen) {
        // The timer only fires once Show is running the box's modal loop. Capturing seen by
        // reference is valid because Show does not return until the box is answered. The answer
        // callable is copied into the timer.
        QTimer::singleShot(0, [&seen, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // If the active modal widget is not a QMessageBox, nothing is recorded, so seen keeps
            // its defaults and the expectations fail.
            if (!box) return;
            seen = {box->icon(), box->standardButtons(), box->windowTitle(), box->text()};
            answer(*box);
        });
        // Blocks until the timer's answer closes the box.
        return service.Show("一行", icon, buttons);
    }
    QtMessageService service;
};

TEST_F(QtMessageServiceTest, IconsButtonsAndAnswers) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::Icon boxIcon;
        QMessageBox::StandardButtons boxButtons;
        QMessageBox::StandardButton press; // NoButton: Escape
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageIcon::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok, MessageAnswer::Ok},
        {MessageIcon::Warning, MessageButtons::Ok, QMessageBox::Warning, QMessageBox::Ok,
         QMessageBox::Ok, MessageAnswer::Ok},
        {MessageIcon::Critical, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok,
         QMessageBox::Ok, MessageAnswer::Ok},
        {MessageIcon::None, MessageButtons::Ok, QMessageBox::NoIcon, QMessageBox::Ok,
         QMessageBox::Ok, MessageAnswer::Ok},
        {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MessageAnswer::Yes},
        {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MessageAnswer::No},
        {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, MessageAnswer::No},
    };
    for (const Case &c : cases) {
        // The trace is the icon's enum value times ten plus whether a button is pressed. For
        // example, Warning with Ok gives 21, and Question answered by Escape gives 40.
        SCOPED_TRACE(int(c.boxIcon) * 10 + int(c.press != QMessageBox::NoButton));
        BoxSeen seen;
        const MessageAnswer answer = ShowAndAnswer(
            c.icon, c.buttons,
            [&c](QMessageBox &box) {
                // For the Yes/No box, the table expects Escape to come back as No.
                if (c.press == QMessageBox::NoButton)
                    QTest::keyClick(&box, Qt::Key_Escape);
                else
                    box.button(c.press)->click();
            },
            seen);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.icon, c.boxIcon);
        EXPECT_EQ(seen.buttons, c.boxButtons);
        // Every box carries the service's fixed caption, whatever the message.
        EXPECT_EQ(seen.caption, QtMessageService::kCaption);
        EXPECT_EQ(seen.text, "一行");
    }
}

// Buttons with captions of their own: the index of the one pressed; Escape
// and the window's close button answer nothing (kClosed).
TEST_F(QtMessageServiceTest, ChooseAnswersByButtonOrClosed) {
    const QStringList captions{"保存到文件后同步", "以音箱为准"};
    struct Case {
        int press; // a caption's index; -1 Escape, -2 the close button
        int answer;
    };
    // Escape and the window's close button both expect kClosed, not an index.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{-1, MessageService::kClosed},
                         Case{-2, MessageService::kClosed}}) {
        SCOPED_TRACE(c.press);
        QStringList shown;
        QString text;
        // Capturing everything by reference is valid because Choose blocks until this timer has
        // answered the box.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            // Only visible buttons are collected, so any hidden button in the box does not count
            // against the expected captions.
            for (QAbstractButton *b : box->buttons())
                if (b->isVisibleTo(box)) shown << b->text();
            if (c.press == -1)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (c.press == -2)
                box->close();
            else
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == captions[c.press]) b->click();
        });
        EXPECT_EQ(service.Choose("两个选择", MessageIcon::Warning, captions), c.answer);
        EXPECT_EQ(text, "两个选择");
        // Both lists are sorted, so only the set of captions is compared and not the order the box
        // lays them out in.
        shown.sort();
        QStringList expected = captions;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// The offline questions' boxes: every caption button whole inside the box
// and clear of the others and of the text (written to TAV_RENDER_DIR when set).
TEST_F(QtMessageServiceTest, OfflineQuestionsShowEveryButtonWhole) {
    using W = OfflineWork;
    const struct {
        const char *name;
        QString text;
        QStringList buttons;
    } cases[] = {{"offline-sync", W::kSyncQuestion, {W::kSaveThenSync, W::kSpeakerWins}},
                 {"offline-leave", W::kLeaveQuestion, {W::kSaveThenLeave, W::kLeaveUnsaved, W::kStay}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int checked = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            // Lets the box finish its layout before it is grabbed and its geometry is measured.
            QApplication::processEvents();
            RenderTo(box, QString::fromLatin1(c.name));
            // The parts to check are the text label, found by its Qt object name, plus each
            // button.
            QList<const QWidget *> parts{box->findChild<QWidget *>(QStringLiteral("qt_msgbox_label"))};
            for (const QAbstractButton *b : box->buttons()) parts << b;
            // Returns how many parts it checked, which the expectation below compares.
            checked = ExpectWholeAndApart(box, parts);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Escape closes the box, so Choose answers kClosed.
        EXPECT_EQ(service.Choose(c.text, MessageIcon::Question, c.buttons), MessageService::kClosed);
        // The buttons plus the label: offline-sync gives 2 + 1 = 3, and offline-leave gives 3 + 1
        // = 4.
        EXPECT_EQ(checked, c.buttons.size() + 1);
    }
}

// A scripted run has nobody to answer: no box, questions get No.
TEST_F(QtMessageServiceTest, UnattendedShowsNoBox) {
    // No timer is queued here, so the calls below only return because the service shows no box.
    service.SetUnattended(true);
    EXPECT_EQ(service.Show("问题", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    EXPECT_EQ(service.Choose("问题", MessageIcon::Question, {"甲", "乙"}), MessageService::kClosed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
