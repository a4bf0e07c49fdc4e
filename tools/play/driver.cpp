/*
 * Plays a script of commands against a running game: Run hands them one by one to Exec, which
 * injects touches and keys, steps frames and checks what came of it, and the first failure ends
 * the run. Stepping goes through Frame(dt), which times the game's step, keeps the slowest few and
 * feeds the sound recording; the game's playFrame hook leads there too. A log sink gathers lines
 * from construction on, for the waits and checks on the log and for the closing search for errors.
 * Reports go to stdout as single JSON lines, failures to stderr.
 */
#include "driver.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/reach.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/platform/settings_store.h"
#include "engine/render/graphics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

namespace nuppi::play {
namespace {

constexpr float kTapSeconds = 0.1f;
constexpr int kTouch = 1; // injected fingers come from the touch screen
constexpr float kLockedSeconds = 60.f;
constexpr size_t kSlowestKept = 5;

// A size in MB from a "Name:   1234 kB" line of /proc/self/status; -1 where there is none.
double StatusMb(const std::string& status, const std::string& name) {
    // The newline in front ties the name to the start of a line; PrintMemory puts one before the
    // text so that the first line can match too.
    size_t at = status.find("\n" + name + ":");
    if (at == std::string::npos) {
        return -1;
    }
    // The 2 skips the newline and the colon. strtod passes over the blanks and stops at "kB", so
    // "VmRSS:   2048 kB" gives 2.
    return std::strtod(status.c_str() + at + name.size() + 2, nullptr) / 1024.0;
}

std::string Where(const Command& c) {
    return c.file + ":" + std::to_string(c.line);
}

// The whole text has to be a number: "1.5" passes, "1.5s" and an empty text do not. `out` is
// written even on failure, so callers go by the result.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// Strings come out without quotes and everything else as JSON, so a script writes 3, true or null
// just as it reads them; Monkey relies on the "null".
std::string JsonText(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

} // namespace

// A seed of 0 becomes 1 and a rate of 0 or less becomes 60, which keeps m_step above zero for the
// divisions that turn seconds into frames.
Driver::Driver(Game& game, uint64_t seed, int fps)
    : m_game(game), m_rng(seed ? seed : 1), m_step(1.f / static_cast<float>(fps > 0 ? fps : 60)) {
    // The text is copied because a string_view does not own what it shows, and the log is searched
    // long after the call.
    m_sink = log::AddSink(
        [this](LogLevel l, std::string_view t) { m_log.push_back({l, std::string(t)}); });
    // Read once: fractions of the screen are turned into points, and back, by this one size.
    m_screen = Graphics::screenSize();
    // Frames the game asks for itself are timed and recorded like the script's own, with the step
    // it passes.
    m_game.playFrame = [this](float dt) { Frame(dt); };
}

Driver::~Driver() {
    // Both the hook and the sink capture this, so they are taken back before the driver goes. The
    // game is held by reference and has to outlive it.
    m_game.playFrame = nullptr;
    log::RemoveSink(m_sink);
}

void Driver::Frame() {
    Frame(m_step);
}

void Driver::Frame(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    m_game.Step(dt);
    // Only the game's step is measured; the bookkeeping and the sound below stay out of the
    // number.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // m_frameCount runs on for the driver's whole life and names a frame, while m_framesCounted
    // starts again after each `frames` report.
    ++m_frameCount;
    ++m_framesCounted;
    // m_slowest is kept slowest first, so its last entry is the one to beat once the list is full.
    if (m_slowest.size() < kSlowestKept || ms > m_slowest.back().ms) {
        const Scene* scene = m_game.world().activeScene();
        FrameTime t{ms, m_frameCount, scene ? scene->name() : ""};
        // The reversed comparison fits the falling order: 12 ms goes between 15 and 9, and an
        // equal time lands behind the earlier one.
        auto at =
            std::upper_bound(m_slowest.begin(), m_slowest.end(), t,
                             [](const FrameTime& x, const FrameTime& y) { return x.ms > y.ms; });
        m_slowest.insert(at, std::move(t));
        if (m_slowest.size() > kSlowestKept) {
            m_slowest.pop_back();
        }
    }
    if (m_wav) {
        // Sound is rendered for the same dt as the game, so the recording keeps to game time
        // however long the frame really took.
        m_wav->Write(AudioSystem::Instance().RenderStep(dt));
    }
}

void Driver::RecordAudio(const std::string& file) {
    // From here on Frame writes to the recording; Run closes it when the script is through.
    m_wav = std::make_unique<WavWriter>(file, AudioSystem::Instance().frequency(), 2);
}

void Driver::Frames(float seconds) {
    // Rounds to the nearest frame: at 60 fps 0.1 s gives 6, and less than half a step, or a
    // negative time, gives none.
    int n = std::max(0, static_cast<int>(seconds / m_step + 0.5f));
    for (int i = 0; i < n && !m_game.quitting(); ++i) {
        Frame();
    }
}

bool Driver::Allowed(const std::string& text) const {
    return std::any_of(m_allowed.begin(), m_allowed.end(),
                       [&](const std::string& a) { return text.find(a) != std::string::npos; });
}

// Takes either "x,y" in fractions of the screen or an object's name. On a 1000 by 500 screen
// "0.5,0.2" is the point 500, 100. A text with a comma whose halves are not both numbers is still
// looked up as a name.
bool Driver::Target(const std::string& t, Vec2& point, std::string& failure) {
    size_t comma = t.find(',');
    float fx = 0, fy = 0;
    if (comma != std::string::npos && ParseFloat(t.substr(0, comma), fx) &&
        ParseFloat(t.substr(comma + 1), fy)) {
        point = {fx * m_screen.x, fy * m_screen.y};
        return true;
    }
    SceneObject* o = m_game.world().Find(t);
    if (!o) {
        failure = "no active object '" + t + "'";
        return false;
    }
    // An object that exists but cannot be touched is a failure of its own, so a script does not
    // press whatever lies over it.
    if (!Reach::FindPoint(*o, point)) {
        failure = "no finger reaches '" + t + "' (off screen, covered or not touchable)";
        return false;
    }
    return true;
}

nlohmann::json Driver::Look(bool withTargets) {
    World& w = m_game.world();
    nlohmann::json j;
    j["scene"] = w.activeScene() ? w.activeScene()->name() : "";
    // These start as null so that the fields exist even if the game fills in none of them; an
    // `expect` then compares with "null" instead of reporting an unknown field.
    j["room"] = nullptr;
    j["day"] = nullptr;
    j["period"] = nullptr;
    j["state"] = nullptr;
    j["free"] = nullptr;
    if (m_game.lookFields) {
        m_game.lookFields(j);
    }
    j["objects"] = w.LiveObjectCount();
    if (!withTargets) {
        return j;
    }
    nlohmann::json targets = nlohmann::json::array();
    for (auto& c : Reach::Reachable()) {
        // The rectangle holds x, y, width and height in its x, y, z and w. Dividing by the screen
        // gives the same fractions that Target accepts.
        targets.push_back({{"name", c.object->name()},
                           {"x", c.rect.x / m_screen.x},
                           {"y", c.rect.y / m_screen.y},
                           {"w", c.rect.z / m_screen.x},
                           {"h", c.rect.w / m_screen.y}});
    }
    j["targets"] = targets;
    return j;
}

// False means that there is no such field. A field that is null counts as found and reads "null".
bool Driver::LookField(const std::string& field, std::string& value) {
    // Finding what a finger reaches tries every collider from every camera: only for `targets`,
    // since `until` asks again each frame.
    nlohmann::json j = Look(field == "targets");
    if (!j.contains(field)) {
        return false;
    }
    value = JsonText(j[field]);
    return true;
}

// `seen` is filled in on success and failure alike, so that `expect` can say what was playing
// instead.
bool Driver::AnimatorPlays(const std::string& object, const std::string& state, std::string& seen) {
    SceneObject* o = m_game.world().Find(object);
    Animator* animator = o ? o->GetComponent<Animator>() : nullptr;
    if (!animator) {
        seen = o ? "no animator" : "no active object";
        return false;
    }
    AnimatorStateInfo now = animator->GetCurrentStateInfo(0);
    AnimatorStateInfo next = animator->GetNextStateInfo(0);
    seen = next.name.empty() ? now.name : now.name + " fading to " + next.name;
    // A state counts from the moment the animator starts fading to it; during a fade from Idle to
    // Walk both names match.
    return now.IsName(state) || next.IsName(state);
}

bool Driver::Shot(const std::string& file, std::string& failure) {
    // Draws the world as it stands, without a step, so taking a picture does not move the game on.
    Graphics::DrawNow(m_game.world());
    Texture t;
    if (!Graphics::ReadScreen(t)) {
        failure = "nothing was drawn";
        return false;
    }
    Image img(t.width(), t.height());
    for (int y = 0; y < t.height(); ++y) {
        // The rows read from the screen run from the bottom up and the picture's from the top
        // down: with 100 rows, row 0 is copied from row 99. The 4 is the bytes of a pixel.
        const uint8_t* src = &t.pixels()[static_cast<size_t>(t.height() - 1 - y) *
                                         static_cast<size_t>(t.width()) * 4];
        std::copy(src, src + static_cast<size_t>(t.width()) * 4, img.At(0, y));
        for (int x = 0; x < t.width(); ++x) {
            // Whatever alpha drawing left behind is made opaque, or parts of the picture could
            // show as see-through.
            img.At(x, y)[3] = 255;
        }
    }
    try {
        // A picture may go into a folder of its own that a fresh machine does not have yet.
        const std::filesystem::path where = std::filesystem::path(file).parent_path();
        // A bare file name has an empty parent path and needs no folder.
        if (!where.empty()) {
            files::CreateFolder(where);
        }
        files::WriteBytes(file, EncodePng(img));
    } catch (const std::exception& e) {
        failure = std::string("cannot write the picture: ") + e.what();
        return false;
    }
    return true;
}

// Steps and draws up to the given number of frames and prints medians, the 99th percentile and
// draw counts. `logic` holds the step alone, `frame` the step together with drawing and reading
// back.
bool Driver::Bench(int frames, std::string& failure) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> logic, frame;
    Texture probe;
    // The most any one frame drew: a kept still room counts only what is drawn over it, so the
    // last frame alone would hide what the view costs when everything is drawn.
    int mostTriangles = 0;
    int mostDraws = 0;
    for (int i = 0; i < frames && !m_game.quitting(); ++i) {
        auto t0 = Clock::now();
        // These steps enter the slowest list as well, so a later `frames` report includes them.
        Frame();
        auto t1 = Clock::now();
        Graphics::DrawNow(m_game.world());
        Graphics::ReadScreen(probe); // waits for the picture to be finished
        auto t2 = Clock::now();
        mostTriangles = std::max(mostTriangles, Graphics::lastStats().triangles);
        mostDraws = std::max(mostDraws, Graphics::lastStats().draws);
        logic.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    // No frames are left if the count is 0 or less or the game is already quitting; the median and
    // percentile below would then index an empty list.
    if (logic.empty()) {
        failure = "bench drew no frames";
        return false;
    }
    // Takes its list by value, so sorting leaves the caller's order alone. For an even count it
    // returns the upper of the two middle values: index 2 of 4.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> sorted = frame;
    std::sort(sorted.begin(), sorted.end());
    // 200 samples give index 198, and 50 give 49, the slowest. The min keeps the index inside the
    // list.
    double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
    RenderStats s = Graphics::lastStats();
    nlohmann::json j = {{"logic_ms", median(logic)}, {"frame_ms", median(frame)},
                        {"frame_p99_ms", p99},       {"triangles", s.triangles},
                        {"draws", s.draws},          {"triangles_max", mostTriangles},
                        {"draws_max", mostDraws}};
    std::printf("%s\n", j.dump().c_str());
    // Flushed at once, since output to a pipe is otherwise held back in a buffer and a program
    // reading along would wait.
    std::fflush(stdout);
    return true;
}

// Covers the time since the last such report: the list and its count are emptied at the end, while
// frame numbers go on.
void Driver::PrintFrames() {
    nlohmann::json worst = nlohmann::json::array();
    for (const FrameTime& t : m_slowest) {
        worst.push_back({{"frame", t.frame}, {"ms", t.ms}, {"scene", t.scene}});
    }
    nlohmann::json j = {{"frames", m_framesCounted},
                        {"logic_max_ms", m_slowest.empty() ? 0.0 : m_slowest.front().ms},
                        {"worst", worst}};
    // The start time is reported once; a negative value means that there is none to tell.
    if (m_startMs >= 0) {
        j["start_ms"] = m_startMs;
        m_startMs = -1;
    }
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
    m_slowest.clear();
    m_framesCounted = 0;
}

void Driver::PrintMemory() {
    std::string status;
    try {
        status = "\n" + files::ReadText("/proc/self/status");
    } catch (const std::exception&) {
        // Not every system has it; the sizes are then -1.
    }
    int components = 0;
    m_game.world().ForEachObject(true, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            // A destroyed component can still hang on its object for a while and is left out.
            components += c->destroyed() ? 0 : 1;
        }
        return true;
    });
    nlohmann::json j = {{"rss_mb", StatusMb(status, "VmRSS")},
                        {"peak_mb", StatusMb(status, "VmHWM")},
                        {"objects", m_game.world().LiveObjectCount()},
                        {"components", components},
                        {"resources", Resources::CachedCount()}};
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

// Plays random gestures until the given time is used up, then prints the scenes and rooms it met.
// The choices come from m_rng, so a seed repeats them as long as the game answers alike.
bool Driver::Monkey(float seconds, std::string& failure) {
    World& w = m_game.world();
    std::set<std::string> scenes, rooms;
    float sinceTarget = 0;
    int frames = static_cast<int>(seconds / m_step);
    // Climbs from the object hit through its parents, so an avoided name also covers whatever
    // hangs below it.
    auto avoided = [&](const Vec2& p) {
        SceneObject* hit = Reach::HitAt(p);
        for (const auto& name : m_game.monkeyAvoids) {
            for (SceneObject* o = hit; o; o = o->parent()) {
                if (o->name() == name) {
                    return true;
                }
            }
        }
        return false;
    };
    // Four times in five picks a reachable target, otherwise any point on the screen. Within a
    // target it stays off the edges: a rectangle at x 100 and 50 wide gives 110 to 140.
    auto pick = [&](std::vector<Reach::Candidate>& targets) {
        if (!targets.empty() && m_rng.Value() < 0.8f) {
            auto& c =
                targets[static_cast<size_t>(m_rng.Range(0, static_cast<int>(targets.size())))];
            return Vec2{c.rect.x + c.rect.z * m_rng.Range(0.2f, 0.8f),
                        c.rect.y + c.rect.w * m_rng.Range(0.2f, 0.8f)};
        }
        return Vec2{m_rng.Range(0.f, m_screen.x), m_rng.Range(0.f, m_screen.y)};
    };
    // The header counts nothing itself: `f` moves on in `run` and in the avoided branch, so a
    // gesture pays for the frames it takes.
    for (int f = 0; f < frames && !m_game.quitting();) {
        auto targets = Reach::Reachable();
        // Drops targets by their own name only; those under an avoided parent, and free points,
        // are caught by `avoided` after the pick.
        std::erase_if(targets, [&](const Reach::Candidate& c) {
            return std::find(m_game.monkeyAvoids.begin(), m_game.monkeyAvoids.end(),
                             c.object->name()) != m_game.monkeyAvoids.end();
        });
        sinceTarget = targets.empty() ? sinceTarget + m_step : 0;
        if (sinceTarget > kLockedSeconds) {
            failure = "the game is locked: nothing could be touched for 60 s";
            return false;
        }
        Vec2 a = pick(targets);
        if (avoided(a)) {
            // The frame has to be counted here, or picks that keep landing on avoided things would
            // hold the loop forever.
            Frame();
            ++f;
            continue;
        }
        float roll = m_rng.Value();
        auto run = [&](float secs) {
            // At least one frame, so that even a short press can be noticed, but never beyond the
            // total or after the game quits.
            int n = std::max(1, static_cast<int>(secs / m_step));
            for (int i = 0; i < n && f < frames && !m_game.quitting(); ++i, ++f) {
                Frame();
            }
        };
        // The limits add up, so a branch's share is the gap to the one before: tap 55%, hold 10%,
        // drag 15%, flick 8%, second finger 5%, cancel 3%, back key 2%, background 2%.
        if (roll < 0.55f) { // tap
            Input::FingerDown(kTouch, 0, a);
            run(m_rng.Range(0.05f, 0.15f));
            Input::FingerUp(kTouch, 0, a);
            run(m_rng.Range(0.1f, 0.8f));
        } else if (roll < 0.65f) { // hold
            Input::FingerDown(kTouch, 0, a);
            run(m_rng.Range(0.5f, 2.f));
            Input::FingerUp(kTouch, 0, a);
            run(0.2f);
        } else if (roll < 0.8f || roll < 0.88f) { // drag, or a quick flick
            bool flick = roll >= 0.8f;
            Vec2 b = pick(targets);
            float secs = flick ? 0.12f : m_rng.Range(0.3f, 1.2f);
            // A flick of 0.12 s makes 7 moves at 60 fps. The lower limit of 2 keeps a point
            // between start and end when frames are long.
            int n = std::max(2, static_cast<int>(secs / m_step));
            Input::FingerDown(kTouch, 0, a);
            run(m_step);
            for (int i = 1; i <= n && f < frames; ++i) {
                Input::FingerMove(kTouch, 0, glm::mix(a, b, static_cast<float>(i) / n));
                run(m_step);
            }
            Input::FingerUp(kTouch, 0, b);
            run(0.3f);
        } else if (roll < 0.93f) { // a second finger joins
            Vec2 b = pick(targets);
            Input::FingerDown(kTouch, 0, a);
            run(0.1f);
            Input::FingerDown(kTouch, 1, b);
            run(m_rng.Range(0.1f, 0.6f));
            // Both fingers lift with no frame in between, so the game meets the two releases in
            // one step.
            Input::FingerUp(kTouch, 1, b);
            Input::FingerUp(kTouch, 0, a);
            run(0.2f);
        } else if (roll < 0.96f) { // a touch the system cancels
            Input::FingerDown(kTouch, 0, a);
            run(0.2f);
            Input::FingerCancel(kTouch, 0);
            run(0.2f);
        } else if (roll < 0.98f) { // the back key
            Input::KeyDown(Key::Escape);
            run(m_step);
            Input::KeyUp(Key::Escape);
            run(0.5f);
        } else { // to the background and back
            m_game.Pause(true);
            run(0.2f);
            // Resumed within the same gesture, so the next one does not start on a paused game.
            m_game.Pause(false);
            run(0.5f);
        }
        if (w.activeScene()) {
            scenes.insert(w.activeScene()->name());
        }
        std::string room;
        // Looked up after a gesture, not each frame, so a room merely passed through during one
        // may not be listed. "null" stands for being in no room.
        if (LookField("room", room) && room != "null") {
            rooms.insert(room);
        }
    }
    nlohmann::json j = {{"monkey", seconds},
                        {"scenes", std::vector<std::string>(scenes.begin(), scenes.end())},
                        {"rooms", std::vector<std::string>(rooms.begin(), rooms.end())}};
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
    return true;
}

bool Driver::Exec(const Command& c, std::string& failure) {
    const auto& a = c.args;
    // Stands first in the conditions below: && and || stop at the first answer, so a missing
    // argument is never read.
    auto need = [&](size_t n) {
        if (a.size() < n) {
            failure = "'" + c.name + "' needs " + std::to_string(n) + " argument(s)";
            return false;
        }
        return true;
    };
    auto number = [&](const std::string& s, float& v) {
        if (!ParseFloat(s, v)) {
            failure = "'" + s + "' is not a number";
            return false;
        }
        return true;
    };
    auto finger = [&](const std::string& s, int& f) {
        float v = 0;
        if (!number(s, v) || v < 0 || v > 9) {
            // Replaces the message `number` may have left, so the script's author reads about
            // fingers rather than numbers.
            failure = "'" + s + "' is not a finger number (0 to 9)";
            return false;
        }
        f = static_cast<int>(v);
        return true;
    };
    if (c.name == "wait") {
        float s = 0;
        if (!need(1) || !number(a[0], s)) {
            return false;
        }
        Frames(s);
    } else if (c.name == "until") {
        float s = 0;
        if (!need(3) || !number(a[0], s)) {
            return false;
        }
        // Only lines logged after the wait began count, unlike `expect log`, which searches
        // everything gathered so far.
        size_t mark = m_log.size();
        // The check comes before the step and the limit is included, so a wait of 0 s still looks
        // once. A game that quits meanwhile ends the wait as a failure.
        for (float t = 0; t <= s && !m_game.quitting(); t += m_step) {
            if (a[1] == "log") {
                for (size_t i = mark; i < m_log.size(); ++i) {
                    if (m_log[i].text.find(a[2]) != std::string::npos) {
                        return true;
                    }
                }
            } else if (a[1] == "animator") {
                std::string seen;
                // Only this form takes a fourth argument, the state, so it is asked for here and
                // not at the top.
                if (!need(4)) {
                    return false;
                }
                if (AnimatorPlays(a[2], a[3], seen)) {
                    return true;
                }
            } else {
                std::string v;
                if (LookField(a[1], v) && v == a[2]) {
                    return true;
                }
            }
            Frame();
        }
        failure = "waited " + a[0] + " s in vain for " + a[1] + " '" + a[2] + "'" +
                  (a[1] == "animator" ? " to play " + a[3] : "");
        return false;
    } else if (c.name == "tap") {
        Vec2 p;
        if (!need(1) || !Target(a[0], p, failure)) {
            return false;
        }
        // The point was worked out once, before the press; the finger does not follow an object
        // that moves meanwhile.
        Input::FingerDown(kTouch, 0, p);
        Frames(kTapSeconds);
        Input::FingerUp(kTouch, 0, p);
        // One more frame, so that the game has handled the release before the next command looks
        // at it.
        Frame();
    } else if (c.name == "drag") {
        Vec2 from, to;
        float s = 0;
        if (!need(3) || !Target(a[0], from, failure) || !Target(a[1], to, failure) ||
            !number(a[2], s)) {
            return false;
        }
        Input::FingerDown(kTouch, 0, from);
        // The press gets a frame of its own before the first move, so the drag is seen to start at
        // `from`.
        Frame();
        // Half a second at 60 fps makes 30 moves. Even 0 s makes one, and the last, with i equal
        // to n, lands exactly on `to`.
        int n = std::max(1, static_cast<int>(s / m_step));
        for (int i = 1; i <= n; ++i) {
            Input::FingerMove(kTouch, 0, glm::mix(from, to, static_cast<float>(i) / n));
            Frame();
        }
        Input::FingerUp(kTouch, 0, to);
        Frame();
    } else if (c.name == "down" || c.name == "move") {
        int f = 0;
        Vec2 p;
        // The finger stays down when the command ends, so a script can hold several at once and
        // lift them later with `up` or `cancel`.
        if (!need(2) || !finger(a[0], f) || !Target(a[1], p, failure)) {
            return false;
        }
        (c.name == "down" ? Input::FingerDown : Input::FingerMove)(kTouch, f, p);
        Frame();
    } else if (c.name == "up" || c.name == "cancel") {
        int f = 0;
        if (!need(1) || !finger(a[0], f)) {
            return false;
        }
        if (c.name == "up") {
            Input::FingerUp(kTouch, f, Input::touchCount() ? Input::GetTouch(0).position : Vec2(0));
            for (auto& t : Input::touches()) {
                if (t.fingerId == f) {
                    Input::FingerUp(kTouch, f, t.position);
                }
            }
        } else {
            Input::FingerCancel(kTouch, f);
        }
        Frame();
    } else if (c.name == "go") {
        if (!need(1)) {
            return false;
        }
        // The hook is optional. Where it is set, its answer and its message become the command's
        // own.
        if (!m_game.goToRoom) {
            failure = "this build of the game has no rooms to go to";
            return false;
        }
        return m_game.goToRoom(a[0], failure);
    } else if (c.name == "scene") {
        // Demo scenes stand outside the build order; this opens one as the game would load it.
        if (!need(1)) {
            return false;
        }
        if (!m_game.world().LoadSceneNow(a[0])) {
            failure = "the scene '" + a[0] + "' could not be loaded";
            return false;
        }
        Frame();
    } else if (c.name == "back") {
        Input::KeyDown(Key::Escape);
        // A frame between press and release, so the two do not fall into the same step.
        Frame();
        Input::KeyUp(Key::Escape);
        Frame();
    } else if (c.name == "pause" || c.name == "resume") {
        m_game.Pause(c.name == "pause");
        Frame();
    } else if (c.name == "quit") {
        m_game.Quit();
        // Run stops before the next command, yet still closes the recording and searches the log
        // for errors.
        m_quit = true;
    } else if (c.name == "look") {
        std::printf("%s\n", Look().dump().c_str());
        std::fflush(stdout);
    } else if (c.name == "expect") {
        if (!need(2)) {
            return false;
        }
        if (a[0] == "log") {
            for (auto& l : m_log) {
                if (l.text.find(a[1]) != std::string::npos) {
                    return true;
                }
            }
            failure = "the log holds no '" + a[1] + "'";
            return false;
        }
        if (a[0] == "key") {
            if (!need(3)) {
                return false;
            }
            auto& store = SettingsStore::Current();
            if (!store.HasKey(a[1])) {
                failure = "no saved key '" + a[1] + "'";
                return false;
            }
            // The kind of a saved value is not known here, so text is tried first, then a whole
            // number, and a float when that gives 0.
            std::string v = store.GetString(a[1], "");
            if (v.empty()) {
                v = std::to_string(store.GetInt(a[1], 0));
                if (v == "0") {
                    v = fmt::format("{}", store.GetFloat(a[1], 0));
                }
            }
            // It is enough for the saved value to contain the wanted text: 5 also accepts 15.
            // Fields of `look`, further down, must match exactly.
            if (v.find(a[2]) == std::string::npos) {
                failure = "saved key '" + a[1] + "' is '" + v + "', not '" + a[2] + "'";
                return false;
            }
            return true;
        }
        if (a[0] == "animator") {
            std::string seen;
            if (!need(3)) {
                return false;
            }
            if (!AnimatorPlays(a[1], a[2], seen)) {
                failure = "the animator on '" + a[1] + "' plays " +
                          (seen.empty() ? "nothing" : seen) + ", not " + a[2];
                return false;
            }
            return true;
        }
        std::string v;
        if (!LookField(a[0], v)) {
            failure = "look has no field '" + a[0] + "'";
            return false;
        }
        if (v != a[1]) {
            failure = a[0] + " is '" + v + "', not '" + a[1] + "'";
            return false;
        }
    } else if (c.name == "shot") {
        return need(1) && Shot(a[0], failure);
    } else if (c.name == "monkey") {
        float s = 0;
        return need(1) && number(a[0], s) && Monkey(s, failure);
    } else if (c.name == "bench") {
        float n = 0;
        return need(1) && number(a[0], n) && Bench(static_cast<int>(n), failure);
    } else if (c.name == "frames") {
        PrintFrames();
    } else if (c.name == "memory") {
        PrintMemory();
    } else if (c.name == "allow") {
        // The log is searched only when the script is over, so this may also come after the line
        // that logged the error.
        m_allowed.push_back(a.empty() ? "" : a[0]);
    }
    return true;
}

// Returns 0 when the script went through and 1 otherwise, with the reason on stderr.
int Driver::Run(const std::vector<Command>& script) {
    for (const Command& c : script) {
        // A game that has quit ends the script early without failing it.
        if (m_quit || m_game.quitting()) {
            break;
        }
        std::string failure;
        bool ok = false;
        try {
            ok = Exec(c, failure);
        } catch (const std::exception& e) {
            // Whatever a command throws counts as its failure and is reported with the script's
            // file and line.
            failure = e.what();
        }
        if (!ok) {
            std::fprintf(stderr, "%s: %s: %s\n", Where(c).c_str(), c.text.c_str(), failure.c_str());
            return 1;
        }
    }
    if (m_wav) {
        try {
            m_wav->Close();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "nuppi-play: %s\n", e.what());
            return 1;
        }
    }
    // An error in the log fails the run even though every command passed, unless an `allow` text
    // occurs in it.
    for (auto& l : m_log) {
        if (l.level == LogLevel::Error && !Allowed(l.text)) {
            std::fprintf(stderr, "nuppi-play: an error was logged: %s\n", l.text.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace nuppi::play
