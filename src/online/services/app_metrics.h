// The kept utilities object "QBUtils" and what it carries: the session metrics (how many times the
// app was started or returned to, and the time spent in it), the remote configuration, and the
// decision whether the store's review prompt may be shown. The game never shows the prompt; only
// the demonstration panel asks for the decision.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <string>

namespace nuppi {
namespace ui {
class Button;
class Text;
} // namespace ui

class QBUtils : public Component {
    NUPPI_COMPONENT(QBUtils, Component)
public:
    void Fields(FieldVisitor& v) override;
    bool _isInAppReviewEnabled = true;

protected:
    void OnCreate() override;
};

class QBAppMetrics : public Component {
    NUPPI_COMPONENT(QBAppMetrics, Component)
public:
    static constexpr const char* _sSessionCount = "quillowby.metrics.session_count";
    static constexpr const char* _sTimeInAppKey = "quillowby.metrics.time_in_app";
    // Pauses and resumes this soon after start are the start itself, not a new session.
    static constexpr float _sBlockPauseTime = 5.0f;

    static QBAppMetrics* instance() { return _sInstance.get(); }
    int sessionCount() const;
    float sessionDuration() const;
    float timeInApp() const;

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    // Closing the game without going to the background first (a desktop window) ends the session
    // too: its time is added as a pause would add it.
    void OnQuit() override;

private:
    double Now() const;
    void AddSessionTime();
    static inline Ref<QBAppMetrics> _sInstance;
    double _lastSuspendTime = 0;
    double _awakeTime = 0;
    bool _awakeCalled = false;
    bool _inBackground = false;
};

class QBInAppReview : public Component {
    NUPPI_COMPONENT(QBInAppReview, Component)
public:
    static constexpr int _sMinRunsDefault = 3;
    static constexpr float _sMinTimeInAppDefault = 180.0f;

    static QBInAppReview* instance() { return _instance.get(); }
    bool CanShowInAppReview();
    void TryShowInAppReview();
    static void ShowInAppReview();

    // The minimum run time (seconds) and runs the configuration asks for; throws on a value that
    // is not a number.
    static float MinimumRunTime();
    static int MinimumRuns();

protected:
    void OnCreate() override;

private:
    static inline Ref<QBInAppReview> _instance;
    bool _hasShownInAppReview = false;
};

struct QBInAppReview_Android {
    static void ShowInAppReviewDialog();
};

class Demo_InAppReview : public Component {
    NUPPI_COMPONENT(Demo_InAppReview, Component)
public:
    void Fields(FieldVisitor& v) override;
    void TryShowInAppReviewDialog();
    Ref<ui::Text> _textBlock;
    // The panel's button that asks for the prompt (scene data).
    Ref<ui::Button> button;

protected:
    void OnStart() override;

private:
    void Show(const std::string& text);
    Routine Watch();
};

} // namespace nuppi
