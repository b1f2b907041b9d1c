#pragma once

#include "controls/SkinLayer.h"

#include <QWidget>

#include <cstdint>

// The busy sign shown while data moves to or from the speaker: a yellow
// frame, a full red-to-blue gradient and the waiting text. It does not
// measure progress; Value and MaxValue are kept for the hosts that set
// them. Hosts show and hide it through its visibility.
class C_ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit C_ProgressBar(QWidget *parent = nullptr);

    // An assignment above MaxValue stores MaxValue.
    int16_t Value() const { return value_; }
    void SetValue(int16_t value);
    // Lowering the maximum below Value brings Value down with it.
    int16_t MaxValue() const { return maxValue_; }
    void SetMaxValue(int16_t value);

    static QString WaitingText();

    QSize sizeHint() const override { return {360, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Redraw();

    int16_t value_ = 0;
    int16_t maxValue_ = 100;
    SkinLayer layer_;
};
