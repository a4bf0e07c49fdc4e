/*
 * Keeps the session count and the time in the app in the settings store and decides from them,
 * with limits from the remote configuration, whether the review prompt may be asked for. QBUtils
 * puts the components on one kept object. The metrics write at start, pause, resume and quit, and
 * the review component only reads them. They find each other through static references set in
 * OnCreate, so users test instance() for null. TryShowInAppReview asks for the prompt once
 * CanShowInAppReview agrees, while the demonstration panel checks the same values frame by frame
 * and shows what is still lacking.
 */
#include "online/services/app_metrics.h"

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "online/services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace nuppi {
namespace {

// A configuration number as text; anything but a whole number text throws.
float ParseNumber(const std::string& text) {
    size_t used = 0;
    // stof stops at the first character it cannot use, so "12s" gives 12 with used = 2 of 3 and is
    // refused below. "inf" parses in full and falls to the finite check. Text without a number, or
    // out of range, makes stof itself throw.
    float v = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(v)) {
        throw std::invalid_argument("'" + text + "' is not a number");
    }
    return v;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

void QBUtils::Fields(FieldVisitor& v) {
    v("_isInAppReviewEnabled", _isInAppReviewEnabled);
}

void QBUtils::OnCreate() {
    world().DontDestroyOnLoad(object()); // its root is kept
    object().AddComponent<QBAppMetrics>();
    object().AddComponent<QBRemoteConfig>();
    if (_isInAppReviewEnabled) {
        object().AddComponent<QBInAppReview>();
    }
}

double QBAppMetrics::Now() const {
    return world().time().realtimeSinceStartup;
}

void QBAppMetrics::OnCreate() {
    _sInstance = Ref<QBAppMetrics>(*this);
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(_sSessionCount, store.GetInt(_sSessionCount, 0) + 1);
    store.Save();
    // _lastSuspendTime marks the start of the running stretch and moves with each counted resume;
    // _awakeTime stays put and only serves the block window in OnPause.
    _lastSuspendTime = _awakeTime = Now();
    _awakeCalled = true;
}

void QBAppMetrics::AddSessionTime() {
    SettingsStore& store = SettingsStore::Current();
    // Adds the stretch since the mark but leaves the mark alone, so the caller must move it before
    // time is added again: OnQuit does so at once, OnPause at the next resume.
    store.SetFloat(_sTimeInAppKey, store.GetFloat(_sTimeInAppKey, 0) +
                                       static_cast<float>(Now() - _lastSuspendTime));
}

void QBAppMetrics::OnPause(bool paused) {
    _inBackground = paused;
    // _inBackground is already set here, so OnQuit knows the state even when the pause itself is
    // ignored. Created at 2 s, the component ignores pauses and resumes before 7 s.
    if (!_awakeCalled || Now() < _awakeTime + _sBlockPauseTime) {
        return;
    }
    SettingsStore& store = SettingsStore::Current();
    if (paused) {
        AddSessionTime();
    } else {
        store.SetInt(_sSessionCount, store.GetInt(_sSessionCount, 0) + 1);
        // Moving the mark leaves the time in the background out. Created at 0, paused at 60,
        // resumed at 100 and quit at 130 stores 60 + 30 = 90 seconds.
        _lastSuspendTime = Now();
    }
    store.Save();
}

void QBAppMetrics::OnQuit() {
    // In the background the session's time was added when it went there.
    if (!_awakeCalled || _inBackground) {
        return;
    }
    AddSessionTime();
    _lastSuspendTime = Now(); // counted once, whatever comes after
    SettingsStore::Current().Save();
}

int QBAppMetrics::sessionCount() const {
    return SettingsStore::Current().GetInt(_sSessionCount, 0);
}

float QBAppMetrics::sessionDuration() const {
    return static_cast<float>(Now() - _lastSuspendTime);
}

float QBAppMetrics::timeInApp() const {
    return SettingsStore::Current().GetFloat(_sTimeInAppKey, 0) + sessionDuration();
}

void QBInAppReview::OnCreate() {
    _instance = Ref<QBInAppReview>(*this);
}

float QBInAppReview::MinimumRunTime() {
    QBRemoteConfig* config = QBRemoteConfig::instance();
    auto v = config ? config->Value(QBRemoteConfig::_sKey_InAppReviewMinRunTime) : std::nullopt;
    return v ? ParseNumber(*v) : _sMinTimeInAppDefault;
}

int QBInAppReview::MinimumRuns() {
    QBRemoteConfig* config = QBRemoteConfig::instance();
    auto v = config ? config->Value(QBRemoteConfig::_sKey_InAppReviewMinRuns) : std::nullopt;
    // The fraction is cut off, so "2.7" asks for 2 runs.
    return v ? static_cast<int>(std::trunc(ParseNumber(*v))) : _sMinRunsDefault;
}

bool QBInAppReview::CanShowInAppReview() {
    QBRemoteConfig* config = QBRemoteConfig::instance();
    // The shown flag lives in this component and is not stored, so it holds back a second prompt
    // only as long as the component lives.
    if (!config || !config->isReady() || _hasShownInAppReview) {
        return false;
    }
    auto enabled = config->Value(QBRemoteConfig::_sKey_InAppReviewEnabled);
    // A missing value counts as off, and letter case does not matter: "True" passes, "1" does not.
    if (!enabled || Lower(*enabled) != "true") {
        return false;
    }
    float minTime = 0;
    int minRuns = 0;
    try {
        // Both limits are read before either is compared, so a bad number in one of them refuses
        // the prompt even if the other is met.
        minTime = MinimumRunTime();
        minRuns = MinimumRuns();
    } catch (const std::exception& e) {
        log::Exception("QBInAppReview::CanShowInAppReview", e);
        return false;
    }
    QBAppMetrics* metrics = QBAppMetrics::instance();
    if (!metrics || metrics->sessionDuration() < minTime) {
        return false;
    }
    // Both limits are inclusive: with the defaults, 3 sessions and 180 seconds in the running one
    // are enough.
    return metrics->sessionCount() >= minRuns;
}

void QBInAppReview::TryShowInAppReview() {
    if (CanShowInAppReview()) {
        QBInAppReview_Android::ShowInAppReviewDialog();
        _hasShownInAppReview = true;
    }
}

void QBInAppReview::ShowInAppReview() {
    // Goes past every condition and leaves _hasShownInAppReview as it was.
    QBInAppReview_Android::ShowInAppReviewDialog();
}

// The store's own review dialog exists only on a phone; here the request is told in the log and
// nothing else happens, so a review is never asked for where it cannot be shown.
void QBInAppReview_Android::ShowInAppReviewDialog() {
    log::Warning("ShowNativeInAppReview() - Not implemented!");
}

void Demo_InAppReview::Fields(FieldVisitor& v) {
    v("_textBlock", _textBlock);
    v("button", button);
}

void Demo_InAppReview::Show(const std::string& text) {
    if (ui::Text* t = _textBlock.get()) {
        t->text = text;
    }
}

void Demo_InAppReview::TryShowInAppReviewDialog() {
    if (QBInAppReview* review = QBInAppReview::instance()) {
        review->TryShowInAppReview();
    }
}

void Demo_InAppReview::OnStart() {
    if (ui::Button* b = button.get()) {
        b->onClick.Attach(this, &Demo_InAppReview::TryShowInAppReviewDialog);
    }
    SceneObject* utilsObject = world().Find("QBUtils");
    QBUtils* utils = utilsObject ? utilsObject->GetComponent<QBUtils>() : nullptr;
    if (utils && !utils->_isInAppReviewEnabled) {
        Show("In App Review disabled in editor");
        return;
    }
    Show("Waiting for remote config...");
    StartRoutine(Watch());
}

Routine Demo_InAppReview::Watch() {
    while (!QBRemoteConfig::instance() || !QBRemoteConfig::instance()->isReady()) {
        co_await NextFrame();
    }
    while (true) {
        QBRemoteConfig* config = QBRemoteConfig::instance();
        if (config && config->Value(QBRemoteConfig::_sKey_InAppReviewEnabled) &&
            config->Value(QBRemoteConfig::_sKey_InAppReviewMinRuns) &&
            config->Value(QBRemoteConfig::_sKey_InAppReviewMinRunTime)) {
            break;
        }
        // Missing keys do not end the routine; it looks again next frame until all three have a
        // value, so the built-in defaults never come into play on this panel.
        Show("Local remoteconfig.xml does not contain required vars.");
        co_await NextFrame();
    }
    QBRemoteConfig* config = QBRemoteConfig::instance();
    if (!config) {
        co_return;
    }
    float minTime = 0;
    int minRuns = 0;
    try {
        minTime = QBInAppReview::MinimumRunTime();
        minRuns = QBInAppReview::MinimumRuns();
    } catch (const std::exception& e) {
        Show("Error parsing remoteconfig.xml values.");
        log::Exception("Demo_InAppReview", e);
        co_return;
    }
    // The loop above ends only when this key has a value, and no frame has passed since, so the
    // optional is dereferenced without a test.
    if (Lower(*config->Value(QBRemoteConfig::_sKey_InAppReviewEnabled)) != "true") {
        Show("In App Review disabled in remote config");
        co_return;
    }
    QBAppMetrics* metrics = QBAppMetrics::instance();
    if (!metrics) {
        co_return;
    }
    if (metrics->sessionCount() < minRuns) {
        Show(fmt::format("{} more sessions required to show review",
                         minRuns - metrics->sessionCount()));
        co_return;
    }
    while (metrics && metrics->sessionDuration() < minTime) {
        // Rounding up keeps the countdown at 1 or more while time is lacking: 180 - 12.4 = 167.6
        // shows 168.
        Show(fmt::format("{}\nmore seconds until showing app rate dialog",
                         static_cast<int>(std::ceil(minTime - metrics->sessionDuration()))));
        co_await NextFrame();
        // Fetched again because the component may have gone during the frame; a null ends the
        // loop.
        metrics = QBAppMetrics::instance();
    }
    Show("Can Show Dialog");
}

} // namespace nuppi
