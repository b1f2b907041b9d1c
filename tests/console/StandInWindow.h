#pragma once

#include "console/ConsoleWindow.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

struct ConsoleServices;

// The console window as the frame sees it, recording what it is asked to do.
// Its buttons carry the real window's names, so that input blocking and the
// frame's wiring can be tried with clicks.
class StandInWindow : public QWidget, public ConsoleWindow {
    Q_OBJECT
public:
    explicit StandInWindow(QWidget *parent = nullptr)
        : QWidget(parent), exit(new QPushButton(this)), page(new QPushButton(this)) {
        exit->setObjectName("cmdExit");
        page->setObjectName("cmdPage");
        // The page button is moved below the exit button so the two don't overlap and each can be
        // clicked.
        page->move(0, 40);
        resize(970, 520);
        connect(exit, &QPushButton::clicked, this, &StandInWindow::exitRequested);
        connect(page, &QPushButton::clicked, this, [this] { calls << "page click"; });
    }

    void RefreshAllControls() override { calls << "refresh"; }
    void SetLevelSliderMaxima(const std::array<int32_t, 3> &m) override {
        // Logs the three maxima in order, e.g. "maxima 40 50 60".
        calls << QString("maxima %1 %2 %3").arg(m[0]).arg(m[1]).arg(m[2]);
    }
    void ShowBassState(uint8_t bassMode, uint8_t bassAuto) override {
        calls << QString("bass %1 %2").arg(bassMode).arg(bassAuto);
    }
    void ShowConnectStatus(int state) override {
        connectStatus = state;
        calls << QString("status %1").arg(state);
    }
    void SetProgressVisible(bool visible) override {
        calls << (visible ? "progress on" : "progress off");
    }
    // Progress values are ignored; only showing and hiding the bar is logged.
    void SetProgress(int, int) override {}
    int CurrentPage() const override { return currentPage; }
    void SelectPage(int p) override { currentPage = p; }
    void StopTimers() override { calls << "stop timers"; }
    void KeyShiftChosen(int index) override { calls << QString("key %1").arg(index); }

    QStringList calls;
    // Stays -1 until ShowConnectStatus is first called.
    int connectStatus = -1;
    int currentPage = 0;
    QPushButton *exit;
    QPushButton *page;

signals:
    void keyMenuRequested(QPoint globalPos);
    void exitRequested();
    void minimiseRequested();
    void connectStatusClicked();
};
