#pragma once

#include "console/ConsoleWindow.h"
#include "console/ControlBindings.h"
#include "console/WindowEdges.h"
#include "controls/ModelSliderHost.h"
#include "curves/PageCurves.h"
#include "curves/ParamEditor.h"
#include "curves/PointListener.h"
#include "model/UndoNotes.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

struct ConsoleServices;
class AbCompareBar;
class C_ProgressBar;
class ConsoleEditor;
class CurveMenu;
class CurvePlot;
class MBtnFlag;
class MComboBox;
class MScrollBar;
class Timer;
class PagePanel;
class frmEffect;
class frmRec;
class frmSet;

// The console window: eight pages of bound controls (PictureMode panels
// chosen by the cmdPage tabs), the always-visible common level sliders, the
// curve plot (Picture1) and the bottom bar (Picture4). Every parameter
// control is built from the page tables (console/PageTable.h) and bound to
// its address through one binding table (Bindings()). The window writes the
// store back into its controls (RefreshAllControls) and shows the link's
// state; the frame (mdiMain) hears its requests through the signals below.
//
// services must outlive the window; the window owns only its controls.
class frmEQ : public QWidget, public ConsoleWindow, private PointListener, private UndoNotes {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 970;
    static constexpr int kMinHeight = 520;
    // The page panels' place (105, 1035 twips) and size (14385 x 3795 twips).
    static constexpr QPoint kPanelAt{7, 69};
    static constexpr int kMoveWindowMs = 150; // tmrMoveWindow

    explicit frmEQ(ConsoleServices &services, QWidget *parent = nullptr);
    ~frmEQ() override;

    // ConsoleWindow
    void RefreshAllControls() override;
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) override;
    void ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) override;
    void ShowConnectStatus(int state) override;
    void SetProgressVisible(bool visible) override;
    void SetProgress(int value, int maximum) override;
    int CurrentPage() const override { return currentPage_; }
    void SelectPage(int page) override;
    void StopTimers() override;
    bool OpenStartupSettings() override;
    void CloseRecordLevelWindow() override;
    void UndoClear() override;

    // The secondary settings windows (frmEQSettings.cpp): the modal effect
    // and recording windows open from MBtnFlag2 and cmdRecordPage, the
    // power-on window from the frame's menu. Each returns its window (owned
    // by this window, deleted when closed); null while closed.
    frmEffect *OpenEffectSettings();
    frmRec *OpenRecordLevels();
    frmEffect *EffectWindow() const;
    frmRec *RecordWindow() const;
    frmSet *StartupWindow() const;
    // Reloads the power-on window while it is open (RefreshAllControls).
    void RefreshStartupWindow();

    int EffectEqGroup() const { return effectEqGroup_; }
    // A click on Command3 (k): shows EQ group k of the effects page.
    void SelectEffectEqGroup(int group);
    // Alt+E on the effects page: shows or hides the reverb-EQ group button.
    void ToggleReverbEqGroupButton();

    // Runs once, at the window's first activation (also from showEvent).
    void FirstActivate();

    // The control arrays, by their names. Indexes outside the array give null.
    MScrollBar *MyScrollBar(int i) const;
    MComboBox *MyComboBox(int i) const;
    MBtnFlag *MyBTN(int i) const;
    MBtnFlag *MyMute(int i) const;
    MBtnFlag *SingleMute(int i) const;
    MBtnFlag *OptionInput(int i) const;
    MBtnFlag *OptionFBX(int i) const;
    MBtnFlag *OptionFBX2(int i) const;
    MBtnFlag *cmdPage(int i) const;
    MBtnFlag *Command3(int i) const;
    MBtnFlag *cmdBassMode(int i) const;
    MBtnFlag *cmdBassAutoControl2(int i) const;
    PagePanel *PictureMode(int i) const;
    MBtnFlag *cmdBassAutoControl() const { return cmdBassAutoControl_; }
    MBtnFlag *cmdByPass() const { return cmdByPass_; }
    MBtnFlag *cmdReset() const { return cmdReset_; }
    MBtnFlag *cmdUndo() const { return cmdUndo_; }
    MBtnFlag *cmdRedo() const { return cmdRedo_; }
    MBtnFlag *cmdModeCopy() const { return cmdModeCopy_; }
    MBtnFlag *MBtnFlag1() const { return MBtnFlag1_; }
    MBtnFlag *MBtnFlag2() const { return MBtnFlag2_; }
    MBtnFlag *MBtnFlag3() const { return MBtnFlag3_; }
    MBtnFlag *cmdTone() const { return cmdTone_; }
    MBtnFlag *cmdRecordPage() const { return cmdRecordPage_; }
    MBtnFlag *cmdMinForm() const { return cmdMinForm_; }
    MBtnFlag *cmdExit() const { return cmdExit_; }
    MBtnFlag *cmdConnectStatus() const { return cmdConnectStatus_; }
    QWidget *Picture2() const;
    QWidget *Picture4() const;
    CurvePlot *Picture1() const { return Picture1_; }
    C_ProgressBar *C_ProgressBar1() const { return C_ProgressBar1_; }

    const ControlBindings &Bindings() const { return bindings_; }
    PageCurves &Curves() { return curves_; }
    // The one edit path of the controls and the plot; the transmit pump
    // takes its pending address and point.
    ParamEditor &Edits() { return edits_; }
    // The edit handlers, the undo history, the copies and the transmit pump.
    ConsoleEditor &Editor() { return *editor_; }
    // The plot's context menu: filter text in and out, curve and image exports.
    CurveMenu &CurveCommands() { return *curveMenu_; }
    // The A/B comparison's buttons and the differences view.
    AbCompareBar &AbBar() { return *abBar_; }
    // A choice of the frame's "变调菜单": 0 ... 10 for "Key: -5" ... "Key: +5".
    void KeyShiftChosen(int index) override;
    // Whether a control of the page on show (by the address-range rule).
    bool OnCurrentPage(int addr) const;
    // Set between a resize started from an edge and the button's release.
    bool UserResizing() const { return userResizing_; }
    // The edge or corner under the pointer, as tmrMoveWindow last saw it.
    EdgeState CurrentEdgeState() const { return edge_; }

signals:
    void exitRequested();
    void minimiseRequested();
    void connectStatusClicked();
    void recordPageRequested();
    void effectSettingsRequested();
    // The key-shift button asks for the "变调菜单" pop-up at this screen point.
    void keyMenuRequested(QPoint globalPos);
    void resetRequested();
    void undoRequested();
    void redoRequested();
    void modeCopyRequested();
    void micCopyRequested();
    // A slider moved by the user or a key step (the edit path listens).
    void sliderChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (frmEQ.cpp).
    void LoadConsole();
    void BuildPages();
    void BuildFrameControls();
    void BuildCaptions();
    void AssignControlAddrs();
    void WireLink();
    MBtnFlag *FlagButton(QWidget *parent, const QString &images, int actionType,
                         const QString &name, const QString &accessible, const QString &tag);

    // Pages (frmEQPages.cpp).
    void StartPageInit();
    void ChangePage();
    void PlaceEffectEqGroup();
    void ShowPageControls(int page, bool visible);
    void StepCommonSlider(int slider, int dir);

    // Geometry and window handling (frmEQWindow.cpp).
    void LayoutWindow();
    void StartWindowDrag(QPoint globalPos);
    // tmrMoveWindow: every 150 ms from the load until the window goes, the
    // edge state under the pointer and its pointer shape, set for the whole
    // application (an override cursor, removed again over the inside).
    void StartEdgeTracking();
    void TrackEdge(QPoint global);
    void ShowEdgeCursor(EdgeState state);
    void StopEdgeTracking();

    // The curve points on the sliders, by address (frmEQCurves.cpp).
    void PointsUnbound() override;
    void PointBound(int point, int addr, const CurvePoint &values) override;
    void PointValuesChanged(int point, int addr, const CurvePoint &values) override;
    void PointHighlighted(int point, int addr, bool selected) override;
    // The undo history comes later; until then edits note nothing.
    // UndoNotes: into the history the edit handlers own (frmEQEdits.cpp).
    void UndoNoteEdit() override;
    void UndoSnapshot() override;
    // Shutdown: the undo gesture time-out stops.
    void StopEditTimers();

    ConsoleServices &s_;
    ModelSliderHost sliderHost_;
    ControlBindings bindings_;
    PageCurves curves_;
    ParamEditor edits_;

    std::array<MScrollBar *, page_table::kSliderCount> sliders_{};
    std::array<MComboBox *, page_table::kComboCount> combos_{};
    std::array<MBtnFlag *, page_table::kSwitchCount> switches_{};
    std::array<MBtnFlag *, page_table::kChannelMuteCount> channelMutes_{};
    std::array<MBtnFlag *, page_table::kCommonMuteCount> commonMutes_{};
    std::array<MBtnFlag *, 3> optionInput_{};
    std::array<MBtnFlag *, 4> optionFbx_{};
    std::array<MBtnFlag *, 4> optionFbx2_{};
    std::array<MBtnFlag *, page_table::kPages> cmdPage_{};
    std::array<MBtnFlag *, 3> command3_{};
    std::array<MBtnFlag *, 2> cmdBassMode_{};
    std::array<MBtnFlag *, 2> cmdBassAutoControl2_{};
    std::array<PagePanel *, page_table::kPages> pictureMode_{};
    // Page of each slider, combo box and MyBTN (address-range rule), -1 common.
    std::array<int, page_table::kSliderCount> sliderPage_{};
    std::array<int, page_table::kComboCount> comboPage_{};
    std::array<int, page_table::kSwitchCount> switchPage_{};

    MBtnFlag *cmdBassAutoControl_ = nullptr;
    MBtnFlag *cmdByPass_ = nullptr;
    MBtnFlag *cmdReset_ = nullptr;
    MBtnFlag *cmdUndo_ = nullptr;
    MBtnFlag *cmdRedo_ = nullptr;
    MBtnFlag *cmdModeCopy_ = nullptr;
    MBtnFlag *MBtnFlag1_ = nullptr;
    MBtnFlag *MBtnFlag2_ = nullptr;
    MBtnFlag *MBtnFlag3_ = nullptr;
    MBtnFlag *cmdTone_ = nullptr;
    MBtnFlag *cmdRecordPage_ = nullptr;
    MBtnFlag *cmdMinForm_ = nullptr;
    MBtnFlag *cmdExit_ = nullptr;
    MBtnFlag *cmdConnectStatus_ = nullptr;
    PagePanel *Picture2_ = nullptr;
    PagePanel *Picture4_ = nullptr;
    CurvePlot *Picture1_ = nullptr;
    C_ProgressBar *C_ProgressBar1_ = nullptr;

    int currentPage_ = 0;
    int effectEqGroup_ = 0;
    bool activated_ = false;
    bool userResizing_ = false;
    bool ctrlDown_ = false;
    bool altDown_ = false;
    EdgeState edge_ = EdgeState::Move;
    // Manual window drag where the platform has no system move.
    std::optional<QPoint> dragOffset_;
    // Manual resize where the platform has no system resize.
    std::optional<QRect> resizeFrom_;
    QPoint resizePress_;
    std::unique_ptr<Timer> useOnce_;    // tmrUseOnce
    std::unique_ptr<Timer> moveWindow_; // tmrMoveWindow
    bool edgeCursorSet_ = false;        // the application's override cursor is ours
    std::unique_ptr<ConsoleEditor> editor_;
    CurveMenu *curveMenu_ = nullptr; // child of the window
    AbCompareBar *abBar_ = nullptr;  // child of the window
    QPointer<frmEffect> effect_;
    QPointer<frmRec> record_;
    QPointer<frmSet> startup_;
};
