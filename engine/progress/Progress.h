#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

namespace tv {

// What long work shows and asks while it runs: the status text, the gauge, a kind's read-outs
// (a count, the coverage), the hidden log, the message pump and whether the person asked it to
// stop. Every sink may be empty: tests fill in what they watch, ProgramProgress fills in all.
//
// Loops set the gauge on every step, and every change of a bound gauge costs a whole widget
// refresh, so a new position reaches its sink at most every kGaugeIntervalMs on the clock; the
// start (0) and the end (the maximum) always do. Without a clock every change goes through.
//
// It keeps that throttling and the message pump's pacing as state of its own: reporting changes
// it, so work is handed a Progress& of its own stretch of work, never a shared const one.
class Progress {
public:
    std::function<void(int variableText)> status; // status panel 1, by number in the Variables table
    std::function<void(int max)> gaugeMax;
    std::function<void(bool shown)> gaugeShown;
    std::function<void(int position)> gaugePosition;
    std::function<void(int value)> readout;       // a number shown as the work goes (Label13 of the twirl)
    std::function<void(const QString&)> coverage; // LabelP2 of the sphere kinds
    std::function<void(const QString&)> log;      // the hidden log memo
    std::function<void()> processMessages;        // lets pending window messages run
    std::function<qint64()> clockMs;              // the application clock
    std::function<bool()> stopAsked;              // read live: a stop asked for while the work runs
    std::function<bool()> quietNow;               // no status, gauge or messages wanted

    static constexpr qint64 kGaugeIntervalMs = 30;
    static constexpr qint64 kPumpIntervalMs = 4;

    void showStatus(int variableText) {
        if (status) status(variableText);
    }
    // The maximum, then the gauge shown.
    void showGauge(int max) {
        setGaugeMax(max);
        if (gaugeShown) gaugeShown(true);
    }
    // The maximum alone.
    void setGaugeMax(int max) {
        max_ = max;
        if (gaugeMax) gaugeMax(max);
        gaugeSet_ = false;
    }
    void setGauge(int position);
    // Position 0, hidden.
    void hideGauge() {
        forwardGauge(0);
        if (gaugeShown) gaugeShown(false);
    }
    void showReadout(int value) {
        if (readout) readout(value);
    }
    void showCoverage(const QString& caption) {
        if (coverage) coverage(caption);
    }
    void append(const QString& line) {
        if (log) log(line);
    }

    bool quiet() const { return quietNow && quietNow(); }
    bool cancelled() const { return stopAsked && stopAsked(); }

    // Starts a stretch of work whose loop calls pump() on every step: the first call pumps, later
    // ones at most every kPumpIntervalMs, the clock read only every `stride` calls.
    void beginWork(int stride) {
        stride_ = stride < 1 ? 1 : stride;
        calls_ = 0;
        firstPump_ = true;
    }
    void pump();
    void pumpNow();

private:
    void forwardGauge(int position) {
        if (gaugePosition) gaugePosition(position);
        gaugeSet_ = true;
        if (clockMs) lastGaugeMs_ = clockMs();
    }

    int max_ = -1;
    bool gaugeSet_ = false;
    qint64 lastGaugeMs_ = 0;
    int stride_ = 8;
    int calls_ = 0;
    bool firstPump_ = true;
    qint64 lastPumpMs_ = 0;
};

} // namespace tv
