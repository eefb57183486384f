#pragma once
// The pacing of the buttons that repeat while held: the destiny-point buttons and the
// insight infusion. Both act once on the press and then again whenever their interval has
// passed since the last action; times are the game clock's seconds.
#include <optional>

#include "player/progression_tables.h"

// The point button: after the press it waits 初始延迟时间, then repeats ever faster — the
// interval shrinks by 0.1 s per second held — down to 重复执行间隔.
class 加点节奏 {
  public:
    explicit 加点节奏(加点节奏参数 参数 = {}) : 参数_(参数) {}

    // The press: the caller acts once.
    void 按下(double 现在);
    // One frame while held: true when one more action is due (it counts as done).
    bool 推进(double 现在, float 帧时间);
    void 松开() { 按住_ = false; }
    bool 按住中() const { return 按住_; }

  private:
    加点节奏参数 参数_;
    bool 按住_ = false;
    float 按住时长_ = 0;
    double 上次_ = 0;
};

// The infusion: the amount per step grows by 增速 up to 最大值 and the interval shrinks by
// 加速速率 down to 最小间隔; from 爆发阈值 seconds on every step is 爆发值. The press step
// and the first due step both use 初始值.
class 灌注节奏 {
  public:
    explicit 灌注节奏(灌注节奏参数 参数 = {}) : 参数_(参数) {}

    // The press; returns the amount of the step taken at once.
    int 按下(double 现在);
    // The amount of the step due now, or none (not held, or not yet time).
    std::optional<int> 到期量(double 现在) const;
    // Takes the due step: the amount grows (outside burst mode) and the interval shrinks.
    void 走一步(double 现在);
    void 松开() { 按住_ = false; }
    bool 按住中() const { return 按住_; }
    float 当前间隔() const { return 间隔_; }

  private:
    bool 爆发(double 现在) const { return 现在 - 开始_ >= 参数_.爆发阈值; }

    灌注节奏参数 参数_;
    bool 按住_ = false;
    float 间隔_ = 0;
    double 上次_ = 0;
    double 开始_ = 0;
    int 增量_ = 0;
};
