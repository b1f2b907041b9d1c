#include "EditFixture.h"
#include "edit/OfflineChanges.h"

namespace {

constexpr int kVolume = 1024; // main output, per bass mode, plain

class OfflineChangesTest : public EditFixture {
protected:
    OfflineChangesTest() {
        offline.Changed = [this](bool unsaved) { heard.push_back(unsaved); };
    }
    OfflineChanges offline{model, link};
    std::vector<bool> heard;
};

TEST_F(OfflineChangesTest, OnlyStoreChangesWhileOfflineAreUnsaved) {
    model.SetBassMode(1);             // a view, not a change of settings
    model.CopyStoreToBuffer();        // the transfer image, not the settings
    EXPECT_FALSE(offline.Unsaved());
    Edit(kVolume, ParamField::Value, 7);
    Edit(kVolume, ParamField::Value, 8);
    EXPECT_TRUE(offline.Unsaved());
    offline.MarkSaved();
    EXPECT_FALSE(offline.Unsaved());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    GoOnline();
    Edit(kVolume, ParamField::Value, 9); // goes to the speaker at once
    undo.Undo();
    EXPECT_FALSE(offline.Unsaved());
}

} // namespace
