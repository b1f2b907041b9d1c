#include "model/RecordingMessageService.h"
#include "model/StderrMessageService.h"

#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Nobody answers on stderr: the question and its buttons are written out and
// the box counts as closed, the caller's safe answer.
TEST(MessageServicesTest, ChooseOnStderrIsClosedUnanswered) {
    QString text;
    QTextStream out(&text);
    StderrMessageService service(out, MessageAnswer::Yes);
    EXPECT_EQ(service.Choose("保存吗？\n第二行", MessageIcon::Warning, {"保存", "不保存"}),
              MessageService::kClosed);
    EXPECT_EQ(text, "警告: 保存吗？\n    第二行\n(保存 / 不保存: 未选择)\n");
    EXPECT_EQ(service.ProblemCount(), 1);
}

// Tests answer by index from a queue of their own; once it is empty the box
// is closed. Yes/No answers are not used up by it.
TEST(MessageServicesTest, RecordingChooseAnswersFromItsQueue) {
    RecordingMessageService service;
    service.QueueAnswer(MessageAnswer::Yes);
    service.QueueChoice(1);
    EXPECT_EQ(service.Choose("甲", MessageIcon::Question, {"一", "二"}), 1);
    EXPECT_EQ(service.Choose("乙", MessageIcon::Question, {"一", "二"}), MessageService::kClosed);
    EXPECT_TRUE(service.Ask("丙"));
    ASSERT_EQ(service.Messages().size(), 3);
    const RecordingMessageService::Message &first = service.Messages()[0];
    EXPECT_EQ(first.buttons, MessageButtons::Choices);
    EXPECT_EQ(first.choices, (QStringList{"一", "二"}));
    EXPECT_EQ(first.choice, 1);
    EXPECT_EQ(service.Messages()[1].choice, MessageService::kClosed);
}

} // namespace
